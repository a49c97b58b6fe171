/*
 * Builds fonts from a name and a size and reads how heavy each is from the name alone. The bold
 * flag is settled once at construction, while weight() searches the name again on each call and
 * consults that flag. The system factories only choose a name, so a requested weight travels as
 * text and is read back from it.
 */
#include "platform/uikit/UIFont.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool nameIsBold(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // "semibold" contains "bold", so it has to be ruled out first: "System-Semibold" gives false,
  // "System-Bold" true.
  if (name.find("semibold") != std::string::npos) return false;
  return name.find("bold") != std::string::npos || name.find("heavy") != std::string::npos ||
         name.find("black") != std::string::npos;
}

}  // namespace

// The flag is read from name_, as the parameter has been moved from by then; this relies on name_
// being declared before bold_.
UIFont::UIFont(std::string name, CGFloat pointSize)
    : name_(std::move(name)), pointSize_(pointSize), bold_(nameIsBold(name_)) {}

UIFontWeight UIFont::weight() const {
  std::string name = name_;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  if (has("semibold")) return UIFontWeight::Semibold;
  if (bold_) return UIFontWeight::Bold;
  if (has("light") || has("thin")) return UIFontWeight::Light;
  if (has("medium")) return UIFontWeight::Medium;
  return UIFontWeight::Regular;
}

std::shared_ptr<UIFont> UIFont::fontWithNameSize(const std::string& name, CGFloat pointSize) {
  // Written as a negated comparison so that a NaN size is turned away too.
  if (name.empty() || !(pointSize > 0)) return nullptr;
  return std::make_shared<UIFont>(name, pointSize);
}

std::shared_ptr<UIFont> UIFont::systemFontOfSize(CGFloat pointSize) {
  return std::make_shared<UIFont>("System", pointSize);
}

std::shared_ptr<UIFont> UIFont::boldSystemFontOfSize(CGFloat pointSize) {
  return std::make_shared<UIFont>("System-Bold", pointSize);
}

std::shared_ptr<UIFont> UIFont::systemFontOfSizeWeight(CGFloat pointSize, UIFontWeight weight) {
  switch (weight) {
    case UIFontWeight::Light: return std::make_shared<UIFont>("System-Light", pointSize);
    case UIFontWeight::Regular: return systemFontOfSize(pointSize);
    case UIFontWeight::Medium: return std::make_shared<UIFont>("System-Medium", pointSize);
    case UIFontWeight::Semibold: return std::make_shared<UIFont>("System-Semibold", pointSize);
    case UIFontWeight::Bold: return boldSystemFontOfSize(pointSize);
  }
  // Reached only by a value that is none of the enumerators.
  return systemFontOfSize(pointSize);
}

std::shared_ptr<UIFont> UIFont::fontWithSize(CGFloat pointSize) const {
  return std::make_shared<UIFont>(name_, pointSize);
}

std::string UIFont::description() const {
  char size[32];
  std::snprintf(size, sizeof size, "%g", pointSize_);
  return name_ + " " + size;
}
