/*
 * Lays out a welcome screen as a document viewer with two stacked buttons at its foot, and passes
 * the screen's appearing and disappearing on to the viewer. loadView must run before viewDidLoad,
 * which takes the go button's frame as the measure for the Twitter button and for the viewer's
 * height. The go button is held weakly and lives through its superview, while the other two views
 * are also owned here. Each button calls back into this object, one to show an alert and one to
 * follow the segue.
 */
#include "editions/nebri/ZuNebriWelcome.h"

#include "app/ZuSocialMediaButton.h"
#include "app/ZuStatic.h"
#include "app/ZuStatusBarStyle.h"
#include "app/ZuVariables.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kButtonMargin = 15;
constexpr CGFloat kButtonHeight = 44;
// Gap between the two buttons; with the button height it makes the 59 points between their top
// edges (15 + 44).
constexpr CGFloat kTwitterGap = 15;

}  // namespace

void ZuNebriWelcome::loadView() {
  ZuViewController::loadView();
  const CGRect bounds = view()->bounds();
  // At the foot, so that the viewer ends where the Twitter button starts.
  auto go = std::make_shared<UIButton>(
      CGRect{kButtonMargin, bounds.height() - kButtonHeight, bounds.width() - 2 * kButtonMargin, kButtonHeight});
  // The flexible top margin keeps the button at the foot when the view is resized; the flexible
  // width keeps both side margins.
  go->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  go->setTitleForState(ZuVapraSettings::localizedString("NebriWelcomeButtonGo"), UIControlStateNormal);
  go->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  go->titleLabel()->setFont(UIFont::boldSystemFontOfSize(17));
  auto color = UIColor::colorFromHex(ZuVapraSettings::bundleString("NavigationBarBackgroundColor").value_or(""));
  // A null colour from the bundle's hex text falls back to the app's foreground colour.
  go->setBackgroundColor(color ? color : KemColor::appForegroundColor());
  go->addTargetActionForControlEvents(std::static_pointer_cast<ZuNebriWelcome>(shared_from_this()),
                                      &ZuNebriWelcome::buttonGoPressed, UIControlEventTouchUpInside);
  view()->addSubview(go);
  // The outlet is weak, so the view must hold the button first: it keeps the button alive once
  // this method's own pointer goes.
  setButtonGo(go);
}

void ZuNebriWelcome::viewDidLoad() {
  setTitle(ZuVapraSettings::localizedString("NebriWelcomeTitle"));
  // The first screen of the edition: nothing to go back to.
  navigationItem()->setHidesBackButton(true);
  view()->setBackgroundColor(UIColor::whiteColor());
  auto go = buttonGo();
  // Without a go button the sums below start from an empty rectangle along the bottom edge.
  const CGRect goFrame = go ? go->frame() : CGRect{0, view()->bounds().height(), view()->bounds().width(), 0};
  // As large as the go button, 59 points above it.
  buttonTwitter_ = std::make_shared<ZuSocialMediaButton>(
      CGRect{goFrame.minX(), goFrame.minY() - kTwitterGap - kButtonHeight, goFrame.width(), goFrame.height()},
      ZuSocialMediaButton::kTwitter);
  buttonTwitter_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  buttonTwitter_->addTargetActionForControlEvents(std::static_pointer_cast<ZuNebriWelcome>(shared_from_this()),
                                                  &ZuNebriWelcome::buttonTwitterPressed, UIControlEventTouchUpInside);
  view()->addSubview(buttonTwitter_);

  auto organisation = ZuVariables::getSelectedOrganisation();
  const CGRect bounds = view()->bounds();
  // The height comes from the views' sizes, not from the go button's position: in a view 700 high
  // it is 700 - 44 - 44 - 15 = 597. With the go button at y 600 the Twitter button starts at 541,
  // so the viewer reaches beneath it and the order of the subviews matters.
  documentViewer_ = ZuDocumentViewer::
      initWithFrameDocumentCodeFolderIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
          {0, 0, bounds.width(), bounds.height() - goFrame.height() - buttonTwitter_->frame().height() - kTwitterGap},
          "WelcomeDocument", organisation ? organisation->organisationRootFolderId.value_or("") : "", {}, true, false,
          false, 0, false, shared_from_this(), ZuStatic::getDocumentViewerStyle());
  documentViewer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(documentViewer_);
  // Both buttons lie above the viewer.
  view()->bringSubviewToFront(buttonTwitter_);
  if (go) view()->bringSubviewToFront(go);
  ZuViewController::viewDidLoad();
}

void ZuNebriWelcome::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The scene shows the bar that the sign-in hid.
  if (auto navigation = navigationController()) {
    navigation->setNavigationBarHiddenAnimated(false, animated);
    ZuStatusBarStyle::overBars();
  }
  if (documentViewer_) documentViewer_->viewWillAppear();
}

void ZuNebriWelcome::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (documentViewer_) documentViewer_->viewWillDisappear();
}

void ZuNebriWelcome::buttonTwitterPressed() {
  ZuSupportFunctions::showAlertWithTitleAndText("", "Twitter login is no longer supported.");
}

void ZuNebriWelcome::buttonGoPressed() { performSegueWithIdentifierSender(kGoSegue, {}); }
