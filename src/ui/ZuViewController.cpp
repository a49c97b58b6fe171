/*
 * Forwards the screen's life cycle to ZuBaseScreen, calling the UIViewController version first
 * each time, and builds the back button and the title image itself. Loading has a fixed order: the
 * menu item goes first, then the back button may take its place, and the bar items are styled
 * last, when both sides are final. The two document handlers share one ZuBaseScreen call and
 * differ only in its flag.
 */
#include "ui/ZuViewController.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "ui/ZuBaseScreen.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

void ZuViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  ZuBaseScreen::willAppear(std::static_pointer_cast<ZuViewController>(shared_from_this()));
}

void ZuViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  ZuBaseScreen::willDisappear(*this);
}

void ZuViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  hasViewAppeared_ = true;
}

void ZuViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  ZuBaseScreen::handOverNavigationController(*this);
  if (hideMenuButton_) navigationItem()->setLeftBarButtonItem(nullptr);
  setBackButton();
  ZuBaseScreen::styleBarButtonItems(*this);
}

void ZuViewController::setBackButton() {
  auto iconName = ZuVapraSettings::bundleString("NavigationBarBackButtonIconName");
  auto navigation = navigationController();
  // A stack of one has nothing to pop, so the first screen keeps the left item it has.
  if (!iconName || !navigation || navigation->viewControllers().size() < 2) return;

  auto button = std::make_shared<UIButton>(CGRect{0, 0, 32, 32});
  // Equal and opposite insets shift the icon 10 points left and leave its width unchanged.
  button->setContentEdgeInsets({0, -10, 0, 10});
  button->setImageNamedForState(*iconName, UIControlStateNormal, UIImageRenderingMode::AlwaysTemplate);
  // shared_from_this needs a screen that a shared_ptr already owns.
  button->addTargetActionForControlEvents(std::static_pointer_cast<ZuViewController>(shared_from_this()),
                                          &ZuViewController::back, UIControlEventTouchDown);
  if (auto foreground = ZuVapraSettings::bundleString("NavigationBarForegroundColor")) {
    button->setTintColor(ZuSupportFunctions::colorFromString(foreground));
  }
  navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(button));
}

void ZuViewController::back() {
  if (!navigationShouldPopOnBackButton()) return;
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZuViewController::onOpenFolderDocument(const NSNotification& notification) {
  ZuBaseScreen::openDocument(*this, notification, false);
}

void ZuViewController::onOpenPushedDocument(const NSNotification& notification) {
  ZuBaseScreen::openDocument(*this, notification, true);
}

void ZuViewController::setNavigationBarImage(const std::shared_ptr<UIImage>& image) {
  if (!image) return;
  CGSize size = image->size();
  // A bundle without the code also differs from "JQV", so its image is scaled: 100 by 40 pixels at
  // scale 2 become 50 by 20 points.
  if (ZuVapraSettings::bundleString("ApplicationCode") != "JQV") {
    const CGFloat scale = UIScreen::mainScreen()->scale();
    size = {size.width / scale, size.height / scale};
  }
  auto inner = std::make_shared<UIImageView>(CGRect{CGPointZero, size});
  inner->setImage(image);
  auto outer = std::make_shared<UIImageView>(CGRect{CGPointZero, size});
  outer->addSubview(inner);
  navigationItem()->setTitleView(outer);
}

void ZuViewController::hideNavigationBarBottomBorder() {
  auto navigation = navigationController();
  if (!navigation) return;
  // UIKit honours a custom shadow image only beside a custom background image, so both are set.
  auto empty = std::make_shared<UIImage>(0, 0, Bytes());
  navigation->navigationBar()->setBackgroundImageForBarPositionBarMetrics(empty, UIBarPosition::Any,
                                                                          UIBarMetrics::Default);
  navigation->navigationBar()->setShadowImage(empty);
}

bool ZuViewController::shouldAutorotate() const { return ZuBaseScreen::shouldAutorotate(); }

std::uint32_t ZuViewController::supportedInterfaceOrientations() const {
  return ZuBaseScreen::supportedInterfaceOrientations();
}

// The responder chain asks this as an event travels up, so one touch can be recorded more than
// once.
std::shared_ptr<UIResponder> ZuViewController::nextResponder() {
  ZuBaseScreen::recordUserInput();
  return UIViewController::nextResponder();
}
