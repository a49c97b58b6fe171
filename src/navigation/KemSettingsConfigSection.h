#pragma once
// KemSettingsConfigSection: one section of the settings screen, its rows in order.
//
//   auto section = KemSettingsConfigSection::configSection();
//   section->addConfigItem(version);

#include <memory>
#include <vector>

#include "navigation/KemSettingsConfigItem.h"

struct KemSettingsConfigSection {
  static std::shared_ptr<KemSettingsConfigSection> configSection() {
    return std::make_shared<KemSettingsConfigSection>();
  }
  // A missing item is ignored.
  void addConfigItem(std::shared_ptr<KemSettingsConfigItem> item) {
    if (item) configItems.push_back(std::move(item));
  }

  std::vector<std::shared_ptr<KemSettingsConfigItem>> configItems;
};
