/*
 * Drives the record list through its real screen against a demo server and checks both what the
 * person sees and what was sent. A test usually gives the server a rule with generated records,
 * builds segments, opens the list, waits until it has loaded, and then taps, swipes, scrolls or
 * types. Time is virtual, so delays are stepped through by hand, while server answers are waited
 * for. Many checks count the rule queries sent so far, so a request too many fails a test just as
 * a missing one does. Derived fixtures add the return from a form and the creation of new records.
 */
#include "records/list/ZuFolderDocumentObjectsTableView.h"

#include "app/ZuVapraDocumentActionButtonState.h"
#include "app/ZuVariables.h"
#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/lists/KemDocumentTagCategoriesViewController.h"
#include "documents/lists/KemDocumentTagSelectedHeaderView.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "app/ZuVapraStateManager.h"
#include "app/root/testing/ZuSignInTest.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuHttpClient.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"
#include "records/list/ZuFolderDocumentObjectsHeaderView.h"
#include "ui/ZuFAB.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionHeaderView.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTestLocale.h"
#include "ui/HeskSegmentedControl.h"
#include "ui/KemLumoPeriodFilter.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuDropdownNotification.h"
#include "ui/ZuNoItemsView.h"

namespace {

constexpr const char* kForm = "{00000000-0000-0000-0001-000000000004}";

// Pads the number with zeros to twelve characters, so 2 gives an id ending in 000000000002. An int
// prints as at most eleven characters, so the number of zeros never drops below one.
std::string recordId(int n) { return "{00000000-0000-0000-0009-" + std::string(12 - std::to_string(n).size(), '0') + std::to_string(n) + "}"; }

// The code and value go into the XML as they are, without escaping, so callers must pass text free
// of markup characters such as < and &.
std::string valueXml(const std::string& code, const std::string& value) {
  return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">" + code +
         "</Attribute><Attribute Name=\"DocumentPropertyValue\">" + value + "</Attribute></Class>";
}

// A rule of `count` records "Record <n>", their status by `statusOf`, each
// with a counter at 4; `extra` adds values of a record.
std::string ruleXml(const std::string& code, int count, const std::function<std::string(int)>& statusOf,
                    const std::function<std::string(int)>& extra = nullptr) {
  std::string xml = "<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">" + code +
                    "</Attribute><Attribute Name=\"IsReadOnly\">false</Attribute><ClassList Name=\"FolderDocumentObjects\">";
  // Records are numbered from 1 while rows count from 0: in an unsectioned list that shows the
  // server's order, record 2 stands on row 1.
  for (int n = 1; n <= count; ++n) {
    xml += "<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">" + std::string(kForm) +
           "</Attribute><Attribute Name=\"FolderDocumentObjectId\">" + recordId(n) +
           "</Attribute><Attribute Name=\"FolderDocumentObjectCreateTime\">2026/01/05 10:00:00:000</Attribute>"
           "<ClassList Name=\"DocumentPropertyValues\">" + valueXml("Title", "Record " + std::to_string(n)) +
           valueXml("Status", statusOf(n)) + valueXml("Counter", "4") + (extra ? extra(n) : "") + "</ClassList></Class>";
  }
  return xml + "</ClassList></Class>";
}

std::string open(int) { return "Open"; }

// The values of record 2 embed records 101 and 102 as its children.
std::string twoChildrenOfRecordTwo(int n) {
  // Only record 2 gets children; the empty text leaves the other records without the embedded
  // list, so one rule offers both kinds of row.
  if (n != 2) return std::string();
  // Wraps one child as a nested value: m = 1 gives record 101 with the title "Record 101". The
  // numbers from 101 keep the children apart from the parents, which start at 1.
  auto row = [](int m) {
    return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObject"
           "</Attribute><ClassList Name=\"DocumentPropertyValues\">" +
           valueXml("FolderDocumentId", kForm) + valueXml("FolderDocumentObjectId", recordId(100 + m)) +
           valueXml("Title", "Record " + std::to_string(100 + m)) + "</ClassList></Class>";
  };
  return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObjects"
         "</Attribute><ClassList Name=\"DocumentPropertyValues\">" + row(1) + row(2) + "</ClassList></Class>";
}

// Wire values as "Code=text" and nested values in brackets.
std::string wireValues(ZuClass& owner) {
  // Ends the recursion: a value without a nested list gives an empty text, and the caller then
  // writes no brackets. A value without text of its own shows as its bare code, so a cell holding
  // only a code reads "FolderDocumentObjectId".
  if (!owner.hasElement("DocumentPropertyValues")) return "";
  std::string out;
  for (const auto& v : owner.list("DocumentPropertyValues")->items()) {
    if (!out.empty()) out += " ";
    out += std::string(v->attribute("DocumentPropertyCode")->value());
    if (auto text = v->attribute("DocumentPropertyValue")->optionalValue()) out += "=" + std::string(*text);
    if (auto nested = wireValues(*v); !nested.empty()) out += "[" + nested + "]";
  }
  return out;
}

// Base of the list tests: it signs on, opens a list from a configuration, and reads the result
// back as short texts. openList must run before the helpers that read the rows, the badges or the
// table, since they go through list_.
class ZuFolderDocumentObjectsTableViewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
  }

  // Sets only a name and a rule; the options a test is about are put on the returned item. The
  // item is shared with the list, so a test can also look at it or change it after opening.
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfigItem> segment(const std::string& name,
                                                                           const std::string& rule) {
    auto item = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
    item->configItemDisplayName = name;
    item->ruleCode = rule;
    return item;
  }

  // Replaces the screen, the navigation controller and the list together, so a test may call it
  // again in a loop and the helpers then read the newest list.
  void openList(std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config) {
    screen_ = std::make_shared<ZuFolderDocumentObjectsViewController>(std::move(config));
    navigation_ = show(screen_);
    list_ = screen_->folderDocumentObjectsTableView();
  }

  // Counts the rule queries of any list, badge queries included. Tests that go on after earlier
  // traffic therefore take the count first and compare with that count plus one.
  std::size_t queries() const { return received({"QueryByRule"}).size(); }

  // The rows' titles, sections apart by " | ".
  std::string rows() const {
    // Asks the list itself for its sections, not the drawn cells, so rows that are scrolled out of
    // sight count too. With records 2 and 4 in the first section and 1 in the second the result is
    // "2 4 | 1".
    auto& table = *list_->tableView();
    std::string out;
    for (std::int64_t s = 0; s < list_->numberOfSectionsInTableView(table); ++s) {
      if (s > 0) out += " |";
      for (const auto& record : list_->getFolderDocumentObjectsWithSection(s)) {
        // Cuts off the seven characters of "Record ", so "Record 12" becomes "12". The title must
        // be at least seven characters long, or substr throws; the helper fits only records made
        // by ruleXml.
        out += (out.empty() ? "" : " ") + record->getDocumentPropertyValueWithPropertyCode("Title").substr(7);
      }
    }
    return out;
  }

  // The empty text stands for both cases, no badges at all and no badge on this segment.
  std::string badge(std::int64_t index) const {
    const auto& badges = list_->segmentedControl()->badgeViews();
    if (!badges || !badges->count(index)) return "";
    return badges->at(index)->titleLabel()->text();
  }

  // Lays the window out first, so that the content size includes rows that have just arrived. The
  // scroll takes a distance, not a position: with content of 1000, no inset, a height of 600 and
  // an offset of 100, the bottom offset is 400 and the distance 300.
  bool scrollToEnd() {
    auto table = list_->tableView();
    UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
    const CGFloat bottom = table->contentSize().height + table->contentInsetBottom() - table->height();
    return ZuUIDriver::scroll(table, {0, bottom - table->contentOffset().y});
  }

  std::shared_ptr<ZuFolderDocumentObjectsViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
  // The list the helpers read; usually the one of screen_, but a test that drills down may point
  // it at the nested list.
  std::shared_ptr<ZuFolderDocumentObjectsTableView> list_;
};

