/*
 * Starts a loopback TCP listener that counts the connections made to it. It then has the decoder
 * open an http name pointing at that port, and a local playlist whose one segment points there.
 * Both opens must fail without a single connection reaching the listener and without any message
 * box.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/songs/SongTestUtil.h"
#include "tests/video/VideoTestUtil.h"
#include "video/VideoFFmpeg.h"

namespace {

// A local TCP port that counts (and at once closes) every connection made to it.
class TCountingListener {
 public:
  // The port is left zero, so the system picks a free one and getsockname reads it back. If any
  // step fails, the constructor returns early with Port still 0, which the test checks, and no
  // thread is started.
  TCountingListener() {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Length = sizeof Address;
    if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr*>(&Address), Length) != 0 ||
        ::listen(FSocket, 8) != 0 || ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
      return;
    Port = ntohs(Address.sin_port);
    // Polling with a 20 ms timeout lets the loop notice FStop soon after the destructor sets it.
    // Each accepted client is counted and closed at once.
    FThread = std::thread([this] {
      while (!FStop) {
        pollfd Poll{FSocket, POLLIN, 0};
        if (::poll(&Poll, 1, 20) <= 0) continue;
        const int Client = ::accept(FSocket, nullptr, nullptr);
        if (Client < 0) continue;
        ++Connections;
        ::close(Client);
      }
    });
  }
  // Stop, join, then close: the socket is closed only once the thread no longer polls or accepts
  // on it.
  ~TCountingListener() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FSocket >= 0) ::close(FSocket);
  }
  TCountingListener(const TCountingListener&) = delete;
  TCountingListener& operator=(const TCountingListener&) = delete;

  // Stays 0 when setup failed.
  int Port = 0;
  // Atomic because the listener thread writes it while the test reads it.
  std::atomic<int> Connections{0};

 private:
  int FSocket = -1;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

// A name that reads as a network address is a file name, and a local playlist cannot lead the
// demuxer to the network either.
TEST(VideoLocalOnly, NoNetworkAddressIsOpened) {
  TCountingListener Listener;
  ASSERT_GT(Listener.Port, 0);
  const std::string Url = "http://127.0.0.1:" + std::to_string(Listener.Port);
  const std::string Playlist =
      WriteTestFile(TestTempDir() / "net" / "clip.m3u8",
                    "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:10.0,\n" + Url +
                        "/seg.ts\n#EXT-X-ENDLIST\n")
          .string();
  TMessageRecorder Messages;
  TVideoConfig Config;
  TVideoFFmpeg Decoder(Config);
  for (const std::string& Name : {Url + "/clip.avi", Playlist}) {
    EXPECT_FALSE(Decoder.Open(Name)) << Name;
    EXPECT_FALSE(Decoder.IsOpen());
  }
  EXPECT_EQ(Listener.Connections, 0);
  EXPECT_TRUE(Messages.Shown.empty());
}

}  // namespace
