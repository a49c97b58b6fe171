#pragma once
// PNG data of images (libpng), for pictures of screens that a person looks at.
//
//   Bytes png = UIImagePNGRepresentation(*picture);
//
// The image is written as stored, 8-bit RGBA.

#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIImage.h"

// The image as PNG; empty for an image without pixels or one libpng refuses.
Bytes UIImagePNGRepresentation(const UIImage& image);
