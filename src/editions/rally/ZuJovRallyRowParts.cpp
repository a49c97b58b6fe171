/*
 * Turns a record's property values into a lookup by code, and builds, tints and places the
 * provider line, so that different rows can share both.
 */
#include "editions/rally/ZuJovRallyRowParts.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kRowMargin = 15;
constexpr CGFloat kIconSize = 14;
constexpr CGFloat kLineHeight = 18;

}  // namespace

std::map<std::string, std::string> ZuJovRallyRowParts::valuesOf(const ZuFolderDocumentObject& record) {
  std::map<std::string, std::string> values;
  for (const auto& value : record.documentPropertyValues()) {
    // A null entry is skipped, while an entry without a value is stored as an empty string.
    if (value) values[value->documentPropertyCode()] = value->documentPropertyValue().value_or("");
  }
  return values;
}

std::string ZuJovRallyRowParts::valueOf(const std::map<std::string, std::string>& values, const std::string& code) {
  auto found = values.find(code);
  return found == values.end() ? "" : found->second;
}

std::string ZuJovRallyRowParts::providerText(const std::string& providerName) {
  return ZuVapraSettings::localizedString("JovRallyProviderPrefix") + " " + providerName;
}

void ZuJovRallyRowParts::tintProviderIcon(UIImageView& icon) { icon.imageViewWithColor(UIColor::colorFromHex("CDCED2")); }

void ZuJovRallyRowParts::layoutProviderLine(UIImageView& icon, UILabel& label, CGFloat width, CGFloat height) {
  // Measured up from the bottom edge: in a row 96 high and 375 wide the line starts at 63, the
  // icon at 65 to sit centred in it, and the label at 35 with a width of 325.
  const CGFloat top = height - kRowMargin - kLineHeight;
  icon.setFrame({kRowMargin, top + (kLineHeight - kIconSize) / 2, kIconSize, kIconSize});
  const CGFloat left = kRowMargin + kIconSize + 6;
  label.setFrame({left, top, width - left - kRowMargin, kLineHeight});
}
