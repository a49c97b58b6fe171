#pragma once
// ZuBoundedHttpServer: the HTTP library's server with the head of each
// request bounded, which the library leaves unbounded in the number of header
// lines, and with the time its head and its body may take to arrive, however
// they trickle in. It serves one request per connection, answered with
// "Connection: close", and can serve a request given as bytes, without a
// socket.
//
//   ZuBoundedHttpServer server;
//   server.Get("/", handler);
//   std::string reply = server.serveBytes("GET / HTTP/1.1\r\nHost: a\r\n\r\n");

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

class ZuBoundedHttpServer : public httplib::Server {
 public:
  // A request's line and headers together, in bytes and in lines; a request
  // beyond either is refused, none of it read past the bound.
  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
  static constexpr std::size_t kMaxHeadLines = 100;

  // How long a request's body may take to arrive whole after its head (the
  // head's time is the keep-alive timeout). Set before listening.
  void setBodyTimeout(std::chrono::milliseconds timeout) { bodyTimeout_ = timeout; }

  // Serves `request`, the bytes a connection would carry, from a peer with no
  // address, and returns the bytes of the reply.
  std::string serveBytes(const std::string& request);

 protected:
  bool process_and_close_socket(socket_t sock) override;

 private:
  std::chrono::milliseconds bodyTimeout_{2000};
};
