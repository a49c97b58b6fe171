// The Gorlo first screens over the demo server: the menu by the profile's
// folders, and the project tree drilled from a project to the sixth product
// level, where a sub-product opens its form.

#include "editions/gorlo/ZuGorloProjectsViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/gorlo/KemGorloMenuViewController.h"
#include "editions/gorlo/KemGorloRootTabBarController.h"
#include "editions/gorlo/ZuGorloProjectTableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UIButton.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsHeaderView.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "runtime/NSString.h"
#include "ui/HeskSegmentedControl.h"
#include "ui/ZuNoItemsView.h"

namespace {

// Each record built below, on top or embedded, names this one FolderDocumentId.
constexpr const char* kForm = "{00000000-0000-0000-0001-000000000004}";

// Code and value go into the XML unescaped, so a text with & or < in it would break the document
// the helper builds.
std::string valueXml(const std::string& code, const std::string& value) {
  return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">" + code +
         "</Attribute><Attribute Name=\"DocumentPropertyValue\">" + value + "</Attribute></Class>";
}

// Pads the number with zeros to the twelve digits of a GUID's last group: id(5) ends in
// -000000000005. An int never has more than eleven characters, so the unsigned 12 - digits.size()
// can't wrap round. A negative n would put a minus sign in the group.
std::string id(int n) {
  const std::string digits = std::to_string(n);
  return "{00000000-0000-0000-0007-" + std::string(12 - digits.size(), '0') + digits + "}";
}

// Records of a rule, each "code:value" pairs, with embedded records.
std::string nestedXml(const std::string& embedded) {
  // No embedded records means no FolderDocumentObjects value at all, rather than one with an empty
  // list. That is how Alpha and the innermost section are built.
  if (embedded.empty()) return "";
  return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObjects"
         "</Attribute><ClassList Name=\"DocumentPropertyValues\">" + embedded + "</ClassList></Class>";
}

// An embedded record is itself a property value of its parent: its form and its id are values in
// the list, where topXml writes them as attributes. Passing another embeddedXml result as inner
// nests one level deeper, which is how Hall comes to lie in Wing and Wing in Beta.
std::string embeddedXml(int n, const std::string& code, const std::string& value, const std::string& inner = "") {
  return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">FolderDocumentObject"
         "</Attribute><ClassList Name=\"DocumentPropertyValues\">" + valueXml("FolderDocumentId", kForm) +
         valueXml("FolderDocumentObjectId", id(n)) + valueXml(code, value) + nestedXml(inner) + "</ClassList></Class>";
}

// A record directly under a rule. All of them share one create time, so that time can't tell two
// records apart in a list.
std::string topXml(int n, const std::string& values) {
  return "<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">" + std::string(kForm) +
         "</Attribute><Attribute Name=\"FolderDocumentObjectId\">" + id(n) +
         "</Attribute><Attribute Name=\"FolderDocumentObjectCreateTime\">2026/01/05 10:00:00:000</Attribute>"
         "<ClassList Name=\"DocumentPropertyValues\">" + values + "</ClassList></Class>";
}

// records is any number of topXml results put one after the other; an empty string gives a rule
// that answers with no records.
std::string ruleXml(const std::string& code, const std::string& records) {
  return "<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">" + code +
         "</Attribute><Attribute Name=\"IsReadOnly\">false</Attribute><ClassList Name=\"FolderDocumentObjects\">" +
         records + "</ClassList></Class>";
}

// Each test sets navigation_ itself, and the project tests also set screen_. The helpers read both
// without a check, so call them only after show().
class ZuGorloProjectsViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // Beta with an object and its section; Alpha without objects.
    demo_.setRule(ruleXml(
        "AppObtainObjectTree",
        topXml(1, valueXml("ProjectName", "Beta") +
                      nestedXml(embeddedXml(2, "ProjectObjectName", "Wing",
                                            embeddedXml(3, "ProjectObjectSectionName", "Hall")))) +
            topXml(4, valueXml("ProjectName", "Alpha"))));
    // One rule answers the product query at each level with the same two products, so there is
    // always a sub-product to tap, also below the last product level.
    demo_.setRule(ruleXml("AppQueryProducts", topXml(5, valueXml("ProductCode", "P-5")) +
                                                  topXml(6, valueXml("ProductCode", "P-6"))));
    // The pictures segment gets an answer without records.
    demo_.setRule(ruleXml("AppQueryProductImages", ""));
  }

  // Deeper levels are controllers of their own, each with its list, while the first list belongs
  // to screen_ itself. When the controller on top is no such level, the result is the first
  // screen's list, even if that one is covered.
  std::shared_ptr<ZuFolderDocumentObjectsTableView> top() const {
    if (auto nested = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(
            navigation_->topViewController())) {
      return nested->folderDocumentObjectsTableView();
    }
    return screen_->folderDocumentObjectsTableView();
  }

  // The segments' titles of the list on top; "" for one segment.
  std::string segments() const {
    auto list = top();
    // The titles are read only while the bar that holds the control shows.
    if (list->stateSegmentedControlView()->isHidden()) return "";
    std::string out;
    const auto& control = list->segmentedControl();
    for (std::int64_t i = 0; i < control->numberOfSegments(); ++i) {
      out += (out.empty() ? "" : " ") + control->titleForSegmentAtIndex(i).value_or("");
    }
    return out;
  }

  // Taps the row; whether a new screen came on top.
  bool tapRow(std::int64_t row) {
    // Counted before the tap, since the stack's growth is the sign that something opened,
    // whichever kind of screen it is.
    const auto before = navigation_->viewControllers().size();
    if (!ZuUIDriver::selectRow(top()->tableView(), {0, row})) return false;
    // A form opens a moment later, after the row's spinner.
    env_.fastForwardBy(ZuClock::seconds(0.05));
    return waitFor([&] { return navigation_->viewControllers().size() > before; });
  }

  bool showSegment(std::int64_t index) {
    if (!ZuUIDriver::tapSegment(top()->segmentedControl(), index)) return false;
    // Either sign is enough, so this can return before a fresh answer is in. A caller that relies
    // on a number of rows waits for that number afterwards.
    return waitFor([&] { return top()->isInitialized() || !top()->folderDocumentObjects().empty(); });
  }

  // Whether the view and every view it lies in are shown.
  static bool shown(const std::shared_ptr<UIView>& view) {
    // A view that isn't hidden itself can lie in a hidden one, so the walk goes up to the root.
    // For a null view the loop doesn't run and the last line answers false.
    for (auto at = view; at; at = at->superview()) {
      if (at->isHidden()) return false;
    }
    return view != nullptr;
  }

  std::string emptyText() const {
    // Gives the text of the first label among the direct subviews. "none" sets a missing label
    // apart from a label with an empty text.
    for (const auto& view : top()->noItemsView()->subviews()) {
      if (auto label = std::dynamic_pointer_cast<UILabel>(view)) return label->text();
    }
    return "none";
  }

  std::shared_ptr<ZuGorloProjectsViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
};

