/*
 * Turns user operations into server requests and passes their outcomes to a delegate. An operation
 * fills a message with the application code and its own fields, then sends it asynchronously with
 * this object as the receiver. Answers return through the four process methods, split by success
 * or failure and by whether an input object was sent; failures go through trace first. The
 * transaction identifier given at sending ties an answer to its operation and becomes the code of
 * the trace record. Delegate and library are held weakly, so either may disappear while a request
 * is in flight.
 */
#include "app/ZuMapApiUser.h"

#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapLibraryManager.h"
#include "library/MapUserRequests.h"
#include "library/ZuMapApiFunctions.h"
#include "platform/uikit/UIDevice.h"
#include "runtime/NSString.h"
#include "runtime/ZuMessage.h"

namespace {

// Sets the field unless the text is empty; an absent text is sent as null.
template <class Setter>
void setUnlessEmpty(const std::optional<std::string>& value, Setter set) {
  // Three cases: "Demo" is set, "" is skipped so the field stays out of the request, and nullopt
  // is passed on to the setter. Testing for absence first also keeps the dereference valid.
  if (!value || !value->empty()) set(value);
}

}  // namespace

// The object must be owned by a shared_ptr before an operation is called, because sending uses
// shared_from_this, which throws std::bad_weak_ptr otherwise. Construction itself only stores the
// arguments and checks the delegate.
ZuMapApiUser::ZuMapApiUser(std::weak_ptr<ZuMapApiDelegate> delegate, std::shared_ptr<QuorvelConnection> connection,
                           std::weak_ptr<MapLibraryManager> mapLibraryManager, std::string applicationCode,
                           Text pushNotificationToken)
    : delegate_(std::move(delegate)),
      connection_(std::move(connection)),
      mapLibraryManager_(std::move(mapLibraryManager)),
      applicationCode_(std::move(applicationCode)),
      pushNotificationToken_(std::move(pushNotificationToken)) {
  // Tests the member, since the parameter has already been moved from. expired() is true both for
  // a weak_ptr that never had a target and for one whose target is gone. A delegate that goes
  // later is no error: the process methods then tell nobody.
  if (delegate_.expired()) {
    throw ZuException("ZuMapApiUser", "The target handler must implement the ZuMapApiDelegate protocol.");
  }
}

// A template because the activation, link and registration messages are separate classes that
// share these setter names. A new message type used here must offer all five setters.
template <class Message>
void ZuMapApiUser::fillDeviceFields(Message& message) const {
  std::string model = UIDevice::model();
  auto library = mapLibraryManager_.lock();
  // With the library gone the device code is passed as absent and the request is still sent.
  message.setDeviceCode(library ? library->deviceIdentifier() : std::nullopt);
  message.setDeviceModelName(model);
  message.setDeviceName(UIDevice::name());
  // Derived from the same model text that goes into the model name field, so the two fields agree;
  // "iPad" gives 1, for example.
  message.setDeviceType(ZuMapApiFunctions::getDeviceTypeForModelWithName(model));
  message.setDevicePushNotificationToken(pushNotificationToken_);
}

void ZuMapApiUser::activateUserWithUserCodePassword(const Text& userCode, const Text& password) {
  auto message = connection_->ApplicationControlInterface()->createActivateUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  fillDeviceFields(*message);
  message->setUserCode(userCode);
  message->setUserPassword(password);
  // The delegate receives this identifier back with the answer, so screens compare against this
  // exact text; changing it breaks their dispatch.
  message->asyncSendWithAsyncDelegate("ActivateUser", shared_from_this());
}

void ZuMapApiUser::linkDeviceWithUserCodePassword(const Text& userCode, const Text& password) {
  auto message = connection_->ApplicationControlInterface()->createLinkDeviceMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  fillDeviceFields(*message);
  message->setUserCode(userCode);
  message->setUserPassword(password);
  message->asyncSendWithAsyncDelegate("LinkDevice", shared_from_this());
}

void ZuMapApiUser::obtainUserWithUserCode(const Text& userCode) {
  // The message and its identifier both come from MapUserRequests; the delegate hears the answer
  // as "ObtainUser".
  MapUserRequests(connection_, applicationCode_)
      .obtainUserMessage(userCode)
      ->asyncSendWithAsyncDelegate(MapUserRequests::kObtainUser, shared_from_this());
}

void ZuMapApiUser::registerUserWithFirstNameLastNameEmailPassword(const std::string& firstName,
                                                                 const std::string& lastName, const Text& email,
                                                                 const Text& password) {
  auto message = connection_->ApplicationControlInterface()->createRegisterUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  fillDeviceFields(*message);
  // Keeps the part of the GUID before its first dash: "3F2504E0-4F89-..." becomes "3f2504e0". The
  // code is made on the device before the server is asked.
  std::string userCode = NSString::lowercaseString(NSString::createGUID().substr(0, 8));
  message->setUserCode(userCode);
  message->setUserGivenName(firstName);
  message->setUserFamilyName(lastName);
  message->setUserEMailAddress(email);
  // An absent and an empty password are treated alike. The caller can still learn the password in
  // use, because the generated code comes back as the input object.
  message->setUserPassword(password && !password->empty() ? *password : userCode);
  message->setUserDisplayName(firstName + " " + lastName);
  // Sending with an input object routes the answer to the two WithObject methods instead of the
  // plain ones. The object is a std::string, so a delegate must any_cast it to exactly that type.
  message->asyncSendWithAsyncDelegateWithInputObject("RegisterUser", shared_from_this(), userCode);
}

