#pragma once
// KemDocumentTagsSelectedView: the strip over a document list that shows its
// tag filter: one chip per category with selected tags, laid out in rows
// across the screen's width; tapping a chip hands its tags back to be
// cleared.
//
//   auto strip = std::make_shared<KemDocumentTagsSelectedView>(CGRect{0, 0, screenWidth, 50});
//   strip->setOnDidClearDocumentTags([](const auto& tags) { deselect(tags); reload(); });
//   strip->setSelectedDocumentTagsByCategory(selectedPerCategory);   // height follows; 0 without chips

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UIView.h"

class ZuDocumentTag;

class KemDocumentTagsSelectedView : public UIView {
 public:
  using DocumentTags = std::vector<std::shared_ptr<ZuDocumentTag>>;
  using OnDidClearDocumentTags = std::function<void(const DocumentTags& documentTags)>;

  explicit KemDocumentTagsSelectedView(CGRect frame = CGRectZero);

  // One list of selected tags per category; an empty list makes no chip. A
  // chip that does not fit after the one before starts a new row, below
  // that chip. The strip takes the screen's width and the rows' height.
  void setSelectedDocumentTagsByCategory(const std::vector<DocumentTags>& selectedDocumentTagsByCategory);
  void setOnDidClearDocumentTags(OnDidClearDocumentTags block) { onDidClearDocumentTags_ = std::move(block); }

 private:
  OnDidClearDocumentTags onDidClearDocumentTags_;
};
