#pragma once
// UIImage: an immutable bitmap with a scale and an orientation.
//
// The pixels are 8-bit RGBA, row by row, as stored (before the orientation is
// applied). The size in points is the pixel size divided by the scale, with
// width and height swapped for the quarter-turn orientations, as on the phone.
//
//   auto image = std::make_shared<UIImage>(4, 2, Bytes(4 * 2 * 4, 0xff), 2.0);
//   image->size();   // {2, 1}

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/CGGeometry.h"

enum class UIImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// Template images take the tint colour of the view that shows them.
enum class UIImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

class UIImage : public std::enable_shared_from_this<UIImage> {
 public:
  // Raises "NSInvalidArgumentException" when the buffer is not
  // pixelWidth x pixelHeight x 4 bytes or the scale is not above 0.
  UIImage(std::size_t pixelWidth, std::size_t pixelHeight, Bytes rgba, CGFloat scale = 1,
          UIImageOrientation orientation = UIImageOrientation::Up);

  std::size_t pixelWidth() const { return pixelWidth_; }
  std::size_t pixelHeight() const { return pixelHeight_; }
  const Bytes& pixels() const { return pixels_; }
  CGFloat scale() const { return scale_; }
  UIImageOrientation imageOrientation() const { return orientation_; }
  UIImageRenderingMode renderingMode() const { return renderingMode_; }

  // Size in points, oriented.
  CGSize size() const;

  // The smallest rectangle of stored pixels that holds every pixel not
  // wholly transparent; empty (width 0) for a clear image. The pixels are
  // scanned once, on the first call (main thread only, as views are).
  struct PixelRect {
    std::size_t x = 0, y = 0, width = 0, height = 0;
  };
  PixelRect paintedPixelRect() const;

  // The same image drawn in the given rendering mode.
  std::shared_ptr<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;

  // This image when its orientation is up; otherwise the image redrawn
  // upright at its size and scale.
  std::shared_ptr<UIImage> ensureOrientationUp() const;
  // The stored pixels of the rectangle (in stored pixels, before the
  // orientation), at the same scale and orientation; the rectangle is cut to
  // the image, and empty when nothing of it is left.
  std::shared_ptr<UIImage> imageByCroppingToPixelRect(std::size_t x, std::size_t y, std::size_t width,
                                                      std::size_t height) const;
  // JPEG data of the image at quality 1.0, then 0.9, 0.8 ... down to 0.1
  // while the data is larger than `maxBytes`; the last data may still be
  // larger. Empty when the image cannot be written as JPEG.
  Bytes toCompressedDataWithMaxSize(std::size_t maxBytes) const;
  // The image read back from toCompressedDataWithMaxSize (scale 1).
  std::shared_ptr<UIImage> compressImageWithMaxSize(std::size_t maxBytes) const;
  // The upright image stretched into an opaque canvas of `size` points at the
  // main screen's scale, on black where it is transparent. Empty for a size
  // without pixels or above 100 million pixels.
  std::shared_ptr<UIImage> scaleDownToSize(CGSize size) const;

  // The picture of JPEG or PNG data (scale 1), or empty for other data.
  static std::shared_ptr<UIImage> imageWithData(const Bytes& data);
  // The bundle image of that name (UIAssetCatalog), or empty.
  static std::shared_ptr<UIImage> imageNamed(const std::string& name);
  // The catalogue name of a bundle image; empty for other images.
  const std::string& name() const { return name_; }
  // A copy that carries the name.
  std::shared_ptr<UIImage> imageWithName(std::string name) const;

 private:
  std::size_t pixelWidth_;
  std::size_t pixelHeight_;
  Bytes pixels_;
  CGFloat scale_;
  UIImageOrientation orientation_;
  UIImageRenderingMode renderingMode_ = UIImageRenderingMode::Automatic;
  std::string name_;
  mutable std::optional<PixelRect> paintedPixels_;
};
