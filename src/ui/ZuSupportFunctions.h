#pragma once
// ZuSupportFunctions: small class operations shared by the screens.

#include <memory>
#include <optional>
#include <string>

class UIColor;

class ZuSupportFunctions {
 public:
  ZuSupportFunctions() = delete;

  // The clear colour for nullopt or the empty text; otherwise the text read
  // as hex (RRGGBB, or RRGGBBAA when longer than six characters); none when
  // it does not scan as hex.
  static std::shared_ptr<UIColor> colorFromString(const std::optional<std::string>& text);
};
