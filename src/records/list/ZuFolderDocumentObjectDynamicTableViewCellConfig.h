#pragma once
// ZuFolderDocumentObjectDynamicTableViewCellConfig: the slots a configurable
// record cell shows, applied in order, and the insets of its outer view.
//
//   auto config = ZuFolderDocumentObjectDynamicTableViewCellConfig::configWithConfigItems({title, status});
//   config->margin = {10, 4};          // leading and trailing 10, top and bottom 4
//   listItem->cellConfig = config;

#include <memory>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfigItem.h"

class ZuFolderDocumentObjectDynamicTableViewCellConfig {
 public:
  using ConfigItems = std::vector<std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfigItem>>;

  static std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> config() {
    return configWithConfigItems({});
  }
  static std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> configWithConfigItems(ConfigItems items) {
    auto config = std::make_shared<ZuFolderDocumentObjectDynamicTableViewCellConfig>();
    config->configItems = std::move(items);
    return config;
  }

  // x: leading and trailing inset; y: top and bottom. (0, 0) keeps the layout's.
  CGPoint margin = {15, 15};
  ConfigItems configItems;
};
