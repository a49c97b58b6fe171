/*
 * Behaviour shared by screens as free functions that take the screen: bar styling, notification
 * clean-up, orientation and the opening of documents announced by a notification. openDocument
 * either pushes the document at once or shows a banner whose tap pushes it. Work that outlives the
 * call holds the screen weakly, and the app's services are looked up at each use, so a step
 * without them is skipped.
 */
#include "ui/ZuBaseScreen.h"

#include <variant>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuInAppBanner.h"
#include "ui/ZuSupportFunctions.h"

namespace ZuBaseScreen {

namespace {

constexpr int kAppBannerStyle = 5;
constexpr double kBannerSeconds = 4.0;

// Empty both for a missing key and for a value that is not a string, so callers need only test for
// empty.
std::string textIn(const ZuValue::Dictionary& info, const char* key) {
  auto it = info.find(key);
  if (it == info.end()) return {};
  const auto* text = std::get_if<std::string>(&it->second.storage());
  return text ? *text : std::string();
}

// "ShowNotification": YES when absent.
bool showsBanner(const ZuValue::Dictionary& info) {
  auto it = info.find("ShowNotification");
  if (it == info.end()) return true;
  return ZuVapraSettings::boolValueOf(it->second);
}

std::string openedFolderDocumentId() {
  auto services = ZuAppServices::installed();
  return services ? services->openedFolderDocumentId() : std::string();
}

// The maker of the screen of that document in the app's style, made now for that record.
ZuAppServices::DocumentScreenMaker prepareDocumentScreen(const std::string& id, const std::string& recordId) {
  auto services = ZuAppServices::installed();
  if (!services) return nullptr;
  ZuDocumentScreenRequest request;
  request.folderDocumentId = id;
  request.folderDocumentObjectId = recordId;
  return services->prepareDocumentScreen(request);
}

// Does nothing when the screen has gone, has no navigation controller or there is no maker; a
// banner may be tapped long after its screen was left.
void push(const std::weak_ptr<UIViewController>& weakScreen, const ZuAppServices::DocumentScreenMaker& make) {
  auto screen = weakScreen.lock();
  auto navigation = screen ? screen->navigationController() : nullptr;
  if (!navigation || !make) return;
  if (auto document = make()) navigation->pushViewControllerAnimated(document, true);
}

}  // namespace

void handOverNavigationController(UIViewController& screen) {
  if (auto services = ZuAppServices::installed())
    services->setBeaconNavigationController(screen.navigationController());
}

void styleBarButtonItems(UIViewController& screen) {
  auto item = screen.navigationItem();
  // Without a configured colour the items keep their present tint. The items must already be set,
  // as only existing ones are changed.
  if (auto foreground = ZuVapraSettings::bundleString("NavigationBarForegroundColor")) {
    auto tint = ZuSupportFunctions::colorFromString(foreground);
    if (auto left = item->leftBarButtonItem()) left->setTintColor(tint);
    if (auto right = item->rightBarButtonItem()) right->setTintColor(tint);
  }
  if (auto icon = ZuVapraSettings::bundleString("NavigationBarMenuIconName")) {
    if (auto left = item->leftBarButtonItem()) left->setImage(UIImage::imageNamed(*icon));
  }
}

void hideNavigationBarWhenConfigured(UIViewController& screen) {
  if (!ZuVapraSettings::bundleBool("HideNavigationBar")) return;
  if (auto navigation = screen.navigationController()) navigation->setNavigationBarHiddenAnimated(true, false);
}

void willDisappear(const UIViewController& screen) {
  auto center = NSNotificationCenter::defaultCenter();
  center->removeObserverNameObject(&screen, kOnOpenFolderDocument);
  center->removeObserverNameObject(&screen, kOnOpenPushedDocument);
  // Drops every remaining registration of this screen, whatever its name, so a screen that comes
  // back must register again to receive notifications.
  center->removeObserver(&screen);
}

void openDocument(UIViewController& screen, const NSNotification& notification, bool pushed) {
  const std::string id = textIn(notification.userInfo, "FolderDocumentId");
  const std::string name = textIn(notification.userInfo, "FolderDocumentName");
  const bool showBanner = showsBanner(notification.userInfo);
  // A pushed document's style is made once, now, for the record it names.
  ZuAppServices::DocumentScreenMaker pushedMaker;
  // Runs before the checks below, so the style is prepared even when the document turns out to be
  // open already.
  if (pushed) pushedMaker = prepareDocumentScreen(id, textIn(notification.userInfo, "FolderDocumentObjectId"));

  const std::string opened = openedFolderDocumentId();
  if (!opened.empty() && opened == id) return;  // on screen already
  if (id.empty()) return;

  std::weak_ptr<UIViewController> weakScreen = screen.weak_from_this();
  // The style of a folder document is made when it is opened.
  auto makerNow = [id, pushed, pushedMaker]() -> ZuAppServices::DocumentScreenMaker {
    // For a folder document the maker is built when this lambda is called: at once without a
    // banner, or at the tap with one.
    return pushed ? pushedMaker : prepareDocumentScreen(id, "");
  };
  if (!showBanner) return push(weakScreen, makerNow());
  auto services = ZuAppServices::installed();
  if (!services) return;

  // The handler must be passed in before the banner exists, so both share this slot, which is
  // filled once makeBanner returns. It is weak because a banner that owned itself through its
  // handler would never be freed.
  auto weakBanner = std::make_shared<std::weak_ptr<ZuInAppBanner>>();
  auto banner = services->makeBanner(kAppBannerStyle, name, "", kBannerSeconds, [weakBanner, weakScreen, id, makerNow] {
    if (auto tapped = weakBanner->lock()) tapped->dismiss();
    // Asked again because the user may have opened the same document while the banner was up;
    // without this a second copy would be pushed.
    if (openedFolderDocumentId() == id) return;
    push(weakScreen, makerNow());
  });
  if (!banner) return;
  *weakBanner = banner;
  if (auto delegate = UIApplication::sharedApplication()->delegate()) {
    if (auto window = delegate->window()) window->addSubview(banner);
  }
  banner->setPresentFromTop(true);
  banner->show();
}

bool shouldAutorotate() { return ZuVapraSettings::shouldAutorotate(); }

std::uint32_t supportedInterfaceOrientations() {
  // Device and interface landscape are mirrored in UIKit: turning the device left turns the
  // content right, hence the crossed masks for 3 and 4. Values without a case, 1 and 2 among them,
  // allow all orientations.
  switch (ZuVapraSettings::getStartUpDeviceOrientation()) {
    case 3:  // landscape left
      return UIInterfaceOrientationMaskLandscapeRight;
    case 4:  // landscape right
      return UIInterfaceOrientationMaskLandscapeLeft;
    case 5:  // face up
      return UIInterfaceOrientationMaskPortrait;
    case 6:  // face down
      return UIInterfaceOrientationMaskPortraitUpsideDown;
    default:
      return UIInterfaceOrientationMaskAll;
  }
}

// Does nothing before services are installed.
void recordUserInput() {
  if (auto services = ZuAppServices::installed()) services->didReceiveInput();
}

}  // namespace ZuBaseScreen
