/*
 * Keeps one replaceable sink behind SinkLock. ShowMessage copies the sink under the lock and calls
 * it after releasing it, so a sink may call SetMessageSink; an empty sink drops messages.
 */
#include "app/MessageBox.h"

#include <iostream>
#include <mutex>

namespace {
std::mutex SinkLock;
TMessageSink& Sink() {
  static TMessageSink Instance = StdErrMessageSink;
  return Instance;
}
}  // namespace

void StdErrMessageSink(const std::string& AText, const std::string& ATitle) {
  std::cerr << ATitle << ": " << AText << std::endl;
}

void ShowMessage(const std::string& AText, const std::string& ATitle) {
  TMessageSink Current;
  {
    std::lock_guard<std::mutex> Guard(SinkLock);
    Current = Sink();
  }
  if (Current) Current(AText, ATitle);
}

TMessageSink SetMessageSink(TMessageSink ASink) {
  std::lock_guard<std::mutex> Guard(SinkLock);
  TMessageSink Previous = std::move(Sink());
  Sink() = std::move(ASink);
  return Previous;
}
