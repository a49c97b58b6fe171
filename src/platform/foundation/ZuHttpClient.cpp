/*
 * Keeps the table of open transfers and the time-out of each, while a subclass carries the bytes.
 * Reports look the transfer up by its number and restart its time-out; finish, failure, cancel and
 * time-out all go through finish(), which takes it out of the table. Whichever comes first gets
 * the transfer, and later ones find nothing, so a transfer ends once. The table has no lock and
 * relies on the main loop.
 */
#include "platform/foundation/ZuHttpClient.h"

#include <stdexcept>
#include <utility>

#include "platform/foundation/ZuEnvironment.h"

// Queued time-outs hold the client weakly and lapse with it.
ZuHttpClient::~ZuHttpClient() = default;

std::shared_ptr<ZuHttpClient> ZuHttpClient::shared() {
  auto client = ZuEnvironment::current()->httpClient.get();
  if (!client) throw std::logic_error("no HTTP client is installed");
  return client;
}

void ZuHttpClient::setShared(std::shared_ptr<ZuHttpClient> client) {
  ZuEnvironment::current()->httpClient.set(std::move(client));
}

ZuHttpClient::TransferId ZuHttpClient::start(const NSURLRequest& request, Callbacks callbacks) {
  TransferId id = nextId_++;
  auto transfer = std::make_shared<Transfer>();
  transfer->callbacks = std::move(callbacks);
  transfer->timeout = request.timeoutInterval();
  transfers_.emplace(id, transfer);
  // The transfer is in the table and timed before the subclass begins, so whatever it reports
  // finds its entry.
  armTimeout(id, *transfer);
  beginTransfer(id, request);
  return id;
}

void ZuHttpClient::cancel(TransferId id) {
  // Leaving the table first means that anything the subclass reports while stopping is dropped.
  if (finish(id)) endTransfer(id);
}

void ZuHttpClient::didReceiveResponse(TransferId id, const NSHTTPURLResponse& response) {
  auto found = transfers_.find(id);
  if (found == transfers_.end()) return;
  auto transfer = found->second;  // the callback may cancel the transfer
  // Restarted before the callback: if the callback cancelled the transfer, restarting afterwards
  // would queue a time-out for one that has ended.
  armTimeout(id, *transfer);
  if (transfer->callbacks.onResponse) transfer->callbacks.onResponse(response);
}

void ZuHttpClient::didReceiveData(TransferId id, const Bytes& data) {
  auto found = transfers_.find(id);
  if (found == transfers_.end()) return;
  auto transfer = found->second;
  armTimeout(id, *transfer);
  if (transfer->callbacks.onData) transfer->callbacks.onData(data);
}

void ZuHttpClient::didFailWithError(TransferId id, const NSError& error) {
  auto transfer = finish(id);
  if (transfer && transfer->callbacks.onFailure) transfer->callbacks.onFailure(error);
}

void ZuHttpClient::didFinishLoading(TransferId id) {
  auto transfer = finish(id);
  if (transfer && transfer->callbacks.onFinish) transfer->callbacks.onFinish();
}

// Replaces the pending time-out with a full new interval, so it measures silence and not total
// time: with 30 seconds, data at second 20 moves the deadline to second 50.
void ZuHttpClient::armTimeout(TransferId id, Transfer& transfer) {
  auto loop = NSRunLoop::mainRunLoop();
  if (transfer.timeoutTask != 0) loop->cancelTask(transfer.timeoutTask);
  std::weak_ptr<ZuHttpClient> weak = weak_from_this();
  transfer.timeoutTask = loop->postDelayedTask(transfer.timeout, [weak, id] {
    auto self = weak.lock();
    if (!self) return;
    auto timedOut = self->finish(id);
    if (!timedOut) return;
    // Unlike a failure reported by the subclass, a time-out must also tell the subclass to stop
    // carrying the transfer.
    self->endTransfer(id);
    if (timedOut->callbacks.onFailure) timedOut->callbacks.onFailure(NSError::urlError(NSError::kURLErrorTimedOut));
  });
}

std::shared_ptr<ZuHttpClient::Transfer> ZuHttpClient::finish(TransferId id) {
  auto found = transfers_.find(id);
  if (found == transfers_.end()) return nullptr;
  // The pointer is moved out before the erase, which destroys the table's entry; the caller then
  // holds the callbacks and can run them with the transfer already gone from the table.
  auto transfer = std::move(found->second);
  transfers_.erase(found);
  if (transfer->timeoutTask != 0) {
    // When an environment ends, its main loop may go before the screens
    // whose picture loads still hold a transfer; its timeout goes with it.
    if (auto loop = ZuEnvironment::current()->mainRunLoop.get()) loop->cancelTask(transfer->timeoutTask);
    transfer->timeoutTask = 0;
  }
  return transfer;
}
