#pragma once
// ZuFAB: the round floating action button, 60 × 60 points whatever frame it
// is given: a shadow, a disc in the given colour and a white icon chosen by
// type (0 pedestrian, 1 bus, 2 car, 3 edit, 4 add; any other type has none).
// It floats over the list or the map it acts on.
//
//   auto fab = std::make_shared<ZuFAB>(CGRect{250, 400, 0, 0}, KemColor::appButtonBackgroundColor(), 4);
//   fab->addTargetActionForControlEvents(screen, &Screen::add, UIControlEventTouchUpInside);

#include <cstdint>
#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/ZuFloatsOverContent.h"

class ZuFAB : public UIButton, public ZuFloatsOverContent {
 public:
  static constexpr CGFloat kSide = 60;

  ZuFAB(CGRect frame, std::shared_ptr<UIColor> backgroundColor, std::uint32_t type);
};
