// The inspection and maintenance lists over the demo server: objects with
// their item types, the tasks by template type, the searches that stay on
// the device, and the title the history keeps for the chosen object.

#include "editions/inspections/ZuInspectionListsViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "documents/ZuHistoricDocument.h"
#include "editions/inspections/KemMerivoInspectionsViewController.h"
#include "editions/inspections/ZuInspectionObjectTableViewCell.h"
#include "editions/inspections/ZuInspectionTaskTableViewCell.h"
#include "editions/inspections/ZuInspectionTypeTableViewCell.h"
#include "editions/inspections/ZuWelmarInspectionsViewController.h"
#include "editions/inspections/ZuWelmarMaintenanceViewController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionHeaderView.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "records/testing/ZuTestRecord.h"
#include "ui/ZuBadge.h"
#include "ui/ZuNoItemsView.h"

namespace {

// Every generated record, nested or not, carries this one form id; records differ by their object
// id and values.
constexpr const char* kForm = "{00000000-0000-0000-0001-000000000004}";
using Pairs = ZuTestRecord::Pairs;

// Code and value go into the XML unescaped, so test data must not contain markup characters such
// as & or <.
std::string valueXml(const std::string& code, const std::string& value) {
  return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">" + code +
         "</Attribute><Attribute Name=\"DocumentPropertyValue\">" + value + "</Attribute></Class>";
}

std::string valuesXml(const Pairs& values) {
  std::string xml;
  for (const auto& [code, value] : values) xml += valueXml(code, value);
  return xml;
}

// A brace-initialised test record. The nested list holds the children that are sent inside the
// record itself, as the item types are inside an object.
struct Record {
  std::string id;
  Pairs values;
  std::vector<Record> nested;
};

// A record nested under "FolderDocumentObjects".
std::string nestedXml(const std::vector<Record>& records) {
  // Without children the record gets no "FolderDocumentObjects" value at all, rather than one with
  // an empty list.
  if (records.empty()) return "";
  std::string xml =
      "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObjects"
      "</Attribute><ClassList Name=\"DocumentPropertyValues\">";
  // Writes one level only: a child's own nested records are not followed. The ids travel here as
  // property values, whereas ruleXml writes them as attributes of the record.
  for (const auto& record : records) {
    xml += "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObject"
           "</Attribute><ClassList Name=\"DocumentPropertyValues\">" +
           valueXml("FolderDocumentId", kForm) + valueXml("FolderDocumentObjectId", record.id) +
           valuesXml(record.values) + "</ClassList></Class>";
  }
  return xml + "</ClassList></Class>";
}

// Builds the reply for one rule code. An empty record list still gives a well-formed rule with an
// empty class list, which the empty-tasks test relies on.
std::string ruleXml(const std::string& code, const std::vector<Record>& records) {
  std::string xml = "<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">" + code +
                    "</Attribute><Attribute Name=\"IsReadOnly\">false</Attribute><ClassList Name=\"FolderDocumentObjects\">";
  for (const auto& record : records) {
    xml += "<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">" + std::string(kForm) +
           "</Attribute><Attribute Name=\"FolderDocumentObjectId\">" + record.id +
           "</Attribute><Attribute Name=\"FolderDocumentObjectCreateTime\">2026/01/05 10:00:00:000</Attribute>"
           "<ClassList Name=\"DocumentPropertyValues\">" +
           valuesXml(record.values) + nestedXml(record.nested) + "</ClassList></Class>";
  }
  return xml + "</ClassList></Class>";
}

// Pads the number to the twelve digits of the last id group: 101 has three digits, gets nine zeros
// and ends as "000000000101". An int never needs more than eleven characters, so the subtraction
// cannot wrap.
std::string id(int n) {
  const std::string digits = std::to_string(n);
  return "{00000000-0000-0000-0008-" + std::string(12 - digits.size(), '0') + digits + "}";
}

// Task ids start above 100 to stay clear of objects 1 and 2 and item types 11 and 12. Number 4
// gives code "K4" and name "Template 4", so a search can hit either one separately.
Record task(int n, const std::string& templateType) {
  return {id(100 + n),
          {{"InspectionTemplateType", templateType}, {"InspectionItemCode", "K" + std::to_string(n)},
           {"InspectionTemplateName", "Template " + std::to_string(n)}},
          {}};
}

// Signs in, serves two objects from the demo server and offers helpers that read or drive
// whichever list is on top. A test sets the task rule itself before it drills to the third level.
class ZuInspectionListsViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // session.
    ASSERT_TRUE(logOnAnonymously());
    const std::vector<Record> types{{id(11), {{"InspectionItemTypeName", "Boilers"}}, {}},
                                    {id(12), {{"InspectionItemTypeName", "Fire doors"}}, {}}};
    // Both objects embed the same two item types. Only the first has a "RelationName".
    objects_ = {{id(1),
                 {{"InspectionObjectCode", "OBJ-7"}, {"RelationAddressName", "Town hall"}, {"RelationName", "City"}},
                 types},
                {id(2), {{"InspectionObjectCode", "OBJ-8"}, {"RelationAddressName", "Library"}}, types}};
    // The same objects are served under both tree rules, so the inspection and maintenance trees
    // differ only by rule code.
    demo_.setRule(ruleXml("AppObtainInspectionTree", objects_));
    demo_.setRule(ruleXml("AppObtainMaintenanceTree", objects_));
  }

  // Shows the screen and waits until its first list is initialized, since the helpers below read
  // rows straight away. ASSERT_TRUE needs a function that returns void.
  void open(const std::shared_ptr<ZuInspectionListsViewController>& screen) {
    screen_ = screen;
    navigation_ = show(screen_);
    ASSERT_TRUE(waitFor([&] { return screen_->folderDocumentObjectsTableView()->isInitialized(); }));
  }

  // The list on top of the stack.
  std::shared_ptr<ZuFolderDocumentObjectsTableView> top() const {
    // Deeper levels are view controllers of their own on the stack. When the cast fails, the first
    // level is showing and its list belongs to the host screen.
    if (auto nested = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(
            navigation_->topViewController())) {
      return nested->folderDocumentObjectsTableView();
    }
    return screen_->folderDocumentObjectsTableView();
  }

  // The shown rows by the code's value, sections apart by " | ".
  std::string rows(const std::string& code) const {
    auto list = top();
    auto& table = *list->tableView();
    std::string out;
    for (std::int64_t s = 0; s < list->numberOfSectionsInTableView(table); ++s) {
      // The bar is added before each section but the first, even for an empty section. Three
      // sections with a row only in the middle one would therefore read " | K4 |".
      if (s > 0) out += " |";
      for (const auto& record : list->getFolderDocumentObjectsWithSection(s)) {
        out += (out.empty() ? "" : " ") + record->getDocumentPropertyValueWithPropertyCode(code);
      }
    }
    return out;
  }

  // Each section's title and, when it shows one, its count badge.
  std::string sections() const {
    auto list = top();
    auto& table = *list->tableView();
    std::string out;
    for (std::int64_t s = 0; s < list->numberOfSectionsInTableView(table); ++s) {
      auto header = std::dynamic_pointer_cast<ZuFolderDocumentObjectsTableViewSectionHeaderView>(
          list->tableViewViewForHeaderInSection(table, s));
      // A section without a header view of this class adds nothing to the text.
      if (!header) continue;
      out += (out.empty() ? "" : " | ") + header->headerViewTitleLabel()->text();
      if (header->badge() && !header->badge()->isHidden()) out += " (" + std::to_string(header->itemCount()) + ")";
    }
    return out;
  }

  // Whether the top list's first row is the edition's row of that cell type, made plain.
  template <typename Row>
  bool rowIs(std::int64_t cellType) const {
    // Asks for the first row of the first section, so the list must hold one. A row of another
    // class makes the cast null and the result false.
    auto list = top();
    auto& table = *list->tableView();
    auto row = std::dynamic_pointer_cast<Row>(list->tableViewCellForRowAtIndexPath(table, {0, 0}));
    return row && row->cellType() == cellType && row->selectionStyle() == UITableViewCellSelectionStyle::None;
  }

  void search(const std::string& text) {
    auto list = top();
    list->searchBarTextDidChange(*list->searchBar(), text);
    // Moves the test clock on so that work the list delays after a text change can run before the
    // rows are read.
    env_.fastForwardBy(ZuClock::seconds(2));
  }

  bool drill(std::int64_t section, std::int64_t row) {
    // The stack size is taken before the tap, because the push is recognised by the stack growing.
    // From then on top() means the new list, and a failed tap or missing push returns false.
    const auto before = navigation_->viewControllers().size();
    if (!ZuUIDriver::selectRow(top()->tableView(), {section, row})) return false;
    if (!waitFor([&] { return navigation_->viewControllers().size() > before; })) return false;
    // Embedded rows show at once; a list that asks shows the reply.
    return waitFor([&] { return !top()->folderDocumentObjects().empty() || top()->isInitialized(); });
  }

  std::size_t queries(const std::string& rule) const {
    std::size_t count = 0;
    for (const auto& request : demo_.received()) {
      // The message is tested before its attribute is read, so a request without one is passed
      // over.
      if (request.operation == "QueryByRule" && request.message &&
          request.message->attribute("RuleCode")->value() == rule) {
        ++count;
      }
    }
    return count;
  }

  std::vector<Record> objects_;
  std::shared_ptr<ZuInspectionListsViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuInspectionListsViewControllerTest, TheThreeLevelsDrillFromObjectsToTasksAndSearchOnlyWhatIsLoaded) {
  // The template types arrive out of order, so the expected rows show grouping by section and not
  // just the order of the reply.
  demo_.setRule(ruleXml("AppObtainInspectionTaskList",
                        {task(1, "0"), task(2, "1"), task(3, "4"), task(4, "3"), task(5, "5"), task(6, "2")}));
  open(std::make_shared<ZuWelmarInspectionsViewController>());
  EXPECT_EQ(rows("RelationAddressName"), "Town hall Library");
  EXPECT_EQ(sections(), "Gebouwen");
  EXPECT_TRUE(rowIs<ZuInspectionObjectTableViewCell>(40));
  // Taken once the first list has loaded and compared again at the end: neither drilling nor
  // searching may ask for the tree again.
  const auto trees = queries("AppObtainInspectionTree");
  search("libr");
  EXPECT_EQ(rows("RelationAddressName"), "Library");
  search("");

  // Row 0 is "Town hall". Selecting it sets the history title and pushes its item types.
  ASSERT_TRUE(drill(0, 0));
  EXPECT_EQ(ZuHistoricDocument::getHistoricDocumentCustomTitle(), "OBJ-7 - Town hall");
  EXPECT_EQ(rows("InspectionItemTypeName"), "Boilers Fire doors") << "the object's own item types";
  EXPECT_EQ(sections(), "Installatie types");
  EXPECT_TRUE(rowIs<ZuInspectionTypeTableViewCell>(41));
  search("fire");
  EXPECT_EQ(rows("InspectionItemTypeName"), "Fire doors");
  search("");

  ASSERT_TRUE(drill(0, 1));
  // K2 and K6 have types 1 and 2, K1 and K4 types 0 and 3, and K5 type 5. Within a section the
  // order of the reply remains.
  EXPECT_EQ(rows("InspectionItemCode"), "K2 K6 | K1 K4 | K5") << "type 4 is in no section";
  EXPECT_EQ(sections(), "Inventarisatie & steekproeven | Inspecties (2) | Taken");
  EXPECT_TRUE(rowIs<ZuInspectionTaskTableViewCell>(42));
  const auto tasks = queries("AppObtainInspectionTaskList");
  // Opening the third level accounts for the single task query.
  EXPECT_EQ(tasks, 1u);
  search("K4");
  // No bars remain, so sections without a match are left out of the list while searching.
  EXPECT_EQ(rows("InspectionItemCode"), "K4");
  // Matches the template name rather than the item code, so the search covers more than one
  // property.
  search("Template 5");
  EXPECT_EQ(rows("InspectionItemCode"), "K5");
  EXPECT_EQ(queries("AppObtainInspectionTaskList"), tasks) << "no level searches the server";
  EXPECT_EQ(queries("AppObtainInspectionTree"), trees);
}

