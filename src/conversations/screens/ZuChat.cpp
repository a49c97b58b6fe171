/*
 * Runs the chat screen around one list, threadItems_, kept newest first, while the thread manager
 * delivers items oldest first, so the loads reverse lists on their way to the table. Three chains
 * of one-shot timers drive it once shown: the poll, the window re-check and the countdown, where
 * one step schedules the next. threadState_ decides the input, header, footer and countdown;
 * updateThreadState computes it and onThreadStateChanged applies it. The cell style, begin time
 * and read-only flag belong before the view loads, since viewDidLoad already uses them. The screen
 * must be owned by a shared_ptr, because its callbacks take weak references through
 * shared_from_this.
 */
#include "conversations/screens/ZuChat.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/ZuThreadInfo.h"
#include "conversations/ZuThreadItem.h"
#include "conversations/screens/ZuThreadItemCell.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/ZuThreadTime.h"
#include "conversations/ZuThreadUserInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableViewCell.h"
#include "runtime/NSDate.h"
#include "settings/KemColor.h"
#include "ui/ZuClockText.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

const char* const kNoItemsText = "Er zijn nog geen berichten.";
const char* const kClosedText = "Deze chat is gesloten.";
const char* const kAnonymousText =
    "Op dit scherm kunt u berichten uitwisselen met anderen. Anoniem berichten uitwisselen is niet toegestaan, u "
    "zult zich eerst moeten registeren";
// The items asked beyond the oldest shown, and the window's default length.
constexpr std::int32_t kOlderPage = 21;
constexpr std::int32_t kDefaultWindowMinutes = 10;
// The window's state is polled rather than timed to the exact moment, so opening or closing can
// show up to about this much late.
constexpr auto kStateRecheck = std::chrono::seconds(15);
constexpr CGFloat kHeaderHeight = 8;

// Used both to dequeue a cell and to create one; the two must match or no cell would be reused.
constexpr const char* kChatCellId = "ChatCell";

// The quoted parts of the patterns are literal separators, and the doubled letters pad to two
// digits, so a begin at 9:05 reads "09:05".
std::string waitingText(std::chrono::system_clock::time_point begin) {
  return "Deze chat is nog gesloten. De chat gaat open op " + NSDate::stringWithDateFormat(begin, "dd'-'MM'-'yyyy") +
         " om " + NSDate::stringWithDateFormat(begin, "HH':'mm") + ".";
}

}  // namespace

ZuChat::ZuChat() = default;

ZuChat::~ZuChat() {
  // A run loop keeps a scheduled timer alive by itself, so dropping the pointers would not cancel
  // it; each one has to be invalidated.
  if (refreshTimer_) refreshTimer_->invalidate();
  if (stateTimer_) stateTimer_->invalidate();
  if (countdownTimer_) countdownTimer_->invalidate();
}

bool ZuChat::marksPeriods() const {
  return threadItemCellStyle_ == 2 || threadItemCellStyle_ == 4 || threadItemCellStyle_ == 5;
}

// ---- Set-up and appearance

