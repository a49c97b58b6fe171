// Round trips of a small request through the real client (libcurl, main run
// loop on the real clock) to the development server on loopback: one at a
// time, and 50 messages in flight. One at a time is also set against its
// floor, the same request's body posted by a bare libcurl handle on the
// calling thread, with the context switches of the process per trip on each
// side ("switches" and "floor_switches"): each hand-off between the main loop
// and the transfer thread costs two.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "ZuAgainstFloor.h"

#include "devserver/ZuDevServer.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuInterface.h"
#include "runtime/ZuMessage.h"
#include "runtime/ZuPackedText.h"
#include "runtime/ZuWireFrame.h"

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
    port_ = server_.start();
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

  // The body of one round trip's request, as the transport frames it.
  Bytes requestBody() const {
    auto message = interface_->createMessage("LoadDocuments");
    message->attribute("FolderId")->setValue("F0");
    ZuPackedText text;
    message->packToText(text);
    return ZuWireFrame::frameRequest(text.bytesWithClosingZero(), connection_->encryptor());
  }

  int port() const { return port_; }

 private:
  std::shared_ptr<ZuEnvironment> environment_;
  std::shared_ptr<NSRunLoop> loop_;
  std::shared_ptr<ZuEnvironment> previous_;
  ZuDevServer server_;
  int port_ = 0;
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

// A bare libcurl handle posting the same body to the same address on one
// kept connection, reading the reply into one kept buffer.
class RawCurl {
 public:
  RawCurl(int port, Bytes body) : handle_(curl_easy_init()), body_(std::move(body)) {
    url_ = "http://127.0.0.1:" + std::to_string(port) + "/Scripts/KaWebConnector.dll?ProcessRequest&charset=utf-8";
    headers_ = curl_slist_append(headers_, "Content-Type: application/octet-stream");
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(handle_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &RawCurl::onWrite);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &reply_);
  }
  ~RawCurl() {
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
  }

  bool roundTrip() {
    reply_.clear();
    return curl_easy_perform(handle_) == CURLE_OK && !reply_.empty();
  }

 private:
  static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
  }

  CURL* handle_;
  curl_slist* headers_ = nullptr;
  std::string url_;
  Bytes body_;
  std::string reply_;
};

long contextSwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

void BM_RoundTripAgainstRawCurl(benchmark::State& state) {
  Loopback loopback;
  RawCurl raw(loopback.port(), loopback.requestBody());
  long switches = 0;
  long floorSwitches = 0;
  bool failed = false;
  ZuAgainstFloor::run(
      state,
      [&] {
        const long before = contextSwitches();
        failed = failed || !loopback.roundTrips(1).empty();
        switches += contextSwitches() - before;
      },
      [&] {
        const long before = contextSwitches();
        failed = failed || !raw.roundTrip();
        floorSwitches += contextSwitches() - before;
      });
  if (failed) state.SkipWithError("a round trip failed");
  const auto trips = static_cast<double>(state.iterations());
  state.counters["switches"] = static_cast<double>(switches) / trips;
  state.counters["floor_switches"] = static_cast<double>(floorSwitches) / trips;
}
BENCHMARK(BM_RoundTripAgainstRawCurl)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
