#pragma once
// ZuDocumentHistoricTableViewCell: the history row: the document's name, the
// record's own title under it, and the time of its last change with whether
// it was sent or is a draft ("14-12-26 09:30 - Sent"), beside the image of
// its state.
//
//   auto row = std::make_shared<ZuDocumentHistoricTableViewCell>();
//   row->setHistoricDocument(record);

#include <memory>

#include "documents/lists/ZuDocumentListCell.h"

class ZuDocument;
class ZuHistoricDocument;

class ZuDocumentHistoricTableViewCell : public ZuDocumentListCell {
 public:
  static constexpr const char* kReuseIdentifier = "ZuDocumentHistoricTableViewCell";

  ZuDocumentHistoricTableViewCell();

  const std::shared_ptr<ZuHistoricDocument>& historicDocument() const { return historicDocument_; }
  void setHistoricDocument(std::shared_ptr<ZuHistoricDocument> historicDocument);
  const std::shared_ptr<ZuDocument>& document() const { return document_; }

 private:
  std::shared_ptr<ZuHistoricDocument> historicDocument_;
  std::shared_ptr<ZuDocument> document_;
};