void ZuChat::viewDidLoad() {
  ChatInputViewController::viewDidLoad();
  if (threadTitle_) setTitle(threadTitle_);
  if (auto lokari = ZuStatic::lokari()) threadManager_ = lokari->getThreadManager();
  auto table = tableView();
  table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
  table->setBounces(false);
  textView()->setFont(UIFont::fontWithNameSize("HelveticaNeue", 16));

  auto lokari = ZuStatic::lokari();
  auto library = lokari ? lokari->getMapLibraryManager() : nullptr;
  // A missing composition root or library counts as not signed in, so the restriction then applies
  // too unless anonymous chat is allowed.
  if ((!library || library->state() != MapLibraryManager::kAccount) && !isAnonymousChatAllowed_) {
    // Set before setInputEnabled is called, and never cleared in this class: from here on
    // setInputEnabled turns any request to enable into a disable, whatever state the window
    // reaches.
    anonymousRestricted_ = true;
    textView()->setEditable(false);
    setInputEnabled(false);
    ZuSupportFunctions::showAlertWithTitleAndText("", kAnonymousText);
  }

  const CGFloat width = view()->bounds().width();
  noItemsView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, width, 1}, kNoItemsText);
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  table->setBackgroundColor(UIColor::clearColor());
  noItemsView_->setBackgroundColor(UIColor::clearColor());
  // The waiting text is composed once, here. A begin time set after the view has loaded would
  // still move the window but not change these words.
  threadWaitingView_ = std::make_shared<ZuNoItemsView>(
      CGRect{0, 0, width, 1}, threadBeginTime_ ? waitingText(*threadBeginTime_) : std::string());
  threadWaitingView_->setBackgroundColor(UIColor::clearColor());
  threadClosedView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, width, 1}, kClosedText);
  threadClosedView_->setBackgroundColor(UIColor::clearColor());
  if (threadItemCellStyle_ == 3) setInverted(false);

  // Covers the table until showItems hides it, which happens with the first list shown, even an
  // empty one from the cache.
  loadingView_ = ZuLoadingView::loadingViewWithFrame(table->frame());
  view()->addSubview(loadingView_);
  if (threadItemCellStyle_ == 2) {
    // The timeline that the folder-style bubbles hang on, behind the rows.
    const CGRect bounds = table->bounds();
    auto background = std::make_shared<UIView>(CGRect{0, 0, bounds.width(), bounds.height()});
    auto line = std::make_shared<UIView>(CGRect{30, 0, 2, bounds.height()});
    line->setBackgroundColor(KemColor::appThreadItemSelfBackgroundColor());
    background->addSubview(line);
    table->setBackgroundView(background);
  }
  // Comes last because a change of state reads the views built above. Without a window the state
  // stays kNoWindow, which is also its initial value, so nothing is applied here and viewDidAppear
  // does the first load and input set-up.
  updateThreadState();
}

void ZuChat::applyThreadInfo(const ZuThreadInfo& info) {
  // A title given by the caller wins over the thread's own name. The user id is replaced
  // regardless, as the rows need it to tell own items from those of others.
  if (!threadTitle_ || threadTitle_->empty()) setTitle(info.threadName());
  threadUserId_ = info.threadUserId();
}

void ZuChat::viewWillAppear(bool animated) {
  ChatInputViewController::viewWillAppear(animated);
  if (!threadManager_) return;
  auto cached = threadManager_->getThreadInfoWithThreadId(threadId_);
  // With a cached info the title and user id are known at once, so loading need not wait for the
  // request below.
  if (cached) {
    applyThreadInfo(*cached);
    loadNewItems();
  }
  std::weak_ptr<ZuChat> weak = std::static_pointer_cast<ZuChat>(shared_from_this());
  const bool hadCachedInfo = cached != nullptr;
  // Asked even when a cached info was found, so that the title and user id follow the latest one.
  // The callback starts a load only if the cache did not, and does so when the request failed as
  // well: a missing info does not keep the items away.
  threadManager_->obtainThreadInfoWithThreadIdOnObtainedThreadInfo(
      threadId_, [weak, hadCachedInfo](const std::shared_ptr<ZuThreadInfo>& info, const ZuThreadManager::Error&) {
        auto self = weak.lock();
        if (!self) return;
        if (info) self->applyThreadInfo(*info);
        if (!hadCachedInfo) self->loadNewItems();
      });
}

void ZuChat::viewDidAppear(bool animated) {
  ChatInputViewController::viewDidAppear(animated);
  if (threadItemCellStyle_ == 3) {
    setTextInputbarHiddenAnimated(true, false);
  } else if (!anonymousRestricted_) {
    // Makes the text view editable whatever the window's state; onThreadStateChanged at the end of
    // this method then sets the input to what the state allows, so it has to stay after this.
    textView()->setEditable(true);
    textView()->becomeFirstResponder();
    textView()->resignFirstResponder();
  }
  // The re-check stopped when the screen left; it goes on from here.
  if (threadState_ == kNotYetOpen || threadState_ == kOpen) scheduleStateRecheck();
  // Applied even though the state may be unchanged, because viewWillDisappear stopped the poll and
  // the countdown. For kNoWindow and kOpen this loads again, which restarts the poll, and for
  // kOpen it also puts the bar back.
  onThreadStateChanged();
}

