/*
 * Runs the rule list against the demo server of a signed-in test organisation. Each test gives the
 * server a rule as XML, sets the rule code on the list before showing it, and waits for the list's
 * records or the server's request count to change. Rows, headers and footers are then mostly read
 * by calling the list's own table methods, so they can be checked without finding cells on the
 * screen. The fixture logs on first and shares one list per test through list_.
 */
#include "app/content/ZuLokariQueryByRuleViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "ui/ZuNoItemsView.h"

namespace {

// The title becomes the record's DocumentObjectName value and the date its Date value.
struct Record {
  std::string title;
  std::string date;
};

// A rule of the demo organisation with the records, in order.
std::string ruleXml(const std::string& code, const std::vector<Record>& records) {
  // Titles and dates are pasted into the XML as they are, so they must not hold markup characters
  // such as < or &.
  std::string xml = "<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">" + code +
                    "</Attribute><Attribute Name=\"IsReadOnly\">false</Attribute>"
                    "<ClassList Name=\"FolderDocumentObjects\">";
  int n = 0;
  for (const auto& record : records) {
    // Ids count from one: the second record is {record-2}. The document id and the creation time
    // are the same for all records, so only the Date value can put them in different months.
    xml += "<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">{doc}</Attribute>"
           "<Attribute Name=\"FolderDocumentObjectId\">{record-" + std::to_string(++n) +
           "}</Attribute><Attribute Name=\"FolderDocumentObjectCreateTime\">2026/01/05 10:00:00:000</Attribute>"
           "<ClassList Name=\"DocumentPropertyValues\">"
           "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">DocumentObjectName"
           "</Attribute><Attribute Name=\"DocumentPropertyValue\">" + record.title + "</Attribute></Class>"
           "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">Date"
           "</Attribute><Attribute Name=\"DocumentPropertyValue\">" + record.date + "</Attribute></Class>"
           "</ClassList></Class>";
  }
  return xml + "</ClassList></Class>";
}

class ZuLokariQueryByRuleViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // The managers are built once the library is logged on.
    ASSERT_TRUE(logOnAnonymously());
    // A failed logon returns from SetUp before this, and GoogleTest then skips the test body, so
    // the tests can use list_ without a null check.
    list_ = std::make_shared<ZuLokariQueryByRuleViewController>();
  }

  // Counts every QueryByRule request the server has had in this test, from whichever list it came.
  std::size_t queries() const { return received({"QueryByRule"}).size(); }

  // Rows per section, "2 1 1".
  std::string sections() const {
    auto table = list_->tableView();
    std::string text;
    // The list is asked directly rather than the table view, so the result follows its records at
    // once. Four records in runs of two, one and one give "2 1 1"; a single section without rows
    // gives "0".
    for (std::int64_t s = 0; s < list_->numberOfSectionsInTableView(*table); ++s) {
      text += (text.empty() ? "" : " ") + std::to_string(list_->tableViewNumberOfRowsInSection(*table, s));
    }
    return text;
  }

  std::string header(std::int64_t section) const {
    auto view = list_->tableViewViewForHeaderInSection(*list_->tableView(), section);
    // A header without subviews, or whose first one is not a label, reads as an empty text.
    auto label = view->subviews().empty() ? nullptr : std::dynamic_pointer_cast<UILabel>(view->subviews().front());
    return label ? label->text() : "";
  }

  std::shared_ptr<ZuLokariQueryByRuleViewController> list_;
};

TEST_F(ZuLokariQueryByRuleViewControllerTest, SixtyRecordsComeAsTwentyFiveFiftyAndSixty) {
  std::vector<Record> records;
  // Sixty is two full pages of 25 and a last one of 10, so both the full and the short page are
  // covered.
  for (int i = 1; i <= 60; ++i) records.push_back({"Record " + std::to_string(i), "2026/01/05 10:00:00"});
  demo_.setRule(ruleXml("SIXTY", records));
  list_->setRuleCode("SIXTY");
  show(list_);
  for (std::size_t shown : {25u, 50u, 60u}) {
    SCOPED_TRACE(shown);
    ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == shown; }));
    EXPECT_EQ(sections(), std::to_string(shown));
    EXPECT_EQ(list_->canLoadMore(), shown < 60);
    // Also called when all 60 are there. That last call must send nothing, which the request count
    // after the loop checks.
    list_->triggerLoadMore();
  }
  // Gives a fourth request time to go out before the requests are counted.
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(queries(), 3u) << "no page after the last";
  EXPECT_EQ(list_->folderDocumentObjects().back()->getDocumentPropertyValueWithPropertyCode("DocumentObjectName"),
            "Record 60");
  auto cell = std::dynamic_pointer_cast<ZuFolderDocumentObjectCell>(
      list_->tableViewCellForRowAtIndexPath(*list_->tableView(), NSIndexPath::indexPathForRowInSection(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->titleLabel()->text(), "Record 1");

  // A refresh shows the first page again and pages on from it.
  list_->refreshFolderDocumentObjects();
  // The size has to fall from 60 to 25, which shows that a refresh replaces the records and does
  // not append to them.
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 25; }));
  EXPECT_TRUE(list_->canLoadMore());
  list_->triggerLoadMore();
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 50; }));
}

