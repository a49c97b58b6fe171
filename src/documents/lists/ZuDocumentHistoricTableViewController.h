#pragma once
// ZuDocumentHistoricTableViewController: the history screen: the forms the
// person sent or left as drafts, newest change first (at most the 50 the
// store keeps), searchable by document name; pulling the list reloads it, a
// swipe deletes one record, and a record opens its document with the
// answers kept with it.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuDocumentHistoricTableViewController>(), true);

#include <memory>
#include <vector>

#include "documents/lists/ZuDocumentListViewController.h"

class ZuDocumentManager;
class ZuHistoricDocument;

class ZuDocumentHistoricTableViewController : public ZuDocumentListViewController {
 public:
  ZuDocumentHistoricTableViewController();

  void viewDidLoad() override;
  // Reloads the records; the pull action.
  void loadData() { refresh(); }

  const std::vector<std::shared_ptr<ZuHistoricDocument>>& allHistoricDocuments() const {
    return allHistoricDocuments_;
  }

 protected:
  std::size_t loadEntries() override;
  std::string entryName(std::size_t entry) const override;
  std::string entryKey(std::size_t entry) const override;
  std::shared_ptr<UITableViewCell> cellForEntry(UITableView& tableView, std::size_t entry) override;
  void openEntry(std::size_t entry) override;
  void deleteEntry(std::size_t entry) override;
  std::string screenTitle() const override;
  void pullAction() override { loadData(); }

 private:
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::vector<std::shared_ptr<ZuHistoricDocument>> allHistoricDocuments_;
};
