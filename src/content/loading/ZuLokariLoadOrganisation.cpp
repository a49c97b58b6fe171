/*
 * Drives the loading screen as a small state machine around the preloader. viewDidLoad settles the
 * organisation code and looks for a stored organisation; if there is none, a server check runs and
 * ends in onChecked. Both ways lead to loadDocuments, which either routes at once or starts a full
 * load whose reports come back through the registered handler. Every path to a next screen goes
 * through toOrganisation. viewIsActive_ decides whether it may navigate, and
 * hasLoadedOrganisation_ makes a later return to this screen remove it from the stack.
 */
#include "content/loading/ZuLokariLoadOrganisation.h"

#include <utility>

#include "app/ZuSideMenuItemsSource.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/loading/ZuVapraLoader.h"
#include "content/loading/internal/ZuWeakLoadingHandler.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuLoadFailureView.h"
#include "ui/ZuLoadingView.h"

namespace {

// Looks the key up in the bundle's default string table; the English text is the fallback for a
// key without a translation.
std::string text(const char* key, const char* english) {
  return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, english, std::nullopt);
}

}  // namespace

// The condition is evaluated before either pointer is moved, so both are still intact when tested.
// If one manager is missing, preloader_ stays null, and the methods that can run in that state
// test for it.
ZuLokariLoadOrganisation::ZuLokariLoadOrganisation(
    std::shared_ptr<ZuOrganisationManager> organisationManager,
    std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager)
    : preloader_(
          organisationManager && lokariFolderDocumentManager
              ? std::make_shared<ZuVapraLoader>(std::move(organisationManager), std::move(lokariFolderDocumentManager))
              : nullptr) {}

std::shared_ptr<ZuOrganisation> ZuLokariLoadOrganisation::organisation() const {
  return preloader_ ? preloader_->organisation() : nullptr;
}

void ZuLokariLoadOrganisation::viewDidLoad() {
  // shared_from_this() requires that a shared_ptr already owns the screen, so it cannot be built
  // on the stack.
  loadingView_ = ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(view()->bounds(),
                                                                                         shared_from_this(), false);
  view()->addSubview(loadingView_);
  loadingView_->show();
  // Decided once here. viewWillDisappear later overwrites customOrganisationCode_, so tryAgain
  // relies on this flag to know where the code came from.
  configuredCode_ = !customOrganisationCode_;
  organisationCode_ = configuredCode_ ? ZuVapraSettings::getOrganisationCode().value_or("") : *customOrganisationCode_;
  // Without the managers (no logon yet) the screen only shows its loading view.
  if (preloader_ && !preloader_->takeStoredOrganisationWithCode(organisationCode_)) checkOrganisationCode();
  ZuViewController::viewDidLoad();
}

void ZuLokariLoadOrganisation::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  viewIsActive_ = true;
  if (hasLoadedOrganisation_ && navigationController()) navigationController()->setNavigationBarHidden(true);
  // Listening lasts from here until viewWillDisappear or until toOrganisation routes, whichever
  // comes first.
  registerHandlers();
}

void ZuLokariLoadOrganisation::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  viewIsActive_ = true;
  if (hasLoadedOrganisation_) {
    // Back on a screen that has done its work: it leaves the stack.
    if (auto navigation = navigationController()) {
      auto screens = navigation->viewControllers();
      std::erase(screens, shared_from_this());
      navigation->setViewControllersAnimated(screens, false);
      navigation->setNavigationBarHidden(false);
    }
    return;
  }
  // Starts the load when viewDidLoad found a stored organisation. If the server check is still
  // running there is no organisation yet, and onChecked makes this call instead.
  if (organisation()) loadDocuments();
}

void ZuLokariLoadOrganisation::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  viewIsActive_ = false;
  // Leaves an optional that holds an empty string, not an empty optional. That is why the routing
  // tests for both before it picks the custom organisation.
  customOrganisationCode_ = "";
  unregisterHandlers();
}

