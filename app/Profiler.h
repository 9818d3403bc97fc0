#pragma once
// Trace recorder for timing analysis, written as a Chromium trace-viewer JSON file.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A fixed underlying type: a value outside the three is representable (written as " ").
enum TProfilerEventType : int { petBegin, petEnd, petEvent };

struct TProfilerTraceEvent {
  std::string Name;
  TProfilerEventType EventType = petEvent;
  std::int64_t TimeStamp = 0;  // microseconds
  int ProcessId = 0;
  int ThreadId = 0;
  int AttrInteger = 0;
  std::string AttrString;
  // "B", "E", "i", or a blank for anything else.
  std::string GetEventTypeChar() const;
};

struct TProfilerTrace {
  std::vector<std::unique_ptr<TProfilerTraceEvent>> TraceEvents;
};

class TProfiler {
 public:
  // ATraceFile: where the trace is written when this object is destroyed with recording on.
  explicit TProfiler(std::string ATraceFile = "Trace/trace.json");
  ~TProfiler();
  TProfiler(const TProfiler&) = delete;
  TProfiler& operator=(const TProfiler&) = delete;

  void Event(const std::string& AName, TProfilerEventType AEventType, int AProcessId, int AThreadId,
             int AAttrInteger, const std::string& AAttrString) {
    if (!FEnabled.load(std::memory_order_relaxed)) return;  // the normal path: one flag test
    Record(AName, AEventType, AProcessId, AThreadId, AAttrInteger, AAttrString);
  }
  void AddProcess(const std::string& AProcessName);
  void AddThread(const std::string& AThreadName);
  void Enable();
  bool Enabled() const { return FEnabled.load(std::memory_order_relaxed); }

  // The trace document as it would be written now.
  nlohmann::ordered_json ToJson() const;
  // Writes the trace file; false (with a message on standard error) when it cannot.
  bool WriteTrace() const;

 private:
  void Record(const std::string& AName, TProfilerEventType AEventType, int AProcessId, int AThreadId,
              int AAttrInteger, const std::string& AAttrString);

  std::atomic<bool> FEnabled{false};
  std::vector<std::string> FProcesses;
  std::vector<std::string> FThreads;
  TProfilerTrace FTrace;
  mutable std::mutex FCriticalSection;
  std::string FTraceFile;
};

using TCVProfilerEventType = TProfilerEventType;

enum TCVProfilerProcess {
  pMain, pTextureManager, pTextureProcessor, pPlayback, pSongs, pSimFile, pNetwork, prScreen, pMenu, pEvents
};

enum TCVProfilerThread {
  ptMain, ptTextureManager, ptGraphics, ptPlayback, ptRecord, ptAnalyze, ptVideo, ptCovers, ptNetwork, ptSongs,
  ptSimFile, ptScreen, ptMenu, ptEvents
};

class TCVProfiler {
 public:
  explicit TCVProfiler(std::string ATraceFile = "Trace/trace.json");

  void Event(const std::string& AName, TCVProfilerEventType AEventType, TCVProfilerThread AThread = ptMain,
             int AAttrInteger = 0, const std::string& AAttrString = std::string()) {
    FProfiler->Event(AName, AEventType, pMain, AThread, AAttrInteger, AAttrString);
  }
  void Event2(const std::string& AName, TCVProfilerEventType AEventType, TCVProfilerProcess AProcess,
              int AThreadNum, int AAttrInteger = 0, const std::string& AAttrString = std::string()) {
    FProfiler->Event(AName, AEventType, AProcess, AThreadNum, AAttrInteger, AAttrString);
  }
  void Event3(const std::string& AName, TCVProfilerProcess AProcess, TCVProfilerThread AThread,
              TCVProfilerEventType AEventType, int AAttrInteger = 0, const std::string& AAttrString = std::string()) {
    FProfiler->Event(AName, AEventType, AProcess, AThread, AAttrInteger, AAttrString);
  }
  // Deliberately does nothing: recording stays off unless "-profile" asked for it.
  void Enable() {}
  // The recorder itself ("-profile" switches it on through this).
  TProfiler& Recorder() { return *FProfiler; }

 private:
  std::unique_ptr<TProfiler> FProfiler;
};

// Created on first use, freed at process end (which writes the trace when recording).
TCVProfiler& Profiler();
