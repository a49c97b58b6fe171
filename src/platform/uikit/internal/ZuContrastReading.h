#pragma once
// ZuContrastReading: the contrast of texts and of the status bar's clock
// with what lies beneath them, composed back to front from what the views
// drawn before them paint (WCAG's relative luminance, 3:1 at least; 4.5:1
// for small text in the bundle's colours).

#include <string>

#include "platform/uikit/UIView.h"

class ZuContrastReading {
 public:
  // The texts under 3:1; with `configuredOnly` only those where the bundle
  // configured the text's colour or one beneath it, and small text, below 18
  // points or 14 points bold, under 4.5:1.
  static std::string faintTexts(const UIView& root, bool configuredOnly);
  // The status bar's clock under 3:1; with `configuredOnly` only where the
  // bundle picked the light style or a colour beneath the clock.
  static std::string faintClock(const UIView& root, bool configuredOnly);
  // The buttons' icons under 3:1 where the bundle picked a colour involved:
  // a template's configured tint, or a configured colour beneath. An icon
  // is a picture with clear parts; its colour is its tint when it is a
  // template, else the mean of its outline. A photo, all opaque, and an
  // icon over a picture or a blur are not judged.
  static std::string faintConfiguredIcons(const UIView& root);
};
