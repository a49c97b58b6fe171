#include "devserver/internal/ZuBoundedHttpServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace {

// Counts the head of a request as it is read and says when it passes the
// bounds; the body after it is not counted.
class RequestHeadBound {
 public:
  // False once the head has passed a bound.
  bool take(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size && !ended_; ++i) {
      if (++bytes_ > ZuBoundedHttpServer::kMaxHeadBytes) return false;
      if (data[i] == '\n') {
        ended_ = lineLength_ == 0;
        if (++lines_ > ZuBoundedHttpServer::kMaxHeadLines) return false;
        lineLength_ = 0;
      } else if (data[i] != '\r') {
        ++lineLength_;
      }
    }
    return true;
  }
  bool ended() const { return ended_; }

 private:
  std::size_t bytes_ = 0;
  std::size_t lines_ = 0;
  std::size_t lineLength_ = 0;
  bool ended_ = false;
};

// A stream whose reads fail once the request's head passes its bounds.
class BoundedStream : public httplib::Stream {
 public:
  ssize_t read(char* ptr, size_t size) final {
    ssize_t got = receive(ptr, size);
    const bool wasInHead = inHead();
    if (got > 0 && !bound_.take(ptr, static_cast<std::size_t>(got))) return -1;
    if (wasInHead && !inHead()) headEnded();
    return got;
  }

 protected:
  virtual ssize_t receive(char* ptr, size_t size) = 0;
  // Called once, as the read that ends the head returns.
  virtual void headEnded() {}
  bool inHead() const { return !bound_.ended(); }

 private:
  RequestHeadBound bound_;
};

int millisecondsOf(time_t seconds, time_t microseconds) {
  return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

bool await(int socket, short events, int milliseconds) {
  // An error or a hang-up counts too: the read or write that follows fails.
  pollfd descriptor{socket, events, 0};
  return ::poll(&descriptor, 1, milliseconds) > 0;
}

std::string numericAddress(const sockaddr_storage& address, socklen_t length) {
  char host[NI_MAXHOST] = {};
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, nullptr, 0,
                    NI_NUMERICHOST) != 0) {
    return {};
  }
  return host;
}

class BoundedSocketStream : public BoundedStream {
 public:
  // The head must be whole by `headDeadline`, and the body within
  // `bodyTimeout` after it, however they trickle in.
  BoundedSocketStream(int socket, int readTimeout, int writeTimeout, std::chrono::steady_clock::time_point headDeadline,
                      std::chrono::milliseconds bodyTimeout)
      : socket_(socket),
        readTimeout_(readTimeout),
        writeTimeout_(writeTimeout),
        deadline_(headDeadline),
        bodyTimeout_(bodyTimeout) {}

  bool is_readable() const override {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    return left.count() > 0 &&
           await(socket_, POLLIN, static_cast<int>(std::min<std::int64_t>(readTimeout_, left.count())));
  }
  bool is_writable() const override { return await(socket_, POLLOUT, writeTimeout_); }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(socket_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(::getsockname, ip, port); }
  socket_t socket() const override { return socket_; }

 protected:
  ssize_t receive(char* ptr, size_t size) override {
    if (!is_readable()) return -1;
    return ::recv(socket_, ptr, size, 0);
  }
  void headEnded() override { deadline_ = std::chrono::steady_clock::now() + bodyTimeout_; }

 private:
  void addressOf(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (name(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    ip = numericAddress(address, length);
    port = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port)
                                         : ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  }

  int socket_;
  int readTimeout_;
  int writeTimeout_;
  // The head's deadline, then the body's.
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::milliseconds bodyTimeout_;
};

class BoundedMemoryStream : public BoundedStream {
 public:
  explicit BoundedMemoryStream(const std::string& input) : input_(input) {}

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t write(const char* ptr, size_t size) override {
    output.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string&, int&) const override {}
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return -1; }

  std::string output;

 protected:
  ssize_t receive(char* ptr, size_t size) override {
    std::size_t count = std::min(size, input_.size() - offset_);
    std::memcpy(ptr, input_.data() + offset_, count);
    offset_ += count;
    return static_cast<ssize_t>(count);
  }

 private:
  const std::string& input_;
  std::size_t offset_ = 0;
};

// How often a connection waiting for its request looks whether the server stops.
constexpr int kStopCheckMilliseconds = 10;

}  // namespace

std::string ZuBoundedHttpServer::serveBytes(const std::string& request) {
  BoundedMemoryStream stream(request);
  bool closed = false;
  process_request(stream, true, closed, nullptr);
  return stream.output;
}

bool ZuBoundedHttpServer::process_and_close_socket(socket_t sock) {
  // The request's line and headers must arrive whole within the keep-alive
  // timeout, so that peers trickling their heads hold a worker that long at
  // most; stopping the server cuts the wait for the first byte short.
  bool arrived = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
  while (!arrived && svr_sock_ != INVALID_SOCKET && std::chrono::steady_clock::now() < deadline) {
    arrived = await(sock, POLLIN, kStopCheckMilliseconds);
  }
  bool served = false;
  if (arrived) {
    BoundedSocketStream stream(sock, millisecondsOf(read_timeout_sec_, read_timeout_usec_),
                               millisecondsOf(write_timeout_sec_, write_timeout_usec_), deadline, bodyTimeout_);
    bool closed = false;
    served = process_request(stream, true, closed, nullptr);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}
