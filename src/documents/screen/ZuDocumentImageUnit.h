#pragma once
// ZuDocumentImageUnit: an image element on a document page: its downloaded
// image at half its "ImageWidth" and "ImageHeight", never wider than the
// room it has, placed by "HorizontalAlignment" (0 across the whole width,
// 1 left, 2 centred, 3 right, each of the last three 15 points in and down).
// With a "Url" the image is a button that opens it; with "ZoomEnabled" a
// 50-point "IconZoom" button in its bottom-right corner shows it full
// screen. An "AdStartup"
// document's image takes the whole screen. The unit is followed by 8 points
// of room when it is the first of its area, 16 otherwise.
//
//   if (auto image = ZuDocumentImageUnit::addImageToViewElement(*element, *screen, 320)) ...
//
// Main thread only.

#include <memory>

#include "documents/screen/ZuDocumentElementUnit.h"
#include "platform/foundation/Bytes.h"

class UIImage;

class ZuDocumentImageUnit : public ZuDocumentElementUnit {
 public:
  // None while the image is not downloaded or its "Mode" is not 0.
  static std::shared_ptr<ZuDocumentImageUnit> addImageToViewElement(const ZuDocumentElement& element,
                                                                    ZuDocumentUnitContext& context, CGFloat width);
  // Shows `image`, decoded from `data`, the element's downloaded image;
  // unitWithElementContextWidth decides whether there is one to show.
  ZuDocumentImageUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width,
                      std::shared_ptr<UIImage> image, const Bytes& data);

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* /*next*/) const override {
    return firstOfArea ? 8 : 16;
  }
};
