/*
 * Tests the version check against a local TNetTestServer. GetVersionSync must return
 * versions.stable.name from the JSON answer, or empty text on any error, wrong shape, oversized
 * body or absent server. Further tests check the request line and user agent, the time-out, the
 * async form that asks once and never waits, stopping on destruction, and JsonStringAtPath.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "app/platform/NetCantovo.h"
#include "tests/app/NetTestServer.h"

namespace {
using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// Requests to 127.0.0.1 must never be sent through a proxy from the environment.
class NetCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* Name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      ::unsetenv(Name);
  }
};

// One case: the raw bytes the server sends and the text GetVersionSync must return.
struct TVersionCase {
  const char* Name;
  std::string Response;
  std::string Expected;
};

// A number becomes its text, but a boolean, null, a non-object stable, an HTTP error status or
// invalid JSON give empty text. BodyTooLarge pads a valid document beyond 1,100,000 bytes and must
// still give empty text.
std::vector<TVersionCase> VersionCases() {
  using S = TNetTestServer;
  return {
      {"GoodDocument", S::Response("200 OK", R"({"versions":{"stable":{"name":"1.1.3"},"beta":{"name":"1.2"}}})"),
       "1.1.3"},
      {"MissingName", S::Response("200 OK", R"({"versions":{"stable":{"title":"1.1.3"}}})"), ""},
      {"MissingVersions", S::Response("200 OK", R"({"version":"1.1.3"})"), ""},
      {"StableNotAnObject", S::Response("200 OK", R"({"versions":{"stable":"1.1.3"}})"), ""},
      {"NumberBecomesText", S::Response("200 OK", R"({"versions":{"stable":{"name":2}}})"), "2"},
      {"BooleanIsNoText", S::Response("200 OK", R"({"versions":{"stable":{"name":true}}})"), ""},
      {"NullIsNoText", S::Response("200 OK", R"({"versions":{"stable":{"name":null}}})"), ""},
      {"ArrayAtTheTop", S::Response("200 OK", R"([1,2,3])"), ""},
      {"InvalidJson", S::Response("200 OK", R"({"versions":{"stable":{"name":"1.1.3")"), ""},
      {"EmptyBody", S::Response("200 OK", ""), ""},
      {"HttpError", S::Response("404 Not Found", R"({"versions":{"stable":{"name":"1.1.3"}}})"), ""},
      {"ServerError", S::Response("500 Internal Server Error", "oops"), ""},
      {"BodyTooLarge",
       S::Response("200 OK", R"({"versions":{"stable":{"name":"1.1.3"}},"pad":")" + std::string(1100000, 'x') + "\"}"),
       ""},
      {"GarbageResponse", "this is not HTTP\r\n\r\n", ""},
  };
}

class NetVersionDocuments : public NetCheck, public ::testing::WithParamInterface<TVersionCase> {};

TEST_P(NetVersionDocuments, GiveTheStableNameOrAnEmptyText) {
  TNetTestServer Server(GetParam().Response);
  ASSERT_GT(Server.Port(), 0);
  TNetCantovo Check(Server.URL());
  EXPECT_EQ(Check.GetVersionSync(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Net, NetVersionDocuments, ::testing::ValuesIn(VersionCases()),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(NetCheck, RequestIsAGetOfTheUrlWithTheAgent) {
  TNetTestServer Server(TNetTestServer::Response("200 OK", "{}"));
  TNetCantovo Check(Server.URL());
  Check.GetVersionSync();
  const auto Requests = Server.Requests();
  ASSERT_EQ(Requests.size(), 1u);
  // The request must start with a GET of the root path over HTTP/1.1 and carry the program's
  // User-Agent header.
  EXPECT_EQ(Requests[0].rfind("GET / HTTP/1.1\r\n", 0), 0u) << Requests[0];
  EXPECT_NE(Requests[0].find("\r\nUser-Agent: Cantovo 1.1.2\r\n"), std::string::npos) << Requests[0];
}

// The server is destroyed before the request is made, so nothing listens on its old port and the
// connection fails.
TEST_F(NetCheck, NoServerGivesAnEmptyText) {
  int Port = 0;
  {
    TNetTestServer Closed("");
    Port = Closed.Port();
  }
  TNetCantovo Check("http://127.0.0.1:" + std::to_string(Port) + "/");
  EXPECT_EQ(Check.GetVersionSync(), "");
}

// A file URL and text that is not a URL give no stream, and the JSON form returns a discarded
// value.
TEST_F(NetCheck, OnlyWebAddressesAreFetched) {
  TNet Net;
  EXPECT_FALSE(Net.GetSyncMemoryStream("file:///etc/hostname"));
  EXPECT_FALSE(Net.GetSyncMemoryStream("not a url"));
  EXPECT_TRUE(Net.GetSyncJSON("file:///etc/hostname").is_discarded());
}

// The server records the request but never replies, so only the 300 ms time-out can end the call,
// with empty text.
TEST_F(NetCheck, ServerThatNeverAnswersEndsAtTheTimeOut) {
  TNetTestServer Server("", TNetTestServer::smNeverAnswer);
  TNetCantovo Check(Server.URL(), 300ms);
  EXPECT_EQ(Check.GetVersionSync(), "");
  EXPECT_EQ(Server.Requests().size(), 1u);
}

// false neither asks nor waits, and true starts one background request and returns at once. The
// loop polls up to 500 times 10 ms for the answer. Later calls return the stored version without
// asking again, so the server sees one request.
TEST_F(NetCheck, AsyncAsksOnceAndNeverWaits) {
  TNetTestServer Server(TNetTestServer::Response("200 OK", R"({"versions":{"stable":{"name":"9.9"}}})"));
  TNetCantovo Check(Server.URL());
  EXPECT_EQ(Check.GetVersionAsync(false), "");
  Check.GetVersionAsync(true);  // starts the request; the answer comes later
  for (int I = 0; I < 500 && !Check.VersionAnswered(); ++I) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(Check.VersionAnswered());
  EXPECT_EQ(Check.GetVersionAsync(true), "9.9");
  EXPECT_EQ(Check.GetVersionAsync(false), "9.9");
  EXPECT_EQ(Server.Requests().size(), 1u);
}

// Check is destroyed in the inner scope before the server's record is read, so a request started
// by any of the three calls would have been seen.
TEST_F(NetCheck, AsyncDisabledAsksNothing) {
  TNetTestServer Server(TNetTestServer::Response("200 OK", "{}"));
  {
    TNetCantovo Check(Server.URL());
    for (int I = 0; I < 3; ++I) EXPECT_EQ(Check.GetVersionAsync(false), "");
    EXPECT_FALSE(Check.VersionAnswered());
  }
  EXPECT_TRUE(Server.Requests().empty());
}

// Shutting down while the service hangs must not wait for the request's time-out.
TEST_F(NetCheck, DestroyingStopsAHangingRequest) {
  TNetTestServer Server("", TNetTestServer::smNeverAnswer);
  auto Check = std::make_unique<TNetCantovo>(Server.URL(), 60s);
  EXPECT_EQ(Check->GetVersionAsync(true), "");
  // The test waits until the server has the request so destruction meets a call in progress. The
  // 60 s time-out makes the 30 s bound show the call was stopped rather than timed out.
  for (int I = 0; I < 500 && Server.Requests().empty(); ++I) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(Check->VersionAnswered());
  const auto Start = TClock::now();
  Check.reset();
  EXPECT_LT(TClock::now() - Start, 30s);
}

// Dots separate member names. A path ending at an object, passing through a string or holding an
// empty part gives empty text. A number gives its text, and a discarded value gives empty text.
TEST(NetJsonPath, FollowsNestedMembers) {
  const auto Doc = nlohmann::json::parse(R"({"a":{"b":{"c":"x","n":1.5}},"s":"top"})");
  EXPECT_EQ(JsonStringAtPath(Doc, "a.b.c"), "x");
  EXPECT_EQ(JsonStringAtPath(Doc, "a.b.n"), "1.5");
  EXPECT_EQ(JsonStringAtPath(Doc, "s"), "top");
  EXPECT_EQ(JsonStringAtPath(Doc, "a.b"), "");
  EXPECT_EQ(JsonStringAtPath(Doc, "s.x"), "");
  EXPECT_EQ(JsonStringAtPath(Doc, "a..c"), "");
  EXPECT_EQ(JsonStringAtPath(nlohmann::json(nlohmann::json::value_t::discarded), "a"), "");
}
}  // namespace
