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

  // The same image drawn in the given rendering mode.
  std::shared_ptr<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;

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
};
