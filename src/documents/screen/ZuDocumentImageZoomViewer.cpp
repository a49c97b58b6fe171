/*
 * Shows an image in a scroll view and zooms it by resizing the image view's frame, not by a zoom
 * of the scroll view itself. viewDidLoad picks the image, builds the views and sets the first
 * scale; each double tap then goes through setZoomScale, which also updates the content size and
 * the centring. Without an image no views are made and both scales stay 0.
 */
#include "documents/screen/ZuDocumentImageZoomViewer.h"

#include <algorithm>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "settings/KemColor.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kMaximumZoomScale = 10;

}  // namespace

void ZuDocumentImageZoomViewer::viewDidLoad() {
  ZuViewController::viewDidLoad();
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  setTitle("Afbeelding");
  auto image = imageToZoom_ ? imageToZoom_ : imageDataToZoom_ ? UIImage::imageWithData(*imageDataToZoom_) : nullptr;
  if (!image) {
    ZuSupportFunctions::showAlertWithTitleAndText("", "Er is geen afbeelding gevonden.");
    return;
  }
  scrollView_ = std::make_shared<UIScrollView>(CGRect{{0, 0}, view()->bounds().size});
  imageView_ = std::make_shared<UIImageView>(CGRect{{0, 0}, image->size()});
  imageView_->setImage(image);
  scrollView_->addSubview(imageView_);
  doubleTap_ = std::make_shared<UITapGestureRecognizer>();
  // shared_from_this needs an owner, so the viewer must already be held by a shared_ptr when its
  // view loads.
  doubleTap_->addTargetAction(std::static_pointer_cast<ZuDocumentImageZoomViewer>(shared_from_this()),
                              &ZuDocumentImageZoomViewer::doubleTapped);
  scrollView_->addGestureRecognizer(doubleTap_);
  view()->addSubview(scrollView_);
  const CGSize content = image->size();
  const CGSize room = scrollView_->bounds().size;
  // The smaller ratio lets both sides fit: 2000 by 1000 in 400 by 600 gives min(0.2, 0.6) = 0.2.
  // An image with an empty side gets 1, which avoids a division by zero.
  minimumZoomScale_ = content.width > 0 && content.height > 0
                          ? std::min(static_cast<float>(room.width / content.width),
                                     static_cast<float>(room.height / content.height))
                          : 1;
  setZoomScale(minimumZoomScale_);
}

void ZuDocumentImageZoomViewer::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // There is no scroll view when loading found no image.
  if (scrollView_) scrollView_->setFrame({{0, 0}, view()->bounds().size});
}

void ZuDocumentImageZoomViewer::doubleTapped() {
  // Read before the scale changes, because the point is measured in the image view's present
  // frame.
  const CGPoint tapped = doubleTap_->locationInView(imageView_.get());
  const CGFloat before = zoomScale_;
  setZoomScale(std::min(static_cast<float>(zoomScale_ * 1.5), static_cast<float>(kMaximumZoomScale)));
  // The tapped point of the image stays under the middle of the screen.
  const CGSize room = scrollView_->bounds().size;
  const CGSize content = scrollView_->contentSize();
  const CGFloat factor = before > 0 ? zoomScale_ / before : 1;
  // Moves the tapped point to the new scale and puts it mid-room, within the content. Tapped at x
  // 200 and zoomed 1.5 times in a 400-point room, it gives 300 - 200 = 100. Content narrower than
  // the room gives 0.
  const CGFloat x = std::clamp(tapped.x * factor - room.width / 2, CGFloat{0}, std::max(CGFloat{0}, content.width - room.width));
  const CGFloat y =
      std::clamp(tapped.y * factor - room.height / 2, CGFloat{0}, std::max(CGFloat{0}, content.height - room.height));
  scrollView_->setContentOffsetAnimated({x, y}, true);
}

void ZuDocumentImageZoomViewer::setZoomScale(CGFloat scale) {
  zoomScale_ = scale;
  const CGSize size = imageView_->image()->size();
  const CGSize shown{size.width * scale, size.height * scale};
  imageView_->setFrame({{0, 0}, shown});
  scrollView_->setContentSize(shown);
  centerScrollViewContents();
}

void ZuDocumentImageZoomViewer::centerScrollViewContents() {
  const CGSize room = scrollView_->bounds().size;
  CGRect frame = imageView_->frame();
  // A side shorter than the room gets half the spare space in front: 200 points in 600 start at
  // 200. A longer side starts at 0, so that scrolling reaches all of it.
  frame.origin.x = frame.size.width < room.width ? (room.width - frame.size.width) / 2 : 0;
  frame.origin.y = frame.size.height < room.height ? (room.height - frame.size.height) / 2 : 0;
  imageView_->setFrame(frame);
}
