#pragma once
// ZuFolderDocumentObjectsHeaderViewConfigItem: one line of a record-list
// header: a fixed text, or a property of the parent record (alone and
// converted, or several in a display format), drawn as a title, a
// description, a detail with an optional icon, or used as the left image.
//
//   auto address = ZuFolderDocumentObjectsHeaderViewConfigItem::configItem();
//   address->sequenceNumber = 2;
//   address->type = ZuFolderDocumentObjectsHeaderViewConfigItemType::Detail;
//   address->documentPropertyCodes = {{"Street", "City"}};
//   address->documentPropertyValueFormat = "Street, City";
//   address->iconImageName = "locatie";

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class ZuFolderDocumentObjectsHeaderViewConfigItemType : std::int32_t {
  Title = 0,        // one line, system font 24, black
  Image = 1,        // no line: the value sets the left image
  Description = 2,  // system font 17, grey, as many lines as needed
  Detail = 3,       // one line, system font 17, grey
};

// How a property value is converted for the line.
enum class ZuFolderDocumentObjectsHeaderViewConfigItemSubType : std::int32_t {
  None = 0,
  Currency = 1,
  DateTime = 2,
  Date = 3,
  Time = 4,
};

class ZuFolderDocumentObjectsHeaderViewConfigItem {
 public:
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfigItem> configItem() {
    return std::make_shared<ZuFolderDocumentObjectsHeaderViewConfigItem>();
  }

  std::int64_t sequenceNumber = 0;
  std::optional<std::string> iconImageName;
  ZuFolderDocumentObjectsHeaderViewConfigItemType type = ZuFolderDocumentObjectsHeaderViewConfigItemType::Title;
  ZuFolderDocumentObjectsHeaderViewConfigItemSubType subType = ZuFolderDocumentObjectsHeaderViewConfigItemSubType::None;
  // When not empty, the line's value; no property is read.
  std::optional<std::string> staticValue;
  std::optional<std::string> documentPropertyCode;
  std::optional<std::vector<std::string>> documentPropertyCodes;
  std::optional<std::string> documentPropertyValueFormat;
  // Set by some editions; the header does not read it.
  bool isDateValue = false;
};
