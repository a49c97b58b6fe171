/*
 * Builds a paged scroll view from the added elements, with one image view for each picture the
 * document manager can supply, then turns its pages from a delayed main run loop task that
 * schedules itself again. Elements are filtered while rendering and not while adding, so
 * elements() keeps those that get no page. renderView fixes the page count, which decides whether
 * the timer starts and where it wraps. The page shown is not stored but read back from the scroll
 * offset.
 */
#include "documents/screen/ZuDocumentElementImageListView.h"

#include <cmath>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"

namespace {

constexpr std::int32_t kImageElementType = 2;

}  // namespace

ZuDocumentElementImageListView::ZuDocumentElementImageListView(CGRect frame,
                                                               std::shared_ptr<ZuDocumentManager> documentManager)
    : UIView(frame), documentManager_(std::move(documentManager)) {}

void ZuDocumentElementImageListView::addElement(std::shared_ptr<ZuDocumentElement> element) {
  if (element) elements_.push_back(std::move(element));
}

void ZuDocumentElementImageListView::renderView() {
  std::vector<std::shared_ptr<UIImage>> images;
  for (const auto& element : elements_) {
    if (element->documentElementType() != kImageElementType || !documentManager_) continue;
    // Data that does not decode is left out as a missing image is.
    auto data = documentManager_->getImageWithDocumentElementId(element->documentElementId());
    // Only decoded images go into the list, so pages are numbered without gaps whatever was
    // skipped.
    if (auto image = data ? UIImageWithJPEGData(*data) : nullptr) images.push_back(std::move(image));
  }
  const CGFloat width = bounds().width();
  const CGFloat height = width * 9 / 16;
  carousel_ = std::make_shared<UIScrollView>(CGRect{0, 0, width, height});
  carousel_->setPagingEnabled(true);
  carousel_->setContentSize({width * static_cast<CGFloat>(images.size()), height});
  for (std::size_t page = 0; page < images.size(); ++page) {
    auto view = std::make_shared<UIImageView>(CGRect{width * static_cast<CGFloat>(page), 0, width, height});
    view->setImage(images[page]);
    view->setContentMode(UIViewContentMode::ScaleAspectFill);
    view->setClipsToBounds(true);
    carousel_->addSubview(view);
  }
  // Must be set before scheduleAdvance below, which reads it.
  pageCount_ = images.size();
  addSubview(carousel_);
  setHeight(height);
  scheduleAdvance();
}

std::size_t ZuDocumentElementImageListView::currentPage() const {
  const CGFloat width = bounds().width();
  if (!carousel_ || width <= 0) return 0;
  // Rounds to the nearest page during a scroll: offset 500 at width 320 is 1.56, so page 2.
  return static_cast<std::size_t>(std::lround(carousel_->contentOffset().x / width));
}

void ZuDocumentElementImageListView::scheduleAdvance() {
  // Also keeps the modulo below from dividing by zero.
  if (pageCount_ < 2) return;
  // Held weakly: a carousel that leaves the screen stops.
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuDocumentElementImageListView>(
      std::static_pointer_cast<ZuDocumentElementImageListView>(shared_from_this()),
      ZuClock::seconds(kAdvanceSeconds),
      [](ZuDocumentElementImageListView& view) {
        // Counts from the offset at this moment, so a swipe by hand is respected. From the last of
        // three pages, (2 + 1) % 3 gives 0.
        const std::size_t next = (view.currentPage() + 1) % view.pageCount_;
        view.carousel_->setContentOffsetAnimated({view.bounds().width() * static_cast<CGFloat>(next), 0}, true);
        view.scheduleAdvance();
      });
}
