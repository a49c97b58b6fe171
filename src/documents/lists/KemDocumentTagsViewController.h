#pragma once
// KemDocumentTagsViewController: the tags of one category of a document
// list's filter, each with a switch; a change is stored in the folder store
// at once. The clear button deselects this category's tags; apply returns
// to the nearest filtered list on the stack (KemDocumentTagFilteredList),
// passing over the categories screen, and does nothing without one.
//
//   auto tags = std::make_shared<KemDocumentTagsViewController>();
//   tags->setDocumentTags(category->documentTags);
//   navigation->pushViewControllerAnimated(tags, true);
//
// Main loop only.

#include <memory>
#include <vector>

#include "documents/lists/KemDocumentTagFilterViewController.h"

class ZuDocumentTag;

class KemDocumentTagsViewController : public KemDocumentTagFilterViewController {
 public:
  using DocumentTags = std::vector<std::shared_ptr<ZuDocumentTag>>;

  void setDocumentTags(DocumentTags documentTags) { documentTags_ = std::move(documentTags); }
  const DocumentTags& documentTags() const { return documentTags_; }

  void viewDidLoad() override;

  void onDidSelectClearFiltersButton() override;
  void onDidSelectSubmitFiltersButton() override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  // Flips the tag as its switch would.
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 protected:
  bool showsEmptyView() const override { return documentTags_.empty(); }

 private:
  DocumentTags documentTags_;
};
