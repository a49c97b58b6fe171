#pragma once
// ZuMapApiDelegate: what a screen hears of the user operations it sent
// through its ZuMapApiUser. Every operation is optional.
//
//   class Login : public ZuViewController, public ZuMapApiDelegate {
//     void onSuccessWithMessage(const std::string& id, const std::shared_ptr<ZuMessage>& reply) override {
//       if (id == "ObtainUser") ZuUser::setUsername(std::string(reply->attribute("UserDisplayName")->value()));
//     }
//   };
//
// Called on the main loop.

#include <any>
#include <memory>
#include <string>

#include "platform/foundation/ZuException.h"

class ZuMessage;

class ZuMapApiDelegate {
 public:
  virtual ~ZuMapApiDelegate() = default;

  // A request sent without input object was answered: its transaction
  // identifier and the message now holding the reply.
  virtual void onSuccessWithMessage(const std::string&, const std::shared_ptr<ZuMessage>&) {}
  // A request sent without input object failed.
  virtual void onFailureWithException(const std::string&, const ZuException&) {}
  // As above, for a request sent with an input object (a registration).
  virtual void onSuccessWithMessageWithObject(const std::string&, const std::shared_ptr<ZuMessage>&, const std::any&) {}
  virtual void onFailureWithExceptionWithObject(const std::string&, const ZuException&, const std::any&) {}
};
