#pragma once
// KemRecordRowSlots: the editions' record rows written as tables: one line
// per slot of the configurable record row, with its conversion, the
// properties it shows (several through a format), and its look.
//
//   auto cell = KemRecordRowSlots::cellConfig({
//       {.slot = 0, .type = 0, .codes = {"ProjectCode", "ProjectName"}, .format = "ProjectCode - ProjectName"},
//       {.slot = 4, .type = 6, .codes = {"TimeBookingDate"}, .fontSize = 12, .colour = gray},
//   });
//
// Plain values; every call makes new items.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class UIColor;
class ZuFolderDocumentObjectDynamicTableViewCellConfig;
class ZuFolderDocumentObjectDynamicTableViewCellConfigItem;

class KemRecordRowSlots {
 public:
  struct Slot {
    std::int32_t slot = 0;
    std::int32_t type = 0;
    // One code, or the codes a format names.
    std::vector<std::string> codes{};
    std::optional<std::string> format{};
    std::int64_t lines = 1;
    CGFloat fontSize = 0;  // 0 keeps the row's font
    std::shared_ptr<UIColor> colour{};
    // The image slot: the picture shown when the record has none, the
    // pictures chosen by value, the corner radius and size.
    std::optional<std::string> placeholder{};
    std::optional<std::map<std::string, std::string>> imageNames{};
    double cornerRadius = 0;
    CGSize size = CGSizeZero;
    std::int64_t imageContentMode = 0;
    std::shared_ptr<UIColor> background{};
  };

  static std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfigItem> configItem(const Slot& slot);
  // The slots in the order given.
  static std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> cellConfig(std::initializer_list<Slot> slots);
};
