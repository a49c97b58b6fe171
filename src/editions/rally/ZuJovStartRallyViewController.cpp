/*
 * Shows one rally before its start, lets the member enter the start code and opens the running
 * rally. The selected folder object supplies the texts and the rally id, and the rally itself
 * comes from the shared manager, which may still be fetching it. Until it is there, checkRally()
 * looks again on a timer and keeps the loading view up. updateView() fills the labels and decides
 * whether today is the rally's day, then updateVisibilities() picks the visible controls from that
 * and the rally's state. The object has to be set before the view loads, since the first check
 * uses its id.
 */
#include "editions/rally/ZuJovStartRallyViewController.h"

#include <algorithm>
#include <chrono>

#include "app/ZuInternetConnection.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/ZuJovRallyRowParts.h"
#include "editions/rally/ZuJovRallyViewController.h"
#include "editions/rally/ZuJovRoute.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "runtime/NSDate.h"
#include "runtime/NSMutableString.h"
#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuDropdownNotification.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kStartMargin = 20;
constexpr CGFloat kStartFieldHeight = 44;

// Makes a label and adds it to the parent at once. Zero lines means no limit in UIKit, so long
// names wrap instead of being cut to one line.
std::shared_ptr<UILabel> label(UIView& parent, CGFloat size, bool bold, std::shared_ptr<UIColor> colour) {
  auto made = std::make_shared<UILabel>();
  made->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
  made->setTextColor(std::move(colour));
  made->setNumberOfLines(0);
  parent.addSubview(made);
  return made;
}

// A missing app object or connection manager counts as offline, just like a network status of 0.
bool isReachable() {
  auto lokari = ZuStatic::lokari();
  auto connection = lokari ? lokari->getInternetConnectionManager() : nullptr;
  return connection && connection->currentNetworkStatus() != 0;
}

}  // namespace

// The id is read once here and kept, as every later call to the manager goes by it. Without an
// object the id is empty.
void ZuJovStartRallyViewController::setSelectedFolderDocumentObject(
    std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject) {
  folderDocumentObject_ = std::move(folderDocumentObject);
  rallyId_ = folderDocumentObject_
                 ? ZuJovRallyRowParts::valueOf(ZuJovRallyRowParts::valuesOf(*folderDocumentObject_), "RallyId")
                 : "";
}

// The order matters: the controls must exist before their texts are set, and the loading view is
// added after them so that it lies on top. checkRally() comes last because it may hide the loading
// view or show the rally's name as title.
void ZuJovStartRallyViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setEdgesForExtendedLayout(UIRectEdgeNone);
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  buildViews();
  setTitle(ZuVapraSettings::localizedString("JovStartRally"));
  startCodeTextField()->setPlaceholder(ZuVapraSettings::localizedString("JovStartCode"));
  enterStartCodeLabel()->setText(ZuVapraSettings::localizedString("JovEnterStartCode"));
  startRallyButton()->setTitleForState(ZuVapraSettings::localizedString("JovStartTheRally"), UIControlStateNormal);
  resetRallyButton()->setTitleForState(ZuVapraSettings::localizedString("JovResetRally"), UIControlStateNormal);
  // updateView() changes this only when the record has a readable date, so a rally without one
  // stays inactive and offers no start.
  isActive_ = false;
  loadingView_ = ZuLoadingView::loadingViewWithFrameLoadingDescription(view()->bounds(), ZuVapraSettings::localizedString("JovRallyIsLoading"));
  view()->addSubview(loadingView_);
  updateView();
  checkRally();
}