// The item asks for a badge, yet with one segment there is no strip to carry it. The single query
// is the one that loads the rows; a second would be a count that nobody can see.
TEST_F(ZuFolderDocumentObjectsTableViewTest, OneSegmentShowsNoStripAndAsksForNoBadges) {
  demo_.setRule(ruleXml("ONE", 3, open));
  auto only = segment("Only", "ONE");
  only->hasItemCountBadge = true;
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({only}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  EXPECT_EQ(rows(), "1 2 3");
  EXPECT_TRUE(list_->stateSegmentedControlView()->isHidden());
  EXPECT_EQ(queries(), 1u) << "no badge query";
  EXPECT_EQ(screen_->navigationItem()->title(), "Only");
}

// Follows the queries of two segments: the count for the badges on opening, the first load of the
// second segment when it is tapped, and no further load on going back to the first.
TEST_F(ZuFolderDocumentObjectsTableViewTest, TwoSegmentsCountTheirRecordsAsBadgesAndKeepTheirRows) {
  demo_.setRule(ruleXml("FIRST", 3, open));
  demo_.setRule(ruleXml("EMPTY", 0, open));
  auto first = segment("First", "FIRST");
  auto empty = segment("Empty", "EMPTY");
  first->hasItemCountBadge = empty->hasItemCountBadge = true;
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems("Records", {first, empty}));
  // Three queries are one page for the segment shown first and one badge query for each of the two
  // segments. The rows are waited for as well, since a request counted as sent may not have been
  // answered yet.
  ASSERT_TRUE(waitFor([&] { return queries() == 3 && rows() == "1 2 3"; })) << rows();
  EXPECT_FALSE(list_->stateSegmentedControlView()->isHidden());
  // A count of zero shows no badge, not a "0".
  EXPECT_EQ(badge(1), "");
  // A badge query asks for every record.
  const auto sent = demo_.received();
  // A query without MaxRowCount is one for every record, which is how the two badge queries are
  // told from the page query.
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const auto& request) {
                            return request.operation == "QueryByRule" && !request.message->hasElement("MaxRowCount");
                          }),
            2);
  EXPECT_EQ(badge(0), "3");

  ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 1));
  ASSERT_TRUE(waitFor([&] { return queries() == 4; }));
  // Gives any late request a second to go out before the rows are read; the rule holds no records,
  // so the rows stay empty.
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(rows(), "");
  ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 0));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(queries(), 4u) << "a segment shown before keeps its rows";
  EXPECT_EQ(rows(), "1 2 3");
}

// Twelve records in pages of five come as 5, 5 and 2, so the list grows from 5 to 10 and then 12.
// The skip count of each request must equal the number of rows already loaded.
TEST_F(ZuFolderDocumentObjectsTableViewTest, ScrollingToTheEndPagesAndAFirstPageStartsPagingAgain) {
  demo_.setRule(ruleXml("TWELVE", 12, open));
  auto item = segment("Twelve", "TWELVE");
  item->maxRowCount = 5;
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 5; }));
  std::vector<std::string> skips;
  for (std::size_t shown : {10u, 12u}) {
    SCOPED_TRACE(shown);
    ASSERT_TRUE(scrollToEnd());
    ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == shown; }));
    // Read once the page has been added, so the last request is the one that brought it: skip 5
    // for the rows up to 10, skip 10 for the rows up to 12.
    skips.emplace_back(demo_.lastReceived("QueryByRule")->attribute("SkipRowCount")->value());
  }
  EXPECT_EQ(skips, (std::vector<std::string>{"5", "10"}));
  // The list has taken the last page, so the flag that allows another request is off; the scroll
  // below must then send nothing.
  EXPECT_FALSE(item->canLoadMore);
  const auto asked = queries();
  ASSERT_TRUE(scrollToEnd());
  // A transfer ends only once the server has its request, so a page asked for
  // would be counted by then.
  ASSERT_TRUE(waitFor([] { return ZuHttpClient::shared()->transferCount() == 0; }));
  EXPECT_EQ(queries(), asked) << "nothing after the last page";

  // A pull asks for the first page; the next page after it skips 5, not 15.
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(list_->tableView()));
  // Falling back from 12 rows to 5 shows that the first page replaced the rows instead of being
  // added to them.
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 5; }));
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("SkipRowCount"));
  ASSERT_TRUE(scrollToEnd());
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 10; }));
  // If the paging state had outlived the pull, this request would have carried a larger skip and
  // left out records 6 to 10.
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("SkipRowCount")->value(), "5");
}

// Checks both conditions of the server search apart: first the length with plenty of time, then
// the delay with enough text. The query of the opening is number 1, the search number 2, and the
// cancel number 3.
TEST_F(ZuFolderDocumentObjectsTableViewTest, TheServerSearchWaitsForTheFourthCharacterAndHalfASecond) {
  demo_.setRule(ruleXml("FIND", 12, open));
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment("Find", "FIND")}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  // The bar is brought up first and given a second to appear, because the text is typed into its
  // field as a person would do it.
  list_->displaySearchBar();
  env_.fastForwardBy(ZuClock::seconds(1));
  ASSERT_TRUE(list_->isSearchBarVisible());
  ASSERT_TRUE(ZuUIDriver::typeText(list_->searchBar()->searchTextField(), "cor"));
  // Two seconds is four times the delay, so only the length of the text can be what holds the
  // request back.
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(queries(), 1u) << "three characters send nothing";
  ASSERT_TRUE(ZuUIDriver::typeText(list_->searchBar()->searchTextField(), "d 1"));
  // The two steps lie on either side of the half second: nothing has been sent at 0.49, and at
  // 0.51 the request goes out. The delay runs from the last typing, not from the opening of the
  // bar.
  env_.fastForwardBy(ZuClock::seconds(0.49));
  EXPECT_EQ(queries(), 1u);
  env_.fastForwardBy(ZuClock::seconds(0.02));
  ASSERT_TRUE(waitFor([&] { return queries() == 2; }));
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("ItemSearchText")->value(), "cord 1");
  // The text "cord 1" lies inside "Record 1", "Record 10", "Record 11" and "Record 12", so it
  // matches in the middle of a title as well.
  ASSERT_TRUE(waitFor([&] { return rows() == "1 10 11 12"; })) << rows();

  // Cancelling clears the text and asks for every record again.
  ASSERT_TRUE(ZuUIDriver::tapText("Cancel"));
  env_.fastForwardBy(ZuClock::seconds(0.5));
  ASSERT_TRUE(waitFor([&] { return queries() == 3; }));
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("ItemSearchText"));
  EXPECT_FALSE(list_->isSearchBarVisible());
}

