/*
 * Shows the onboarding document in a viewer and carries out the sign-in, registration or anonymous
 * visit the user picks there. A sign-in stores its details in members, looks for a known user by
 * association and then by e-mail address, registers one if needed, logs the library off and logs
 * on with the account. The steps are chained through callbacks that hold this screen weakly, so
 * one that arrives after the screen has gone does nothing to it. The loading view covers the
 * document meanwhile. A completed logon leads to the tour document if there is one, otherwise to
 * the organisation's loading screen.
 */
#include "app/onboarding/ZuOnboardingViewController.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/ZuMapApiUser.h"
#include "app/ZuPushNotificationRegistrar.h"
#include "app/ZuStatic.h"
#include "app/ZuStatusBarStyle.h"
#include "app/ZuUser.h"
#include "app/ZuUserAssociation.h"
#include "app/ZuUserAssociationsManager.h"
#include "app/ZuVariables.h"
#include "app/onboarding/internal/ZuWeakLocationAuthorizationHandler.h"
#include "app/onboarding/internal/ZuWeakUpdateHandler.h"
#include "app/ZuLokari.h"
#include "app/signin/ZuSignInSupport.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "library/MapUserProperty.h"
#include "maps/ZuLocationMessageManager.h"
#include "maps/ZuLokariBeaconManager.h"
#include "organisations/ZuOrganisationProject.h"
#include "organisations/ZuOrganisationTour.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuJSONReader.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuMessage.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The transaction id by which the success and failure handlers recognise the answer to the address
// check.
constexpr const char* kCheckUserEmailAddress = "CheckUserEmailAddress";
// The fields asked for here must match the keys that onLoggedOnLinkedInWithUserInfo reads from the
// reply.
constexpr const char* kLinkedInProfilePath = "/v1/people/~:(id,firstName,lastName,emailAddress,picture-urls::(original))";
// These three are shown as they stand through alertText, while the other alerts pass a key to
// ZuSignInSupport::alert.
constexpr const char* kResetAddressUnknown = "Het door u opgegeven e-mailadres bestaat niet.";
constexpr const char* kResetFailed =
    "Er is iets mis gegaan tijdens het resetten van uw wachtwoord. Probeer het later nogmaals.";
constexpr const char* kResetSent = "Er is een nieuw wachtwoord verstuurd naar uw e-mailadres.";

// The text under the key of a JSON object, when it is one.
std::optional<std::string> jsonText(const nlohmann::json& object, const char* key) {
  // A missing key, a null and a number all come out as nothing. Without the type check get would
  // throw, and the caller would lose the fields it reads after this one.
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

void alertText(const std::string& text) { ZuSupportFunctions::showAlertWithTitleAndText("", text); }

// The association type of a sign-in way.
std::int32_t associationTypeOf(std::int32_t logonType) {
  // Every way other than Facebook and LinkedIn counts as an e-mail address, registration included.
  if (logonType == ZuOnboardingViewController::kLogonTypeFacebook) return ZuUserAssociation::kFacebook;
  if (logonType == ZuOnboardingViewController::kLogonTypeLinkedIn) return ZuUserAssociation::kLinkedIn;
  return ZuUserAssociation::kEmailAddress;
}

// These users type no password here: a known one logs on with the user code as password, a new one
// is registered without a password.
bool isSocial(std::int32_t logonType) {
  return logonType == ZuOnboardingViewController::kLogonTypeFacebook ||
         logonType == ZuOnboardingViewController::kLogonTypeLinkedIn;
}

// The association store's failures only reach the log: the sign-in goes on
// without them.
void logAssociationsFailure(const std::string& operation, const ZuException& failure) {
  ZuSystemLog::write("[ZuOrganisationOnboarding] " + operation + " exception: " + failure.reason());
}

}  // namespace

