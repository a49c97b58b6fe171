/*
 * Drives the configurable record cell through its public surface: a test builds items, wraps them
 * in a configuration, sets that on a cell and then sets a record. The configuration alone decides
 * which slots exist, their look and their buttons; the record then fills in texts, pictures and
 * badges, so the tests keep that order. Items are shared by pointer between test and cell, which
 * lets a test change an item afterwards or see what the cell wrote into it. The picture tests also
 * need a signed-in session, because a binary value leads to a download. The last test goes through
 * the table's cell factory instead of making the cell itself.
 */
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"

#include <gtest/gtest.h>

#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuTableViewManager.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTestLocale.h"
#include "ui/ZuBadge.h"

namespace {

using DynamicCell = ZuFolderDocumentObjectDynamicTableViewCell;
using DynamicCellConfig = ZuFolderDocumentObjectDynamicTableViewCellConfig;
using DynamicCellItem = ZuFolderDocumentObjectDynamicTableViewCellConfigItem;
using DynamicCellSlot = ZuFolderDocumentObjectDynamicTableViewCellItem;
using DynamicCellType = ZuFolderDocumentObjectDynamicTableViewCellItemType;

// A code left out of the list makes a record without that property, which is how the cases below
// express a missing value, as opposed to one that is present but empty. The ids and the time are
// fixed, so the pairs are the only thing that differs between records.
std::shared_ptr<ZuFolderDocumentObject> dynamicCellRecord(
    std::vector<std::pair<std::string, std::string>> values) {
  ZuFolderDocumentObject::Values properties;
  for (auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{R}", std::chrono::system_clock::time_point{}, properties);
}

// Each call makes a new item, so a code list written into one item while its format is resolved
// does not reach another. Fields without a parameter here, such as the value maps, the size or the
// callback, keep their defaults until the test sets them, which has to happen before the item is
// given to a cell if it concerns the look.
std::shared_ptr<DynamicCellItem> slotItem(DynamicCellSlot slot, DynamicCellType type, std::optional<std::string> code,
                                     std::optional<std::string> format = std::nullopt) {
  auto item = DynamicCellItem::configItem();
  item->item = slot;
  item->itemType = type;
  item->documentPropertyCode = std::move(code);
  item->documentPropertyValueFormat = std::move(format);
  return item;
}

// Tests that download a picture use the session and the demo_ server of the base class; the others
// work on cells in memory and do not sign on.
class ZuFolderDocumentObjectDynamicTableViewCellTest : public ZuSignInTest {
 protected:
  // Returns a configured cell that has no record and has not been laid out. Slot views, their look
  // and their buttons can be checked right away, but a test that looks at frames has to set a
  // record and call layoutSubviews itself.
  std::shared_ptr<DynamicCell> cellWith(DynamicCellConfig::ConfigItems items) {
    auto cell = std::make_shared<DynamicCell>("Row");
    cell->setFrame({0, 0, 375, 98});
    cell->setCellConfig(DynamicCellConfig::configWithConfigItems(std::move(items)));
    return cell;
  }
};

TEST_F(ZuFolderDocumentObjectDynamicTableViewCellTest, AnEmptyConfigurationHidesAndCollapsesEverySlot) {
  auto cell = cellWith({});
  // One view for each of the ten slots, so a slot that stays visible without an item fails here.
  for (const auto& view : std::vector<std::shared_ptr<UIView>>{
           cell->mainImageView(), cell->mainLabelTop(), cell->mainLabelCenter(), cell->mainLabelBottom(),
           cell->secondaryLabelTop(), cell->secondaryLabelCenter(), cell->secondaryLabelBottom(),
           cell->secondaryViewTop(), cell->secondaryViewCenter(), cell->secondaryViewBottom()}) {
    EXPECT_TRUE(view->isHidden());
  }
  // Hiding a view does not give back its room, so the sizes and the gaps before the labels and
  // views must fall to zero as well.
  EXPECT_EQ(cell->mainImageViewSize(), CGSizeZero);
  EXPECT_EQ(cell->mainLabelsLeading(), 0);
  // Rows count from the top: 0 is the top slot, 1 the centre and 2 the bottom.
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cell->secondaryLabelLeading(row), 0);
    EXPECT_EQ(cell->secondaryViewLeading(row), 0);
    EXPECT_EQ(cell->secondaryViewSize(row).width, 0);
  }
  // A plain item fills the top main label; the margin sets the outer insets.
  auto config = DynamicCellConfig::configWithConfigItems({DynamicCellItem::configItem()});
  // The first number goes to the left and right and the second to the top and bottom, so {10, 4}
  // becomes the insets 4, 10, 4, 10.
  config->margin = {10, 4};
  cell->setCellConfig(config);
  EXPECT_FALSE(cell->mainLabelTop()->isHidden());
  EXPECT_EQ(cell->outerViewInsets(), (UIEdgeInsets{4, 10, 4, 10}));
  // A new cell, since the one above already carries the insets of its margin. A margin of zero
  // counts as not set: the cell keeps 15 points on each side and does not go flush with its edges.
  auto keeps = std::make_shared<DynamicCell>("Row");
  auto zero = DynamicCellConfig::config();
  zero->margin = {0, 0};
  keeps->setCellConfig(zero);
  EXPECT_EQ(keeps->outerViewInsets(), (UIEdgeInsets{15, 15, 15, 15}));
}

