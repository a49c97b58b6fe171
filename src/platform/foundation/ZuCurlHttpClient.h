#pragma once
// ZuCurlHttpClient: the real HTTP transport, over libcurl.
//
// One worker thread drives every transfer of the client; what it receives is
// posted to the main run loop of the thread that started the transfer, so all
// reports arrive on the main loop. Addresses must be http or https; https
// verifies the server's certificate and host name against the system's
// certificate authorities. Loopback addresses never go through a proxy named
// in the environment. A request whose reused connection ends before any of
// the reply is sent again once, at once; more tries are the caller's.
//
// A transfer's body waits in the main loop's queue until the loop delivers
// it; once the loop is a backlog limit behind, the transfer stops reading
// until the loop has caught up to half of it. So a reply too large for its
// reader is refused with little of it in memory, however fast it comes.
//
//   ZuHttpClient::setShared(std::make_shared<ZuCurlHttpClient>());   // at start-up

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/foundation/ZuHttpClient.h"

class ZuCurlHttpClient : public ZuHttpClient {
 public:
  static constexpr std::size_t kDefaultBacklogLimit = std::size_t{1} << 20;

  // Of one transfer: body bytes posted to the main loop and not delivered
  // there yet, and whether reading waits for the loop to catch up.
  struct Backlog {
    std::size_t bytes = 0;
    bool paused = false;
  };

  // `backlogLimit`, one byte or more, bounds each transfer's backlog (give
  // or take a chunk of 16 KiB).
  explicit ZuCurlHttpClient(std::size_t backlogLimit = kDefaultBacklogLimit);
  ~ZuCurlHttpClient() override;

  // The transfer's backlog; none once its reading has ended. Any thread.
  Backlog backlogOf(TransferId id) const;
  // Transfers begun that the worker has not let go of yet: while there is
  // one, the worker may still post to the main loop. A transfer's last
  // report is posted before it stops counting. Any thread.
  std::size_t carriedCount() const;

 protected:
  void beginTransfer(TransferId id, const NSURLRequest& request) override;
  void endTransfer(TransferId id) override;

 private:
  struct Easy;
  using Report = std::function<void(ZuCurlHttpClient&)>;
  struct QueuedReport {
    std::weak_ptr<NSRunLoop> loop;
    Report report;
  };

  void runWorker();
  // On the worker: posts the queued reports, in order, one task per loop.
  void sendReports();
  void complete(Easy& easy, int result);
  static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* easy);
  void postResponseOnce(Easy& easy);
  // On the main loop, once a chunk of `size` bytes was delivered.
  void didDeliver(TransferId id, std::size_t size);
  // On the worker, under mutex_: lets go of an ended transfer.
  void drop(TransferId id);

  const std::size_t backlogLimit_;
  void* multi_;
  // Hosts reached without a proxy: loopback and the environment's no_proxy.
  std::string noProxy_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Easy>> added_;
  std::vector<TransferId> removed_;
  // Transfers whose reading goes on once the worker gets to them.
  std::vector<TransferId> resumed_;
  std::unordered_map<TransferId, Backlog> backlogs_;
  bool stopped_ = false;
  std::thread worker_;
  // Owned by the worker thread.
  std::unordered_map<TransferId, std::unique_ptr<Easy>> active_;
  std::vector<QueuedReport> reports_;
};