// Gives nothing for a missing key and for a value that is not text. An empty text is still a
// value, so callers that test the result let it through.
std::optional<std::string> ZuOnboardingViewController::textOf(const ZuValue::Dictionary& values, const char* key) {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  const auto* text = found->second.getIf<std::string>();
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// --- Configuration ------------------------------------------------------------------

ZuOnboardingViewController::InsertProperties ZuOnboardingViewController::getInsertProperties() {
  // With the setting off the list is empty; otherwise viewDidLoad hands this one code and text to
  // the document viewer.
  if (!ZuVapraSettings::bundleBool("OnboardingAnonymousEnabled")) return {};
  return {{"LogonAnonymous", "Wilt u zich niet registreren? Klik dan hier."}};
}

std::shared_ptr<ZuDocumentManager> ZuOnboardingViewController::documentManager() {
  auto lokari = ZuStatic::lokari();
  return lokari ? lokari->getDocumentManager() : nullptr;
}

std::shared_ptr<ZuDocument> ZuOnboardingViewController::findOnboardingDocument() {
  auto store = documentManager();
  if (!store) return nullptr;
  // Not tested for null, as documentManager() has just got its store from the same object.
  auto lokari = ZuStatic::lokari();
  auto organisations = lokari->getOrganisationManager();
  auto code = ZuVapraSettings::getOrganisationCode();
  if (auto organisation = organisations && code ? organisations->getOrganisationWithCode(*code) : nullptr) {
    // The organisation's root folder goes first and its first document with exactly this code
    // wins. The comparison is case-sensitive.
    for (const auto& document : store->getDocumentsWithFolderId(organisation->organisationRootFolderId)) {
      if (document->documentCode() == "OnBoarding") return document;
    }
  }
  // Reached without an organisation or when its folder holds no such document: the choice is then
  // made by document type.
  return store->getDocumentWithTypeCodeCheckFrequencyWeight("Onboarding", false);
}

std::string ZuOnboardingViewController::getTourDocumentCode() {
  auto store = documentManager();
  auto setting = NSBundle::mainBundle()->objectForInfoDictionaryKey("TourDocumentCode");
  const auto* items = setting ? setting->getIf<ZuValue::Array>() : nullptr;
  if (!items) return "";
  // The setting is a flat list in which a code is followed by its pairs of value and tour. With
  // ["A", ["0", "T0"], ["1", "T1"]] and a stored value "1" for A, the result is "T1". Pairs ahead
  // of the first code are skipped because there is no current value yet, and the first match ends
  // the search.
  std::optional<std::string> current;
  for (const auto& item : *items) {
    if (const auto* code = item.getIf<std::string>()) {
      // Without a store the current value is the empty text, so a pair written for the empty value
      // can still match.
      current = store ? store->getPersistedDocumentConfigValueWithCode(*code) : "";
    } else if (const auto* pair = item.getIf<ZuValue::Array>(); pair && pair->size() >= 2 && current) {
      const auto* value = (*pair)[0].getIf<std::string>();
      const auto* tour = (*pair)[1].getIf<std::string>();
      if (value && tour && *value == *current) return *tour;
    }
  }
  return "";
}

std::vector<std::shared_ptr<MapUserProperty>> ZuOnboardingViewController::getMapUserProperties() {
  std::vector<std::shared_ptr<MapUserProperty>> properties;
  auto store = documentManager();
  if (!store) return properties;
  // Stored configuration values come first and the onboarding document's answers after them. Empty
  // values are left out, but a code found in both places is added twice, in that order.
  for (const auto& [code, value] : store->getPersistedDocumentConfigValues()) {
    if (!value.empty()) properties.push_back(MapUserProperty::userPropertyWithCodeValue(code, value));
  }
  // There is no document when onboarding was already finished as the screen loaded, or when none
  // was found; the stored values then stand alone.
  if (!onboardingDocument_) return properties;
  auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      onboardingDocument_->folderDocumentId(), std::nullopt, store);
  for (const auto& answer : answers->getAnswers()) {
    auto value = answer ? answer->getValueAsString() : std::nullopt;
    if (value && !value->empty()) {
      properties.push_back(MapUserProperty::userPropertyWithCodeValue(answer->inputAnswerTypeCode(), *value));
    }
  }
  return properties;
}

// --- Life cycle ---------------------------------------------------------------------

std::shared_ptr<ZuUserAssociationsManager> ZuOnboardingViewController::associations() {
  auto lokari = ZuStatic::lokari();
  return lokari ? lokari->getUserAssociationsManager() : nullptr;
}

// Needs a shared_ptr that already owns the screen, so it can't be called from a constructor. The
// callbacks below keep only a weak pointer made from it.
std::shared_ptr<ZuOnboardingViewController> ZuOnboardingViewController::self() {
  return std::dynamic_pointer_cast<ZuOnboardingViewController>(shared_from_this());
}

void ZuOnboardingViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (auto lokari = ZuStatic::lokari()) {
    mapLibraryManager_ = lokari->getMapLibraryManager();
  }
  // Made once, so that listen() unregisters the same object it registered.
  events_ = std::make_shared<ZuWeakUpdateHandler<ZuOnboardingViewController>>(self());
  // When only the tour is left, neither the API user nor the document is made. mapApiUser_ then
  // stays null, which checkUserEmailAddress tests for.
  if (!ZuStatic::hasFinishedOnboarding()) {
    logonType_ = kLogonTypeNone;
    if (mapLibraryManager_) {
      auto module = mapLibraryManager_->obtainModule("ServerConnection");
      // The module comes as a variant; with any other alternative than a connection mapApiUser_
      // stays null.
      if (auto* connection = std::get_if<MapLibraryManager::ConnectionModule>(&module)) {
        mapApiUser_ =
            std::make_shared<ZuMapApiUser>(self(), *connection, mapLibraryManager_,
                                           mapLibraryManager_->applicationCode(), ZuStatic::getPushNotificationtoken());
      }
    }
  }
  // The document stands in a holder below the status bar, whose clock would
  // stand over its heading; also while the start-up advertisement hides the
  // clock as the screen loads, as it comes back when the advertisement goes.
  const CGFloat top = UINavigationController::kStatusBarHeight;
  // The rest of the view under the bar. For a view 600 high and a bar of 20 the height is 580; a
  // view lower than the bar gets 0 instead of a negative height.
  const CGRect below{0, top, view()->bounds().size.width, std::max<CGFloat>(0, view()->bounds().size.height - top)};
  // The viewer lies inside the holder, whose own origin is already below the bar. Using the
  // holder's frame here would move the document down twice.
  const CGRect frame{CGPointZero, below.size};
  if (!ZuStatic::hasFinishedOnboarding()) {
    onboardingDocument_ = chooseOnboardingDocument();
    if (onboardingDocument_) {
      ZuDocumentViewer::InsertProperties insertProperties;
      for (const auto& [code, value] : getInsertProperties()) insertProperties.push_back({ZuValue(code), ZuValue(value)});
      documentViewer_ = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
          frame, onboardingDocument_->folderDocumentId(), std::move(insertProperties), self(),
          ZuStatic::getDocumentViewerStyle());
      // Either setting is enough. The custom one is also reported by
      // hasCustomInputDocumentAnswersSend.
      if (ZuVapraSettings::bundleBool("OnboardingDirectSend") ||
          ZuVapraSettings::bundleBool("OnboardingCustomDirectSend")) {
        documentViewer_->setDocumentPostType(1);
      }
      auto holder = std::make_shared<UIView>(below);
      holder->addSubview(documentViewer_);
      view()->addSubview(holder);
    }
  }
  // Added after the document's holder so that it lies on top of it. It stays up until
  // viewDidAppear calls onOnboardingShown.
  loadingView_ = std::make_shared<ZuLoadingView>(below, self(), false);
  view()->addSubview(loadingView_);
  loadingView_->show();
}

