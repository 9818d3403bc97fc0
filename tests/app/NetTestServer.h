/*
 * The constructor binds a listener to port 0 so the system picks a free port, reads the port back
 * with getsockname and runs Serve on a thread; if any step fails, Port stays 0 and no thread
 * starts. Serve handles one connection at a time. It reads up to the blank line ending the headers
 * and records the request under the lock. Then it sends FResponse and closes, or in never-answer
 * mode keeps the socket open until stop. The destructor sets FStop and joins before closing the
 * listener.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the version-check tests: answers every connection with
// one fixed response, or holds connections open without answering. It stops when destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TNetTestServer {
 public:
  enum TMode { smAnswer, smNeverAnswer };

  explicit TNetTestServer(std::string AResponse, TMode AMode = smAnswer)
      : FResponse(std::move(AResponse)), FMode(AMode) {
    FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Address.sin_port = 0;
    socklen_t Length = sizeof Address;
    if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        ::listen(FListener, 8) != 0 || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
      return;
    FPort = ntohs(Address.sin_port);
    FThread = std::thread([this] { Serve(); });
  }

  ~TNetTestServer() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FListener >= 0) ::close(FListener);
  }

  // A response with the given status line and body.
  static std::string Response(const std::string& AStatus, const std::string& ABody) {
    // Content-Length is the body size in bytes, and Connection: close tells the client the server
    // ends the connection after the body.
    return "HTTP/1.1 " + AStatus + "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(ABody.size()) + "\r\nConnection: close\r\n\r\n" + ABody;
  }

  int Port() const { return FPort; }
  std::string URL() const { return "http://127.0.0.1:" + std::to_string(FPort) + "/"; }
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> Guard(FLock);
    return FRequests;
  }

 private:
  // Waits for AFd to become readable, giving up when the server stops.
  bool WaitReadable(int AFd) const {
    while (!FStop) {
      pollfd Poll{AFd, POLLIN, 0};
      // Waiting in 20 ms steps lets FStop end any wait within one step; a poll error also gives
      // false.
      const int Ready = ::poll(&Poll, 1, 20);
      if (Ready > 0) return true;
      if (Ready < 0) return false;
    }
    return false;
  }

  void Serve() {
    std::vector<int> Held;
    while (WaitReadable(FListener)) {
      const int Client = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (Client < 0) continue;
      std::string Request;
      char Buffer[4096];
      // Reading stops at the end of the headers, so any request body is not read. A closed or
      // failed read ends early, and the partial text is still recorded.
      while (Request.find("\r\n\r\n") == std::string::npos && WaitReadable(Client)) {
        const ssize_t Got = ::read(Client, Buffer, sizeof Buffer);
        if (Got <= 0) break;
        Request.append(Buffer, static_cast<std::size_t>(Got));
      }
      {
        std::lock_guard<std::mutex> Guard(FLock);
        FRequests.push_back(Request);
      }
      if (FMode == smNeverAnswer) {
        Held.push_back(Client);
        continue;
      }
      std::size_t Sent = 0;
      while (Sent < FResponse.size()) {
        // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE; a failed send
        // just stops sending.
        const ssize_t Put = ::send(Client, FResponse.data() + Sent, FResponse.size() - Sent, MSG_NOSIGNAL);
        if (Put <= 0) break;
        Sent += static_cast<std::size_t>(Put);
      }
      ::close(Client);
    }
    // Held sockets are closed only here, once FStop has ended the loop.
    for (int Client : Held) ::close(Client);
  }

  std::string FResponse;
  TMode FMode;
  int FListener = -1;
  int FPort = 0;
  // Set by the destructor and read by the serving thread, so it is atomic.
  std::atomic<bool> FStop{false};
  // mutable so the const Requests can lock it.
  mutable std::mutex FLock;
  std::vector<std::string> FRequests;
  std::thread FThread;
};
