#pragma once
// ZuRawClient: the floor of a client's network work. It sends recorded HTTP
// requests again, byte for byte, one at a time on one socket per recorded
// connection, and reads each reply whole: it reads up to the end of the
// headers, finds "Content-Length" there and reads that many bytes more,
// keeping them in one reused buffer. Nothing else is parsed or kept.
//
//   ZuRawClient client(serverPort);
//   std::size_t replyBytes = client.replay(requests);   // 0 on a failure

#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ZuRecordingProxy.h"

class ZuRawClient {
 public:
  explicit ZuRawClient(int serverPort) : serverPort_(serverPort) {}
  ~ZuRawClient() {
    for (const auto& [connection, fd] : sockets_) close(fd);
  }
  ZuRawClient(const ZuRawClient&) = delete;
  ZuRawClient& operator=(const ZuRawClient&) = delete;

  // The bytes of every reply, headers included; 0 when a request could not
  // be sent or its reply not read whole.
  std::size_t replay(const std::vector<ZuRecordingProxy::Request>& requests) {
    std::size_t total = 0;
    for (const auto& request : requests) {
      const int fd = socketFor(request.connection);
      if (fd < 0 || !sendAll(fd, request.bytes)) return 0;
      const std::size_t reply = readReply(fd);
      if (reply == 0) return 0;
      total += reply;
    }
    return total;
  }

 private:
  int socketFor(std::size_t connection) {
    if (auto found = sockets_.find(connection); found != sockets_.end()) return found->second;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = ZuRecordingProxy::loopback(serverPort_);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      return -1;
    }
    sockets_[connection] = fd;
    return fd;
  }

  static bool sendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  // The reply's size, or 0.
  std::size_t readReply(int fd) {
    buffer_.clear();
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = std::string::npos;
    char chunk[65536];
    while (wanted == std::string::npos || buffer_.size() < wanted) {
      const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return 0;
      buffer_.append(chunk, static_cast<std::size_t>(n));
      if (headerEnd != std::string::npos) continue;
      headerEnd = buffer_.find("\r\n\r\n");
      if (headerEnd == std::string::npos) continue;
      const std::size_t length = contentLength(headerEnd);
      if (length == std::string::npos) return 0;
      wanted = headerEnd + 4 + length;
    }
    return buffer_.size();
  }

  // The value of the header "Content-Length", or npos.
  std::size_t contentLength(std::size_t headerEnd) const {
    static const std::string kName = "\r\ncontent-length:";
    for (std::size_t at = buffer_.find("\r\n"); at < headerEnd; at = buffer_.find("\r\n", at + 2)) {
      if (strncasecmp(buffer_.data() + at, kName.data(), kName.size()) == 0) {
        return std::strtoull(buffer_.data() + at + kName.size(), nullptr, 10);
      }
    }
    return std::string::npos;
  }

  const int serverPort_;
  std::map<std::size_t, int> sockets_;
  std::string buffer_;
};
