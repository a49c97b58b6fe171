#pragma once
// KemCalvioChatOverviewViewController: the user's conversations that a
// server rule returns as records, in reply order, fifteen at a time as the
// person scrolls, with pull to refresh; a row opens the chat, and "+"
// offers the forms that start a conversation ("ThreadCreate" with an
// account, "ThreadCreateAnonymous" otherwise). In the Calvio edition the
// conversations are reactions to vacancies: chat type 0 the client's own,
// 1 those the consultant handles, 2 all of them.
//
//   auto chats = std::make_shared<KemCalvioChatOverviewViewController>();
//   chats->setChatType(1);
//   chats->setChatOverviewTitle(ZuVapraSettings::localizedString("SideMenuRowMyVacancyReplies"));
//   navigation->pushViewControllerAnimated(chats, true);
//
//   KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(
//       0, [](std::int32_t count) { ... });   // for a badge
//
// Every appearance loads the first page again. A failed page leaves the
// records as they are and is asked for again at the next scroll to the end.
// Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class UINavigationItem;
class UIRefreshControl;
class UITableView;
class ZuFolderDocument;
class ZuFolderDocumentManager;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectManager;
class ZuNoItemsView;
class ZuThreadManager;

class KemCalvioChatOverviewViewController : public ZuViewController,
                                            public UITableViewDataSource,
                                            public UITableViewDelegate {
 public:
  using OnDidGetUnreadItemCount = std::function<void(std::int32_t count)>;
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using FolderDocuments = std::vector<std::shared_ptr<ZuFolderDocument>>;

  static constexpr std::int32_t kPageSize = 15;

  // Set by the creator before the screen loads.
  std::int32_t chatType() const { return chatType_; }
  void setChatType(std::int32_t chatType) { chatType_ = chatType; }
  // Shown as the navigation title when not empty.
  const std::string& chatOverviewTitle() const { return chatOverviewTitle_; }
  void setChatOverviewTitle(std::string title) { chatOverviewTitle_ = std::move(title); }
  // The rule that lists the conversations; set when the screen loads.
  const std::string& ruleCode() const { return ruleCode_; }

  // "ClientVacatureReacties", "ConsulentVacatureReacties",
  // "ConsulentAlleVacatureReacties" for 0, 1, 2; "" for any other type.
  static std::string getRuleCodeWithChatType(std::int32_t chatType);
  // The unread items of the chat type's conversations, summed; nothing
  // happens without a callback.
  static void getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(std::int32_t chatType,
                                                                     OnDidGetUnreadItemCount onDidGetUnreadItemCount);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // The first page again (appearance and pull to refresh).
  void loadData();
  // The next page after the loaded records.
  void loadMoreData();
  void endRefreshing();
  // The forms that start a conversation, from the type cache or the server.
  void loadCreateFolderDocuments();
  // "+" alone on the right when there are forms; nothing otherwise.
  void setNavigationBarButtons();
  void showFolderDocumentSelectionView();
  void openCreateFormWithFolderDocument(const std::shared_ptr<ZuFolderDocument>& folderDocument);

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
  void scrollViewDidScroll(UIScrollView& scrollView) override;
  void tableViewWillDisplayCellForRowAtIndexPath(UITableView& tableView, UITableViewCell& cell,
                                                 const NSIndexPath& indexPath) override;

  const Records& tableViewItems() const { return tableViewItems_; }
  bool threadsLoaded() const { return threadsLoaded_; }
  bool isLoadingMore() const { return isLoadingMore_; }
  bool canLoadMore() const { return canLoadMore_; }
  std::int32_t skipRowCount() const { return skipRowCount_; }
  const FolderDocuments& createFolderDocuments() const { return createFolderDocuments_; }
  const std::shared_ptr<UITableView>& chatOverviewTableView() const { return chatOverviewTableView_; }
  const std::shared_ptr<UIRefreshControl>& tableViewRefreshControl() const { return tableViewRefreshControl_; }
  const std::shared_ptr<ZuNoItemsView>& emptyTableView() const { return emptyTableView_; }

 protected:
  // The rule this member lists at load.
  virtual std::string ruleCodeAtLoad() const;
  // The unread items of the rule's conversations, summed.
  static void getUnreadItemCountWithRuleCodeOnDidGetUnreadItemCount(const std::string& ruleCode,
                                                                     OnDidGetUnreadItemCount onDidGetUnreadItemCount);

 private:
  void setupView();
  // A reply's records replace (first page) or follow the loaded ones.
  void didQueryPage(const Records& records, std::int64_t availableRowCount, const std::optional<ZuException>& error,
                    bool firstPage);
  void fillRow(const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<ZuFolderDocumentObject>& record);
  std::shared_ptr<UINavigationItem> buttonsNavigationItem();

  std::int32_t chatType_ = 0;
  std::string chatOverviewTitle_;
  std::string ruleCode_;
  Records tableViewItems_;
  bool threadsLoaded_ = false;
  bool isLoadingMore_ = false;
  bool canLoadMore_ = true;
  // A failed page is asked for again once the person scrolls, not by the reload that follows the failure.
  bool pageFailed_ = false;
  std::int32_t skipRowCount_ = 0;
  std::int32_t maxRowCount_ = kPageSize;
  FolderDocuments createFolderDocuments_;
  std::shared_ptr<ZuNoItemsView> emptyTableView_;
  std::shared_ptr<UIRefreshControl> tableViewRefreshControl_;
  std::shared_ptr<UITableView> chatOverviewTableView_;
  std::shared_ptr<ZuThreadManager> threadManager_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
};
