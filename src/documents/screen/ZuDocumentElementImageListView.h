#pragma once
// ZuDocumentElementImageListView: a document's list block shown as an image
// carousel: the images of the block's image elements that the device holds,
// one at a time over a 16:9 area as wide as the view, paged sideways and
// moving on to the next every 10 seconds. Other elements, and images not
// downloaded yet, are left out; nothing is fetched.
//
//   auto carousel = std::make_shared<ZuDocumentElementImageListView>(CGRect{0, 0, 320, 1}, store);
//   for (const auto& element : block) carousel->addElement(element);
//   carousel->renderView();
//   carousel->height();   // 180
//
// renderView runs once, after the last element. Main loop only.

#include <memory>
#include <vector>

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

class ZuDocumentElement;
class ZuDocumentManager;

class ZuDocumentElementImageListView : public UIView {
 public:
  static constexpr double kAdvanceSeconds = 10;

  ZuDocumentElementImageListView(CGRect frame, std::shared_ptr<ZuDocumentManager> documentManager);

  const std::shared_ptr<ZuDocumentManager>& documentManager() const { return documentManager_; }
  void setDocumentManager(std::shared_ptr<ZuDocumentManager> manager) { documentManager_ = std::move(manager); }
  const std::vector<std::shared_ptr<ZuDocumentElement>>& elements() const { return elements_; }
  void setElements(std::vector<std::shared_ptr<ZuDocumentElement>> elements) { elements_ = std::move(elements); }

  // Appends the element; none is ignored.
  void addElement(std::shared_ptr<ZuDocumentElement> element);
  // Builds the carousel and takes its height.
  void renderView();
  void reset() {}

  // The carousel's pages; empty before renderView.
  const std::shared_ptr<UIScrollView>& carousel() const { return carousel_; }
  // The page shown, from 0.
  std::size_t currentPage() const;

 private:
  void scheduleAdvance();

  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::vector<std::shared_ptr<ZuDocumentElement>> elements_;
  std::shared_ptr<UIScrollView> carousel_;
  std::size_t pageCount_ = 0;
};
