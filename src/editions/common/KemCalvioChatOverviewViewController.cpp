#include "editions/common/KemCalvioChatOverviewViewController.h"

#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderDocumentTypeCache.h"
#include "content/loading/ZuLokariManager.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/ZuThreadUserInfo.h"
#include "conversations/screens/ZuChat.h"
#include "conversations/screens/ZuRelativeDate.h"
#include "editions/common/KemCalvioChatOverviewTableViewCell.h"
#include "library/MapLibraryManager.h"
#include "library/ZuDocumentServices.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The smallest positive height: a section edge with no room of its own.
constexpr CGFloat kNoHeight = 0.01;

std::shared_ptr<ZuLokari> root() { return ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr; }

}  // namespace

std::string KemCalvioChatOverviewViewController::getRuleCodeWithChatType(std::int32_t chatType) {
  switch (chatType) {
    case 0:
      return "ClientVacatureReacties";
    case 1:
      return "ConsulentVacatureReacties";
    case 2:
      return "ConsulentAlleVacatureReacties";
    default:
      return "";
  }
}

void KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(
    std::int32_t chatType, OnDidGetUnreadItemCount onDidGetUnreadItemCount) {
  getUnreadItemCountWithRuleCodeOnDidGetUnreadItemCount(getRuleCodeWithChatType(chatType),
                                                        std::move(onDidGetUnreadItemCount));
}

void KemCalvioChatOverviewViewController::getUnreadItemCountWithRuleCodeOnDidGetUnreadItemCount(
    const std::string& ruleCode, OnDidGetUnreadItemCount onDidGetUnreadItemCount) {
  if (!onDidGetUnreadItemCount) return;
  auto lokari = root();
  auto records = lokari ? lokari->getFolderDocumentObjectManager() : nullptr;
  auto threads = lokari ? lokari->getThreadManager() : nullptr;
  if (!records || !threads) {
    onDidGetUnreadItemCount(0);
    return;
  }
  records->queryByRulePropertiesOnQueriedByRule(
      ruleCode, std::nullopt,
      [threads, onDidGetUnreadItemCount](const std::string&, const ZuFolderDocumentObjectManager::Records& found,
                                         std::int64_t, bool, const std::optional<ZuException>&) {
        std::vector<std::string> threadIds;
        for (const auto& record : found) {
          std::string threadId = record ? record->getDocumentPropertyValueWithPropertyCode("ThreadId") : "";
          if (!threadId.empty()) threadIds.push_back(std::move(threadId));
        }
        threads->getUnreadThreadItemCountWithThreadIdsOnGetUnreadThreadItemCount(threadIds, onDidGetUnreadItemCount);
      });
}

std::string KemCalvioChatOverviewViewController::ruleCodeAtLoad() const { return getRuleCodeWithChatType(chatType_); }

void KemCalvioChatOverviewViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // The table is not the screen's view, so the bars would not inset it: it begins below them.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  if (auto lokari = root()) {
    threadManager_ = lokari->getThreadManager();
    folderDocumentManager_ = lokari->getFolderDocumentManager();
    folderDocumentObjectManager_ = lokari->getFolderDocumentObjectManager();
  }
  ruleCode_ = ruleCodeAtLoad();
  isLoadingMore_ = false;
  canLoadMore_ = true;
  skipRowCount_ = 0;
  maxRowCount_ = kPageSize;
  setupView();
}

void KemCalvioChatOverviewViewController::setupView() {
  auto self = std::static_pointer_cast<KemCalvioChatOverviewViewController>(shared_from_this());
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  emptyTableView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, view()->bounds().width(), 1},
                                                   ZuVapraSettings::localizedString("NoVacancyThreads"));
  emptyTableView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  chatOverviewTableView_ = std::make_shared<UITableView>(view()->bounds());
  chatOverviewTableView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  chatOverviewTableView_->registerClassForCellReuseIdentifier(
      [] { return std::make_shared<KemCalvioChatOverviewTableViewCell>(); },
      KemCalvioChatOverviewTableViewCell::kReuseIdentifier);
  chatOverviewTableView_->setContentInset({4, 0, 4, 0});
  chatOverviewTableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
  tableViewRefreshControl_ = std::make_shared<UIRefreshControl>();
  tableViewRefreshControl_->addTargetActionForControlEvents(self, &KemCalvioChatOverviewViewController::loadData,
                                                            UIControlEventValueChanged);
  tableViewRefreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  chatOverviewTableView_->setRefreshControl(tableViewRefreshControl_);
  chatOverviewTableView_->setDataSource(self);
  chatOverviewTableView_->setDelegate(self);
  view()->addSubview(chatOverviewTableView_);
  loadCreateFolderDocuments();
}

void KemCalvioChatOverviewViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (!chatOverviewTitle_.empty()) navigationItem()->setTitle(chatOverviewTitle_);
  setNavigationBarButtons();
  loadData();
}

void KemCalvioChatOverviewViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  if (chatOverviewTableView_) chatOverviewTableView_->setFrame(view()->bounds());
}

void KemCalvioChatOverviewViewController::loadData() {
  skipRowCount_ = 0;
  if (!folderDocumentObjectManager_) return;
  std::weak_ptr<KemCalvioChatOverviewViewController> weak =
      std::static_pointer_cast<KemCalvioChatOverviewViewController>(shared_from_this());
  folderDocumentObjectManager_->queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode_, std::nullopt, maxRowCount_, 0,
      [weak](const std::string&, const Records& records, std::int64_t available, bool,
             const std::optional<ZuException>& error) {
        if (auto self = weak.lock()) self->didQueryPage(records, available, error, true);
      });
}

void KemCalvioChatOverviewViewController::loadMoreData() {
  // A page that failed keeps the skip count, so that it is asked for again.
  if (static_cast<std::int64_t>(tableViewItems_.size()) >= skipRowCount_ + maxRowCount_) skipRowCount_ += maxRowCount_;
  if (!folderDocumentObjectManager_) {
    isLoadingMore_ = false;
    return;
  }
  std::weak_ptr<KemCalvioChatOverviewViewController> weak =
      std::static_pointer_cast<KemCalvioChatOverviewViewController>(shared_from_this());
  folderDocumentObjectManager_->queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode_, std::nullopt, maxRowCount_, skipRowCount_,
      [weak](const std::string&, const Records& records, std::int64_t available, bool,
             const std::optional<ZuException>& error) {
        if (auto self = weak.lock()) self->didQueryPage(records, available, error, false);
      });
}

void KemCalvioChatOverviewViewController::didQueryPage(const Records& records, std::int64_t availableRowCount,
                                                       const std::optional<ZuException>& error, bool firstPage) {
  threadsLoaded_ = true;
  if (!firstPage) isLoadingMore_ = false;
  if (error) {
    pageFailed_ = !firstPage;
    chatOverviewTableView_->reloadData();
    endRefreshing();
    ZuFailureNotice::showAlert("ChatsLoadingFailed", "The chats could not be loaded. Pull the list down to try again.",
                               *error, "[KemCalvioChatOverviewViewController] Chats");
    return;
  }
  if (firstPage) tableViewItems_.clear();
  tableViewItems_.insert(tableViewItems_.end(), records.begin(), records.end());
  canLoadMore_ = static_cast<std::int64_t>(tableViewItems_.size()) < availableRowCount;
  chatOverviewTableView_->reloadData();
  endRefreshing();
}

void KemCalvioChatOverviewViewController::endRefreshing() {
  if (!tableViewRefreshControl_) return;
  tableViewRefreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  tableViewRefreshControl_->endRefreshing();
}

