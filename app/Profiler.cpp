/*
 * Gathers timed events in memory and writes them as one trace-event JSON document with a
 * traceEvents array. Record stamps each event and appends it under a mutex. ToJson first lists
 * process and thread name metadata, whose ids are positions in FProcesses and FThreads, then the
 * events in recording order. The destructor writes the file only when the profiler was enabled,
 * and Profiler() hands out one TCVProfiler, created on first use with fixed process and thread
 * names.
 */
#include "app/Profiler.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Time.h"

// Trace phase letters: B begins a span, E ends it and i marks an instant; an unlisted value yields
// a blank.
std::string TProfilerTraceEvent::GetEventTypeChar() const {
  switch (EventType) {
    case petBegin: return "B";
    case petEnd: return "E";
    case petEvent: return "i";
  }
  return " ";
}

TProfiler::TProfiler(std::string ATraceFile) : FTraceFile(std::move(ATraceFile)) {}

TProfiler::~TProfiler() {
  if (Enabled()) WriteTrace();
}

void TProfiler::AddProcess(const std::string& AProcessName) { FProcesses.push_back(AProcessName); }
void TProfiler::AddThread(const std::string& AThreadName) { FThreads.push_back(AThreadName); }

void TProfiler::Enable() {
  // TimeClock is created only when none exists, so enabling twice keeps the first clock.
  if (!TimeClock) TimeClock = std::make_unique<TCVTime>();
  FEnabled.store(true);
}

void TProfiler::Record(const std::string& AName, TProfilerEventType AEventType, int AProcessId, int AThreadId,
                       int AAttrInteger, const std::string& AAttrString) {
  auto Event = std::make_unique<TProfilerTraceEvent>();
  Event->Name = AName;
  Event->EventType = AEventType;
  // The clock value times one million, rounded to the nearest integer: 1.5 gives 1500000.
  Event->TimeStamp = static_cast<std::int64_t>(std::llround(static_cast<double>(TCVTime::GetTime() * 1000000.0L)));
  Event->ProcessId = AProcessId;
  Event->ThreadId = AThreadId;
  Event->AttrInteger = AAttrInteger;
  Event->AttrString = AAttrString;
  // The lock covers only the append, since the event is built before taking it.
  std::lock_guard<std::mutex> Guard(FCriticalSection);
  FTrace.TraceEvents.push_back(std::move(Event));
}

nlohmann::ordered_json TProfiler::ToJson() const {
  using nlohmann::ordered_json;
  ordered_json Events = ordered_json::array();
  auto Metadata = [&](const char* AKind, int APid, int ATid, const std::string& AName) {
    ordered_json Entry;
    Entry["name"] = AKind;
    Entry["ph"] = "M";
    Entry["pid"] = APid;
    Entry["tid"] = ATid;
    Entry["ts"] = 0;
    Entry["args"] = ordered_json{{"name", AName}};
    Events.push_back(std::move(Entry));
  };
  for (size_t I = 0; I < FProcesses.size(); ++I) Metadata("process_name", static_cast<int>(I), 0, FProcesses[I]);
  for (size_t I = 0; I < FThreads.size(); ++I) Metadata("thread_name", 0, static_cast<int>(I), FThreads[I]);
  std::lock_guard<std::mutex> Guard(FCriticalSection);
  for (const auto& Event : FTrace.TraceEvents) {
    ordered_json Entry;
    Entry["name"] = Event->Name;
    Entry["ph"] = Event->GetEventTypeChar();
    Entry["pid"] = Event->ProcessId;
    Entry["tid"] = Event->ThreadId;
    Entry["ts"] = Event->TimeStamp;
    // An AttrInteger of 0 and an empty AttrString are both left out, and args is omitted when both
    // are.
    if (Event->AttrInteger != 0 || !Event->AttrString.empty()) {
      ordered_json Args = ordered_json::object();
      if (Event->AttrInteger != 0) Args["ValueInteger"] = Event->AttrInteger;
      if (!Event->AttrString.empty()) Args["ValueString"] = Event->AttrString;
      Entry["args"] = std::move(Args);
    }
    Events.push_back(std::move(Entry));
  }
  ordered_json Document;
  Document["traceEvents"] = std::move(Events);
  return Document;  // ordered: members keep the order of the trace format
}

bool TProfiler::WriteTrace() const {
  namespace fs = std::filesystem;
  std::error_code Error;
  const fs::path File(FTraceFile);
  // A failure to create the parent folder is reported even if the stream then opens.
  if (File.has_parent_path()) fs::create_directories(File.parent_path(), Error);
  std::ofstream Out(File, std::ios::binary | std::ios::trunc);
  if (Error || !Out) {
    std::cerr << "Cantovo: cannot write the profiler trace " << FTraceFile
              << (Error ? ": " + Error.message() : std::string()) << "\n";
    return false;
  }
  Out << ToJson().dump(4);
  // Also false when writing failed after the file opened.
  return static_cast<bool>(Out);
}

TCVProfiler::TCVProfiler(std::string ATraceFile) : FProfiler(std::make_unique<TProfiler>(std::move(ATraceFile))) {
  // Positions in these lists become the pid and tid values, starting at 0 for the first name.
  for (const char* Name : {"Cantovo", "Texture Manager", "Texture Processor", "Playback", "Songs", "SimFile",
                           "Network", "Screen", "Menu", "Events"})
    FProfiler->AddProcess(Name);
  for (const char* Name : {"Main", "Texture Manager", "Graphics", "Playback", "Record", "Analyze", "Video", "Covers",
                           "Network", "Songs", "SimFile", "Screen", "Menu", "Events"})
    FProfiler->AddThread(Name);
}

TCVProfiler& Profiler() {
  static TCVProfiler Instance;
  return Instance;
}
