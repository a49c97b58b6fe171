#pragma once
// ZuOrganisationNewsTagFilter: what the content overview knows of its tag
// filter: the tag categories of its tags' document type, whether any of
// their tags is selected, and the strip that shows the selected tags as the
// list's first row, whose clear action deselects them.
//
//   filter.update("News", folders, width, [weak] { ... reload ... });
//   if (filter.hasSelectedDocumentTags()) query(filter.selectedTagIds(*folders));
//
// Main loop only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class KemDocumentTagsSelectedView;
class ZuDocumentTagCategory;
class ZuFolderDocumentManager;

class ZuOrganisationNewsTagFilter {
 public:
  // Re-reads the categories of the document type and their selected tags
  // from the store, and makes the strip of the selected tags, `width` wide,
  // whose clear action deselects its tags in the store and then calls
  // `onCleared`. An empty type or no store selects nothing and keeps the rest.
  void update(const std::string& documentTypeCode, const std::shared_ptr<ZuFolderDocumentManager>& folders,
              CGFloat width, std::function<void()> onCleared);

  bool hasSelectedDocumentTags() const { return hasSelectedDocumentTags_; }
  const std::shared_ptr<KemDocumentTagsSelectedView>& selectedView() const { return selectedView_; }
  // The ids of the selected tags, category by category.
  std::vector<std::string> selectedTagIds(const ZuFolderDocumentManager* folders) const;

 private:
  std::vector<std::shared_ptr<ZuDocumentTagCategory>> categories_;
  bool hasSelectedDocumentTags_ = false;
  std::shared_ptr<KemDocumentTagsSelectedView> selectedView_;
};
