/*
 * Builds a two-state button from two pictures given as hexadecimal text, and sizes it from them. A
 * press goes through pressed to setSelected, which changes the state by way of updateSelected and
 * then calls the callback. The constructor and silent changes use updateSelected directly. The
 * press is wired in the class operation, so a button made by the constructor alone does not react
 * to it.
 */
#include "documents/components/ZuDocumentMultipleSelectImageButton.h"

#include <algorithm>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImagePNG.h"
#include "runtime/NSString.h"

namespace {

// The picture of an image file's bytes written as hexadecimal text.
std::shared_ptr<UIImage> imageOfHexString(const std::string& hex) {
  if (hex.empty()) return nullptr;
  const auto bytes = NSString::hexToData(hex);
  // Text that is not hexadecimal and text that decodes to no bytes both end as no picture.
  if (!bytes || bytes->empty()) return nullptr;
  // The format is found by trying: bytes that do not decode as PNG are handed to the JPEG decoder.
  if (auto png = UIImageWithPNGData(*bytes, 1)) return png;
  return UIImageWithJPEGData(*bytes);
}

}  // namespace

ZuDocumentMultipleSelectImageButton::ZuDocumentMultipleSelectImageButton(CGRect frame,
                                                                         const std::string& selectedImageHexString,
                                                                         const std::string& unselectedImageHexString,
                                                                         bool selected, OnPressed onPressed)
    : UIButton(frame, UIButtonType::Custom), onPressed_(std::move(onPressed)) {
  const auto unselectedImage = imageOfHexString(unselectedImageHexString);
  const auto selectedImage = imageOfHexString(selectedImageHexString);
  CGFloat w = 0;
  CGFloat h = 0;
  // Width and height are maximised separately, so the box can be larger than either picture: 300 x
  // 120 and 200 x 150 give 300 x 150.
  for (const auto& image : {unselectedImage, selectedImage}) {
    if (!image) continue;
    w = std::max(w, static_cast<CGFloat>(image->pixelWidth()));
    h = std::max(h, static_cast<CGFloat>(image->pixelHeight()));
  }
  if (w > frame.width()) {
    // The height must be scaled while w still holds the old width. With no pictures w is 0, so a
    // frame width of 0 or more skips this division.
    h = h * frame.width() / w;
    w = frame.width();
  }
  imageView()->setContentMode(UIViewContentMode::ScaleAspectFit);
  setImageForState(unselectedImage, UIControlStateNormal);
  setImageForState(selectedImage, UIControlStateSelected);
  // The given height is ignored. The extra 10 points are the top and bottom insets of 5 set below,
  // which leaves h / 2 for the picture.
  setFrame({frame.minX(), frame.minY(), w / 2, h / 2 + 10});
  setImageEdgeInsets({5, 0, 5, 0});
  updateSelected(selected);
}

std::shared_ptr<ZuDocumentMultipleSelectImageButton>
ZuDocumentMultipleSelectImageButton::buttonWithFrameSelectedImageHexStringUnselectedImageHexStringSelectedOnPressed(
    CGRect frame, const std::string& selectedImageHexString, const std::string& unselectedImageHexString,
    bool selected, OnPressed onPressed) {
  auto button = std::make_shared<ZuDocumentMultipleSelectImageButton>(
      frame, selectedImageHexString, unselectedImageHexString, selected, std::move(onPressed));
  // The button is its own target, which takes a shared_ptr to it, and none exists yet inside the
  // constructor.
  button->addTargetActionForControlEvents(button, &ZuDocumentMultipleSelectImageButton::pressed,
                                          UIControlEventTouchUpInside);
  return button;
}

void ZuDocumentMultipleSelectImageButton::pressed() { setSelected(!isSelected()); }

void ZuDocumentMultipleSelectImageButton::setSelected(bool selected) {
  // The state changes before the report, so a callback that asks the button sees the new value.
  // Setting the state it already has is reported too.
  updateSelected(selected);
  if (onPressed_) onPressed_(*this, selected);
}

// The qualified call skips this class's override; a plain setSelected would call back into this
// method without end.
void ZuDocumentMultipleSelectImageButton::updateSelected(bool selected) { UIButton::setSelected(selected); }
