#pragma once
// KemSettingsConfig: the sections of the settings screen, in order.
//
//   auto config = KemSettingsConfig::config();
//   config->addConfigSection(account);

#include <memory>
#include <vector>

#include "navigation/KemSettingsConfigSection.h"

struct KemSettingsConfig {
  static std::shared_ptr<KemSettingsConfig> config() { return std::make_shared<KemSettingsConfig>(); }
  // A missing section is ignored.
  void addConfigSection(std::shared_ptr<KemSettingsConfigSection> section) {
    if (section) configSections.push_back(std::move(section));
  }

  std::vector<std::shared_ptr<KemSettingsConfigSection>> configSections;
};
