#pragma once
// ZuDocumentListIndicator: the mark before a text of a document's list: a
// round dot for list types 0 and 2, an arrow picture for type 1, nothing
// for the others (type 3 is an image carousel).
//
//   if (auto dot = ZuDocumentListIndicator::indicatorWithListTypeXTextColor(0, 15, black)) unit->addSubview(dot);
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "platform/uikit/CGGeometry.h"

class UIColor;
class UIView;

namespace ZuDocumentListIndicator {

// At x; a dot takes the text colour, grey for plain black text.
std::shared_ptr<UIView> indicatorWithListTypeXTextColor(std::int32_t listType, CGFloat x,
                                                        const std::shared_ptr<UIColor>& textColor);

}  // namespace ZuDocumentListIndicator
