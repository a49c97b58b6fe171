/*
 * Fills a two-segment table from a rule query for the user's matches and keeps it fresh with a
 * one-shot timer. viewDidLoad decides whether there is a list at all; obtainThreadIds asks, and
 * didObtainRecords stores the sorted reply in list_, reloads the table and starts the timer that
 * asks again. The table methods read list_ through shownRecords and shownThreadIds, which follow
 * viewMode_, so a segment switch needs no query. The query and timer callbacks hold the screen
 * weakly, so a pending one does not keep it alive.
 */
#include "editions/ostra/ZuOstraChatOverview.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/ZuThreadUserInfo.h"
#include "conversations/screens/ZuChat.h"
#include "conversations/screens/ZuThreadCell.h"
#include "editions/ostra/ZuOstra.h"
#include "editions/ostra/ZuOstraMatch.h"
#include "editions/ostra/ZuOstraOverviewViews.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"

namespace {

constexpr auto kRefreshInterval = std::chrono::seconds(15);

}  // namespace

void ZuOstraChatOverview::viewDidLoad() {
  ZuViewController::viewDidLoad();
  userType_ = ZuOstraMatch::userType();
  setupViews();
  const CGRect placeholderFrame{0, 0, view()->bounds().width(), 1};
  // Only an employee with a hidden profile fails this test. The managers then stay null, and
  // obtainThreadIds returns early without a record manager.
  if (!ZuOstraMatch::isEmployeeSide(userType_) || ZuOstra::getUserProfileVisible()) {
    auto root = ZuStatic::lokari();
    folderDocumentObjectManager_ = root->getFolderDocumentObjectManager();
    threadManager_ = root->getThreadManager();
    noItemsView_ = std::make_shared<ZuNoItemsView>(placeholderFrame, ZuVapraSettings::localizedString("OqvChatsUnavailable"));
    // The placeholder becomes the table's footer when a segment is empty, so both share one
    // background.
    views_.tableView->setBackgroundColor(noItemsView_->backgroundColor());
    obtainThreadIds();
    hideNavigationBarBottomBorder();
    // Stays false on the placeholder path, which keeps viewWillAppear from asking.
    viewDidLoad_ = true;
    return;
  }
  noItemsView_ = views_.showUnavailable(*view());
}

void ZuOstraChatOverview::setupViews() {
  // shared_from_this needs the screen to be owned by a shared_ptr already. The labels stand in
  // segment order: index 0 is the chats and 1 the speed chats, as shownRecords reads viewMode_.
  views_ = ZuOstraOverviewViews::addToScreen(
      std::static_pointer_cast<ZuOstraChatOverview>(shared_from_this()),
      {ZuVapraSettings::localizedString("OqvChatsSegmentChats"), ZuVapraSettings::localizedString("OqvChatsSegmentSpeedChats")},
      &ZuOstraChatOverview::setViewMode);
}

void ZuOstraChatOverview::viewWillAppear(bool animated) {
  // Not the base screen's step: its bar hiding and document observers do
  // not apply here.
  UIViewController::viewWillAppear(animated);
  // Built once, at the first appearance, and laid over the navigation controller's view. Later
  // appearances do not show it again, so the rows from before stay in sight while the new query
  // runs.
  if (!loadingView_) {
    const CGRect bounds = view()->bounds();
    loadingView_ = ZuLoadingView::loadingViewWithFrame({0, 64, bounds.width(), bounds.height()});
    if (auto navigation = navigationController()) navigation->view()->addSubview(loadingView_);
    loadingView_->show();
    // On the placeholder path no reply will come to hide the loading view, so it is hidden here.
    if (ZuOstraMatch::isEmployeeSide(userType_) && !ZuOstra::getUserProfileVisible()) loadingView_->hide();
  }
  // At the first appearance this is the second query, right after the one from viewDidLoad, so two
  // replies arrive.
  if (viewDidLoad_) obtainThreadIds();
}

void ZuOstraChatOverview::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Drops the pending timer. On return viewWillAppear asks at once, and a reply with records
  // starts a new one.
  if (refreshTimer_) refreshTimer_->invalidate();
  refreshTimer_ = nullptr;
}

void ZuOstraChatOverview::setViewMode() {
  viewMode_ = views_.segmentedControl->selectedSegmentIndex();
  views_.tableView->reloadData();
}

void ZuOstraChatOverview::refreshTimer() {
  // Two queries can be under way together, as after loading and the first appearance. Each reply
  // with records comes here, and dropping the earlier timer leaves a single one pending.
  if (refreshTimer_) refreshTimer_->invalidate();
  std::weak_ptr<ZuOstraChatOverview> weak = std::static_pointer_cast<ZuOstraChatOverview>(shared_from_this());
  // Does not repeat: the next timer starts only once a reply is in, so a slow server stretches the
  // cycle instead of collecting queries.
  refreshTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(kRefreshInterval, false, [weak](NSTimer&) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before asking, so that hasPendingRefresh is false while the query is under way.
    self->refreshTimer_ = nullptr;
    self->obtainThreadIds();
  });
}

