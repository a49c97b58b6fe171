#pragma once
// ZuDocumentCanvasInputUnit: the editor of an image input in drawing mode
// ("ImageTypeInputMode" 1): the drawing canvas (ZuDocumentCanvasView), as
// wide as the page and 9/16 of that high. Each change stores the drawing at
// the page's size when there is a page, else at the canvas's size, as PNG
// in the answer, then has the screen run its rules and the property's
// refresh rule.
//
//   auto editor = ZuDocumentCanvasInputUnit::unitWithElementPropertyContextWidth(element, property, *screen, 375);
//   ZuUIDriver::drag(editor->canvas()->signatureView(), {{20, 20}, {200, 80}});   // stored as PNG
//
// Main thread only.

#include <memory>

#include "documents/screen/ZuDocumentInputUnit.h"

class ZuDocumentCanvasView;

class ZuDocumentCanvasInputUnit : public ZuDocumentInputUnit {
 public:
  static constexpr std::int32_t kDrawingMode = 1;

  // Whether the image input's settings ask for drawing.
  static bool isCanvasProperty(const ZuDocumentProperty& property);
  static std::shared_ptr<ZuDocumentCanvasInputUnit> unitWithElementPropertyContextWidth(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);
  // Use unitWithElementPropertyContextWidth, which also builds the canvas.
  ZuDocumentCanvasInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                            const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                            CGFloat width);

  std::shared_ptr<UIView> control() const override;
  const std::shared_ptr<ZuDocumentCanvasView>& canvas() const { return canvas_; }

 private:
  void canvasChanged(const std::optional<Bytes>& updatedData, const std::optional<Bytes>& originalSizeData);

  std::shared_ptr<ZuDocumentCanvasView> canvas_;
};
