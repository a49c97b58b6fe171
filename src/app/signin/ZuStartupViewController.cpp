/*
 * Shows the launch image while the library comes up, then goes on to the login, the onboarding or
 * the menu step as the login type says. Loading the view starts a poll that runs until the library
 * exists; login types that need it then log on anonymously first. The next step may be known
 * before the screen has appeared, so each show method passes through mayShow, which notes the step
 * for viewDidAppear to carry out. Failures offer an alert whose Retry button takes up the same
 * step again.
 */
#include "app/signin/ZuStartupViewController.h"

#include <chrono>
#include <utility>

#include "app/ZuInternetConnection.h"
#include "app/ZuStatic.h"
#include "app/ZuLokari.h"
#include "ui/ZuSupportFunctions.h"
#include "app/signin/ZuFlowManager.h"
#include "app/signin/ZuLoginViewController.h"
#include "app/signin/ZuSignInSupport.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuLoadingView.h"

namespace {

// The pause between two looks for the library. One that is there after 600 ms is found on the
// fourth look, at about 750 ms.
constexpr auto kStartupLibraryPoll = std::chrono::milliseconds(250);

// An alert with an empty title and one button that runs `retry`. A screen
// still loading shows it once its window is up.
void showRetryAlert(const std::shared_ptr<UIViewController>& screen, const std::string& textKey,
                    std::function<void()> retry) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("", ZuSignInSupport::text(textKey),
                                                                               UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      ZuSignInSupport::text("Retry"), UIAlertActionStyle::Default, [retry](UIAlertAction&) { retry(); }));
  // A screen without a window cannot present yet, which is the case when the check runs from
  // viewDidLoad; the alert then waits for a later turn of the main loop.
  if (screen->view()->window()) {
    screen->presentViewControllerAnimatedCompletion(alert, true, nullptr);
    return;
  }
  std::weak_ptr<UIViewController> weak = screen;
  NSRunLoop::mainRunLoop()->postTask([weak, alert] {
    if (auto shown = weak.lock()) shown->presentViewControllerAnimatedCompletion(alert, true, nullptr);
  });
}

}  // namespace

void ZuStartupViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // The image view must exist before the library check, which may raise an alert or choose the
  // next step at once.
  setupView();
  initMapLibraryManager();
}

void ZuStartupViewController::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  // Set before the switch, since the show methods ask mayShow; with the flag still false they
  // would only note their step again and nothing would open.
  viewDidAppear_ = true;
  switch (startupShowState_) {
    case kMenu: showMenu(); break;
    case kOnboarding: showOnboarding(); break;
    case kLogin: showLogin(); break;
    default: break;
  }
}

void ZuStartupViewController::setupView() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  loadingImageView_ = std::make_shared<UIImageView>(view()->bounds());
  view()->addSubview(loadingImageView_);
  showLaunchImage();
}

void ZuStartupViewController::showLaunchImage() {
  auto name = getSplashImageNameForOrientation(UIInterfaceOrientation::Portrait);
  auto image = name ? UIImage::imageNamed(*name) : nullptr;
  loadingImageView_->setImage(image);
  // Without a name for this screen size the image view is hidden and the plain background shows.
  loadingImageView_->setHidden(!name);
}

std::optional<std::string> ZuStartupViewController::getSplashImageNameForOrientation(
    UIInterfaceOrientation orientation) {
  return ZuLoadingView::splashImageNameForSizeOrientation(UIScreen::mainScreen()->bounds().size, orientation);
}

void ZuStartupViewController::initMapLibraryManager() {
  auto lokari = ZuStatic::lokari();
  auto connectivity = lokari ? lokari->getInternetConnectionManager() : nullptr;
  // Checked on a first run only, and skipped when there is no connectivity object. This branch
  // ends the polling; just the alert's Retry button starts it again.
  if (ZuStatic::getIsFirstRun() && connectivity && connectivity->connection() == 1) {
    showConnectionRequired();
    return;
  }
  if (lokari && lokari->getMapLibraryManager()) {
    checkLoginType();
    return;
  }
  // Said once the screen shows, over it.
  if (viewDidAppear_) ZuSignInSupport::tellOnceWithoutApplicationCode(toldNoApplicationCode_);
  // Each round runs the whole method again, so the root, the connection and the library are all
  // looked at afresh.
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuStartupViewController>(
      std::dynamic_pointer_cast<ZuStartupViewController>(shared_from_this()), kStartupLibraryPoll,
      [](ZuStartupViewController& screen) { screen.initMapLibraryManager(); });
}