void ZuChat::viewWillDisappear(bool animated) {
  ChatInputViewController::viewWillDisappear(animated);
  // The bar hangs in the navigation controller's view, not in this screen's, so it would stay
  // visible over the next screen if it were not removed here.
  stopSpeedChatTimer();
  if (refreshTimer_) refreshTimer_->invalidate();
  refreshTimer_.reset();
  if (stateTimer_) stateTimer_->invalidate();
  stateTimer_.reset();
}

// ---- Items

void ZuChat::showItems(Items newestFirst) {
  threadItems_ = std::move(newestFirst);
  hasShownItems_ = true;
  // Worked out before the reload, because cells created during it receive the flag in their
  // constructor.
  hasUserPicture_ = hasUserPicture();
  tableView()->reloadData();
  scrollToNewest();
  if (loadingView_) loadingView_->hide();
}

void ZuChat::loadNewItems() {
  // Only one load of new items runs at a time. Several triggers can meet here (appearing, a state
  // change, a post, the poll), and two overlapping loads could append the same items twice.
  if (isLoading_ || !threadManager_) return;
  isLoading_ = true;
  // Runs until a list has been shown, which showItems records, so the cache is read for the first
  // list only. The up to 20 cached items come oldest first, are marked in that order, and are
  // reversed for display while the request below is still under way.
  if (!hasShownItems_) {
    Items cached = threadManager_->loadLastCachedItemsWithThreadIdItemCount(threadId_, 20);
    if (marksPeriods()) cached = getThreadItemTimesWithThreadItems(cached);
    std::reverse(cached.begin(), cached.end());
    showItems(std::move(cached));
  }
  std::weak_ptr<ZuChat> weak = std::static_pointer_cast<ZuChat>(shared_from_this());
  threadManager_->loadNewItemsWithThreadIdOnLoadItems(
      threadId_, [weak](const std::optional<Items>& items, std::int32_t, const ZuThreadManager::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error || !items) {
          // The poll chain ends here until the next trigger.
          self->isLoading_ = false;
          return;
        }
        // Read when the answer arrives, not when it was asked, so older pages added in between are
        // kept. With 5, 4, 3 shown and 6, 7 delivered, the list becomes 3, 4, 5, 6, 7 and after
        // the reversal 7, 6, 5, 4, 3. Nothing here removes duplicates; the manager has to deliver
        // only items newer than those shown.
        Items list(self->threadItems_.rbegin(), self->threadItems_.rend());
        list.insert(list.end(), items->begin(), items->end());
        if (self->marksPeriods()) list = self->getThreadItemTimesWithThreadItems(list);
        std::reverse(list.begin(), list.end());
        self->showItems(std::move(list));
        // The next poll is arranged only after a load succeeded, so polls follow one another and
        // never pile up behind a slow request.
        self->refreshTimer();
        self->isLoading_ = false;
      });
}

// Cancels the pending poll at once, then asks the manager for the interval and schedules a single
// shot when the answer comes. loadNewItems calls this again after its next success, which lets the
// interval change from poll to poll.
void ZuChat::refreshTimer() {
  if (refreshTimer_) refreshTimer_->invalidate();
  refreshTimer_.reset();
  if (!threadManager_) return;
  std::weak_ptr<ZuChat> weak = std::static_pointer_cast<ZuChat>(shared_from_this());
  threadManager_->getTimerIntervalWithThreadIdOnGetTimerInterval(
      threadId_, [weak](float seconds, const ZuThreadManager::Error&) {
        auto self = weak.lock();
        // A screen that left while the interval was asked polls no more.
        if (!self || !self->isViewLoaded() || !self->view()->window()) return;
        // Invalidated a second time because two interval requests can overlap: the first answer
        // may have set a timer after the reset above, and replacing the pointer alone would leave
        // that timer running.
        if (self->refreshTimer_) self->refreshTimer_->invalidate();
        self->refreshTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
            ZuClock::seconds(seconds), false, [weak](NSTimer&) {
              if (auto chat = weak.lock()) chat->loadNewItems();
            });
      });
}

