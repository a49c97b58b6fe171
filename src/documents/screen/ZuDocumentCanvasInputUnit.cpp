/*
 * Puts a drawing canvas into an input unit and writes what is drawn to the property's answer. The
 * factory creates the unit first, then the canvas with a callback into that unit, and takes the
 * unit's height from the built canvas. From then on each callback goes through canvasChanged,
 * which writes the data and passes on the completion for the visibility rules.
 */
#include "documents/screen/ZuDocumentCanvasInputUnit.h"

#include "documents/ZuDocumentProperty.h"
#include "documents/media/ZuDocumentCanvasView.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"

bool ZuDocumentCanvasInputUnit::isCanvasProperty(const ZuDocumentProperty& property) {
  // A property without the setting falls back to 0, which differs from kDrawingMode, so it is not
  // a canvas.
  return ZuDocumentInputSettings::integerSetting(property.documentPropertyValue(), "ImageType", "ImageTypeInputMode",
                                                 0) == kDrawingMode;
}

std::shared_ptr<ZuDocumentCanvasInputUnit> ZuDocumentCanvasInputUnit::unitWithElementPropertyContextWidth(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  auto unit = std::make_shared<ZuDocumentCanvasInputUnit>(element, property, context, width);
  const CGFloat W = unit->availableWidth();
  auto delegate = context.inputDelegate().lock();
  // The unit owns the canvas and the canvas holds the callback; a strong pointer here would close
  // a cycle and neither would be freed.
  std::weak_ptr<ZuDocumentCanvasInputUnit> weak = unit;
  unit->canvas_ = std::make_shared<ZuDocumentCanvasView>(
      CGRect{0, 0, W, W * 9 / 16}, property, unit->existingAnswer(), context.documentViewerStyle(),
      context.documentManager(), delegate ? delegate->hostViewController() : nullptr,
      [weak](const std::optional<Bytes>& updated, const std::optional<Bytes>& originalSize) {
        if (auto self = weak.lock()) self->canvasChanged(updated, originalSize);
      });
  unit->canvas_->setTag(unit->inputTag());
  unit->canvas_->build();
  // The height is read after build, so that the unit follows the built canvas and not the frame
  // passed in above.
  unit->setHeight(unit->canvas_->height());
  unit->addSubview(unit->canvas_);
  unit->storeAnswerWithValue(std::nullopt, context);
  return unit;
}

ZuDocumentCanvasInputUnit::ZuDocumentCanvasInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                     const std::shared_ptr<ZuDocumentProperty>& property,
                                                     ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentInputUnit(element, property, context, width) {}

std::shared_ptr<UIView> ZuDocumentCanvasInputUnit::control() const { return canvas_; }

void ZuDocumentCanvasInputUnit::canvasChanged(const std::optional<Bytes>& updatedData,
                                              const std::optional<Bytes>& originalSizeData) {
  // The drawing at the page's own size when there is a page.
  writeDataValue(originalSizeData ? originalSizeData : updatedData, std::nullopt, visibilityCompletion(true));
}
