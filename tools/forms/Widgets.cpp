/*
 * Builds a horizontal layout of push buttons whose clicked signals run each item's action.
 * AContext is the connection's context object, so a connection ends when AContext is destroyed.
 */
#include "tools/forms/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* ButtonRow(QObject* AContext, std::initializer_list<TButtonItem> AButtons, bool AStretch) {
  auto* Row = new QHBoxLayout;
  if (AStretch) Row->addStretch();
  for (const TButtonItem& Item : AButtons) {
    auto* Button = new QPushButton(Item.Caption);
    QObject::connect(Button, &QPushButton::clicked, AContext, Item.Action);
    Row->addWidget(Button);
  }
  return Row;
}