void ZuOnboardingViewController::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  // With onboarding done but the tour not, the screen goes straight on to the tour or the end.
  // Coming back here from an opened tour doesn't push it again, as toTourDocument remembers that
  // it was opened.
  if (!ZuStatic::hasFinishedOnboarding()) {
    onOnboardingShown();
  } else if (!ZuStatic::hasFinishedTour()) {
    onCloseDocument();
  }
}

// Set at each appearance, because viewWillDisappear switches the style back for the next screen.
void ZuOnboardingViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  ZuStatusBarStyle::overLightScreen();
}

void ZuOnboardingViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // The screens after it stand under bars.
  ZuStatusBarStyle::overBars();
  // Popped: the viewer lets go of its document and this screen.
  if (!parentViewController() && documentViewer_) documentViewer_->reset();
}

std::shared_ptr<ZuDocument> ZuOnboardingViewController::chooseOnboardingDocument() { return findOnboardingDocument(); }

void ZuOnboardingViewController::onOnboardingShown() { loadingView_->hide(); }

void ZuOnboardingViewController::onLogonRefused(const ZuException&) { loadingView_->hide(); }

// Asked by updateUserAssociations for each association it is about to write back; a false would
// drop it. Here all are kept.
bool ZuOnboardingViewController::keepsUpdatedAssociation(const ZuUserAssociation&) const { return true; }

// Decides whether a password reset stops after the address check, and with which text. Only a
// failure stops it here: the user code is not looked at, and an empty result lets the reset go on.
std::optional<std::string> ZuOnboardingViewController::resetRefusal(const std::optional<std::string>&,
                                                                     const std::optional<ZuException>& failure) const {
  if (!failure) return std::nullopt;
  return failure->name() == "EmailDoesntExist" ? kResetAddressUnknown : kResetFailed;
}

void ZuOnboardingViewController::listen(bool on) {
  // Repeating a call with the same value does nothing, so the steps of the sign-in can each ask
  // for listening without registering the handler twice.
  if (!mapLibraryManager_ || on == listening_) return;
  listening_ = on;
  if (on) {
    mapLibraryManager_->registerUpdateHandler(events_);
  } else {
    mapLibraryManager_->unregisterUpdateHandler(events_);
  }
}

// Ends an attempt with an alert. The key is looked up by the alert, and hiding the loading view
// gives the document back to the user for another try.
void ZuOnboardingViewController::stop(const std::string& key) {
  ZuSignInSupport::alert("", key);
  loadingView_->hide();
}

// --- Host operations ----------------------------------------------------------------

void ZuOnboardingViewController::onLogonAnonymousPressed() {
  logonType_ = kLogonTypeAnonymous;
  // Without this an earlier completed logon would make onLogon return at once. No account is
  // involved, so the library is neither logged off nor logged on.
  logonCompleted_ = false;
  onLogon();
}

void ZuOnboardingViewController::onLogonWithEmailAddress(const ZuValue::Dictionary& values) {
  logonType_ = kLogonTypeEmailAddress;
  auto email = textOf(values, "email");
  auto password = textOf(values, "password");
  // The loading view comes up only after this test, so a form without one of the fields leaves the
  // screen usable.
  if (!email || !password) return;
  loadingView_->show();
  // For an e-mail sign-in the address is both the association's token and the address used for the
  // later check.
  userId_ = email;
  emailAddress_ = email;
  // Registration removes spaces in the same way, so a password typed with spaces there still
  // matches here.
  password_ = ZuSignInSupport::withoutSpaces(*password);
  checkUserAssociationsWithTokenTypeRegisterUser(email, ZuUserAssociation::kEmailAddress, false);
}

void ZuOnboardingViewController::onRegisterEmailAddress(const ZuValue::Dictionary& values) {
  logonType_ = kLogonTypeRegistration;
  auto email = textOf(values, "email");
  auto password = textOf(values, "password");
  auto repeat = textOf(values, "passwordRepeat");
  if (!email || !password || !repeat) return;
  const std::string typed = ZuSignInSupport::withoutSpaces(*password);
  // Compared after the spaces are removed, so "abcd 1234" and "abcd1234" count as equal.
  if (typed != ZuSignInSupport::withoutSpaces(*repeat)) {
    ZuSignInSupport::alert("", "ErrorDescriptionNewPasswordsDontMatch");
    return;
  }
  // Counted without the spaces as well: "abcd 1234" has eight and passes, "abc 1234" has seven and
  // is refused. The size is in bytes, so an accented letter in UTF-8 counts for two.
  if (typed.size() < 8) {
    ZuSignInSupport::alert("", "ErrorDescriptionNewPasswordTooShort");
    return;
  }
  userId_ = email;
  emailAddress_ = email;
  password_ = typed;
  loadingView_->show();
  // The true makes a user that is already known an error instead of somebody to log on.
  checkUserAssociationsWithTokenTypeRegisterUser(email, ZuUserAssociation::kEmailAddress, true);
}

