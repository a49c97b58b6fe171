/*
 * Fills a list row from a history record: one state check picks both the image and the status
 * word, and the rest comes from the record and its document. Missing values become empty text, so
 * a reused row does not keep those of an earlier record.
 */
#include "documents/lists/ZuDocumentHistoricTableViewCell.h"

#include "documents/ZuDocument.h"
#include "documents/ZuHistoricDocument.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/ZuVapraSettings.h"

ZuDocumentHistoricTableViewCell::ZuDocumentHistoricTableViewCell() : ZuDocumentListCell(kReuseIdentifier) {}

void ZuDocumentHistoricTableViewCell::setHistoricDocument(std::shared_ptr<ZuHistoricDocument> historicDocument) {
  historicDocument_ = std::move(historicDocument);
  // The lines below dereference the record, so a null one ends here.
  if (!historicDocument_) return;
  document_ = historicDocument_->document();
  // Any state other than kSaved counts as sent.
  const bool sent = historicDocument_->state() != ZuHistoricDocument::kSaved;
  itemImage()->setImageNamed(sent ? "icon-historic-document-sent" : "icon-historic-document-draft");
  const std::string status = ZuVapraSettings::localizedString(sent ? "Sent" : "Draft");
  itemTitle()->setText(document_ ? document_->documentName() : "");
  itemDescription()->setText(historicDocument_->historicDocumentCustomTitle().value_or(""));
  const auto changed = historicDocument_->lastUpdateTime();
  const std::string when = changed ? ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(
                                         *changed, ZuDateFormatter::Style::Short, ZuDateFormatter::Style::Short)
                                   : "";
  // Without a change time the text is just " - Draft" or " - Sent", in the localized wording.
  itemDateTime()->setText(when + " - " + status);
}