void ZuOstraChatOverview::obtainThreadIds() {
  auto root = ZuStatic::lokari();
  const auto& library = root->getMapLibraryManager();
  // Without a signed-in account nothing is asked, so no reply comes to start the timer again; the
  // next appearance tries anew.
  if (!library || library->state() != MapLibraryManager::kAccount || !folderDocumentObjectManager_) return;
  ZuFolderDocumentObjectPropertyValue::Values properties;
  for (std::int32_t state : ZuOstraChatList::kListedMatchStates) {
    properties.push_back(ZuOstraMatch::statePropertyValue(state));
  }
  std::weak_ptr<ZuOstraChatOverview> weak = std::static_pointer_cast<ZuOstraChatOverview>(shared_from_this());
  folderDocumentObjectManager_->queryByRulePropertiesOnQueriedByRule(
      ZuOstraMatch::ruleCodeForUserType(userType_), properties,
      [weak](const std::string&, const ZuFolderDocumentObjectManager::Records& records, std::int64_t, bool,
             const std::optional<ZuException>& error) {
        if (auto self = weak.lock()) self->didObtainRecords(records, error);
      });
}

void ZuOstraChatOverview::didObtainRecords(const ZuOstraChatList::Records& records,
                                           const std::optional<ZuException>& error) {
  // Counts failed and empty replies too, so a caller can wait for a given number of replies
  // whatever their outcome.
  ++answerCount_;
  const bool answered = !error && !records.empty();
  if (answered) {
    list_ = ZuOstraChatList::listWithRecords(records);
    // The ids of both segments become active together, whichever segment is on show.
    if (threadManager_) threadManager_->setActiveThreadIds(list_.activeThreadIds());
  } else {
    ZuSystemLog::write("[ZuOstraChatOverview] obtainThreadIds exception: " + (error ? error->reason() : "(null)"));
    // A failure is told and leaves the chats shown; only an answer empties them.
    if (error) {
      ZuFailureNotice::showAlert("ChatsLoadingFailed", "The chats could not be loaded. Pull the list down to try again.",
                                 *error, "[ZuOstraChatOverview] Chats");
    } else {
      list_ = ZuOstraChatList{};
    }
  }
  // Runs for every outcome: after a failure the old rows are drawn again, and after an empty reply
  // the footer turns into the placeholder.
  views_.tableView->reloadData();
  views_.tableView->setHidden(false);
  // Hidden after a failure as well, or the screen would stay covered.
  if (loadingView_) loadingView_->hide();
  // A failure stops the cycle until the next appearance.
  if (answered) refreshTimer();
}

// Has to choose by viewMode_ exactly as shownThreadIds does, because the table uses one row number
// for both lists.
const ZuOstraChatList::Records& ZuOstraChatOverview::shownRecords() const {
  return viewMode_ == 0 ? list_.chats : list_.speedChats;
}

const std::vector<std::string>& ZuOstraChatOverview::shownThreadIds() const {
  return viewMode_ == 0 ? list_.threadIds : list_.speedChatThreadIds;
}

// Gathers the parts in whatever order the record holds them and joins them only at the end, so a
// family name may come before the given name. For a user type other than "1" the insertions and
// family name are ignored.
std::string ZuOstraChatOverview::displayNameOf(const ZuFolderDocumentObject& record) const {
  std::string name;
  std::string insertions;
  std::string familyName;
  for (const auto& value : record.documentPropertyValues()) {
    if (!value) continue;
    const std::string& code = value->documentPropertyCode();
    const std::string text = value->documentPropertyValue().value_or("");
    if (code == "UserGivenName" || code == "CompanyName") name = text;
    if (code == "UserInsertions") insertions = text;
    if (code == "UserFamilyName") familyName = text;
  }
  return userType_ == "1" ? ZuOstraMatch::fullName(name, insertions, familyName) : name;
}

std::int64_t ZuOstraChatOverview::numberOfSectionsInTableView(UITableView&) { return 1; }

std::int64_t ZuOstraChatOverview::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(shownRecords().size());
}

std::optional<CGFloat> ZuOstraChatOverview::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}

std::optional<CGFloat> ZuOstraChatOverview::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return ZuOstraMatch::kNoHeight;
}

std::shared_ptr<UIView> ZuOstraChatOverview::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  return std::make_shared<UIView>();
}

std::optional<CGFloat> ZuOstraChatOverview::tableViewHeightForFooterInSection(UITableView&, std::int64_t) {
  // An empty segment shows the placeholder as its section footer, at the placeholder's own height;
  // with rows the footer shrinks to kNoHeight.
  return shownRecords().empty() && noItemsView_ ? noItemsView_->frame().height() : ZuOstraMatch::kNoHeight;
}

