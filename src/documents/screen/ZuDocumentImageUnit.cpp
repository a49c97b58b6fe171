/*
 * Shows an element's stored picture on the page, as a plain image or as a link button. The factory
 * decides whether there is anything to show, and the constructor turns the element's properties
 * into a size and a position. The size is fitted to the width first, then aligned, then replaced
 * for one document type, so each step works on the result of the one before.
 */
#include "documents/screen/ZuDocumentImageUnit.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "platform/foundation/NSString.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"

// Returns null when there is no store, no data, data that does not decode, or a "Mode" other than
// 0, so callers must check the result. A missing "Mode" counts as 0.
std::shared_ptr<ZuDocumentImageUnit> ZuDocumentImageUnit::addImageToViewElement(const ZuDocumentElement& element,
                                                                                ZuDocumentUnitContext& context,
                                                                                CGFloat width) {
  const auto& store = context.documentManager();
  auto data = store ? store->getImageWithDocumentElementId(element.documentElementId()) : std::nullopt;
  auto image = data ? UIImageWithJPEGData(*data) : nullptr;
  if (!image) return nullptr;
  std::int32_t mode = 0;
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == "Mode")
      mode = NSString::intValue(property->documentPropertyValue());
  }
  if (mode != 0) return nullptr;
  return std::make_shared<ZuDocumentImageUnit>(element, context, width, std::move(image), *data);
}

ZuDocumentImageUnit::ZuDocumentImageUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context,
                                         CGFloat width, std::shared_ptr<UIImage> image, const Bytes& data)
    : ZuDocumentElementUnit(element, {0, 0, width, 0}, element.visibilityExpressions()) {
  std::string target;
  CGFloat w = 0;
  CGFloat h = 0;
  std::int32_t alignment = 0;
  bool zoomEnabled = false;
  for (const auto& property : element.documentProperties()) {
    if (!property) continue;
    const std::string& code = property->documentPropertyCode();
    const std::string& value = property->documentPropertyValue();
    if (code == "Url") target = value;
    // Sizes are stored at twice the points used here: 400 becomes 200.
    if (code == "ImageWidth") w = NSString::floatValue(value) / 2;
    if (code == "ImageHeight") h = NSString::floatValue(value) / 2;
    if (code == "HorizontalAlignment") alignment = NSString::intValue(value);
    if (code == "ZoomEnabled") zoomEnabled = NSString::boolValue(value);
  }
  const CGFloat W = width;
  // Alignment 0 uses the full width; the others keep 15 free on each side.
  const CGFloat A = alignment == 0 ? W : W - 30;
  // Shrinks in proportion: 400 x 200 with 290 available becomes 290 x 145. The height is scaled
  // first, because it needs the old width.
  if (w > A) {
    h = h * A / w;
    w = A;
  }
  CGFloat x = 0;
  CGFloat y = 0;
  switch (alignment) {
    case 0:
      // Alignment 0 also enlarges: 160 x 90 in a width of 320 becomes 320 x 180. A width of 0 is
      // left alone, as it cannot be divided by.
      if (w > 0 && w < W) {
        h = h * W / w;
        w = W;
      }
      break;
    case 1:
      x = 15, y = 15;
      break;
    case 2:
      // A picture 200 wide in 290 starts at 45 + 15 = 60.
      x = (A - w) * 0.5 + 15, y = 15;
      break;
    case 3:
      // Right aligned, the same picture starts at 290 - 200 + 15 = 105.
      x = w < A ? A - w + 15 : 0, y = 15;
      break;
    default:
      break;
  }
  // Takes the size of the screen whatever the properties say; the offsets found above stay.
  if (context.document() && context.document()->documentTypeCode() == "AdStartup") {
    const CGRect screenBounds = UIScreen::mainScreen()->bounds();
    w = screenBounds.width();
    h = screenBounds.height();
  }
  setHeight(y + h);
  // Without a target the picture takes no touches. With one, a button of the same frame shows it
  // and the context attaches the link.
  if (target.empty()) {
    auto imageView = std::make_shared<UIImageView>(CGRect{x, y, w, h});
    imageView->setImage(image);
    imageView->setUserInteractionEnabled(false);
    addSubview(imageView);
  } else {
    auto button = std::make_shared<UIButton>(CGRect{x, y, w, h});
    button->setImageForState(image, UIControlStateNormal);
    context.addLinkButtonWithTarget(*button, std::move(target));
    addSubview(button);
  }
  // Added last, so it lies above the picture and gets the taps in its corner. It sits at the right
  // edge of the unit, not of a narrower picture: at x 270 in a width of 320. The context gets the
  // original bytes, not the scaled view.
  if (zoomEnabled) {
    auto zoom = std::make_shared<UIButton>(CGRect{width - 50, y + h - 50, 50, 50});
    zoom->setImageForState(UIImage::imageNamed("IconZoom"), UIControlStateNormal);
    zoom->setAccessibilityIdentifier("Zoom");
    context.addZoomButtonWithImageData(*zoom, data);
    addSubview(zoom);
  }
}
