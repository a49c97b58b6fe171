#pragma once
// ZuBadge: a rounded count or text in the configured new-item colours, 22
// points high: a circle for one character, wider for more, with a one-point
// ring when a border colour is configured.
//
//   auto badge = std::make_shared<ZuBadge>(100);   // "99+" with the default maximum
//   cell->addSubview(badge);
//
// The colours swap exactly when the configuration asks for inverted badge
// colours; the constructors' flag is kept for the screens that pass it and
// does not change the colours.

#include <cstdint>
#include <string>

#include "platform/uikit/UIView.h"

class ZuBadge : public UIView {
 public:
  // The count, or the configured maximum followed by "+" above it.
  explicit ZuBadge(std::int32_t badgeCount, bool useInvertedBadgeColors = false);
  explicit ZuBadge(const std::string& text, bool useInvertedBadgeColors = false);

 private:
  void build(const std::string& text);
};