// Odd records are open and even ones done, so of five records 1, 3 and 5 are "Open" and 2 and 4
// are "Done". The same rows are then shown in sections, narrowed by a search on the device, and
// shown in sections again.
TEST_F(ZuFolderDocumentObjectsTableViewTest, SectionsGroupByValueAndALocalSearchNeverAsks) {
  demo_.setRule(ruleXml("MIXED", 5, [](int n) { return n % 2 ? "Open" : "Done"; }));
  auto item = segment("Mixed", "MIXED");
  item->setHasLocalSearch(true);
  item->sectionsConfig = ZuFolderDocumentObjectsTableViewSectionsConfig::configWithDocumentPropertyCode("Status");
  using Section = ZuFolderDocumentObjectsTableViewSectionsConfigItem;
  // No record has the status "Closed", which makes this the section that must disappear. "Done"
  // and "Any" overlap on purpose: records 2 and 4 belong to both.
  auto closed = Section::configItemWithSectionTitleDocumentPropertyValue("Closed", "Closed");
  auto done = Section::configItemWithSectionTitleDocumentPropertyValue("Done", "Done");
  auto any = Section::configItemWithSectionTitleDocumentPropertyValues("Any", {"Open", "Done"});
  done->showSectionItemCount = true;
  for (const auto& section : {closed, done, any}) item->sectionsConfig->addConfigItem(section);
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  EXPECT_EQ(rows(), "2 4 | 1 2 3 4 5") << "the empty section hides; a record can be in two";
  // Section numbers count only the sections shown. "Closed" comes first in the configuration but
  // has no records, so "Done" is section 0 and "Any" is section 1. The header reads just "Any",
  // since only "Done" asks for a count of its rows.
  auto header = std::dynamic_pointer_cast<ZuFolderDocumentObjectsTableViewSectionHeaderView>(
      list_->tableViewViewForHeaderInSection(*list_->tableView(), 1));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->headerViewTitleLabel()->text(), "Any");

  // The spaces around the text do not keep it from matching. While the search is on, the sections
  // give way to one plain list, which is why no separator stands in the result.
  list_->searchBarTextDidChange(*list_->searchBar(), " Record 3 ");
  EXPECT_EQ(rows(), "3");
  list_->searchBarTextDidChange(*list_->searchBar(), "nothing");
  // A search without matches still leaves one section with no rows, and its footer carries the
  // view that says so.
  EXPECT_EQ(list_->tableViewNumberOfRowsInSection(*list_->tableView(), 0), 0);
  EXPECT_EQ(list_->tableViewViewForFooterInSection(*list_->tableView(), 0),
            std::static_pointer_cast<UIView>(list_->noResultsView()));
  list_->searchBarTextDidChange(*list_->searchBar(), "");
  // Two seconds is longer than the half second a server search waits, so a request held back by
  // that delay would have shown up in the count.
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(queries(), 1u) << "a local search never asks the server";
  EXPECT_EQ(rows(), "2 4 | 1 2 3 4 5");
}

// Follows one swipe from the button to the request and the reload, then a delete on the other
// side. The right side has an action of its own; the left has none and so falls back to the delete
// button.
TEST_F(ZuFolderDocumentObjectsTableViewTest, ASwipeChangesTheRecordByItsRuleAndADeleteRemovesIt) {
  demo_.setRule(ruleXml("TASKS", 3, open));
  auto item = segment("Tasks", "TASKS");
  auto done = ZuFolderDocumentObjectsTableViewSwipeConfigItem::configItem();
  done->swipeName = "Done";
  done->swipeRuleCode = "SetTaskDone";
  done->swipeDocumentPropertyCode = "Status";
  done->swipeDocumentPropertyValue = "Done";
  // Asks for a reload of the whole list after the change; without it only the swiped row would be
  // redrawn and the query count below would stay at 1.
  done->swipeUpdateType = ZuFolderDocumentObjectsTableViewSwipeConfigItem::kReloadList;
  done->setSwipeDirection(ZuFolderDocumentObjectsTableViewSwipeConfigItem::kRight);
  item->swipeConfig = ZuFolderDocumentObjectsTableViewSwipeConfig::configWithConfigItems({done});
  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
  // Two ids stand for two levels drilled through before this list. They come back in the request
  // as two cells under FolderDocumentObjectParents.
  config->addSelectedFolderDocumentObjectId("{P1}");
  config->addSelectedFolderDocumentObjectId("{P2}");
  openList(config);
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));

  // Row 1 holds record 2, the record the request below must name.
  auto buttons = ZuUIDriver::swipeRow(list_->tableView(), {0, 1}, false);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(ZuUIDriver::textOfView(*buttons[0]), "Done");
  ASSERT_TRUE(ZuUIDriver::tap(buttons[0]));
  // Waits for the change and for the second query, the first being the load on opening. The reload
  // starts only after the answer to the change, so both being there means the order has been gone
  // through.
  ASSERT_TRUE(waitFor([&] { return receivedOperation("Set") && queries() == 2; }));
  auto set = demo_.lastReceived("Set");
  EXPECT_EQ(set->attribute("FolderDocumentObjectId")->value(), recordId(2));
  EXPECT_EQ(set->attribute("RuleCode")->value(), "SetTaskDone");
  EXPECT_EQ(set->attribute("DocumentVersionNumber")->value(), "1");
  // One drill-path cell per id; the record manager sends a row without its text.
  EXPECT_EQ(wireValues(*set), "Title=Record 2 Status=Done Counter=4 "
                              "FolderDocumentObjectParents[FolderDocumentObjectId FolderDocumentObjectId]");
  EXPECT_EQ(list_->tableView()->lastRowAnimation(), UITableViewRowAnimation::Fade);
  EXPECT_TRUE(list_->tableView()->swipeActionButtons().empty()) << "the buttons go once the change is done";
  // The status is read again from the reloaded records, so it shows that the new value reached the
  // server and came back.
  EXPECT_EQ(list_->folderDocumentObjects()[1]->getDocumentPropertyValueWithPropertyCode("Status"), "Done")
      << "the reload shows the server's record";

  // No left action: a left swipe offers the delete button.
  auto remove = ZuUIDriver::swipeRowToDelete(list_->tableView(), {0, 0});
  ASSERT_TRUE(remove);
  EXPECT_EQ(ZuUIDriver::textOfView(*remove), "Delete");
  ASSERT_TRUE(ZuUIDriver::tap(remove));
  // Record 1 leaves the rows only through the load that follows the delete, so the rows are waited
  // for together with the request.
  ASSERT_TRUE(waitFor([&] { return receivedOperation("Delete") && rows() == "2 3"; })) << rows();
  EXPECT_EQ(demo_.lastReceived("Delete")->attribute("FolderDocumentObjectId")->value(), recordId(1));
}

// Asks the list for cells directly, so each answer follows the type set on the item at that
// moment. Type 43 has no cell of its own and gives the default cell; setting the type to 0 on the
// same item gives the dynamic cell without opening the list again.
TEST_F(ZuFolderDocumentObjectsTableViewTest, TypesWithoutACellShowTheDefaultCell) {
  demo_.setRule(ruleXml("PLAIN", 1, open));
  auto item = segment("Plain", "PLAIN");
  item->tableViewCellType = 43;
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  auto cell = list_->tableViewCellForRowAtIndexPath(*list_->tableView(), {0, 0});
  EXPECT_EQ(cell->reuseIdentifier(), "DefaultCell");
  item->tableViewCellType = 0;
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuFolderDocumentObjectDynamicTableViewCell>(
      list_->tableViewCellForRowAtIndexPath(*list_->tableView(), {0, 0})));
}

