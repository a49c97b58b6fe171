// The inspection object, item type and task rows: what each shows of a
// record, by the task's template type, and a reused row's reset.

#include <gtest/gtest.h>

#include "editions/inspections/ZuInspectionObjectTableViewCell.h"
#include "editions/inspections/ZuInspectionTaskTableViewCell.h"
#include "editions/inspections/ZuInspectionTypeTableViewCell.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/testing/ZuTestRecord.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestLocale.h"
#include "ui/ZuBadge.h"

namespace {

using Pairs = ZuTestRecord::Pairs;

// Wraps the pairs in a record with a fixed default id, because the rows under test read values and
// the cases differ in nothing else.
std::shared_ptr<ZuFolderDocumentObject> record(const Pairs& pairs, const std::string& id = "{R1}") {
  return ZuTestRecord::recordWithValues(pairs, id);
}


// Shared fixture for the row tests. Its static helpers reduce a task row to one word or text, so
// that a failed expectation prints what the row showed instead of a bare true or false.
class ZuInspectionRowsTest : public ::testing::Test {
 protected:
  // The count badge's text; "none" without a badge.
  static std::string badge(const ZuInspectionTaskTableViewCell& row) {
    // showCount puts the ZuBadge directly into this container, and a row without a count leaves
    // the container empty, so emptiness is the test for "no badge".
    const auto& shown = row.badgeView()->subviews();
    if (shown.empty()) return "none";
    // The badge draws its text in a label of its own, so the search goes one level deeper and
    // takes the first UILabel among the badge's subviews.
    for (const auto& view : shown.front()->subviews()) {
      if (auto label = std::dynamic_pointer_cast<UILabel>(view)) return label->text();
    }
    // A distinct text keeps a badge without a label from passing as "none" in a comparison.
    return "a badge without text";
  }
  // The six default labels' visibility, "shown" or "hidden" when all agree.
  static std::string defaults(const ZuInspectionTaskTableViewCell& row) {
    // Counts hidden labels over the same six that hideDefaultInspectionTaskValues hides. The 6 in
    // the return below must match the length of this list; any count between 0 and 6 gives
    // "mixed", which no test expects.
    std::size_t hidden = 0;
    for (const auto& label : {row.inspectionTaskNameLabel(), row.inspectionTaskCreateTimeLabel(),
                              row.inspectionTaskDescriptionLabel(), row.inspectionTaskStateLabel(),
                              row.inspectionItemLocationAndReferenceLabel(), row.inspectionItemBrandLabel()}) {
      hidden += label->isHidden() ? 1 : 0;
    }
    return hidden == 0 ? "shown" : hidden == 6 ? "hidden" : "mixed";
  }

  // GoogleTest builds a new fixture for each TEST_F. Members are constructed in this order and
  // destroyed in reverse, so the environment exists before the bundle and the locale and outlives
  // both.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  // The expected create time, day first and on a 24-hour clock, depends on this time zone and
  // locale.
  ZuTestLocale locale_{"Europe/London", "en_GB"};
};

// Checks the switch on the template type for the types that keep the six task labels. Types 1 and
// 2 take the other branch and have their own test below.
TEST_F(ZuInspectionRowsTest, ATaskIsNamedAndIconedByItsTemplateType) {
  struct Case {
    const char* name;
    Pairs values;
    const char* rowName;
    const char* icon;  // "" for none
  };
  // A missing type reads as 0 and so gets the wrench, whereas 4, -2 and 9 reach the switch's
  // default and get no icon. Only type 5 extends the name: "K12" and "3" become "K12 #3". The last
  // case repeats a code to show that the later value, K12, is the one read.
  const Case cases[] = {
      {"no values at all", {}, "", "icon-wrench"},
      {"type 0", {{"InspectionTemplateType", "0"}, {"InspectionItemCode", "K12"}}, "K12", "icon-wrench"},
      {"type 3", {{"InspectionTemplateType", "3"}, {"InspectionItemCode", "K12"}}, "K12", "icon-wrench"},
      {"type 4", {{"InspectionTemplateType", "4"}, {"InspectionItemCode", "K12"}}, "K12", ""},
      {"type 5",
       {{"InspectionTemplateType", "5"}, {"InspectionItemCode", "K12"}, {"InspectionProjectTaskNumber", "3"}},
       "K12 #3", "icon-checklist"},
      {"a negative type", {{"InspectionTemplateType", "-2"}, {"InspectionItemCode", "K12"}}, "K12", ""},
      {"the later of a code wins",
       {{"InspectionItemCode", "K11"}, {"InspectionItemCode", "K12"}, {"InspectionTemplateType", "9"}}, "K12", ""},
  };
  // One row serves all cases, so each also checks that the icon and name of the case before it are
  // replaced; type 4 must clear the wrench that type 3 set.
  auto row = std::make_shared<ZuInspectionTaskTableViewCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row->setFolderDocumentObject(record(c.values));
    EXPECT_EQ(row->inspectionTaskNameLabel()->text(), c.rowName);
    EXPECT_EQ(row->inspectionTaskImageView()->imageName(), c.icon);
    EXPECT_EQ(defaults(*row), "shown");
    EXPECT_TRUE(row->inspectionItemTemplateNameLabel()->isHidden());
  }
}

