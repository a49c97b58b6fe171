/*
 * Collects the tags chosen for one document type and turns them into ids for a query. The update
 * method fills the category list, the flag and the strip; the id method then reads that list. The
 * chosen tags are asked of the folder document manager on each call.
 */
#include "documents/lists/ZuDocumentTagFilter.h"

#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"

void ZuDocumentTagFilter::updateDocumentTagsWithDocumentTypeCodeWidthOnCleared(
    const std::optional<std::string>& documentTypeCode, CGFloat width, std::function<void()> onCleared) {
  hasSelectedDocumentTags_ = false;
  if (!documentTypeCode || documentTypeCode->empty() || !folderDocumentManager_) return;
  // A missing answer becomes an empty list, so the categories of an earlier type don't linger.
  documentTagCategories_ =
      folderDocumentManager_->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(documentTypeCode, "")
          .value_or(ZuFolderDocumentManager::DocumentTagCategories{});
  std::vector<KemDocumentTagsSelectedView::DocumentTags> selected;
  for (const auto& category : documentTagCategories_) {
    if (!category) continue;
    // A category with no chosen tags still adds an empty group: with 2, 0 and 1 chosen, three
    // groups reach the strip and the flag ends true.
    selected.push_back(folderDocumentManager_->getSelectedDocumentTagsWithDocumentTagCategory(*category));
    hasSelectedDocumentTags_ = hasSelectedDocumentTags_ || !selected.back().empty();
  }
  documentTagsSelectedView_ = std::make_shared<KemDocumentTagsSelectedView>(CGRect{0, 0, width, kSelectedTagsHeight});
  documentTagsSelectedView_->setSelectedDocumentTagsByCategory(selected);
  std::weak_ptr<ZuFolderDocumentManager> weakStore = folderDocumentManager_;
  documentTagsSelectedView_->setOnDidClearDocumentTags(
      [weakStore, onCleared = std::move(onCleared)](const KemDocumentTagsSelectedView::DocumentTags& tags) {
        // If the store is gone by then, nothing is deselected and onCleared doesn't run.
        if (auto store = weakStore.lock()) store->deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags(tags, onCleared);
      });
}

std::vector<std::string> ZuDocumentTagFilter::getDocumentTagIdsWithDocumentTypeCode(
    const std::optional<std::string>& documentTypeCode) const {
  std::vector<std::string> ids;
  // The code is only tested for presence; the tags come from the categories of the last update, so
  // run that with the same code first.
  if (!documentTypeCode || documentTypeCode->empty() || !folderDocumentManager_) return ids;
  for (const auto& tag : folderDocumentManager_->getSelectedDocumentTagsWithDocumentTagCategories(documentTagCategories_)) {
    if (tag) ids.push_back(tag->documentTagId());
  }
  return ids;
}
