/*
 * Makes, parses, compares and prints immutable colours. The named, hue-based and numeric makers
 * end in the RGB or grey maker, so they share one representation: a colour space, up to three
 * components and an opacity. Changes such as another opacity or the configured mark produce a new
 * object, because a colour may be shared by many holders.
 */
#include "platform/uikit/UIColor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/uikit/UIAssetCatalog.h"

// A grey colour zeroes its two unused components, so isEqual can compare all of them without
// looking at the space first. Values are stored as given, with no clamping.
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

std::shared_ptr<UIColor> UIColor::colorWithHueSaturationBrightnessAlpha(CGFloat hue, CGFloat saturation,
                                                                       CGFloat brightness, CGFloat alpha) {
  // Clamped, not wrapped: a hue of 1.25 acts as 1, not as 0.25. The opacity is passed on as given.
  const CGFloat h = std::clamp<CGFloat>(hue, 0, 1) * 6;
  const CGFloat s = std::clamp<CGFloat>(saturation, 0, 1);
  const CGFloat v = std::clamp<CGFloat>(brightness, 0, 1);
  // The colour wheel's six sectors, each moving one component between the
  // brightness and its least value.
  const int sector = std::min(static_cast<int>(h), 5);
  // f is the position within the sector, 0 to 1. p is the least component, q falls from the
  // brightness to p as f grows, and t rises the other way. A hue of 1 gives h = 6, which the cap
  // keeps in sector 5 with f = 1; q then equals p and the result matches hue 0.
  const CGFloat f = h - sector;
  const CGFloat p = v * (1 - s);
  const CGFloat q = v * (1 - s * f);
  const CGFloat t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return colorWithRedGreenBlueAlpha(v, t, p, alpha);
    case 1:
      return colorWithRedGreenBlueAlpha(q, v, p, alpha);
    case 2:
      return colorWithRedGreenBlueAlpha(p, v, t, alpha);
    case 3:
      return colorWithRedGreenBlueAlpha(p, q, v, alpha);
    case 4:
      return colorWithRedGreenBlueAlpha(t, p, v, alpha);
    default:
      return colorWithRedGreenBlueAlpha(v, p, q, alpha);
  }
}

// Hues are written as degrees over 360. Here 145 degrees gives h of about 2.417, so sector 2, and
// the colour is about rgb(0.184 0.8 0.441).
std::shared_ptr<UIColor> UIColor::notificationGreenColor() {
  return colorWithHueSaturationBrightnessAlpha(145.0 / 360, 0.77, 0.80, 1);
}
std::shared_ptr<UIColor> UIColor::notificationRedColor() {
  return colorWithHueSaturationBrightnessAlpha(6.0 / 360, 0.74, 0.91, 1);
}
std::shared_ptr<UIColor> UIColor::notificationYellowColor() {
  return colorWithHueSaturationBrightnessAlpha(48.0 / 360, 0.83, 1.00, 1);
}
std::shared_ptr<UIColor> UIColor::notificationBlueColor() {
  return colorWithHueSaturationBrightnessAlpha(224.0 / 360, 0.50, 0.63, 1);
}
std::shared_ptr<UIColor> UIColor::notificationOrangeColor() {
  return colorWithHueSaturationBrightnessAlpha(28.0 / 360, 0.85, 0.90, 1);
}
// With no saturation p, q and t all equal the brightness, so this is a level of 0.17 in RGB space,
// and isEqual tells it from a grey-space colour of that level.
std::shared_ptr<UIColor> UIColor::notificationBlackColor() { return colorWithHueSaturationBrightnessAlpha(0, 0, 0.17, 1); }
std::shared_ptr<UIColor> UIColor::notificationWhiteColor() {
  return colorWithHueSaturationBrightnessAlpha(192.0 / 360, 0.02, 0.95, 1);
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

std::shared_ptr<UIColor> UIColor::colorFromHex(std::string_view text) {
  // The bounds test also ends the digit loop at the end of the text. The cast matters because
  // isxdigit is undefined for negative char values.
  auto isHex = [&](std::size_t i) { return i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); };
  // "0x" is a prefix only when digits follow; otherwise its "0" is the number.
  std::size_t i = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && isHex(2) ? 2 : 0;
  if (!isHex(i)) return nullptr;
  std::uint64_t value = 0;
  for (; isHex(i); ++i) {
    const int c = std::tolower(static_cast<unsigned char>(text[i]));
    // Capped after each digit, so the value stays within 32 bits and the next multiplication
    // cannot overflow 64. Once at the cap, further digits leave it there.
    value =
        std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10), 0xFFFFFFFF);
  }
  auto byte = [&](int shift) { return static_cast<CGFloat>((value >> shift) & 0xFF) / 255; };
  // "FF000080" gives red 1, green 0, blue 0 and an opacity of 128 / 255.
  if (text.size() > 6) return colorWithRedGreenBlueAlpha(byte(24), byte(16), byte(8), byte(0));
  // Missing leading digits count as zero, so "FF" is opaque blue.
  return colorWithRedGreenBlueAlpha(byte(16), byte(8), byte(0), 1);
}

