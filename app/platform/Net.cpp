/*
 * Runs blocking HTTP(S) GETs with a fresh libcurl easy handle for each call. Receive collects the
 * body into a per-request TTransfer up to MaxBodyBytes, and Progress polls the stop flag.
 * GetSyncString and GetSyncJSON both build on GetSyncMemoryStream. JsonStringAtPath then walks the
 * parsed result.
 */
#include "app/platform/Net.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {
// The deleter for unique_ptr, so the easy handle is cleaned up on every return path.
struct TCurlCleanup {
  void operator()(CURL* AHandle) const { curl_easy_cleanup(AHandle); }
};

// Per-request state that both callbacks reach through their user pointer. It lives on
// GetSyncMemoryStream's stack and is used only during curl_easy_perform.
struct TTransfer {
  std::string Body;
  bool TooLarge = false;
  const std::atomic<bool>* Stop = nullptr;
};

// curl may call this many times per body. Returning a count other than Bytes aborts the transfer.
// For example, with 1,048,000 bytes stored, a 1,000-byte chunk would pass 1,048,576, so TooLarge
// is set.
std::size_t Receive(char* AData, std::size_t ASize, std::size_t ACount, void* AUser) {
  auto* Transfer = static_cast<TTransfer*>(AUser);
  const std::size_t Bytes = ASize * ACount;
  if (Transfer->Body.size() + Bytes > TNet::MaxBodyBytes) {
    Transfer->TooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  Transfer->Body.append(AData, Bytes);
  return Bytes;
}

// A non-zero return aborts the running transfer. With no stop flag set, the request is never
// stopped this way.
int Progress(void* AUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* Transfer = static_cast<TTransfer*>(AUser);
  return Transfer->Stop && Transfer->Stop->load() ? 1 : 0;
}

// call_once runs curl_global_init at most once per process, however many TNet objects are created.
void GlobalInit() {
  static std::once_flag Once;
  std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

TNet::TNet() { GlobalInit(); }

std::optional<std::string> TNet::GetSyncMemoryStream(const std::string& AURL) const {
  std::unique_ptr<CURL, TCurlCleanup> Handle(curl_easy_init());
  if (!Handle) return std::nullopt;
  TTransfer Transfer;
  Transfer.Stop = FStop;
  CURL* H = Handle.get();
  // The same limit bounds the whole request and its connect phase.
  const long TimeoutMs = static_cast<long>(FTimeout.count());
  curl_easy_setopt(H, CURLOPT_URL, AURL.c_str());
  curl_easy_setopt(H, CURLOPT_USERAGENT, FAgent.c_str());
  // Only web addresses: the address comes from a settings file, and other schemes (file, ftp...)
  // could read local files or reach other services.
  curl_easy_setopt(H, CURLOPT_PROTOCOLS_STR, "http,https");
  // An HTTP status of 400 or above makes curl_easy_perform fail, so error pages are never returned
  // as a body.
  curl_easy_setopt(H, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(H, CURLOPT_TIMEOUT_MS, TimeoutMs);
  curl_easy_setopt(H, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMs);
  curl_easy_setopt(H, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM: requests run on worker threads
  curl_easy_setopt(H, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(H, CURLOPT_WRITEDATA, &Transfer);
  curl_easy_setopt(H, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(H, CURLOPT_XFERINFODATA, &Transfer);
  // Progress reporting must be enabled, or the xferinfo callback and its stop check never run.
  curl_easy_setopt(H, CURLOPT_NOPROGRESS, 0L);
  // Both a curl error and a refused oversized body give nullopt.
  if (curl_easy_perform(H) != CURLE_OK || Transfer.TooLarge) return std::nullopt;
  return std::move(Transfer.Body);
}

// An empty string stands for both a failure and an empty body.
std::string TNet::GetSyncString(const std::string& AURL) const { return GetSyncMemoryStream(AURL).value_or(std::string()); }

nlohmann::json TNet::GetSyncJSON(const std::string& AURL) const {
  const auto Body = GetSyncMemoryStream(AURL);
  // A failed request and unparsable text (parse is called without exceptions) both give a
  // discarded value, so one is_discarded test covers them.
  if (!Body) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(*Body, nullptr, false);
}

// Example with "versions.stable.name": the first pass finds Dot at 8 and looks up "versions". The
// next looks up "stable". The last finds no dot, looks up "name" and leaves the loop.
std::string JsonStringAtPath(const nlohmann::json& AValue, const std::string& ADottedPath) {
  const nlohmann::json* Node = &AValue;
  std::size_t Start = 0;
  while (true) {
    const std::size_t Dot = ADottedPath.find('.', Start);
    const std::string Member = ADottedPath.substr(Start, Dot == std::string::npos ? std::string::npos : Dot - Start);
    // Stepping into a non-object, such as an array or a string, ends the walk empty.
    if (!Node->is_object()) return {};
    const auto It = Node->find(Member);
    if (It == Node->end()) return {};
    Node = &*It;
    if (Dot == std::string::npos) break;
    Start = Dot + 1;
  }
  if (Node->is_string()) return Node->get<std::string>();
  // A number comes back as its JSON text, for example 3 becomes "3". Booleans, null, arrays and
  // objects give empty.
  if (Node->is_number()) return Node->dump();
  return {};
}
