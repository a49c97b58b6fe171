/*
 * Makes data tasks that hold their session strongly; the session must itself be owned by a
 * shared_ptr, or shared_from_this throws std::bad_weak_ptr.
 */
#include "platform/foundation/NSURLSession.h"

#include <utility>

#include "platform/foundation/NSURLSessionDataTask.h"

NSURLSession::NSURLSession(std::string configurationIdentifier, std::weak_ptr<NSURLSessionDataDelegate> delegate)
    : configurationIdentifier_(std::move(configurationIdentifier)), delegate_(std::move(delegate)) {}

std::shared_ptr<NSURLSessionDataTask> NSURLSession::dataTaskWithRequest(const NSURLRequest& request) {
  return std::make_shared<NSURLSessionDataTask>(shared_from_this(), request);
}
