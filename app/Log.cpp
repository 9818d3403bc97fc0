/*
 * Writes timestamped lines to one log file, opened with "w" at the first line written, under a
 * mutex shared with the listener. Error lines pass at every level, Info ones at level Info or
 * above, and Debug ones only when enabled at level Debug. At most MaxLines reach the file.
 * TBenchmark reports through Log.Info.
 */
#include "app/Log.h"

#include <chrono>
#include <ctime>

#include "app/Time.h"

TLog Log;
TBenchmark Benchmark;

TLog::TLog(std::string AFileName) : FFileName(std::move(AFileName)) {}

TLog::~TLog() {
  if (FFile) std::fclose(FFile);
}

void TLog::Error(const std::string& AText) { WriteLine(llError, "ERROR", AText); }
void TLog::Error(const std::string& AText1, const std::string& AText2) { Error(AText1 + " " + AText2); }
void TLog::Warn(const std::string&) {}
void TLog::Info(const std::string& AText) {
  if (FLevel >= llInfo) WriteLine(llInfo, "INFO", AText);
}
void TLog::Debug(const std::string& AText) {
  if (WritesDebug()) WriteLine(llDebug, "DEBUG", AText);
}
void TLog::Debug(const std::string& AText1, const std::string& AText2) { Debug(AText1 + " " + AText2); }
void TLog::LogDebug(const std::string&) {}

// The same name keeps the open file. A new name closes it, so the next line reopens and truncates
// the new file. FLineCount is not reset, so the cap spans both files.
void TLog::SetFileName(const std::string& AFileName) {
  std::lock_guard<std::mutex> Guard(FLock);
  if (AFileName == FFileName) return;
  if (FFile) std::fclose(FFile);
  FFile = nullptr;
  FOpened = false;
  FFileName = AFileName;
}

std::string TLog::FileName() {
  std::lock_guard<std::mutex> Guard(FLock);
  return FFileName;
}

void TLog::SetListener(TListener AListener) {
  std::lock_guard<std::mutex> Guard(FLock);
  FListener = std::move(AListener);
}

std::string TLog::FormatLine(const std::string& ALevelText, const std::string& AMessage) {
  using namespace std::chrono;
  const auto Now = system_clock::now();
  const std::time_t Seconds = system_clock::to_time_t(Now);
  const int Millis = static_cast<int>(duration_cast<milliseconds>(Now.time_since_epoch()).count() % 1000);
  std::tm Local{};
  localtime_r(&Seconds, &Local);
  char Stamp[64];
  std::snprintf(Stamp, sizeof Stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", Local.tm_year + 1900, Local.tm_mon + 1,
                Local.tm_mday, Local.tm_hour, Local.tm_min, Local.tm_sec, Millis);
  std::string Level = ALevelText;
  // "INFO" is padded to "INFO " so that all levels fill five columns.
  if (Level.size() < 5) Level.append(5 - Level.size(), ' ');
  return std::string(Stamp) + " | " + Level + " | " + AMessage;
}

void TLog::WriteLine(TLogLevel ALevel, const char* ALevelText, const std::string& AMessage) {
  // The line is formatted before the lock is taken, so the lock is held only for the listener and
  // the file.
  const std::string Line = FormatLine(ALevelText, AMessage);
  std::lock_guard<std::mutex> Guard(FLock);
  // The listener gets each line even once the cap is reached or the file cannot be opened.
  if (FListener) FListener(ALevel, AMessage);
  if (FLineCount >= MaxLines) return;
  if (!FOpened) {
    FFile = std::fopen(FFileName.c_str(), "w");
    if (!FFile) return;  // dropped; the next line tries again
    FOpened = true;
  }
  std::fputs(Line.c_str(), FFile);
  std::fputc('\n', FFile);
  // Each line is flushed, so the file is complete up to the last written line if the process ends
  // abruptly.
  std::fflush(FFile);
  ++FLineCount;
}

// A second Start before Stop replaces the name and the start time.
void TBenchmark::Start(const std::string& AName) {
  char Buffer[512];
  std::snprintf(Buffer, sizeof Buffer, "Benchmark (%s) start", AName.c_str());
  Log.Info(Buffer);
  FName = AName;
  FTimeStart = TCVTime::GetTime();
}

void TBenchmark::Stop() {
  char Buffer[512];
  std::snprintf(Buffer, sizeof Buffer, "Benchmark (%s) stop: %.3f s", FName.c_str(),
                static_cast<double>(TCVTime::GetTime() - FTimeStart));
  Log.Info(Buffer);
}
