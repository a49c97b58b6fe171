/*
 * Checks the boolean and the text reading of the same stored value side by side, through a fixed
 * source whose one key is overwritten for each row.
 */
#include "ui/ZuSettingsSource.h"

#include <gtest/gtest.h>

#include "ui/ZuFixedSettingsSource.h"

namespace {

TEST(ZuSettingsSourceTest, BundleValuesReadThePlatformWay) {
  ZuFixedSettingsSource settings;
  struct Row {
    const char* name;
    ZuValue value;
    bool flag;
    std::optional<std::string> text;
  };
  // In "  +001" the spaces, sign and zeros are skipped and the 1 decides, while "000" has no
  // deciding digit; the text reading keeps the padding.
  const Row rows[] = {
      {"absent", ZuValue(), false, std::nullopt},
      {"true", true, true, std::nullopt},
      {"false", false, false, std::nullopt},
      {"number", 2, true, std::nullopt},
      {"zero", 0, false, std::nullopt},
      {"YES", "YES", true, "YES"},
      {"no", "no", false, "no"},
      {"padded one", "  +001", true, "  +001"},
      {"zeros", "000", false, "000"},
      {"true text", "true", true, "true"},
      {"list", ZuValue::Array{ZuValue(true)}, false, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    settings.setObjectForInfoDictionaryKey("Key", row.value);
    EXPECT_EQ(settings.bundleBool("Key"), row.flag);
    EXPECT_EQ(settings.bundleString("Key"), row.text);
  }
}

}  // namespace
