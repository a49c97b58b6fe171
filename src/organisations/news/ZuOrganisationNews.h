#pragma once
// ZuOrganisationNews: the content overview, the one list screen for the
// content of the organisation's folder tree. It lists the child folders and
// the documents of one or several folders, newest first unless the folder
// or the opener says otherwise, in pages, searchable by text, filterable by
// document tags, with an optional strip of label documents, a header
// document, advertisements among the documents and an archive mode for the
// documents the user keeps on the device.
//
//   auto news = std::make_shared<ZuOrganisationNews>(folderId, "News");
//   news->setCustomMaxRowCount(5);                 // pages of 5 (default 20)
//   navigation->pushViewControllerAnimated(news, true);
//
// The cached first page shows at once while the server is asked; a further
// page comes from the cache when the cache holds a whole page, else from
// the server. A search runs 0.5 s after the last change of the search text
// (one character alone searches nothing). Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/lists/ZuDocumentTagFilter.h"
#include "organisations/ZuDocumentAdvertisementListViewDelegate.h"
#include "organisations/news/ZuOrganisationNewsAdvertisements.h"
#include "organisations/news/ZuOrganisationNewsBarButtons.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "ui/ZuSearchToggling.h"
#include "ui/ZuTableViewController.h"

class KemDocumentLabelsView;
class KemDocumentTagsSelectedView;
class NSTimer;
class UIRefreshControl;
class UISearchBar;
class ZuDocument;
class ZuDocumentAdvertisementListView;
class ZuDocumentManager;
class ZuDocumentViewer;
class ZuDocumentViewerStyle;
class ZuFolderDocumentManager;
class ZuFolderInfo;
class ZuLokariFolderDocumentManager;
class ZuNoItemsView;
class ZuOrganisationNewsSearchHeader;
class ZuTableViewFooterView;

