#pragma once
// A profiler begin/end pair that costs one flag test while recording is off:
// the event name is only turned into a string when the profiler records.
#include "app/Profiler.h"

class TRecordSpan {
 public:
  TRecordSpan(const char* AName, TCVProfilerThread AThread, int AAttrInteger = 0)
      : FName(Profiler().Recorder().Enabled() ? AName : nullptr), FThread(AThread) {
    if (FName) Profiler().Event(FName, petBegin, FThread, AAttrInteger);
  }
  ~TRecordSpan() {
    if (FName) Profiler().Event(FName, petEnd, FThread);
  }
  TRecordSpan(const TRecordSpan&) = delete;
  TRecordSpan& operator=(const TRecordSpan&) = delete;

 private:
  const char* FName;
  TCVProfilerThread FThread;
};
