#pragma once
// ZuDocumentPhotoViewer: a photo-book document as a grid of 90 × 90
// thumbnails, one for each image element whose picture has been loaded, in
// document order. A tap on a thumbnail hands the document and the element to
// the viewer container it stands in and tells the container's handlers
// (onDidSelectPhoto).
//
//   auto photos = ZuDocumentPhotoViewer::initWithFrameDocumentUpdateManager(frame, document, updateManager);
//   container->addSubview(photos);
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIView.h"

class ZuDocument;
class ZuDocumentElement;
class ZuDocumentUpdateManager;

class ZuDocumentPhotoViewer : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegate {
  struct Passkey {};

 public:
  static constexpr const char* kCellIdentifier = "collectionCell";
  static constexpr CGFloat kThumbnailSize = 90;
  static constexpr CGFloat kSpacing = 10;
  static constexpr CGFloat kInset = 15;

  static std::shared_ptr<ZuDocumentPhotoViewer> initWithFrameDocumentUpdateManager(
      CGRect frame, std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentUpdateManager> updateManager);
  ZuDocumentPhotoViewer(Passkey, CGRect frame, std::shared_ptr<ZuDocument> document,
                        std::shared_ptr<ZuDocumentUpdateManager> updateManager);

  // Collects the images and builds the grid.
  void createCollection();

  std::int64_t collectionViewNumberOfItemsInSection(UICollectionView& collectionView, std::int64_t section) override;
  std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                             const NSIndexPath& indexPath) override;
  void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

  const std::vector<std::shared_ptr<ZuDocumentElement>>& images() const { return images_; }
  const std::shared_ptr<UICollectionView>& collectionView() const { return collectionView_; }

 private:
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentUpdateManager> updateManager_;
  std::vector<std::shared_ptr<ZuDocumentElement>> images_;
  std::shared_ptr<UICollectionView> collectionView_;
};
