// The record lists' cell factory with the app's services: the editions'
// own rows for their cell types, filled with the record.
#include "app/root/ZuAppAssemblyServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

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

std::shared_ptr<ZuFolderDocumentObject> rallyRecord(const std::string& name) {
  return std::make_shared<ZuFolderDocumentObject>(
      "{D}", "{R}", std::chrono::system_clock::time_point{},
      ZuFolderDocumentObject::Values{std::make_shared<ZuFolderDocumentObjectPropertyValue>("RallyName", name),
                                     std::make_shared<ZuFolderDocumentObjectPropertyValue>("RallySeriesName", name)});
}

TEST(ZuAppRecordRowsTest, TheRallyTypesGiveTheRallyRowsFilledWithTheRecord) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());
  auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 480});

  auto rally = ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
      70, *table, "Rallies", {0, 0}, rallyRecord("Spring run"));
  auto rallyRow = std::dynamic_pointer_cast<ZuJovRallyTableViewCell>(rally);
  ASSERT_TRUE(rallyRow);
  EXPECT_EQ(rallyRow->rallyNameLabel()->text(), "Spring run");
  EXPECT_EQ(rallyRow->selectionStyle(), UITableViewCellSelectionStyle::None);
  EXPECT_TRUE(rallyRow->backgroundColor()->isEqual(*KemColor::defaultItemBackgroundColor()));

  auto series = std::dynamic_pointer_cast<ZuJovRallySerieTableViewCell>(
      ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
          73, *table, "Series", {0, 0}, rallyRecord("Classic cup")));
  ASSERT_TRUE(series);
  EXPECT_EQ(series->rallySerieNameLabel()->text(), "Classic cup");

  auto car = std::dynamic_pointer_cast<ZuJovCarTableViewCell>(
      ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
          72, *table, "Cars", {0, 0}, rallyRecord("Spring run")));
  ASSERT_TRUE(car);
  EXPECT_EQ(car->selectionStyle(), UITableViewCellSelectionStyle::None);

  // A type without its edition row keeps the plain record row.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuFolderDocumentObjectCell>(
      ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
          20, *table, "Timeline", {0, 0}, rallyRecord("Spring run"))));
  ZuAppServices::install(nullptr);
}

}  // namespace
