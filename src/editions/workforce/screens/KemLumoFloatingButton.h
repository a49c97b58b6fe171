#pragma once
// KemLumoFloatingButton: the round add button of the workforce lists, in
// the navigation bar's colour, 60 by 60 points, held by constraints at a
// distance from the right and bottom edges of a screen's view, above what
// the view already holds. The list it floats over reaches the view's bottom
// and gets room below its last row for the button and its distance, so that
// the row scrolls clear of it.
//
//   createChatButton_ = KemLumoFloatingButton::addToViewRightBottomOverScrollView(*view(), 15, 100, *tableView());

#include <memory>

#include "platform/uikit/CGGeometry.h"

class UIScrollView;
class UIView;
class ZuFAB;

class KemLumoFloatingButton {
 public:
  KemLumoFloatingButton() = delete;

  static std::shared_ptr<ZuFAB> addToViewRightBottomOverScrollView(UIView& view, CGFloat right, CGFloat bottom,
                                                                   UIScrollView& list);
};
