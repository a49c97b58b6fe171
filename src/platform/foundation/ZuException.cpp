/*
 * Builds the named failure and throws it by value; the user information stays empty through the
 * constructor's default argument.
 */
#include "platform/foundation/ZuException.h"

#include <utility>

ZuException::ZuException(std::string name, std::string reason, std::map<std::string, std::string> userInfo)
    : name_(std::move(name)), reason_(std::move(reason)), userInfo_(std::move(userInfo)) {}

void ZuException::throwExceptionWithNameReason(const std::string& name, const std::string& reason) {
  throw ZuException(name, reason);
}
