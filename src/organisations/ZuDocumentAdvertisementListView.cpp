/*
 * Lays out one advertisement document as a list row a little shorter than the document itself. The
 * factories build the document viewer, size the row, add the separator and then ask for lacking
 * pictures. Later layouts come back through onUIRefreshFinished, which sizes the row again before
 * it may call the delegate. imagesRequested_ and the renderer's own loading state hold that call
 * back, and hasToLoadImages_, set at creation, decides whether there is one at all. Without a
 * document documentViewer_ stays null, and the visibility and sizing methods do nothing.
 */
#include "organisations/ZuDocumentAdvertisementListView.h"

#include <algorithm>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/ZuWeakDocumentViewerUpdateHandler.h"
#include "organisations/ZuDocumentAdvertisementListViewDelegate.h"
#include "organisations/internal/ZuAdvertisementImages.h"
#include "platform/uikit/UIColor.h"

namespace {

constexpr CGFloat kAdvertisementRowSeparatorInset = 20;
constexpr CGFloat kAdvertisementRowSeparatorHeight = 0.5;
// The viewer's own bottom margin that the row leaves out, at creation and
// after each later layout.
constexpr CGFloat kAdvertisementRowCreationTrim = 9;
// One point more than at creation: a document ending at 209 gives a row of 200 first and 199 after
// a later layout.
constexpr CGFloat kAdvertisementRowLayoutTrim = 10;

}  // namespace

ZuDocumentAdvertisementListView::ZuDocumentAdvertisementListView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::whiteColor());
  // The row is made shorter than the viewer's document, so what reaches below its edge has to be
  // cut off.
  setClipsToBounds(true);
}

std::shared_ptr<ZuDocumentAdvertisementListView> ZuDocumentAdvertisementListView::initWithFrameDocument(
    CGRect frame, std::shared_ptr<ZuDocument> document) {
  auto view = std::make_shared<ZuDocumentAdvertisementListView>(frame);
  if (!document) return view;
  view->document_ = std::move(document);
  auto style = ZuDocumentViewerStyle::defaultStyle();
  style->setIsAdvertisement(true);
  // The flags in order: not scrollable, full-width images, not images only. The frame starts at 0,
  // 0 because it is in the row's own coordinates.
  view->documentViewer_ = ZuDocumentViewer::
      initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
          {0, 0, frame.size.width, frame.size.height}, view->document_->folderDocumentId(), view->document_, {}, false,
          true, false, nullptr, style);
  // The store comes from the viewer, so the viewer has to exist before lacking images can be
  // checked.
  auto store = view->documentViewer_->documentManager();
  const bool lacksImages = store && ZuAdvertisementImages::documentLacksImages(*view->document_, *store);
  // Not changed after this: when it is false here, onUIRefreshFinished never tells the delegate.
  view->hasToLoadImages_ = lacksImages || view->imagesLoading();
  view->documentViewer_->registerUpdateHandler(
      std::make_shared<ZuWeakDocumentViewerUpdateHandler<ZuDocumentAdvertisementListView>>(
          std::weak_ptr<ZuDocumentAdvertisementListView>(view)));
  view->documentViewer_->setBackgroundColor(UIColor::whiteColor());
  view->addSubview(view->documentViewer_);
  // Has to come before the separator, which is placed from the row's new height: a row of 200 puts
  // it at 199.5.
  view->resizeToDocumentLess(kAdvertisementRowCreationTrim);

  const CGFloat width = view->frame().size.width;
  auto separator = std::make_shared<UIView>(CGRect{kAdvertisementRowSeparatorInset,
                                                   view->frame().size.height - kAdvertisementRowSeparatorHeight,
                                                   width - kAdvertisementRowSeparatorInset,
                                                   kAdvertisementRowSeparatorHeight});
  separator->setBackgroundColor(UIColor::colorFromHex("c8c7cc"));
  view->addSubview(separator);
  if (lacksImages) view->loadImages(store);
  return view;
}

