/*
 * Shows the About dialog with the tools' version. Its colour button starts or stops a single-shot
 * timer. Each tick gives every label a random text colour and restarts the timer with a random
 * delay, and Playing reports whether that cycle is running.
 */
#include "tools/forms/FormAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include "tools/forms/Services.h"
#include "tools/forms/Widgets.h"

TFormAbout::TFormAbout(QWidget* AParent) : QDialog(AParent) {
  setWindowTitle("About");
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(new QLabel("<b style='font-size:14pt'>Cantovo Tools</b>"));
  auto* Version = new QHBoxLayout;
  Version->addWidget(new QLabel("Version:"));
  auto* VersionLabel = new QLabel(ToolsVersion());
  VersionLabel->setObjectName("lVersion");
  Version->addWidget(VersionLabel, 1);
  Layout->addLayout(Version);
  Layout->addWidget(new QLabel("Free software under the GNU GPL, version 2 or later."));
  Layout->addLayout(
      ButtonRow(this, {{"Life with colors :)", [this] { ToggleColors(); }}, {"OK", [this] { accept(); }}}, false));
  // Enter closes the box as Escape does.
  findChildren<QPushButton*>().last()->setDefault(true);
  FTimer = new QTimer(this);
  FTimer->setSingleShot(true);
  connect(FTimer, &QTimer::timeout, this, &TFormAbout::Tick);
}

bool TFormAbout::Playing() const { return FTimer->isActive(); }

void TFormAbout::ToggleColors() {
  // Resetting the palette before either branch keeps the colour effect to the labels' style
  // sheets.
  setPalette(QPalette());
  if (FTimer->isActive()) {
    FTimer->stop();
    for (QLabel* Label : findChildren<QLabel*>()) Label->setStyleSheet({});
    return;
  }
  // A zero delay runs the first Tick as soon as the event loop is reached.
  FTimer->start(0);
}

void TFormAbout::Tick() {
  auto* Random = QRandomGenerator::global();
  for (QLabel* Label : findChildren<QLabel*>())
    Label->setStyleSheet(QString("color: #%1").arg(Random->bounded(0xFF0000), 6, 16, QChar('0')));
  // The timer is single-shot, so restarting it here keeps the cycle going with a new delay under
  // one second each time.
  FTimer->start(Random->bounded(1000));
}
