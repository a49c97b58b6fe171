#pragma once
// ZuDocumentAdvertisementListView: one advertisement document laid out as a
// row of a list, white, with a separator line at its foot. Its media play
// while the row is visible and pause when it is not.
//
//   auto row = ZuDocumentAdvertisementListView::initWithFrameDocument({0, 0, width, 1}, advertisement);
//   row->setIndexPath(indexPath);
//   row->setDelegate(list);              // told once, when images came in later
//   cell->contentView()->addSubview(row);  // height: the document's less 9
//
// Pictures the device lacks are downloaded first: the row is laid out again
// once they are in, and its delegate told. Without a document the view
// stays an empty white view of its frame. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIView.h"

class ZuDocument;
class ZuDocumentAdvertisementListViewDelegate;
class ZuDocumentManager;
class ZuDocumentViewer;

class ZuDocumentAdvertisementListView : public UIView {
 public:
  static std::shared_ptr<ZuDocumentAdvertisementListView> initWithFrameDocument(CGRect frame,
                                                                                std::shared_ptr<ZuDocument> document);
  // Picks the document itself, spending one showing; an empty language list
  // means documents for every language only.
  static std::shared_ptr<ZuDocumentAdvertisementListView> initWithFrameDocumentManagerDocumentTypeCodeDocumentLanguages(
      CGRect frame, const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode,
      std::vector<std::int32_t> documentLanguages);
  static std::shared_ptr<ZuDocumentAdvertisementListView> initWithFrameDocumentManagerDocumentTypeCode(
      CGRect frame, const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode);

  explicit ZuDocumentAdvertisementListView(CGRect frame);

  void onAdvertisementIsVisible();
  void onAdvertisementIsHidden();
  // The document viewer laid its document out again: the height follows
  // (the document's less 10), and a delegate waiting for the images is told
  // once they are in.
  void onUIRefreshFinished();

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  const std::optional<NSIndexPath>& indexPath() const { return indexPath_; }
  void setIndexPath(NSIndexPath indexPath) { indexPath_ = indexPath; }
  // Kept strongly until it has been told.
  const std::shared_ptr<ZuDocumentAdvertisementListViewDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<ZuDocumentAdvertisementListViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  bool hasToLoadImages() const { return hasToLoadImages_; }

 private:
  // Asks the store for the document's images and lays the document out
  // again when they came.
  void loadImages(const std::shared_ptr<ZuDocumentManager>& documentManager);
  bool imagesLoading() const;
  bool hasVideoFile() const;
  void resizeToDocumentLess(CGFloat less);

  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuDocumentAdvertisementListViewDelegate> delegate_;
  std::optional<NSIndexPath> indexPath_;
  bool hasToLoadImages_ = false;
  bool imagesRequested_ = false;
};
