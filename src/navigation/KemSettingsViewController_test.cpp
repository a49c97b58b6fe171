#include "navigation/KemSettingsViewController.h"

#include <gtest/gtest.h>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// The rows as "section.row name | value", one a line.
std::string settingsRows(const KemSettingsConfig& config) {
  std::string out;
  for (std::size_t s = 0; s < config.configSections.size(); ++s) {
    for (std::size_t r = 0; r < config.configSections[s]->configItems.size(); ++r) {
      const auto& item = *config.configSections[s]->configItems[r];
      out += std::to_string(s) + "." + std::to_string(r) + " " + item.configItemName +
             (item.configItemValue.empty() ? "" : " | " + item.configItemValue) + " (" +
             std::to_string(item.configItemActionType) + ")\n";
    }
  }
  return out;
}

class KemSettingsViewControllerTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
};

TEST_F(KemSettingsViewControllerTest, SignedOffTheSettingsShowTheVersionAndTheSignIn) {
  bundle_.setObjectForInfoDictionaryKey("CFBundleShortVersionString", "2.3");
  bundle_.setObjectForInfoDictionaryKey("CFBundleVersion", "41");
  EXPECT_EQ(settingsRows(*KemSettingsViewController::getSettingsConfig()),
            "0.0 DVVersion | 2.3 (41) (0)\n"
            "1.0 SideMenuRowLogin (2)\n");
  bundle_.setVapraSetting({"MenuSettings", "MenuItemLoginDisplayName"}, "Sign in here");
  EXPECT_EQ(KemSettingsViewController::getSettingsConfig()->configSections.back()->configItems.front()->configItemName,
            "Sign in here")
      << "a configured name stands as it is";
}

}  // namespace