void ZuChat::loadMoreThreadItems() {
  // Scrolling calls this repeatedly, so these guards turn away repeats while a page is loading and
  // after the first item has been reached. The check for an empty list also protects the back()
  // below.
  if (isLoading_ || isLoadingMore_ || hasLoadedAllItems_ || threadItems_.empty() || !threadManager_) return;
  isLoadingMore_ = true;
  const std::int32_t oldest = threadItems_.back()->threadItemNumber();
  // Item numbers start at 1, so when the oldest shown is number 1 there is nothing before it to
  // ask for.
  if (oldest == 1) {
    hasLoadedAllItems_ = true;
    return;
  }
  std::weak_ptr<ZuChat> weak = std::static_pointer_cast<ZuChat>(shared_from_this());
  // Both bounds are meant as part of the page: with 50 as the oldest shown, it asks for 29 to 49,
  // which is 21 items.
  threadManager_->loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(
      threadId_, oldest - kOlderPage, oldest - 1,
      [weak](const std::optional<Items>& items, std::int32_t, const ZuThreadManager::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error || !items) {
          const std::string words = "The older messages could not be loaded. Scroll up to try again.";
          // An answer can lack items without carrying an error; the person then sees the same
          // words, but there is no error to pass along.
          if (error) {
            ZuFailureNotice::showAlert("ChatLoadingFailed", words, *error, "[ZuChat] Older messages");
          } else {
            ZuSupportFunctions::showAlertWithTitleAndText("", ZuFailureNotice::wordsFor("ChatLoadingFailed", words));
          }
          self->isLoadingMore_ = false;
          return;
        }
        Items list = self->threadItems_;
        // The page arrives oldest first and is appended backwards: after 52, 51, 50 come 49, 48
        // and so on down to 29, which keeps the whole list newest first.
        list.insert(list.end(), items->rbegin(), items->rend());
        if (self->marksPeriods()) {
          // The marking compares an item with the one before it in time, so the whole list is
          // turned to oldest first and back again. Marking the new page alone would miss the
          // boundary between it and the items already shown.
          Items inTimeOrder(list.rbegin(), list.rend());
          inTimeOrder = self->getThreadItemTimesWithThreadItems(inTimeOrder);
          list.assign(inTimeOrder.rbegin(), inTimeOrder.rend());
        }
        // Stored directly instead of through showItems, which would scroll to the newest item and
        // take the reader away from the older ones just loaded.
        self->threadItems_ = std::move(list);
        if (!items->empty() && items->front()->threadItemNumber() == 1) self->hasLoadedAllItems_ = true;
        self->isLoadingMore_ = false;
        self->tableView()->reloadData();
      });
}

// Expects the items oldest first and marks the first one and each whose period differs from its
// predecessor's. In style 2, items at 9:10, 9:50 and 10:05 on one day get marks on the first and
// third; in the other styles only the first is marked. The marks are set on the shared item
// objects, so the returned list holds the same items, not copies.
ZuChat::Items ZuChat::getThreadItemTimesWithThreadItems(const Items& threadItems) const {
  // Style 2 marks each new hour of the day, the others each new day.
  const bool byHour = threadItemCellStyle_ == 2;
  auto period = [byHour](const ZuThreadItem& item) {
    const auto time = item.threadItemCreateTime();
    return byHour ? NSDate::stringWithDateFormat(time, "H D") : NSDate::stringWithDateFormat(time, "D yyyy");
  };
  for (std::size_t i = 0; i < threadItems.size(); ++i) {
    if (i == 0 || period(*threadItems[i]) != period(*threadItems[i - 1])) {
      threadItems[i]->setThreadItemTime(ZuThreadTime::threadTimeWithDateThreadItemNumber(
          threadItems[i]->threadItemCreateTime(), threadItems[i]->threadItemNumber()));
    }
  }
  return threadItems;
}

bool ZuChat::hasUserPicture() const {
  return std::any_of(threadItems_.begin(), threadItems_.end(), [](const auto& item) {
    return item->threadItemUserInfo() && item->threadItemUserInfo()->userHasPicture();
  });
}

// ---- Posting

