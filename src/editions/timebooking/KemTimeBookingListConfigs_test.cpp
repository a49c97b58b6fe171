/*
 * Checks the list configurations of the time-booking editions from two sides: what a row built
 * from them prints, and what a list screen does with them once it is opened. The row tests need no
 * screen: a record made of code and value pairs goes into a cell with a segment's cell
 * configuration, and the six label slots are joined into one string to compare. The nesting test
 * walks from a list to the lists it opens through configItems and config. The last test signs in,
 * shows real screens and reads the queries that reached the demo server.
 */
#include "editions/timebooking/KemTimeBookingListConfigs.h"

#include <gtest/gtest.h>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/timebooking/KemPendraMenuViewController.h"
#include "editions/timebooking/KemQuentaHomeViewController.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "settings/KemColor.h"
#include "testing/ZuTestLocale.h"
#include "ui/KemLumoPeriodFilter.h"

namespace {

using Config = KemTimeBookingListConfigs::Config;
using Cell = ZuFolderDocumentObjectDynamicTableViewCell;

// Ids and time are the same for each record, so only the values set the cases apart. A code left
// out is absent from the record, which is another input than a code with an empty value; the cases
// below use both.
std::shared_ptr<ZuFolderDocumentObject> record(std::vector<std::pair<std::string, std::string>> values) {
  ZuFolderDocumentObject::Values properties;
  for (auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{R}", std::chrono::system_clock::time_point{}, properties);
}

// The row of a segment showing the record.
std::shared_ptr<Cell> row(const Config& config, std::size_t segment,
                          std::vector<std::pair<std::string, std::string>> values) {
  // The record goes in last, after the configuration, so a later setFolderDocumentObject alone
  // refills the same row, as the reuse case below does. A wrong segment index throws at at()
  // instead of reading past the segments.
  auto cell = std::make_shared<Cell>("Row");
  cell->setFrame({0, 0, 375, 98});
  cell->setCellConfig(config->configItems.at(segment)->cellConfig);
  cell->setFolderDocumentObject(record(std::move(values)));
  return cell;
}

// The texts of the main and secondary labels, top to bottom, "-" for a
// hidden slot.
std::string texts(const Cell& cell) {
  std::string out;
  const char* separator = "";
  // This order fixes the six fields of the expected strings. "8 uur|||3/2/26|-|" reads as main top
  // "8 uur", main center and bottom visible but empty, secondary top the date, secondary center
  // hidden, secondary bottom visible but empty.
  for (const auto& label : {cell.mainLabelTop(), cell.mainLabelCenter(), cell.mainLabelBottom(),
                            cell.secondaryLabelTop(), cell.secondaryLabelCenter(), cell.secondaryLabelBottom()}) {
    // The separator is empty only before the first field, so the result holds five bars even when
    // the texts are empty, and a field keeps its position.
    out += separator + (label->isHidden() ? std::string("-") : label->text());
    separator = "|";
  }
  return out;
}

// Holds one builder for each look, so a test can ask both for the same list and compare. Signing
// in is left to the one test that shows screens.
class KemTimeBookingListConfigsTest : public ZuSignInTest {
 protected:
  KemTimeBookingListConfigs pendra_{KemTimeBookingListConfigs::astrelPlaceholders(), nullptr};
  // Quenta passes a colour for its secondary lines where Pendra passes null, which leaves the
  // slots' foregroundColor unset.
  KemTimeBookingListConfigs quenta_{KemTimeBookingListConfigs::quentaPlaceholders(), KemColor::darkGrayTextColor()};
};

// The locale is pinned because dates and amounts are printed by it: "2026/03/02" becomes "3/2/26"
// and "12.5" becomes "$12.50". The Dutch words around the values stay the same under en_US.
TEST_F(KemTimeBookingListConfigsTest, RowsShowTheirValuesAndNoLabelOrUnitWithoutAValue) {
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  // The segment is an index into the configuration's configItems; the address cases use 2, the
  // third segment of a relation. An empty values list stands for a record without a single
  // property.
  struct Case {
    const char* name;
    Config config;
    std::size_t segment;
    std::vector<std::pair<std::string, std::string>> values;
    std::string shown;
  } cases[] = {
      {"booking without overtime, leisure or illness", pendra_.getTimeBookingsConfig(), 0,
       {{"TimeBookingTotalHours", "8"}, {"TimeBookingDate", "2026/03/02"}, {"TimeBookingOvertimeHours", ""}},
       "8 uur|||3/2/26|-|"},
      {"booking with every line", quenta_.getTimeBookingsConfig(), 0,
       {{"TimeBookingTotalHours", "9"}, {"TimeBookingOvertimeHours", "1"}, {"TimeBookingLeisureHours", "2"},
        {"TimeBookingIllnessHours", "3"}},
       "9 uur|Overuren: 1|Snipperuren: 2||-|Ziekte uren: 3"},
      {"booking without hours", pendra_.getTimeBookingsConfig(), 0, {}, "||||-|"},
      {"booking line", pendra_.getTimeBookingLinesConfig(), 0,
       {{"ProjectCode", "P1"}, {"ProjectName", "Canal"}, {"TimeBookingLineHours", "4"}},
       "P1 - Canal|||-|4 uur|-"},
      {"declaration amount in the currency style", quenta_.getDeclarationBookingsConfig(), 0,
       {{"TimeBookingDeclarationAmount", "12.5"}}, "$12.50|-|-||-|-"},
      {"relation without numbers", pendra_.getRelationsConfig(), 0,
       {{"RelationName", "Dock & Co"}, {"RelationEMailAddress", "info@dock.example"}},
       "Dock & Co|E: info@dock.example||-|-|"},
      {"address without postal code starts at the city", pendra_.getRelationConfig(), 2,
       {{"RelationAddressName", "Head office"}, {"RelationAddressCity", "Amsterdam"}},
       "Head office||Amsterdam|-|-|-"},
      {"address in full", quenta_.getRelationConfig(), 2,
       {{"RelationAddressName", "Depot"}, {"RelationAddressStreet", "Kade"}, {"RelationAddressHouseNumber", "7"},
        {"RelationAddressCity", "Delft"}, {"RelationAddressPostalCode", "2611 AA"}},
       "Depot|Kade 7|2611 AA Delft|-|-|-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the trace above
    // names the case that failed.
    EXPECT_EQ(texts(*row(c.config, c.segment, c.values)), c.shown);
  }
}

TEST_F(KemTimeBookingListConfigsTest, AnEmptyVatCodeShowsNoBadge) {
  for (const char* vat : {"", "21"}) {
    SCOPED_TRACE(vat);
    auto cell = row(quenta_.getDeclarationBookingLinesConfig(), 0,
                    {{"DeclarationBookingLineAmount", "3"}, {"DeclarationVatCode", vat}});
    // The badge is a subview of the secondary center view, so counting subviews tells whether it
    // was made: none for "", one for "21".
    EXPECT_EQ(cell->secondaryViewCenter()->subviews().size(), std::string(vat).empty() ? 0u : 1u);
  }
  // A row reused for a line without a code drops the badge of the line before.
  auto reused = row(quenta_.getDeclarationBookingLinesConfig(), 0, {{"DeclarationVatCode", "21"}});
  // Only the record changes here, the configuration stays. Both the badge view and the width taken
  // for it have to go, or the reused row would keep an empty gap.
  reused->setFolderDocumentObject(record({{"DeclarationVatCode", ""}}));
  EXPECT_TRUE(reused->secondaryViewCenter()->subviews().empty());
  EXPECT_EQ(reused->secondaryViewSize(1).width, 0);
}

TEST_F(KemTimeBookingListConfigsTest, QuentaSecondaryLinesAreDarkGreyWhilePendraKeepsTheRowColour) {
  auto quenta = row(quenta_.getTimeBookingsConfig(), 0, {{"TimeBookingDate", "2026/03/02"}});
  // Stops the test on a null colour, which the next line would dereference.
  ASSERT_TRUE(quenta->secondaryLabelTop()->textColor());
  EXPECT_TRUE(quenta->secondaryLabelTop()->textColor()->isEqual(*KemColor::darkGrayTextColor()));
  // Pendra names no colour, whatever the row's own is.
  const auto pendra = pendra_.getTimeBookingsConfig();
  // Reads the configuration and not a drawn label, because a label has some colour either way and
  // could not show that none was named.
  for (const auto& slot : pendra->configItems[0]->cellConfig->configItems) {
    EXPECT_FALSE(slot->foregroundColor);
  }
  // The placeholders differ too.
  EXPECT_EQ(quenta_.getTimeBookingsConfig()->configItems[0]->cellConfig->configItems[0]->defaultValue,
            "list-image-time");
  EXPECT_EQ(pendra_.getRelationConfig()->configItems[2]->cellConfig->configItems[0]->defaultValue,
            "placeholder-astrel-corporate-light");
}

TEST_F(KemTimeBookingListConfigsTest, DrillDownsNestFreshConfigurations) {
  auto time = pendra_.getTimeBookingsConfig();
  auto again = pendra_.getTimeBookingsConfig();
  // These are pointer comparisons. A nested configuration shared between two calls would pass the
  // first and fail the second.
  EXPECT_NE(time, again);
  EXPECT_NE(time->configItems[0]->config, again->configItems[0]->config) << "nothing of a visit carries over";
  EXPECT_EQ(time->configItems[0]->config->configItems[0]->ruleCode, "AppQueryTimeBookingLines");
  EXPECT_TRUE(time->configItems[0]->config->configItems[0]->shouldRefreshParentFolderDocumentObjectsUponDataChanges);

  // The attachments open on the line's own form, then list with create and delete.
  auto lines = quenta_.getDeclarationBookingsConfig()->configItems[0]->config;
  auto attachments = lines->configItems[0]->config;
  // Must be fatal, since the next lines index both segments.
  ASSERT_EQ(attachments->configItems.size(), 2u);
  const auto& form = *attachments->configItems[0];
  const auto& files = *attachments->configItems[1];
  EXPECT_EQ(form.configItemDisplayName, "Kosten");
  EXPECT_EQ(form.displayMode, ZuFolderDocumentObjectsTableViewConfigItem::kDisplayModeDocument);
  EXPECT_EQ(files.ruleCode, "AppQueryDeclarationBookingLineAttachments");
  EXPECT_EQ(files.createDocumentTypeCode, "DeclarationBookingLineAttachment");
  EXPECT_TRUE(files.isDeletingAllowed);

  // Departments and addresses open nothing; a contact opens its form.
  auto relation = pendra_.getRelationsConfig()->configItems[0]->config;
  ASSERT_EQ(relation->configItems.size(), 3u);
  EXPECT_FALSE(relation->configItems[0]->onShouldOpenFolderDocumentObject);
  // The first segment has no handler and its rows open; these two have one that returns false,
  // which is what keeps their rows shut.
  for (std::size_t i : {1u, 2u}) {
    auto& item = *relation->configItems[i];
    ASSERT_TRUE(item.onShouldOpenFolderDocumentObject);
    EXPECT_FALSE(item.onShouldOpenFolderDocumentObject(record({}), item));
  }
}

// The rule's properties of a query, as "Code=value".
std::string ruleProperties(ZuClass& request) {
  std::string out;
  if (!request.hasElement("Properties")) return out;
  for (const auto& property : request.list("Properties")->items()) {
    auto value = property->attribute("PropertyValue")->optionalValue();
    // A property without a value is left out, so an unset filter does not show up in the
    // comparison. The others are joined by a space in the order of the request.
    if (value) out += (out.empty() ? "" : " ") + std::string(property->attribute("PropertyCode")->value()) + "=" + std::string(*value);
  }
  return out;
}

TEST_F(KemTimeBookingListConfigsTest, TheAttachmentsScreenOpensOnTheFormAndAWeekChangeReloadsTheBookings) {
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  ASSERT_TRUE(logOnAnonymously());
  auto attachments =
      std::make_shared<ZuFolderDocumentObjectsViewController>(pendra_.getDeclarationBookingLineAttachmentsConfig());
  show(attachments);
  ASSERT_TRUE(attachments->folderDocumentObjectsTableView()->selectedConfigItem());
  EXPECT_EQ(attachments->folderDocumentObjectsTableView()->selectedConfigItem()->configItemDisplayName, "Kosten");

  auto bookings = std::make_shared<ZuFolderDocumentObjectsViewController>(pendra_.getTimeBookingsConfig());
  show(bookings);
  auto list = bookings->folderDocumentObjectsTableView();
  // The query is read only once the list reports itself initialised; read earlier, the last one
  // received could belong to the screen shown before.
  ASSERT_TRUE(waitFor([&] { return list->isInitialized(); }));
  list->layoutIfNeeded();
  // The virtual clock starts on Friday 1 March 2024.
  EXPECT_EQ(ruleProperties(*demo_.lastReceived("QueryByRule")),
            "TimeBookingDateFrom=2024/02/26 TimeBookingDateTo=2024/03/03");
  // Counted before the tap, so the wait ends on the query that the tap causes and not on the first
  // one.
  const auto asked = received({"QueryByRule"}).size();
  ASSERT_TRUE(ZuUIDriver::tap(list->periodFilter()->previousWeekButton()));
  ASSERT_TRUE(waitFor([&] { return received({"QueryByRule"}).size() == asked + 1; }));
  // Both ends move back seven days: the week of Monday 26 February becomes 19 to 25 February.
  // Weeks run from Monday to Sunday here even under en_US.
  EXPECT_EQ(ruleProperties(*demo_.lastReceived("QueryByRule")),
            "TimeBookingDateFrom=2024/02/19 TimeBookingDateTo=2024/02/25");
}

}  // namespace