void ZuDocumentAdvertisementListView::loadImages(const std::shared_ptr<ZuDocumentManager>& documentManager) {
  // Set before the request, so that a callback that ran at once would not have its reset
  // overwritten.
  imagesRequested_ = true;
  std::weak_ptr<ZuDocumentAdvertisementListView> weak =
      std::static_pointer_cast<ZuDocumentAdvertisementListView>(shared_from_this());
  documentManager->loadImagesForDocumentOnDocumentImagesLoaded(document_, [weak](bool) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before refresh, because onUIRefreshFinished tells nobody while imagesLoading is
    // true. The callback's bool is not read.
    self->imagesRequested_ = false;
    // Laid out again with its pictures: onUIRefreshFinished sizes the row
    // and tells the delegate.
    self->documentViewer_->refresh();
  });
}

std::shared_ptr<ZuDocumentAdvertisementListView>
ZuDocumentAdvertisementListView::initWithFrameDocumentManagerDocumentTypeCodeDocumentLanguages(
    CGRect frame, const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode,
    std::vector<std::int32_t> documentLanguages) {
  if (documentLanguages.empty()) documentLanguages = {ZuDocument::kNoLanguage};
  std::shared_ptr<ZuDocument> document;
  if (documentManager) {
    document = documentManager->getDocumentWithTypeCodeCheckFrequencyWeightDocumentLanguages(documentTypeCode, true,
                                                                                            documentLanguages);
  }
  return initWithFrameDocument(frame, std::move(document));
}

std::shared_ptr<ZuDocumentAdvertisementListView> ZuDocumentAdvertisementListView::initWithFrameDocumentManagerDocumentTypeCode(
    CGRect frame, const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode) {
  return initWithFrameDocumentManagerDocumentTypeCodeDocumentLanguages(frame, documentManager, documentTypeCode, {});
}

void ZuDocumentAdvertisementListView::onAdvertisementIsVisible() {
  auto renderer = documentViewer_ ? documentViewer_->activeRenderer() : nullptr;
  if (renderer) renderer->playAdvertisement();
}

void ZuDocumentAdvertisementListView::onAdvertisementIsHidden() {
  auto renderer = documentViewer_ ? documentViewer_->activeRenderer() : nullptr;
  if (renderer) renderer->pauseAdvertisement();
}

void ZuDocumentAdvertisementListView::onUIRefreshFinished() {
  resizeToDocumentLess(kAdvertisementRowLayoutTrim);
  // The row already has its new height here, so the delegate can read it. An early return leaves
  // delegate_ in place, and a later layout can still tell it, for instance once the index path is
  // set.
  if (!delegate_ || imagesLoading() || hasVideoFile() || !indexPath_ || !hasToLoadImages_) return;
  // Told at most once: the delegate goes before it is called.
  auto delegate = std::move(delegate_);
  delegate_ = nullptr;
  // The local pointer keeps the delegate alive through the call, and a new delegate set during it
  // stays.
  delegate->onRefreshedAdvertisementListViewAtIndexPathAdvertisementListView(
      *indexPath_, std::dynamic_pointer_cast<ZuDocumentAdvertisementListView>(shared_from_this()));
}

bool ZuDocumentAdvertisementListView::imagesLoading() const {
  auto renderer = documentViewer_ ? documentViewer_->activeRenderer() : nullptr;
  return imagesRequested_ || (renderer && renderer->imagesLoading());
}

bool ZuDocumentAdvertisementListView::hasVideoFile() const {
  auto renderer = documentViewer_ ? documentViewer_->activeRenderer() : nullptr;
  return renderer && renderer->hasVideoFile();
}

void ZuDocumentAdvertisementListView::resizeToDocumentLess(CGFloat less) {
  if (!documentViewer_) return;
  // The document's own height: the container keeps the height it had when
  // the document was first laid out.
  const auto& shown = documentViewer_->activeView();
  // With less at 9, a document ending at 209 gives a height of 200 and one ending at 6 gives 0.
  // Without an active view the viewer's own height is used.
  const CGFloat height = shown ? shown->frame().maxY() : documentViewer_->frame().size.height;
  // A document shorter than the margin gives an empty row, never a negative one.
  setFrame({frame().origin.x, frame().origin.y, documentViewer_->frame().size.width, std::max<CGFloat>(0, height - less)});
}
