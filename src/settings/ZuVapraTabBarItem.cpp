#include "settings/ZuVapraTabBarItem.h"

#include "platform/uikit/UIImage.h"

namespace {

const ZuValue* entry(const ZuValue& config, const char* key) {
  const auto* entries = config.getIf<ZuValue::Dictionary>();
  if (!entries) return nullptr;
  auto found = entries->find(key);
  return found == entries->end() ? nullptr : &found->second;
}

std::optional<std::string> text(const ZuValue& config, const char* key) {
  const auto* value = entry(config, key);
  const auto* text = value ? value->getIf<std::string>() : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::shared_ptr<ZuVapraTabBarItem> ZuVapraTabBarItem::tabBarItemWithTabBarItemConfig(const ZuValue& config) {
  auto item = std::make_shared<ZuVapraTabBarItem>();
  if (const auto* action = entry(config, "TabBarItemAction")) {
    // Read as a 32-bit number: a larger one keeps its low 32 bits.
    item->action = static_cast<std::int32_t>(action->integerValue());
  }
  item->title = text(config, "TabBarItemTitle");
  if (auto icon = text(config, "TabBarItemIcon")) item->icon = UIImage::imageNamed(*icon);
  const auto* codes = entry(config, "FolderTypeCodes");
  if (const auto* list = codes ? codes->getIf<ZuValue::Array>() : nullptr) {
    for (const auto& code : *list) {
      if (const auto* codeText = code.getIf<std::string>()) item->folderTypeCodes.push_back(*codeText);
    }
  }
  item->folderTypeCode = text(config, "FolderTypeCode");
  item->documentCode = text(config, "DocumentCode");
  return item;
}
