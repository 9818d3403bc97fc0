#include "tools/forms/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* ButtonRow(QObject* AContext, std::initializer_list<TButtonSpec> AButtons, bool AStretch) {
  auto* Row = new QHBoxLayout;
  if (AStretch) Row->addStretch();
  for (const TButtonSpec& Spec : AButtons) {
    auto* Button = new QPushButton(Spec.Caption);
    QObject::connect(Button, &QPushButton::clicked, AContext, Spec.Action);
    Row->addWidget(Button);
  }
  return Row;
}
