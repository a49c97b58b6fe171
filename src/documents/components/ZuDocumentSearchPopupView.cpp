/*
 * Shows a search list in a box that springs in over the window, above a dimmed and blurred
 * background, and springs out again. setupSubviews has to run before show, which animates the
 * views it builds; hide reverses show and takes the popup out of the window once the fade ends.
 * Keyboard notifications move the box to the middle of the space that stays free. A restartable
 * one-shot timer lets a search wait until the typing pauses.
 */
#include "documents/components/ZuDocumentSearchPopupView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/UIWindow.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

constexpr CGFloat kNarrowScreenWidth = 640;
constexpr CGFloat kNarrowContainerWidth = 310;
constexpr CGFloat kWideContainerMargin = 60;
constexpr double kDimmingFadeDuration = 0.3;
constexpr CGFloat kDimmedAlpha = 0.9;
// A grouped table takes a height of 0 as a wish for its default spacing, so "no header" and "no
// footer" are given as a tiny positive height.
constexpr CGFloat kLeastPositiveHeight = 0.01;
// The platform's option that lets animated content take touches.
constexpr std::uint32_t kAllowAnimatedContentOption = 1 << 1;

// Moves only the centre, so the box keeps its size. The damping of 0.7 is below 1, which lets the
// box swing a little past its goal before it settles.
void springContainer(double duration, const std::shared_ptr<UIView>& container, CGPoint center) {
  UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
      duration, 0, 0.7, 3, kAllowAnimatedContentOption, [container, center] { container->setCenter(center); },
      nullptr);
}

// Prefers the app delegate's window, as the key window may be a different one, such as that of an
// alert. The result may be null, which show() checks.
std::shared_ptr<UIWindow> searchPopupWindow() {
  auto application = UIApplication::sharedApplication();
  if (const auto& delegate = application->delegate()) {
    if (auto window = delegate->window()) return window;
  }
  return application->keyWindow();
}

}  // namespace

ZuDocumentSearchPopupView::ZuDocumentSearchPopupView(CGRect frame, std::shared_ptr<UIColor> barTintColor,
                                                     std::shared_ptr<UIColor> cancelTitleColor)
    : UIView(frame), barTintColor_(std::move(barTintColor)), cancelTitleColor_(std::move(cancelTitleColor)) {}

