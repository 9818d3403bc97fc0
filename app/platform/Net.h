#pragma once
// A small synchronous HTTP(S) GET client. Each request uses its own connection, so one TNet
// may serve several threads. Every failure (no connection, an HTTP error status, a time-out,
// a body larger than MaxBodyBytes, a stop request) gives an empty result.
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class TNet {
 public:
  static constexpr std::size_t MaxBodyBytes = 1u << 20;

  // Initialises libcurl once per process; create the first TNet on the main thread.
  TNet();

  // The user-agent text sent with every request.
  void SetAgent(const std::string& AAgent) { FAgent = AAgent; }
  // The longest a whole request may take, connecting included.
  void SetTimeout(std::chrono::milliseconds ATimeout) { FTimeout = ATimeout; }
  // A running request ends (failing) soon after *AStop becomes true.
  void SetStopFlag(const std::atomic<bool>* AStop) { FStop = AStop; }

  // The body, or std::nullopt when the request fails.
  std::optional<std::string> GetSyncMemoryStream(const std::string& AURL) const;
  // The body as text; empty when the request fails.
  std::string GetSyncString(const std::string& AURL) const;
  // The body parsed as JSON; a discarded value when the request fails or the body is no JSON.
  nlohmann::json GetSyncJSON(const std::string& AURL) const;

 private:
  std::string FAgent;
  std::chrono::milliseconds FTimeout{3000};
  const std::atomic<bool>* FStop = nullptr;
};

// The value reached by following the dot-separated member names through nested objects,
// as text: a string as it is, a number as its JSON text; empty for anything else or when a
// member is missing.
std::string JsonStringAtPath(const nlohmann::json& AValue, const std::string& ADottedPath);