TEST_F(ZuFolderDocumentObjectDynamicTableViewCellTest, SlotValuesFollowCodesFormatsAndTypes) {
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  // In a format each code is replaced by its value: "Total A" with A = 5 gives "Total 5". If no
  // code has a value the whole text is empty, without a stray "Total". With only B = 7, "A - B"
  // first becomes " - 7" and loses its leading space. Codes without a format show nothing, a text
  // that is no date is shown as it stands, and a missing amount reads as zero, not as empty.
  struct Case {
    const char* name;
    DynamicCellType type;
    std::optional<std::string> code;
    std::optional<std::string> format;
    std::optional<std::vector<std::string>> codes;
    std::vector<std::pair<std::string, std::string>> values;
    std::string shown;
  } cases[] = {
      {"code in format", DynamicCellType::Text, "A", "Total A", {}, {{"A", "5"}}, "Total 5"},
      {"code in format, no value", DynamicCellType::Text, "A", "Total A", {}, {}, ""},
      {"codes, only the second", DynamicCellType::Text, {}, "A - B", std::vector<std::string>{"A", "B"}, {{"B", "7"}}, "- 7"},
      {"codes without format", DynamicCellType::Text, {}, {}, std::vector<std::string>{"A"}, {{"A", "1"}}, ""},
      {"no code", DynamicCellType::Text, {}, {}, {}, {{"A", "1"}}, ""},
      {"date and time", DynamicCellType::DateTime, "D", {}, {}, {{"D", "2019/03/01 14:05:00:000"}}, "3/1/19, 2:05\u202fPM"},
      {"date", DynamicCellType::Date, "D", {}, {}, {{"D", "2020/05/04"}}, "5/4/20"},
      {"not a date", DynamicCellType::DateTime, "D", {}, {}, {{"D", "later"}}, "later"},
      {"currency", DynamicCellType::Currency, "M", {}, {}, {{"M", "12.5"}}, "$12.50"},
      {"currency, empty", DynamicCellType::Currency, "M", {}, {}, {}, "$0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new item per case, because resolving a code with a format writes to the item's code list.
    auto item = slotItem(DynamicCellSlot::MainLabelTop, c.type, c.code, c.format);
    item->documentPropertyCodes = c.codes;
    auto record = dynamicCellRecord(c.values);
    // The conversion is static and needs no cell, so the cases test the value apart from any view.
    EXPECT_EQ(DynamicCell::getConfigItemValueWithConfigItemFolderDocumentObject(*item, record.get()), c.shown);
  }
  // The enum map names a value; a code with a format becomes the item's one code.
  auto status = slotItem(DynamicCellSlot::MainLabelBottom, DynamicCellType::Text, "Status");
  // The map is looked up by the stored value: "1" is shown as "Approved".
  status->documentPropertyEnumValues = std::map<std::string, std::string>{{"0", "Requested"}, {"1", "Approved"}};
  auto total = slotItem(DynamicCellSlot::SecondaryLabelTop, DynamicCellType::Text, "A", "Total A");
  auto cell = cellWith({status, total});
  cell->setFolderDocumentObject(dynamicCellRecord({{"Status", "1"}, {"A", "5"}}));
  EXPECT_EQ(cell->mainLabelBottom()->text(), "Approved");
  EXPECT_EQ(cell->secondaryLabelTop()->text(), "Total 5");
  // Read through the test's own pointer, so this also shows that the cell works on the shared item
  // and not on a copy.
  EXPECT_EQ(total->documentPropertyCodes, std::vector<std::string>{"A"});
}

TEST_F(ZuFolderDocumentObjectDynamicTableViewCellTest, AMainLabelTakesTheRoomBesideTheTrailingRowsItMeets) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> trailing;
    bool holdsItsText;
  };
  // The bottom main text needs about 175 of the 262 points after the image;
  // the widest trailing row, the centre one, leaves it about 120.
  const Case cases[] = {
      {"a short trailing text beside it", {{"T", "10"}, {"C", "7 available, 3 used"}, {"B", "0"}}, true},
      {"nothing trailing beside it", {{"T", "10"}, {"C", "7 available, 3 used"}}, true},
      {"a wide trailing text beside it", {{"T", "10"}, {"C", "0"}, {"B", "7 available, 3 used"}}, false},
  };
  // In the first two cases the long text sits in the centre row, so the bottom main text meets
  // only "0" or nothing and keeps the room it needs. In the third the long text is in the bottom
  // row itself, leaving about 120 points for a text of 175, so it is cut.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The image item has no code and the record no picture; the slot still takes its room, which
    // is what narrows the labels.
    DynamicCellConfig::ConfigItems items{slotItem(DynamicCellSlot::MainImage, DynamicCellType::Image, {})};
    for (const auto& [slot, code] :
         {std::pair{DynamicCellSlot::MainLabelTop, "Name"}, std::pair{DynamicCellSlot::MainLabelCenter, "State"},
          std::pair{DynamicCellSlot::MainLabelBottom, "Renew"}, std::pair{DynamicCellSlot::SecondaryLabelTop, "T"},
          std::pair{DynamicCellSlot::SecondaryLabelCenter, "C"},
          std::pair{DynamicCellSlot::SecondaryLabelBottom, "B"}}) {
      items.push_back(slotItem(slot, DynamicCellType::Text, code));
    }
    auto cell = cellWith(items);
    auto values = c.trailing;
    // The main texts are the same in each case, so a different outcome can come only from the
    // trailing ones.
    values.insert(values.end(), {{"Name", "Saar"}, {"State", "Active"}, {"Renew", "Niet automatisch verlengen"}});
    cell->setFolderDocumentObject(dynamicCellRecord(values));
    // No window drives a layout here, so the pass is run by hand before the frames are measured.
    cell->layoutSubviews();
    EXPECT_EQ(ZuLayoutCheck::cutTexts(*cell).empty(), c.holdsItsText) << ZuLayoutCheck::cutTexts(*cell);
    // Must hold in the narrow case too: a text that lacks room is cut and does not run under its
    // neighbour.
    EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*cell), "");
  }
}