void ZuDocumentSearchPopupView::setupSubviews() {
  // Needs a shared_ptr that already owns the popup, so this work cannot be done in the
  // constructor.
  auto self = std::static_pointer_cast<ZuDocumentSearchPopupView>(shared_from_this());
  auto center = NSNotificationCenter::defaultCenter();
  // Both observers stay registered until the fade in hide() has ended.
  center->addObserverSelectorNameObject(self, &ZuDocumentSearchPopupView::keyboardDidShow,
                                        UIKeyboard::kDidShowNotification);
  center->addObserverSelectorNameObject(self, &ZuDocumentSearchPopupView::keyboardWillHide,
                                        UIKeyboard::kWillHideNotification);
  backgroundDimmingView_ = std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Dark, bounds());
  // Starts fully transparent for show() to fade in. A tap on it counts as "Cancel".
  backgroundDimmingView_->setAlpha(0);
  auto tap = std::make_shared<UITapGestureRecognizer>();
  tap->addTargetAction(self, &ZuDocumentSearchPopupView::cancelButtonPressed);
  backgroundDimmingView_->addGestureRecognizer(tap);
  addSubview(backgroundDimmingView_);

  // The screen's width makes the choice, but the wide form is measured from the popup. On a
  // 320-point screen the box is 310 wide; on a 768-point screen with a popup as wide, it is 768 -
  // 60 = 708.
  const CGFloat containerWidth = UIScreen::mainScreen()->bounds().width() <= kNarrowScreenWidth
                                     ? kNarrowContainerWidth
                                     : width() - kWideContainerMargin;
  const CGFloat containerHeight = height() / 2;
  containerView_ = std::make_shared<UIView>(CGRect{0, 0, containerWidth, containerHeight});
  containerView_->layer()->setCornerRadius(3);
  containerView_->setClipsToBounds(true);
  containerView_->setBackgroundColor(KemColor::whiteBackgroundColor());
  // Parks the box out of sight, one popup height below the middle. At a height of 480 the centre
  // is 240 + 480 = 720, so the box, 240 high, reaches from 600 to 840.
  containerView_->setCenter({width() / 2, height() / 2 + height()});
  addSubview(containerView_);

  tableViewHeaderView_ = std::make_shared<UIView>(CGRect{0, 0, containerWidth, kBarHeight});
  tableViewHeaderView_->setBackgroundColor(barTintColor_);
  doneButton_ = std::make_shared<UIButton>();
  doneButton_->setTitleForState(ZuVapraSettings::localizedString("Done"), UIControlStateNormal);
  doneButton_->sizeToFit();
  const CGFloat doneWidth = doneButton_->width() + 16;
  doneButton_->setFrame({containerWidth - doneWidth, 0, doneWidth, kBarHeight});
  doneButton_->addTargetActionForControlEvents(self, &ZuDocumentSearchPopupView::doneButtonPressed,
                                               UIControlEventTouchUpInside);
  // Fills the header up to "Done": in a box 310 wide with "Done" 56 wide, both the bar's width and
  // the start of "Done" are 254.
  searchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, containerWidth - doneWidth, kBarHeight});
  searchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  searchBar_->setTintColor(barTintColor_);
  searchBar_->searchTextField()->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  searchBar_->setDelegate(std::static_pointer_cast<UISearchBarDelegate>(self));
  tableViewHeaderView_->addSubview(searchBar_);
  tableViewHeaderView_->addSubview(doneButton_);
  containerView_->addSubview(tableViewHeaderView_);

  // The header and footer bars each take kBarHeight, and the table gets the rest. The footer
  // starts at the table's lower edge, so the three fill the box exactly.
  tableView_ = std::make_shared<UITableView>(
      CGRect{0, kBarHeight, containerWidth, containerHeight - 2 * kBarHeight}, UITableViewStyle::Grouped);
  tableView_->setBounces(false);
  tableView_->setBackgroundColor(KemColor::whiteBackgroundColor());
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  containerView_->addSubview(tableView_);
  // As its frame has no height, the footer's height is read from the view later, in
  // tableViewHeightForFooterInSection.
  noResultsView_ = std::make_shared<ZuTableViewFooterView>(
      CGRect{0, 0, containerWidth, 0}, ZuVapraSettings::localizedString("NoResults"), NSTextAlignment::Center);

  footerview_ = std::make_shared<UIView>(CGRect{0, tableView_->frame().maxY(), containerWidth, kBarHeight});
  cancelButton_ = std::make_shared<UIButton>(CGRect{0, 0, containerWidth, kBarHeight});
  cancelButton_->setTitleForState(ZuVapraSettings::localizedString("Cancel"), UIControlStateNormal);
  cancelButton_->setTitleColorForState(cancelTitleColor_, UIControlStateNormal);
  cancelButton_->setTitleColorForState(UIColor::grayColor(), UIControlStateHighlighted);
  cancelButton_->titleLabel()->setFont(UIFont::boldSystemFontOfSize(16));
  cancelButton_->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(236.0 / 255, 240.0 / 255, 241.0 / 255, 1));
  cancelButton_->addTargetActionForControlEvents(self, &ZuDocumentSearchPopupView::cancelButtonPressed,
                                                 UIControlEventTouchUpInside);
  footerview_->addSubview(cancelButton_);
  containerView_->addSubview(footerview_);
}

void ZuDocumentSearchPopupView::show() {
  if (auto window = searchPopupWindow()) {
    // The inner views were laid out in setupSubviews from the earlier frame and are not measured
    // again here, so that frame should already have the window's size.
    setFrame(window->frame());
    window->addSubview(shared_from_this());
  }
  performContainerAnimation();
  // The local copy lets the animation hold the dimming view alone and not the popup.
  auto dimming = backgroundDimmingView_;
  UIView::animateWithDurationAnimations(kDimmingFadeDuration, [dimming] { dimming->setAlpha(kDimmedAlpha); });
}

void ZuDocumentSearchPopupView::performContainerAnimation() {
  if (!containerView_) return;
  // Centres the box in the part above the keyboard. With a height of 480 and a keyboard of 216 the
  // middle is 132, so a box 240 high reaches from 12 to 252 and clears the keyboard, which starts
  // at 264.
  const CGFloat middle = isKeyboardVisible_ ? (height() - keyboardHeight_) / 2 : height() / 2;
  springContainer(animationDuration_, containerView_, {width() / 2, middle});
}