void KemCalvioChatOverviewViewController::loadCreateFolderDocuments() {
  if (!ZuVapraSettings::isCalvioChatCreateAllowed() || !folderDocumentManager_) return;
  auto lokari = root();
  auto library = lokari ? lokari->getMapLibraryManager() : nullptr;
  const bool account = library && library->state() == MapLibraryManager::kAccount;
  const std::string documentTypeCode = account ? "ThreadCreate" : "ThreadCreateAnonymous";
  auto organisation = ZuVariables::getSelectedOrganisation();
  const std::string folderId = organisation ? organisation->organisationRootFolderId.value_or("") : "";
  auto cache = folderDocumentManager_->getFolderDocumentTypeCacheWithDocumentTypeCodeFolderId(documentTypeCode, folderId);
  if (cache && !cache->shouldUpdate) {
    createFolderDocuments_ = folderDocumentManager_->getFolderDocumentsWithFolderDocumentIds(cache->folderDocumentIds);
    return;
  }
  auto languages = lokari && lokari->getLokariManager() ? lokari->getLokariManager()->getActiveLanguagesAsNumbers()
                                                        : std::vector<std::int32_t>{};
  std::weak_ptr<KemCalvioChatOverviewViewController> weak =
      std::static_pointer_cast<KemCalvioChatOverviewViewController>(shared_from_this());
  folderDocumentManager_
      ->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
          {folderId}, 0, 2, -1, -1, std::nullopt, documentTypeCode, languages, {}, false,
          [weak](const FolderDocuments& documents, const auto&, const auto& error) {
            auto self = weak.lock();
            if (!self || error) return;
            self->createFolderDocuments_ = documents;
            self->setNavigationBarButtons();
          });
}

std::shared_ptr<UINavigationItem> KemCalvioChatOverviewViewController::buttonsNavigationItem() {
  // Inside a tab bar the bar shows the tab bar's item; pushed on its own,
  // the screen's own.
  auto parent = parentViewController();
  if (parent && !std::dynamic_pointer_cast<UINavigationController>(parent)) return parent->navigationItem();
  return navigationItem();
}

void KemCalvioChatOverviewViewController::setNavigationBarButtons() {
  auto item = buttonsNavigationItem();
  item->setRightBarButtonItems({});
  if (createFolderDocuments_.empty()) return;
  auto add = std::make_shared<UIBarButtonItem>(UIImage::imageNamed("ic_add"), UIBarButtonItemStyle::Plain);
  add->barView()->setAccessibilityLabel(ZuVapraSettings::localizedString("Add"));
  add->setTargetAction(std::static_pointer_cast<KemCalvioChatOverviewViewController>(shared_from_this()),
                       &KemCalvioChatOverviewViewController::showFolderDocumentSelectionView);
  item->setRightBarButtonItems({add});
}

void KemCalvioChatOverviewViewController::showFolderDocumentSelectionView() {
  std::weak_ptr<KemCalvioChatOverviewViewController> weak =
      std::static_pointer_cast<KemCalvioChatOverviewViewController>(shared_from_this());
  ZuFolderDocumentManager::showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument(
      ZuVapraSettings::localizedString("Options"), createFolderDocuments_,
      [weak](const std::shared_ptr<ZuFolderDocument>& chosen) {
        if (auto self = weak.lock()) self->openCreateFormWithFolderDocument(chosen);
      });
}

void KemCalvioChatOverviewViewController::openCreateFormWithFolderDocument(
    const std::shared_ptr<ZuFolderDocument>& folderDocument) {
  auto services = ZuAppServices::installed();
  auto navigation = navigationController();
  if (!folderDocument || !services || !navigation) return;
  ZuDocumentScreenRequest request;
  request.folderDocumentId = folderDocument->folderDocumentId();
  request.documentLinkName = folderDocument->documentName();
  if (auto form = services->makeDocumentScreen(request)) navigation->pushViewControllerAnimated(form, true);
}

std::int64_t KemCalvioChatOverviewViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

std::int64_t KemCalvioChatOverviewViewController::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(tableViewItems_.size());
}

std::optional<CGFloat> KemCalvioChatOverviewViewController::tableViewHeightForHeaderInSection(UITableView&,
                                                                                             std::int64_t) {
  return kNoHeight;
}

std::shared_ptr<UIView> KemCalvioChatOverviewViewController::tableViewViewForHeaderInSection(UITableView&,
                                                                                           std::int64_t) {
  return std::make_shared<UIView>();
}

std::optional<CGFloat> KemCalvioChatOverviewViewController::tableViewHeightForFooterInSection(UITableView&,
                                                                                             std::int64_t) {
  if (tableViewItems_.empty() && threadsLoaded_) return emptyTableView_->frame().size.height;
  return kNoHeight;
}

