/*
 * Shows a loading view while an organisation and its folder documents are fetched, then routes to
 * the screen that the bundle settings call for. An unknown organisation goes through validation,
 * reading and loading, each started by the report of the one before; a known one starts loading
 * once the view has appeared. Two flags, for documents and for media, hold the routing back until
 * both are done. Reports arrive through one handler, registered while the screen is in view. After
 * routing, the screen takes itself off the navigation stack the next time it appears.
 */
#include "content/ZuLokariLoadOrganisation.h"

#include <utility>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/internal/ZuWeakLoadingHandler.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuLoadingView.h"

ZuLokariLoadOrganisation::ZuLokariLoadOrganisation(
    std::shared_ptr<ZuOrganisationManager> organisationManager,
    std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager)
    : organisationManager_(std::move(organisationManager)),
      lokariFolderDocumentManager_(std::move(lokariFolderDocumentManager)) {}

void ZuLokariLoadOrganisation::viewDidLoad() {
  loadingView_ = ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(view()->bounds(),
                                                                                         shared_from_this(), false);
  view()->addSubview(loadingView_);
  loadingView_->show();
  // A custom code wins over the bundle's as soon as it is set, even when it is empty.
  organisationCode_ = customOrganisationCode_ ? *customOrganisationCode_
                                              : ZuVapraSettings::bundleString("OrganisationCode").value_or("");
  // Without the managers (no logon yet) the screen only shows its loading view.
  if (organisationManager_ && lokariFolderDocumentManager_) {
    organisation_ = organisationManager_->getOrganisationWithCode(organisationCode_);
    // The answer comes back through onValidOrganisationCode, by way of the handler that
    // viewWillAppear registers.
    if (!organisation_) organisationManager_->validateOrganisationCode(organisationCode_);
  }
  ZuViewController::viewDidLoad();
}

void ZuLokariLoadOrganisation::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  viewIsActive_ = true;
  // The screen is about to leave the stack, so its bar stays hidden until viewDidAppear has
  // removed it.
  if (hasLoadedOrganisation_ && navigationController()) navigationController()->setNavigationBarHidden(true);
  registerHandlers();
}

void ZuLokariLoadOrganisation::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  viewIsActive_ = true;
  if (hasLoadedOrganisation_) {
    // Back on a screen that has done its work: it leaves the stack.
    if (auto navigation = navigationController()) {
      auto screens = navigation->viewControllers();
      // With a stack of home and this screen, only home is left. The change is not animated, so
      // the user does not see this screen go.
      std::erase(screens, shared_from_this());
      navigation->setViewControllersAnimated(screens, false);
      navigation->setNavigationBarHidden(false);
    }
    return;
  }
  // Loading waits until now because toOrganisation routes only while the view is active. An
  // organisation still unknown here is loaded from onReadOrganisation instead.
  if (organisation_) loadDocuments();
}

void ZuLokariLoadOrganisation::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // Keeps a report that arrives late from pushing a screen while this one is out of view.
  viewIsActive_ = false;
  customOrganisationCode_ = "";
  unregisterHandlers();
}

void ZuLokariLoadOrganisation::registerHandlers() {
  if (!organisationManager_ || !lokariFolderDocumentManager_) return;
  // Made once and kept, so that unregistering passes the same pointer that was registered.
  if (!handler_) {
    handler_ = std::make_shared<ZuWeakLoadingHandler<ZuLokariLoadOrganisation>>(
        std::static_pointer_cast<ZuLokariLoadOrganisation>(shared_from_this()));
  }
  organisationManager_->registerUpdateHandler(handler_);
  lokariFolderDocumentManager_->registerUpdateHandler(handler_);
}

void ZuLokariLoadOrganisation::unregisterHandlers() {
  // The handler is created only after both managers were found to exist, so this test covers them
  // too.
  if (!handler_) return;
  organisationManager_->unregisterUpdateHandler(handler_);
  lokariFolderDocumentManager_->unregisterUpdateHandler(handler_);
}

// ---- Reports