void ZuLokariLoadOrganisation::registerHandlers() {
  if (!preloader_) return;
  // Created once and reused, so that unregistering passes the same object that was registered.
  if (!handler_) {
    handler_ = std::make_shared<ZuWeakLoadingHandler<ZuLokariLoadOrganisation>>(
        std::static_pointer_cast<ZuLokariLoadOrganisation>(shared_from_this()));
  }
  preloader_->lokariFolderDocumentManager()->registerUpdateHandler(handler_);
}

void ZuLokariLoadOrganisation::unregisterHandlers() {
  // A handler exists only if registerHandlers got past its preloader_ test, so preloader_ can be
  // used here without another one.
  if (!handler_) return;
  preloader_->lokariFolderDocumentManager()->unregisterUpdateHandler(handler_);
}

// ---- Reports

void ZuLokariLoadOrganisation::checkOrganisationCode() {
  // The callback holds the screen weakly: a pending check does not keep a closed screen alive, and
  // an answer that arrives after it is gone is ignored.
  std::weak_ptr<ZuLokariLoadOrganisation> weak = std::static_pointer_cast<ZuLokariLoadOrganisation>(shared_from_this());
  ZuOrganisationCodeCheck::checkOrganisationCodeOnChecked(preloader_->organisationManager(), organisationCode_,
                                                          [weak](const ZuOrganisationCodeCheck::Result& result) {
                                                            if (auto self = weak.lock()) self->onChecked(result);
                                                          });
}

void ZuLokariLoadOrganisation::onChecked(const ZuOrganisationCodeCheck::Result& result) {
  if (result.outcome != ZuOrganisationCodeCheck::Outcome::kRead) {
    loadingFailed(result.outcome);
    return;
  }
  // An answer ends the run of failures, so a later outage starts again from the first delay.
  retryDelay_.reset();
  preloader_->takeReadOrganisation(result.organisation);
  loadDocuments();
}

void ZuLokariLoadOrganisation::onFinishedLoadingFoldersFolderDocuments(const FolderIds& folderIds,
                                                                       const Documents& folderDocuments) {
  // The preloader takes the report first, because the test below reads the loading state it keeps.
  preloader_->onFinishedLoadingFoldersFolderDocuments(folderIds, folderDocuments);
  // A root load without documents has no media step to wait for.
  if (!folderIds && (!folderDocuments || folderDocuments->empty())) preloader_->onFinishedLoadingMediaForDocuments({});
  // This and the media report each test that the other half is done, so the one that finishes last
  // routes. If documents end while media still load, nothing happens here and
  // onFinishedLoadingMediaForDocuments moves on.
  if (!preloader_->mediaLoading() && !preloader_->lokariFolderDocumentManager()->loadingUserRootFolders()) {
    toOrganisation();
  }
}

void ZuLokariLoadOrganisation::onFinishedLoadingMediaForDocuments(
    const std::vector<std::shared_ptr<ZuDocument>>& documents) {
  preloader_->onFinishedLoadingMediaForDocuments(documents);
  if (!preloader_->documentsLoading() && !preloader_->lokariFolderDocumentManager()->loadingUserRootFolders()) {
    toOrganisation();
  }
}

void ZuLokariLoadOrganisation::onLoadMediaReadyWithFolderId(bool, const std::string&) {
  // Does not wait for the documents and media states as the two reports above do.
  if (viewIsActive_) toOrganisation();
}

// ---- Loading and routing

void ZuLokariLoadOrganisation::loadDocuments() {
  if (!organisation()) return;
  preloader_->clearCachesWhenDue();
  // viewDidAppear can call this again during a load; the running load carries on and its reports
  // do the routing.
  if (preloader_->documentsLoading() || preloader_->mediaLoading()) return;
  preloader_->setOrganisationCodeOnStores();
  if (organisation()->organisationFilesLoaded) {
    // Must be set before toOrganisation, since checkForRefresh reads it while routing.
    refreshInBackground_ = true;
    toOrganisation();
    return;
  }
  preloader_->startFullLoad();
}