void ZuMapApiUser::checkUserEmailAddressUserPassword(const Text& emailAddress, const Text& userPassword) {
  auto message = connection_->ApplicationControlInterface()->createCheckUserEMailAddressMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserEMailAddress(emailAddress);
  // Not the rule of setUnlessEmpty: here an absent password is left out as well, rather than sent
  // as null.
  if (userPassword && !userPassword->empty()) message->setUserPassword(userPassword);
  // The identifier is spelled "Email" while the server's operation is "EMail"; a delegate must
  // compare with the spelling used here.
  message->asyncSendWithAsyncDelegate("CheckUserEmailAddress", shared_from_this());
}

void ZuMapApiUser::
    modifyUserWithUserCodeDisplayNameGivenNameInitialsInsertionsFamilyNameEmailAddressBirthDateGenderCountryCode(
        const Text& userCode, const Text& displayName, const Text& givenName, const Text& initials,
        const Text& insertions, const Text& familyName, const Text& emailAddress,
        std::optional<std::chrono::system_clock::time_point> birthDate, std::int32_t gender,
        const Text& countryCode) {
  auto message = connection_->ApplicationControlInterface()->createModifyUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  // A short alias for the lambdas below. They capture it by reference, which holds because
  // setUnlessEmpty calls them before it returns.
  ApplicationControl_ModifyUserMessage& m = *message;
  setUnlessEmpty(displayName, [&](const Text& v) { m.setUserDisplayName(v); });
  setUnlessEmpty(givenName, [&](const Text& v) { m.setUserGivenName(v); });
  setUnlessEmpty(initials, [&](const Text& v) { m.setUserInitials(v); });
  setUnlessEmpty(insertions, [&](const Text& v) { m.setUserInsertions(v); });
  setUnlessEmpty(familyName, [&](const Text& v) { m.setUserFamilyName(v); });
  setUnlessEmpty(emailAddress, [&](const Text& v) { m.setUserEMailAddress(v); });
  // An absent date leaves the field out, whereas an absent text above goes out as null.
  if (birthDate) message->setUserBirthDate(birthDate);
  // A plain integer has no absent state, so a caller that changes only a name must still pass the
  // gender to be stored.
  message->setUserGender(gender);
  setUnlessEmpty(countryCode, [&](const Text& v) { m.setCountryCode(v); });
  message->asyncSendWithAsyncDelegate("ModifyUser", shared_from_this());
}

void ZuMapApiUser::modifyUserDisplayNameWithUserCodeDisplayName(const Text& userCode, const Text& displayName) {
  auto message = connection_->ApplicationControlInterface()->createModifyUserDisplayNameMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  message->setUserDisplayName(displayName);
  message->asyncSendWithAsyncDelegate("ModifyUserDisplayName", shared_from_this());
}

void ZuMapApiUser::modifyUserEmailAddressWithUserCodeEmailAddress(const Text& userCode, const Text& emailAddress) {
  auto message = connection_->ApplicationControlInterface()->createModifyUserEMailAddressMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  message->setUserEMailAddress(emailAddress);
  // As with the e-mail check, the identifier says "Email" where the operation says "EMail".
  message->asyncSendWithAsyncDelegate("ModifyUserEmailAddress", shared_from_this());
}

void ZuMapApiUser::verifyUserWithUserCodePassword(const Text& userCode, const Text& password) {
  auto message = connection_->ApplicationControlInterface()->createVerifyUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  message->setUserPassword(password);
  message->asyncSendWithAsyncDelegate("VerifyUser", shared_from_this());
}

void ZuMapApiUser::changeUserPasswordWithUserCodeOldPasswordNewPassword(const Text& userCode, const Text& oldPassword,
                                                                        const Text& newPassword) {
  auto message = connection_->ApplicationControlInterface()->createChangeUserPasswordMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  // "UserPassword" carries the current password and "NewUserPassword" the replacement; a wrong
  // current one is answered with the failure "InvalidPassword".
  message->setUserPassword(oldPassword);
  message->setNewUserPassword(newPassword);
  message->asyncSendWithAsyncDelegate("ChangeUserPassword", shared_from_this());
}

void ZuMapApiUser::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                           const std::shared_ptr<ZuMessage>& message) {
  // lock() keeps the delegate alive for the length of the call. A missing identifier reaches it as
  // an empty text.
  if (auto delegate = delegate_.lock()) delegate->onSuccessWithMessage(transactionId.value_or(""), message);
}

void ZuMapApiUser::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                 const ZuException& exception) {
  // Traced before the delegate is looked up, so the failure is recorded even when the screen has
  // gone.
  trace(transactionId, exception);
  if (auto delegate = delegate_.lock()) delegate->onFailureWithException(transactionId.value_or(""), exception);
}

void ZuMapApiUser::processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                                     const std::shared_ptr<ZuMessage>& message,
                                                     const std::any& inputObject) {
  // The input object is passed on untouched, which lets the delegate tell apart several requests
  // sent under the same identifier.
  if (auto delegate = delegate_.lock()) {
    delegate->onSuccessWithMessageWithObject(transactionId.value_or(""), message, inputObject);
  }
}

void ZuMapApiUser::processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                                           const ZuException& exception, const std::any& inputObject) {
  trace(transactionId, exception);
  if (auto delegate = delegate_.lock()) {
    delegate->onFailureWithExceptionWithObject(transactionId.value_or(""), exception, inputObject);
  }
}

// The record's code is the transaction identifier and its source the exception's name, as in
// "ChangeUserPassword" and "InvalidPassword". The text comes from describeFailure, which adds the
// status for an HTTP error. If the library is gone, nothing is recorded.
void ZuMapApiUser::trace(const std::optional<std::string>& transactionId, const ZuException& exception) const {
  if (auto library = mapLibraryManager_.lock()) {
    library->logTraceWithCodeSourceText(transactionId.value_or(""), exception.name(),
                                        ZuMessage::describeFailure(exception));
  }
}
