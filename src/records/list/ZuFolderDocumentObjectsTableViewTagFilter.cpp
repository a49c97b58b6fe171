/*
 * Reads the chosen tags of a document type's categories from the folder document manager, builds
 * the strip that shows them, and later hands their ids to the query. The update must run before
 * the ids are asked for, because it stores the categories that the ids are looked up with.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewTagFilter.h"

#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"
#include "platform/uikit/UIScreen.h"

void ZuFolderDocumentObjectsTableViewTagFilter::updateDocumentTagsWithDocumentTypeCodeOnCleared(
    const std::optional<std::string>& documentTypeCode, std::function<void()> onCleared) {
  hasSelectedDocumentTags_ = false;
  // Without a type or a manager only the flag is reset; the categories and the strip of the last
  // update stay.
  if (!documentTypeCode || documentTypeCode->empty() || !folderDocumentManager_) return;
  documentTagCategories_ =
      folderDocumentManager_->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(documentTypeCode, "")
          .value_or(std::vector<std::shared_ptr<ZuDocumentTagCategory>>{});
  std::vector<KemDocumentTagsSelectedView::DocumentTags> selected;
  for (const auto& category : documentTagCategories_) {
    selected.push_back(folderDocumentManager_->getSelectedDocumentTagsWithDocumentTagCategory(*category));
    // One category with a chosen tag is enough.
    hasSelectedDocumentTags_ = hasSelectedDocumentTags_ || !selected.back().empty();
  }
  const CGFloat width = UIScreen::mainScreen()->bounds().width();
  documentTagsSelectedView_ = std::make_shared<KemDocumentTagsSelectedView>(CGRect{0, 0, width, kSelectedTagsHeight});
  documentTagsSelectedView_->setSelectedDocumentTagsByCategory(selected);
  // The strip's handler holds the manager weakly, so the strip does not keep it alive.
  std::weak_ptr<ZuFolderDocumentManager> weakStore = folderDocumentManager_;
  documentTagsSelectedView_->setOnDidClearDocumentTags([weakStore, onCleared](const auto& tags) {
    auto store = weakStore.lock();
    if (!store) return;
    store->deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags(tags, onCleared);
  });
}

std::vector<std::string> ZuFolderDocumentObjectsTableViewTagFilter::getDocumentTagIdsWithDocumentTypeCode(
    const std::optional<std::string>& documentTypeCode) const {
  // The code is only tested for being there; which tags count follows from the categories of the
  // last update.
  if (!documentTypeCode || documentTypeCode->empty() || !folderDocumentManager_) return {};
  std::vector<std::string> ids;
  for (const auto& tag : folderDocumentManager_->getSelectedDocumentTagsWithDocumentTagCategories(documentTagCategories_)) {
    ids.push_back(tag->documentTagId());
  }
  return ids;
}