void ZuLokariLoadOrganisation::toOrganisation() {
  if (!preloader_) return;
  preloader_->takeStoredOrganisationWithCode(preloader_->organisationCode());
  if (auto organisation = preloader_->organisation()) {
    // Persisted with the flag set, so the next start finds it in loadDocuments and skips the full
    // load.
    organisation->organisationFilesLoaded = true;
    preloader_->organisationManager()->persistOrganisation(organisation);
    ZuVariables::setSelectedOrganisation(organisation);
  }
  // From now on viewDidAppear takes this screen off the navigation stack instead of loading again.
  hasLoadedOrganisation_ = true;
  if (ZuVariables::showStartupAdvertisement()) {
    if (auto services = ZuAppServices::installed()) services->showAdvertisement();
  }
  // By this point the organisation is stored and selected; a screen that is not showing skips only
  // the menu notice and the navigation.
  if (!isViewLoaded() || !viewIsActive_) return;
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  // Cleared before navigating, so a further report cannot push a second screen on top of the
  // first.
  viewIsActive_ = false;
  unregisterHandlers();

  // Tests only that the key exists, whatever its value, unlike bundleBool.
  auto present = [](const char* key) { return NSBundle::mainBundle()->objectForInfoDictionaryKey(key).has_value(); };
  // Taken until both onboarding and tour are finished: with onboarding done and the tour still
  // open, this branch runs again.
  if (ZuVapraSettings::bundleBool("OnboardingEnabled") &&
      !(ZuStatic::hasFinishedOnboarding() && ZuStatic::hasFinishedTour())) {
    checkForRefresh();
    auto services = ZuAppServices::installed();
    auto navigation = services ? navigationController() : nullptr;
    if (auto onboarding = navigation ? services->makeOrganisationOnboardingScreen() : nullptr) {
      navigation->pushViewControllerAnimated(onboarding, false);
    }
  } else if (present("CustomRootFolderName") ||
             (present("CustomRootFolderNameContaining") && hasCustomRootFolderNameContaining())) {
    loadingView_->hide();
    routeWithSegue("toCustomRootFolder");
  } else if (ZuVapraSettings::bundleBool("UseProjectFolder")) {
    if (storyboard()) pushScene(*storyboard(), "ZuSlidingMenu");
  } else if (customOrganisationCode_ && !customOrganisationCode_->empty()) {
    toCustomOrganisation();
    checkForRefresh();
  } else if (ZuVapraSettings::hasTabBar()) {
    routeWithSegue("toTabBar");
  } else if (ZuSideMenuItemsSource::registeredSideMenuItems()) {
    // Loaded inside a live menu: the menu stays and the organisation shows.
    routeWithSegue(ZuVapraSettings::bundleString("OrganisationLoadedCustomSegueIdentifier")
                       .value_or("toOrganisationDocument"));
  } else {
    routeWithSegue("toOrganisation");
  }
}

void ZuLokariLoadOrganisation::routeWithSegue(const std::string& identifier) {
  // The segue goes first; the refresh is only scheduled, so it does not hold up the transition.
  performSegueWithIdentifierSender(identifier, shared_from_this());
  checkForRefresh();
}

bool ZuLokariLoadOrganisation::hasCustomRootFolderNameContaining() const {
  return preloader_ && preloader_->hasCustomRootFolderNameContaining();
}

void ZuLokariLoadOrganisation::toCustomOrganisation() {
  if (auto main = UIStoryboard::storyboardWithName("Main")) pushScene(*main, "customOrganisationTabBar");
}

void ZuLokariLoadOrganisation::pushScene(UIStoryboard& storyboard, const std::string& identifier) {
  auto navigation = navigationController();
  // Without a navigation controller there is nothing to push onto, and the loading screen stays.
  if (!navigation) return;
  try {
    navigation->pushViewControllerAnimated(storyboard.instantiateViewControllerWithIdentifier(identifier), false);
  } catch (const ZuException&) {
    // A build without the scene stays on the loading screen.
  }
}