TEST_F(ZuInspectionListsViewControllerTest, AnEmptyTaskListSaysSoAndEachScreenHasItsTreeAndFiles) {
  demo_.setRule(ruleXml("AppObtainInspectionTaskList", {}));
  open(std::make_shared<KemMerivoInspectionsViewController>());
  ASSERT_TRUE(drill(0, 1));
  EXPECT_EQ(ZuHistoricDocument::getHistoricDocumentCustomTitle(), "OBJ-8 - Library");
  // No task rows will come, so this drill can succeed only through the initialized state of the
  // new list.
  ASSERT_TRUE(drill(0, 0));
  auto list = top();
  EXPECT_EQ(list->tableViewNumberOfRowsInSection(*list->tableView(), 0), 0);
  std::string empty;
  // The loop does not stop at the first label, so the text of the last one is what gets compared.
  for (const auto& view : list->noItemsView()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) empty = label->text();
  }
  EXPECT_EQ(empty, "U heeft momenteel geen taken meer");

  // An expected row per screen. The optional keeps "no file property" apart from any string value.
  struct Member {
    std::shared_ptr<ZuInspectionListsViewController> screen;
    const char* tree;
    std::optional<std::string> files;
  };
  // The configurations are walked level by level without showing a screen, as the builders need
  // only the set given to the constructor.
  for (const auto& m : {Member{std::make_shared<ZuWelmarInspectionsViewController>(), "AppObtainInspectionTree",
                               "InspectionProjectTaskId"},
                        Member{std::make_shared<ZuWelmarMaintenanceViewController>(), "AppObtainMaintenanceTree",
                               std::nullopt}}) {
    SCOPED_TRACE(m.tree);
    auto objects = m.screen->getInspectionObjectsConfig()->configItems.front();
    EXPECT_EQ(objects->ruleCode, m.tree);
    auto types = objects->config->configItems.front();
    EXPECT_EQ(types->rootRuleCode, m.tree);
    // The types level must have no rule of its own, since its rows come embedded in the chosen
    // object.
    EXPECT_FALSE(types->ruleCode);
    auto tasks = types->config->configItems.front();
    EXPECT_EQ(tasks->ruleCode, "AppObtainInspectionTaskList");
    EXPECT_EQ(tasks->fileSharingDocumentPropertyCode, m.files);
    EXPECT_FALSE(tasks->config) << "a task opens its form";
  }
}

TEST_F(ZuInspectionListsViewControllerTest, TheHistoryTitleJoinsCodeAndAddressNameOnlyWhenBothAreGiven) {
  struct Case {
    Pairs values;
    const char* title;
  };
  // Covers neither part, code alone, name alone and both; only the last may contain the separator.
  for (const auto& c : {Case{{}, ""}, Case{{{"InspectionObjectCode", "OBJ-7"}}, "OBJ-7"},
                        Case{{{"RelationAddressName", "Town hall"}}, "Town hall"},
                        Case{{{"InspectionObjectCode", "OBJ-7"}, {"RelationAddressName", "Town hall"}},
                             "OBJ-7 - Town hall"}}) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(ZuInspectionListsViewController::historicTitleOfObject(*ZuTestRecord::recordWithValues(c.values)),
              c.title);
  }
}

}  // namespace