// The Ovu transport rows: a title and a two-line "From:"/"To:" slot.
TEST_F(ZuFolderDocumentObjectsTableViewTest, RowsWithoutAHeightOfTheirOwnTakeTheHeightOfTheirSlots) {
  // Only record 2 has addresses. For record 1 the route slot stays empty, so the same
  // configuration gives a tall row and one with just a title.
  demo_.setRule(ruleXml("ROUTES", 2, open, [](int n) {
    return n == 2 ? valueXml("FromAddress", "Quay 4") + valueXml("ToAddress", "Depot") : std::string();
  }));
  using Slot = ZuFolderDocumentObjectDynamicTableViewCellConfigItem;
  auto title = Slot::configItem();
  title->documentPropertyCode = "Title";
  auto route = Slot::configItem();
  route->item = ZuFolderDocumentObjectDynamicTableViewCellItem::MainLabelCenter;
  // One slot shows two properties: each code in the format is replaced by its value, so "From:
  // FromAddress" becomes "From: Quay 4". The line break in the format needs the two lines allowed
  // below.
  route->documentPropertyCodes = std::vector<std::string>{"FromAddress", "ToAddress"};
  route->documentPropertyValueFormat = "From: FromAddress\nTo: ToAddress";
  route->numberOfLines = 2;
  auto item = segment("Routes", "ROUTES");
  item->cellConfig = ZuFolderDocumentObjectDynamicTableViewCellConfig::configWithConfigItems({title, route});
  // The three segments differ only in what decides the height: the slots, a fixed height of 60,
  // and a cell class that does not size itself. They share one rule, so the records are the same
  // in each.
  auto fixed = segment("Fixed", "ROUTES");
  fixed->cellConfig = item->cellConfig;
  fixed->tableViewCellHeight = 60;
  auto plain = segment("Plain", "ROUTES");
  plain->tableViewCellType = 6;  // no row class: the list's plain "DefaultCell"
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item, fixed, plain}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  auto table = list_->tableView();
  UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  EXPECT_EQ(table->rowHeight(), UITableViewAutomaticDimension);
  EXPECT_EQ(table->estimatedRowHeight(), 100);

  auto cell = std::dynamic_pointer_cast<ZuFolderDocumentObjectDynamicTableViewCell>(table->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(cell);
  const auto& lines = cell->mainLabelCenter();
  ASSERT_EQ(lines->text(), "From: Quay 4\nTo: Depot");
  // The label's bounds are converted into the cell's coordinates, since the label may lie inside
  // other views. The cell must end 15 below the label's lower edge.
  const CGRect shown = lines->convertRectToView(lines->bounds(), cell.get());
  EXPECT_EQ(cell->frame().height(), shown.maxY() + 15) << "both lines show above the bottom inset";
  const CGFloat titleOnly = table->rectForRowAtIndexPath({0, 0}).height();
  // An empty slot adds no height: the row of record 1 is the title label with 15 above and 15
  // below.
  EXPECT_EQ(titleOnly, 15 + cell->mainLabelTop()->frame().height() + 15);
  EXPECT_GT(cell->frame().height(), titleOnly);

  // Switches by the list's own call instead of a tap; the layout pass after it lets the table
  // measure the rows for the new segment.
  list_->loadConfigItemWithIndex(1);
  UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  for (std::int64_t row : {0, 1}) {
    SCOPED_TRACE(row);
    // A height set on the segment wins over the content, so the row with two address lines is 60
    // high as well.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, row}).height(), 60);
  }

  // A row whose class does not size itself takes the platform's standard
  // height, as any row of automatic height without content that sets one.
  list_->loadConfigItemWithIndex(2);
  UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  EXPECT_EQ(table->rowHeight(), UITableViewAutomaticDimension);
  for (std::int64_t row : {0, 1}) {
    SCOPED_TRACE(row);
    auto cell = table->cellForRowAtIndexPath({0, row});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier().value_or(""), "DefaultCell");
    EXPECT_EQ(table->rectForRowAtIndexPath({0, row}).height(), UITableViewCell::kStandardHeight);
  }
}

// Opens the form of the first row and comes back with the form's list action.
class ZuFolderDocumentObjectsReturnTest : public ZuFolderDocumentObjectsTableViewTest {
 protected:
  // Opens row 0, sets the action as the form would, and pops the form. The state must be set after
  // the form has opened and before the pop, because the list reads it on its return. ASSERT macros
  // need a void function and leave only this helper when they fail, not the calling test.
  void openFormAndReturnWith(std::int64_t buttonAction, const std::string& code, const std::string& value) {
    ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), {0, 0}));
    EXPECT_TRUE(list_->tableView()->cellForRowAtIndexPath({0, 0})->accessoryView()) << "a spinner while it opens";
    // A short step of virtual time is enough for the form to be pushed; the loop is then run until
    // idle, so that the form's own loading is over before the state is set.
    env_.fastForwardBy(ZuClock::seconds(0.05));
    ASSERT_TRUE(std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation_->topViewController()));
    env_.runUntilIdle();
    ZuVapraStateManager::setDocumentActionButtonState(
        ZuVapraDocumentActionButtonState::documentActionButtonStateWithButtonActionDocumentPropertyCodeDocumentPropertyValue(
            buttonAction, code, value));
    // Taken right before the return, so queries made while opening the list and the form do not
    // count towards what the return causes.
    asked_ = queries();
    // Without animation, so the list has handled the return by the time the helper ends and the
    // rows can be checked at once.
    navigation_->popViewControllerAnimated(false);
  }
  // The number of rule queries before the return; the tests expect exactly one more once the list
  // reloads.
  std::size_t asked_ = 0;
};

// Separates the two effects of the remove action: the row goes from the records on the device
// first, and only then does the query go out. The rows are read without waiting, so they cannot be
// the server's answer.
TEST_F(ZuFolderDocumentObjectsReturnTest, ARemoveActionDropsTheRowAtOnceThenReloads) {
  demo_.setRule(ruleXml("FORMS", 3, open));
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment("Forms", "FORMS")}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  openFormAndReturnWith(0, "App.Action", "ListObject.Remove");
  EXPECT_EQ(rows(), "2 3") << "gone before the server answers";
  EXPECT_FALSE(list_->isEditingFolderDocumentObject());
  ASSERT_TRUE(waitFor([&] { return queries() == asked_ + 1; }));
}

// The row goes at once here too, but the reload is held back until the outbox reports that it is
// empty. Otherwise the query could overtake the saved form and bring back old data.
TEST_F(ZuFolderDocumentObjectsReturnTest, AFormThatWaitsForSavingReloadsWhenTheOutboxIsEmpty) {
  demo_.setRule(ruleXml("FORMS", 3, open));
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment("Forms", "FORMS")}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  openFormAndReturnWith(ZuVapraDocumentActionButtonState::kWaitForSaving, "App.Action", "ListObject.Remove");
  EXPECT_EQ(rows(), "2 3");
  // Two seconds without a query show that the reload hangs on the notification and not on a timer.
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(queries(), asked_) << "it waits for the outbox";
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("NotificationOutboxIsEmpty", nullptr, {});
  ASSERT_TRUE(waitFor([&] { return queries() == asked_ + 1; }));
  // The wish to refresh is used up by one reload, so a later notice of an empty outbox does not
  // load the list again for this form.
  EXPECT_FALSE(list_->shouldRefreshUponEmptyOutbox());
}

// The property to count is named by the action's value, here "Counter". Each record starts at 4,
// so an increase shows 5 and a decrease 3.
TEST_F(ZuFolderDocumentObjectsReturnTest, CounterActionsCountTheRecordUpOrDown) {
  struct Case {
    const char* action;
    const char* counter;
  } cases[] = {{"App.CounterIncrease", "5"}, {"App.CounterDecrease", "3"}};
  demo_.setRule(ruleXml("COUNT", 1, open));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // The counts of the device's store: hold the reload so that the changed row shows.
    openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment("Count", "COUNT")}));
    // The list opened for the second case loads its records anew. Its counter is 4 again and not
    // 5, because the count of the first case changed only the record held by the first list.
    ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
    openFormAndReturnWith(0, c.action, "Counter");
    EXPECT_EQ(list_->folderDocumentObjects().front()->getDocumentPropertyValueWithPropertyCode("Counter"), c.counter);
    ASSERT_TRUE(waitFor([&] { return queries() == asked_ + 1; }));
  }
}

