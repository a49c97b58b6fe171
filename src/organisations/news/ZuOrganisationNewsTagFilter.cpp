/*
 * Keeps the store's tag categories and a flag for whether any of their tags is selected, while the
 * selection itself stays in the store. update has to run before selectedTagIds, which asks the
 * store about the categories read last. Clearing the strip changes the store only; the flag
 * follows at the next update.
 */
#include "organisations/news/ZuOrganisationNewsTagFilter.h"

#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"

void ZuOrganisationNewsTagFilter::update(const std::string& documentTypeCode,
                                         const std::shared_ptr<ZuFolderDocumentManager>& folders, CGFloat width,
                                         std::function<void()> onCleared) {
  if (documentTypeCode.empty() || !folders) {
    hasSelectedDocumentTags_ = false;
    return;
  }
  categories_ = folders->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(documentTypeCode, "")
                    .value_or(ZuFolderDocumentManager::DocumentTagCategories{});
  std::vector<KemDocumentTagsSelectedView::DocumentTags> selected;
  hasSelectedDocumentTags_ = false;
  for (const auto& category : categories_) {
    if (!category) continue;
    // An empty selection is pushed too, so the strip gets one entry for each category that is not
    // null.
    selected.push_back(folders->getSelectedDocumentTagsWithDocumentTagCategory(*category));
    if (!selected.back().empty()) hasSelectedDocumentTags_ = true;
  }
  selectedView_ = std::make_shared<KemDocumentTagsSelectedView>(CGRect{0, 0, width, 50});
  selectedView_->setSelectedDocumentTagsByCategory(selected);
  // The callback shares ownership of the store and does not refer to this filter, so it still
  // works when the filter is gone.
  selectedView_->setOnDidClearDocumentTags(
      [folders, onCleared = std::move(onCleared)](const KemDocumentTagsSelectedView::DocumentTags& tags) {
        folders->deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags(tags, onCleared);
      });
}

std::vector<std::string> ZuOrganisationNewsTagFilter::selectedTagIds(const ZuFolderDocumentManager* folders) const {
  std::vector<std::string> ids;
  if (!folders) return ids;
  for (const auto& tag : folders->getSelectedDocumentTagsWithDocumentTagCategories(categories_)) {
    if (tag) ids.push_back(tag->documentTagId());
  }
  return ids;
}
