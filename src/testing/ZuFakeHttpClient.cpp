/*
 * Puts a scripted transport in place of the environment's HTTP client and answers its transfers
 * through main loop tasks. beginTransfer records the request, picks a reply and posts the
 * response, the body pieces and the finish as separate tasks. The outer object shares the
 * transport with the environment, and through it the test scripts replies and reads what was
 * started.
 */
#include "testing/ZuFakeHttpClient.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuHttpClient.h"

class ZuFakeHttpClient::Transport : public ZuHttpClient {
 public:
  std::deque<Reply> queue_;
  Handler handler_;
  std::vector<NSURLRequest> requests_;
  std::set<TransferId> open_;

 protected:
  void beginTransfer(TransferId id, const NSURLRequest& request) override {
    requests_.push_back(request);
    open_.insert(id);
    std::optional<Reply> reply;
    // The handler is asked first; a queued reply is used up only when the handler is unset or
    // answers nothing.
    if (handler_) reply = handler_(request);
    if (!reply && !queue_.empty()) {
      reply = std::move(queue_.front());
      queue_.pop_front();
    }
    // The id stays in open_, so the transfer counts as open until endTransfer removes it.
    if (!reply) return;
    auto loop = NSRunLoop::mainRunLoop();
    // The tasks hold the transport weakly, so those that run after it is gone do nothing.
    std::weak_ptr<ZuHttpClient> weak = weak_from_this();
    auto post = [&](std::function<void(Transport&)> report) {
      loop->postTask([weak, report = std::move(report)] {
        if (auto self = weak.lock()) report(static_cast<Transport&>(*self));
      });
    };
    if (reply->error) {
      post([id, error = *reply->error](Transport& self) {
        // Erased before the report, so code that the report calls already sees the transfer as
        // closed.
        self.open_.erase(id);
        self.didFailWithError(id, error);
      });
      return;
    }
    post([id, response = NSHTTPURLResponse(request.URL(), reply->status, reply->contentType,
                                                           reply->announcedLength)](Transport& self) {
      self.didReceiveResponse(id, response);
    });
    // A body of 10 bytes with chunkSize 4 arrives as bytes 0-3, 4-7 and 8-9. An empty body with
    // chunkSize 0 makes the step 0, but the loop then has no round to run.
    std::size_t step = reply->chunkSize == 0 ? reply->body.size() : reply->chunkSize;
    for (std::size_t at = 0; at < reply->body.size(); at += step) {
      std::size_t end = std::min(reply->body.size(), at + step);
      Bytes chunk(reply->body.begin() + static_cast<std::ptrdiff_t>(at), reply->body.begin() + static_cast<std::ptrdiff_t>(end));
      post([id, chunk = std::move(chunk)](Transport& self) { self.didReceiveData(id, chunk); });
    }
    post([id](Transport& self) {
      self.open_.erase(id);
      self.didFinishLoading(id);
    });
  }

  void endTransfer(TransferId id) override { open_.erase(id); }
};

// exchange installs the transport and hands back the former client; transport_ is declared before
// previous_, so it exists by then.
ZuFakeHttpClient::ZuFakeHttpClient()
    : transport_(std::make_shared<Transport>()), previous_(ZuEnvironment::current()->httpClient.exchange(transport_)) {}

// The environment is looked up anew, so the one from construction must be installed again by now,
// and nested fakes must end in reverse order.
ZuFakeHttpClient::~ZuFakeHttpClient() { ZuEnvironment::current()->httpClient.set(previous_); }

void ZuFakeHttpClient::enqueueReply(Reply reply) { transport_->queue_.push_back(std::move(reply)); }

void ZuFakeHttpClient::setHandler(Handler handler) { transport_->handler_ = std::move(handler); }

// Refers to the live list: a later transfer can move its elements, so do not keep references to
// them across one.
const std::vector<NSURLRequest>& ZuFakeHttpClient::requests() const { return transport_->requests_; }

std::size_t ZuFakeHttpClient::openTransferCount() const { return transport_->open_.size(); }
