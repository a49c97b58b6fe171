#include "platform/uikit/UIImage.h"

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIAssetCatalog.h"

UIImage::UIImage(std::size_t pixelWidth, std::size_t pixelHeight, Bytes rgba, CGFloat scale,
                 UIImageOrientation orientation)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      pixels_(std::move(rgba)),
      scale_(scale),
      orientation_(orientation) {
  if (pixelHeight != 0 && pixelWidth > pixels_.size() / 4 / pixelHeight) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", "image buffer too small");
  }
  if (pixels_.size() != pixelWidth * pixelHeight * 4) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", "image buffer size does not match");
  }
  if (!(scale > 0)) ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", "image scale not above 0");
}

CGSize UIImage::size() const {
  const CGFloat w = static_cast<CGFloat>(pixelWidth_) / scale_;
  const CGFloat h = static_cast<CGFloat>(pixelHeight_) / scale_;
  switch (orientation_) {
    case UIImageOrientation::Left:
    case UIImageOrientation::Right:
    case UIImageOrientation::LeftMirrored:
    case UIImageOrientation::RightMirrored:
      return {h, w};
    default:
      return {w, h};
  }
}

std::shared_ptr<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const {
  auto copy = std::make_shared<UIImage>(*this);
  copy->renderingMode_ = mode;
  return copy;
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
  return UIAssetCatalog::mainCatalog()->imageNamed(name);
}

std::shared_ptr<UIImage> UIImage::imageWithName(std::string name) const {
  auto copy = std::make_shared<UIImage>(*this);
  copy->name_ = std::move(name);
  return copy;
}