// Covers the texts a task row derives from its values: the state's default and mapping, the parsed
// time, and which value lands in which label.
TEST_F(ZuInspectionRowsTest, ATaskShowsItsStateInDutchItsTimeAndItsReferenceNotItsBrand) {
  struct Case {
    const char* name;
    Pairs values;
    const char* state;
    const char* created;
  };
  // A missing state falls back to 1, "Actief", but a present one that is no number reads as 0,
  // "Wachtende". State 7 has no text and leaves the label empty. A create time that cannot be
  // parsed gives an empty text rather than the raw value.
  const Case cases[] = {
      {"no state", {}, "Actief", ""},
      {"waiting", {{"InspectionProjectTaskState", "0"}}, "Wachtende", ""},
      {"done", {{"InspectionProjectTaskState", "2"}}, "Voltooid", ""},
      {"cancelled", {{"InspectionProjectTaskState", "3"}}, "Geannuleerd", ""},
      {"state 7", {{"InspectionProjectTaskState", "7"}}, "", ""},
      {"a state that is no number", {{"InspectionProjectTaskState", "open"}}, "Wachtende", ""},
      {"a wire time", {{"InspectionProjectTaskCreateTime", "2026/01/05 14:30:00:000"}}, "Actief", "05/01/2026, 14:30"},
      {"no wire time", {{"InspectionProjectTaskCreateTime", "yesterday"}}, "Actief", ""},
  };
  auto row = std::make_shared<ZuInspectionTaskTableViewCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row->setFolderDocumentObject(record(c.values));
    EXPECT_EQ(row->inspectionTaskStateLabel()->text(), c.state);
    EXPECT_EQ(row->inspectionTaskCreateTimeLabel()->text(), c.created);
  }
  // All four values are set, yet "Acme" must not appear: the location label takes the location
  // code alone, and the label named for the brand takes the reference.
  row->setFolderDocumentObject(record({{"InspectionTemplateName", "Boiler"},
                                       {"InspectionItemLocationCode", "Cellar"},
                                       {"InspectionItemReferenceLabel", "REF-9"},
                                       {"InspectionItemBrand", "Acme"}}));
  EXPECT_EQ(row->inspectionTaskDescriptionLabel()->text(), "Boiler");
  EXPECT_EQ(row->inspectionItemLocationAndReferenceLabel()->text(), "Cellar");
  EXPECT_EQ(row->inspectionItemBrandLabel()->text(), "REF-9");
}