// Objects and sections come embedded in the project's record, while products are queried, so only
// the product lists are waited for. The trace runs from Beta to Wing to Hall, then through six
// products to a form.
TEST_F(ZuGorloProjectsViewControllerTest, AProjectDrillsThroughItsObjectAndSectionToTheSixthProductLevel) {
  ASSERT_TRUE(logOnAnonymously());
  screen_ = std::make_shared<ZuGorloProjectsViewController>();
  navigation_ = show(screen_);
  ASSERT_TRUE(waitFor([&] { return screen_->folderDocumentObjectsTableView()->isInitialized(); }));
  // The count stands at its maximum before a single tap, because loading the view builds the
  // product levels in one go.
  EXPECT_EQ(screen_->productsCurrentRecurrenceCount(), ZuGorloProjectsViewController::kProductsMaximumRecurrenceCount);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuGorloProjectTableViewCell>(
      top()->tableViewCellForRowAtIndexPath(*top()->tableView(), {0, 0})));

  // Row 0 is Beta, as in the rule; sorting by name would have put Alpha here.
  ASSERT_TRUE(tapRow(0));
  EXPECT_EQ(top()->folderDocumentObjects().size(), 1u) << "Beta's object, without asking";
  ASSERT_TRUE(tapRow(0));
  EXPECT_EQ(top()->folderDocumentObjects().size(), 1u) << "Wing's section";
  ASSERT_TRUE(tapRow(0));
  ASSERT_TRUE(waitFor([&] { return top()->folderDocumentObjects().size() == 2; }));
  EXPECT_EQ(segments(), "Producten Sectie");
  ASSERT_TRUE(showSegment(1));
  EXPECT_FALSE(shown(top()->headerView())) << "the section's form alone";
  // Back to the products, as the loop's first tap needs their list on top.
  ASSERT_TRUE(showSegment(0));

  const auto stack = navigation_->viewControllers().size();
  // Six product levels, then the sixth level's sub-product.
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("product level " + std::to_string(level));
    if (level > 1) {
      ASSERT_TRUE(showSegment(2));
      ASSERT_TRUE(waitFor([&] { return top()->folderDocumentObjects().size() == 2; }));
    }
    ASSERT_TRUE(tapRow(0));
    // The seventh tap opens a form, which has no segments to check.
    if (level == 7) break;
    EXPECT_EQ(segments(), "Product Afbeeldingen Producten");
    EXPECT_EQ(top()->selectedConfigItem()->configItemDisplayName, "Product") << "a product opens on its form";
  }
  // One push for each round: six product screens and the form.
  ASSERT_EQ(navigation_->viewControllers().size(), stack + 7);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation_->topViewController()))
      << "the sixth level's sub-product opens its form";
}

