#pragma once
// NSURLSessionDataDelegate: what a URL session tells about its data tasks, on
// the main run loop: the response, the body in chunks, then completion with
// an error or none.

#include <functional>
#include <optional>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSHTTPURLResponse.h"

class NSURLSession;
class NSURLSessionDataTask;

class NSURLSessionDataDelegate {
 public:
  enum class ResponseDisposition { kCancel, kAllow };

  virtual ~NSURLSessionDataDelegate() = default;

  // The task goes on when the completion handler is given kAllow and is
  // cancelled on kCancel.
  virtual void URLSessionDataTaskDidReceiveResponseCompletionHandler(
      NSURLSession& session, NSURLSessionDataTask& task, const NSHTTPURLResponse& response,
      const std::function<void(ResponseDisposition)>& completionHandler) = 0;
  virtual void URLSessionDataTaskDidReceiveData(NSURLSession& session, NSURLSessionDataTask& task,
                                                const Bytes& data) = 0;
  // `error` is empty when the task finished loading.
  virtual void URLSessionTaskDidCompleteWithError(NSURLSession& session, NSURLSessionDataTask& task,
                                                  const std::optional<NSError>& error) = 0;
};
