#pragma once
// ZuBadge: a rounded count or text in the configured new-item colours, 22
// points high: a circle for one character, wider for more, with a one-point
// ring when a border colour is configured.
//
//   auto badge = std::make_shared<ZuBadge>(100);   // "99+" with the default maximum
//   cell->addSubview(badge);
//
// A badge made without the flag swaps its colours when the configuration asks
// for inverted badge colours; one made with the flag swaps them exactly when
// the flag is set, so that a screen passing the configuration's negation
// (the dashboard tiles, the folder cells) stands out from the other badges.

#include <cstdint>
#include <string>

#include "platform/uikit/UIView.h"

class ZuBadge : public UIView {
 public:
  // The count, or the configured maximum followed by "+" above it.
  explicit ZuBadge(std::int32_t badgeCount);
  ZuBadge(std::int32_t badgeCount, bool useInvertedBadgeColors);
  explicit ZuBadge(const std::string& text);
  ZuBadge(const std::string& text, bool useInvertedBadgeColors);

 private:
  void build(const std::string& text, bool useInvertedBadgeColors);
};