bool ZuOnboardingViewController::requestFacebookProfile(ZuSocialNetworks::OnProfile onProfile) {
  auto social = ZuSocialNetworks::current();
  auto account = social->facebookAccount();
  // Without an account the callback is never called; the false tells the caller to take its
  // loading view down itself.
  if (!account) return false;
  social->requestFacebookProfileForAccount(*account, std::move(onProfile));
  return true;
}

void ZuOnboardingViewController::onLoggedOnFacebook() {
  loadingView_->show();
  std::weak_ptr<ZuOnboardingViewController> weak = self();
  const bool asked = requestFacebookProfile([weak](const std::optional<std::string>& profile,
                                                   const std::optional<NSError>& error) {
    auto self = weak.lock();
    if (!self) return;
    // Either case ends the attempt silently for the user. Only an error has something to log.
    if (error || !profile) {
      if (error) ZuSystemLog::write("[Facebook] Error data: " + error->description());
      self->loadingView_->hide();
      return;
    }
    std::optional<std::string> id, email, firstName, lastName, picture;
    try {
      auto json = ZuJSONReader::read(*profile);
      id = jsonText(json, "id");
      email = jsonText(json, "email");
      firstName = jsonText(json, "first_name");
      lastName = jsonText(json, "last_name");
      // The address of the picture lies at picture.data.url. Each level is tested first, as
      // operator[] would add a missing key or throw on a value that is not an object.
      if (json.contains("picture") && json["picture"].contains("data")) picture = jsonText(json["picture"]["data"], "url");
    } catch (const std::exception& exception) {
      // A profile that cannot be read (too deep, or not JSON) goes on with
      // what was read.
      ZuSystemLog::write(std::string("[ZuOrganisationOnboarding] onLoggedOnFacebook exception: ") + exception.what());
    }
    // Goes before the association check, which takes its token from the userId_ set here.
    self->readSocialProfile(id, email, firstName, lastName, picture);
    self->logonType_ = kLogonTypeFacebook;
    self->checkUserAssociationsWithTokenTypeRegisterUser(self->userId_, ZuUserAssociation::kFacebook, false);
  });
  if (!asked) loadingView_->hide();
}

void ZuOnboardingViewController::onLoggedOnLinkedInWithAccessToken(const std::string&) {
  loadingView_->show();
  auto social = ZuSocialNetworks::current();
  // The network's own session decides, not the token that was passed in.
  if (!social->hasValidLinkedInSession()) {
    loadingView_->hide();
    return;
  }
  std::weak_ptr<ZuOnboardingViewController> weak = self();
  social->getLinkedInPath(kLinkedInProfilePath, [weak](const std::optional<std::string>& body,
                                                       const std::optional<std::string>& errorData,
                                                       const std::optional<NSError>& error) {
    auto self = weak.lock();
    if (!self) return;
    if (error || !body) {
      self->loadingView_->hide();
      // The body of the error reply says most, so it goes before the error's description; with
      // neither, the log says "no reply".
      ZuSystemLog::write("[LinkedIn] Error data: " +
                         (errorData ? *errorData : error ? error->description() : std::string("no reply")));
      return;
    }
    self->onLoggedOnLinkedInWithUserInfo(*body);
  });
}

void ZuOnboardingViewController::onLoggedOnLinkedInWithUserInfo(const std::string& userInfo) {
  std::optional<std::string> id, email, firstName, lastName, picture;
  try {
    auto json = ZuJSONReader::read(userInfo);
    id = jsonText(json, "id");
    email = jsonText(json, "emailAddress");
    firstName = jsonText(json, "firstName");
    lastName = jsonText(json, "lastName");
    if (json.contains("pictureUrls") && json["pictureUrls"].is_object()) {
      // A missing "values" reads as null and fails the is_array test. Of several pictures the
      // first is taken.
      const auto& values = json["pictureUrls"]["values"];
      if (values.is_array() && !values.empty() && values[0].is_string()) picture = values[0].get<std::string>();
    }
  } catch (const std::exception& exception) {
    // A profile that cannot be read (too deep, or not JSON) goes on with
    // what was read.
    ZuSystemLog::write(std::string("[ZuOrganisationOnboarding] onLoggedOnLinkedInWithAccessToken exception: ") +
                       exception.what());
  }
  readSocialProfile(id, email, firstName, lastName, picture);
  std::weak_ptr<ZuOnboardingViewController> weak = self();
  // The check starts a second later on the main loop, and the sign-in way is set only then. If the
  // screen goes away in that second, nothing is started.
  NSRunLoop::mainRunLoop()->postDelayedTask(std::chrono::seconds(1), [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->logonType_ = kLogonTypeLinkedIn;
    self->checkUserAssociationsWithTokenTypeRegisterUser(self->userId_, ZuUserAssociation::kLinkedIn, false);
  });
}

void ZuOnboardingViewController::readSocialProfile(const std::optional<std::string>& userId,
                                                   const std::optional<std::string>& email,
                                                   const std::optional<std::string>& firstName,
                                                   const std::optional<std::string>& lastName,
                                                   const std::optional<std::string>& pictureUrl) {
  // The four texts are overwritten even with nothing, so a name or address from an earlier attempt
  // can't end up in this registration.
  userId_ = userId;
  emailAddress_ = email;
  firstName_ = firstName;
  lastName_ = lastName;
  if (ZuSignInSupport::present(pictureUrl)) {
    // Only fetched here; onLogon sends it to the library once there is an account to put it on.
    userPictureData_ = ZuSocialNetworks::current()->dataWithContentsOfURL(*pictureUrl);
  }
}

