/*
 * Shows the loaded pictures of one document as a grid and passes a tapped one on. The factory
 * creates the viewer and then has createCollection() gather the image elements into images_ and
 * build the collection view. From then on images_ is the one source for the item count, the cell
 * pictures and the taps, so an item's index in the grid is its index in that list. A tap first
 * stores the selection in the surrounding container and then notifies through the update manager.
 */
#include "documents/media/ZuDocumentPhotoViewer.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentUpdateManager.h"
#include "documents/ZuDocumentViewerSelection.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {

// A thumbnail: the picture fills the whole cell at its own aspect, what
// reaches past the square cut off, so no photo is squeezed.
class ZuDocumentPhotoCell : public UICollectionViewCell {
 public:
  // The image view is created once per cell and kept, so a reused cell only needs a new picture.
  ZuDocumentPhotoCell() : UICollectionViewCell({0, 0, ZuDocumentPhotoViewer::kThumbnailSize, ZuDocumentPhotoViewer::kThumbnailSize}) {
    imageView_ = std::make_shared<UIImageView>(
        CGRect{0, 0, ZuDocumentPhotoViewer::kThumbnailSize, ZuDocumentPhotoViewer::kThumbnailSize});
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    contentView()->addSubview(imageView_);
  }
  UIImageView& imageView() { return *imageView_; }

 private:
  std::shared_ptr<UIImageView> imageView_;
};

}  // namespace

// Creation takes two steps because createCollection() calls shared_from_this(), which needs a
// shared_ptr that already owns the viewer; inside the constructor there is none yet. The Passkey
// keeps other code from skipping the second step. The document must not be null, as its topics are
// read at once.
std::shared_ptr<ZuDocumentPhotoViewer> ZuDocumentPhotoViewer::initWithFrameDocumentUpdateManager(
    CGRect frame, std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentUpdateManager> updateManager) {
  auto viewer = std::make_shared<ZuDocumentPhotoViewer>(Passkey{}, frame, std::move(document), std::move(updateManager));
  viewer->createCollection();
  return viewer;
}

ZuDocumentPhotoViewer::ZuDocumentPhotoViewer(Passkey, CGRect frame, std::shared_ptr<ZuDocument> document,
                                             std::shared_ptr<ZuDocumentUpdateManager> updateManager)
    : UIView(frame), document_(std::move(document)), updateManager_(std::move(updateManager)) {}

void ZuDocumentPhotoViewer::createCollection() {
  images_.clear();
  for (const auto& topic : document_->documentTopics()) {
    for (const auto& element : topic->documentElements()) {
      // Elements without data at this moment are left out. The list is not refreshed by itself
      // when a picture arrives later.
      if (element->documentElementType() == ZuDocumentElement::kImage && element->documentElementData()) {
        images_.push_back(element);
      }
    }
  }
  // With these sizes the first row's items start at x = 15, 115 and 215, and each further row lies
  // 100 points lower.
  auto layout = std::make_shared<UICollectionViewFlowLayout>();
  layout->setItemSize({kThumbnailSize, kThumbnailSize});
  layout->setMinimumInteritemSpacing(kSpacing);
  layout->setMinimumLineSpacing(kSpacing);
  layout->setSectionInset({kInset, kInset, kInset, kInset});
  // Inside the viewer, so a container placed lower on its screen does not push the grid down twice.
  collectionView_ = std::make_shared<UICollectionView>(CGRect{{0, 0}, frame().size}, layout);
  auto self = std::static_pointer_cast<ZuDocumentPhotoViewer>(shared_from_this());
  collectionView_->setDelegate(self);
  collectionView_->setDataSource(self);
  collectionView_->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.937, 0.937, 0.957, 1.0));
  // This factory decides the type of the dequeued cells; the static cast in
  // collectionViewCellForItemAtIndexPath relies on it making ZuDocumentPhotoCell.
  collectionView_->registerClassForCellWithReuseIdentifier([] { return std::make_shared<ZuDocumentPhotoCell>(); },
                                                           kCellIdentifier);
  addSubview(collectionView_);
}

std::int64_t ZuDocumentPhotoViewer::collectionViewNumberOfItemsInSection(UICollectionView&, std::int64_t) {
  return static_cast<std::int64_t>(images_.size());
}

std::shared_ptr<UICollectionViewCell> ZuDocumentPhotoViewer::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
  auto cell = std::static_pointer_cast<ZuDocumentPhotoCell>(
      collectionView.dequeueReusableCellWithReuseIdentifierForIndexPath(kCellIdentifier, indexPath));
  const auto item = static_cast<std::size_t>(indexPath.item());
  // The image is set in both cases, to null when the index is out of range, so a reused cell
  // cannot keep the photo it showed before. The data is dereferenced without a check because
  // createCollection() took only elements that had some.
  cell->imageView().setImage(item < images_.size() ? UIImage::imageWithData(*images_[item]->documentElementData())
                                                   : nullptr);
  return cell;
}

void ZuDocumentPhotoViewer::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.item());
  // The cast to an unsigned type turns a negative index into a huge one, so this one comparison
  // catches both ends.
  if (item >= images_.size()) return;
  // Only the direct superview is asked. If it is not a selection container, nothing is stored but
  // the handlers are still told.
  if (auto* selection = dynamic_cast<ZuDocumentViewerSelection*>(superview().get())) {
    selection->setSelectedDocument(document_);
    selection->setSelectedDocumentElement(images_[item]);
  }
  // Fired last, so that handlers already find the new document and element in the container.
  if (updateManager_) updateManager_->fireDidSelectPhoto();
}
