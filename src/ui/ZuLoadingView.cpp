/*
 * Covers a screen while something loads, in two forms, one for each constructor: a plain overlay
 * with a centred spinner, and a full-screen view that shows the launch image with a progress ring
 * or a spinner near the bottom. Both start hidden, and show and hide fade them. The full-screen
 * form also hides its controller's navigation bar and brings it back. Progress is stored under a
 * mutex and reaches the ring through tasks on the main run loop. Each form leaves the parts it
 * lacks null, so the methods test for them.
 */
#include "ui/ZuLoadingView.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "platform/foundation/NSBundle.h"

namespace {

constexpr double kFadeSeconds = 1.0;
constexpr CGFloat kRingSide = 80;

bool isTabletScreen() { return UIScreen::mainScreen()->userInterfaceIdiom() == UIUserInterfaceIdiom::Pad; }

// The text of a dictionary entry, or empty.
std::string textOf(const ZuValue::Dictionary& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return {};
  // A value of another type counts as missing, so an ill-typed entry just fails to match; std::get
  // would throw.
  const auto* text = std::get_if<std::string>(&it->second.storage());
  return text ? *text : std::string();
}

}  // namespace

ZuLoadingView::ZuLoadingView(CGRect frame, bool /*showProgress*/, const std::string& /*loadingDescription*/,
                             CGFloat offsetY)
    : UIView(frame) {
  using A = NSLayoutAttribute;
  // A frame with no size means that the parent's layout will decide it, so constraints are used
  // instead of fixed coordinates. Both sides must be zero for this.
  const bool zeroFrame = frame.width() == 0 && frame.height() == 0;
  auto inner = std::make_shared<UIView>(zeroFrame ? CGRectZero : CGRect{0, 0, frame.width(), frame.height()});
  inner->setBackgroundColor(KemColor::defaultBackgroundColor());
  addSubview(inner);

  auto spinner = std::make_shared<UIActivityIndicatorView>(isTabletScreen() ? UIActivityIndicatorViewStyle::WhiteLarge
                                                                      : UIActivityIndicatorViewStyle::White);
  spinner->setColor(KemColor::grayTextColor());
  spinner->startAnimating();
  inner->addSubview(spinner);

  if (zeroFrame) {
    // Without this the autoresizing mask would be turned into constraints of its own, which would
    // conflict with those below.
    inner->setTranslatesAutoresizingMaskIntoConstraints(false);
    spinner->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The inner view is pinned to all four edges and the spinner to its centre, offsetY points
    // lower. The raw this is passed because shared_from_this does not work until the constructor
    // is done.
    NSLayoutConstraint::activateConstraints({
        NSLayoutConstraint::constraintWithItem(inner, A::Left, this, A::Left),
        NSLayoutConstraint::constraintWithItem(inner, A::Top, this, A::Top),
        NSLayoutConstraint::constraintWithItem(inner, A::Right, this, A::Right),
        NSLayoutConstraint::constraintWithItem(inner, A::Bottom, this, A::Bottom),
        NSLayoutConstraint::constraintWithItem(spinner, A::CenterX, inner.get(), A::CenterX),
        NSLayoutConstraint::constraintWithItem(spinner, A::CenterY, inner.get(), A::CenterY, 1, offsetY),
    });
  } else {
    // In a 320 × 480 frame with an offset of 20 the centre is (160, 260), the same place the
    // constraints would give.
    spinner->setCenter({frame.width() * 0.5, frame.height() * 0.5 + offsetY});
  }
  setHidden(true);
}

