#pragma once
// ZuDocumentScreenHost: what a screen that hosts a document screen may take
// over from it. Every operation is optional: the document screen asks the
// matching respondsTo... query first and acts on its own when the host does
// not answer for it (a host that is no ZuDocumentScreenHost answers for
// none).
//
//   class Onboarding : public ZuViewController, public ZuDocumentScreenHost {
//     bool respondsToOnCloseDocument() const override { return true; }
//     void onCloseDocument() override { ... }   // instead of popping
//   };
//
// Called on the main loop.

#include <string>

#include "platform/foundation/ZuValue.h"

class ZuDocumentScreenHost {
 public:
  virtual ~ZuDocumentScreenHost() = default;

  // Closing the document: the host takes it over instead of a pop or the
  // home screen.
  virtual bool respondsToOnCloseDocument() const { return false; }
  virtual void onCloseDocument() {}

  // A successful direct post: when the host answers for both and says YES
  // to the first, it handles the success (no history, alert or close).
  virtual bool respondsToHasCustomInputDocumentAnswersSend() const { return false; }
  virtual bool hasCustomInputDocumentAnswersSend() const { return false; }
  virtual bool respondsToOnInputDocumentAnswersSend() const { return false; }
  virtual void onInputDocumentAnswersSend() {}

  // The switches of the document's buttons: the host asks the platform and
  // reports back to the document screen.
  virtual bool respondsToOnRegisterForPushNotifications() const { return false; }
  virtual void onRegisterForPushNotifications() {}
  virtual bool respondsToOnRequestAuthorizationForLocationUpdates() const { return false; }
  virtual void onRequestAuthorizationForLocationUpdates() {}

  // The document's sign-in buttons and its anonymous continuation. Sign-in
  // gets "password" with "email" and/or "userCode"; registration "email",
  // "password" and "passwordRepeat".
  virtual bool respondsToOnLogonWithEmailAddress() const { return false; }
  virtual void onLogonWithEmailAddress(const ZuValue::Dictionary& /*values*/) {}
  virtual bool respondsToOnRegisterEmailAddress() const { return false; }
  virtual void onRegisterEmailAddress(const ZuValue::Dictionary& /*values*/) {}
  virtual bool respondsToOnLogonAnonymousPressed() const { return false; }
  virtual void onLogonAnonymousPressed() {}
  // The document's password reset, once confirmed: "email".
  virtual bool respondsToOnResetUserPassword() const { return false; }
  virtual void onResetUserPassword(const ZuValue::Dictionary& /*values*/) {}
  // The document's Facebook login has given an access token.
  virtual bool respondsToOnLoggedOnFacebook() const { return false; }
  virtual void onLoggedOnFacebook() {}
  // The document's LinkedIn sign-in: the access token, as text, from the
  // LinkedIn app, or the person's profile (JSON) from the web sign-in.
  virtual bool respondsToOnLoggedOnLinkedInWithAccessToken() const { return false; }
  virtual void onLoggedOnLinkedInWithAccessToken(const std::string& /*accessToken*/) {}
  virtual bool respondsToOnLoggedOnLinkedInWithUserInfo() const { return false; }
  virtual void onLoggedOnLinkedInWithUserInfo(const std::string& /*userInfo*/) {}
};
