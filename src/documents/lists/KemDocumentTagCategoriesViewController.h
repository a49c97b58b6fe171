#pragma once
// KemDocumentTagCategoriesViewController: the tag filter of a document list:
// the tag categories of one document type, each with the names of its
// selected tags; a category opens its tags. The clear button deselects every
// tag of the type's cached categories; apply goes back to the list, which
// reads the selection as it comes into view.
//
//   auto filters = std::make_shared<KemDocumentTagCategoriesViewController>();
//   filters->setFilterDocumentTypeCode("News");
//   navigation->pushViewControllerAnimated(filters, true);
//
// It shows the cached categories at once and asks the server again each
// time it comes into view; the empty text shows only once categories are
// known, from the cache or an answer. A failed query keeps the rows shown
// and says why in an alert. Main loop only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/lists/KemDocumentTagFilterViewController.h"

class UIRefreshControl;
class ZuDocumentTagCategory;

class KemDocumentTagCategoriesViewController : public KemDocumentTagFilterViewController {
 public:
  using DocumentTagCategories = std::vector<std::shared_ptr<ZuDocumentTagCategory>>;

  void setFilterDocumentTypeCode(std::optional<std::string> code) { filterDocumentTypeCode_ = std::move(code); }
  void setFilterDocumentTypeId(std::optional<std::string> id) { filterDocumentTypeId_ = std::move(id); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Asks the server for the type's categories; also the pull action.
  void loadData();
  void endRefreshing();

  void onDidSelectClearFiltersButton() override;
  void onDidSelectSubmitFiltersButton() override;

  bool hasLoaded() const { return hasLoaded_; }
  const DocumentTagCategories& documentTagCategories() const { return documentTagCategories_; }
  const std::shared_ptr<UIRefreshControl>& tableViewRefreshControl() const { return tableViewRefreshControl_; }

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 protected:
  bool showsEmptyView() const override { return documentTagCategories_.empty() && hasLoaded_; }

 private:
  bool hasLoaded_ = false;
  std::optional<std::string> filterDocumentTypeCode_;
  std::optional<std::string> filterDocumentTypeId_;
  DocumentTagCategories documentTagCategories_;
  std::shared_ptr<UIRefreshControl> tableViewRefreshControl_;
};
