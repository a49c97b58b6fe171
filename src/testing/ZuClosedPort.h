#pragma once
// ZuClosedPort: a loopback port that refuses every connection, for tests of
// the "could not connect" path.
//
// It holds a socket bound to the port without listening on it, so that no
// server of this or of a parallel test process can take the port while the
// test runs; a port freed by stopping a server may be taken at once.
//
//   ZuClosedPort closed;
//   auto connection = std::make_shared<ZuConnection>(closed.address(), ...);   // refused

#include <string>

class ZuClosedPort {
 public:
  ZuClosedPort();
  ~ZuClosedPort();
  ZuClosedPort(const ZuClosedPort&) = delete;
  ZuClosedPort& operator=(const ZuClosedPort&) = delete;

  int port() const { return port_; }
  // "127.0.0.1:<port>".
  std::string address() const;

 private:
  int socket_ = -1;
  int port_ = 0;
};