void ZuStartupViewController::showConnectionRequired() {
  std::weak_ptr<ZuStartupViewController> weak = std::dynamic_pointer_cast<ZuStartupViewController>(shared_from_this());
  // The handler holds the screen weakly, as the alert it belongs to is presented by that same
  // screen and would otherwise keep it alive.
  showRetryAlert(shared_from_this(), "NoConnectionFound", [weak] {
    if (auto self = weak.lock()) self->initMapLibraryManager();
  });
}

void ZuStartupViewController::checkLoginType() {
  // Type 3 logs on first and reaches the onboarding through goOnAfterLogon, while type 5 goes
  // there without a logon. Types 2 and 4 leave the logon to the login screen.
  switch (ZuFlowManager::getLoginType()) {
    case 0:
    case 1:
    case 3: logonAnonymous(); break;
    case 2:
    case 4: showLogin(); break;
    case 5: showOnboarding(); break;
    default: break;  // the launch image stays
  }
}

void ZuStartupViewController::logonAnonymous() {
  auto library = ZuSignInSupport::library();
  if (!library) return;
  // A library that is already logged on, or busy with it, is not asked again; the screen goes
  // straight to its next step.
  if (library->state() != MapLibraryManager::kLoggedOff) {
    goOnAfterLogon();
    return;
  }
  std::weak_ptr<ZuStartupViewController> weak = std::dynamic_pointer_cast<ZuStartupViewController>(shared_from_this());
  library->logonAnonymousWithOnLogon([weak](bool success, bool, const MapLibraryManager::Failure& failure) {
    auto self = weak.lock();
    if (!self) return;
    // A logon that reports no failure but no success either counts as failed. Retry enters
    // logonAnonymous again, so the state is checked anew before another attempt.
    if (failure || !success) {
      showRetryAlert(self, "ErrorDescriptionLogonAnonymousNoConnection", [weak] {
        if (auto self = weak.lock()) self->logonAnonymous();
      });
      return;
    }
    self->goOnAfterLogon();
  });
}

void ZuStartupViewController::goOnAfterLogon() {
  // The login type is read again here instead of being passed through the logon; of the types that
  // come this way, 0 and 1 lead to the menu.
  if (ZuFlowManager::getLoginType() == 3) {
    showOnboarding();
  } else {
    showMenu();
  }
}

bool ZuStartupViewController::mayShow(ShowState state) {
  // With login type 2 and the library ready at load time, showLogin first only notes kLogin here;
  // viewDidAppear then sets the flag and calls showLogin again, which now pushes the screen.
  if (viewDidAppear_) return true;
  startupShowState_ = state;
  return false;
}

// No screen follows the menu step of a code-built start: the start screen
// with its launch image stays, and says once why nothing else comes.
void ZuStartupViewController::showMenu() {
  if (!mayShow(kMenu)) return;
  ZuSystemLog::write("Show menu");
  // viewDidAppear runs a noted menu step each time the screen appears; exchange returns the old
  // flag while setting it, so the alert comes up just the first time.
  if (std::exchange(toldNoMenu_, true)) return;
  ZuSupportFunctions::showAlertWithTitleAndText(
      "", NSBundle::mainBundle()->localizedStringForKeyValueTable(
              "ErrorDescriptionNoStartMenu",
              "This app has no menu to show after its start without sign-in. Its setting \"LoginType\" chooses "
              "how it starts.",
              std::nullopt));
}

// A build without the onboarding screen keeps the decision and the start.
void ZuStartupViewController::showOnboarding() {
  if (!mayShow(kOnboarding)) return;
  ZuSystemLog::write("Show onboarding");
  auto services = ZuAppServices::installed();
  auto navigation = navigationController();
  if (!services || !navigation) return;
  // The onboarding screen may be null, in which case nothing is pushed and the launch image stays.
  if (auto onboarding = services->makeOnboardingScreen()) navigation->pushViewControllerAnimated(onboarding, false);
}

void ZuStartupViewController::showLogin() {
  if (!mayShow(kLogin)) return;
  ZuSystemLog::write("Show login");
  // Pushed without animation, so the launch image gives way to the login at once. Without a
  // navigation there is nothing to push on and the start screen stays.
  if (auto navigation = navigationController()) {
    navigation->pushViewControllerAnimated(std::make_shared<ZuLoginViewController>(), false);
  }
}
