/*
 * Holds the process's installed environment and builds the one a real process starts with. Asking
 * for the current environment makes an empty one if none is installed, and that one has neither a
 * main run loop nor an HTTP client.
 */
#include "platform/foundation/ZuEnvironment.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/ZuCurlHttpClient.h"

namespace {

// A function's static is made on first call, so code that runs during static initialisation can
// use it too.
ZuInstalled<ZuEnvironment>& installed() {
  static ZuInstalled<ZuEnvironment> environment;
  return environment;
}

}  // namespace

std::shared_ptr<ZuEnvironment> ZuEnvironment::current() {
  return installed().getOrMake([] { return std::make_shared<ZuEnvironment>(); });
}

std::shared_ptr<ZuEnvironment> ZuEnvironment::install(std::shared_ptr<ZuEnvironment> environment) {
  return installed().exchange(std::move(environment));
}

ZuEnvironment::~ZuEnvironment() {
  // A service may hold another's that came before it (the application's
  // screens the app's state): the newest go first.
  while (!slots_.empty()) slots_.pop_back();
}

std::shared_ptr<ZuEnvironment> ZuEnvironment::makeForProcess(std::shared_ptr<ZuClock> clock) {
  NSXMLParser::initialize();
  auto environment = std::make_shared<ZuEnvironment>();
  // Without a clock from the caller, the loop runs on real time.
  if (!clock) clock = std::make_shared<ZuRealClock>();
  environment->mainRunLoop.set(std::make_shared<NSRunLoop>(std::move(clock)));
  environment->httpClient.set(std::make_shared<ZuCurlHttpClient>());
  return environment;
}