void ZuChat::postMessage(const std::string& text) {
  if (!threadManager_) return;
  auto property = std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
      .documentPropertyCode = "Text",
      .documentPropertyCompletionMode = 3,
      .documentPropertyLabelPosition = 0,
      .documentPropertyRequirementType = 0,
      .documentPropertyType = 6,
      .documentPropertyValue = text,
      .documentPropertyDisplayMode = 1,
      .documentPropertyRefreshRuleCode = ""});
  auto element = std::make_shared<ZuDocumentElement>(1, 1, ZuDocumentElement::Properties{property}, std::nullopt,
                                                     ZuDocumentElement::Expressions{});
  std::weak_ptr<ZuChat> weak = std::static_pointer_cast<ZuChat>(shared_from_this());
  threadManager_->postThreadElementWithThreadIdThreadElementOnPostThreadElement(
      threadId_, element, [weak, text](std::int32_t, const ZuThreadManager::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error) {
          // The message goes back into the empty input, so that it is not lost.
          if (self->textView()->text().empty()) {
            self->textView()->setText(text);
            self->rightButton()->setEnabled(true);
          }
          return ZuFailureNotice::showAlert("ChatSendFailed",
                                            "Your message could not be sent. It is kept: try again.", *error,
                                            "[ZuChat] Send");
        }
        self->loadNewItems();
      });
}

void ZuChat::didPressRightButton(UIButton& sender) {
  // The text is read before the base class handles the press, so posting does not depend on what
  // that handling does to the input.
  postMessage(textView()->text());
  ChatInputViewController::didPressRightButton(sender);
}

bool ZuChat::textViewShouldChangeTextInRangeReplacementText(UITextView& textView, NSRange range,
                                                            const std::string& text) {
  if (range.location >= kMaximumTextLength) return false;
  return ChatInputViewController::textViewShouldChangeTextInRangeReplacementText(textView, range, text);
}

void ZuChat::scrollViewDidScroll(UIScrollView& scrollView) {
  ChatInputViewController::UITableViewDelegate::scrollViewDidScroll(scrollView);
  if (isScrolledBeyondFarEnd(scrollView)) loadMoreThreadItems();
}

// ---- The timed window

void ZuChat::setInputEnabled(bool enabled) {
  if (anonymousRestricted_) enabled = false;
  textView()->setUserInteractionEnabled(enabled);
  textView()->setEditable(enabled);
  // The send button needs text as well as permission, so enabling the input while it is empty
  // leaves the button off.
  rightButton()->setEnabled(enabled && !textView()->text().empty());
}

void ZuChat::scheduleStateRecheck() {
  // Cancelling the earlier timer keeps at most one re-check pending, although both
  // updateThreadState and viewDidAppear schedule it.
  if (stateTimer_) stateTimer_->invalidate();
  std::weak_ptr<ZuChat> weak = std::static_pointer_cast<ZuChat>(shared_from_this());
  stateTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(kStateRecheck, false, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->updateThreadState();
  });
}

void ZuChat::updateThreadState() {
  const std::int32_t previous = threadState_;
  // Read-only comes first and closes the thread whatever its begin time; without a begin time
  // there is no window at all.
  if (threadReadOnly_) {
    threadState_ = kClosed;
  } else if (!threadBeginTime_) {
    threadState_ = kNoWindow;
  } else {
    // Written back to the field, not just used locally, because the countdown computes its
    // remaining time from the same field.
    if (threadMaximumDuration_ <= 0) threadMaximumDuration_ = kDefaultWindowMinutes;
    const auto now = NSRunLoop::mainRunLoop()->wallNow();
    const auto end = *threadBeginTime_ + std::chrono::minutes(threadMaximumDuration_);
    // Both ends count as open. With a begin at 14:00 and a duration of 10, 13:59:59 is not yet
    // open, 14:00:00 to 14:10:00 is open, and anything later is closed.
    threadState_ = now < *threadBeginTime_ ? kNotYetOpen : now > end ? kClosed : kOpen;
  }
  // The re-check runs only while the screen shows.
  if ((threadState_ == kNotYetOpen || threadState_ == kOpen) && isViewLoaded() && view()->window()) {
    scheduleStateRecheck();
  }
  // threadState_ already holds the new value here, which matters because the reload that follows
  // asks for the header and footer, and those read it.
  if (threadState_ != previous) onThreadStateChanged();
}

void ZuChat::onThreadStateChanged() {
  switch (threadState_) {
    case kNoWindow:
      setInputEnabled(true);
      loadNewItems();
      break;
    case kNotYetOpen:
      setInputEnabled(false);
      // Reloaded so that the table asks for its footer again and shows the waiting text; in the
      // open states the reload comes from showItems instead.
      tableView()->reloadData();
      stopSpeedChatTimer();
      break;
    case kOpen:
      setInputEnabled(true);
      loadNewItems();
      startSpeedChatTimer();
      break;
    case kClosed:
      setInputEnabled(false);
      tableView()->reloadData();
      stopSpeedChatTimer();
      break;
    default:
      break;
  }
}