TEST_F(ZuLokariQueryByRuleViewControllerTest, MonthsJanuaryJanuaryFebruaryJanuaryMakeThreeSections) {
  // One date carries milliseconds and the others do not; both forms must yield a month. January
  // comes back after February to show that the order of the records is kept.
  demo_.setRule(ruleXml("MONTHS", {{"a", "2026/01/05 10:00:00"},
                                   {"b", "2026/01/20 10:00:00:000"},
                                   {"c", "2026/02/03 10:00:00"},
                                   {"d", "2026/01/28 10:00:00"}}));
  list_->setRuleCode("MONTHS");
  list_->setHasMonthIndicators(true);
  list_->setMonthIndicatorDocumentPropertyCode("Date");
  show(list_);
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 4; }));
  // A section is a run of neighbouring records of one month: a and b, then c, then d. Grouping by
  // month alone would give "3 1".
  EXPECT_EQ(sections(), "2 1 1");
  EXPECT_NE(header(0).find("2026"), std::string::npos) << header(0);
  EXPECT_EQ(header(0), header(2));
  EXPECT_NE(header(0), header(1));
  EXPECT_FALSE(list_->canLoadMore());
}

TEST_F(ZuLokariQueryByRuleViewControllerTest, NoRecordsShowTheEmptyFooterAndNoRuleAsksNothing) {
  demo_.setRule(ruleXml("EMPTY", {}));
  list_->setRuleCode("EMPTY");
  show(list_);
  // Waits for the request and not for the records, as the list is empty before the answer too.
  ASSERT_TRUE(waitFor([&] { return queries() == 1; }));
  EXPECT_EQ(sections(), "0");
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuNoItemsView>(list_->tableViewViewForFooterInSection(*list_->tableView(), 0)));

  auto none = std::make_shared<ZuLokariQueryByRuleViewController>();
  none->setRuleCode("");
  show(none);
  env_.fastForwardBy(ZuClock::seconds(2));
  // Still the one request of the first list: the empty rule code sent none, so the second list
  // stays in its initial loading state.
  EXPECT_EQ(queries(), 1u);
  EXPECT_EQ(none->statefulState(), ZuStatefulTableViewController::State::InitialLoading);
}

TEST_F(ZuLokariQueryByRuleViewControllerTest, TheSearchBarAsksForTheRecordsHoldingItsText) {
  demo_.setRule(ruleXml("FIND", {{"Broken window", "2026/01/05 10:00:00"},
                                 {"Wet floor", "2026/01/06 10:00:00"},
                                 {"Window sill", "2026/01/07 10:00:00"}}));
  list_->setRuleCode("FIND");
  show(list_);
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 3; }));
  ASSERT_TRUE(list_->searchBar());
  EXPECT_EQ(list_->tableView()->tableHeaderView(), list_->searchBar());
  // The newline at the end presses the search key.
  ASSERT_TRUE(ZuUIDriver::typeText(list_->searchBar()->searchTextField(), "window\n"));
  // "Broken window" and "Window sill" both match, so the search ignores case, and row 1 is now
  // "Window sill".
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 2; }));
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("ItemSearchText")->value(), "window");
  auto window = UIApplication::sharedApplication()->keyWindow();
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::problems(*window), "") << "the bar lies over the rows";
  auto sill = std::dynamic_pointer_cast<ZuFolderDocumentObjectCell>(
      list_->tableViewCellForRowAtIndexPath(*list_->tableView(), NSIndexPath::indexPathForRowInSection(1, 0)));
  ASSERT_TRUE(sill);
  EXPECT_EQ(sill->titleLabel()->text(), "Window sill");
  list_->searchBar()->setText("");
  list_->searchBarSearchButtonClicked(*list_->searchBar());
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 3; })) << "an empty text finds all";
  // An empty bar leaves the element out of the request altogether instead of sending it empty.
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("ItemSearchText"));

  ASSERT_TRUE(ZuUIDriver::typeText(list_->searchBar()->searchTextField(), "nothing like it\n"));
  // Three rows were shown just before, so an empty list can't be left over from an earlier state.
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().empty(); }));
  window->layoutIfNeeded();
  EXPECT_NE(ZuUIDriver::screenText().find("NoResults"), std::string::npos)
      << "a search without results says so\n" << ZuUIDriver::screenText();
  EXPECT_EQ(ZuUIDriver::screenText().find("NoNewsItems"), std::string::npos) << "not that the list is empty";
}

TEST_F(ZuLokariQueryByRuleViewControllerTest, ATappedRecordOpensItsDocumentForThatRecord) {
  demo_.setRule(ruleXml("OPEN", {{"Broken window", "2026/01/05 10:00:00"}, {"Wet floor", "2026/01/06 10:00:00"}}));
  list_->setRuleCode("OPEN");
  auto navigation = show(list_);
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 2; }));
  // Row 1 is the second record. Both records share one document, so only the record id checked
  // below tells that the right row was opened.
  ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), NSIndexPath::indexPathForRowInSection(1, 0)));
  env_.runUntilIdle();
  auto document = std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation->topViewController());
  ASSERT_TRUE(document) << "the row opens the record's document";
  EXPECT_EQ(document->folderDocumentObjectId, "{record-2}");
  EXPECT_TRUE(document->hasToForceRefreshFolderDocumentObject);
}

}  // namespace
