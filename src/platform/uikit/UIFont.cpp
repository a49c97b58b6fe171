#include "platform/uikit/UIFont.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool nameIsBold(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("bold") != std::string::npos || name.find("heavy") != std::string::npos ||
         name.find("black") != std::string::npos;
}

bool isZeroWidth(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

UIFont::UIFont(std::string name, CGFloat pointSize)
    : name_(std::move(name)), pointSize_(pointSize), bold_(nameIsBold(name_)) {}

UIFontWeight UIFont::weight() const {
  if (bold_) return UIFontWeight::Bold;
  std::string name = name_;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  if (has("light") || has("thin")) return UIFontWeight::Light;
  if (has("medium")) return UIFontWeight::Medium;
  return UIFontWeight::Regular;
}

std::shared_ptr<UIFont> UIFont::fontWithNameSize(const std::string& name, CGFloat pointSize) {
  if (name.empty() || !(pointSize > 0)) return nullptr;
  return std::make_shared<UIFont>(name, pointSize);
}

std::shared_ptr<UIFont> UIFont::systemFontOfSize(CGFloat pointSize) {
  return std::make_shared<UIFont>("System", pointSize);
}

std::shared_ptr<UIFont> UIFont::boldSystemFontOfSize(CGFloat pointSize) {
  return std::make_shared<UIFont>("System-Bold", pointSize);
}

CGFloat UIFont::advanceOfCodePoint(char32_t codePoint) const {
  if (codePoint == U' ') return pointSize_ * 0.25;
  if (isZeroWidth(codePoint)) return 0;
  if (isWide(codePoint)) return pointSize_;
  return pointSize_ * (bold_ ? 0.55 : 0.5);
}

std::shared_ptr<UIFont> UIFont::fontWithSize(CGFloat pointSize) const {
  return std::make_shared<UIFont>(name_, pointSize);
}

std::string UIFont::description() const {
  char size[32];
  std::snprintf(size, sizeof size, "%g", pointSize_);
  return name_ + " " + size;
}
