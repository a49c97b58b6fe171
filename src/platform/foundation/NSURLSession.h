#pragma once
// NSURLSession: a session of data tasks that report to a delegate on the main
// run loop.
//
// A task reports to its own delegate when it has one and to the session's
// delegate otherwise. The session does not take ownership of its delegate; a
// running task holds its own delegate until it completes.
//
//   auto session = std::make_shared<NSURLSession>("org.example.background", delegate);
//   auto task = session->dataTaskWithRequest(request);
//   task->setTaskDescription("Downloading...");
//   task->setDelegate(message);
//   task->resume();

#include <memory>
#include <string>

#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/NSURLSessionDataDelegate.h"

class NSURLSessionDataTask;

class NSURLSession : public std::enable_shared_from_this<NSURLSession> {
 public:
  NSURLSession(std::string configurationIdentifier, std::weak_ptr<NSURLSessionDataDelegate> delegate);

  const std::string& configurationIdentifier() const { return configurationIdentifier_; }
  std::shared_ptr<NSURLSessionDataDelegate> delegate() const { return delegate_.lock(); }

  // A new suspended task for the request; resume() starts it.
  std::shared_ptr<NSURLSessionDataTask> dataTaskWithRequest(const NSURLRequest& request);

 private:
  std::string configurationIdentifier_;
  std::weak_ptr<NSURLSessionDataDelegate> delegate_;
};
