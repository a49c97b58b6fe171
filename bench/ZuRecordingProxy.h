#pragma once
// ZuRecordingProxy: a TCP relay on loopback that passes a client's
// connections through to a server unchanged and records, per connection, each
// request's bytes as the client sent them, in the order the requests began
// across connections. A request is what the client sends before the server's
// reply starts (HTTP/1.1 without pipelining), so a raw client can send the
// same bytes again, one request at a time. It listens from its construction,
// so that its address can be given out before the server starts.
//
//   ZuRecordingProxy proxy;
//   proxy.start(serverPort);
//   ... the app runs against proxy.port() ...
//   auto requests = proxy.takeRequests();

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class ZuRecordingProxy {
 public:
  struct Request {
    // Which of the client's connections sent it, counted from 0.
    std::size_t connection = 0;
    std::string bytes;
  };

  ZuRecordingProxy() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~ZuRecordingProxy() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  ZuRecordingProxy(const ZuRecordingProxy&) = delete;
  ZuRecordingProxy& operator=(const ZuRecordingProxy&) = delete;

  // 0 when the relay could not listen.
  int port() const { return port_; }

  // Relays each connection to the server at `serverPort`.
  void start(int serverPort) {
    serverPort_ = serverPort;
    thread_ = std::thread([this] { relay(); });
  }

  // The requests recorded so far, which it then forgets.
  std::vector<Request> takeRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(requests_, {});
  }

  static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

 private:
  struct Pair {
    int client = -1;
    int server = -1;
    std::size_t open = 2;
  };

  void relay() {
    std::vector<Pair> pairs;
    // Per pair, the request it is sending, or kNone once its reply started.
    std::vector<std::size_t> sending;
    char buffer[65536];
    while (!stopping_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (const Pair& pair : pairs) {
        fds.push_back({pair.client, POLLIN, 0});
        fds.push_back({pair.server, POLLIN, 0});
      }
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        Pair pair;
        pair.client = accept(listener_, nullptr, nullptr);
        pair.server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in server = loopback(serverPort_);
        if (pair.client >= 0 &&
            connect(pair.server, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
          pairs.push_back(pair);
          sending.push_back(kNone);
        } else {
          close(pair.client);
          close(pair.server);
        }
      }
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        for (const bool fromClient : {true, false}) {
          const pollfd& fd = fds[1 + 2 * i + (fromClient ? 0 : 1)];
          if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) continue;
          const ssize_t n = read(fd.fd, buffer, sizeof buffer);
          Pair& pair = pairs[i];
          if (n <= 0) {
            // Either side's end ends the pair.
            shutdown(pair.client, SHUT_RDWR);
            shutdown(pair.server, SHUT_RDWR);
            pair.open = 0;
            continue;
          }
          if (fromClient) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (sending[i] == kNone || sending[i] >= requests_.size()) {
              sending[i] = requests_.size();
              requests_.push_back({i, {}});
            }
            requests_[sending[i]].bytes.append(buffer, static_cast<std::size_t>(n));
          } else {
            sending[i] = kNone;
          }
          writeAll(fromClient ? pair.server : pair.client, buffer, static_cast<std::size_t>(n));
        }
      }
      // Ended pairs are closed; their indices stay as the connections' numbers.
      for (Pair& pair : pairs) {
        if (pair.open == 0 && pair.client >= 0) {
          close(pair.client);
          close(pair.server);
          pair.client = pair.server = -1;
        }
      }
    }
    for (Pair& pair : pairs) {
      if (pair.client >= 0) {
        close(pair.client);
        close(pair.server);
      }
    }
  }

  static void writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
      const ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
      if (n <= 0) return;
      bytes += n;
      size -= static_cast<std::size_t>(n);
    }
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  int serverPort_ = 0;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Request> requests_;
};
