#pragma once
// ZuDocumentIdiom: the sizes of the document screen that differ between a
// tablet and a phone, by the main screen's user-interface idiom.
//
//   const CGFloat fontSize = ZuDocumentIdiom::tabletOr(19, 15);

#include "platform/uikit/CGGeometry.h"

namespace ZuDocumentIdiom {

bool isTablet();
// `tablet` on a tablet, `phone` otherwise.
CGFloat tabletOr(CGFloat tablet, CGFloat phone);

}  // namespace ZuDocumentIdiom
