#pragma once
// ZuFAB: the round floating action button, 60 × 60 points whatever frame it
// is given: a shadow, a disc in the given colour and a white icon chosen by
// type (0 pedestrian, 1 bus, 2 car, 3 edit, 4 add; any other type has none).
// It floats over the list or the map it acts on; over a list, the list
// gets room below its content so that its last row scrolls clear of it.
//
//   auto fab = std::make_shared<ZuFAB>(CGRect{250, 400, 0, 0}, KemColor::appButtonBackgroundColor(), 4);
//   fab->addTargetActionForControlEvents(screen, &Screen::add, UIControlEventTouchUpInside);
//   ZuFAB::makeRoomBelowContentOfScrollViewWithBottomMargin(*table, 30);   // 30 above its bottom

#include <cstdint>
#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/ZuFloatsOverContent.h"

class UIScrollView;

class ZuFAB : public UIButton, public ZuFloatsOverContent {
 public:
  static constexpr CGFloat kSide = 60;

  ZuFAB(CGRect frame, std::shared_ptr<UIColor> backgroundColor, std::uint32_t type);

  // For a scroll view this button floats over with its bottom edge `margin`
  // points above the scroll view's bottom edge (negative: below it): adds
  // the stretch the button covers to the scroll view's bottom inset, so that
  // the end of the content can scroll clear of the button. Call it once per
  // scroll view.
  static void makeRoomBelowContentOfScrollViewWithBottomMargin(UIScrollView& scrollView, CGFloat margin);
};
