#pragma once
// JPEG data of images and images of JPEG data (libjpeg-turbo).
//
//   Bytes jpeg = UIImageJPEGRepresentation(*photo, 0.8);
//   std::shared_ptr<UIImage> back = UIImageWithJPEGData(jpeg);   // scale 1, up
//
// The opacity of the pixels is dropped; an image that is not upright is
// written upright.

#include <memory>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIImage.h"

// The image as JPEG at `quality` (0 smallest to 1 best); empty for an image
// without pixels or one JPEG cannot hold (sides above 65500 pixels).
Bytes UIImageJPEGRepresentation(const UIImage& image, CGFloat quality);

// The image the JPEG data holds, at scale 1; empty when the data is no JPEG
// or holds more than 100 million pixels.
std::shared_ptr<UIImage> UIImageWithJPEGData(const Bytes& data);