TEST_F(ZuGorloProjectsViewControllerTest, AProjectWithoutObjectsSaysSoWithTheEditionsText) {
  ASSERT_TRUE(logOnAnonymously());
  screen_ = std::make_shared<ZuGorloProjectsViewController>();
  navigation_ = show(screen_);
  ASSERT_TRUE(waitFor([&] { return screen_->folderDocumentObjectsTableView()->isInitialized(); }));
  // Row 1 is Alpha, whose record has no nested list.
  ASSERT_TRUE(tapRow(1));
  // With no records to come, isInitialized is the only sign that the list is ready.
  ASSERT_TRUE(waitFor([&] { return top()->isInitialized(); }));
  EXPECT_TRUE(top()->folderDocumentObjects().empty());
  EXPECT_EQ(emptyText(), "GORLOEmptyTableViewText");
}

TEST_F(ZuGorloProjectsViewControllerTest, TheMenuShowsTheFoldersTheProfileEnablesAndTheContactLast) {
  // The demo's profile enables the outbox; the inbox only for an account.
  // The menu is built from the profile, which arrives after logging on.
  ASSERT_TRUE(logOnAnonymously());
  ASSERT_TRUE(waitFor([this] { return library()->isOutboxEnabled(); }));
  auto tabs = std::make_shared<KemGorloRootTabBarController>();
  // screen_ stays null in this test, so top() and the helpers built on it can't be used here.
  navigation_ = show(tabs);
  // Frames are compared below, so the layout has to be done first.
  UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  auto menu = std::dynamic_pointer_cast<KemGorloMenuViewController>(tabs->viewControllers().front());
  ASSERT_TRUE(menu);
  std::string tiles;
  for (const auto& view : menu->dashboardViews()) {
    tiles += (tiles.empty() ? "" : " ") + std::to_string(view->dashboardItem()->dashboardItemType) + ":" +
             view->dashboardItem()->dashboardItemTitle;
  }
  // The numbers are the items' types and not their places in the menu.
  EXPECT_EQ(tiles, "0:SideMenuRowProjects 2:SideMenuRowOutbox 4:SideMenuRowContact");
  const auto& views = menu->dashboardViews();
  ASSERT_EQ(views.size(), 3u);
  // Two columns take three gaps of 15: left, middle and right. At a width of 375 a tile is (375 -
  // 45) / 2 = 165 wide and the second starts at 195.
  const CGFloat width = (menu->menuItemsView()->width() - 45) / 2;
  EXPECT_NEAR(views[1]->frame().origin.x, 15 + width + 15, 0.01);
  EXPECT_NEAR(views[2]->frame().origin.x, 15, 0.01) << "contact alone at the left";
  EXPECT_NEAR(views[2]->frame().origin.y, 15 + 90 + 15, 0.01);
  EXPECT_NEAR(views[2]->frame().size.width, width, 0.01);
  // The last row sets the height: 120 for its top, 90 for the tile and 15 below make 225.
  EXPECT_NEAR(menu->menuItemsView()->height(), views[2]->frame().origin.y + 90 + 15, 0.01);

  std::string titles;
  for (const auto& item : tabs->tabBar()->items()) titles += (titles.empty() ? "" : " ") + item->title.value_or("");
  EXPECT_EQ(titles, "KEMWTabBarItemMenu SideMenuRowAboutPemvik SideMenuRowMyAccount");

  // The demo organisation has no contact document: the tap opens nothing
  // and the next tile still opens.
  const auto stack = navigation_->viewControllers().size();
  ASSERT_TRUE(ZuUIDriver::tap(views[2]->dashboardItemButton()));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->viewControllers().size(), stack);
  // A selection left standing after a tap that opened nothing would hold back the next tile.
  EXPECT_FALSE(menu->hasSelectedDashboardItem());
  ASSERT_TRUE(ZuUIDriver::tap(views[0]->dashboardItemButton()));
  env_.runUntilIdle();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuGorloProjectsViewController>(navigation_->topViewController()));
}

}  // namespace
