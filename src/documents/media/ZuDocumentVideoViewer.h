#pragma once
// ZuDocumentVideoViewer: the entries of a set of video-book documents in one
// list, each "List" topic a row with its thumbnail and title, with a search
// over the titles above it. A tap opens nothing itself: the entry's document
// is handed to the viewer container it stands in and announced
// (onDidSelectVideo), for the hosting screen to open; of two documents with
// an entry of the same title, the later one is chosen.
//
//   auto videos = ZuDocumentVideoViewer::initWithFrameDocumentsUpdateManager(frame, documents, updateManager);
//   container->addSubview(videos);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIView.h"

class UISearchBar;
class ZuDocument;
class ZuDocumentTopic;
class ZuDocumentUpdateManager;

class ZuDocumentVideoViewer : public UIView,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UISearchBarDelegate {
  struct Passkey {};

 public:
  static constexpr const char* kVideoBook = "VideoBook";
  static constexpr const char* kListTopicType = "List";
  static constexpr CGFloat kRowHeight = 65;

  using Documents = std::vector<std::shared_ptr<ZuDocument>>;

  static std::shared_ptr<ZuDocumentVideoViewer> initWithFrameDocumentsUpdateManager(
      CGRect frame, Documents documents, std::shared_ptr<ZuDocumentUpdateManager> updateManager);
  ZuDocumentVideoViewer(Passkey, CGRect frame, Documents documents,
                        std::shared_ptr<ZuDocumentUpdateManager> updateManager);

  // Builds the no-results footer, the search bar and the list.
  void setUI();

  void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;
  // Lists the entries whose title holds the text; the empty text lists all.
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

  const std::vector<std::shared_ptr<ZuDocumentTopic>>& videos() const { return videos_; }
  const std::string& searchValue() const { return searchValue_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<UIView>& noResultsView() const { return noResultsView_; }
  const std::shared_ptr<ZuDocument>& selectedDocument() const { return selectedDocument_; }

 private:
  // The "List" topics of the video books whose name holds the text.
  void collectVideos(const std::string& searchText);
  bool showsNoResults() const { return !searchValue_.empty() && videos_.empty(); }

  Documents documents_;
  std::shared_ptr<ZuDocumentUpdateManager> updateManager_;
  std::vector<std::shared_ptr<ZuDocumentTopic>> videos_;
  std::string searchValue_;
  std::int32_t posY_ = 0;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UIView> noResultsView_;
  std::shared_ptr<ZuDocument> selectedDocument_;
};
