#pragma once
// DarnelSteppedSliderImageView: the marker of one step of a stepped slider.
// A class of its own so that the slider tells its markers from the plain
// image views it brings to the front.

#include "platform/uikit/UIImageView.h"

class DarnelSteppedSliderImageView : public UIImageView {
 public:
  using UIImageView::UIImageView;
};
