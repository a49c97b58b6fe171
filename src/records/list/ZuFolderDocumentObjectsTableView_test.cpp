#include "records/list/ZuFolderDocumentObjectsTableView.h"

#include "app/ZuVapraDocumentActionButtonState.h"
#include "app/ZuVapraStateManager.h"
#include "app/root/testing/ZuSignInTest.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITextField.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionHeaderView.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "ui/HeskSegmentedControl.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"

namespace {

constexpr const char* kForm = "{00000000-0000-0000-0001-000000000004}";

std::string recordId(int n) { return "{00000000-0000-0000-0009-" + std::string(12 - std::to_string(n).size(), '0') + std::to_string(n) + "}"; }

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

// Wire values as "Code=text" and nested values in brackets.
std::string wireValues(ZuClass& owner) {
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

class ZuFolderDocumentObjectsTableViewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
  }

  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfigItem> segment(const std::string& name,
                                                                           const std::string& rule) {
    auto item = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
    item->configItemDisplayName = name;
    item->ruleCode = rule;
    return item;
  }

  void openList(std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config) {
    screen_ = std::make_shared<ZuFolderDocumentObjectsViewController>(std::move(config));
    navigation_ = show(screen_);
    list_ = screen_->folderDocumentObjectsTableView();
  }

  std::size_t queries() const { return received({"QueryByRule"}).size(); }

  // The rows' titles, sections apart by " | ".
  std::string rows() const {
    auto& table = *list_->tableView();
    std::string out;
    for (std::int64_t s = 0; s < list_->numberOfSectionsInTableView(table); ++s) {
      if (s > 0) out += " |";
      for (const auto& record : list_->getFolderDocumentObjectsWithSection(s)) {
        out += (out.empty() ? "" : " ") + record->getDocumentPropertyValueWithPropertyCode("Title").substr(7);
      }
    }
    return out;
  }

  std::string badge(std::int64_t index) const {
    const auto& badges = list_->segmentedControl()->badgeViews();
    if (!badges || !badges->count(index)) return "";
    return badges->at(index)->titleLabel()->text();
  }

  bool scrollToEnd() {
    auto table = list_->tableView();
    UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
    const CGFloat bottom = table->contentSize().height + table->contentInsetBottom() - table->height();
    return ZuUIDriver::scroll(table, {0, bottom - table->contentOffset().y});
  }

  std::shared_ptr<ZuFolderDocumentObjectsViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<ZuFolderDocumentObjectsTableView> list_;
};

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

TEST_F(ZuFolderDocumentObjectsTableViewTest, TwoSegmentsCountTheirRecordsAsBadgesAndKeepTheirRows) {
  demo_.setRule(ruleXml("FIRST", 3, open));
  demo_.setRule(ruleXml("EMPTY", 0, open));
  auto first = segment("First", "FIRST");
  auto empty = segment("Empty", "EMPTY");
  first->hasItemCountBadge = empty->hasItemCountBadge = true;
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems("Records", {first, empty}));
  ASSERT_TRUE(waitFor([&] { return queries() == 3 && rows() == "1 2 3"; })) << rows();
  EXPECT_FALSE(list_->stateSegmentedControlView()->isHidden());
  EXPECT_EQ(badge(1), "");
  // A badge query asks for every record.
  const auto sent = demo_.received();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const auto& request) {
                            return request.operation == "QueryByRule" && !request.message->hasElement("MaxRowCount");
                          }),
            2);
  EXPECT_EQ(badge(0), "3");

  ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 1));
  ASSERT_TRUE(waitFor([&] { return queries() == 4; }));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(rows(), "");
  ASSERT_TRUE(ZuUIDriver::tapSegment(list_->segmentedControl(), 0));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(queries(), 4u) << "a segment shown before keeps its rows";
  EXPECT_EQ(rows(), "1 2 3");
}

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
    skips.emplace_back(demo_.lastReceived("QueryByRule")->attribute("SkipRowCount")->value());
  }
  EXPECT_EQ(skips, (std::vector<std::string>{"5", "10"}));
  EXPECT_FALSE(item->canLoadMore);
  const auto asked = queries();
  EXPECT_FALSE(scrollToEnd() && waitFor([&] { return queries() > asked; })) << "nothing after the last page";

  // A pull asks for the first page; the next page after it skips 5, not 15.
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(list_->tableView()));
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 5; }));
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("SkipRowCount"));
  ASSERT_TRUE(scrollToEnd());
  ASSERT_TRUE(waitFor([&] { return list_->folderDocumentObjects().size() == 10; }));
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("SkipRowCount")->value(), "5");
}