void ZuJovStartRallyViewController::buildViews() {
  auto& root = *view();
  // Serves as delegate and button target. shared_from_this() needs the controller to be owned by a
  // shared_ptr already, so the views cannot be built from its constructor.
  auto self = std::static_pointer_cast<ZuJovStartRallyViewController>(shared_from_this());
  rallyTitleLabel_ = label(root, 22, true, KemColor::blackTextColor());
  rallyLocationLabel_ = label(root, 16, false, KemColor::grayTextColor());
  rallyDateLabel_ = label(root, 16, false, KemColor::grayTextColor());
  auto icon = std::make_shared<UIImageView>();
  icon->setImageNamed("IconContactPersonDepartment");
  ZuJovRallyRowParts::tintProviderIcon(*icon);
  root.addSubview(icon);
  rallyProviderIconImageView_ = icon;
  rallyProviderLabel_ = label(root, 16, false, KemColor::grayTextColor());
  enterStartCodeLabel_ = label(root, 16, true, KemColor::blackTextColor());
  auto field = std::make_shared<UITextField>();
  field->setBorderStyle(UITextBorderStyle::RoundedRect);
  field->setBackgroundColor(UIColor::whiteColor());
  field->setDelegate(self);
  root.addSubview(field);
  startCodeTextField_ = field;
  auto start = UIButton::buttonWithType(UIButtonType::System);
  start->setBackgroundColor(UIColor::colorFromHex("2E7D32"));
  start->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  start->addTargetActionForControlEvents(self, &ZuJovStartRallyViewController::didPressStartRallyButton,
                                         UIControlEventTouchUpInside);
  root.addSubview(start);
  startRallyButton_ = start;
  rallyUnavailableLabel_ = label(root, 16, false, KemColor::grayTextColor());
  auto reset = UIButton::buttonWithType(UIButtonType::System);
  reset->addTargetActionForControlEvents(self, &ZuJovStartRallyViewController::didPressResetRallyButton,
                                         UIControlEventTouchUpInside);
  root.addSubview(reset);
  resetRallyButton_ = reset;
}

void ZuJovStartRallyViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGFloat width = view()->bounds().size.width - 2 * kStartMargin;
  CGFloat y = kStartMargin;
  // The shown parts stack from the top, so that no gap stands where a part is hidden.
  auto place = [&](const std::shared_ptr<UIView>& view, CGFloat x, CGFloat w, CGFloat height, CGFloat gap) {
    view->setFrame({x, y, w, height});
    if (!view->isHidden()) y += height + gap;
  };
  place(rallyTitleLabel(), kStartMargin, width, 28, 8);
  place(rallyLocationLabel(), kStartMargin, width, 20, 4);
  place(rallyDateLabel(), kStartMargin, width, 20, 4);
  // Placed without moving y, because the icon shares its row with the provider label: 3 points
  // above and below its 14 fill the row of 20.
  rallyProviderIconImageView()->setFrame({kStartMargin, y + 3, 14, 14});
  // Starts 20 points further right and is 20 narrower, so its right edge stays in line with the
  // other labels.
  place(rallyProviderLabel(), kStartMargin + 20, width - 20, 20, 24);
  place(enterStartCodeLabel(), kStartMargin, width, 40, 8);
  place(startCodeTextField(), kStartMargin, width, kStartFieldHeight, 12);
  place(startRallyButton(), kStartMargin, width, kStartFieldHeight, 12);
  place(rallyUnavailableLabel(), kStartMargin, width, 60, 12);
  place(resetRallyButton(), kStartMargin, width, kStartFieldHeight, 0);
  loadingView_->setFrame(view()->bounds());
}

// On a return to this screen the rally is fetched again, since it may have been started, finished
// or replaced in the meantime. The first appearance skips this, as viewDidLoad() has already
// filled the view.
void ZuJovStartRallyViewController::viewWillAppear(bool animated) {
  if (hasViewAppeared()) {
    rally_ = ZuJovRallyManager::sharedManager()->getRallyWithId(rallyId_);
    updateView();
  }
  ZuViewController::viewWillAppear(animated);
}

// True only while a next look is scheduled; a timer that is set but no longer valid does not
// count.
bool ZuJovStartRallyViewController::isCheckingRally() const { return checkRallyTimer_ && checkRallyTimer_->isValid(); }

