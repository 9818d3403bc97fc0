#pragma once
// Small builders the forms share.
#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QObject;

struct TButtonItem {
  QString Caption;
  std::function<void()> Action;
};

// A row of push buttons (after a stretch when AStretch), each calling its action with AContext
// as the receiver.
QHBoxLayout* ButtonRow(QObject* AContext, std::initializer_list<TButtonItem> AButtons, bool AStretch = true);