void ZuOnboardingViewController::onRegisterForPushNotifications() {
  // An application delegate that is not a registrar makes the request a no-op. Otherwise this
  // screen is the delegate, and onRegisteredForPushNotifications passes the result on to the
  // viewer.
  auto registrar = std::dynamic_pointer_cast<ZuPushNotificationRegistrar>(UIApplication::sharedApplication()->delegate());
  if (registrar) registrar->registerForPushNotificationsWithDelegate(self());
}

void ZuOnboardingViewController::onRegisteredForPushNotifications() {
  if (documentViewer_) documentViewer_->onRegisteredForPushNotifications();
}

void ZuOnboardingViewController::onRequestAuthorizationForLocationUpdates() {
  if (!mapLibraryManager_) return;
  if (!locationEvents_) {
    locationEvents_ = std::make_shared<ZuWeakLocationAuthorizationHandler<ZuOnboardingViewController>>(self());
  }
  // Registered before the question is asked, so that an answer given at once is not missed.
  mapLibraryManager_->registerUpdateHandler(locationEvents_);
  mapLibraryManager_->requestAuthorizationForLocationUpdates();
}

void ZuOnboardingViewController::onAuthorizationForLocationUpdatesChanged(bool granted) {
  // One request gets one answer: after it the handler is taken off, and later changes of the
  // permission don't reach the viewer until it asks again.
  if (mapLibraryManager_ && locationEvents_) mapLibraryManager_->unregisterUpdateHandler(locationEvents_);
  if (documentViewer_) documentViewer_->onRequestedAuthorizationForLocationUpdates(granted);
}

void ZuOnboardingViewController::onCloseDocument() {
  // Set before the tour is looked for, so a later appearance of this screen continues with the
  // tour and doesn't count as onboarding again.
  ZuStatic::setHasFinishedOnboarding(true);
  if (!getTourDocument()) {
    // With no tour to show, the tour counts as finished too; otherwise viewDidAppear would come
    // back here each time.
    ZuStatic::setHasFinishedTour(true);
    onFinishedOnboarding();
    return;
  }
  toTourDocument(true);
}

bool ZuOnboardingViewController::hasCustomInputDocumentAnswersSend() const {
  return ZuVapraSettings::bundleBool("OnboardingCustomDirectSend");
}

void ZuOnboardingViewController::onInputDocumentAnswersSend() {
  // Cleared for the same reason as in the anonymous visit: sending the answers must complete even
  // after an earlier logon.
  logonCompleted_ = false;
  onLogon();
}

void ZuOnboardingViewController::setProjectFolderTypeCode(const std::string& folderTypeCode) {
  ZuOrganisationProject::chooseProjectFolderTypeCodeOfOrganisation(folderTypeCode,
                                                                   ZuVariables::getSelectedOrganisation());
}

void ZuOnboardingViewController::onFinishedOnboarding() {
  // Needed here as well, since onLogon comes straight to this method when there is no tour.
  ZuStatic::setHasFinishedOnboarding(true);
  // The messages and beacons are only looked at once the loading screen has really been pushed.
  if (!ZuOrganisationTour::pushOrganisationLoading(navigationController())) return;
  refreshLocationMessagesForArea();
  auto lokari = ZuStatic::lokari();
  if (auto beacons = lokari ? lokari->getBeaconManager() : nullptr) beacons->checkBeaconTriggeredLocationMessages();
}

void ZuOnboardingViewController::refreshLocationMessagesForArea() {
  auto lokari = ZuStatic::lokari();
  auto store = lokari ? lokari->getLocationMessageManager() : nullptr;
  if (!store) return;
  // Read as single-precision numbers, as the edition's configuration is.
  auto number = [](const ZuValue::Dictionary& area, const char* key) -> float {
    // Takes a real or a whole number. A missing key or another type gives 0, which the test on the
    // corners reads as not configured.
    auto found = area.find(key);
    if (found == area.end()) return 0;
    if (const auto* real = found->second.getIf<double>()) return static_cast<float>(*real);
    if (const auto* whole = found->second.getIf<std::int64_t>()) return static_cast<float>(*whole);
    return 0;
  };
  // The area used when the configuration gives no complete one: the lowest latitude and longitude,
  // then the highest.
  MapCoordinate minimum(51.279271, 2.866803);
  MapCoordinate maximum(53.752829, 7.437689);
  auto configured = NSBundle::mainBundle()->objectForInfoDictionaryKey("MapArea");
  if (const auto* area = configured ? configured->getIf<ZuValue::Dictionary>() : nullptr) {
    const float corners[] = {number(*area, "MinLatitude"), number(*area, "MinLongitude"),
                             number(*area, "MaxLatitude"), number(*area, "MaxLongitude")};
    // All four or none: with MinLatitude set and MaxLongitude missing, both defaults stay, so
    // configured and default corners are never mixed in one area. A configured 0 also counts as
    // missing.
    if (std::all_of(std::begin(corners), std::end(corners), [](float value) { return value != 0; })) {
      minimum = MapCoordinate(corners[0], corners[1]);
      maximum = MapCoordinate(corners[2], corners[3]);
    }
  }
  store->obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate(minimum, maximum);
}

// --- The tour -------------------------------------------------------------------------

