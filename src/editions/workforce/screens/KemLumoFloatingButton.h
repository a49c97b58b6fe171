#pragma once
// KemLumoFloatingButton: the round add button of the workforce lists, in
// the navigation bar's colour, 60 by 60 points, held by constraints at a
// distance from the right and bottom edges of a screen's view, above what
// the view already holds.
//
//   createChatButton_ = KemLumoFloatingButton::addToViewRightBottom(*view(), 15, 100);

#include <memory>

#include "platform/uikit/CGGeometry.h"

class UIView;
class ZuFAB;

class KemLumoFloatingButton {
 public:
  KemLumoFloatingButton() = delete;

  static std::shared_ptr<ZuFAB> addToViewRightBottom(UIView& view, CGFloat right, CGFloat bottom);
};
