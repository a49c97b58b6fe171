// zu-devserver: serves the server protocol on loopback until interrupted.
//
//   zu-devserver [--port N] [--key KEY] [--fixtures DIR | --demo DIR] [--port-file FILE]
//
// Replies come from DIR/<InterfaceName>/<Operation>.xml, or with --demo from
// the demo organisation loaded from DIR. With --port 0 (the
// default) the port is chosen by the system; --port-file writes it to FILE
// once the server listens. A busy port, a missing fixture folder, a demo
// folder that is missing or holds no organisation, or a port file that
// cannot be written ends it at once with a word on standard error; so does,
// without ending it, a request it cannot read with its key.

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/ZuDemoOrganisation.h"
#include "devserver/ZuDevServer.h"
#include "platform/foundation/ZuException.h"

namespace {

const char* const kUsage =
    "usage: zu-devserver [--port N] [--key KEY] [--fixtures DIR | --demo DIR] [--port-file FILE]\n";

int usage(const std::string& problem) {
  std::cerr << "zu-devserver: " << problem << "\n" << kUsage;
  return 2;
}

// A port number from 0 to 65535, nothing else.
std::optional<int> portNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) return std::nullopt;
  return value;
}

// Writes the port beside the file and renames it into place, so a reader
// never sees half of it.
bool writePortFile(const std::string& path, int port) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary);
    file << port << "\n";
    file.close();
    if (!file) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  ZuDevServer::returnLargeBlocksWhenFreed();
  int port = 0;
  std::optional<std::string> key;
  std::string fixtures;
  std::string demoFolder;
  std::string portFile;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (option != "--port" && option != "--key" && option != "--fixtures" && option != "--demo" &&
        option != "--port-file") {
      return usage("unknown option " + option);
    }
    if (i + 1 >= argc) return usage(option + " needs a value");
    std::string value = argv[++i];
    if (option == "--port") {
      auto number = portNumber(value);
      if (!number) return usage("--port takes a number from 0 to 65535, not " + value);
      port = *number;
    } else if (option == "--key") {
      key = value;
    } else if (option == "--fixtures") {
      fixtures = value;
    } else if (option == "--demo") {
      demoFolder = value;
    } else {
      portFile = value;
    }
  }
  std::error_code error;
  if (!fixtures.empty() && !std::filesystem::is_directory(fixtures, error)) {
    std::cerr << "zu-devserver: no fixture folder " << fixtures << "\n";
    return 1;
  }

  // Wait for the stop signal on this thread; the server's threads never see it.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::unique_ptr<ZuDemoOrganisation> demo;
  std::unique_ptr<ZuDevServer> plain;
  try {
    if (!demoFolder.empty()) {
      ZuDemoOrganisation::checkFolder(demoFolder);
      demo = std::make_unique<ZuDemoOrganisation>(demoFolder, key);
    }
  } catch (const ZuException& e) {
    std::cerr << "zu-devserver: " << e.reason() << "\n";
    return 1;
  }
  if (!demo) plain = std::make_unique<ZuDevServer>(key, fixtures);
  ZuDevServer& server = demo ? demo->server() : *plain;
  // A request the server cannot open or read gets HTTP status 400, which the
  // app shows only as a request the server could not handle: say why here.
  std::mutex logging;
  server.setOnUnreadableRequest([&logging](const std::string& why) {
    std::lock_guard lock(logging);
    std::cerr << "zu-devserver: " << why << std::endl;
  });
  int listening = demo ? demo->start("127.0.0.1", port) : server.start("127.0.0.1", port);
  if (listening == 0) {
    std::cerr << "zu-devserver: cannot listen on 127.0.0.1:" << port << " (is another server using it?)\n";
    return 1;
  }
  if (!portFile.empty() && !writePortFile(portFile, listening)) {
    std::cerr << "zu-devserver: cannot write the port file " << portFile << "\n";
    return 1;
  }
  std::cout << "zu-devserver: listening on " << server.address() << (demo ? " (demo organisation)" : "") << std::endl;
  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  std::cout << "zu-devserver: stopped after " << server.requestCount() << " requests" << std::endl;
  return 0;
}