TEST_F(ZuFolderDocumentObjectDynamicTableViewCellTest, TheMainImageComesFromItsMapOrOneEncodedDownload) {
  ASSERT_TRUE(logOnAnonymously());
  // The artwork has to be in the catalogue under this name before the cell looks it up. It is one
  // pixel of four bytes.
  UIAssetCatalog::mainCatalog()->setImageNamed("list-image-wallet-default", UIImage(1, 1, Bytes(4, 0xff)));
  // The space and the ampersand are there on purpose: the code travels inside a request and must
  // read back unchanged at the other end.
  auto image = slotItem(DynamicCellSlot::MainImage, DynamicCellType::Image, "Photo & Co");
  image->documentPropertyValueImageNames = std::map<std::string, std::string>{{"0", "list-image-wallet-default"}};
  image->itemSize = {68, 68};
  // Half of the 68 point side, which makes the picture a circle.
  image->cornerRadius = 34;
  auto cell = cellWith({image});
  // Already true before a record is set, as the look comes from the configuration; the item's
  // default mode 0 is ScaleToFill.
  EXPECT_EQ(cell->mainImageView()->contentMode(), UIViewContentMode::ScaleToFill);
  EXPECT_EQ(cell->mainImageView()->layer()->cornerRadius(), 34);
  cell->setFolderDocumentObject(dynamicCellRecord({{"Photo & Co", "0"}}));
  EXPECT_EQ(cell->mainImageView()->imageName(), "list-image-wallet-default");
  EXPECT_FALSE(demo_.lastReceived("Documents")) << "a mapped image starts no download";
  cell->setFolderDocumentObject(dynamicCellRecord(
      {{"Photo & Co", "binaryid:{00000000-0000-0000-0006-000000000001},binarysize:4,binaryversion:1,filename:a.jpg"}}));
  // The request goes out asynchronously, hence the wait. It is an ASSERT because the lines below
  // read from the request.
  ASSERT_TRUE(waitFor([&] { return demo_.lastReceived("Documents") != nullptr; }));
  auto asked = demo_.lastReceived("Documents");
  // The id asked for is the one inside the value, without its braces, and not the id of the record
  // that holds the property.
  EXPECT_EQ(asked->attribute("FolderDocumentObjectId")->value(), "00000000-0000-0000-0006-000000000001");
  EXPECT_EQ(asked->attribute("DocumentPropertyCode")->value(), "Photo & Co");
  EXPECT_EQ(asked->attribute("Name")->value(), "Photo & Co");
  // Content mode 1 keeps the layout's.
  image->imageContentMode = 1;
  EXPECT_EQ(cellWith({image})->mainImageView()->contentMode(), UIViewContentMode::ScaleToFill);
}

