#pragma once
// ZuHttpClient: the HTTP transport under URL loading.
//
// A transfer is started on the main run loop and reports back on it, in this
// order: the response, the body in chunks, then exactly one of finish or
// failure. Nothing is reported during start(), and nothing after cancel().
// A transfer that hears nothing from the server for the request's time-out
// interval is cancelled and fails with NSError::kURLErrorTimedOut; the
// time-out runs on the main loop's clock.
//
//   auto client = ZuHttpClient::shared();
//   auto id = client->start(request, {
//       .onResponse = [](const NSHTTPURLResponse& r) { status = r.statusCode(); },
//       .onData = [](const Bytes& chunk) { append(chunk); },
//       .onFailure = [](const NSError& e) { fail(e); },
//       .onFinish = [] { done(); }});
//
// The environment holds the one shared client: the libcurl transport, chosen
// at start-up, unless a test installs another (testing/ZuFakeHttpClient.h). Subclasses carry the bytes
// and report through the protected did... operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSHTTPURLResponse.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSURLRequest.h"

class ZuHttpClient : public std::enable_shared_from_this<ZuHttpClient> {
 public:
  using TransferId = std::uint64_t;

  struct Callbacks {
    std::function<void(const NSHTTPURLResponse&)> onResponse;
    std::function<void(const Bytes&)> onData;
    std::function<void(const NSError&)> onFailure;
    std::function<void()> onFinish;
  };

  virtual ~ZuHttpClient();

  // The environment's client (ZuEnvironment.h), chosen by start-up: the
  // libcurl transport in the app and the tools. Throws std::logic_error when
  // none is installed.
  static std::shared_ptr<ZuHttpClient> shared();
  // Installs the environment's client; null uninstalls it.
  static void setShared(std::shared_ptr<ZuHttpClient> client);

  // Starts sending. Call on the main loop.
  TransferId start(const NSURLRequest& request, Callbacks callbacks);
  // Stops a transfer; none of its callbacks runs afterwards. Call on the main
  // loop. Unknown or ended transfers are ignored.
  void cancel(TransferId id);
  // Transfers started and not yet finished, failed or cancelled.
  std::size_t transferCount() const { return transfers_.size(); }

 protected:
  // Begins carrying the request; report with the did... operations below.
  virtual void beginTransfer(TransferId id, const NSURLRequest& request) = 0;
  // Stops carrying a transfer that was begun; it must report nothing more.
  virtual void endTransfer(TransferId id) = 0;

  // Reports of the transfer, each on the main loop. Reports of a transfer
  // that ended or was cancelled are dropped.
  void didReceiveResponse(TransferId id, const NSHTTPURLResponse& response);
  void didReceiveData(TransferId id, const Bytes& data);
  void didFailWithError(TransferId id, const NSError& error);
  void didFinishLoading(TransferId id);

 private:
  struct Transfer {
    Callbacks callbacks;
    ZuDuration timeout;
    NSRunLoop::TaskId timeoutTask = 0;
  };

  void armTimeout(TransferId id, Transfer& transfer);
  std::shared_ptr<Transfer> finish(TransferId id);

  TransferId nextId_ = 1;
  std::unordered_map<TransferId, std::shared_ptr<Transfer>> transfers_;
};
