#pragma once
// A profiler begin/end pair around one scope of the audio engine.
#include "app/Profiler.h"

class TMusicSpan {
 public:
  explicit TMusicSpan(const char* AName, TCVProfilerThread AThread = ptPlayback) : FName(AName), FThread(AThread) {
    Profiler().Event(FName, petBegin, FThread);
  }
  ~TMusicSpan() { Profiler().Event(FName, petEnd, FThread); }
  TMusicSpan(const TMusicSpan&) = delete;
  TMusicSpan& operator=(const TMusicSpan&) = delete;

 private:
  const char* FName;
  TCVProfilerThread FThread;
};