std::shared_ptr<UIView> KemCalvioChatOverviewViewController::tableViewViewForFooterInSection(UITableView&,
                                                                                           std::int64_t) {
  if (tableViewItems_.empty() && threadsLoaded_) return emptyTableView_;
  return std::make_shared<UIView>();
}

std::optional<CGFloat> KemCalvioChatOverviewViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                            const NSIndexPath&) {
  return KemCalvioChatOverviewTableViewCell::defaultHeight();
}

std::shared_ptr<UITableViewCell> KemCalvioChatOverviewViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(KemCalvioChatOverviewTableViewCell::kReuseIdentifier);
  if (!cell) cell = std::make_shared<KemCalvioChatOverviewTableViewCell>();
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(tableViewItems_.size())) {
    fillRow(cell, tableViewItems_[indexPath.row]);
  }
  return cell;
}

void KemCalvioChatOverviewViewController::fillRow(const std::shared_ptr<UITableViewCell>& cell,
                                                  const std::shared_ptr<ZuFolderDocumentObject>& record) {
  auto row = std::dynamic_pointer_cast<KemCalvioChatOverviewTableViewCell>(cell);
  if (!row) return;
  // The parts still coming for the conversation the row showed before stay out of it.
  row->startFill();
  row->setFolderDocumentObject(record);
  if (!threadManager_ || !record) return;
  const std::string threadId = record->getDocumentPropertyValueWithPropertyCode("ThreadId");
  auto current = row->currentFill<KemCalvioChatOverviewTableViewCell>();
  threadManager_->getLastItemTextWithThreadIdOnGetLastItemText(
      threadId, [current](const std::string& text, const std::optional<ZuThreadManager::Date>& createTime,
                          const ZuThreadManager::Error& error) {
        auto row = current();
        if (!row) return;
        const bool shown = !error && !text.empty();
        row->latestMessageLabel()->setText(shown ? text : "");
        row->timeAgoLabel()->setText(shown && createTime
                                         ? ZuRelativeDate::textSince(*createTime, NSRunLoop::mainRunLoop()->wallNow())
                                         : "");
        // The age's width sets the room of the name.
        row->setNeedsLayout();
      });
  const std::string threadUserId = record->getDocumentPropertyValueWithPropertyCode("ThreadUserId");
  if (!threadUserId.empty()) {
    const std::string pictureUrl = ZuDocumentServices::urlWithServiceParameters(
        "Documents", {{"UserPictureId", NSString::stringByStrippingBrackets(threadUserId)}});
    threadManager_->obtainUserInfoWithThreadUserIdOnObtainedUserInfo(
        threadUserId,
        [current, pictureUrl](const std::shared_ptr<ZuThreadUserInfo>& info, const ZuThreadManager::Error& error) {
          auto row = current();
          if (row && !error && info && info->userHasPicture()) row->setUserPictureUrl(pictureUrl);
        });
  }
  threadManager_->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(threadId, [current](std::int32_t count) {
    if (auto row = current()) row->updateBadgeWithUnreadCount(count);
  });
}

void KemCalvioChatOverviewViewController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                          const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(tableViewItems_.size())) return;
  auto navigation = navigationController();
  if (!navigation) return;
  const auto& record = tableViewItems_[indexPath.row];
  auto chat = std::make_shared<ZuChat>();
  chat->setThreadId(record->getDocumentPropertyValueWithPropertyCode("ThreadId"));
  chat->setThreadItemCellStyle(5);
  chat->setIsAnonymousChatAllowed(true);
  chat->setThreadTitle(record->getDocumentPropertyValueWithPropertyCode("ThreadName"));
  navigation->pushViewControllerAnimated(chat, true);
}

void KemCalvioChatOverviewViewController::scrollViewDidScroll(UIScrollView&) { pageFailed_ = false; }

void KemCalvioChatOverviewViewController::tableViewWillDisplayCellForRowAtIndexPath(UITableView&, UITableViewCell&,
                                                                                   const NSIndexPath& indexPath) {
  const bool last = indexPath.row + 1 == static_cast<std::int64_t>(tableViewItems_.size());
  if (!last || isLoadingMore_ || !canLoadMore_ || pageFailed_) return;
  isLoadingMore_ = true;
  loadMoreData();
}
