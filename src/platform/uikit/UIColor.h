#pragma once
// UIColor: an immutable colour, either a grey level or red, green and blue,
// each with an opacity, all components 0..1.
//
// Colours are shared objects; "no colour" is an empty pointer.
//
//   auto red = UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1);
//   view->setBackgroundColor(red);
//   UIColor::whiteColor()->isEqual(*UIColor::colorWithWhiteAlpha(1, 1));  // true
//
// Equality is exact: the same colour space and the same components. White as
// a grey and white as RGB are different colours, as on the phone.
//
// A colour also knows where it comes from: fixed by the code, or configured
// by the app bundle (its colour catalogue or its property list), so that the
// layout check can fault a configured colour that does not read, which the
// bundle can change, apart from the colours the design fixes. Another
// opacity keeps the origin; equality ignores it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/uikit/CGGeometry.h"

class UIColor {
 public:
  enum class ColorSpace { Gray, RGB };

  static std::shared_ptr<UIColor> colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
  static std::shared_ptr<UIColor> colorWithWhiteAlpha(CGFloat white, CGFloat alpha);
  // An RGB colour given by hue (a turn is 1), saturation and brightness.
  static std::shared_ptr<UIColor> colorWithHueSaturationBrightnessAlpha(CGFloat hue, CGFloat saturation,
                                                                       CGFloat brightness, CGFloat alpha);

  // The platform's named colours. The greys are grey-space colours; red,
  // green and blue are RGB.
  static std::shared_ptr<UIColor> clearColor();      // grey 0, alpha 0
  static std::shared_ptr<UIColor> blackColor();      // grey 0
  static std::shared_ptr<UIColor> darkGrayColor();   // grey 1/3
  static std::shared_ptr<UIColor> grayColor();       // grey 1/2
  static std::shared_ptr<UIColor> lightGrayColor();  // grey 2/3
  static std::shared_ptr<UIColor> whiteColor();      // grey 1
  static std::shared_ptr<UIColor> redColor();
  static std::shared_ptr<UIColor> greenColor();
  static std::shared_ptr<UIColor> blueColor();

  // The in-app top banner's colours, opaque.
  static std::shared_ptr<UIColor> notificationGreenColor();
  static std::shared_ptr<UIColor> notificationRedColor();
  static std::shared_ptr<UIColor> notificationYellowColor();
  static std::shared_ptr<UIColor> notificationBlueColor();
  static std::shared_ptr<UIColor> notificationOrangeColor();
  static std::shared_ptr<UIColor> notificationBlackColor();
  static std::shared_ptr<UIColor> notificationWhiteColor();

  // The bundle's colour of that name (UIAssetCatalog), or empty.
  static std::shared_ptr<UIColor> colorNamed(const std::string& name);

  // The colour of a hexadecimal number at the start of the text (after an
  // optional "0x"): RRGGBBAA when the whole text is longer than 6 characters,
  // else RRGGBB and opaque. Empty when the text starts with no digit, as
  // "#efeff9" does. Digits beyond 32 bits read as FFFFFFFF.
  static std::shared_ptr<UIColor> colorFromHex(std::string_view text);
  // colorFromHex of a value the bundle configures, configured.
  static std::shared_ptr<UIColor> configuredColorFromHex(std::string_view text);
  // The opaque RGB colour of 0xRRGGBB; higher bits are ignored.
  static std::shared_ptr<UIColor> colorFromDecimal(std::uint32_t rgb);

  UIColor(ColorSpace space, CGFloat c0, CGFloat c1, CGFloat c2, CGFloat alpha);

  ColorSpace colorSpace() const { return space_; }
  // Red, green and blue; a grey colour answers its grey level for each.
  CGFloat red() const { return c0_; }
  CGFloat green() const { return space_ == ColorSpace::RGB ? c1_ : c0_; }
  CGFloat blue() const { return space_ == ColorSpace::RGB ? c2_ : c0_; }
  // The grey level. Only meaningful for grey colours.
  CGFloat white() const { return c0_; }
  CGFloat alpha() const { return alpha_; }

  // The same colour with another opacity.
  std::shared_ptr<UIColor> colorWithAlphaComponent(CGFloat alpha) const;
  // Whether the bundle configures this colour; the same colour so marked.
  bool isConfigured() const { return configured_; }
  std::shared_ptr<UIColor> configuredColor() const;

  bool isEqual(const UIColor& other) const;
  // Equality after a grey colour is taken as the RGB colour of its level:
  // white as a grey equals white as RGB.
  bool isEqualToColor(const UIColor& other) const;
  bool operator==(const UIColor& other) const { return isEqual(other); }

  // "rgb(1 0 0 1)" or "gray(0.5 1)", for dumps and failure messages.
  std::string description() const;

 private:
  ColorSpace space_;
  CGFloat c0_;
  CGFloat c1_;
  CGFloat c2_;
  CGFloat alpha_;
  bool configured_ = false;
};

// Whether two possibly empty colours are equal: both empty, or both present
// and equal.
bool UIColorsEqual(const std::shared_ptr<UIColor>& a, const std::shared_ptr<UIColor>& b);
