#pragma once
// ZuOutbox: the outbox screen: the filled-in forms waiting to be sent, in
// the store's order, each with the error of its last failed send in red.
// Opening it sends the next entry at once; pulling the list sends the
// outbox (or says there is no connection); a swipe deletes an entry with
// its answers; an entry opens read-only with the answers it waits with.
// The store's report of one entry's failure or delivery changes that row
// only, reading that entry alone.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuOutbox>(), true);

#include <memory>

#include "documents/lists/ZuDocumentListViewController.h"

class ZuDocument;
class ZuDocumentManager;

class ZuOutbox : public ZuDocumentListViewController {
 public:
  // The document is only shown, its answers not edited.
  static constexpr std::int32_t kShowOnlyDirection = 2;

  // The document store is the composition root's, else `documentManager`.
  explicit ZuOutbox(std::shared_ptr<ZuDocumentManager> documentManager = nullptr);

  void viewDidLoad() override;
  // The pull action.
  void sendOutbox();

  const std::vector<std::shared_ptr<ZuDocument>>& allOutboxDocuments() const { return allOutboxDocuments_; }

 protected:
  std::size_t loadEntries() override;
  std::string entryName(std::size_t entry) const override;
  std::string entryKey(std::size_t entry) const override;
  std::optional<EntryChange> changeOneEntry(const NSNotification& notification) override;
  std::shared_ptr<UITableViewCell> cellForEntry(UITableView& tableView, std::size_t entry) override;
  void openEntry(std::size_t entry) override;
  void deleteEntry(std::size_t entry) override;
  std::string screenTitle() const override { return "Outbox"; }
  void pullAction() override { sendOutbox(); }

 private:
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::vector<std::shared_ptr<ZuDocument>> allOutboxDocuments_;
};
