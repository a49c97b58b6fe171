/*
 * Holds a checked RGBA buffer and derives new images from it. Operations that change pixels,
 * orientation, name or rendering mode build another UIImage, so a shared image keeps its look;
 * only the painted-rectangle cache is filled in later. Scaling first goes through
 * ensureOrientationUp and then works on upright pixels, whereas cropping and the painted rectangle
 * use stored coordinates. Compression and decoding hand over to the JPEG and PNG functions.
 */
#include "platform/uikit/UIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UIScreen.h"

UIImage::UIImage(std::size_t pixelWidth, std::size_t pixelHeight, Bytes rgba, CGFloat scale,
                 UIImageOrientation orientation)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      pixels_(std::move(rgba)),
      scale_(scale),
      orientation_(orientation) {
  // Dividing keeps huge dimensions from wrapping the product round to a matching size. For 4 x 2
  // pixels, 32 bytes give 32 / 4 / 2 = 4, which is just enough. Once this has passed, the
  // multiplication below cannot overflow.
  if (pixelHeight != 0 && pixelWidth > pixels_.size() / 4 / pixelHeight) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", "image buffer too small");
  }
  if (pixels_.size() != pixelWidth * pixelHeight * 4) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", "image buffer size does not match");
  }
  if (!(scale > 0)) ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", "image scale not above 0");
}