ZuLoadingView::ZuLoadingView(CGRect frame, const std::shared_ptr<UIViewController>& viewController, bool showProgress)
    : UIView(frame), viewController_(viewController) {
  std::shared_ptr<UIImage> splash;
  if (auto name = splashImageNameForOrientation(UIApplication::sharedApplication()->statusBarOrientation())) {
    splash = UIImage::imageNamed(*name);
  }
  // Used both when no listed launch image fits the frame and orientation and when the one that
  // fits cannot be loaded.
  if (!splash) splash = UIImage::imageNamed(isTabletScreen() ? "LaunchImage_iPad" : "LaunchImage");

  setHidden(true);
  if (viewController) {
    auto navigation = viewController->navigationController();
    // Remembered from before the first show. A bar that was already hidden is then left alone, as
    // hide would otherwise reveal a bar the screen never had.
    navigationBarIsInitiallyHidden_ = navigation && navigation->isNavigationBarHidden();
  }

  // Opaque without a launch image too: the screen below must not show
  // through; dark, for the white ring.
  setBackgroundColor(KemColor::darkGrayBackgroundColor());
  // The launch image fills the view, and the ring or the spinner keeps its
  // place above the bottom, however the view's size changes.
  const CGFloat width = frame.width();
  const CGFloat height = frame.height();
  loadingBackground_ = std::make_shared<UIImageView>(CGRect{0, 0, width, height});
  loadingBackground_->setImage(splash);
  loadingBackground_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(loadingBackground_);
  const std::uint32_t aboveTheBottom =
      UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin;
  if (showProgress) {
    // In a 320 × 480 frame the ring is at x 120 and y 385 and ends 15 points above the bottom. Its
    // centre is 55 points above the bottom, as is that of the spinner in the other branch.
    progressView_ =
        std::make_shared<ZuCircularProgressView>(CGRect{(width - kRingSide) * 0.5, height - 95, kRingSide, kRingSide});
    progressView_->setTintColor(UIColor::whiteColor());
    progressView_->setProgress(0);
    progressViewLabel_ = std::make_shared<UILabel>(CGRect{0, 0, kRingSide, kRingSide});
    // Matches the ring's starting value until the first setProgress arrives.
    progressViewLabel_->setText("0%");
    progressViewLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue-UltraLight", 32));
    progressViewLabel_->setTextAlignment(NSTextAlignment::Center);
    progressViewLabel_->setTextColor(progressView_->tintColor());
    progressViewLabel_->setBackgroundColor(UIColor::clearColor());
    progressView_->setCentralView(progressViewLabel_);
    progressView_->setAutoresizingMask(aboveTheBottom);
    addSubview(progressView_);
  } else {
    loadingActivityIndicator_ =
        std::make_shared<UIActivityIndicatorView>(CGRect{(width - 20) * 0.5, height - 65, 20, 20});
    loadingActivityIndicator_->startAnimating();
    loadingActivityIndicator_->setAutoresizingMask(aboveTheBottom);
    addSubview(loadingActivityIndicator_);
  }
}

std::shared_ptr<ZuLoadingView> ZuLoadingView::loadingViewWithFrame(CGRect frame) {
  return std::make_shared<ZuLoadingView>(frame, false, std::string(), 0);
}

std::shared_ptr<ZuLoadingView> ZuLoadingView::loadingViewWithFrameActivityIndicatorOffsetY(CGRect frame,
                                                                                           CGFloat offsetY) {
  return std::make_shared<ZuLoadingView>(frame, false, std::string(), offsetY);
}

std::shared_ptr<ZuLoadingView> ZuLoadingView::loadingViewWithFrameShowProgress(CGRect frame, bool showProgress) {
  return std::make_shared<ZuLoadingView>(frame, showProgress, std::string(), 0);
}

std::shared_ptr<ZuLoadingView> ZuLoadingView::loadingViewWithFrameLoadingDescription(
    CGRect frame, const std::string& loadingDescription) {
  return std::make_shared<ZuLoadingView>(frame, false, loadingDescription, 0);
}

std::shared_ptr<ZuLoadingView> ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(
    CGRect frame, const std::shared_ptr<UIViewController>& viewController, bool showProgress) {
  return std::make_shared<ZuLoadingView>(frame, viewController, showProgress);
}

std::shared_ptr<UINavigationController> ZuLoadingView::navigationControllerToManage() const {
  auto controller = viewController_.lock();
  // Null when there is no controller, when it has gone since, or when its bar was hidden from the
  // start. In these cases show and hide only fade the view. The navigation controller is looked up
  // at each call, as the screen may have been pushed after this view was made.
  if (!controller || navigationBarIsInitiallyHidden_) return nullptr;
  return controller->navigationController();
}

void ZuLoadingView::show() {
  if (auto navigation = navigationControllerToManage()) navigation->setNavigationBarHiddenAnimated(true, false);
  // Siblings added after this view would otherwise cover it. Before it has a parent there is
  // nothing to reorder.
  if (auto parent = superview()) parent->bringSubviewToFront(shared_from_this());
  UIView::animateWithDurationAnimations(kFadeSeconds, [this] { setHidden(false); });
}

void ZuLoadingView::hide() {
  UIView::animateWithDurationAnimations(kFadeSeconds, [this] { setHidden(true); });
  if (auto navigation = navigationControllerToManage()) navigation->setNavigationBarHiddenAnimated(false, false);
}

