#pragma once
// PNG data of images (libpng): pictures of screens that a person looks at,
// and the bundle's artwork read back.
//
//   Bytes png = UIImagePNGRepresentation(*picture);
//   auto icon = UIImageWithPNGData(png, 2);   // a @2x file
//
// The image is written as stored, 8-bit RGBA.

#include <memory>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIImage.h"

// The image as PNG; empty for an image without pixels or one libpng refuses.
Bytes UIImagePNGRepresentation(const UIImage& image);

// The image of PNG data at that scale (pixels per point), as 8-bit RGBA;
// empty for data libpng cannot read or an image above 16 million pixels.
std::shared_ptr<UIImage> UIImageWithPNGData(const Bytes& data, CGFloat scale);