// A row of an item with a nested configuration opens another list instead of a form. Record 2
// brings its children along, so the nested list has its two rows without a query.
TEST_F(ZuFolderDocumentObjectsTableViewTest, ARowDrillsIntoItsEmbeddedRecordsAndBackForgetsIt) {
  demo_.setRule(ruleXml("PARENTS", 2, open, twoChildrenOfRecordTwo));
  auto item = segment("Parents", "PARENTS");
  auto child = segment("Children", "CHILDREN");
  // This configuration is what makes the rows drill down. It is filled with the chosen record's id
  // and the record itself on the way in, and its ids are emptied on the way back.
  item->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({child});
  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
  openList(config);
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  const auto asked = queries();
  // Row 1 is record 2, the one with the embedded children.
  ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), {0, 1}));
  env_.runUntilIdle();
  auto nested = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
  ASSERT_TRUE(nested);
  EXPECT_EQ(item->config->selectedFolderDocumentObjectIds, std::vector<std::string>{recordId(2)});
  EXPECT_EQ(item->config->parentFolderDocumentObject->folderDocumentObjectId(), recordId(2));
  ASSERT_EQ(nested->folderDocumentObjectsTableView()->folderDocumentObjects().size(), 2u);
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(nested->navigationItem()->title(), "Children");
  // A second has passed since the nested list opened, so a query sent a little later than the rows
  // appeared would be counted as well.
  EXPECT_EQ(queries(), asked) << "the embedded records show without asking";
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  // If the id stayed behind, the next row opened would add its own id to it and give a path with
  // two records instead of one.
  EXPECT_TRUE(item->config->selectedFolderDocumentObjectIds.empty());
  EXPECT_EQ(navigation_->topViewController(), screen_);
}

// A level of a tree (the tree's root rule, no rule of its own) is given its
// rows by the record above it, or asks the tree for them. Opening one record
// with no rows, then another with rows, must never ask a next page without a
// rule: the first level's paging is not the second's.
TEST_F(ZuFolderDocumentObjectsTableViewTest, ATreeLevelNeverAsksAPageWithoutTheTreesRule) {
  demo_.setRule(ruleXml("TREE", 2, open, twoChildrenOfRecordTwo));
  auto projects = segment("Projects", "TREE");
  // Has a root rule but no rule of its own. The page size of 1 matters: any row already fills a
  // page, so reaching the end of the list would tempt it to ask for the next one.
  auto objects = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  objects->configItemDisplayName = "Objects";
  objects->rootRuleCode = "TREE";
  objects->maxRowCount = 1;
  projects->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({objects});
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({projects}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  // Kept because list_ moves to the nested list inside the loop, while the row to open is always
  // chosen in the top list.
  auto top = list_;
  auto ruleCodesAsked = [&] {
    std::vector<std::string> codes;
    for (const auto& request : demo_.received()) {
      if (request.operation != "QueryByRule") continue;
      auto code = request.message->hasElement("RuleCode") ? request.message->attribute("RuleCode")->optionalValue()
                                                            : std::nullopt;
      codes.emplace_back(code ? std::string(*code) : "<none>");
    }
    return codes;
  };
  struct Step {
    const char* name;
    std::int64_t row;
    std::size_t rows;    // the level's rows
    std::size_t asked;   // pages asked in all, each with the tree's rule
  };
  // The order is the point: both steps use the same nested item, so whatever the first level
  // leaves behind in it is still there for the second. The count runs on: 1 query for the top
  // list, 2 after the first step, and still 2 after the second.
  const Step steps[] = {
      {"a record without objects: its level asks the tree", 0, 0, 2},
      {"a record with objects: they come with it, no page is asked", 1, 2, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(ZuUIDriver::selectRow(top->tableView(), {0, step.row}));
    env_.runUntilIdle();
    auto nested = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
    ASSERT_TRUE(nested);
    list_ = nested->folderDocumentObjectsTableView();
    // The number of queries is waited for before the rows, because the first step expects no rows
    // and that would already hold before the answer.
    ASSERT_TRUE(waitFor([&] { return ruleCodesAsked().size() == step.asked; }));
    ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == step.rows; }));
    // Tries to provoke the next page; the checks after it make sure that none was asked without
    // the rule.
    ASSERT_TRUE(scrollToEnd());
    // A transfer ends only once the server has its request.
    ASSERT_TRUE(waitFor([] { return ZuHttpClient::shared()->transferCount() == 0; }));
    env_.runUntilIdle();
    // Builds the expected list by repeating the tree's rule, so for two queries it is "TREE",
    // "TREE".
    EXPECT_EQ(ruleCodesAsked(), std::vector<std::string>(step.asked, "TREE"));
    // A refused page would have told the person so in a banner; none may be on the screen.
    EXPECT_FALSE(ZuUIDriver::findViewOfType<ZuDropdownNotification>()) << ZuUIDriver::screenText();
    ASSERT_TRUE(ZuUIDriver::goBack());
    env_.runUntilIdle();
  }
}

// A page that fails tells the person in words; the server's own text goes
// to the device log only.
TEST_F(ZuFolderDocumentObjectsTableViewTest, AFailedPageSaysSoInWordsWithoutTheServersText) {
  // Twelve records with five to a page leave a next page to fail in the second case.
  demo_.setRule(ruleXml("TWELVE", 12, open));
  auto item = segment("Twelve", "TWELVE");
  item->maxRowCount = 5;
  // Stands for technical text from the server. The check below looks for "ruleCode", a word that
  // occurs in it but not in the sentences meant for the person.
  const std::string reason = "Attribute 'ruleCode' can not be nil or empty";
  struct Case {
    const char* name;
    bool nextPage;
    const char* words;
  };
  const Case cases[] = {
      {"the first page", false, "The list could not be loaded. Pull it down to try again."},
      {"the next page", true, "The next rows could not be loaded. Pull the list down to try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The failure is armed before the list opens, so that it hits the first query. For the next
    // page it is armed only after five rows have come in, or it would hit the first page instead.
    if (!c.nextPage) demo_.failNext("QueryByRule", 1, ZuDevServer::Response::fault("Rule", "Demo", reason));
    openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
    if (c.nextPage) {
      ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 5; }));
      demo_.failNext("QueryByRule", 1, ZuDevServer::Response::fault("Rule", "Demo", reason));
      ASSERT_TRUE(scrollToEnd());
    }
    ASSERT_TRUE(waitFor([] { return ZuUIDriver::findViewOfType<ZuDropdownNotification>() != nullptr; }));
    const std::string shown = ZuUIDriver::screenText();
    EXPECT_NE(shown.find(c.words), std::string::npos) << shown;
    EXPECT_EQ(shown.find("ruleCode"), std::string::npos) << shown;
    // The banner must be gone before the next case starts, since the wait for a banner would
    // otherwise be met by the old one.
    env_.fastForwardBy(ZuClock::seconds(6));  // the banner goes
  }
}

