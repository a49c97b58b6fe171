#pragma once
// ZuOrganisationNewsList: the organisation's documents of type "News", one
// row per list topic, with a search bar over the topic names; the chosen
// one shows in the detail, the last screen of the split screen it sits in.
//
//   auto split = std::make_shared<ZuOrganisationNewsSplitVC>();
//   split->setViewControllers({std::make_shared<ZuOrganisationNewsList>(), detail});
//
// The first load shows the first news document in the detail; with no news
// rows an alert says "No news available". Main loop only.

#include <memory>
#include <string>
#include <vector>

#include "documents/ZuDocumentUpdateHandler.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableViewController.h"

class UISearchBar;
class ZuDocument;
class ZuDocumentManager;
class ZuDocumentTopic;
class ZuOrganisation;
class ZuOrganisationNewsDetail;
class ZuTableViewFooterView;

class ZuOrganisationNewsList : public UITableViewController, public UISearchBarDelegate {
 public:
  struct NewsItem {
    std::shared_ptr<ZuDocumentTopic> topic;
    std::shared_ptr<ZuDocument> document;
  };
  // The row's picture (or its placeholder) and its two title lines, whole:
  // the picture reaches 74 below a 14-point margin.
  static constexpr CGFloat kRowHeight = 88;
  static constexpr CGFloat kViewWidth = 320;

  void viewDidLoad() override;
  // Reads the news documents again; the detail gets the first one on the
  // first load only.
  void reloadNews();
  // The document store's report: new images of a document.
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& document);

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  // Keeps the rows whose list topic's name holds the text, letter case
  // ignored; every list topic for an empty text.
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
  // Leaves the search key on for an empty text, which lists every topic again.
  void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;

  const std::vector<std::shared_ptr<ZuDocument>>& newsDocuments() const { return newsDocuments_; }
  const std::vector<NewsItem>& newsItems() const { return newsItems_; }
  const std::shared_ptr<ZuDocument>& selectedNewsItem() const { return selectedNewsItem_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return tableViewSearchBar_; }

 private:
  std::shared_ptr<ZuOrganisationNewsList> self();
  std::shared_ptr<ZuOrganisationNewsDetail> newsDetail() const;
  void showInDetail(const std::shared_ptr<ZuDocument>& document);

  std::vector<std::shared_ptr<ZuDocument>> newsDocuments_;
  std::vector<NewsItem> newsItems_;
  std::shared_ptr<ZuDocument> selectedNewsItem_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuOrganisation> organisation_;
  std::shared_ptr<UISearchBar> tableViewSearchBar_;
  std::string searchValue_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
  bool firstLoadFinished_ = false;
};