std::shared_ptr<UIView> ZuOstraChatOverview::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  if (shownRecords().empty() && noItemsView_) return noItemsView_;
  return std::make_shared<UIView>();
}

std::shared_ptr<UITableViewCell> ZuOstraChatOverview::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                   const NSIndexPath& indexPath) {
  const auto& records = shownRecords();
  // The row is checked against the segment on show now, which can be shorter than the one the
  // index path was made for.
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(records.size())) {
    return std::make_shared<UITableViewCell>();
  }
  const auto& record = records[indexPath.row];
  const std::string threadId = shownThreadIds()[indexPath.row];
  std::string title;
  std::string description;
  std::string insertions;
  std::string familyName;
  std::string otherUserId;
  std::optional<ZuThreadCell::Date> date;
  for (const auto& value : record->documentPropertyValues()) {
    if (!value) continue;
    const std::string& code = value->documentPropertyCode();
    const std::string text = value->documentPropertyValue().value_or("");
    if (code == "VacancyTitle") title = text;
    if (code == "UserGivenName" || code == "CompanyName") description = text;
    if (code == "UserFamilyName") familyName = text;
    if (code == "UserInsertions") insertions = text;
    // Either property feeds the picture lookup; in a record holding both, the later one would win.
    if (code == "CompanyLogoId" || code == "EmployeeUserId") otherUserId = text;
    if (code == "ThreadItemLastCreateTime") date = NSString::toDateTime(text);
  }
  if (userType_ == "1") description = ZuOstraMatch::fullName(description, insertions, familyName);
  // A reused cell keeps the selection style, accessory and background from its creation below, so
  // only its texts are set again.
  auto cell = std::dynamic_pointer_cast<ZuThreadCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (cell) {
    cell->setCellTitle(title);
    cell->setCellDescription(description);
  } else {
    cell = std::make_shared<ZuThreadCell>(title, description, "", std::nullopt,
                                          static_cast<float>(tableView.frame().width()), kReuseIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(UIColor::whiteColor());
  }
  // Each answer updates the row it was asked for, while the row still shows
  // that conversation.
  cell->startFill();
  if (!threadManager_) return cell;
  // Taken after startFill so that it stands for this filling. The callbacks ask it first and drop
  // their answer when it gives null.
  auto current = cell->currentFill<ZuThreadCell>();
  threadManager_->getLastItemTextWithThreadIdOnGetLastItemText(
      threadId, [current, date](const std::string& text, const std::optional<ZuThreadManager::Date>&,
                                const ZuThreadManager::Error& error) {
        auto row = current();
        if (!row) return;
        const bool shown = !error && !text.empty();
        row->setCellLastMessage(shown ? text : "");
        // The time is the record's, read above; the callback's own date is ignored. When there is
        // no message text the time is cleared along with it.
        row->setCellDate(shown ? date : std::nullopt);
      });
  threadManager_->obtainUserInfoWithThreadUserIdOnObtainedUserInfo(
      otherUserId,
      [current, otherUserId](const std::shared_ptr<ZuThreadUserInfo>& info, const ZuThreadManager::Error& error) {
        auto row = current();
        // An error leaves the picture as it is, while an answer without a picture sets an empty
        // address.
        if (error || !row) return;
        row->setCellImageUrl(info && info->userHasPicture() ? ZuOstraMatch::userPictureAddress(otherUserId) : "");
      });
  threadManager_->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(threadId, [current](std::int32_t count) {
    if (auto row = current()) row->setCellUnreadCount(count);
  });
  return cell;
}

void ZuOstraChatOverview::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto& records = shownRecords();
  auto navigation = navigationController();
  if (!navigation || indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(records.size())) return;
  const auto& record = records[indexPath.row];
  const std::string& threadId = shownThreadIds()[indexPath.row];
  // An empty id comes from a thread property without a value; such a row is listed but opens
  // nothing.
  if (!record || threadId.empty()) return;
  auto chat = std::make_shared<ZuChat>();
  chat->setThreadId(threadId);
  chat->setThreadItemCellStyle(2);
  // The state is the one from the last reply: "11" opens read only, "10" can still be written to.
  if (ZuOstraChatList::isReadOnlyMatchState(record->getDocumentPropertyValueWithPropertyCode("MatchState"))) {
    chat->setThreadReadOnly(true);
  }
  chat->setThreadItemUserDisplayName(displayNameOf(*record));
  // Only the speed chats get a timed window. The duration is stored as text, so ZuValue turns "15"
  // into 15.
  if (viewMode_ == 1) {
    chat->setThreadBeginTime(NSString::toDateTime(record->getDocumentPropertyValueWithPropertyCode("MatchSpeedTime")));
    chat->setThreadMaximumDuration(static_cast<std::int32_t>(
        ZuValue(record->getDocumentPropertyValueWithPropertyCode("ThreadMaximumDuration")).integerValue()));
  }
  navigation->pushViewControllerAnimated(chat, true);
}
