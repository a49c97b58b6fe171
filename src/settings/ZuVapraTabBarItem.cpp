/*
 * Reads one tab's settings dictionary into an item. Each field goes through a lookup that answers
 * null or empty for a missing key or a wrong kind, so the factory returns an item with defaults
 * even for a value that is no dictionary.
 */
#include "settings/ZuVapraTabBarItem.h"

#include "platform/uikit/UIImage.h"

namespace {

// The result points into config, so it is valid only while config lives unchanged.
const ZuValue* itemEntry(const ZuValue& config, const char* key) {
  const auto* entries = config.getIf<ZuValue::Dictionary>();
  if (!entries) return nullptr;
  auto found = entries->find(key);
  return found == entries->end() ? nullptr : &found->second;
}

std::optional<std::string> itemText(const ZuValue& config, const char* key) {
  const auto* value = itemEntry(config, key);
  const auto* text = value ? value->getIf<std::string>() : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::shared_ptr<ZuVapraTabBarItem> ZuVapraTabBarItem::tabBarItemWithTabBarItemConfig(const ZuValue& config) {
  auto item = std::make_shared<ZuVapraTabBarItem>();
  if (const auto* action = itemEntry(config, "TabBarItemAction")) {
    // Read as a 32-bit number: a larger one keeps its low 32 bits.
    item->action = static_cast<std::int32_t>(action->integerValue());
  }
  item->title = itemText(config, "TabBarItemTitle");
  // Without an icon name no image is looked up and icon stays null.
  if (auto icon = itemText(config, "TabBarItemIcon")) item->icon = UIImage::imageNamed(*icon);
  const auto* codes = itemEntry(config, "FolderTypeCodes");
  if (const auto* list = codes ? codes->getIf<ZuValue::Array>() : nullptr) {
    // Elements that are not text are skipped: a list of "A", 5, "B" gives two codes.
    for (const auto& code : *list) {
      if (const auto* codeText = code.getIf<std::string>()) item->folderTypeCodes.push_back(*codeText);
    }
  }
  item->folderTypeCode = itemText(config, "FolderTypeCode");
  item->documentCode = itemText(config, "DocumentCode");
  return item;
}