std::shared_ptr<UIColor> UIColor::configuredColorFromHex(std::string_view text) {
  // Unreadable text stays an empty pointer; there is no fallback colour.
  auto color = colorFromHex(text);
  return color ? color->configuredColor() : nullptr;
}

std::shared_ptr<UIColor> UIColor::colorFromDecimal(std::uint32_t rgb) {
  // For 0xFF8000 the shifts pick 255, 128 and 0, giving red 1, green 128 / 255 and blue 0.
  auto byte = [&](int shift) { return static_cast<CGFloat>((rgb >> shift) & 0xFF) / 255; };
  return colorWithRedGreenBlueAlpha(byte(16), byte(8), byte(0), 1);
}

std::shared_ptr<UIColor> UIColor::colorWithAlphaComponent(CGFloat alpha) const {
  auto color = std::make_shared<UIColor>(space_, c0_, c1_, c2_, alpha);
  // The constructor starts every colour as not configured, so the mark has to be carried over by
  // hand.
  color->configured_ = configured_;
  return color;
}

std::shared_ptr<UIColor> UIColor::configuredColor() const {
  // Marks a copy, so other holders of this colour see no change.
  auto color = std::make_shared<UIColor>(*this);
  color->configured_ = true;
  return color;
}

bool UIColor::isEqual(const UIColor& other) const {
  // Components are compared as exact floating-point values, so colours reached by different
  // arithmetic may differ in the last bit.
  return space_ == other.space_ && c0_ == other.c0_ && c1_ == other.c1_ && c2_ == other.c2_ && alpha_ == other.alpha_;
}

bool UIColor::isEqualToColor(const UIColor& other) const {
  // The accessors answer the grey level for all three components, so gray(0.5 1) becomes rgb(0.5
  // 0.5 0.5 1) before the comparison.
  auto asRGB = [](const UIColor& color) {
    return UIColor(ColorSpace::RGB, color.red(), color.green(), color.blue(), color.alpha());
  };
  return asRGB(*this).isEqual(asRGB(other));
}

std::string UIColor::description() const {
  // %g prints up to six significant digits, so four components fit easily, but two colours that
  // are not equal can print the same text.
  char buffer[96];
  if (space_ == ColorSpace::Gray) {
    std::snprintf(buffer, sizeof buffer, "gray(%g %g)", c0_, alpha_);
  } else {
    std::snprintf(buffer, sizeof buffer, "rgb(%g %g %g %g)", c0_, c1_, c2_, alpha_);
  }
  return buffer;
}

bool UIColorsEqual(const std::shared_ptr<UIColor>& a, const std::shared_ptr<UIColor>& b) {
  // Settles the cases with an empty pointer, so both can be dereferenced below.
  if (!a || !b) return !a && !b;
  return a->isEqual(*b);
}