std::shared_ptr<ZuDocument> ZuOnboardingViewController::getTourDocument() {
  // Only a tour that was found is remembered. After a search without result the next call searches
  // again, when more documents may be there.
  if (tourDocument_) return tourDocument_;
  auto store = documentManager();
  if (!store) return nullptr;
  auto lokari = ZuStatic::lokari();
  std::optional<std::vector<std::int32_t>> languages;
  // Without a manager the languages stay empty as an optional, which is not the same as an empty
  // list of languages.
  if (auto manager = lokari->getLokariManager()) languages = manager->getActiveLanguagesAsNumbers();
  std::optional<std::string> rootFolderId;
  if (auto organisation = ZuVariables::getSelectedOrganisation()) rootFolderId = organisation->organisationRootFolderId;
  auto tours = store->getDocumentsWithTypeCodeDocumentLanguagesFolderId("Tour", languages, rootFolderId);
  // A single tour is taken whatever its code is. With several, the configured code has to pick
  // one; if none carries it, there is no tour and onboarding ends without it.
  if (tours.size() == 1) {
    tourDocument_ = tours.front();
  } else if (!tours.empty()) {
    const std::string code = getTourDocumentCode();
    for (const auto& tour : tours) {
      if (tour->documentCode() == code) {
        tourDocument_ = tour;
        break;
      }
    }
  }
  return tourDocument_;
}

void ZuOnboardingViewController::toTourDocument(bool animated) {
  auto navigation = navigationController();
  // Relies on an earlier getTourDocument() having filled tourDocument_; it doesn't search itself.
  // The flag makes sure the tour is pushed once, however often a logon or an appearance leads
  // here.
  if (tourDocumentOpened_ || !tourDocument_ || !navigation) return;
  tourDocumentOpened_ = true;
  auto tour = std::make_shared<ZuOrganisationTour>(tourDocument_->folderDocumentId());
  tour->setHideBackbutton(true);
  tour->setFromOnboarding(true);
  navigation->setNavigationBarHidden(false);
  navigation->pushViewControllerAnimated(tour, animated);
}

// --- The sign-in sequence -------------------------------------------------------------

void ZuOnboardingViewController::checkUserAssociationsWithTokenTypeRegisterUser(
    const std::optional<std::string>& token, std::int32_t type, bool registerUser) {
  // Kept for onLogon, which passes it to the library as the login type. The lookup then has three
  // outcomes: an unknown token goes on to the address check, a known user stops a registration,
  // and in the other cases a known user is logged on.
  mapLibraryLoginType_ = type;
  auto manager = associations();
  if (!manager) {
    // Without an association store the address alone decides whether the user is known.
    checkUserEmailAddress(emailAddress_);
    return;
  }
  std::weak_ptr<ZuOnboardingViewController> weak = self();
  manager->checkUserAssociationTokenWithTokenTypeOnCheckedUserAssociationToken(
      token, type, [weak, type, registerUser](const std::optional<std::string>& userCode, const auto&) {
        auto self = weak.lock();
        if (!self) return;
        // An empty user code (a missing token answers one) is no user.
        if (!ZuSignInSupport::present(userCode)) {
          self->checkUserEmailAddress(self->emailAddress_);
        } else if (registerUser) {
          self->stop("OBEmailAlreadyExists");
        } else {
          self->userCode_ = userCode;
          // A social user typed no password, so the user code takes its place. For an e-mail
          // sign-in the typed password stays.
          if (type == ZuUserAssociation::kFacebook || type == ZuUserAssociation::kLinkedIn) self->password_ = userCode;
          self->logonWithAccount();
        }
      });
}

void ZuOnboardingViewController::checkUserEmailAddress(const std::optional<std::string>& emailAddress) {
  // Happens when viewDidLoad found no server connection, or skipped it because onboarding was
  // already finished.
  if (!mapApiUser_) {
    stop("OBSomethingWentWrong");
    return;
  }
  // No password is sent: this only asks which user has the address. The answer arrives in
  // onSuccessWithMessage or onFailureWithException.
  mapApiUser_->checkUserEmailAddressUserPassword(emailAddress, std::nullopt);
}

void ZuOnboardingViewController::onSuccessWithMessage(const std::string& transactionId,
                                                      const std::shared_ptr<ZuMessage>& message) {
  if (transactionId != kCheckUserEmailAddress) return;
  // Done before the library is asked to register or log on below; the same call in logoffThenLogon
  // then changes nothing.
  listen(true);
  auto found = message->attribute("UserCode")->optionalValue();
  // A user code means that the address is known: a registration is refused, the other ways log on.
  // Without one, a registration goes on with the typed password, a social sign-in registers
  // without a password, and an e-mail sign-in ends with an alert.
  if (found && !found->empty()) {
    if (logonType_ == kLogonTypeRegistration) {
      stop("OBEmailAlreadyExists");
      return;
    }
    userCode_ = std::string(*found);
    if (isSocial(logonType_)) password_ = userCode_;
    logonWithAccount();
  } else if (logonType_ == kLogonTypeRegistration) {
    registerUser(password_);
  } else if (isSocial(logonType_)) {
    registerUser(std::nullopt);
  } else if (logonType_ == kLogonTypeEmailAddress) {
    stop("OBUnknownEmail");
  }
}

void ZuOnboardingViewController::onFailureWithException(const std::string& transactionId, const ZuException&) {
  // The loading view goes for any failed transaction, but only a failed address check is reported
  // to the user.
  loadingView_->hide();
  if (transactionId == kCheckUserEmailAddress) ZuSignInSupport::alert("", "OBSomethingWentWrong");
}

