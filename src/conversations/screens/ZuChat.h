#pragma once
// ZuChat: the screen of one conversation thread. It shows the thread's items
// newest next to the input bar (the cached ones at once), polls for new
// items with a one-shot timer whose interval follows the thread's activity,
// loads older items in pages when scrolled beyond the oldest, posts the
// typed text as a new item, and can run a timed chat window: closed until
// its begin time, open for its duration with a countdown bar, then closed.
//
//   auto chat = std::make_shared<ZuChat>();
//   chat->setThreadId("{T1}");
//   chat->setThreadTitle("Support");
//   navigation->pushViewControllerAnimated(chat, true);
//
// The thread manager comes from the composition root; without one the
// screen shows no items. Its timers hold the screen weakly and stop when it
// leaves: the poll, the window's 15-second re-check and the countdown.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/ChatInputViewController.h"

class NSTimer;
class UILabel;
class ZuLoadingView;
class ZuNoItemsView;
class ZuThreadItem;
class ZuThreadManager;

class ZuChat : public ChatInputViewController {
 public:
  using Date = std::chrono::system_clock::time_point;
  using Items = std::vector<std::shared_ptr<ZuThreadItem>>;

  // The window's states.
  static constexpr std::int32_t kNoWindow = 0;
  static constexpr std::int32_t kNotYetOpen = 1;
  static constexpr std::int32_t kOpen = 2;
  static constexpr std::int32_t kClosed = 3;
  // The countdown bar's tag.
  static constexpr std::int64_t kSpeedChatTimerTag = 99;
  // The longest text a person may type.
  static constexpr std::size_t kMaximumTextLength = 1000;

  ZuChat();
  ~ZuChat() override;

  const std::string& threadId() const { return threadId_; }
  void setThreadId(std::string threadId) { threadId_ = std::move(threadId); }
  const std::optional<std::string>& threadItemUserDisplayName() const { return threadItemUserDisplayName_; }
  void setThreadItemUserDisplayName(std::optional<std::string> name) { threadItemUserDisplayName_ = std::move(name); }
  const std::optional<Date>& threadBeginTime() const { return threadBeginTime_; }
  void setThreadBeginTime(std::optional<Date> beginTime) { threadBeginTime_ = beginTime; }
  // Minutes; 0 or less counts as 10 once the window is evaluated.
  std::int32_t threadMaximumDuration() const { return threadMaximumDuration_; }
  void setThreadMaximumDuration(std::int32_t minutes) { threadMaximumDuration_ = minutes; }
  // The signed-in user's thread user id, taken from the thread's info.
  const std::optional<std::string>& threadUserId() const { return threadUserId_; }
  void setThreadUserId(std::optional<std::string> threadUserId) { threadUserId_ = std::move(threadUserId); }
  const std::optional<std::string>& threadTitle() const { return threadTitle_; }
  void setThreadTitle(std::optional<std::string> title) { threadTitle_ = std::move(title); }
  // 0 to 5; 3 is a notification thread, shown upright without an input bar.
  std::int32_t threadItemCellStyle() const { return threadItemCellStyle_; }
  void setThreadItemCellStyle(std::int32_t style) { threadItemCellStyle_ = style; }
  bool threadReadOnly() const { return threadReadOnly_; }
  void setThreadReadOnly(bool readOnly) { threadReadOnly_ = readOnly; }
  bool isAnonymousChatAllowed() const { return isAnonymousChatAllowed_; }
  void setIsAnonymousChatAllowed(bool allowed) { isAnonymousChatAllowed_ = allowed; }

  // Newest first.
  const Items& threadItems() const { return threadItems_; }
  std::int32_t threadState() const { return threadState_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Loads the items newer than those shown, then schedules the next poll.
  void loadNewItems();
  // Schedules the next poll at the thread's interval.
  void refreshTimer();
  // Loads the page of 21 items older than the oldest shown.
  void loadMoreThreadItems();
  // The same items, those that start a new day (an hour in style 2) marked
  // with a time mark; in time order, oldest first.
  Items getThreadItemTimesWithThreadItems(const Items& threadItems) const;
  // Whether an item shown has a user with a picture.
  bool hasUserPicture() const;
  // Posts the text as a new item; new items load once it is posted.
  void postMessage(const std::string& text);
  void updateThreadState();
  void onThreadStateChanged();
  void startSpeedChatTimer();
  void updateSpeedChatTimer();
  void stopSpeedChatTimer();
  // "mm:ss" below an hour, "hh:mm:ss" from an hour.
  static std::string timeFormatted(std::int64_t seconds);

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void didPressRightButton(UIButton& sender) override;
  bool textViewShouldChangeTextInRangeReplacementText(UITextView& textView, NSRange range,
                                                      const std::string& text) override;
  void scrollViewDidScroll(UIScrollView& scrollView) override;

 private:
  // Stores the list (newest first) and shows it.
  void showItems(Items newestFirst);
  // Marks in styles 2, 4 and 5.
  bool marksPeriods() const;
  // Enables or disables the input, unless the anonymous restriction holds.
  void setInputEnabled(bool enabled);
  // The view that stands in for no section view.
  std::shared_ptr<UIView> nothing() const;
  // Applies a fetched or cached info: title and user id.
  void applyThreadInfo(const class ZuThreadInfo& info);
  // Schedules the window's next re-check.
  void scheduleStateRecheck();

  std::string threadId_;
  std::optional<std::string> threadItemUserDisplayName_;
  std::optional<Date> threadBeginTime_;
  std::int32_t threadMaximumDuration_ = 0;
  std::optional<std::string> threadUserId_;
  std::optional<std::string> threadTitle_;
  std::int32_t threadItemCellStyle_ = 0;
  bool threadReadOnly_ = false;
  bool isAnonymousChatAllowed_ = false;

  std::shared_ptr<ZuThreadManager> threadManager_;
  Items threadItems_;
  bool hasShownItems_ = false;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuNoItemsView> threadClosedView_;
  std::shared_ptr<ZuNoItemsView> threadWaitingView_;
  std::shared_ptr<UIView> speedChatTimerView_;
  std::shared_ptr<UILabel> speedChatTimerLabel_;
  std::shared_ptr<NSTimer> refreshTimer_;
  std::shared_ptr<NSTimer> stateTimer_;
  std::shared_ptr<NSTimer> countdownTimer_;
  bool isLoading_ = false;
  bool isLoadingMore_ = false;
  bool hasLoadedAllItems_ = false;
  bool hasUserPicture_ = false;
  bool anonymousRestricted_ = false;
  std::int32_t threadState_ = kNoWindow;
};
