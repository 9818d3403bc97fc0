/*
 * Runs the version check through one TNet set up with the title agent, the timeout and the FStop
 * flag. A single worker thread may run the check, and FLock guards both FAnswer and FStarted
 * between the worker and callers.
 */
#include "app/platform/NetCantovo.h"

#include <pthread.h>

#include "app/Profiler.h"

TNetCantovo::TNetCantovo(std::string AVersionURL, std::chrono::milliseconds ATimeout)
    : FVersionURL(std::move(AVersionURL)) {
  FNet.SetAgent(Agent);
  FNet.SetTimeout(ATimeout);
  FNet.SetStopFlag(&FStop);
}

TNetCantovo::~TNetCantovo() {
  // Setting FStop first makes Progress abort a running request, so the join need not wait out the
  // timeout.
  FStop = true;
  if (FWorker.joinable()) FWorker.join();
}

std::string TNetCantovo::GetVersionSync() {
  Profiler().Event3("TNetCantovo.GetVersionSync", pNetwork, ptNetwork, petBegin);
  const std::string Version = JsonStringAtPath(FNet.GetSyncJSON(FVersionURL), "versions.stable.name");
  Profiler().Event3("TNetCantovo.GetVersionSync", pNetwork, ptNetwork, petEnd);
  return Version;
}

std::string TNetCantovo::GetVersionAsync(bool AEnabled) {
  std::lock_guard<std::mutex> Guard(FLock);
  // FStarted ensures at most one worker per object, whatever number of calls arrive.
  if (AEnabled && !FStarted) {
    FStarted = true;
    FWorker = std::thread([this] {
      pthread_setname_np(pthread_self(), "VersionCheck");
      std::string Version = GetVersionSync();
      // The answer is stored even when empty, so VersionAnswered turns true after a failed check
      // too.
      std::lock_guard<std::mutex> Done(FLock);
      FAnswer = std::move(Version);
    });
  }
  return FAnswer.value_or(std::string());
}

bool TNetCantovo::VersionAnswered() const {
  std::lock_guard<std::mutex> Guard(FLock);
  return FAnswer.has_value();
}
