// Feeds arbitrary bytes to the development server's request path, in-process
// and without a socket: as a whole request (line, headers and body) when they
// start like one, else as the body of a POST to the protocol's path, so that
// the frames and the request text are reached as often as the HTTP head.
// Every input gets some reply or none; a crash, a sanitizer report or an
// exception escaping is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/ZuDevServer.h"

namespace {

ZuDevServer& server() {
  static ZuDevServer* server = [] {
    auto* created = new ZuDevServer();
    created->handle("I", "M", [](const ZuDevServer::Request& request) {
      return ZuDevServer::Response::reply("<KaReply><Xml><Message Name=\"" + request.operation +
                                          "\"></Message></Xml></KaReply>");
    });
    return created;
  }();
  return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with("GET ") || input.starts_with("POST ")) {
    server().serveBytes(input);
  } else {
    server().serveBytes("POST /Scripts/KaWebConnector.dll/~Code?ProcessRequest HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Length: " +
                        std::to_string(input.size()) + "\r\n\r\n" + input);
  }
  return 0;
}
