#pragma once
// ZuFolderDocumentObjectDynamicTableViewCellConfigItem: what one slot of the
// configurable record cell shows: the slot, how the value is converted, the
// property (or a format of several properties) it comes from, maps from
// values to texts or image names, and the look of the slot's view.
//
//   auto status = ZuFolderDocumentObjectDynamicTableViewCellConfigItem::configItem();
//   status->item = ZuFolderDocumentObjectDynamicTableViewCellItem::MainLabelBottom;
//   status->documentPropertyCode = "Status";
//   status->documentPropertyEnumValues = {{"0", "Requested"}, {"1", "Approved"}};
//
// Items are shared by every cell of a list and by the screen that built
// them: a code with a format turns into a one-code list on first use.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class UIColor;
class UIFont;
class ZuFolderDocumentObject;

// The ten slots of the cell.
enum class ZuFolderDocumentObjectDynamicTableViewCellItem : std::int32_t {
  MainLabelTop = 0,
  MainLabelCenter = 1,
  MainLabelBottom = 2,
  MainImage = 3,
  SecondaryLabelTop = 4,
  SecondaryLabelCenter = 5,
  SecondaryLabelBottom = 6,
  SecondaryViewTop = 7,
  SecondaryViewCenter = 8,
  SecondaryViewBottom = 9,
};

// How a slot's value is converted and what a secondary view holds.
enum class ZuFolderDocumentObjectDynamicTableViewCellItemType : std::int32_t {
  Text = 0,
  Badge = 1,
  Button = 2,
  Currency = 3,
  Image = 4,
  DateTime = 5,
  Date = 6,
  Time = 7,
};

class ZuFolderDocumentObjectDynamicTableViewCellConfigItem {
 public:
  using OnDidSelectDynamicCellButton = std::function<void(const std::shared_ptr<ZuFolderDocumentObject>& record)>;

  static std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfigItem> configItem() {
    return std::make_shared<ZuFolderDocumentObjectDynamicTableViewCellConfigItem>();
  }

  ZuFolderDocumentObjectDynamicTableViewCellItem item = ZuFolderDocumentObjectDynamicTableViewCellItem::MainLabelTop;
  ZuFolderDocumentObjectDynamicTableViewCellItemType itemType = ZuFolderDocumentObjectDynamicTableViewCellItemType::Text;
  // The main image's placeholder artwork; no other slot reads it.
  std::optional<std::string> defaultValue;
  std::optional<std::string> documentPropertyCode;
  std::optional<std::vector<std::string>> documentPropertyCodes;
  std::optional<std::map<std::string, std::string>> documentPropertyValueImageNames;
  std::optional<std::string> documentPropertyValueFormat;
  std::optional<std::map<std::string, std::string>> documentPropertyEnumValues;
  std::shared_ptr<UIFont> font;
  std::shared_ptr<UIColor> backgroundColor;
  std::shared_ptr<UIColor> foregroundColor;
  std::int64_t numberOfLines = 1;  // 0 is unlimited
  double cornerRadius = 0;
  CGSize itemSize = CGSizeZero;  // zero keeps the layout's size
  std::int64_t imageContentMode = 0;  // 1 (aspect fit) keeps the layout's mode
  std::optional<std::string> buttonImageName;
  std::optional<std::string> buttonName;
  OnDidSelectDynamicCellButton onDidSelectDynamicCellButton;
};