void ZuLokariLoadOrganisation::onValidOrganisationCode(bool valid) {
  if (!valid) {
    loadingFailed();
    return;
  }
  organisationManager_->readOrganisationWithOrganisationCode(organisationCode_);
}

void ZuLokariLoadOrganisation::onReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) {
  // A null organisation is how a failed read is reported.
  if (!organisation) {
    loadingFailed();
    return;
  }
  organisation_ = organisation;
  ZuVariables::setSelectedOrganisation(organisation_);
  // loadDocuments sets the code as well, but it returns before that point while a load is still
  // running.
  setOrganisationCodeOnStores();
  loadDocuments();
}

// One of the two reports that finish a load. Whichever comes last finds both flags clear and
// routes, provided the user's root folders are not still loading.
void ZuLokariLoadOrganisation::onFinishedLoadingFoldersFolderDocuments(const FolderIds& folderIds,
                                                                       const Documents& folderDocuments) {
  documentsLoading_ = false;
  // With no folder ids and no documents there is no media to wait for, so the media flag is
  // cleared here. If there are documents, the screen waits for the media report.
  if (!folderIds && (!folderDocuments || folderDocuments->empty())) mediaLoading_ = false;
  if (!mediaLoading_ && !lokariFolderDocumentManager_->loadingUserRootFolders()) toOrganisation();
}

void ZuLokariLoadOrganisation::onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>&) {
  mediaLoading_ = false;
  if (!documentsLoading_ && !lokariFolderDocumentManager_->loadingUserRootFolders()) toOrganisation();
}

void ZuLokariLoadOrganisation::onLoadMediaReadyWithFolderId(bool, const std::string&) {
  // This report routes at once, without looking at the two loading flags.
  if (viewIsActive_) toOrganisation();
}

// ---- Loading and routing

void ZuLokariLoadOrganisation::loadDocuments() {
  // Clearing the loaded mark along with the cache rules out the shortcut below, so everything is
  // fetched again. The callback may be unset, hence the test before the call.
  if (ZuStatic::clearCaches()) {
    if (const auto& clear = lokariFolderDocumentManager_->documentManager().clearCache) clear();
    organisation_->organisationFilesLoaded = false;
  }
  // Both viewDidAppear and onReadOrganisation lead here; a load already under way is not started
  // twice.
  if (documentsLoading_ || mediaLoading_) return;
  setOrganisationCodeOnStores();
  if (organisation_->organisationFilesLoaded) {
    // Set before toOrganisation, because checkForRefresh reads it during the routing.
    refreshInBackground_ = true;
    toOrganisation();
    return;
  }
  // Both flags are raised before refreshAll, so a report made within that call can clear them.
  // Raised afterwards, they would stay set and block the routing.
  documentsLoading_ = true;
  mediaLoading_ = true;
  lokariFolderDocumentManager_->refreshAll();
}

// Needs organisation_ to be set; both callers make sure of that.
void ZuLokariLoadOrganisation::setOrganisationCodeOnStores() {
  if (const auto& set = lokariFolderDocumentManager_->documentManager().setOrganisationCode) {
    set(organisation_->organisationCode);
  }
}

