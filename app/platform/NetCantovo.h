#pragma once
// The version check: asks the version service for its JSON document and returns the name of
// the current stable version ("versions.stable.name"), or an empty text on any failure.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Version.h"
#include "app/platform/Net.h"

class TNetCantovo {
 public:
  static constexpr const char* Agent = CANTOVO_TITLE;
  // The longest the check may take; the main menu never waits for it.
  static constexpr std::chrono::milliseconds DefaultTimeout{3000};

  explicit TNetCantovo(std::string AVersionURL, std::chrono::milliseconds ATimeout = DefaultTimeout);
  // Stops a running check (it ends within a fraction of a second) and waits for its thread.
  ~TNetCantovo();
  TNetCantovo(const TNetCantovo&) = delete;
  TNetCantovo& operator=(const TNetCantovo&) = delete;

  // Asks now, on the caller's thread.
  std::string GetVersionSync();
  // Never waits. The first call with AEnabled starts the run's only request on a worker thread;
  // every call returns the answer once it has arrived, else an empty text. With AEnabled
  // false nothing is asked.
  std::string GetVersionAsync(bool AEnabled = true);
  // True once the worker's request has ended (with or without an answer).
  bool VersionAnswered() const;

  const std::string& VersionURL() const { return FVersionURL; }

 private:
  std::string FVersionURL;
  TNet FNet;
  std::atomic<bool> FStop{false};
  mutable std::mutex FLock;
  std::optional<std::string> FAnswer;
  bool FStarted = false;
  std::thread FWorker;
};
