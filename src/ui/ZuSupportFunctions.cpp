#include "ui/ZuSupportFunctions.h"

#include "platform/uikit/UIColor.h"

std::shared_ptr<UIColor> ZuSupportFunctions::colorFromString(const std::optional<std::string>& text) {
  if (!text || text->empty()) return UIColor::clearColor();
  return UIColor::colorFromHex(*text);
}
