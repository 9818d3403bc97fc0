/*
 * Its listener stores every message in Lines and error ones also in Errors. The destructor clears
 * the global listener, and copying is deleted.
 */
#pragma once
// Collects the log texts written while it lives.
#include <string>
#include <vector>

#include "app/Log.h"

class TLogCapture {
 public:
  TLogCapture() {
    Log.SetListener([this](TLogLevel ALevel, const std::string& AText) {
      Lines.push_back(AText);
      if (ALevel == llError) Errors.push_back(AText);
    });
  }
  ~TLogCapture() { Log.SetListener(nullptr); }
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;
  std::vector<std::string> Lines, Errors;
};
