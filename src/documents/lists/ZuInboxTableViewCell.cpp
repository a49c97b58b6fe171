/*
 * Fills a table row from an entry in stages: the entry's own texts at once, then its current
 * document, then the values of its record. setItemDocument resets the row and calls loadDocument;
 * an answer that still finds its entry in the row leads on to getDocumentObject, which stores the
 * values and calls updateView. Rows are reused while requests are under way, so itemDocument_
 * serves as the token that tells a late answer from a current one.
 */
#include "documents/lists/ZuInboxTableViewCell.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderDocumentVersion.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuTextCommands.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"

namespace {

constexpr std::int32_t kTextElement = 1;
constexpr std::int32_t kImageElement = 2;

}  // namespace

ZuInboxTableViewCell::ZuInboxTableViewCell() : ZuDocumentListCell(kReuseIdentifier) {
  // Without a lokari both managers stay null; loadDocument and getDocumentObject then skip their
  // requests and the row shows the entry itself.
  if (auto lokari = ZuStatic::lokari()) {
    documentManager_ = lokari->getDocumentManager();
    folderDocumentObjectManager_ = lokari->getFolderDocumentObjectManager();
  }
}

std::shared_ptr<ZuInboxTableViewCell> ZuInboxTableViewCell::rowInTableViewWithItemDocument(
    UITableView& tableView, std::shared_ptr<ZuDocument> document) {
  // The cast gives null both for an empty reuse queue and for a cell of another class, so either
  // case ends in a new row.
  auto cell = std::dynamic_pointer_cast<ZuInboxTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ZuInboxTableViewCell>();
  cell->setItemDocument(std::move(document));
  return cell;
}

std::shared_ptr<ZuInboxTableViewCell> ZuInboxTableViewCell::self() {
  // A shared_ptr must already own the row, so this cannot be called from the constructor, nor on a
  // row that lives on the stack.
  return std::static_pointer_cast<ZuInboxTableViewCell>(shared_from_this());
}

void ZuInboxTableViewCell::setItemDocument(std::shared_ptr<ZuDocument> document) {
  itemDocument_ = std::move(document);
  itemLoadedDocument_ = itemDocument_;
  finishedLoadingFolderDocumentObject_ = false;
  // A block still waiting belonged to the former entry and must not run for this one.
  onFinishedLoadingFolderDocumentObject_ = nullptr;
  // The updateView below fills text commands from these values, so the former entry's would show
  // up in the new name.
  folderDocumentObjectPropertyValues_.clear();
  hideLoadingIndicator();
  itemImage()->setImageNamed("inbox_icon_broadcast");
  itemDescription()->setText("");
  // updateView turns the text red for a failed send and never turns it back, so a reused row needs
  // the grey here.
  itemDescription()->setTextColor(KemColor::grayTextColor());
  if (!itemDocument_) return;
  itemTitle()->setText(itemDocument_->documentName());
  const auto published = itemDocument_->documentVersionPublishTime();
  itemDateTime()->setText(published ? NSDate::toDutchDateTime(*published) : "");
  updateView();  // the entry's own texts until the current document is known
  loadDocument();
}

// Asks the server for the versions and fetches the document only when it is needed. With version 3
// in the store, a listed version 4 starts a load, while a list ending at 3 goes straight to the
// record. With nothing in the store the load follows any answer without an error.
void ZuInboxTableViewCell::loadDocument() {
  // The callbacks hold this pointer too, which keeps the entry alive, so its address cannot come
  // to stand for another entry while they wait.
  const auto entry = itemDocument_;
  if (!entry) return;
  auto cached = documentManager_ ? documentManager_->getDocumentWithFolderDocumentId(entry->folderDocumentId()) : nullptr;
  const bool missing = cached == nullptr;
  itemLoadedDocument_ = missing ? entry : cached;
  if (!documentManager_) {
    getDocumentObject();
    return;
  }
  // Each answer checks that the row still shows the entry it was asked for.
  std::weak_ptr<ZuInboxTableViewCell> weak = self();
  // The weak pointer lets a row go while a request is pending; the strong one returned keeps it
  // alive for the length of the callback.
  auto stillShowing = [weak, entry]() -> std::shared_ptr<ZuInboxTableViewCell> {
    auto row = weak.lock();
    return row && row->itemDocument_ == entry ? row : nullptr;
  };
  documentManager_->queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(
      {entry->folderDocumentId()}, [stillShowing, missing](const auto& versions, const auto& error) {
        auto row = stillShowing();
        if (!row) return;
        bool needed = missing;
        if (!error && !needed) {
          for (const auto& version : versions) {
            // Versions of other folder documents are passed over, and an equal version number does
            // not count as newer.
            if (version && version->folderDocumentId() == row->itemDocument_->folderDocumentId() &&
                version->documentVersionNumber() > row->itemLoadedDocument_->documentVersionNumber()) {
              needed = true;
            }
          }
        }
        if (error || !needed) {
          row->getDocumentObject();
          return;
        }
        row->documentManager_->loadDocumentsWithFolderDocumentIdOnLoadFolderDocuments(
            row->itemDocument_->folderDocumentId(), [stillShowing](const auto& documents, const auto& loadError) {
              auto loaded = stillShowing();
              if (!loaded) return;
              if (!loadError) {
                // The last matching document wins; with an error or no match the row keeps the
                // document it had.
                for (const auto& document : documents) {
                  if (document && document->folderDocumentId() == loaded->itemDocument_->folderDocumentId()) {
                    loaded->itemLoadedDocument_ = document;
                  }
                }
              }
              loaded->getDocumentObject();
            });
      });
}