// Each call ends in one of four ways: the rally is there, there is no connection, the manager no
// longer has it queued, or another look is scheduled. The first three hide the loading view and
// end the waiting.
void ZuJovStartRallyViewController::checkRally() {
  checkRallyTimer_.reset();
  // Looks in the manager before asking for a connection, so a rally it already holds opens offline
  // too. A rally already held here is kept.
  if (!rally_) rally_ = ZuJovRallyManager::sharedManager()->getRallyWithId(rallyId_);
  if (rally_) {
    setTitle(rally_->rallyName.value_or(""));
    updateVisibilities();
    loadingView_->hide();
    return;
  }
  if (!isReachable()) {
    loadingView_->hide();
    ZuDropdownNotification::showDescriptionNotificationWithDescription(
        ZuVapraSettings::localizedString("JovRallyNotLoadedNoConnection"));
    return;
  }
  // The manager drops a rally whose load failed: looking again would wait for ever.
  const auto& queued = ZuJovRallyManager::sharedManager()->queuedRallyIds();
  if (std::find(queued.begin(), queued.end(), rallyId_) == queued.end()) {
    loadingView_->hide();
    ZuDropdownNotification::showDescriptionNotificationWithDescription(
        ZuVapraSettings::localizedString("JovRallyLoadFailed"));
    return;
  }
  loadingView_->show();
  // The manager stores the rally once it has fetched it; the screen only looks.
  std::weak_ptr<ZuJovStartRallyViewController> weak =
      std::static_pointer_cast<ZuJovStartRallyViewController>(shared_from_this());
  // Not repeating: each unsuccessful look schedules the next one itself, so leaving checkRally()
  // early is all it takes to stop.
  checkRallyTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      std::chrono::duration_cast<ZuDuration>(std::chrono::duration<double>(kCheckRallyInterval)), false,
      [weak](NSTimer&) {
        if (auto self = weak.lock()) self->checkRally();
      });
}

// Fills the labels from the folder object alone, so the screen has its texts even before the rally
// is loaded. Without an object the values are an empty map.
void ZuJovStartRallyViewController::updateView() {
  const auto values = folderDocumentObject_ ? ZuJovRallyRowParts::valuesOf(*folderDocumentObject_)
                                            : std::map<std::string, std::string>{};
  const auto date = NSString::toDate(ZuJovRallyRowParts::valueOf(values, "RallyDate"));
  std::string unavailable = ZuVapraSettings::localizedString("JovRallyUnavailable");
  if (date) {
    rallyDateLabel()->setText(ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(
        *date, ZuDateFormatter::Style::Short, ZuDateFormatter::Style::None));
    // Only a difference of 0 days makes the rally active, so both the day before and the day after
    // show the unavailable text. The result holds until the next updateView().
    isActive_ = NSDate::daysBetweenDateAndDate(*date, NSRunLoop::mainRunLoop()->wallNow()) == 0;
    NSMutableString::replaceOccurrencesOfStringWithString(
        unavailable, "{RallyDate}",
        ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(*date, ZuDateFormatter::Style::Long,
                                                                    ZuDateFormatter::Style::None));
  } else {
    rallyDateLabel()->setText("-");
  }
  rallyTitleLabel()->setText(ZuJovRallyRowParts::valueOf(values, "RallyName"));
  rallyLocationLabel()->setText(ZuJovRallyRowParts::valueOf(values, "RouteName"));
  rallyProviderLabel()->setText(
      ZuJovRallyRowParts::providerText(ZuJovRallyRowParts::valueOf(values, "RallyProviderName")));
  // Set before updateVisibilities(), which replaces this text when the rally is finished. The
  // other way round, the finished message would be lost.
  rallyUnavailableLabel()->setText(unavailable);
  updateVisibilities();
}

// Chooses the controls by the rally's state. A rally not loaded yet is treated as not started, so
// on its day the code field and start button are already shown.
void ZuJovStartRallyViewController::updateVisibilities() {
  const std::int32_t state = rally_ ? rally_->rallyState : ZuJovRally::kNotStarted;
  switch (state) {
    // isActive_ plays no part here: a rally that is under way can be continued on another day, and
    // without entering the code again.
    case ZuJovRally::kRunning:
      startRallyButton()->setTitleForState(ZuVapraSettings::localizedString("Continue"), UIControlStateNormal);
      startRallyButton()->setHidden(false);
      enterStartCodeLabel()->setHidden(true);
      startCodeTextField()->setHidden(true);
      rallyUnavailableLabel()->setHidden(true);
      break;
    case ZuJovRally::kFinished:
      // Reuses the label of the unavailable text for the finished message.
      rallyUnavailableLabel()->setText(ZuVapraSettings::localizedString("JovRallyFinished"));
      rallyUnavailableLabel()->setHidden(false);
      enterStartCodeLabel()->setHidden(true);
      startCodeTextField()->setHidden(true);
      startRallyButton()->setHidden(true);
      break;
    case ZuJovRally::kNotStarted:
      ZuSystemLog::write("[ZuJovStartRallyViewController] Rally didn't start yet");
      enterStartCodeLabel()->setHidden(!isActive_);
      startCodeTextField()->setHidden(!isActive_);
      startRallyButton()->setHidden(!isActive_);
      // On another day the member reads why there is no start.
      rallyUnavailableLabel()->setHidden(isActive_);
      break;
    // An unknown state leaves the controls as they were.
    default:
      break;
  }
  // Hidden views take up no room in the stack, so a change of visibility has to bring a new
  // layout.
  view()->setNeedsLayout();
}

