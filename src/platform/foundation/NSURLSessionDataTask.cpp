#include "platform/foundation/NSURLSessionDataTask.h"

#include <utility>

#include "platform/foundation/NSURLSession.h"

NSURLSessionDataTask::NSURLSessionDataTask(std::shared_ptr<NSURLSession> session, NSURLRequest request)
    : session_(std::move(session)), request_(std::move(request)) {}

void NSURLSessionDataTask::resume() {
  if (started_) return;
  started_ = true;
  client_ = ZuHttpClient::shared();
  auto self = shared_from_this();
  transfer_ = client_->start(
      request_,
      {
          .onResponse =
              [self](const NSHTTPURLResponse& response) {
                auto delegate = self->reportTo();
                if (!delegate) return;
                std::weak_ptr<NSURLSessionDataTask> weak = self;
                delegate->URLSessionDataTaskDidReceiveResponseCompletionHandler(
                    *self->session_, *self, response, [weak](NSURLSessionDataDelegate::ResponseDisposition disposition) {
                      auto task = weak.lock();
                      if (task && disposition == NSURLSessionDataDelegate::ResponseDisposition::kCancel) task->cancel();
                    });
              },
          .onData =
              [self](const Bytes& data) {
                if (auto delegate = self->reportTo()) delegate->URLSessionDataTaskDidReceiveData(*self->session_, *self, data);
              },
          .onFailure = [self](const NSError& error) { self->complete(error); },
          .onFinish = [self] { self->complete(std::nullopt); },
      });
}

void NSURLSessionDataTask::cancel() {
  if (!started_ || completed_) return;
  client_->cancel(transfer_);
  // As every report, the completion comes from the loop, never from inside cancel().
  NSRunLoop::mainRunLoop()->postTask(
      [self = shared_from_this()] { self->complete(NSError::urlError(NSError::kURLErrorCancelled)); });
}

std::shared_ptr<NSURLSessionDataDelegate> NSURLSessionDataTask::reportTo() const {
  if (completed_) return nullptr;
  return delegate_ ? delegate_ : session_->delegate();
}

void NSURLSessionDataTask::complete(const std::optional<NSError>& error) {
  if (completed_) return;
  auto delegate = reportTo();
  completed_ = true;
  delegate_ = nullptr;
  if (delegate) delegate->URLSessionTaskDidCompleteWithError(*session_, *this, error);
}
