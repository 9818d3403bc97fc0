/*
 * Clears the game's temporary folder and covers cache on request. The dialog shows two check
 * boxes, and Clear() runs the clearing function for each one that is checked on the cache folder.
 * Each function's result text is shown in its own message, and the dialog is then accepted.
 */
#include "tools/forms/FormMaintenance.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "tools/core/Maintenance.h"
#include "tools/forms/Widgets.h"

TFMaintenance::TFMaintenance(TToolsServices& AServices, std::string ACacheDir, QWidget* AParent)
    : QDialog(AParent), FServices(AServices), FCacheDir(std::move(ACacheDir)) {
  setWindowTitle("Maintenance");
  auto* Layout = new QVBoxLayout(this);
  FTemp = new QCheckBox("Clear Temp directory");
  FCovers = new QCheckBox("Clear covers cache");
  Layout->addWidget(FTemp);
  Layout->addWidget(FCovers);
  Layout->addLayout(ButtonRow(this, {{"Clear", [this] { Clear(); }}, {"Cancel", [this] { reject(); }}}));
}

void TFMaintenance::Clear() {
  // With neither box checked the dialog stays open after the message.
  if (!FTemp->isChecked() && !FCovers->isChecked()) {
    FServices.Prompter->Show(piInformation, "Nothing checked. Not clearing.");
    return;
  }
  // Temp is cleared before covers, and each returned string is shown as information.
  if (FTemp->isChecked()) FServices.Prompter->Show(piInformation, QString::fromStdString(ClearTempFolder(FCacheDir)));
  if (FCovers->isChecked())
    FServices.Prompter->Show(piInformation, QString::fromStdString(ClearCoversCache(FCacheDir)));
  accept();
}