void ZuDocumentSearchPopupView::keyboardDidShow(const NSNotification& notification) {
  // Stored before the early return, so a new height that arrives while the keyboard is up is kept
  // for the next move.
  keyboardHeight_ = UIKeyboard::frameEndOfNotification(notification).height();
  if (isKeyboardVisible_) return;
  isKeyboardVisible_ = true;
  performContainerAnimation();
}

void ZuDocumentSearchPopupView::keyboardWillHide(const NSNotification& /*notification*/) {
  // Cleared before the move, which then uses the full height; the stored keyboard height is not
  // read while this is false.
  isKeyboardVisible_ = false;
  performContainerAnimation();
}

void ZuDocumentSearchPopupView::hide() {
  // Stops a waiting search from firing while the popup leaves.
  if (searchTimer_) searchTimer_->invalidate();
  // The same hidden place that setupSubviews gave the box.
  springContainer(animationDuration_, containerView_, {width() / 2, height() / 2 + height()});
  auto dimming = backgroundDimmingView_;
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimationsCompletion(
      kDimmingFadeDuration, [dimming] { dimming->setAlpha(0); },
      [weak](bool) {
        // The strong pointer keeps the popup alive to the end of the block, since
        // removeFromSuperview may drop the window's reference, which can be the last one.
        auto self = weak.lock();
        if (!self) return;
        NSNotificationCenter::defaultCenter()->removeObserver(self.get());
        self->removeFromSuperview();
      });
}

void ZuDocumentSearchPopupView::resetSearchTimer(ZuDuration delay,
                                                 std::function<void(ZuDocumentSearchPopupView&)> fire) {
  // Each call starts the wait afresh. With a delay of 0.5 s and calls at 0, 0.2 and 0.4 s, fire
  // runs once, at 0.9 s.
  if (searchTimer_) searchTimer_->invalidate();
  std::weak_ptr<UIView> weak = weak_from_this();
  searchTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      delay, false, [weak, fire = std::move(fire)](NSTimer&) {
        // The popup is handed to fire as an argument, so callers need not capture it. A strong
        // capture would make a cycle, as the popup holds the timer and the timer holds the block.
        if (auto self = weak.lock()) fire(static_cast<ZuDocumentSearchPopupView&>(*self));
      });
}

void ZuDocumentSearchPopupView::reloadTableViewData() {
  reloadTableViewKeepingKeyboardOfSearchBar(*tableView_, *searchBar_);
}

void ZuDocumentSearchPopupView::reloadTableViewKeepingKeyboardOfSearchBar(UITableView& tableView,
                                                                         UISearchBar& searchBar) {
  // In the modal screen the search bar sits in the table's own section header, so a reload can
  // cost it the keyboard. Giving the keyboard up first and taking it back afterwards lets the
  // person type on; a bar that did not have it must not gain it.
  if (searchBar.isFirstResponder()) {
    searchBar.resignFirstResponder();
    tableView.reloadData();
    searchBar.becomeFirstResponder();
  } else {
    tableView.reloadData();
  }
}

std::string ZuDocumentSearchPopupView::trimmedOfBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Empty or all-blank text ends here; otherwise substr would get npos as its start and throw.
  if (first == std::string::npos) return "";
  // Only spaces and tabs at the ends go. For two blanks, "ab" and one more blank, first is 2 and
  // the last hit is 3, so 3 - 2 + 1 = 2 characters remain.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<CGFloat> ZuDocumentSearchPopupView::tableViewHeightForFooterInSection(UITableView& tableView,
                                                                                    std::int64_t section) {
  // Has to use the same test as the view method below, so that the "NoResults" view gets its full
  // height.
  return tableViewNumberOfRowsInSection(tableView, section) == 0 ? noResultsView_->height() : kLeastPositiveHeight;
}

std::shared_ptr<UIView> ZuDocumentSearchPopupView::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                   std::int64_t section) {
  if (tableViewNumberOfRowsInSection(tableView, section) == 0) return noResultsView_;
  return std::make_shared<UIView>();
}

std::optional<CGFloat> ZuDocumentSearchPopupView::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  // Keeps the grouped table from leaving its default gap above the first row.
  return kLeastPositiveHeight;
}
