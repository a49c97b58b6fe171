/*
 * Runs one request on the shared HTTP client and turns the transfer's callbacks into delegate
 * calls. resume() gives the client closures that hold the task and its delegate, and each asks
 * reportTo() who is to hear. Failure, finish and cancel() meet in complete(), whose flag lets just
 * the first of them report.
 */
#include "platform/foundation/NSURLSessionDataTask.h"

#include <utility>

#include "platform/foundation/NSURLSession.h"

NSURLSessionDataTask::NSURLSessionDataTask(std::shared_ptr<NSURLSession> session, NSURLRequest request)
    : session_(std::move(session)), request_(std::move(request)) {}

void NSURLSessionDataTask::setDelegate(std::shared_ptr<NSURLSessionDataDelegate> delegate) {
  delegate_ = std::move(delegate);
}

void NSURLSessionDataTask::resume() {
  if (started_) return;
  started_ = true;
  auto client = ZuHttpClient::shared();
  client_ = client;
  // From here the running transfer holds the task's delegate, so a delegate
  // that holds its task makes no lasting cycle.
  std::shared_ptr<NSURLSessionDataDelegate> delegate = std::exchange(delegate_, nullptr);
  // Weak, so that cancel() can find the delegate while the closures alone keep it alive.
  runningDelegate_ = delegate;
  auto self = shared_from_this();
  transfer_ = client->start(
      request_,
      {
          .onResponse =
              [self, delegate](const NSHTTPURLResponse& response) {
                auto target = self->reportTo(delegate);
                if (!target) return;
                // A delegate may store the handler, and a strong reference in it would then keep
                // the task alive. kAllow needs no action here.
                std::weak_ptr<NSURLSessionDataTask> weak = self;
                target->URLSessionDataTaskDidReceiveResponseCompletionHandler(
                    *self->session_, *self, response, [weak](NSURLSessionDataDelegate::ResponseDisposition disposition) {
                      auto task = weak.lock();
                      if (task && disposition == NSURLSessionDataDelegate::ResponseDisposition::kCancel) task->cancel();
                    });
              },
          .onData =
              [self, delegate](const Bytes& data) {
                if (auto target = self->reportTo(delegate)) {
                  target->URLSessionDataTaskDidReceiveData(*self->session_, *self, data);
                }
              },
          .onFailure = [self, delegate](const NSError& error) { self->complete(delegate, error); },
          .onFinish = [self, delegate] { self->complete(delegate, std::nullopt); },
      });
}

void NSURLSessionDataTask::cancel() {
  if (!started_ || completed_) return;
  // Locked before the client cancels, since dropping the closures may release the last strong
  // reference to the delegate.
  auto delegate = runningDelegate_.lock();
  if (auto client = client_.lock()) client->cancel(transfer_);
  // As every report, the completion comes from the loop, never from inside cancel().
  NSRunLoop::mainRunLoop()->postTask([self = shared_from_this(), delegate] {
    self->complete(delegate, NSError::urlError(NSError::kURLErrorCancelled));
  });
}

std::shared_ptr<NSURLSessionDataDelegate> NSURLSessionDataTask::reportTo(
    const std::shared_ptr<NSURLSessionDataDelegate>& delegate) const {
  if (completed_) return nullptr;
  return delegate ? delegate : session_->delegate();
}

void NSURLSessionDataTask::complete(const std::shared_ptr<NSURLSessionDataDelegate>& delegate,
                                    const std::optional<NSError>& error) {
  // The receiver is fetched before the flag is set, as reportTo() gives null afterwards. The flag
  // is set before the call, so a cancel() from inside the delegate does nothing.
  auto target = reportTo(delegate);
  completed_ = true;
  if (target) target->URLSessionTaskDidCompleteWithError(*session_, *this, error);
}
