#pragma once
// ZuDrafts: the drafts screen: the documents with answers saved as a draft,
// in the store's order, each with the time of its version; a draft opens
// its document to go on filling it in, and a swipe deletes the draft with
// its answers. It has no pull action.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuDrafts>(), true);

#include <memory>

#include "documents/lists/ZuDocumentListViewController.h"

class ZuDocument;
class ZuDocumentManager;

class ZuDrafts : public ZuDocumentListViewController {
 public:
  static constexpr const char* kReuseIdentifier = "ZuDraftsCell";

  ZuDrafts();

  void viewDidLoad() override;

  const std::vector<std::shared_ptr<ZuDocument>>& allDraftDocuments() const { return allDraftDocuments_; }

 protected:
  std::size_t loadEntries() override;
  std::string entryName(std::size_t entry) const override;
  std::string entryKey(std::size_t entry) const override;
  std::shared_ptr<UITableViewCell> cellForEntry(UITableView& tableView, std::size_t entry) override;
  void openEntry(std::size_t entry) override;
  void deleteEntry(std::size_t entry) override;
  std::string screenTitle() const override { return "Drafts"; }

 private:
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::vector<std::shared_ptr<ZuDocument>> allDraftDocuments_;
};
