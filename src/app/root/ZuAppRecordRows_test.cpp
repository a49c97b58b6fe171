// The record lists' cell factory with the app's services: the editions'
// own rows for their cell types, filled with the record.
#include "app/root/ZuAppAssemblyServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "editions/prasko/ZuPraskoConnectionTableViewCell.h"
#include "editions/prasko/ZuPraskoCrossedTableViewCell.h"
#include "editions/prasko/ZuPraskoHomeTableViewCell.h"
#include "editions/rally/ZuJovCarTableViewCell.h"
#include "editions/rally/ZuJovRallySerieTableViewCell.h"
#include "editions/rally/ZuJovRallyTableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "records/list/ZuTableViewManager.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/ZuAppServices.h"

namespace {

// Both keys carry the same name, so one helper can feed the rally row, which shows "RallyName",
// and the series row, which shows "RallySeriesName". The ids and the epoch time are fixed because
// no expectation below looks at them.
std::shared_ptr<ZuFolderDocumentObject> rallyRecord(const std::string& name) {
  return std::make_shared<ZuFolderDocumentObject>(
      "{D}", "{R}", std::chrono::system_clock::time_point{},
      ZuFolderDocumentObject::Values{std::make_shared<ZuFolderDocumentObjectPropertyValue>("RallyName", name),
                                     std::make_shared<ZuFolderDocumentObjectPropertyValue>("RallySeriesName", name)});
}

// Types 70, 73 and 72 must give the rally, series and car rows. The casts prove the class, and the
// label texts prove that the record reached the row.
TEST(ZuAppRecordRowsTest, TheRallyTypesGiveTheRallyRowsFilledWithTheRecord) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  // Has to come before the first cell is asked for: the rows come from the installed services, as
  // the last check shows by removing them.
  ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());
  auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 480});

  auto rally = ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
      70, *table, "Rallies", {0, 0}, rallyRecord("Spring run"));
  auto rallyRow = std::dynamic_pointer_cast<ZuJovRallyTableViewCell>(rally);
  // Stops the test here on a wrong type or a null cell, since the lines below dereference the cast
  // pointer.
  ASSERT_TRUE(rallyRow);
  EXPECT_EQ(rallyRow->rallyNameLabel()->text(), "Spring run");
  EXPECT_EQ(rallyRow->selectionStyle(), UITableViewCellSelectionStyle::None);
  // Compares by colour value, so the row may hold a different colour object.
  EXPECT_TRUE(rallyRow->backgroundColor()->isEqual(*KemColor::defaultItemBackgroundColor()));

  auto series = std::dynamic_pointer_cast<ZuJovRallySerieTableViewCell>(
      ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
          73, *table, "Series", {0, 0}, rallyRecord("Classic cup")));
  ASSERT_TRUE(series);
  EXPECT_EQ(series->rallySerieNameLabel()->text(), "Classic cup");

  // The record has no car values, so only the row's class and selection style are checked.
  auto car = std::dynamic_pointer_cast<ZuJovCarTableViewCell>(
      ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
          72, *table, "Cars", {0, 0}, rallyRecord("Spring run")));
  ASSERT_TRUE(car);
  EXPECT_EQ(car->selectionStyle(), UITableViewCellSelectionStyle::None);

  // Without the app's rows a type keeps the plain record row.
  ZuAppServices::install(nullptr);
  // Type 70 again, now without services, gives the plain cell. The identifier "Plain" is new to
  // this table, so no rally row made under "Rallies" can be handed back for reuse.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuFolderDocumentObjectCell>(
      ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
          70, *table, "Plain", {0, 0}, rallyRecord("Spring run"))));
}

// Runs the same checks over types 20, 21 and 22, one row class each.
TEST(ZuAppRecordRowsTest, TheCommunityTypesGiveThePraskoRows) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());
  auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 480});
  struct Case {
    std::int32_t type;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*is)(const std::shared_ptr<UITableViewCell>&);
  };
  const Case cases[] = {
      {20, [](const auto& row) { return std::dynamic_pointer_cast<ZuPraskoHomeTableViewCell>(row) != nullptr; }},
      {21, [](const auto& row) { return std::dynamic_pointer_cast<ZuPraskoConnectionTableViewCell>(row) != nullptr; }},
      {22, [](const auto& row) { return std::dynamic_pointer_cast<ZuPraskoCrossedTableViewCell>(row) != nullptr; }},
  };
  for (const auto& c : cases) {
    // Adds the type number to a failure message, which would otherwise name only the shared line
    // in the loop.
    SCOPED_TRACE(c.type);
    auto row = ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
        c.type, *table, "Community", {0, 0}, rallyRecord("Spring run"));
    // A null row fails here too, because the cast of a null pointer is null. A failure ends the
    // whole test, so the types after it are not tried.
    ASSERT_TRUE(c.is(row));
    EXPECT_EQ(row->selectionStyle(), UITableViewCellSelectionStyle::None);
    EXPECT_TRUE(row->backgroundColor()->isEqual(*KemColor::defaultItemBackgroundColor()));
  }
  // The services are global to the process, so they are removed again for whichever test runs
  // next.
  ZuAppServices::install(nullptr);
}

}  // namespace
