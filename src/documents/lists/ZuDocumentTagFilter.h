#pragma once
// ZuDocumentTagFilter: a document list's tag filter: the tags a person
// chose in the tag categories of the list's tag document type, which
// narrow the list's queries, and the strip that shows them as the list's
// first row (KemDocumentTagsSelectedView), whose clear button lets them
// all go. The record list and the content overview each keep one.
//
//   ZuDocumentTagFilter filter(folderDocumentManager);
//   filter.updateDocumentTagsWithDocumentTypeCodeWidthOnCleared("Training", width, [weak] { ... reload ... });
//   if (filter.hasSelectedDocumentTags()) ...;   // the strip is row 0
//   query(..., filter.getDocumentTagIdsWithDocumentTypeCode("Training"));
//
// Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class KemDocumentTagsSelectedView;
class ZuDocumentTagCategory;
class ZuFolderDocumentManager;

class ZuDocumentTagFilter {
 public:
  static constexpr CGFloat kSelectedTagsHeight = 50;

  explicit ZuDocumentTagFilter(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager = nullptr)
      : folderDocumentManager_(std::move(folderDocumentManager)) {}

  // Reads the chosen tags of the type's categories and makes the strip
  // anew, `width` wide; `onCleared` runs once the strip's clear took the
  // tags away (the strip holds the store weakly). Without a tag type or a
  // store no tag is chosen and the rest stays.
  void updateDocumentTagsWithDocumentTypeCodeWidthOnCleared(const std::optional<std::string>& documentTypeCode,
                                                            CGFloat width, std::function<void()> onCleared);
  // The ids of the chosen tags, category by category; none without a tag type.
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