// A reused cell showed Bobbie with his photo (loaded, or still loading);
// the next record's row must show its own picture or the placeholder.
TEST_F(ZuFolderDocumentObjectDynamicTableViewCellTest, AReusedCellNeverKeepsThePhotoOfTheRecordBefore) {
  ASSERT_TRUE(logOnAnonymously());
  // The artwork is 1 by 1 and the photo set below is 2 by 2, so the size at the end tells which of
  // them is showing.
  UIAssetCatalog::mainCatalog()->setImageNamed("app_dog", UIImage(1, 1, Bytes(4, 0xff)));
  UIAssetCatalog::mainCatalog()->setImageNamed("list-image-wallet-default", UIImage(1, 1, Bytes(4, 0xff)));
  const std::string photo =
      "binaryid:{00000000-0000-0000-0006-000000000001},binarysize:4,binaryversion:1,filename:bobbie.jpg";
  struct Case {
    const char* name;
    bool mapped;                 // the item names pictures by value
    bool arrived;                // Bobbie's photo came before the cell was reused
    std::vector<std::pair<std::string, std::string>> next;
    const char* shown;           // the artwork name shown next, "" for none
  };
  // The last case shows nothing although the item has a placeholder: once an item maps values to
  // names, a value outside the map clears the picture and does not fall back to app_dog.
  const Case cases[] = {
      {"an empty value, photo shown", false, true, {{"Photo", ""}}, "app_dog"},
      {"an empty value, photo on its way", false, false, {{"Photo", ""}}, "app_dog"},
      {"no such property", false, true, {{"Name", "Max"}}, "app_dog"},
      {"a text that is no picture", false, true, {{"Photo", "none"}}, "app_dog"},
      {"a value the map names, photo on its way", true, false, {{"Photo", "0"}}, "list-image-wallet-default"},
      {"a value the map does not name", true, true, {{"Photo", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = slotItem(DynamicCellSlot::MainImage, DynamicCellType::Image, "Photo");
    image->defaultValue = "app_dog";
    if (c.mapped) image->documentPropertyValueImageNames = std::map<std::string, std::string>{{"0", "list-image-wallet-default"}};
    auto cell = cellWith({image});
    cell->setFolderDocumentObject(dynamicCellRecord({{"Photo", photo}}));
    // Holds for the mapped cases too: a binary value that the map does not name is still
    // downloaded.
    ASSERT_TRUE(cell->mainImageView()->imageLoad()) << "Bobbie's photo is asked for";
    // The photo is put in by hand, not awaited from the server; without this line the load is
    // still pending when the next record comes.
    if (c.arrived) cell->mainImageView()->setImage(std::make_shared<UIImage>(2, 2, Bytes(16, 0x80)));

    // The same cell gets the next record with no prepareForReuse in between, so setting a record
    // must by itself drop the old picture and its load.
    cell->setFolderDocumentObject(dynamicCellRecord(c.next));
    // A load left in place could finish later and put the old photo over the new row.
    EXPECT_FALSE(cell->mainImageView()->imageLoad()) << "Bobbie's photo never lands here";
    EXPECT_EQ(cell->mainImageView()->imageName(), c.shown);
    // The artwork itself, not the photo, is what shows.
    EXPECT_EQ(cell->mainImageView()->image() != nullptr, *c.shown != '\0');
    if (cell->mainImageView()->image()) {
      EXPECT_EQ(cell->mainImageView()->image()->size(), (CGSize{1, 1}));
    }
  }
}

TEST_F(ZuFolderDocumentObjectDynamicTableViewCellTest, SecondaryViewsHoldBadgesAndButtonsOfTheirOwnSlot) {
  std::vector<std::string> tapped;
  auto badge = slotItem(DynamicCellSlot::SecondaryViewCenter, DynamicCellType::Badge, "Count");
  auto call = slotItem(DynamicCellSlot::SecondaryViewTop, DynamicCellType::Button, {});
  call->buttonName = "Call";
  // The callback receives the record, so it reads Count at the time of the tap and not when the
  // button was made.
  call->onDidSelectDynamicCellButton = [&](const std::shared_ptr<ZuFolderDocumentObject>& r) {
    tapped.push_back("top " + r->getDocumentPropertyValueWithPropertyCode("Count"));
  };
  auto mail = slotItem(DynamicCellSlot::SecondaryViewBottom, DynamicCellType::Button, {});
  mail->buttonName = "Mail";
  mail->onDidSelectDynamicCellButton = [&](const std::shared_ptr<ZuFolderDocumentObject>& r) {
    tapped.push_back("bottom " + r->getDocumentPropertyValueWithPropertyCode("Count"));
  };
  auto cell = cellWith({badge, call, mail});
  // The badge slot stays empty for a missing value, and the next record must still be able to add
  // one.
  cell->setFolderDocumentObject(dynamicCellRecord({}));
  EXPECT_TRUE(cell->secondaryViewCenter()->subviews().empty()) << "no badge for an empty value";
  cell->setFolderDocumentObject(dynamicCellRecord({{"Count", "3"}}));
  ASSERT_EQ(cell->secondaryViewCenter()->subviews().size(), 1U);
  auto shown = std::dynamic_pointer_cast<ZuBadge>(cell->secondaryViewCenter()->subviews()[0]);
  ASSERT_TRUE(shown);
  // Row 1 is the centre slot, which takes the size of the badge it holds.
  EXPECT_EQ(cell->secondaryViewSize(1), shown->frame().size);
  // Tapped bottom first, against the order of the items, so that a button wired to the wrong slot
  // would show up in the list.
  for (const auto& view : {cell->secondaryViewBottom(), cell->secondaryViewTop()}) {
    ASSERT_EQ(view->subviews().size(), 1U);
    std::dynamic_pointer_cast<UIButton>(view->subviews()[0])->sendActionsForControlEvents(UIControlEventTouchUpInside);
  }
  EXPECT_EQ(tapped, (std::vector<std::string>{"bottom 3", "top 3"}));
  // Calling an empty std::function throws, so the cell has to test the callback before a tap may
  // use it. The count staying at 2 shows that the tap did nothing.
  mail->onDidSelectDynamicCellButton = nullptr;
  auto silent = cellWith({mail});
  std::dynamic_pointer_cast<UIButton>(silent->secondaryViewBottom()->subviews()[0])
      ->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(tapped.size(), 2U);
}

TEST_F(ZuFolderDocumentObjectDynamicTableViewCellTest, TheFactoryConfiguresTypeZeroOnceAndReusesIt) {
  // No cell class is registered for "Row" here; the factory has to come up with the cell for type
  // 0 itself.
  auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 600});
  auto title = slotItem(DynamicCellSlot::MainLabelTop, DynamicCellType::Text, "Title");
  auto config = DynamicCellConfig::configWithConfigItems({title});
  auto cell = std::dynamic_pointer_cast<DynamicCell>(
      ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObjectCellConfig(
          0, *table, "Row", {0, 0}, dynamicCellRecord({{"Title", "Broken window"}}), config));
  ASSERT_TRUE(cell);
  // The very same configuration object, not an equal copy.
  EXPECT_EQ(cell->cellConfig(), config);
  EXPECT_EQ(cell->mainLabelTop()->text(), "Broken window");
  EXPECT_EQ(cell->reuseIdentifier(), "Row");
}

}  // namespace