void ZuOnboardingViewController::registerUser(const std::optional<std::string>& password) {
  try {
    // Needs mapLibraryManager_, which viewDidLoad requires before it makes the mapApiUser_ that
    // asks the question leading here. Only a refusal at the call itself is caught; the result of
    // the registration comes in onRegisteredUserPasswordException.
    mapLibraryManager_->registerUserWithEmailAddressFirstNameLastNamePasswordUserProperties(
        emailAddress_, firstName_, lastName_, password, getMapUserProperties());
  } catch (const ZuException&) {
    // The library refuses to register while an account is logged on.
    stop("OBRegistrationFailed");
  }
}

void ZuOnboardingViewController::onRegisteredUserPasswordException(const std::string& userCode,
                                                                   const std::string& password,
                                                                   const std::optional<ZuException>& exception) {
  if (exception) {
    stop("OBRegistrationFailed");
    return;
  }
  // The code and password answered replace the ones held here. For a social user, registered
  // without a password, this is where password_ gets the one to log on with.
  userCode_ = userCode;
  password_ = password;
  logonWithAccount();
}

void ZuOnboardingViewController::logonWithAccount() {
  // The account is stored before the log-off, so it is already in place whichever way the logon
  // after it ends.
  ZuUser::setUserEmail(emailAddress_);
  ZuUser::setUserCode(userCode_);
  ZuUser::setUserPassword(password_);
  logoffThenLogon();
}

void ZuOnboardingViewController::logoffThenLogon() {
  listen(true);
  ZuVariables::setLoggingIn(true);
  // Must be set before logoff() is called: onLogoff ignores a log-off nobody is waiting for, so an
  // answer given during the call would be lost.
  awaitingLogoff_ = true;
  logonCompleted_ = false;
  mapLibraryManager_->logoff();
}

void ZuOnboardingViewController::onLogoff() {
  // Only the log-off this screen asked for leads to the account logon.
  if (!awaitingLogoff_) return;
  // Cleared first, so that a second log-off event doesn't start a second logon.
  awaitingLogoff_ = false;
  // The same list is sent with the logon and handed to onLogonFailed, which looks up in it what
  // the server was told.
  auto properties = getMapUserProperties();
  std::weak_ptr<ZuOnboardingViewController> weak = self();
  mapLibraryManager_->logonWithAccountUserPasswordUserPropertiesOnLogon(
      userCode_.value_or(""), password_.value_or(""), properties,
      [weak, properties](bool success, bool, const MapLibraryManager::Failure& failure) {
        auto self = weak.lock();
        if (!self) return;
        // A failure is examined for its cause, a success completes the sign-in, and a logon that
        // is neither only takes the loading view away.
        if (failure) {
          self->onLogonFailed(*failure, properties);
        } else if (success) {
          self->onLogon();
        } else {
          self->loadingView_->hide();
        }
      });
}

void ZuOnboardingViewController::onLogonFailed(const ZuException& exception,
                                               const std::vector<std::shared_ptr<MapUserProperty>>& properties) {
  ZuSystemLog::write("Logon failed with exception: " + exception.name() + " - " + exception.reason());
  auto manager = associations();
  // A wrong password may mean that the account was made in another way, so its associations are
  // fetched to give a more helpful alert. Without a store for them the exception falls through to
  // onLogonRefused.
  if (exception.name() == "Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword" && manager) {
    std::weak_ptr<ZuOnboardingViewController> weak = self();
    manager->obtainUserAssociationsWithUserCodeOnObtainedUserAssociations(
        userCode_, [weak](const std::optional<ZuUserAssociationsManager::Associations>& associations,
                          const ZuUserAssociationsManager::Failure& failure) {
          // Logged before the screen is checked, so a failure is still recorded when the screen
          // has gone.
          if (failure) logAssociationsFailure("obtainUserAssociationsWithUserCode", *failure);
          auto self = weak.lock();
          if (!self) return;
          self->loadingView_->hide();
          // The first association of a known type decides, and its return leaves the callback, so
          // just one alert appears. A failed lookup counts as an empty list and ends in the
          // general alert below.
          for (const auto& association : associations.value_or(ZuUserAssociationsManager::Associations{})) {
            switch (association->userAssociationType()) {
              case ZuUserAssociation::kFacebook: return ZuSignInSupport::alert("", "OBAccountRegisteredWithFacebook");
              case ZuUserAssociation::kLinkedIn: return ZuSignInSupport::alert("", "OBAccountRegisteredWithLinkedIn");
              case ZuUserAssociation::kEmailAddress:
                return ZuSignInSupport::alert("", "OBAccountRegisteredWithEmailAddress");
              default: break;
            }
          }
          ZuSignInSupport::alert("", "OBInvalidUserCodeOrPassword");
        });
    return;
  }
  // This rule turns down an account of the wrong user type. The text depends on the UserType that
  // was sent: "0" gives OBAccountIsEmployer, another value or none at all gives
  // OBAccountIsEmployee.
  if (exception.name() == "Tarvix.Rule.Generic.RuleException" && exception.reason() == "0001") {
    std::optional<std::string> userType;
    for (const auto& property : properties) {
      if (property && property->userPropertyCode() == "UserType") {
        userType = property->userPropertyValue();
        break;
      }
    }
    ZuSignInSupport::alert("", userType == "0" ? "OBAccountIsEmployer" : "OBAccountIsEmployee");
    loadingView_->hide();
    return;
  }
  onLogonRefused(exception);
}