void ZuLoadingView::showLoadingIndicator() {
  // Only the full-screen form without progress keeps its spinner in this field; in the other forms
  // this call and its counterpart do nothing.
  if (loadingActivityIndicator_) loadingActivityIndicator_->setHidden(false);
}

void ZuLoadingView::hideLoadingIndicator() {
  if (loadingActivityIndicator_) loadingActivityIndicator_->setHidden(true);
}

void ZuLoadingView::setLoadingViewTextHideLoadingIndicator(const std::string& /*text*/, bool hideLoadingIndicator) {
  if (hideLoadingIndicator) {
    // The parameter has the same name as the method and hides it, so this-> is needed to call the
    // method.
    this->hideLoadingIndicator();
  } else {
    showLoadingIndicator();
  }
}

void ZuLoadingView::setProgress(float progress) {
  // Must come before the upper limit: NaN is not greater than 1, so it would pass that test and
  // end up in the text.
  if (std::isnan(progress)) progress = 0;
  if (progress > 1.0f) progress = 1.0f;
  char text[32];
  // Rounds to whole percent: 0.426 gives "43%", and 1.7, cut to 1 above, gives "100%".
  std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(progress * 100.0f));
  {
    // Value and text change together under the lock, so a reader never pairs a new number with an
    // old text. The lock ends before the task is posted.
    std::lock_guard<std::mutex> lock(progressMutex_);
    progress_ = progress;
    progressString_ = text;
  }
  // The task holds a weak pointer, so a view released before it runs is skipped and not kept alive
  // for it.
  NSRunLoop::mainRunLoop()->postTask([weak = weak_from_this()] {
    if (auto self = weak.lock()) std::static_pointer_cast<ZuLoadingView>(self)->updateProgress();
  });
}

void ZuLoadingView::updateProgress() {
  // Posts once more instead of touching the ring directly, so an update from setProgress passes
  // through two tasks.
  NSRunLoop::mainRunLoop()->postTask([weak = weak_from_this()] {
    if (auto self = weak.lock()) std::static_pointer_cast<ZuLoadingView>(self)->showStoredProgress();
  });
}

void ZuLoadingView::showStoredProgress() {
  // Reads what is stored now, not what was current when the task was posted. If 0.2 and then 0.5
  // are set before the main loop runs, both tasks show 50%.
  std::lock_guard<std::mutex> lock(progressMutex_);
  if (progressView_) progressView_->setProgress(progress_);
  if (progressViewLabel_) progressViewLabel_->setText(progressString_);
}

std::optional<std::string> ZuLoadingView::splashImageNameForOrientation(UIInterfaceOrientation orientation) const {
  return splashImageNameForSizeOrientation(frame().size, orientation);
}

std::optional<std::string> ZuLoadingView::splashImageNameForSizeOrientation(CGSize size,
                                                                           UIInterfaceOrientation orientation) {
  // A bundle without the list, or with something other than an array under the key, gives no name,
  // and the constructor falls back to its fixed image names.
  const ZuValue images = NSBundle::mainBundle()->objectForInfoDictionaryKey("UILaunchImages").value_or(ZuValue());
  const auto* list = std::get_if<ZuValue::Array>(&images.storage());
  if (!list) return std::nullopt;
  const bool landscape =
      orientation == UIInterfaceOrientation::LandscapeLeft || orientation == UIInterfaceOrientation::LandscapeRight;
  for (const auto& item : *list) {
    const auto* entry = std::get_if<ZuValue::Dictionary>(&item.storage());
    if (!entry) continue;
    const CGSize imageSize = CGSizeFromString(textOf(*entry, "UILaunchImageSize"));
    // The listed sizes are in portrait form even for landscape images, so the sides are swapped
    // there: a view of 480 × 320 in landscape matches an entry of {320, 480} marked "Landscape".
    // Sizes must be exactly equal.
    const bool matches = landscape ? imageSize.width == size.height && imageSize.height == size.width
                                   : imageSize.width == size.width && imageSize.height == size.height;
    if (matches && textOf(*entry, "UILaunchImageOrientation") == (landscape ? "Landscape" : "Portrait")) {
      // The first match wins. If it has no name the result is an empty string, not nullopt.
      return textOf(*entry, "UILaunchImageName");
    }
  }
  return std::nullopt;
}