// A record's form shown as a segment of its drill-down fills the list's
// width, whether the list opens on it or a tap on its segment shows it.
TEST_F(ZuFolderDocumentObjectsTableViewTest, ARecordsFormSegmentFillsTheListsWidth) {
  struct Case {
    const char* name;
    bool formFirst;
  };
  demo_.setRule(ruleXml("PARENTS", 1, open));
  for (const Case& c : {Case{"the segment the list opens on", true}, Case{"a segment tapped", false}}) {
    SCOPED_TRACE(c.name);
    auto form = segment("Form", "");
    // Makes the segment show the record's own form, so it needs no rule code.
    form->displayMode = ZuFolderDocumentObjectsTableViewConfigItem::kDisplayModeDocument;
    auto lines = segment("Lines", "LINES");
    auto item = segment("Parents", "PARENTS");
    item->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems(
        c.formFirst ? std::vector{form, lines} : std::vector{lines, form});
    openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
    ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
    ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), {0, 0}));
    env_.runUntilIdle();
    auto nested = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
    ASSERT_TRUE(nested);
    auto records = nested->folderDocumentObjectsTableView();
    if (!c.formFirst) {
      // In this case the lines come first, so the form is the segment with index 1.
      ASSERT_TRUE(ZuUIDriver::tapSegment(records->segmentedControl(), 1));
    }
    // The viewer is made for the segment and gets its active view later; the layout is checked
    // only once there is something to measure.
    ASSERT_TRUE(waitFor([&] { return form->documentViewer && form->documentViewer->activeView(); }));
    auto window = UIApplication::sharedApplication()->keyWindow();
    window->layoutIfNeeded();
    // The helper answers with a text about content that has no width, so an empty text means that
    // it found none.
    EXPECT_EQ(ZuLayoutCheck::contentAtNoWidth(*window), "");
  }
}

// Two reasons to reload come together: the notice of an empty outbox while the list is covered,
// and the child's mark on the way back. Only the second may lead to a query.
TEST_F(ZuFolderDocumentObjectsTableViewTest, AChildThatChangedDataRefetchesItsParentOnceAndACoveredListHearsNoOutbox) {
  demo_.setRule(ruleXml("PARENTS", 2, open));
  auto item = segment("Parents", "PARENTS");
  auto child = segment("Children", "PARENTS");
  item->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({child});
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), {0, 0}));
  auto nested = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
  ASSERT_TRUE(nested);
  ASSERT_TRUE(waitFor([&] { return nested->folderDocumentObjectsTableView()->isInitialized(); }));
  // Set by hand in place of a change made in the child list.
  child->shouldRefreshParentFolderDocumentObjects = true;
  auto asked = queries();
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("NotificationOutboxIsEmpty", nullptr, {});
  // The outbox notice was posted just before, while the parent was still covered. Had the parent
  // reacted to it, the notice and the return would have made two queries.
  navigation_->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return queries() == asked + 1; }));
  // The mark is cleared when it has been acted on, so going into the child and back without a
  // change does not load the parent again.
  EXPECT_FALSE(child->shouldRefreshParentFolderDocumentObjects);
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("RuleCode")->value(), "PARENTS");
}

}  // namespace

namespace {

// The navigation bar's buttons: each by its artwork, else its title.
std::string barButtons(const std::vector<std::shared_ptr<UIBarButtonItem>>& items) {
  std::string out;
  for (const auto& item : items) {
    // Artwork comes before the title, so a button with both shows its image name. A button with
    // neither adds an empty text, which leaves an extra space or nothing.
    out += (out.empty() ? "" : " ") + (item->imageName().empty() ? item->title().value_or("") : item->imageName());
  }
  return out;
}

// A rule request's properties as "Code=value", nested ones left out.
std::string ruleProperties(ZuClass& request) {
  std::string out;
  // A request without properties gives the empty text, the same as one whose properties have no
  // values; the tests use it to say that no dates were sent.
  if (!request.hasElement("Properties")) return out;
  for (const auto& property : request.list("Properties")->items()) {
    auto value = property->attribute("PropertyValue")->optionalValue();
    if (!value) continue;
    out += (out.empty() ? "" : " ") + std::string(property->attribute("PropertyCode")->value()) + "=" + std::string(*value);
  }
  return out;
}

// A parent record with a fixed id and no values. Tests pass it in the configuration and look for
// the id ending in 500 where the list should hand the parent on.
std::shared_ptr<ZuFolderDocumentObject> siteRecord() {
  return std::make_shared<ZuFolderDocumentObject>(kForm, "{00000000-0000-0000-0009-000000000500}",
                                                  std::chrono::system_clock::time_point{},
                                                  ZuFolderDocumentObject::Values{});
}

// The first text field or editable text view that is still empty.
std::shared_ptr<UIView> emptyTextField() {
  // Each call looks again, so once the first field has been typed into, the next call finds the
  // following one. Text views that cannot be edited are passed over, since an empty one would
  // otherwise be taken for a field to fill.
  return ZuUIDriver::findView([](const UIView& view) {
    if (auto field = dynamic_cast<const UITextField*>(&view)) return field->text().empty();
    auto text = dynamic_cast<const UITextView*>(&view);
    return text && text->isEditable() && text->text().empty();
  });
}

// Checks the order in the bar: the search button, then the segment's own buttons, then the tag
// filter. It runs once with the default search artwork and once with the name set in the bundle's
// information.
TEST_F(ZuFolderDocumentObjectsTableViewTest, EachSegmentPutsItsButtonsIntoTheBar) {
  struct Case {
    const char* name;
    std::optional<std::string> searchIcon;
    const char* right;
  } cases[] = {
      {"default search artwork", std::nullopt, "IconNavigationBarSearch IconRefresh Export IconNavigationBarFilter"},
      {"the edition's search artwork", "IconZoom", "IconZoom IconRefresh Export IconNavigationBarFilter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.searchIcon) bundle_.setObjectForInfoDictionaryKey("NavigationBarSearchIconName", *c.searchIcon);
    demo_.setRule(ruleXml("ONE", 1, open));
    using Bar = ZuFolderDocumentObjectsTableViewBarButtonItem;
    std::vector<std::string> pressed;
    // Writes down which entry was pressed and for which parent, which shows that the handler gets
    // the configuration's parent record.
    const auto press = [&pressed](Bar& entry, const std::shared_ptr<ZuFolderDocumentObject>& parent) {
      pressed.push_back(entry.barButtonItemName + " for " + (parent ? parent->folderDocumentObjectId() : "none"));
    };
    auto first = segment("First", "ONE");
    // Both kinds of search are switched on, and the bar must still hold only one search button.
    first->setHasLocalSearch(true);
    first->hasSearch = true;
    auto refresh = Bar::barButtonItemWithBarButtonItemImageNameOnDidSelectBarButtonItem("IconRefresh", press);
    refresh->barButtonItemName = "Refresh";
    // Three entries: one known by its image, one by its name, and one with neither. The last must
    // not reach the bar, which is why the expected text has only two between search and filter.
    first->rightBarButtonItems = std::vector<std::shared_ptr<Bar>>{
        refresh, Bar::barButtonItemWithBarButtonItemNameOnDidSelectBarButtonItem("Export", press), Bar::barButtonItem()};
    first->leftBarButtonItems = std::vector<std::shared_ptr<Bar>>(
        1, Bar::barButtonItemWithBarButtonItemNameOnDidSelectBarButtonItem("Close", press));
    // A document type for tags is what brings in the filter button at the end of the bar.
    first->setDocumentTagsDocumentTypeCode("Form");
    auto second = segment("Second", "ONE");
    second->hasSearch = false;
    auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({first, second});
    config->parentFolderDocumentObject = siteRecord();
    openList(config);
    ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
    auto& bar = *screen_->navigationItem();
    EXPECT_EQ(barButtons(bar.rightBarButtonItems()), c.right) << "one search button for both searches";
    EXPECT_EQ(barButtons(bar.leftBarButtonItems()), "Close");
    EXPECT_EQ(navigation_->navigationBar()->shadowImage()->size(), CGSizeZero) << "no line under the bar";
    ASSERT_TRUE(ZuUIDriver::tapText("Export"));
    EXPECT_EQ(pressed, std::vector<std::string>{"Export for {00000000-0000-0000-0009-000000000500}"});

    ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 1));
    // The second segment has no search, no buttons and no tag type, so the right side is emptied
    // when it is shown.
    EXPECT_EQ(barButtons(bar.rightBarButtonItems()), "");
    EXPECT_EQ(barButtons(bar.leftBarButtonItems()), "Close") << "a segment without left buttons keeps them";
    ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 0));
    // The test bundle has no artwork: the filter button is pressed, not tapped.
    bar.rightBarButtonItems().back()->performAction();
    env_.runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<KemDocumentTagCategoriesViewController>(navigation_->topViewController()));
  }
}

