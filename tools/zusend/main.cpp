// zu-send: sends one message to a server and prints the reply tree; a
// failure goes to standard error, with the HTTP status beside its reason when
// the reply had one other than 200.
//
//   zu-send --server 127.0.0.1:8080 --code Services DocumentControl LoadDocuments FolderId=F1
//
// The interface is named by the last part of its interface name; each
// FIELD=VALUE sets a text field of the request in the order given. While no
// reply has come it says so every 10 seconds; --timeout gives up sooner than
// the request's own 240 seconds. Exits 0 on a reply, 1 on a failure, 2 on
// wrong use.

#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuEnvironment.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuMessage.h"

namespace {

const char* const kUsage =
    "usage: zu-send --server HOST:PORT [--code CODE] [--key KEY] [--timeout SECONDS] INTERFACE OPERATION "
    "[FIELD=VALUE...]\n";
constexpr std::chrono::seconds kProgressInterval{10};

int usage(const std::string& problem) {
  std::cerr << "zu-send: " << problem << "\n" << kUsage;
  return 2;
}

// A whole number of seconds from 1 to a day.
std::optional<int> seconds(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 86400) return std::nullopt;
  return value;
}

void print(const ZuClassElement& element, int depth) {
  std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (const auto* attribute = dynamic_cast<const ZuClassAttribute*>(&element)) {
    const auto value = attribute->optionalValue();
    std::cout << indent << attribute->name() << " = " << (value ? "\"" + std::string(*value) + "\"" : "null") << "\n";
  } else if (const auto* list = dynamic_cast<const ZuClassList*>(&element)) {
    std::cout << indent << list->name() << " [" << list->count() << "]\n";
    for (const auto& item : list->items()) print(*item, depth + 1);
  } else if (const auto* object = dynamic_cast<const ZuClass*>(&element)) {
    std::cout << indent << (object->isMessage() ? "Message " : "") << object->name() << "\n";
    for (const auto& child : object->elements()) print(*child, depth + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string server;
  std::optional<std::string> code;
  std::optional<std::string> key;
  std::optional<int> timeout;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--help" || word == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (word == "--server" || word == "--code" || word == "--key" || word == "--timeout") {
      if (i + 1 >= argc) return usage(word + " needs a value");
      std::string value = argv[++i];
      if (word == "--server") server = value;
      if (word == "--code") code = value;
      if (word == "--key") key = value;
      if (word == "--timeout" && !(timeout = seconds(value))) return usage("--timeout takes whole seconds, 1 to 86400");
    } else if (word.starts_with("-")) {
      return usage("unknown option " + word);
    } else {
      words.push_back(word);
    }
  }
  if (server.empty()) return usage("--server is missing");
  if (words.size() < 2) return usage("INTERFACE and OPERATION are missing");

  auto environment = ZuEnvironment::makeForProcess();
  ZuEnvironment::install(environment);
  auto loop = environment->mainRunLoop.get();
  auto connection = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(server, code, key);
  std::shared_ptr<ZuInterface> interface;
  for (const auto& candidate : connection->interfaces()) {
    const std::string& name = candidate->interfaceName();
    if (name.size() > words[0].size() && name.ends_with("." + words[0])) interface = candidate;
  }
  if (!interface) {
    std::cerr << "zu-send: no interface named " << words[0] << "\n";
    return 2;
  }
  auto message = interface->createMessage(words[1]);
  for (std::size_t i = 2; i < words.size(); ++i) {
    std::size_t equals = words[i].find('=');
    if (equals == std::string::npos) return usage("not FIELD=VALUE: " + words[i]);
    message->attribute(words[i].substr(0, equals))->setValue(words[i].substr(equals + 1));
  }

  int status = 1;
  bool done = false;
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      words[1], nullptr,
      [&](const ZuMessage::TransactionId&, const std::shared_ptr<ZuMessage>& reply) {
        print(*reply, 0);
        status = 0;
        done = true;
        loop->quit();
      },
      [&](const ZuMessage::TransactionId&, const ZuException& failure) {
        std::cerr << "zu-send: failure: " << failure.name() << ": " << ZuMessage::describeFailure(failure) << "\n";
        done = true;
        loop->quit();
      });
  auto started = loop->now();
  auto progress = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(kProgressInterval, true, [&](NSTimer&) {
    auto waited = std::chrono::duration_cast<std::chrono::seconds>(loop->now() - started);
    std::cerr << "zu-send: no reply from " << server << " yet after " << waited.count() << " s\n";
  });
  if (timeout) {
    loop->postDelayedTask(std::chrono::seconds(*timeout), [&] {
      if (done) return;
      std::cerr << "zu-send: failure: no reply from " << server << " within " << *timeout << " s\n";
      loop->quit();
    });
  }
  if (!done) loop->run();
  progress->invalidate();
  message.reset();
  loop->shutdown();
  return status;
}