TEST_F(ZuFolderDocumentObjectsTableViewTest, TheServerSearchWaitsForTheFourthCharacterAndHalfASecond) {
  demo_.setRule(ruleXml("FIND", 12, open));
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment("Find", "FIND")}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  list_->displaySearchBar();
  env_.fastForwardBy(ZuClock::seconds(1));
  ASSERT_TRUE(list_->isSearchBarVisible());
  ASSERT_TRUE(ZuUIDriver::typeText(list_->searchBar()->searchTextField(), "cor"));
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(queries(), 1u) << "three characters send nothing";
  ASSERT_TRUE(ZuUIDriver::typeText(list_->searchBar()->searchTextField(), "d 1"));
  env_.fastForwardBy(ZuClock::seconds(0.49));
  EXPECT_EQ(queries(), 1u);
  env_.fastForwardBy(ZuClock::seconds(0.02));
  ASSERT_TRUE(waitFor([&] { return queries() == 2; }));
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("ItemSearchText")->value(), "cord 1");
  ASSERT_TRUE(waitFor([&] { return rows() == "1 10 11 12"; })) << rows();

  // Cancelling clears the text and asks for every record again.
  ASSERT_TRUE(ZuUIDriver::tapText("Cancel"));
  env_.fastForwardBy(ZuClock::seconds(0.5));
  ASSERT_TRUE(waitFor([&] { return queries() == 3; }));
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("ItemSearchText"));
  EXPECT_FALSE(list_->isSearchBarVisible());
}

TEST_F(ZuFolderDocumentObjectsTableViewTest, SectionsGroupByValueAndALocalSearchNeverAsks) {
  demo_.setRule(ruleXml("MIXED", 5, [](int n) { return n % 2 ? "Open" : "Done"; }));
  auto item = segment("Mixed", "MIXED");
  item->setHasLocalSearch(true);
  item->sectionsConfig = ZuFolderDocumentObjectsTableViewSectionsConfig::configWithDocumentPropertyCode("Status");
  using Section = ZuFolderDocumentObjectsTableViewSectionsConfigItem;
  auto closed = Section::configItemWithSectionTitleDocumentPropertyValue("Closed", "Closed");
  auto done = Section::configItemWithSectionTitleDocumentPropertyValue("Done", "Done");
  auto any = Section::configItemWithSectionTitleDocumentPropertyValues("Any", {"Open", "Done"});
  done->showSectionItemCount = true;
  for (const auto& section : {closed, done, any}) item->sectionsConfig->addConfigItem(section);
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  EXPECT_EQ(rows(), "2 4 | 1 2 3 4 5") << "the empty section hides; a record can be in two";
  auto header = std::dynamic_pointer_cast<ZuFolderDocumentObjectsTableViewSectionHeaderView>(
      list_->tableViewViewForHeaderInSection(*list_->tableView(), 1));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->headerViewTitleLabel()->text(), "Any");

  list_->searchBarTextDidChange(*list_->searchBar(), " Record 3 ");
  EXPECT_EQ(rows(), "3");
  list_->searchBarTextDidChange(*list_->searchBar(), "nothing");
  EXPECT_EQ(list_->tableViewNumberOfRowsInSection(*list_->tableView(), 0), 0);
  EXPECT_EQ(list_->tableViewViewForFooterInSection(*list_->tableView(), 0),
            std::static_pointer_cast<UIView>(list_->noResultsView()));
  list_->searchBarTextDidChange(*list_->searchBar(), "");
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(queries(), 1u) << "a local search never asks the server";
  EXPECT_EQ(rows(), "2 4 | 1 2 3 4 5");
}

TEST_F(ZuFolderDocumentObjectsTableViewTest, ASwipeChangesTheRecordByItsRuleAndADeleteRemovesIt) {
  demo_.setRule(ruleXml("TASKS", 3, open));
  auto item = segment("Tasks", "TASKS");
  auto done = ZuFolderDocumentObjectsTableViewSwipeConfigItem::configItem();
  done->swipeName = "Done";
  done->swipeRuleCode = "SetTaskDone";
  done->swipeDocumentPropertyCode = "Status";
  done->swipeDocumentPropertyValue = "Done";
  done->swipeUpdateType = ZuFolderDocumentObjectsTableViewSwipeConfigItem::kReloadList;
  done->setSwipeDirection(ZuFolderDocumentObjectsTableViewSwipeConfigItem::kRight);
  item->swipeConfig = ZuFolderDocumentObjectsTableViewSwipeConfig::configWithConfigItems({done});
  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
  config->addSelectedFolderDocumentObjectId("{P1}");
  config->addSelectedFolderDocumentObjectId("{P2}");
  openList(config);
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));

  auto buttons = ZuUIDriver::swipeRow(list_->tableView(), {0, 1}, false);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(ZuUIDriver::textOfView(*buttons[0]), "Done");
  ASSERT_TRUE(ZuUIDriver::tap(buttons[0]));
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
  EXPECT_EQ(list_->folderDocumentObjects()[1]->getDocumentPropertyValueWithPropertyCode("Status"), "Done")
      << "the reload shows the server's record";

  // No left action: a left swipe offers the delete button.
  auto remove = ZuUIDriver::swipeRowToDelete(list_->tableView(), {0, 0});
  ASSERT_TRUE(remove);
  EXPECT_EQ(ZuUIDriver::textOfView(*remove), "Delete");
  ASSERT_TRUE(ZuUIDriver::tap(remove));
  ASSERT_TRUE(waitFor([&] { return receivedOperation("Delete") && rows() == "2 3"; })) << rows();
  EXPECT_EQ(demo_.lastReceived("Delete")->attribute("FolderDocumentObjectId")->value(), recordId(1));
}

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