TEST_F(ZuFolderDocumentObjectsTableViewTest, TheWeekOfThePeriodFilterGoesWithEveryQuery) {
  // The week and the label depend on the time zone and the language, so both are fixed here
  // instead of being taken from the machine.
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  demo_.setRule(ruleXml("WEEK", 2, open));
  auto week = segment("Week", "WEEK");
  week->hasPeriodFilter = true;
  week->periodFilterDateFromPropertyCode = "From";
  week->periodFilterDateToPropertyCode = "To";
  auto all = segment("All", "WEEK");
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({week, all}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  list_->layoutIfNeeded();
  // The virtual clock starts on Friday 1 March 2024.
  EXPECT_EQ(ruleProperties(*demo_.lastReceived("QueryByRule")), "From=2024/02/26 To=2024/03/03");
  EXPECT_EQ(list_->periodFilterView()->frame().height(), 48);
  EXPECT_EQ(list_->periodFilterView()->frame().origin.y, ZuFolderDocumentObjectsTableView::kSegmentStripHeight);
  // The filter lies between the segment strip and the table, so the table starts 48 lower while it
  // shows.
  EXPECT_EQ(list_->tableView()->frame().origin.y, ZuFolderDocumentObjectsTableView::kSegmentStripHeight + 48);

  const auto asked = queries();
  ASSERT_TRUE(ZuUIDriver::tap(list_->periodFilter()->nextWeekButton()));
  ASSERT_TRUE(waitFor([&] { return queries() == asked + 1; }));
  // One step forward moves both ends by seven days, to 4 and 10 March.
  EXPECT_EQ(ruleProperties(*demo_.lastReceived("QueryByRule")), "From=2024/03/04 To=2024/03/10");
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("SkipRowCount")) << "the first page again";

  // A segment without the filter hides it and sends no dates; the week is kept.
  ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 1));
  ASSERT_TRUE(waitFor([&] { return queries() == asked + 2; }));
  list_->layoutIfNeeded();
  EXPECT_EQ(list_->periodFilterView()->frame().height(), 0);
  EXPECT_EQ(ruleProperties(*demo_.lastReceived("QueryByRule")), "");
  ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 0));
  list_->layoutIfNeeded();
  EXPECT_EQ(list_->periodFilterView()->frame().height(), 48);
  // The label still shows the week chosen before the other segment was visited, so hiding the
  // filter does not reset it.
  EXPECT_EQ(list_->periodFilter()->periodLabel()->text(), "04 March - 10 March");
}

// Follows a chosen tag through the list: into the query, into a row of its own above the records,
// and out again when it is cleared. That row shifts the records by one, which matters for counting
// and for taps.
TEST_F(ZuFolderDocumentObjectsTableViewTest, SelectedTagsNarrowTheQueryAndShowAsTheFirstRowUntilCleared) {
  auto store = ZuStatic::lokari()->getFolderDocumentManager();
  bool cached = false;
  // The categories are fetched first because the lookup below reads what the manager already
  // holds; the callback only tells that the answer is in.
  store->queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
      "Form", std::nullopt, [&](const auto&, const auto&) { cached = true; });
  ASSERT_TRUE(waitFor([&] { return cached; }));
  auto categories = store->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId("Form", "");
  ASSERT_TRUE(categories && !categories->empty());
  const auto safety = categories->front()->documentTags.front();
  // Chosen before the list opens, so that the first query is already narrowed.
  store->setSelectedDocumentTagSelected(safety, true);

  auto item = segment("Incidents", "QueryIncidents");
  item->setDocumentTagsDocumentTypeCode("Form");
  // Counts the answers, to be compared with the queries sent. The two can be compared because the
  // list has a single segment, whose callback does the counting.
  std::size_t answered = 0;
  item->onDidLoadFolderDocumentObjects = [&](const auto&) { ++answered; };
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  auto sent = demo_.lastReceived("QueryByRule");
  ASSERT_TRUE(sent->hasElement("FilterDocumentTags"));
  EXPECT_EQ(sent->list("FilterDocumentTags")->itemAt(0)->attribute("DocumentTagId")->value(), safety->documentTagId());
  auto& table = *list_->tableView();
  EXPECT_TRUE(list_->hasSelectedDocumentTags());
  EXPECT_EQ(list_->tableViewNumberOfRowsInSection(table, 0), 3) << "the tags' row and two records";
  auto tagsCell = list_->tableViewCellForRowAtIndexPath(table, {0, 0});
  // The strip is placed inside the cell of row 0, and that row cannot be edited since it stands
  // for no record.
  EXPECT_EQ(list_->documentTagsSelectedView()->superview(), tagsCell->contentView());
  EXPECT_FALSE(list_->tableViewCanEditRowAtIndexPath(table, {0, 0}));

  // The first record is on row 1: a tap there opens its form.
  const auto beforeForm = queries();
  ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), {0, 1}));
  env_.fastForwardBy(ZuClock::seconds(0.05));
  auto form = std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation_->topViewController());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->folderDocumentObjectId, "{00000000-0000-0000-0005-000000000001}");
  navigation_->popViewControllerAnimated(false);
  // The return reloads the tagged list; its answer must be in before the chip changes the query.
  ASSERT_TRUE(waitFor([&] { return queries() > beforeForm && answered == queries(); }));

  // Clearing the chip deselects the tag and asks the server for every record.
  auto chip = ZuUIDriver::findViewOfType<KemDocumentTagSelectedHeaderView>(list_->documentTagsSelectedView());
  ASSERT_TRUE(chip);
  const auto asked = queries();
  ASSERT_TRUE(ZuUIDriver::tap(chip->documentTagsButton()));
  // A new query alone is not enough: the three records without the filter must have arrived, where
  // two were shown before.
  ASSERT_TRUE(waitFor([&] { return queries() > asked && list_->folderDocumentObjects().size() == 3; }));
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("FilterDocumentTags"));
  EXPECT_FALSE(list_->hasSelectedDocumentTags());
  // Three rows as before, but for another reason: earlier they were the tags' row and two records,
  // now they are three records and no tags' row.
  EXPECT_EQ(list_->tableViewNumberOfRowsInSection(table, 0), 3);
}

// The demo's visits, whose forms of type "Visit" lie in its root folder.
class ZuFolderDocumentObjectsNewRecordTest : public ZuFolderDocumentObjectsTableViewTest {
 protected:
  // The organisation is set after signing on and before any list opens, because its root folder is
  // the folder in which the list looks for forms.
  void SetUp() override {
    ZuFolderDocumentObjectsTableViewTest::SetUp();
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationRootFolderId = "{00000000-0000-0000-0000-000000000001}";
    ZuVariables::setSelectedOrganisation(organisation);
  }

  // The type code decides which forms can create a record in the segment; a code without forms
  // leaves it without an add button.
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfigItem> visits(const std::string& typeCode) {
    auto item = segment("Visits", "QueryVisits");
    item->createDocumentTypeCode = typeCode;
    return item;
  }

