// zu-devserver: serves the server protocol on loopback until interrupted.
//
//   zu-devserver [--port N] [--key KEY] [--fixtures DIR] [--port-file FILE]
//
// Replies come from DIR/<InterfaceName>/<Operation>.xml. With --port 0 (the
// default) the port is chosen by the system; --port-file writes it to FILE
// once the server listens.

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "devserver/ZuDevServer.h"

int main(int argc, char** argv) {
  int port = 0;
  std::optional<std::string> key;
  std::string fixtures;
  std::string portFile;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "usage: zu-devserver [--port N] [--key KEY] [--fixtures DIR] [--port-file FILE]\n";
      return 2;
    }
    std::string value = argv[++i];
    if (option == "--port") {
      port = std::atoi(value.c_str());
    } else if (option == "--key") {
      key = value;
    } else if (option == "--fixtures") {
      fixtures = value;
    } else if (option == "--port-file") {
      portFile = value;
    } else {
      std::cerr << "zu-devserver: unknown option " << option << "\n";
      return 2;
    }
  }

  // Wait for the stop signal on this thread; the server's threads never see it.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  ZuDevServer server(key, fixtures);
  if (server.start("127.0.0.1", port) == 0) {
    std::cerr << "zu-devserver: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::cout << "zu-devserver: listening on " << server.address() << std::endl;
  if (!portFile.empty()) {
    std::string temporary = portFile + ".tmp";
    std::ofstream(temporary) << server.address().substr(server.address().rfind(':') + 1) << "\n";
    std::rename(temporary.c_str(), portFile.c_str());
  }
  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  std::cout << "zu-devserver: stopped after " << server.requestCount() << " requests" << std::endl;
  return 0;
}
