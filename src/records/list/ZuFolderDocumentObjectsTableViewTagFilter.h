#pragma once
// ZuFolderDocumentObjectsTableViewTagFilter: the record list's tag filter: the
// tags a person chose in the tag categories of the segment's document type,
// which narrow every query, and the strip that shows them as the list's
// first row, whose clear button lets them all go.
//
//   filter.updateDocumentTagsWithDocumentTypeCodeOnCleared("Training", [list] { list->reloadDataWithForce(true); });
//   if (filter.hasSelectedDocumentTags()) ...;   // the strip is row 0
//   query(..., filter.getDocumentTagIdsWithDocumentTypeCode("Training"));
//
// Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KemDocumentTagsSelectedView;
class ZuDocumentTagCategory;
class ZuFolderDocumentManager;

class ZuFolderDocumentObjectsTableViewTagFilter {
 public:
  static constexpr double kSelectedTagsHeight = 50;

  explicit ZuFolderDocumentObjectsTableViewTagFilter(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager = nullptr)
      : folderDocumentManager_(std::move(folderDocumentManager)) {}

  // Reads the chosen tags of the type's categories and makes the strip
  // anew; `onCleared` runs once the strip's clear took the tags away. A
  // segment without a tag type has no tags chosen.
  void updateDocumentTagsWithDocumentTypeCodeOnCleared(const std::optional<std::string>& documentTypeCode,
                                                       std::function<void()> onCleared);
  // The ids of the chosen tags; none without a tag type.
  std::vector<std::string> getDocumentTagIdsWithDocumentTypeCode(const std::optional<std::string>& documentTypeCode) const;

  bool hasSelectedDocumentTags() const { return hasSelectedDocumentTags_; }
  const std::shared_ptr<KemDocumentTagsSelectedView>& documentTagsSelectedView() const {
    return documentTagsSelectedView_;
  }

 private:
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::vector<std::shared_ptr<ZuDocumentTagCategory>> documentTagCategories_;
  std::shared_ptr<KemDocumentTagsSelectedView> documentTagsSelectedView_;
  bool hasSelectedDocumentTags_ = false;
};