// ---- The countdown bar

void ZuChat::startSpeedChatTimer() {
  auto navigation = navigationController();
  if (!navigation) return;
  // Removes an earlier bar and its timer first, since this runs both on a state change and each
  // time the screen appears while open.
  stopSpeedChatTimer();
  const CGFloat width = view()->bounds().width();
  // Placed directly under the navigation bar and added to the navigation controller's view, so it
  // stays in place while the messages scroll.
  speedChatTimerView_ = std::make_shared<UIView>(CGRect{0, navigation->navigationBar()->frame().maxY(), width, 50});
  speedChatTimerView_->setTag(kSpeedChatTimerTag);
  speedChatTimerView_->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.0, 0.5));
  speedChatTimerLabel_ = std::make_shared<UILabel>(CGRect{0, 0, width, 50});
  speedChatTimerLabel_->setTextColor(UIColor::whiteColor());
  speedChatTimerLabel_->setFont(
      UIFont::fontWithNameSize("HelveticaNeue", UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad ? 19 : 15));
  speedChatTimerLabel_->setTextAlignment(NSTextAlignment::Center);
  speedChatTimerView_->addSubview(speedChatTimerLabel_);
  navigation->view()->addSubview(speedChatTimerView_);
  // Fills in the first text at once and starts the one-second chain; otherwise the bar would
  // appear empty.
  updateSpeedChatTimer();
}

void ZuChat::updateSpeedChatTimer() {
  if (!threadBeginTime_ || !speedChatTimerLabel_) return;
  // Taken from the clock on each tick rather than counted down, so late ticks do not add up. For a
  // 10-minute window, 3 minutes 20 seconds in, that is 600 - 200 = 400 seconds, shown as "06:40".
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(NSRunLoop::mainRunLoop()->wallNow() -
                                                                        *threadBeginTime_);
  const std::int64_t remaining = std::int64_t{threadMaximumDuration_} * 60 - elapsed.count();
  speedChatTimerLabel_->setText(timeFormatted(remaining));
  // Ends the countdown and removes the bar only. The state itself moves to kClosed through
  // updateThreadState.
  if (remaining <= 0) return stopSpeedChatTimer();
  auto navigation = navigationController();
  // When the bar is no longer in the navigation controller's view, no further tick is scheduled
  // and the chain ends.
  if (!navigation || !navigation->view()->viewWithTag(kSpeedChatTimerTag)) return;
  std::weak_ptr<ZuChat> weak = std::static_pointer_cast<ZuChat>(shared_from_this());
  countdownTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(std::chrono::seconds(1), false, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->updateSpeedChatTimer();
  });
}

void ZuChat::stopSpeedChatTimer() {
  if (countdownTimer_) countdownTimer_->invalidate();
  countdownTimer_.reset();
  // The bar is looked up by tag and also removed through its own pointer below, which still works
  // when the screen has already left its navigation controller. Without a running countdown the
  // call changes nothing.
  if (auto navigation = navigationController()) {
    if (auto bar = navigation->view()->viewWithTag(kSpeedChatTimerTag)) bar->removeFromSuperview();
  }
  if (speedChatTimerView_) speedChatTimerView_->removeFromSuperview();
  speedChatTimerView_.reset();
  speedChatTimerLabel_.reset();
}

std::string ZuChat::timeFormatted(std::int64_t seconds) { return ZuClockText::fromSeconds(seconds); }

// ---- Rows, header and footer

std::int64_t ZuChat::tableViewNumberOfRowsInSection(UITableView& /*tableView*/, std::int64_t /*section*/) {
  return static_cast<std::int64_t>(threadItems_.size());
}

