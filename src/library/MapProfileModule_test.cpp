/*
 * Checks that a module keeps its nested content through archiving and reading back, by comparing
 * one line of text built from the result.
 */
#include "library/MapProfileModule.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Walks both lists in their stored order, so a swapped function or property changes the text. The
// ";" after each property keeps an empty value visible, as in "Empty=;".
std::string describe(const MapProfileModule& module) {
  std::string text = module.moduleCode() + "/" + std::to_string(module.moduleState()) + ":";
  for (const auto& function : module.moduleFunctions()) {
    text += " " + function->functionCode() + "/" + std::to_string(function->functionState()) + "[";
    for (const auto& property : function->functionProperties()) {
      text += property->propertyCode() + "=" + property->propertyValue() + ";";
    }
    text += "]";
  }
  return text;
}

TEST(MapProfileModuleTest, AModuleReadBackKeepsItsFunctionsAndPropertiesInOrder) {
  // Covers two edge cases: a property with an empty value and a function with no properties, which
  // shows as "Outbox/1[]".
  auto module = std::make_shared<MapProfileModule>(
      "Device", 1,
      std::vector{std::make_shared<MapProfileFunction>(
                      "Inbox", 0,
                      std::vector{std::make_shared<MapProfileProperty>("LoginRequired", "true"),
                                  std::make_shared<MapProfileProperty>("Empty", "")}),
                  std::make_shared<MapProfileFunction>("Outbox", 1,
                                                       std::vector<std::shared_ptr<MapProfileProperty>>{})});

  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(module))
                  .objectOfClass<MapProfileModule>();

  // Stops the test here when the read gives no module, since the next line dereferences the
  // pointer.
  ASSERT_TRUE(back);
  EXPECT_EQ(describe(*back), "Device/1: Inbox/0[LoginRequired=true;Empty=;] Outbox/1[]");
}

}  // namespace
