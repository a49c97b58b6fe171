/*
 * Reserves a loopback port by binding a TCP socket and keeping it open until the destructor closes
 * it.
 */
#include "testing/ZuClosedPort.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

ZuClosedPort::ZuClosedPort() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays zero, which lets bind choose a free one; getsockname then reads back the number
  // chosen.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // Bound, never listening: connections are refused. No SO_REUSEADDR or
  // SO_REUSEPORT, so nobody can share the port.
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ADD_FAILURE() << "cannot hold a loopback port";
    return;
  }
  port_ = ntohs(address.sin_port);
}

ZuClosedPort::~ZuClosedPort() {
  // A failed bind still leaves a descriptor to close; only a failed socket() leaves none.
  if (socket_ >= 0) ::close(socket_);
}

std::string ZuClosedPort::address() const { return "127.0.0.1:" + std::to_string(port_); }