std::shared_ptr<UITableViewCell> ZuChat::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
  const auto& item = threadItems_.at(static_cast<std::size_t>(indexPath.row));
  // Until the thread's info has supplied a user id, all items count as those of others.
  const std::int32_t type = threadUserId_ && item->threadItemCreateUserId() == *threadUserId_
                                ? ZuThreadItemCell::kOwnItem
                                : ZuThreadItemCell::kOtherItem;
  auto cell = std::dynamic_pointer_cast<ZuThreadItemCell>(tableView.dequeueReusableCellWithIdentifier(kChatCellId));
  // A reused cell gets only a new type and item; the style, display name, width and picture flag
  // stay as given when it was created.
  if (cell) {
    cell->setThreadItemCellType(type);
    cell->setThreadItem(item);
  } else {
    cell = std::make_shared<ZuThreadItemCell>(item, type, threadItemCellStyle_, threadItemUserDisplayName_,
                                              static_cast<float>(tableView.bounds().width()), hasUserPicture_,
                                              kChatCellId);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setAccessoryType(UITableViewCellAccessoryType::None);
    cell->setBackgroundColor(UIColor::clearColor());
  }
  cell->setThreadItemShowCreateTime(item->threadItemShowCreateTime());
  return cell;
}

std::optional<CGFloat> ZuChat::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                const NSIndexPath& indexPath) {
  // Heights are not kept.
  if (threadItemCellStyle_ == 0 || threadItemCellStyle_ == 4 || threadItemCellStyle_ == 5) {
    const auto& item = *threadItems_.at(static_cast<std::size_t>(indexPath.row));
    const float height = ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(
        item, threadItemCellStyle_, static_cast<float>(tableView.bounds().width()), false);
    // The full creation time under a tapped bubble takes its own line.
    return height + (item.threadItemShowCreateTime() ? ZuThreadItemCell::kShownCreateTimeHeight : 0);
  }
  // The remaining styles have no separate measuring here, so a full cell is prepared just to read
  // its height, plus a gap of 15 in style 3 and 8 in the others.
  auto cell = tableViewCellForRowAtIndexPath(tableView, indexPath);
  return cell->frame().height() + (threadItemCellStyle_ == 3 ? 15 : 8);
}

std::shared_ptr<UIView> ZuChat::nothing() const {
  // The height is the smallest positive normalized double: invisible, yet not zero, which a UIKit
  // table can take as a request for its default height.
  return std::make_shared<UIView>(CGRect{0, 0, 0, std::numeric_limits<double>::min()});
}

std::shared_ptr<UIView> ZuChat::tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t /*section*/) {
  if (threadState_ == kClosed) return threadClosedView_;
  return std::make_shared<UIView>(CGRect{0, 0, tableView.bounds().width(), kHeaderHeight});
}

std::optional<CGFloat> ZuChat::tableViewHeightForHeaderInSection(UITableView& /*tableView*/, std::int64_t /*section*/) {
  // Uses the same condition as the header view, so height and view agree; before viewDidLoad has
  // made the closed view, the plain height applies.
  return threadState_ == kClosed && threadClosedView_ ? threadClosedView_->frame().height() : kHeaderHeight;
}

std::shared_ptr<UIView> ZuChat::tableViewViewForFooterInSection(UITableView& /*tableView*/, std::int64_t /*section*/) {
  if (threadState_ == kNotYetOpen) return threadWaitingView_;
  // Waits for hasShownItems_, so the notice of an empty thread does not appear before a first list
  // was shown. A closed thread is left out, as its header already carries a notice.
  if (threadState_ != kClosed && threadItems_.empty() && hasShownItems_) return noItemsView_;
  return nothing();
}

std::optional<CGFloat> ZuChat::tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) {
  auto footer = tableViewViewForFooterInSection(tableView, section);
  // Derived from the footer view itself, so the two cannot disagree. The view can be null while
  // waiting if viewDidLoad has not run yet.
  return footer ? footer->frame().height() : std::numeric_limits<double>::min();
}

void ZuChat::tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& indexPath) {
  if (threadItemCellStyle_ == 4 || threadItemCellStyle_ == 5) return;
  auto& item = threadItems_.at(static_cast<std::size_t>(indexPath.row));
  // The flag lives on the item, not the cell, so it survives cell reuse; reloading the row makes
  // the table ask for its height again, which makes room for the time.
  item->setThreadItemShowCreateTime(!item->threadItemShowCreateTime());
  reloadRowsAtIndexPathsWithRowAnimation({indexPath}, UITableViewRowAnimation::Fade);
}
