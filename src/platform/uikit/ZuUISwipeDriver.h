#pragma once
// ZuUISwipeDriver: swipes across what is on screen, for tests, as
// ZuUIDriver taps it.
//
//   ASSERT_TRUE(ZuUISwipeDriver::swipe(pager->view(), UISwipeGestureRecognizerDirectionLeft));
//
// A swipe only reaches a view that a person could tap (ZuUIDriver::tap's
// conditions, at the view's centre). The frontmost view there, or else the
// nearest view above it, whose enabled recognizers take that direction runs
// them.

#include <memory>

#include "platform/uikit/UISwipeGestureRecognizer.h"

class UIView;

class ZuUISwipeDriver {
 public:
  // NO, without touching anything, when the view cannot be reached. A swipe
  // that no recognizer takes still answers YES: the finger moved.
  [[nodiscard]] static bool swipe(const std::shared_ptr<UIView>& view, UISwipeGestureRecognizerDirection direction);
};
