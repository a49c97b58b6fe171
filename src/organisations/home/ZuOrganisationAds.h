#pragma once
// ZuOrganisationAds: the ads tab of the organisation's tab bar. It lists the
// organisation's ads folder as the file store holds it: its sub-folders
// ("Subjects", by name) and its documents ("Messages", oldest first, the
// section header counting the unopened ones), under the folder's header
// document when it has one. A sub-folder opens in the content overview, a
// document in the news detail; pulling the list reloads the folder from the
// server; the search bar keeps the rows whose name holds the text.
//
//   auto ads = std::make_shared<ZuOrganisationAds>();              // the selected organisation's ads folder
//   auto other = std::make_shared<ZuOrganisationAds>("{F9}", "Aanbiedingen");
//
// The list loads when the view loads and again whenever the file store, the
// document store or the loader reports, until every document it lists is
// held in its version. Main loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class UIRefreshControl;
class UISearchBar;
class UITableView;
class ZuDocument;
class ZuDocumentManager;
class ZuDocumentUpdateHandler;
class ZuDocumentViewer;
class ZuFile;
class ZuFileManager;
class ZuFileUpdateHandler;
class ZuFolder;
class ZuLoadingView;
class ZuLokariManager;
class ZuLokariUpdateHandler;
class ZuNoItemsView;
class ZuTableViewFooterView;

class ZuOrganisationAds : public ZuViewController,
                          public UITableViewDataSource,
                          public UITableViewDelegate,
                          public UISearchBarDelegate {
 public:
  static constexpr const char* kNoConnectionText = "Geen verbinding beschikbaar.";

  ZuOrganisationAds() = default;
  // Keeps the folder id and sets the navigation title.
  ZuOrganisationAds(std::string folderId, const std::string& title);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;

  // Reads the folder (asking the file store for it when unknown) and
  // rebuilds the list once the document store holds every listed document.
  void loadData();
  void reloadNews();
  // The refresh control's action: reloads the folder from the server, or
  // says there is no connection.
  void refreshNews();

  // The stores' reports, through a forwarder that holds this screen weakly.
  void onQueryFilesWithFolder();
  void onLokariFilesLoaded();
  void onDocumentsReady(bool success);
  // Only the selected organisation's loads of this folder count.
  void onDocumentLoadingFinished(const std::string& organisationCode, const std::string& folderId, bool success);

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  const std::string& folderId() const { return folderId_; }
  const std::shared_ptr<UITableView>& tableViewNews() const { return tableViewNews_; }
  const std::shared_ptr<UIRefreshControl>& refreshControl() const { return refreshControl_; }
  const std::shared_ptr<ZuNoItemsView>& viewNoItems() const { return viewNoItems_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  // The number of listed documents the user has not opened.
  std::int32_t unreadCount() const;

 private:
  class Listener;
  using Files = std::vector<std::shared_ptr<ZuFile>>;

  void setUI();
  bool isFolderSection(std::int64_t section) const;
  const Files& rowsOfSection(std::int64_t section) const;
  // The selected organisation's document of that code in the folder.
  std::shared_ptr<ZuDocument> documentOf(const std::string& documentCode, const std::string& folderId) const;
  void showHeaderDocument();

  std::string folderId_;
  std::shared_ptr<ZuFolder> folder_;
  Files newsFolders_;
  Files newsDocuments_;
  std::string searchValue_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<ZuLokariManager> lokariManager_;
  std::shared_ptr<Listener> listener_;
  std::shared_ptr<UITableView> tableViewNews_;
  std::shared_ptr<UIView> tableHeader_;
  std::shared_ptr<UISearchBar> tableViewSearchBar_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuNoItemsView> viewNoItems_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
  std::shared_ptr<ZuLoadingView> loadingView_;
};
