#pragma once
// ZuHandlerList: the handlers of one registry, in registration order, each
// at most once, held strongly; what every registry of update handlers keeps.
//
//   ZuHandlerList<ZuLogUpdateHandler> handlers_{"ZuLogUpdateHandlerRequired", "ZuLogUpdateHandler"};
//   handlers_.add(handler);                  // raises for no handler
//   for (const auto& handler : handlers_.handlers()) handler->onLogUpdate(log);
//
// An announcement walks a copy (handlers()), so a handler that registers or
// unregisters during it changes the list for the next announcement only.
// Not locked: a registry uses it on the main thread.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/ZuException.h"

template <class Handler>
class ZuHandlerList {
 public:
  // `failureName` is what registering no handler raises; `protocol` names
  // the protocol in its reason.
  ZuHandlerList(std::string failureName, const std::string& protocol)
      : failureName_(std::move(failureName)),
        reason_("The target handler must implement the " + protocol + " protocol.") {}

  // Appends the handler unless it is in the list. An empty pointer (an object
  // without the protocol) raises the failure and adds nothing.
  void add(const std::shared_ptr<Handler>& handler) {
    if (!handler) ZuException::throwExceptionWithNameReason(failureName_, reason_);
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
  }

  // Removes the handler; nothing when it is not in the list.
  void remove(const std::shared_ptr<Handler>& handler) { std::erase(handlers_, handler); }

  // A copy of the list, in registration order.
  std::vector<std::shared_ptr<Handler>> handlers() const { return handlers_; }

 private:
  std::string failureName_;
  std::string reason_;
  std::vector<std::shared_ptr<Handler>> handlers_;
};
