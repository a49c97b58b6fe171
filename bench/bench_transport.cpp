// Round trips of a small request through the real client (libcurl, main run
// loop on the real clock) to the development server on loopback: one at a
// time, and 50 messages in flight.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "devserver/ZuDevServer.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuInterface.h"
#include "runtime/ZuMessage.h"

namespace {

const char* const kInterface = "Moltrix.Document.Generic.DocumentControl";

class Loopback {
 public:
  Loopback() : environment_(ZuEnvironment::makeForProcess()), loop_(environment_->mainRunLoop.get()) {
    previous_ = ZuEnvironment::install(environment_);
    server_.handle(kInterface, "LoadDocuments", [](const ZuDevServer::Request&) {
      return ZuDevServer::Response::reply(
          "<KaReply><Xml><Message Name=\"LoadDocuments\"><Attribute Name=\"DocumentCode\">D1</Attribute>"
          "</Message></Xml></KaReply>");
    });
    server_.start();
    connection_ = std::make_shared<ZuConnection>(server_.address(), "Services");
    interface_ = connection_->createInterfaceComponentPath(kInterface, "\\Moltrix\\DocumentControlMgr");
  }
  ~Loopback() {
    server_.stop();
    loop_->shutdown();
    ZuEnvironment::install(std::move(previous_));
  }

  // Sends `count` messages at once and runs the loop until every one was
  // heard; the name of a failure, if one came.
  std::string roundTrips(int count) {
    int heard = 0;
    std::string failure;
    for (int i = 0; i < count; ++i) {
      auto message = interface_->createMessage("LoadDocuments");
      message->attribute("FolderId")->setValue("F" + std::to_string(i));
      message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
          std::nullopt, nullptr, [&](const auto&, const auto&) { ++heard; },
          [&](const auto&, const ZuException& e) {
            ++heard;
            failure = e.name() + ": " + e.reason();
          });
    }
    if (!loop_->runUntil([&] { return heard == count; })) return "no reply";
    return failure;
  }

 private:
  std::shared_ptr<ZuEnvironment> environment_;
  std::shared_ptr<NSRunLoop> loop_;
  std::shared_ptr<ZuEnvironment> previous_;
  ZuDevServer server_;
  std::shared_ptr<ZuConnection> connection_;
  std::shared_ptr<ZuInterface> interface_;
};

void BM_RoundTripSequential(benchmark::State& state) {
  Loopback loopback;
  for (auto _ : state) {
    if (auto failure = loopback.roundTrips(1); !failure.empty()) state.SkipWithError(failure.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundTripSequential)->UseRealTime();

void BM_RoundTrips50InFlight(benchmark::State& state) {
  Loopback loopback;
  for (auto _ : state) {
    if (auto failure = loopback.roundTrips(50); !failure.empty()) state.SkipWithError(failure.c_str());
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_RoundTrips50InFlight)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
