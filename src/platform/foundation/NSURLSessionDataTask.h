#pragma once
// NSURLSessionDataTask: one request of a URL session.
//
// Made suspended by NSURLSession::dataTaskWithRequest; resume() starts it on
// the shared HTTP client. While it runs, its transfer keeps the task, its
// session and its delegate alive; completion lets the delegate go.

#include <memory>
#include <string>

#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/NSURLSessionDataDelegate.h"
#include "platform/foundation/ZuHttpClient.h"

class NSURLSession;

class NSURLSessionDataTask : public std::enable_shared_from_this<NSURLSessionDataTask> {
 public:
  NSURLSessionDataTask(std::shared_ptr<NSURLSession> session, NSURLRequest request);

  const NSURLRequest& originalRequest() const { return request_; }
  const std::string& taskDescription() const { return taskDescription_; }
  void setTaskDescription(std::string description) { taskDescription_ = std::move(description); }
  // The delegate of this task alone; the session's delegate when none is set.
  // Set it before resume().
  void setDelegate(std::shared_ptr<NSURLSessionDataDelegate> delegate);

  // Starts the task. Call on the main loop; a second call does nothing.
  void resume();
  // Stops the task; it completes with NSError::kURLErrorCancelled, reported
  // from the main loop.
  void cancel();

 private:
  std::shared_ptr<NSURLSessionDataDelegate> reportTo(const std::shared_ptr<NSURLSessionDataDelegate>& delegate) const;
  void complete(const std::shared_ptr<NSURLSessionDataDelegate>& delegate, const std::optional<NSError>& error);

  std::shared_ptr<NSURLSession> session_;
  NSURLRequest request_;
  std::string taskDescription_;
  std::shared_ptr<NSURLSessionDataDelegate> delegate_;
  std::weak_ptr<NSURLSessionDataDelegate> runningDelegate_;
  // The client owns the transfer, and the transfer holds this task.
  std::weak_ptr<ZuHttpClient> client_;
  ZuHttpClient::TransferId transfer_ = 0;
  bool started_ = false;
  bool completed_ = false;
};
