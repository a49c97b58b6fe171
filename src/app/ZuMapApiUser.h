#pragma once
// ZuMapApiUser: the user operations that screens send to the server's
// application interface themselves: activation, device link, lookup,
// registration, the e-mail check, changes of the user's details, the password
// check and the password change. Each builds one request on the connection
// it was given, sends it under a fixed transaction identifier and tells the
// delegate of the outcome; it never reads a reply itself.
//
//   mapApiUser_ = std::make_shared<ZuMapApiUser>(weak_from_this(), ZuStatic::quorvelConnection(), library,
//                                                 "Demo", ZuStatic::getPushNotificationtoken());
//   mapApiUser_->changeUserPasswordWithUserCodeOldPasswordNewPassword(userCode, oldPassword, newPassword);
//   // later, on the main loop: delegate->onSuccessWithMessage("ChangeUserPassword", message)
//
// Requests are independent and may be in flight together; each reports once.
// Every failure also leaves an information record in the library's trace
// log. Main loop only.

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ZuMapApiDelegate.h"
#include "runtime/ZuMessageDelegate.h"

class MapLibraryManager;
class QuorvelConnection;

class ZuMapApiUser : public ZuMessageReplyDelegate,
                     public ZuMessageObjectReplyDelegate,
                     public std::enable_shared_from_this<ZuMapApiUser> {
 public:
  using Text = std::optional<std::string>;

  // Holds the delegate and the library weakly: the screen that owns this
  // client is often among the library's handlers. Raises "ZuMapApiUser"
  // without a delegate.
  ZuMapApiUser(std::weak_ptr<ZuMapApiDelegate> delegate, std::shared_ptr<QuorvelConnection> connection,
               std::weak_ptr<MapLibraryManager> mapLibraryManager, std::string applicationCode,
               Text pushNotificationToken);

  // "ActivateUser" and "LinkDevice", with the device fields.
  void activateUserWithUserCodePassword(const Text& userCode, const Text& password);
  void linkDeviceWithUserCodePassword(const Text& userCode, const Text& password);
  void obtainUserWithUserCode(const Text& userCode);
  // Registers a new user under a new code of 8 lower-case hexadecimal
  // characters, which is the input object of the answer; without a password
  // the code is the password too.
  void registerUserWithFirstNameLastNameEmailPassword(const std::string& firstName, const std::string& lastName,
                                                      const Text& email, const Text& password);
  // Sends "UserPassword" only when it is present and not empty.
  void checkUserEmailAddressUserPassword(const Text& emailAddress, const Text& userPassword);
  // An empty text leaves its field out; an absent one is sent as null. The
  // birth date is sent only when given; the gender always.
  void modifyUserWithUserCodeDisplayNameGivenNameInitialsInsertionsFamilyNameEmailAddressBirthDateGenderCountryCode(
      const Text& userCode, const Text& displayName, const Text& givenName, const Text& initials,
      const Text& insertions, const Text& familyName, const Text& emailAddress,
      std::optional<std::chrono::system_clock::time_point> birthDate, std::int32_t gender, const Text& countryCode);
  void modifyUserDisplayNameWithUserCodeDisplayName(const Text& userCode, const Text& displayName);
  void modifyUserEmailAddressWithUserCodeEmailAddress(const Text& userCode, const Text& emailAddress);
  void verifyUserWithUserCodePassword(const Text& userCode, const Text& password);
  void changeUserPasswordWithUserCodeOldPasswordNewPassword(const Text& userCode, const Text& oldPassword,
                                                            const Text& newPassword);

  // The messages' answers.
  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;
  void processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                         const std::shared_ptr<ZuMessage>& message,
                                         const std::any& inputObject) override;
  void processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                               const ZuException& exception, const std::any& inputObject) override;

 private:
  template <class Message>
  void fillDeviceFields(Message& message) const;
  void trace(const std::optional<std::string>& transactionId, const ZuException& exception) const;

  std::weak_ptr<ZuMapApiDelegate> delegate_;
  std::shared_ptr<QuorvelConnection> connection_;
  std::weak_ptr<MapLibraryManager> mapLibraryManager_;
  std::string applicationCode_;
  Text pushNotificationToken_;
};
