/*
 * Forwards drawing to one ZuCanvas owned by the context, so calls add up in the order they are
 * made. The colour, width and cap are read when a line is stroked, so setting them later leaves
 * earlier strokes alone.
 */
#include "platform/uikit/UIGraphicsImageContext.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/internal/ZuCanvas.h"

namespace {

ZuRGBA canvasColorOf(const UIColor& color) {
  return {static_cast<float>(color.red()), static_cast<float>(color.green()), static_cast<float>(color.blue()),
          static_cast<float>(color.alpha())};
}

}  // namespace

// scale_ is declared before canvas_, so the canvas gets the resolved scale and not a 0.
UIGraphicsImageContext::UIGraphicsImageContext(CGSize size, bool opaque, CGFloat scale)
    : size_(size),
      scale_(scale > 0 ? scale : UIScreen::mainScreen()->scale()),
      canvas_(std::make_unique<ZuCanvas>(size, scale_, opaque)),
      strokeColor_(UIColor::blackColor()) {}

// Defined here because unique_ptr needs the complete ZuCanvas type to delete it; the header only
// declares it.
UIGraphicsImageContext::~UIGraphicsImageContext() = default;

void UIGraphicsImageContext::drawImageInRect(const UIImage& image, CGRect rect) {
  canvas_->drawImage(image, rect, nullptr, 1);
}

void UIGraphicsImageContext::fillRectWithColor(CGRect rect, const UIColor& color) {
  canvas_->fillRect(rect, 0, canvasColorOf(color));
}

void UIGraphicsImageContext::strokeLinesThroughPoints(const std::vector<CGPoint>& points) {
  // setStrokeColor accepts a null pointer, which must not reach the dereference below.
  if (points.size() < 2 || !strokeColor_) return;
  const ZuRGBA color = canvasColorOf(*strokeColor_);
  if (lineCap_ == LineCap::Round) return canvas_->strokePolyline(points, lineWidth_, color);
  for (std::size_t i = 1; i < points.size(); ++i) canvas_->drawLine(points[i - 1], points[i], lineWidth_, color);
}

std::shared_ptr<UIImage> UIGraphicsImageContext::imageFromCurrentImageContext() const {
  return canvas_->copyImage();
}