void ZuLokariLoadOrganisation::checkForRefresh() {
  // Only an organisation that was already loaded needs this. After a full load the flag is still
  // false and the data is fresh.
  if (!refreshInBackground_ || !preloader_) return;
  // Held weakly, so the delayed task does not keep the manager alive if it is released within that
  // second.
  std::weak_ptr<ZuLokariFolderDocumentManager> loader = preloader_->lokariFolderDocumentManager();
  NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(1.0), [loader] {
    if (auto strong = loader.lock()) strong->refreshAll();
  });
}

void ZuLokariLoadOrganisation::loadingFailed(ZuOrganisationCodeCheck::Outcome outcome) {
  using Outcome = ZuOrganisationCodeCheck::Outcome;
  std::string message;
  switch (outcome) {
    case Outcome::kNoCode:
      message = text("OrganisationCheckNoCode", "This app has no organisation set up.");
      break;
    case Outcome::kNotValid:
      message = text("OrganisationCheckNotValid", "The server does not know the organisation code") + " \"" +
                organisationCode_ + "\".";
      break;
    case Outcome::kRefused:
      message = text("OrganisationCheckRefused", "The server refused to load the organisation.");
      break;
    // onChecked does not pass kRead here; it is listed so that the switch covers each outcome.
    case Outcome::kRead:
    case Outcome::kUnanswered:
      message = text("OrganisationCheckUnanswered", "The organisation could not be reached.");
      break;
  }
  // Only this outcome is retried without a tap. The other failures leave retry_ unset and wait for
  // the button.
  if (outcome == Outcome::kUnanswered) {
    const ZuDuration delay = retryDelay_.next();
    message += "\n" + text("OrganisationCheckTryingAgainIn", "Trying again in") + " " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(delay).count()) + " s.";
    retry_ = NSRunLoop::mainRunLoop()->performAfterDelay<ZuLokariLoadOrganisation>(
        std::static_pointer_cast<ZuLokariLoadOrganisation>(shared_from_this()), delay,
        [](ZuLokariLoadOrganisation& screen) {
          // The task is already running, so its id is dropped first; otherwise tryAgain would try
          // to cancel it.
          screen.retry_.reset();
          screen.tryAgain();
        });
  }
  if (loadingView_) loadingView_->hide();
  // Built at the first failure and kept, so the button's action is added once and later failures
  // only change the message.
  if (!failureView_) {
    failureView_ = std::make_shared<ZuLoadFailureView>(view()->bounds());
    failureView_->retryButton()->addTargetActionForControlEvents(
        std::static_pointer_cast<ZuLokariLoadOrganisation>(shared_from_this()), &ZuLokariLoadOrganisation::tryAgain,
        UIControlEventTouchUpInside);
  }
  failureView_->setMessage(message);
  view()->addSubview(failureView_);
}

void ZuLokariLoadOrganisation::tryAgain() {
  // A tap on the button may come before the timer fires; cancelling the task prevents a second
  // check soon after this one.
  if (retry_) NSRunLoop::mainRunLoop()->cancelTask(*retry_);
  retry_.reset();
  if (failureView_) failureView_->removeFromSuperview();
  if (loadingView_) loadingView_->show();
  // The setting may have changed meanwhile.
  if (configuredCode_) {
    organisationCode_ = ZuVapraSettings::getOrganisationCode().value_or("");
  }
  // Storage is asked again first, so an organisation that has been stored since the failure loads
  // without a server call.
  if (preloader_ && preloader_->takeStoredOrganisationWithCode(organisationCode_)) {
    loadDocuments();
  } else if (preloader_) {
    checkOrganisationCode();
  }
}

void ZuLokariLoadOrganisation::prepareForSegueSender(UIStoryboardSegue& segue, const std::any&) {
  const auto& identifier = segue.identifier();
  // viewWillAppear may have hidden the bar, and these two destinations need it visible. Other
  // segues leave it as it is.
  if ((identifier == "toCustomRootFolder" || identifier == "toTabBar") && navigationController()) {
    navigationController()->setNavigationBarHidden(false);
  }
}
