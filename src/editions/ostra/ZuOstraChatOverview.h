#pragma once
// ZuOstraChatOverview: the conversations of the signed-in user's matches in
// the matching edition: the chats and, on the second segment, the timed
// speed chats, newest first, each with the vacancy, the other party, the
// last message, its time, the other party's picture and the unread count.
// A row opens the conversation, read only for completed and denied matches.
// While shown, the list asks again 15 s after every answer and makes its
// conversations the app's active ones. A query that fails is told in an
// alert, leaves the rows shown and stops the asking until the next
// appearance.
//
//   auto chats = std::make_shared<ZuOstraChatOverview>();
//   navigation->pushViewControllerAnimated(chats, true);
//
// An employee whose profile is not visible sees only a placeholder, and no
// list is ever asked for. Main loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editions/ostra/ZuOstraChatList.h"
#include "editions/ostra/ZuOstraOverviewViews.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class NSTimer;
class UISegmentedControl;
class UITableView;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectManager;
class ZuLoadingView;
class ZuNoItemsView;
class ZuThreadManager;

class ZuOstraChatOverview : public ZuViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr CGFloat kRowHeight = 90;
  static constexpr const char* kReuseIdentifier = "ChatOverviewCell";

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The segmented control's action: shows the chats (0) or the speed chats.
  void setViewMode();
  // Asks for the match records and rebuilds the lists.
  void obtainThreadIds();
  // The next obtainThreadIds in 15 s, replacing a pending one.
  void refreshTimer();

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

  const ZuOstraChatList& chatList() const { return list_; }
  std::int64_t viewMode() const { return viewMode_; }
  const std::string& userType() const { return userType_; }
  bool isListAvailable() const { return viewDidLoad_; }
  bool hasPendingRefresh() const { return refreshTimer_ != nullptr; }
  // How many query answers the list has taken in.
  std::int64_t answerCount() const { return answerCount_; }
  const std::shared_ptr<UITableView>& tableView() const { return views_.tableView; }
  const std::shared_ptr<UISegmentedControl>& segmentedControl() const { return views_.segmentedControl; }
  const std::shared_ptr<UIView>& stateSegmentedControlView() const { return views_.band; }
  const std::shared_ptr<ZuNoItemsView>& noItemsView() const { return noItemsView_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }

 private:
  void setupViews();
  void didObtainRecords(const ZuOstraChatList::Records& records, const std::optional<ZuException>& error);
  // The current segment's records and thread ids.
  const ZuOstraChatList::Records& shownRecords() const;
  const std::vector<std::string>& shownThreadIds() const;
  // The other party's name: the given name (with insertions and family name
  // on the company side "1") or the company's name.
  std::string displayNameOf(const ZuFolderDocumentObject& record) const;

  ZuOstraOverviewViews views_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::shared_ptr<ZuThreadManager> threadManager_;
  std::string userType_;
  ZuOstraChatList list_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<NSTimer> refreshTimer_;
  bool viewDidLoad_ = false;
  std::int64_t answerCount_ = 0;
  std::int64_t viewMode_ = 0;
};