CGSize UIImage::size() const {
  // 4 x 2 pixels at scale 2 give {2, 1}, or {1, 2} for a quarter turn.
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

UIImage::PixelRect UIImage::paintedPixelRect() const {
  // The stored pixels never change after construction, so the cached answer stays valid, also in
  // copies that carry it along.
  if (paintedPixels_) return *paintedPixels_;
  // The bounds start inside out, and right and bottom are exclusive. A lone painted pixel at x = 3
  // gives left 3, right 4 and width 1; a clear image leaves left at or above right and yields the
  // empty rectangle.
  std::size_t left = pixelWidth_, top = pixelHeight_, right = 0, bottom = 0;
  for (std::size_t y = 0; y < pixelHeight_; ++y) {
    for (std::size_t x = 0; x < pixelWidth_; ++x) {
      if (pixels_[(y * pixelWidth_ + x) * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  paintedPixels_ = left < right ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
  return *paintedPixels_;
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

std::shared_ptr<UIImage> UIImage::imageByCroppingToPixelRect(std::size_t x, std::size_t y, std::size_t width,
                                                             std::size_t height) const {
  // Checked before the subtractions below, which are unsigned and would wrap for a corner outside
  // the image.
  if (x >= pixelWidth_ || y >= pixelHeight_) return nullptr;
  // Compared with what remains, so x + width is never formed from an unchecked width: at x = 8 in
  // a 10 pixel row, a width of 5 becomes 2.
  width = std::min(width, pixelWidth_ - x);
  height = std::min(height, pixelHeight_ - y);
  if (width == 0 || height == 0) return nullptr;
  Bytes cropped;
  cropped.reserve(width * height * 4);
  for (std::size_t row = y; row < y + height; ++row) {
    const auto start = pixels_.begin() + static_cast<std::ptrdiff_t>((row * pixelWidth_ + x) * 4);
    cropped.insert(cropped.end(), start, start + static_cast<std::ptrdiff_t>(width * 4));
  }
  auto image = std::make_shared<UIImage>(width, height, std::move(cropped), scale_, orientation_);
  // The constructor takes no rendering mode, so it is carried over by hand; the name is not
  // carried over.
  image->renderingMode_ = renderingMode_;
  return image;
}

std::shared_ptr<UIImage> UIImage::ensureOrientationUp() const {
  // shared_from_this needs the image to be held by a shared_ptr already; otherwise it throws
  // std::bad_weak_ptr.
  if (orientation_ == UIImageOrientation::Up) return std::const_pointer_cast<UIImage>(shared_from_this());
  const std::size_t w = pixelWidth_;
  const std::size_t h = pixelHeight_;
  const bool quarterTurn = orientation_ == UIImageOrientation::Left || orientation_ == UIImageOrientation::Right ||
                           orientation_ == UIImageOrientation::LeftMirrored ||
                           orientation_ == UIImageOrientation::RightMirrored;
  const std::size_t outWidth = quarterTurn ? h : w;
  const std::size_t outHeight = quarterTurn ? w : h;
  // The stored pixel that shows at (x, y) of the upright image.
  auto source = [&](std::size_t x, std::size_t y) -> std::pair<std::size_t, std::size_t> {
    switch (orientation_) {
      case UIImageOrientation::Up:
        return {x, y};
      case UIImageOrientation::UpMirrored:
        return {w - 1 - x, y};
      case UIImageOrientation::Down:
        return {w - 1 - x, h - 1 - y};
      case UIImageOrientation::DownMirrored:
        return {x, h - 1 - y};
      case UIImageOrientation::Left:
        return {w - 1 - y, x};
      case UIImageOrientation::LeftMirrored:
        return {y, x};
      case UIImageOrientation::Right:
        // For 4 x 2 stored pixels the upright image is 2 x 4, and its top left (0, 0) comes from
        // stored (0, 1), the bottom left.
        return {y, h - 1 - x};
      case UIImageOrientation::RightMirrored:
        return {w - 1 - y, h - 1 - x};
    }
    return {x, y};
  };
  Bytes upright(pixels_.size());
  for (std::size_t y = 0; y < outHeight; ++y) {
    for (std::size_t x = 0; x < outWidth; ++x) {
      const auto [sx, sy] = source(x, y);
      std::copy_n(&pixels_[(sy * w + sx) * 4], 4, &upright[(y * outWidth + x) * 4]);
    }
  }
  // The orientation is left at its default, Up, because the turn is now in the pixels; passing the
  // old one would apply it twice.
  auto image = std::make_shared<UIImage>(outWidth, outHeight, std::move(upright), scale_);
  image->renderingMode_ = renderingMode_;
  return image;
}

Bytes UIImage::toCompressedDataWithMaxSize(std::size_t maxBytes) const {
  Bytes data = UIImageJPEGRepresentation(*this, 1.0);
  // Each round encodes the original pixels again, so losses do not pile up. A failed encoding is
  // empty, hence within any limit, and ends the loop at once.
  for (int tenths = 9; tenths >= 1 && data.size() > maxBytes; --tenths) {
    data = UIImageJPEGRepresentation(*this, tenths / 10.0);
  }
  return data;
}

std::shared_ptr<UIImage> UIImage::compressImageWithMaxSize(std::size_t maxBytes) const {
  return UIImageWithJPEGData(toCompressedDataWithMaxSize(maxBytes));
}

std::shared_ptr<UIImage> UIImage::scaleDownToSize(CGSize size) const {
  const CGFloat scale = UIScreen::mainScreen()->scale();
  const double width = std::round(size.width * scale);
  const double height = std::round(size.height * scale);
  // The test runs on doubles before the casts, and its negated form also rejects NaN.
  if (!(width >= 1 && height >= 1 && width * height <= 100'000'000)) return nullptr;
  const auto outWidth = static_cast<std::size_t>(width);
  const auto outHeight = static_cast<std::size_t>(height);
  Bytes canvas(outWidth * outHeight * 4, 0);
  for (std::size_t i = 3; i < canvas.size(); i += 4) canvas[i] = 255;  // opaque black
  const auto upright = ensureOrientationUp();
  const std::size_t w = upright->pixelWidth_;
  const std::size_t h = upright->pixelHeight_;
  // Without source pixels the count below would be 0 and the average a division by zero, so the
  // plain black canvas is returned.
  if (w == 0 || h == 0) return std::make_shared<UIImage>(outWidth, outHeight, std::move(canvas), scale);
  // Each canvas pixel averages the source pixels it covers (at least one),
  // each laid on black by its opacity.
  auto span = [](std::size_t i, std::size_t from, std::size_t to) {
    // The start rounds down and the end rounds up, so neighbouring spans may share a pixel: from 3
    // to 2 gives [0, 2) and [1, 3). When enlarging 2 to 4, index 1 gives [0, 1), a single repeated
    // pixel.
    const std::size_t first = i * from / to;
    return std::pair{first, std::max(first + 1, ((i + 1) * from + to - 1) / to)};
  };
  for (std::size_t y = 0; y < outHeight; ++y) {
    const auto [y0, y1] = span(y, h, outHeight);
    for (std::size_t x = 0; x < outWidth; ++x) {
      const auto [x0, x1] = span(x, w, outWidth);
      double sum[3] = {0, 0, 0};
      for (std::size_t sy = y0; sy < std::min(y1, h); ++sy) {
        for (std::size_t sx = x0; sx < std::min(x1, w); ++sx) {
          const std::uint8_t* p = &upright->pixels_[(sy * w + sx) * 4];
          // A channel of 200 at alpha 51 adds 200 x 0.2 = 40. Only three channels are written
          // back, so the canvas keeps its alpha of 255.
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * (p[3] / 255.0);
        }
      }
      const double count = static_cast<double>((std::min(y1, h) - y0) * (std::min(x1, w) - x0));
      std::uint8_t* out = &canvas[(y * outWidth + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(sum[c] / count));
    }
  }
  return std::make_shared<UIImage>(outWidth, outHeight, std::move(canvas), scale);
}

std::shared_ptr<UIImage> UIImage::imageWithData(const Bytes& data) {
  if (data.empty()) return nullptr;
  // The JPEG reader returns null for data it cannot decode, which lets the PNG reader have its
  // turn.
  if (auto jpeg = UIImageWithJPEGData(data)) return jpeg;
  return UIImageWithPNGData(data, 1);
}
