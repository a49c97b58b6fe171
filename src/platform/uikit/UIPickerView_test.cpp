/*
 * Takes one picker in a visible window through selection by code, selection through the driver and
 * a reload with fewer rows. One object is both data source and delegate, and its record grows only
 * when the delegate is told, which sets the two ways of selecting apart.
 */
#include "platform/uikit/UIPickerView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Two wheels of 3 and 0 rows; records what a person chose.
class Wheels : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  std::int64_t numberOfComponentsInPickerView(UIPickerView&) override { return 2; }
  std::int64_t pickerViewNumberOfRowsInComponent(UIPickerView&, std::int64_t component) override {
    return component == 0 ? rows : 0;
  }
  std::optional<std::string> pickerViewTitleForRowForComponent(UIPickerView&, std::int64_t row, std::int64_t) override {
    return "Row " + std::to_string(row);
  }
  void pickerViewDidSelectRowInComponent(UIPickerView&, std::int64_t row, std::int64_t component) override {
    chosen += std::to_string(component) + ":" + std::to_string(row) + " ";
  }
  std::int64_t rows = 3;
  std::string chosen;
};

TEST(UIPickerViewTest, SelectionByCodeAndByAPerson) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto wheels = std::make_shared<Wheels>();
  auto picker = std::make_shared<UIPickerView>(CGRect{0, 264, 320, 216});
  picker->setDataSource(wheels);
  picker->setDelegate(wheels);
  window->addSubview(picker);
  // The first 49 characters are exactly the picker's own line with its newline, so whatever
  // follows is not compared.
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*picker).substr(0, 49), "UIPickerView {0, 264, 320, 216} selected=[0, -1]\n");

  picker->selectRowInComponentAnimated(2, 0, true);
  picker->selectRowInComponentAnimated(5, 0, true);  // no such row
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  EXPECT_EQ(wheels->chosen, "");
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Row 2"));

  // Row 3 is past the last row, wheel 1 has no rows and wheel 2 does not exist.
  EXPECT_FALSE(ZuUIDriver::pickRow(picker, 3));
  EXPECT_FALSE(ZuUIDriver::pickRow(picker, 0, 1));
  EXPECT_FALSE(ZuUIDriver::pickRow(picker, 0, 2));
  ASSERT_TRUE(ZuUIDriver::pickRow(picker, 1));
  EXPECT_EQ(wheels->chosen, "0:1 ");

  wheels->rows = 1;
  picker->reloadAllComponents();
  // Row 1 was selected and only row 0 is left, so the reload clamps to 0.
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  EXPECT_EQ(picker->selectedRowInComponent(2), -1);

  picker->setHidden(true);
  // Row 0 exists, so it is being hidden that makes the driver refuse.
  EXPECT_FALSE(ZuUIDriver::pickRow(picker, 0));
}

}  // namespace
