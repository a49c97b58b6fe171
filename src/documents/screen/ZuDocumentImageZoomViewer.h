#pragma once
// ZuDocumentImageZoomViewer: a screen titled "Afbeelding" that shows one
// image full size in a scroll view: it starts at the scale where the whole
// image fits, centred, and every double tap zooms in 1.5 times, up to 10,
// around the tapped point. Without an image it shows "Er is geen afbeelding
// gevonden." over an empty screen.
//
//   auto zoom = std::make_shared<ZuDocumentImageZoomViewer>();
//   zoom->setImageDataToZoom(jpeg);
//   navigation->pushViewControllerAnimated(zoom, true);
//
// Main thread only.

#include <memory>
#include <optional>

#include "platform/foundation/Bytes.h"
#include "ui/ZuViewController.h"

class UIImageView;
class UIScrollView;
class UITapGestureRecognizer;

class ZuDocumentImageZoomViewer : public ZuViewController {
 public:
  // Given before the screen loads; an image wins over data.
  void setImageToZoom(std::shared_ptr<UIImage> image) { imageToZoom_ = std::move(image); }
  void setImageDataToZoom(Bytes data) { imageDataToZoom_ = std::move(data); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The scale the image is shown at; 0 without an image.
  CGFloat zoomScale() const { return zoomScale_; }
  CGFloat minimumZoomScale() const { return minimumZoomScale_; }
  const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<UITapGestureRecognizer>& doubleTap() const { return doubleTap_; }

 public:
  // The toolkit's recogniser knows no tap count: one recognised tap on the
  // scroll view stands for the double tap.
  void doubleTapped();
  void setZoomScale(CGFloat scale);
  void centerScrollViewContents();

  std::shared_ptr<UIImage> imageToZoom_;
  std::optional<Bytes> imageDataToZoom_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UITapGestureRecognizer> doubleTap_;
  CGFloat zoomScale_ = 0;
  CGFloat minimumZoomScale_ = 0;
};