// Covers types 1 and 2, where the six task labels give way to the template name and an optional
// badge.
TEST_F(ZuInspectionRowsTest, ACountRowShowsItsTemplateNameAndABadgeFromOneUpToTheMaximum) {
  // The maximum has to be configured before a row makes its badge, since the "99+" below depends
  // on it.
  bundle_.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, 99);
  struct Case {
    const char* name;
    Pairs values;
    const char* badge;
    const char* icon;
  };
  // Two separate checks suppress a badge: "many" and a missing count fail isNumber, while 0 and -4
  // are numbers but stop at showCount's lower bound of 1. Type 2 with a sample size of 7 shows no
  // badge because it reads InspectionProjectItemCount, which is missing there.
  const Case cases[] = {
      {"a sample of 0", {{"InspectionTemplateType", "1"}, {"InspectionTemplateSampleSize", "0"}}, "none",
       "icon-checklist"},
      {"a sample of 250", {{"InspectionTemplateType", "1"}, {"InspectionTemplateSampleSize", "250"}}, "99+",
       "icon-checklist"},
      {"a sample of no number", {{"InspectionTemplateType", "1"}, {"InspectionTemplateSampleSize", "many"}}, "none",
       "icon-checklist"},
      {"an inventory of 7", {{"InspectionTemplateType", "2"}, {"InspectionProjectItemCount", "7"}}, "7",
       "icon-addlist"},
      {"an inventory reads its own count",
       {{"InspectionTemplateType", "2"}, {"InspectionTemplateSampleSize", "7"}}, "none", "icon-addlist"},
      {"a negative count", {{"InspectionTemplateType", "2"}, {"InspectionProjectItemCount", "-4"}}, "none",
       "icon-addlist"},
  };
  auto row = std::make_shared<ZuInspectionTaskTableViewCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is const, so its pairs are copied before the template name shared by all cases is
    // appended.
    auto values = c.values;
    values.emplace_back("InspectionTemplateName", "Fire doors");
    row->setFolderDocumentObject(record(values));
    EXPECT_EQ(badge(*row), c.badge);
    EXPECT_EQ(row->inspectionTaskImageView()->imageName(), c.icon);
    EXPECT_EQ(defaults(*row), "hidden");
    EXPECT_FALSE(row->inspectionItemTemplateNameLabel()->isHidden());
    EXPECT_EQ(row->inspectionItemTemplateNameLabel()->text(), "Fire doors");
    // Leading space and width must agree with the badge: both are 0 without one, because
    // layoutSubviews subtracts them from the width of the name.
    const bool shown = std::string(c.badge) != "none";
    EXPECT_EQ(row->badgeViewLeading(), shown ? ZuInspectionTaskTableViewCell::kBadgeLeading : 0);
    EXPECT_EQ(row->badgeViewWidth() > 0, shown);
  }
  // The same row reused for a task shows the task's labels and no badge.
  row->setFolderDocumentObject(record({{"InspectionTemplateType", "1"}, {"InspectionTemplateSampleSize", "3"}}));
  // An assertion rather than an expectation: without a badge here, the check that reuse removes it
  // would prove nothing.
  ASSERT_EQ(badge(*row), "3");
  row->setFolderDocumentObject(record({{"InspectionTemplateType", "0"}, {"InspectionItemCode", "K1"}}));
  EXPECT_EQ(defaults(*row), "shown");
  EXPECT_TRUE(row->inspectionItemTemplateNameLabel()->isHidden());
  EXPECT_EQ(badge(*row), "none");
  EXPECT_EQ(row->badgeViewWidth(), 0);
}

// Covers the two simpler rows, whose texts are copied or joined from the record without any choice
// by type.
TEST_F(ZuInspectionRowsTest, AnObjectKeepsItsSeparatorsWithoutValuesAndAnItemTypeShowsItsName) {
  auto object = std::make_shared<ZuInspectionObjectTableViewCell>();
  object->setFolderDocumentObject(record({}));
  // Empty street and number leave their joining space, then come ", " and the space between the
  // empty postcode and city: one space, a comma and two spaces.
  EXPECT_EQ(object->inspectionObjectAddressLabel()->text(), " ,  ");
  EXPECT_EQ(object->inspectionObjectRelationLabel()->text(), " - ");
  object->setFolderDocumentObject(record({{"RelationAddressName", "Town hall"},
                                          {"InspectionObjectDescription", "Main building"},
                                          {"RelationAddressStreet", "Market"},
                                          {"RelationAddressHouseNumber", "1"},
                                          {"RelationAddressPostalCode", "1011 AB"},
                                          {"RelationAddressCity", "Amsterdam"},
                                          {"InspectionObjectCode", "OBJ-7"},
                                          {"RelationName", "Municipality"}}));
  EXPECT_EQ(object->inspectionObjectNameLabel()->text(), "Town hall");
  EXPECT_EQ(object->inspectionObjectDescriptionLabel()->text(), "Main building");
  EXPECT_EQ(object->inspectionObjectAddressLabel()->text(), "Market 1, 1011 AB Amsterdam");
  EXPECT_EQ(object->inspectionObjectRelationLabel()->text(), "OBJ-7 - Municipality");

  auto type = std::make_shared<ZuInspectionTypeTableViewCell>();
  type->setFolderDocumentObject(record({{"InspectionItemTypeName", "Boilers"}}));
  EXPECT_EQ(type->inspectionTypeNameLabel()->text(), "Boilers");
}

}  // namespace
