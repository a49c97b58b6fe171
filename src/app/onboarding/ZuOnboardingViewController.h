#pragma once
// ZuOnboardingViewController: the onboarding screen of a build that starts
// without a storyboard. It hosts the organisation's onboarding document,
// whose buttons reach it through the host operations below: sign in or
// register with an e-mail address, reset a password, sign in with Facebook
// or LinkedIn, continue anonymously, ask for notifications or location
// access, close. Every sign-in goes one way: the identity is looked up among
// the server's user associations, then by e-mail address; a known user is
// logged on with its account (the library is logged off first, and the
// log-off event logs on), an unknown one registered and then logged on; the
// logon-completed step records the identity with the user and finishes
// onboarding.
//
//   auto onboarding = std::make_shared<ZuOnboardingViewController>();
//   navigation->pushViewControllerAnimated(onboarding, false);
//   // the document's register button:
//   onboarding->onRegisterEmailAddress({{"email", "a@example.org"}, {"password", "secret12"},
//                                       {"passwordRepeat", "secret12"}});
//
// Hears the library's events only while a sign-in step runs. Main loop
// only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ZuMapApiDelegate.h"
#include "app/ZuPushNotificationRegisterDelegate.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuValue.h"
#include "platform/social/ZuSocialNetworks.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuViewController.h"

class MapLibraryManager;
class MapUpdateHandler;
class MapUserProperty;
class ZuDocument;
class ZuDocumentManager;
class ZuDocumentViewer;
class ZuMapApiUser;
class ZuUserAssociation;
class ZuUserAssociationsManager;

