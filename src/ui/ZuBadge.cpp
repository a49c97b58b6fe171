/*
 * Builds a badge once, in its constructor: the count becomes text, and build then lays out a
 * rounded body, an optional ring behind it and a label on top. Colours, maximum count and default
 * inversion are read from the settings at that moment, so a later change of settings does not
 * reach an existing badge.
 */
#include "ui/ZuBadge.h"

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kHeight = 22;
constexpr CGFloat kBadgePadding = 22;

// The maximum itself is still shown plainly: with 99, a count of 99 gives "99" and 100 gives
// "99+".
std::string countText(std::int32_t count) {
  const std::int64_t maximum = ZuVapraSettings::getMaximumBadgeCount();
  return count <= maximum ? std::to_string(count) : std::to_string(maximum) + "+";
}

}  // namespace

ZuBadge::ZuBadge(std::int32_t badgeCount) : ZuBadge(badgeCount, ZuVapraSettings::hasInvertedBadgeColors()) {}

ZuBadge::ZuBadge(std::int32_t badgeCount, bool useInvertedBadgeColors) {
  build(countText(badgeCount), useInvertedBadgeColors);
}

ZuBadge::ZuBadge(const std::string& text) : ZuBadge(text, ZuVapraSettings::hasInvertedBadgeColors()) {}

ZuBadge::ZuBadge(const std::string& text, bool useInvertedBadgeColors) { build(text, useInvertedBadgeColors); }

void ZuBadge::build(const std::string& text, bool useInvertedBadgeColors) {
  setBackgroundColor(UIColor::clearColor());
  auto background = ZuVapraSettings::getNewItemIndicatorBackgroundColor();
  auto foreground = ZuVapraSettings::getNewItemIndicatorForegroundColor();
  auto border = ZuVapraSettings::getNewItemIndicatorBorderColor();
  // Swaps only body and text colours; the ring keeps its own.
  if (useInvertedBadgeColors) std::swap(background, foreground);

  auto label = std::make_shared<UILabel>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 0});
  label->setText(text);
  label->setTextColor(foreground);
  label->setFont(UIFont::boldSystemFontOfSize(12));
  label->setTextAlignment(NSTextAlignment::Center);
  label->setNumberOfLines(0);
  label->sizeToFit();

  // Fewer than two UTF-16 units, empty text included, give a 22 by 22 circle. Longer text gets its
  // fitted width plus 22, rounded down: 15.6 becomes 37. A character made of two units, as many
  // emoji are, takes the wider form.
  const CGFloat bodyWidth = NSString::utf16Length(text) < 2 ? kHeight : std::floor(label->frame().width() + kBadgePadding);
  auto body = std::make_shared<UIView>(CGRect{0, 0, bodyWidth, kHeight});
  body->setBackgroundColor(background);
  body->layer()->setCornerRadius(kHeight / 2);
  body->setClipsToBounds(true);

  CGSize size = body->frame().size;
  if (border) {
    // Two points larger each way, with the body moved in by one, so one point of border shows on
    // every side.
    auto ring = std::make_shared<UIView>(CGRect{0, 0, bodyWidth + 2, kHeight + 2});
    ring->setBackgroundColor(border);
    ring->layer()->setCornerRadius(ring->frame().height() / 2);
    ring->setClipsToBounds(true);
    body->setFrame({1, 1, bodyWidth, kHeight});
    size = ring->frame().size;
    addSubview(ring);
  }
  addSubview(body);
  addSubview(label);
  // Done last, since the body width above needs the label's fitted width. The label then covers
  // the whole badge, and its centred alignment places the text in the middle.
  label->setFrame({CGPointZero, size});
  setFrame({CGPointZero, size});
}
