#pragma once
// ZuInbox: the inbox screen: the documents published to the person, newest
// first (oldest first when the edition's "InboxSortDirection" is "0"), each
// shown by a document row that brings it up to date. Pulling the list
// fetches the server's pending events, which put new documents in; a swipe
// deletes an entry; an entry opens its current document with its record,
// marked as read. When the organisation has forms of type "InboxForm", a
// bar button starts a new one (the person picks among several).
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuInbox>(), true);

#include <memory>

#include "documents/lists/ZuDocumentListViewController.h"

class ZuDocument;
class ZuDocumentManager;

class ZuInbox : public ZuDocumentListViewController {
 public:
  ZuInbox();

  void viewDidLoad() override;
  // The pull action: the server's pending events.
  void obtainEventData();
  // The entries in the screen's order.
  std::vector<std::shared_ptr<ZuDocument>> sortedInboxDocuments() const;
  // One "ic_add" bar button when there are forms to start, else none.
  void setNavigationBarButtons();
  // The bar button's action: the form, or a choice among the forms.
  void showCreateForms();
  void openCreateFormWithFolderDocument(const std::shared_ptr<ZuDocument>& document);
  const std::vector<std::shared_ptr<ZuDocument>>& createForms() const { return createForms_; }

 protected:
  std::size_t loadEntries() override;
  std::string entryName(std::size_t entry) const override;
  std::string entryKey(std::size_t entry) const override;
  std::shared_ptr<UITableViewCell> cellForEntry(UITableView& tableView, std::size_t entry) override;
  void openEntry(std::size_t entry) override;
  void deleteEntry(std::size_t entry) override;
  std::string screenTitle() const override { return "Inbox"; }
  void orderEntries(std::vector<std::size_t>& entries) const override;
  void pullAction() override { obtainEventData(); }

 private:
  void pushDocument(const std::shared_ptr<ZuDocument>& document);

  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::vector<std::shared_ptr<ZuDocument>> allInboxDocuments_;
  std::vector<std::shared_ptr<ZuDocument>> createForms_;
};