class ZuOnboardingViewController : public ZuViewController,
                                   public ZuMapApiDelegate,
                                   public ZuPushNotificationRegisterDelegate,
                                   public ZuDocumentScreenHost {
 public:
  // Values of logonType: the way of signing in chosen.
  static constexpr std::int32_t kLogonTypeFacebook = 0;
  static constexpr std::int32_t kLogonTypeLinkedIn = 1;
  static constexpr std::int32_t kLogonTypeEmailAddress = 2;
  static constexpr std::int32_t kLogonTypeRegistration = 3;
  static constexpr std::int32_t kLogonTypeAnonymous = 4;
  static constexpr std::int32_t kLogonTypeNone = 99;

  // The document's insert properties: ("LogonAnonymous", its text) when
  // "OnboardingAnonymousEnabled" is on; empty otherwise.
  using InsertProperties = std::vector<std::pair<std::string, std::string>>;
  static InsertProperties getInsertProperties();
  // The tour chosen by the walk over "TourDocumentCode" with the persisted
  // document configuration values; "" when nothing matches.
  static std::string getTourDocumentCode();
  // The properties sent with registration and account logon: every
  // persisted document configuration value that is not empty, then every
  // answer given in the onboarding document.
  std::vector<std::shared_ptr<MapUserProperty>> getMapUserProperties();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- Host operations of the onboarding document
  bool respondsToOnLogonAnonymousPressed() const override { return true; }
  void onLogonAnonymousPressed() override;
  // "email" and "password".
  bool respondsToOnLogonWithEmailAddress() const override { return true; }
  void onLogonWithEmailAddress(const ZuValue::Dictionary& values) override;
  // "email", "password" and "passwordRepeat".
  bool respondsToOnRegisterEmailAddress() const override { return true; }
  void onRegisterEmailAddress(const ZuValue::Dictionary& values) override;
  // "email".
  bool respondsToOnResetUserPassword() const override { return true; }
  void onResetUserPassword(const ZuValue::Dictionary& values) override;
  bool respondsToOnLoggedOnFacebook() const override { return true; }
  void onLoggedOnFacebook() override;
  // The argument, the serialised access token, is not read.
  bool respondsToOnLoggedOnLinkedInWithAccessToken() const override { return true; }
  void onLoggedOnLinkedInWithAccessToken(const std::string& accessToken) override;
  // The LinkedIn people profile as JSON.
  bool respondsToOnLoggedOnLinkedInWithUserInfo() const override { return true; }
  void onLoggedOnLinkedInWithUserInfo(const std::string& userInfo) override;
  bool respondsToOnRegisterForPushNotifications() const override { return true; }
  void onRegisterForPushNotifications() override;
  void onRegisteredForPushNotifications() override;
  // Asks the library for location access; its answer goes to the document.
  bool respondsToOnRequestAuthorizationForLocationUpdates() const override { return true; }
  void onRequestAuthorizationForLocationUpdates() override;
  // The library's answer, heard while asking only.
  void onAuthorizationForLocationUpdatesChanged(bool granted);
  bool respondsToOnCloseDocument() const override { return true; }
  void onCloseDocument() override;
  void setProjectFolderTypeCode(const std::string& folderTypeCode);
  bool respondsToHasCustomInputDocumentAnswersSend() const override { return true; }
  bool hasCustomInputDocumentAnswersSend() const override;
  bool respondsToOnInputDocumentAnswersSend() const override { return true; }
  void onInputDocumentAnswersSend() override;

  // --- The sign-in sequence
  void checkUserAssociationsWithTokenTypeRegisterUser(const std::optional<std::string>& token, std::int32_t type,
                                                      bool registerUser);
  void checkUserEmailAddress(const std::optional<std::string>& emailAddress);
  // Marks onboarding finished and opens the organisation-loading screen;
  // then asks for the configured area's location messages and delivers the
  // beacon notices parked meanwhile.
  void onFinishedOnboarding();
  // Asks for the location messages of "MapArea" (its "MinLatitude",
  // "MinLongitude", "MaxLatitude" and "MaxLongitude", as single-precision
  // numbers), or of the default area when any of them is 0 or missing.
  static void refreshLocationMessagesForArea();

  // --- The tour
  // The organisation's tour: the one document of type "Tour" in the active
  // languages in the selected organisation's root folder, or among several
  // the one whose code getTourDocumentCode names; none otherwise. Kept once
  // chosen.
  std::shared_ptr<ZuDocument> getTourDocument();
  // Pushes the tour screen for the chosen tour, once per screen.
  void toTourDocument(bool animated);

  // The user messages' answers.
  void onSuccessWithMessage(const std::string& transactionId, const std::shared_ptr<ZuMessage>& message) override;
  void onFailureWithException(const std::string& transactionId, const ZuException& exception) override;

  // The library's events, while registered.
  void onRegisteredUserPasswordException(const std::string& userCode, const std::string& password,
                                         const std::optional<ZuException>& exception);
  void onLogoff();
  // The logon-completed step; also the library's logon event.
  void onLogon();

  // For tests.
  std::int32_t logonType() const { return logonType_; }
  std::int32_t mapLibraryLoginType() const { return mapLibraryLoginType_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  // The onboarding document and its viewer, when the store holds one.
  const std::shared_ptr<ZuDocument>& onboardingDocument() const { return onboardingDocument_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  // The organisation's onboarding document: the one of code "OnBoarding" in
  // the root folder of the build's organisation, else one of type
  // "Onboarding".
  static std::shared_ptr<ZuDocument> findOnboardingDocument();

 protected:
  // --- Where the organisation's onboarding differs
  // The document shown: findOnboardingDocument here.
  virtual std::shared_ptr<ZuDocument> chooseOnboardingDocument();
  // The screen has appeared with onboarding unfinished: the loading view goes.
  virtual void onOnboardingShown();
  // A refused logon that names neither a wrong password nor a rule "0001";
  // the loading view goes.
  virtual void onLogonRefused(const ZuException& exception);
  // Whether an association goes back to the server once the sign-in's
  // identity is given to those of its type: all do here.
  virtual bool keepsUpdatedAssociation(const ZuUserAssociation& association) const;
  // The alert text that ends a password reset once the address was checked,
  // or none to go on with the user code.
  virtual std::optional<std::string> resetRefusal(const std::optional<std::string>& userCode,
                                                  const std::optional<ZuException>& failure) const;

  // Asks for the Facebook profile of the person signing in, or answers
  // false when there is none to ask for: the device's Facebook account here.
  virtual bool requestFacebookProfile(ZuSocialNetworks::OnProfile onProfile);

  // The text under the key of a dictionary the document hands over, when it is one.
  static std::optional<std::string> textOf(const ZuValue::Dictionary& values, const char* key);
  std::shared_ptr<ZuOnboardingViewController> self();
  void listen(bool on);
  void stop(const std::string& key);
  // Logs the library off; its log-off event logs the account on.
  void logoffThenLogon();

  std::int32_t logonType_ = kLogonTypeNone;
  std::optional<std::string> userId_;
  std::optional<std::string> emailAddress_;
  std::optional<std::string> password_;
  std::optional<std::string> userCode_;

 private:
  // The composition root's, once built.
  static std::shared_ptr<ZuDocumentManager> documentManager();
  // The composition root builds it once the library is logged on.
  static std::shared_ptr<ZuUserAssociationsManager> associations();
  void registerUser(const std::optional<std::string>& password);
  void logonWithAccount();
  void onLogonFailed(const ZuException& exception, const std::vector<std::shared_ptr<MapUserProperty>>& properties);
  void updateUserAssociations();
  void readSocialProfile(const std::optional<std::string>& userId, const std::optional<std::string>& email,
                         const std::optional<std::string>& firstName, const std::optional<std::string>& lastName,
                         const std::optional<std::string>& pictureUrl);

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<ZuMapApiUser> mapApiUser_;
  std::shared_ptr<MapUpdateHandler> events_;
  std::shared_ptr<MapUpdateHandler> locationEvents_;
  bool listening_ = false;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<ZuDocument> onboardingDocument_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuDocument> tourDocument_;
  bool tourDocumentOpened_ = false;

  std::int32_t mapLibraryLoginType_ = 0;
  std::optional<std::string> firstName_;
  std::optional<std::string> lastName_;
  std::optional<Bytes> userPictureData_;
  // The logon-completed step runs once per account logon: the library's
  // logon event and the logon's completion both report it.
  bool logonCompleted_ = false;
  // The library's log-off that this screen asked for is still to come.
  bool awaitingLogoff_ = false;
};