void ZuOnboardingViewController::onLogon() {
  // Lets the steps below run once per attempt, even if the logon is reported more than once. Each
  // way to start an attempt clears the flag first.
  if (logonCompleted_) return;
  logonCompleted_ = true;
  if (userPictureData_ && mapLibraryManager_) {
    // Not waited for: the sign-in goes on at once, and a picture that can't be stored is only
    // logged.
    mapLibraryManager_->modifyUserPictureOnModifiedUserPicture(userPictureData_, [](const MapLibraryManager::Failure& failure) {
      if (failure) ZuSystemLog::write("Failed to modify the UserPicture with error: " + failure->reason());
    });
  }
  // From here on the library's events no longer concern this screen.
  listen(false);
  if (mapLibraryManager_) mapLibraryManager_->setLoginType(mapLibraryLoginType_);
  ZuVariables::setLoggingIn(false);
  loadingView_->hide();
  // Without a user id there is no token to associate with the account. The update runs in the
  // background and doesn't hold up the next screen.
  if (ZuSignInSupport::present(userId_)) updateUserAssociations();
  if (!getTourDocument()) {
    onFinishedOnboarding();
    return;
  }
  // onFinishedOnboarding sets this on the other path; the way to the tour doesn't pass through it.
  ZuStatic::setHasFinishedOnboarding(true);
  toTourDocument(true);
}

void ZuOnboardingViewController::updateUserAssociations() {
  auto strong = associations();
  if (!strong) return;
  const std::int32_t type = associationTypeOf(logonType_);
  // The callback is handed to this same manager, so a strong pointer in it could keep the manager
  // alive through its own callback.
  std::weak_ptr<ZuUserAssociationsManager> manager = strong;
  std::weak_ptr<ZuOnboardingViewController> weak = self();
  strong->obtainUserAssociationsWithUserCodeOnObtainedUserAssociations(
      userCode_, [manager, weak, type, userId = userId_](
                     const std::optional<ZuUserAssociationsManager::Associations>& obtained,
                     const ZuUserAssociationsManager::Failure& failure) {
        if (failure) logAssociationsFailure("obtainUserAssociationsWithUserCode", *failure);
        auto associations = manager.lock();
        auto self = weak.lock();
        // Stopping on a failure matters because the whole list is written back: going on without
        // the obtained one would replace it with the single new association.
        if (failure || !obtained || !associations || !self) return;
        ZuUserAssociationsManager::Associations updated;
        bool found = false;
        for (const auto& association : *obtained) {
          auto kept = association;
          // An association of the same type gets the new user id and keeps its place; other types
          // pass unchanged. With Facebook "x" and e-mail "y" stored, a Facebook sign-in as "z"
          // writes Facebook "z" and e-mail "y", and a LinkedIn sign-in adds a third.
          if (association->userAssociationType() == type) {
            kept = std::make_shared<ZuUserAssociation>(userId, type);
            found = true;
          }
          if (self->keepsUpdatedAssociation(*kept)) updated.push_back(kept);
        }
        // Added without asking keepsUpdatedAssociation, which only filters what was already
        // stored.
        if (!found) updated.push_back(std::make_shared<ZuUserAssociation>(userId, type));
        associations->modifyUserAssociationsWithUserAssociationsOnModifiedUserAssociations(
            updated, [](const ZuUserAssociationsManager::Failure& failure) {
              if (failure) logAssociationsFailure("modifyUserAssociationsWithUserAssociations", *failure);
            });
      });
}

// --- Forgotten password ----------------------------------------------------------------

void ZuOnboardingViewController::onResetUserPassword(const ZuValue::Dictionary& values) {
  if (!mapLibraryManager_) return;
  std::weak_ptr<ZuOnboardingViewController> weak = self();
  // The reset runs in three steps: the address is turned into a user code, the account's
  // associations are checked, and only then is the password reset.
  mapLibraryManager_->checkUserEmailAddressOnCheckUserEmailAddress(
      textOf(values, "email"), [weak](const std::optional<std::string>& userCode, const MapLibraryManager::Failure& failure) {
        auto self = weak.lock();
        if (!self) return;
        if (auto refusal = self->resetRefusal(userCode, failure)) {
          alertText(*refusal);
          return;
        }
        // Holds its own copies of the weak pointer and the user code, because it may run from the
        // association callback, after this one has returned.
        auto reset = [weak, userCode] {
          auto self = weak.lock();
          if (!self) return;
          self->mapLibraryManager_->resetUserPasswordWithUserCodeOnResetUserPassword(
              userCode, [weak](bool, const MapLibraryManager::Failure& failure) {
                auto self = weak.lock();
                if (!self) return;
                if (!failure) {
                  alertText(kResetSent);
                } else if (failure->name() == "EmailDoesntExist") {
                  alertText(kResetAddressUnknown);
                } else {
                  alertText(kResetFailed);
                  self->loadingView_->hide();
                }
              });
        };
        auto manager = self->associations();
        // Without a store the social check can't be made, and the reset goes ahead.
        if (!manager) return reset();
        manager->obtainUserAssociationsWithUserCodeOnObtainedUserAssociations(
            userCode, [reset](const std::optional<ZuUserAssociationsManager::Associations>& associations, const auto&) {
              // An account linked to Facebook or LinkedIn gets an alert naming that network and no
              // reset. A failed lookup counts as no associations, so the reset still runs.
              for (const auto& association : associations.value_or(ZuUserAssociationsManager::Associations{})) {
                if (association->userAssociationType() == ZuUserAssociation::kFacebook) {
                  return ZuSignInSupport::alert("", "OBAccountRegisteredWithFacebook");
                }
                if (association->userAssociationType() == ZuUserAssociation::kLinkedIn) {
                  return ZuSignInSupport::alert("", "OBAccountRegisteredWithLinkedIn");
                }
              }
              reset();
            });
      });
}
