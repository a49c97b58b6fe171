#pragma once
// ZuInboxTableViewCell: the document row of the inbox and the outbox: the
// entry's document brought up to date with the server, the values of the
// entry's record, and from them the document's name (its text commands
// filled from the record), the list topic's text and image, and the publish
// time. An outbox entry whose last send failed shows its error in red in
// place of the list text.
//
//   auto row = std::make_shared<ZuInboxTableViewCell>();
//   row->setItemDocument(entry);          // starts loading; the row updates itself
//   row->itemTitle()->text();             // "Report Smith of today"
//
// Main loop only; the row holds its managers from the composition root.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/lists/ZuDocumentListCell.h"

class ZuDocument;
class ZuDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuFolderDocumentObjectPropertyValue;
class UITableView;

class ZuInboxTableViewCell : public ZuDocumentListCell {
 public:
  static constexpr const char* kReuseIdentifier = "ZuInboxTableViewCell";
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;
  using OnFinishedLoading = std::function<void(ZuInboxTableViewCell& row)>;

  ZuInboxTableViewCell();
  // A row of the table's reused ones, else a new one, showing the entry.
  static std::shared_ptr<ZuInboxTableViewCell> rowInTableViewWithItemDocument(UITableView& tableView,
                                                                             std::shared_ptr<ZuDocument> document);

  const std::shared_ptr<ZuDocument>& itemDocument() const { return itemDocument_; }
  // Shows the entry at once and starts bringing it up to date.
  void setItemDocument(std::shared_ptr<ZuDocument> document);
  // The entry's current document: the entry itself until a better one is known.
  const std::shared_ptr<ZuDocument>& itemLoadedDocument() const { return itemLoadedDocument_; }
  bool finishedLoadingFolderDocumentObject() const { return finishedLoadingFolderDocumentObject_; }
  // Runs once when the record's values have arrived (an open that waits for them).
  void setOnFinishedLoadingFolderDocumentObject(OnFinishedLoading block) {
    onFinishedLoadingFolderDocumentObject_ = std::move(block);
  }
  const PropertyValues& folderDocumentObjectPropertyValues() const { return folderDocumentObjectPropertyValues_; }

  void loadDocument();
  void getDocumentObject();
  void updateView();
  // The text with "$InsertProperty:Code;" filled from the record's values
  // and "$ConfigProperty:...;" pieces dropped.
  std::string getTranslatedElementTextFromTextWithCommands(const std::string& text) const;

 private:
  std::shared_ptr<ZuInboxTableViewCell> self();

  std::shared_ptr<ZuDocument> itemDocument_;
  std::shared_ptr<ZuDocument> itemLoadedDocument_;
  bool finishedLoadingFolderDocumentObject_ = false;
  OnFinishedLoading onFinishedLoadingFolderDocumentObject_;
  PropertyValues folderDocumentObjectPropertyValues_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
};