// Runs the checks in order and stops at the first that fails with a notification, leaving the
// rally unchanged. A running rally goes straight on, before the code is looked at, because its
// code field is hidden.
void ZuJovStartRallyViewController::startRally() {
  view()->endEditing(true);
  if (!rally_) {
    // Only reachable offline on the rally's day: nothing can start without the rally.
    ZuDropdownNotification::showDescriptionNotificationWithDescription(
        ZuVapraSettings::localizedString("JovRallyNotLoadedNoConnection"));
    return;
  }
  if (rally_->rallyState == ZuJovRally::kRunning) {
    toRally();
    return;
  }
  const std::string code = startCodeTextField()->text();
  if (code.empty()) {
    ZuDropdownNotification::showDescriptionNotificationWithDescription(
        ZuVapraSettings::localizedString("JovEmptyStartCode"));
    return;
  }
  // Null when the rally has no route or the route has no start node; the code is then not
  // compared, and any text that is not empty starts the rally.
  auto startNode = rally_->route ? rally_->route->getStartRallyRouteNode() : nullptr;
  // hasCode() is asked before the optional code is dereferenced. Both sides are lowercased, so
  // "ab12" matches "AB12".
  if (startNode && startNode->hasCode() &&
      NSString::lowercaseString(code) != NSString::lowercaseString(*startNode->routeNodeCode)) {
    ZuDropdownNotification::showDescriptionNotificationWithDescription(
        ZuVapraSettings::localizedString("JovInvalidStartCode"));
    return;
  }
  rally_->start();
  if (startNode) startNode->routeNodeState = ZuJovRouteNode::kFinished;
  // Handed to the manager after both changes, so that what it receives is already started and has
  // its start node finished.
  ZuJovRallyManager::sharedManager()->setRally(rally_);
  toRally();
}

// The run screen gets the same rally object, not a copy, and gets it before it is pushed. Without
// a navigation controller nothing opens.
void ZuJovStartRallyViewController::toRally() {
  auto run = std::make_shared<ZuJovRallyViewController>();
  run->setRally(rally_);
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(run, true);
}

// The Return key takes the same path as the start button, with the same checks.
bool ZuJovStartRallyViewController::textFieldShouldReturn(UITextField&) {
  startRally();
  return true;
}

// Asks for confirmation before the rally is deleted. Cancel has no handler and so changes nothing.
void ZuJovStartRallyViewController::didPressResetRallyButton() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("", ZuVapraSettings::localizedString("JovResetRallyConfirm"),
                                                                                UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Cancel"), UIAlertActionStyle::Cancel, nullptr));
  // The alert can outlast the screen, so its handler holds the screen weakly and does nothing once
  // it is gone.
  std::weak_ptr<ZuJovStartRallyViewController> weak =
      std::static_pointer_cast<ZuJovStartRallyViewController>(shared_from_this());
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler("Reset", UIAlertActionStyle::Default, [weak](UIAlertAction&) {
    auto self = weak.lock();
    if (!self) return;
    // Deletes by id, which works even if the rally was never loaded here. The screen is then
    // closed, since it may still hold the deleted rally.
    ZuJovRallyManager::sharedManager()->deleteRallyWithId(self->rallyId());
    if (auto navigation = self->navigationController()) navigation->popViewControllerAnimated(true);
  }));
  ZuSupportFunctions::presentAlert(alert);
}