  std::vector<std::shared_ptr<ZuClass>> formQueries() const {
    // Keeps only the document queries that filter on a type, so that other document queries do not
    // disturb the count.
    std::vector<std::shared_ptr<ZuClass>> asked;
    for (const auto& request : demo_.received()) {
      if (request.operation == "QueryDocuments" && request.message->hasElement("FilterDocumentTypeCode")) {
        asked.push_back(request.message);
      }
    }
    return asked;
  }
};

// With the replies held, a second request could go out only if the list did not wait for the
// first. Once they are released, the second must follow.
TEST_F(ZuFolderDocumentObjectsNewRecordTest, TheFormsOfEachSegmentAreAskedForOneAfterTheOther) {
  // A held request wakes the loop, so the wait for it ends by the server's signal.
  demo_.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
  // Must come before the list opens, or the first reply could already be through.
  demo_.holdReplies();
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({visits("Visit"), visits("Nothing")}));
  ASSERT_TRUE(waitFor([&] { return formQueries().size() == 1; }));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(formQueries().size(), 1u) << "the second waits for the first reply";
  demo_.releaseReplies();
  ASSERT_TRUE(waitFor([&] { return formQueries().size() == 2; }));
  auto first = formQueries().front();
  EXPECT_EQ(first->attribute("FilterDocumentTypeCode")->value(), "Visit");
  EXPECT_EQ(first->attribute("FolderDocumentSortDirection")->value(), "0");
  EXPECT_EQ(first->attribute("FolderDocumentSortOrder")->value(), "2");
  // Max and skip -1 ask for every form: the store sends no paging then.
  EXPECT_FALSE(first->hasElement("MaxRowCount"));
  EXPECT_FALSE(first->hasElement("SkipRowCount"));
  EXPECT_EQ(first->list("FilterFolders")->itemAt(0)->attribute("FolderId")->value(),
            "{00000000-0000-0000-0000-000000000001}");
  EXPECT_EQ(formQueries().back()->attribute("FilterDocumentTypeCode")->value(), "Nothing");
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  // The first segment's form has been found, so the add button stands after the search button.
  EXPECT_EQ(barButtons(screen_->navigationItem()->rightBarButtonItems()), "IconNavigationBarSearch ic_add");
  ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 1));
  EXPECT_EQ(barButtons(screen_->navigationItem()->rightBarButtonItems()), "IconNavigationBarSearch")
      << "no form, no add button";
}

// Goes the whole way of a new record: press add, fill in the form, send it, and find the record in
// the list, tied to the parent the list was opened for.
TEST_F(ZuFolderDocumentObjectsNewRecordTest, TheAddButtonOpensTheOneFormWhoseSendCreatesARecordTheListShows) {
  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({visits("Visit")});
  config->parentFolderDocumentObject = siteRecord();
  openList(config);
  // Waits for the forms as well as the rows, because the add button appears only when the
  // segment's forms are known.
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized() && list_->selectedConfigItem()->createFolderDocuments; }));
  const auto titles = [this] {
    std::string out;
    for (const auto& record : list_->folderDocumentObjects()) {
      out += (out.empty() ? "" : ", ") + record->getDocumentPropertyValueWithPropertyCode("Title");
    }
    return out;
  };
  EXPECT_EQ(titles(), "Fire safety round, Window cleaners");
  // The test bundle has no artwork: the add button is pressed, not tapped.
  screen_->navigationItem()->rightBarButtonItems().back()->performAction();
  env_.runUntilIdle();
  auto form = std::dynamic_pointer_cast<ZuDocumentViewController>(navigation_->topViewController());
  ASSERT_TRUE(form) << "one form opens at once";
  EXPECT_EQ(form->folderDocumentId(), "{00000000-0000-0000-0001-000000000007}");
  // The parent's id goes to the form with its style, so that the record created from it can be
  // placed under that parent.
  EXPECT_EQ(form->style()->folderDocumentObjectParentId(), "{00000000-0000-0000-0009-000000000500}");
  EXPECT_TRUE(list_->isEditingFolderDocumentObject());
  ASSERT_TRUE(waitFor([&] { return ZuUIDriver::findViewWithText("Plan the visit") != nullptr; }));
  // The two texts go into the form's empty fields in turn: after the first is filled, the same
  // call finds the second.
  ASSERT_TRUE(ZuUIDriver::typeText(emptyTextField(), "Roof inspection"));
  ASSERT_TRUE(ZuUIDriver::typeText(emptyTextField(), "Main office"));
  ASSERT_TRUE(ZuUIDriver::tapText("Plan the visit"));
  // The button acts after a moment, once the answers are saved.
  env_.fastForwardBy(ZuClock::seconds(1));
  ASSERT_TRUE(waitFor([&] { return navigation_->topViewController() == screen_; })) << "the form closes once sent";
  auto created = demo_.lastReceived("Create");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->attribute("RuleCode")->value(), "CreateVisit");
  // The list has reloaded by itself after the form closed; two visits have become three.
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 3; }));
  EXPECT_EQ(titles(), "Fire safety round, Window cleaners, Roof inspection");
  EXPECT_EQ(list_->folderDocumentObjects().back()->getDocumentPropertyValueWithPropertyCode("FolderDocumentObjectParentId"),
            "{00000000-0000-0000-0009-000000000500}");
}

// With the create button in the header, the bar must not offer a second way to do the same. The
// button must open the form and must survive a rebuild of the header.
TEST_F(ZuFolderDocumentObjectsNewRecordTest, AHeaderThatShowsTheCreateButtonTakesThePlaceOfTheAddButton) {
  auto title = ZuFolderDocumentObjectsHeaderViewConfigItem::configItem();
  title->documentPropertyCode = "Title";
  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({visits("Visit")});
  config->headerViewConfig = ZuFolderDocumentObjectsHeaderViewConfig::configWithConfigItems({title});
  config->headerViewConfig->showCreateDocumentButton = true;
  auto site = siteRecord();
  // The header's one line shows the property "Title", so the parent needs a value for it.
  site->setDocumentPropertyValues({std::make_shared<ZuFolderDocumentObjectPropertyValue>("Title", "Main office")});
  config->parentFolderDocumentObject = site;
  openList(config);
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized() && list_->selectedConfigItem()->createFolderDocuments; }));
  EXPECT_EQ(barButtons(screen_->navigationItem()->rightBarButtonItems()), "IconNavigationBarSearch");
  auto header = list_->headerView();
  ASSERT_TRUE(header);
  ASSERT_TRUE(header->createDocumentButton());
  UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  // The table gives its header the height the view asks for, so the line and the button both have
  // room.
  EXPECT_EQ(list_->tableView()->tableHeaderView()->frame().height(), header->preferredHeight());
  ASSERT_TRUE(ZuUIDriver::tap(header->createDocumentButton()));
  env_.runUntilIdle();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuDocumentViewController>(navigation_->topViewController()));
  // Comes back without sending the form, so that the header can be looked at again.
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // An edition that replaced the parent record has the header show it.
  site->setDocumentPropertyValues({std::make_shared<ZuFolderDocumentObjectPropertyValue>("Title", "North warehouse")});
  // Changing the record does not redraw the header by itself; this call rebuilds it from the
  // parent's present values.
  list_->updateHeaderViewDocumentProperties();
  // Still one line: the rebuilt line takes the place of the old one instead of being added below
  // it.
  ASSERT_EQ(header->lineViews().size(), 1u);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("North warehouse", header));
  EXPECT_TRUE(header->createDocumentButton()) << "the button comes back with the rebuilt header";
}

}  // namespace