void ZuLokariLoadOrganisation::toOrganisation() {
  if (!organisationManager_) return;
  // Prefers the manager's stored organisation, and keeps the current one if there is none.
  if (auto stored = organisationManager_->getOrganisationWithCode(organisationCode_)) organisation_ = stored;
  if (organisation_) {
    // Persisted so that a later loadDocuments can route straight away and refresh in the
    // background.
    organisation_->organisationFilesLoaded = true;
    organisationManager_->persistOrganisation(organisation_);
    ZuVariables::setSelectedOrganisation(organisation_);
  }
  // Set even if the view is not active; viewDidAppear goes by it to take the screen off the stack.
  hasLoadedOrganisation_ = true;
  // The start-up advertisement would show here; the app has no advertisements yet.
  if (!isViewLoaded() || !viewIsActive_) return;
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  // Cleared before anything is pushed. Together with unregistering, it stops a second report from
  // routing again.
  viewIsActive_ = false;
  unregisterHandlers();

  // Tests only that the key exists; an entry holding false or an empty text still counts as
  // present.
  auto present = [](const char* key) { return NSBundle::mainBundle()->objectForInfoDictionaryKey(key).has_value(); };
  // The first branch that matches wins. Onboarding counts as done only when the tour is finished
  // too: onboarding done and tour not done still ends here.
  if (ZuVapraSettings::bundleBool("OnboardingEnabled") &&
      !(ZuStatic::hasFinishedOnboarding() && ZuStatic::hasFinishedTour())) {
    // The onboarding screen is not part of this build yet: nothing is pushed.
    checkForRefresh();
  } else if (present("CustomRootFolderName") ||
             (present("CustomRootFolderNameContaining") && hasCustomRootFolderNameContaining())) {
    loadingView_->hide();
    routeWithSegue("toCustomRootFolder");
  } else if (ZuVapraSettings::bundleBool("UseProjectFolder")) {
    // A screen that was not made from a storyboard has none to take the scene from, and pushes
    // nothing.
    if (storyboard()) pushScene(*storyboard(), "ZuSlidingMenu");
  } else if (customOrganisationCode_ && !customOrganisationCode_->empty()) {
    toCustomOrganisation();
    // This route pushes its scene without routeWithSegue, so it has to ask for the refresh itself.
    checkForRefresh();
  } else if (ZuVapraSettings::hasTabBar()) {
    routeWithSegue("toTabBar");
  } else {
    // No side menu exists in this build, so its two routes never apply.
    routeWithSegue("toOrganisation");
  }
}

void ZuLokariLoadOrganisation::routeWithSegue(const std::string& identifier) {
  performSegueWithIdentifierSender(identifier, shared_from_this());
  checkForRefresh();
}

// The "containing" key alone is not enough: the organisation must also carry a root folder id,
// otherwise the later routes are tried.
bool ZuLokariLoadOrganisation::hasCustomRootFolderNameContaining() const {
  return organisation_ && !organisation_->organisationCustomRootFolderId.empty();
}

void ZuLokariLoadOrganisation::toCustomOrganisation() {
  if (auto main = UIStoryboard::storyboardWithName("Main")) pushScene(*main, "customOrganisationTabBar");
}

void ZuLokariLoadOrganisation::pushScene(UIStoryboard& storyboard, const std::string& identifier) {
  auto navigation = navigationController();
  // Without a navigation controller there is nothing to push on to, so the call does nothing.
  if (!navigation) return;
  try {
    navigation->pushViewControllerAnimated(storyboard.instantiateViewControllerWithIdentifier(identifier), false);
  } catch (const ZuException&) {
    // A build without the scene stays on the loading screen.
  }
}

void ZuLokariLoadOrganisation::checkForRefresh() {
  // Set only when the files were already loaded. After a full load the data is fresh and no second
  // fetch is queued.
  if (!refreshInBackground_) return;
  // The delayed task holds the manager weakly and does not touch this screen, so neither is kept
  // alive for it. If the manager is gone after the second has passed, nothing happens.
  std::weak_ptr<ZuLokariFolderDocumentManager> loader = lokariFolderDocumentManager_;
  NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(1.0), [loader] {
    if (auto strong = loader.lock()) strong->refreshAll();
  });
}

// Shared end for a refused code and a failed read: it goes back one screen, or just hides the
// loading view when there is no navigation controller.
void ZuLokariLoadOrganisation::loadingFailed() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
  if (loadingView_) loadingView_->hide();
}

void ZuLokariLoadOrganisation::prepareForSegueSender(UIStoryboardSegue& segue, const std::any&) {
  const auto& identifier = segue.identifier();
  // These two targets need the navigation bar visible; "toOrganisation" leaves the bar as it is.
  if ((identifier == "toCustomRootFolder" || identifier == "toTabBar") && navigationController()) {
    navigationController()->setNavigationBarHidden(false);
  }
}
