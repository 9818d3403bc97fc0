#pragma once
// Message boxes go through a replaceable sink: standard error until the window
// exists, SDL message boxes afterwards, a recorder in tests (never blocks).
#include <functional>
#include <string>

using TMessageSink = std::function<void(const std::string& AText, const std::string& ATitle)>;

void ShowMessage(const std::string& AText, const std::string& ATitle);
// Returns the previous sink.
TMessageSink SetMessageSink(TMessageSink ASink);
// The default sink: "title: text" on standard error.
void StdErrMessageSink(const std::string& AText, const std::string& ATitle);