// Fetches the values for the entry's own record id, not the loaded document's.
void ZuInboxTableViewCell::getDocumentObject() {
  const auto entry = itemDocument_;
  if (!entry) return;
  auto finish = [](ZuInboxTableViewCell& row, PropertyValues values) {
    row.finishedLoadingFolderDocumentObject_ = true;
    row.folderDocumentObjectPropertyValues_ = std::move(values);
    // The flag and the values are set first, so the block can read them. Emptying the field before
    // the call makes the block run once and lets it set a new one.
    if (auto pending = std::exchange(row.onFinishedLoadingFolderDocumentObject_, nullptr)) pending(row);
    row.updateView();
  };
  // Here finish runs before this method returns, so a caller should look at
  // finishedLoadingFolderDocumentObject() before it sets a block to wait.
  if (entry->folderDocumentObjectId().empty() || !folderDocumentObjectManager_) {
    finish(*this, {});
    return;
  }
  std::weak_ptr<ZuInboxTableViewCell> weak = self();
  folderDocumentObjectManager_
      ->getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
          entry->folderDocumentObjectId(), [weak, entry, finish](const auto& values, const auto&, bool) {
            auto row = weak.lock();
            if (!row || row->itemDocument_ != entry) return;
            // A failed request counts as a record without values, so a waiting block still runs.
            finish(*row, values.value_or(PropertyValues{}));
          });
}

void ZuInboxTableViewCell::updateView() {
  if (!itemDocument_ || !itemLoadedDocument_) return;
  itemTitle()->setText(getTranslatedElementTextFromTextWithCommands(itemLoadedDocument_->documentName()));
  const auto& failure = itemDocument_->sendException();
  // The failure is read from the entry, not from the loaded document. Even when it has no text to
  // show, it keeps the list text out below.
  if (failure) {
    const std::string text = ZuDocument::sendFailureText(*failure);
    if (!text.empty()) {
      itemDescription()->setText(text);
      itemDescription()->setTextColor(UIColor::redColor());
    }
  }
  for (const auto& topic : itemLoadedDocument_->documentTopics()) {
    if (!topic || topic->documentTopicTypeCode() != "List") continue;
    for (const auto& element : topic->documentElements()) {
      if (!element) continue;
      if (element->documentElementType() == kImageElement && documentManager_) {
        // Only what the store holds: the row does not download images.
        auto data = documentManager_->getImageWithDocumentElementId(element->documentElementId());
        // Data that is absent or does not decode leaves the icon already shown.
        if (auto image = data ? UIImageWithJPEGData(*data) : nullptr) itemImage()->setImage(image);
      } else if (element->documentElementType() == kTextElement && !failure) {
        itemDescription()->setText(
            getTranslatedElementTextFromTextWithCommands(element->getDocumentPropertyValueWithDocumentPropertyCode("Text")));
      }
    }
  }
}

std::string ZuInboxTableViewCell::getTranslatedElementTextFromTextWithCommands(const std::string& text) const {
  return ZuTextCommands::translate(text, [this](ZuTextCommands::Kind kind, const std::string& code)
                                             -> std::optional<std::string> {
    // No value marks a piece to drop, whereas a property the record lacks becomes an empty string
    // at the end.
    if (kind == ZuTextCommands::Kind::Config) return std::nullopt;
    for (const auto& value : folderDocumentObjectPropertyValues_) {
      if (!value || value->documentPropertyCode() != code) continue;
      const std::string text = value->documentPropertyValue().value_or("");
      // A value that reads as a date is shown in the Dutch form, anything else as it stands.
      if (auto date = NSString::toDateTime(text)) return NSDate::toDutchDateTime(*date);
      return text;
    }
    return std::string();
  });
}
