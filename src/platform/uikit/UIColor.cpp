#include "platform/uikit/UIColor.h"

#include <cstdio>

#include "platform/uikit/UIAssetCatalog.h"

UIColor::UIColor(ColorSpace space, CGFloat c0, CGFloat c1, CGFloat c2, CGFloat alpha)
    : space_(space),
      c0_(c0),
      c1_(space == ColorSpace::RGB ? c1 : 0),
      c2_(space == ColorSpace::RGB ? c2 : 0),
      alpha_(alpha) {}

std::shared_ptr<UIColor> UIColor::colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return std::make_shared<UIColor>(ColorSpace::RGB, red, green, blue, alpha);
}

std::shared_ptr<UIColor> UIColor::colorWithWhiteAlpha(CGFloat white, CGFloat alpha) {
  return std::make_shared<UIColor>(ColorSpace::Gray, white, 0, 0, alpha);
}

std::shared_ptr<UIColor> UIColor::clearColor() { return colorWithWhiteAlpha(0, 0); }
std::shared_ptr<UIColor> UIColor::blackColor() { return colorWithWhiteAlpha(0, 1); }
std::shared_ptr<UIColor> UIColor::darkGrayColor() { return colorWithWhiteAlpha(1.0 / 3.0, 1); }
std::shared_ptr<UIColor> UIColor::grayColor() { return colorWithWhiteAlpha(0.5, 1); }
std::shared_ptr<UIColor> UIColor::lightGrayColor() { return colorWithWhiteAlpha(2.0 / 3.0, 1); }
std::shared_ptr<UIColor> UIColor::whiteColor() { return colorWithWhiteAlpha(1, 1); }
std::shared_ptr<UIColor> UIColor::redColor() { return colorWithRedGreenBlueAlpha(1, 0, 0, 1); }
std::shared_ptr<UIColor> UIColor::greenColor() { return colorWithRedGreenBlueAlpha(0, 1, 0, 1); }
std::shared_ptr<UIColor> UIColor::blueColor() { return colorWithRedGreenBlueAlpha(0, 0, 1, 1); }

std::shared_ptr<UIColor> UIColor::colorNamed(const std::string& name) {
  return UIAssetCatalog::mainCatalog()->colorNamed(name);
}

std::shared_ptr<UIColor> UIColor::colorWithAlphaComponent(CGFloat alpha) const {
  return std::make_shared<UIColor>(space_, c0_, c1_, c2_, alpha);
}

bool UIColor::isEqual(const UIColor& other) const {
  return space_ == other.space_ && c0_ == other.c0_ && c1_ == other.c1_ && c2_ == other.c2_ && alpha_ == other.alpha_;
}

std::string UIColor::description() const {
  char buffer[96];
  if (space_ == ColorSpace::Gray) {
    std::snprintf(buffer, sizeof buffer, "gray(%g %g)", c0_, alpha_);
  } else {
    std::snprintf(buffer, sizeof buffer, "rgb(%g %g %g %g)", c0_, c1_, c2_, alpha_);
  }
  return buffer;
}

bool UIColorsEqual(const std::shared_ptr<UIColor>& a, const std::shared_ptr<UIColor>& b) {
  if (!a || !b) return !a && !b;
  return a->isEqual(*b);
}
