#pragma once
// The text log "Cantovo.log" (in the process's current directory unless start-up names another
// file), and a stopwatch.
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

enum TLogLevel { llError, llWarning, llInfo, llDebug, llTrace };

class TLog {
 public:
  static constexpr int MaxLines = 200000;

  explicit TLog(std::string AFileName = "Cantovo.log");
  ~TLog();
  TLog(const TLog&) = delete;
  TLog& operator=(const TLog&) = delete;

  void Error(const std::string& AText);
  void Error(const std::string& AText1, const std::string& AText2);
  void Warn(const std::string& AText);
  void Info(const std::string& AText);
  void Debug(const std::string& AText);
  void Debug(const std::string& AText1, const std::string& AText2);
  // printf-style format written as the second text.
  template <typename... TArgs>
  void DebugF(const std::string& AText, const char* AFormat, TArgs... AArgs) {
    if (!WritesDebug()) return;
    char Buffer[1024];
    std::snprintf(Buffer, sizeof Buffer, AFormat, AArgs...);
    Debug(AText, Buffer);
  }
  void LogDebug(const std::string& AText);

  // Lines from now on go to AFileName (start-up moves the log to the per-user state folder).
  void SetFileName(const std::string& AFileName);
  std::string FileName();

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  void SetLevel(TLogLevel ALevel) { FLevel = ALevel; }
  int LineCount() const { return FLineCount; }

  // Observer of every line that is written (level and message only), e.g. to
  // collect the errors of one song read. Called on the writing thread, under the log's lock.
  using TListener = std::function<void(TLogLevel, const std::string&)>;
  void SetListener(TListener AListener);

  // The whole line as written to the file, without the line break.
  static std::string FormatLine(const std::string& ALevelText, const std::string& AMessage);

 private:
  bool WritesDebug() const { return FEnabled && FLevel >= llDebug; }
  void WriteLine(TLogLevel ALevel, const char* ALevelText, const std::string& AMessage);

  bool FEnabled = false;
  TLogLevel FLevel = llInfo;
  std::string FFileName;
  std::FILE* FFile = nullptr;
  bool FOpened = false;
  int FLineCount = 0;
  std::mutex FLock;  // keeps lines from several threads whole
  TListener FListener;
};

extern TLog Log;

class TBenchmark {
 public:
  void Start(const std::string& AName);
  void Stop();

 private:
  long double FTimeStart = 0;
  std::string FName;
};

extern TBenchmark Benchmark;

// Resident size of the process in bytes (from /proc/self/statm); throws std::system_error on failure.
long long ProcessMemoryUsage();