// Opens the form of the first row and comes back with the form's list action.
class ZuFolderDocumentObjectsReturnTest : public ZuFolderDocumentObjectsTableViewTest {
 protected:
  void openFormAndReturnWith(std::int64_t buttonAction, const std::string& code, const std::string& value) {
    ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), {0, 0}));
    EXPECT_TRUE(list_->tableView()->cellForRowAtIndexPath({0, 0})->accessoryView()) << "a spinner while it opens";
    env_.fastForwardBy(ZuClock::seconds(0.05));
    ASSERT_TRUE(std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation_->topViewController()));
    env_.runUntilIdle();
    ZuVapraStateManager::setDocumentActionButtonState(
        ZuVapraDocumentActionButtonState::documentActionButtonStateWithButtonActionDocumentPropertyCodeDocumentPropertyValue(
            buttonAction, code, value));
    asked_ = queries();
    navigation_->popViewControllerAnimated(false);
  }
  std::size_t asked_ = 0;
};

TEST_F(ZuFolderDocumentObjectsReturnTest, ARemoveActionDropsTheRowAtOnceThenReloads) {
  demo_.setRule(ruleXml("FORMS", 3, open));
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment("Forms", "FORMS")}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  openFormAndReturnWith(0, "App.Action", "ListObject.Remove");
  EXPECT_EQ(rows(), "2 3") << "gone before the server answers";
  EXPECT_FALSE(list_->isEditingFolderDocumentObject());
  ASSERT_TRUE(waitFor([&] { return queries() == asked_ + 1; }));
}

TEST_F(ZuFolderDocumentObjectsReturnTest, AFormThatWaitsForSavingReloadsWhenTheOutboxIsEmpty) {
  demo_.setRule(ruleXml("FORMS", 3, open));
  openList(ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment("Forms", "FORMS")}));
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  openFormAndReturnWith(ZuVapraDocumentActionButtonState::kWaitForSaving, "App.Action", "ListObject.Remove");
  EXPECT_EQ(rows(), "2 3");
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(queries(), asked_) << "it waits for the outbox";
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("NotificationOutboxIsEmpty", nullptr, {});
  ASSERT_TRUE(waitFor([&] { return queries() == asked_ + 1; }));
  EXPECT_FALSE(list_->shouldRefreshUponEmptyOutbox());
}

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
    ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
    openFormAndReturnWith(0, c.action, "Counter");
    EXPECT_EQ(list_->folderDocumentObjects().front()->getDocumentPropertyValueWithPropertyCode("Counter"), c.counter);
    ASSERT_TRUE(waitFor([&] { return queries() == asked_ + 1; }));
  }
}

TEST_F(ZuFolderDocumentObjectsTableViewTest, ARowDrillsIntoItsEmbeddedRecordsAndBackForgetsIt) {
  auto embedded = [](int n) {
    if (n != 2) return std::string();
    auto row = [](int m) {
      return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObject"
             "</Attribute><ClassList Name=\"DocumentPropertyValues\">" +
             valueXml("FolderDocumentId", kForm) + valueXml("FolderDocumentObjectId", recordId(100 + m)) +
             valueXml("Title", "Record " + std::to_string(100 + m)) + "</ClassList></Class>";
    };
    return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObjects"
           "</Attribute><ClassList Name=\"DocumentPropertyValues\">" + row(1) + row(2) + "</ClassList></Class>";
  };
  demo_.setRule(ruleXml("PARENTS", 2, open, embedded));
  auto item = segment("Parents", "PARENTS");
  auto child = segment("Children", "CHILDREN");
  item->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({child});
  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
  openList(config);
  ASSERT_TRUE(waitFor([&] { return list_->isInitialized(); }));
  const auto asked = queries();
  ASSERT_TRUE(ZuUIDriver::selectRow(list_->tableView(), {0, 1}));
  env_.runUntilIdle();
  auto nested = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
  ASSERT_TRUE(nested);
  EXPECT_EQ(item->config->selectedFolderDocumentObjectIds, std::vector<std::string>{recordId(2)});
  EXPECT_EQ(item->config->parentFolderDocumentObject->folderDocumentObjectId(), recordId(2));
  ASSERT_EQ(nested->folderDocumentObjectsTableView()->folderDocumentObjects().size(), 2u);
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(nested->navigationItem()->title(), "Children");
  EXPECT_EQ(queries(), asked) << "the embedded records show without asking";
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  EXPECT_TRUE(item->config->selectedFolderDocumentObjectIds.empty());
  EXPECT_EQ(navigation_->topViewController(), screen_);
}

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
  child->shouldRefreshParentFolderDocumentObjects = true;
  auto asked = queries();
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("NotificationOutboxIsEmpty", nullptr, {});
  navigation_->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return queries() == asked + 1; }));
  EXPECT_FALSE(child->shouldRefreshParentFolderDocumentObjects);
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("RuleCode")->value(), "PARENTS");
}

}  // namespace
