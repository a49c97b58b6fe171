#pragma once
// UIGraphicsImageContext: a bitmap to draw a new picture in, as the
// platform's image contexts give: images stretched into rectangles, filled
// rectangles and stroked lines in the stroke's colour, width and caps, then
// the picture as an image.
//
//   UIGraphicsImageContext context({300, 160}, false, 0);   // transparent, the screen's scale
//   context.drawImageInRect(*background, {0, 0, 300, 160});
//   context.setLineCap(UIGraphicsImageContext::LineCap::Round);
//   context.setLineWidth(3);
//   context.setStrokeColor(UIColor::blackColor());
//   context.strokeLinesThroughPoints({{10, 10}, {80, 40}, {120, 20}});
//   auto picture = context.imageFromCurrentImageContext();
//
// Main thread or any one thread at a time.

#include <memory>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIImage.h"

class UIColor;
class ZuCanvas;

class UIGraphicsImageContext {
 public:
  // Butt caps end a line at its points; round caps and joins add half the
  // width around each.
  enum class LineCap { Butt, Round };

  // A context of `size` points at `scale` pixels a point (0: the main
  // screen's), white when opaque, transparent otherwise.
  UIGraphicsImageContext(CGSize size, bool opaque, CGFloat scale);
  ~UIGraphicsImageContext();
  UIGraphicsImageContext(const UIGraphicsImageContext&) = delete;
  UIGraphicsImageContext& operator=(const UIGraphicsImageContext&) = delete;

  CGSize size() const { return size_; }
  CGFloat scale() const { return scale_; }

  void setStrokeColor(std::shared_ptr<UIColor> color) { strokeColor_ = std::move(color); }
  void setLineWidth(CGFloat width) { lineWidth_ = width; }
  void setLineCap(LineCap cap) { lineCap_ = cap; }

  // The image stretched into the rectangle, over what is there.
  void drawImageInRect(const UIImage& image, CGRect rect);
  void fillRectWithColor(CGRect rect, const UIColor& color);
  // A path moved to the first point with a line to each further one,
  // stroked once; fewer than two points draw nothing.
  void strokeLinesThroughPoints(const std::vector<CGPoint>& points);

  // The picture drawn so far, `size` points at the context's scale.
  std::shared_ptr<UIImage> imageFromCurrentImageContext() const;

 private:
  CGSize size_;
  CGFloat scale_;
  std::unique_ptr<ZuCanvas> canvas_;
  std::shared_ptr<UIColor> strokeColor_;
  CGFloat lineWidth_ = 1;
  LineCap lineCap_ = LineCap::Butt;
};