class ZuOrganisationNews : public ZuTableViewController,
                           public ZuStatefulTableViewControllerDelegate,
                           public UISearchBarDelegate,
                           public ZuDocumentAdvertisementListViewDelegate,
                           public ZuSearchToggling {
 public:
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Ids = std::vector<std::string>;
  using FolderInfos = std::vector<std::shared_ptr<ZuFolderInfo>>;

  static constexpr std::int32_t kDefaultPageSize = 20;
  // The custom sort value that counts as not given.
  static constexpr std::int32_t kNoCustomSort = 999;

  // Every option at its default; openers set the folders before it shows.
  ZuOrganisationNews() = default;
  ZuOrganisationNews(std::string folderId, std::string title);
  ZuOrganisationNews(Ids folderIds, std::string title);
  // Documents only: the given list, no folder queries, paging or refresh.
  ZuOrganisationNews(Documents documents, std::string title);

  // ---- Options, set before the screen loads

  const std::string& folderId() const { return folderId_; }
  void setFolderId(std::string folderId) { folderId_ = std::move(folderId); }
  const Ids& folderIds() const { return folderIds_; }
  void setFolderIds(Ids folderIds) { folderIds_ = std::move(folderIds); }
  const std::string& overviewTitle() const { return title_; }
  void setOverviewTitle(std::string title) { title_ = std::move(title); }
  const Documents& documents() const { return documents_; }
  void setDocuments(Documents documents) { documents_ = std::move(documents); }
  bool documentsOnly() const { return documentsOnly_; }
  void setDocumentsOnly(bool documentsOnly) { documentsOnly_ = documentsOnly; }
  bool isArchive() const { return isArchive_; }
  void setIsArchive(bool isArchive) { isArchive_ = isArchive; }
  void setNoItemsDescription(std::string text) { noItemsDescription_ = std::move(text); }
  std::int32_t customDocumentSortOrder() const { return customDocumentSortOrder_; }
  void setCustomDocumentSortOrder(std::int32_t order);
  std::int32_t customDocumentSortDirection() const { return customDocumentSortDirection_; }
  void setCustomDocumentSortDirection(std::int32_t direction);
  std::int64_t customMaxRowCount() const { return customMaxRowCount_; }
  void setCustomMaxRowCount(std::int64_t count) { customMaxRowCount_ = count; }
  // The custom sort direction and order of the bundle keys of that prefix
  // ("CustomRootFolder" reads "CustomRootFolderSortDirection" and
  // "CustomRootFolderSortOrder"), each only when not 0.
  void setCustomSortFromBundleKeys(const std::string& prefix);
  // The custom root folder's options from the bundle: its sort, its page
  // size when above 0, hidden filters, no further pages, its tag ids.
  void setCustomRootFolderSettings();
  void setHideMenuButton(bool hide) { hideMenuButton_ = hide; }
  bool hideFilters() const { return hideFilters_; }
  void setHideFilters(bool hide) { hideFilters_ = hide; }
  const Ids& documentTagIds() const { return documentTagIds_; }
  void setDocumentTagIds(Ids ids) { documentTagIds_ = std::move(ids); }
  bool disableLoadMore() const { return disableLoadMore_; }
  void setDisableLoadMore(bool disable) { disableLoadMore_ = disable; }
  bool disableDocumentCache() const { return disableDocumentCache_; }
  void setDisableDocumentCache(bool disable) { disableDocumentCache_ = disable; }
  const std::string& folderSectionTitle() const { return folderSectionTitle_; }
  void setFolderSectionTitle(std::string title) { folderSectionTitle_ = std::move(title); }
  const std::string& documentSectionTitle() const { return documentSectionTitle_; }
  void setDocumentSectionTitle(std::string title) { documentSectionTitle_ = std::move(title); }
  const std::string& filterDocumentTypeCode() const { return filterDocumentTypeCode_; }
  void setFilterDocumentTypeCode(std::string code) { filterDocumentTypeCode_ = std::move(code); }
  const std::string& documentTagsDocumentTypeCode() const { return documentTagsDocumentTypeCode_; }
  void setDocumentTagsDocumentTypeCode(std::string code) { documentTagsDocumentTypeCode_ = std::move(code); }
  const std::string& documentLabelsDocumentTypeCode() const { return documentLabelsDocumentTypeCode_; }
  void setDocumentLabelsDocumentTypeCode(std::string code) { documentLabelsDocumentTypeCode_ = std::move(code); }
  void setHasToHideHeaderDocument(bool hide) { hasToHideHeaderDocument_ = hide; }
  const std::shared_ptr<ZuFolderInfo>& currentFolderInfo() const { return currentFolderInfo_; }
  void setCurrentFolderInfo(std::shared_ptr<ZuFolderInfo> info) { currentFolderInfo_ = std::move(info); }

  // ---- Loading

  void loadData();
  // Pull to refresh: the server again, rows kept when it fails.
  void refreshNews();
  // Ends a load: redraws, re-enables the screen and places advertisements.
  void refreshedDocuments();
  void updateDocumentTags();
  void loadDocumentLabels();
  void setDocumentLabelDocuments(const Documents& documents);
  Documents getCachedFolderDocuments() const;
  Ids getDocumentTagIds() const;
  bool canLoadMoreFiles() const;
  bool hasSelectedDocumentTags() const { return tagFilter_.hasSelectedDocumentTags(); }
  bool hasActiveFilter() const { return hasSelectedDocumentTags() || !searchValue_.empty(); }
  void finishedLoadingMoreWithDocuments(const std::optional<Documents>& documents);
  void searchFoldersAndDocuments();
  void reloadTableView();
  void endRefreshing();
  // The confirmation of the mark-all-read button, "No" and "Yes".
  void confirmRegisterReadAll();
  void registerAllItemsAsRead();
  void toggleSearch() override;
  // Pushes the tag filter of the tags' document type.
  void openDocumentTagFilters();
  // Pushes the conversation of the one listed folder.
  void openFolderConversation();
  void hideSearchBar();
  // Opens the document at the index of `documents`.
  void openDocumentDocumentIndex(const std::shared_ptr<ZuDocument>& document, std::size_t documentIndex);
  void showDocumentDocumentViewerStyle(const std::shared_ptr<ZuDocument>& document,
                                       const std::shared_ptr<ZuDocumentViewerStyle>& style);

  // ---- Advertisements among the documents

  // Places advertisements into the list (ZuOrganisationNewsAdvertisements::
  // placeInto) and redraws it.
  void checkForAdsWithDocumentArrayFromIndexToIndex(Documents& documents, std::int64_t fromIndex,
                                                    std::int64_t toIndex);
  std::shared_ptr<ZuDocumentAdvertisementListView> getAdvertisementListViewForDocument(
      const std::shared_ptr<ZuDocument>& document) const;
  void playAdvertisement();
  void pauseAdvertisements();
  void onAdvertisementListViewVideoLoaded(const NSNotification& notification);
  void onRefreshedAdvertisementListViewAtIndexPathAdvertisementListView(
      const NSIndexPath& indexPath,
      const std::shared_ptr<ZuDocumentAdvertisementListView>& advertisementListView) override;
  // The header document viewer laid its document out: the list redraws.
  void onUIRefreshFinished();
  void onFolderCountsRefreshed(const NSNotification& notification);

  // ---- The screen

  void onInit() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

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
  bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(UITableView& tableView, UITableViewCellEditingStyle style,
                                                    const NSIndexPath& indexPath) override;
  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
  void scrollViewDidEndDraggingWillDecelerate(UIScrollView& scrollView, bool decelerate) override;

  void statefulTableViewControllerShouldBeginLoadingMoreCompletion(ZuStatefulTableViewController& list,
                                                                   std::function<void(bool)> completion) override;
  std::shared_ptr<UIView> statefulTableViewControllerViewForLoadMoreWithError(
      ZuStatefulTableViewController& list, const std::optional<NSError>& error) override;

  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  // ---- State, for tests and subclasses

  const std::string& searchValue() const { return searchValue_; }
  // The type code of the folder shown, or empty.
  std::string currentFolderTypeCode() const;
  // The buttons in the navigation bar (ZuOrganisationNewsBarButtons).
  ZuOrganisationNewsBarButtons& barButtons() { return barButtons_; }
  // The cover over the list while a page or a document loads.
  bool isShowingLoadingView() const;
  const FolderInfos& newsFolders() const { return newsFolders_; }
  std::int32_t contentCurrentItemCount() const { return contentCurrentItemCount_; }
  std::int32_t contentLoadMoreItemCount() const { return contentLoadMoreItemCount_; }
  std::int32_t contentTotalItemCount() const { return contentTotalItemCount_; }
  std::int32_t documentSortOrder() const { return documentSortOrder_; }
  std::int32_t documentSortDirection() const { return documentSortDirection_; }
  bool advertisementsAvailable() const { return advertisements_.available(); }
  void setAdvertisementsAvailable(bool available) { advertisements_.setAvailable(available); }
  bool hasLoadedDocuments() const { return hasLoadedDocuments_; }
  bool viewSearchBarVisible() const { return viewSearchBarVisible_; }
  // The search strip's bar, once the strip was first shown.
  std::shared_ptr<UISearchBar> searchBar() const;
  const std::shared_ptr<KemDocumentTagsSelectedView>& documentTagsSelectedView() const {
    return tagFilter_.documentTagsSelectedView();
  }
  const std::shared_ptr<KemDocumentLabelsView>& documentLabelsView() const { return documentLabelsView_; }

 protected:
  std::shared_ptr<ZuOrganisationNews> self();

 private:
  // The folder rows show (section 0) while there are some and no filter.
  bool showsFolderRows() const { return !newsFolders_.empty() && !hasActiveFilter(); }
  // The index into `documents` of a row, or none for the row of selected
  // tags and rows beyond the list.
  std::optional<std::size_t> documentIndexAtIndexPath(const NSIndexPath& indexPath) const;
  bool isDocumentSection(std::int64_t section) const { return showsFolderRows() ? section == 1 : section == 0; }
  // The server's page of the folders with the screen's search, tags and type.
  void askServerMaxRowCountSkipRowCountSearchValue(std::int32_t maxRowCount, std::int32_t skipRowCount,
                                                   const std::string& searchValue,
                                                   std::function<void(const std::optional<Documents>&)> onAnswer);
  void restartSearchTimer();
  // The opener's title as the edition's logo, in builds that have one.
  void showEditionLogoTitle();
  void showLoadingView();
  void hideLoadingView();
  void checkArchivedDocuments();
  void pushNewsForFolder(const ZuFolderInfo& folder);
  std::string folderDisplayName(const ZuFolderInfo& folder) const;
  bool showsSectionTitles() const;
  // The table once the view is loaded, else none.
  UITableView* loadedTableView();
  std::shared_ptr<UIView> headerDocumentView(CGFloat width);

  std::string folderId_;
  Ids folderIds_;
  std::string title_;
  Documents documents_;
  bool documentsOnly_ = false;
  bool isArchive_ = false;
  std::string noItemsDescription_;
  std::int32_t customDocumentSortOrder_ = 0;
  std::int32_t customDocumentSortDirection_ = 0;
  std::int64_t customMaxRowCount_ = 0;
  bool hideMenuButton_ = false;
  bool hideFilters_ = false;
  Ids documentTagIds_;
  bool disableLoadMore_ = false;
  bool disableDocumentCache_ = false;
  std::string folderSectionTitle_;
  std::string documentSectionTitle_;
  std::string filterDocumentTypeCode_;
  std::string documentTagsDocumentTypeCode_;
  std::string documentLabelsDocumentTypeCode_;
  bool hasToHideHeaderDocument_ = false;
  std::shared_ptr<ZuFolderInfo> currentFolderInfo_;

  std::int32_t contentLoadMoreItemCount_ = 0;
  std::int32_t contentInitialItemCount_ = 0;
  std::int32_t contentCurrentItemCount_ = 0;
  bool contentLoadingMore_ = false;
  Documents contentLoadMoreDocuments_;
  std::int32_t contentTotalItemCount_ = 0;
  bool hasCustomSortOrder_ = false;
  bool hasCustomSortDirection_ = false;
  bool viewDidAppear_ = false;
  FolderInfos folderInfo_;
  FolderInfos newsFolders_;
  std::int32_t documentSortDirection_ = 1;
  std::int32_t documentSortOrder_ = 0;
  std::string searchValue_;
  std::int32_t listViewImageFormat_ = 0;
  ZuDocumentTagFilter tagFilter_;
  bool hasLoadedDocuments_ = false;
  bool hasDocumentLabels_ = false;
  ZuOrganisationNewsBarButtons barButtons_{*this};

  ZuOrganisationNewsAdvertisements advertisements_;

  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager_;

  bool viewSearchBarVisible_ = false;
  // The search strip, made when first shown, and the thin header that
  // stands in for it while it is put away.
  std::shared_ptr<ZuOrganisationNewsSearchHeader> searchHeader_;
  std::shared_ptr<UIView> viewSearchBarPlaceHolder_;
  std::shared_ptr<NSTimer> searchTimer_;
  // The field takes the keyboard once the list has scrolled to its top.
  std::shared_ptr<NSTimer> searchBarFocusTimer_;
  // The tapped document opens once its row shows the loading indicator.
  std::shared_ptr<NSTimer> openDocumentTimer_;
  std::shared_ptr<UIRefreshControl> tableViewRefreshControl_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<ZuNoItemsView> viewNoItems_;
  std::shared_ptr<KemDocumentLabelsView> documentLabelsView_;
};
