// The tag filter screens inside the assembled app against the demo
// organisation, whose News type has the category "Topics" (Welcome, Events),
// and the strip of chips that shows a list's selection.
#include <gtest/gtest.h>

#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/lists/KemDocumentTagCategoriesViewController.h"
#include "documents/lists/KemDocumentTagCategoryTableViewCell.h"
#include "documents/lists/KemDocumentTagFilteredList.h"
#include "documents/lists/KemDocumentTagSelectedHeaderView.h"
#include "documents/lists/KemDocumentTagTableViewCell.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"
#include "documents/lists/KemDocumentTagsViewController.h"
#include "documents/lists/testing/ZuSignedInListTest.h"
#include "platform/uikit/UIScreen.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuViewController.h"

namespace {

// A list screen that filters by the selected tags.
class FilteredList : public ZuViewController, public KemDocumentTagFilteredList {};

// Makes a tag that does not come from the store. Given the id of one of the demo's tags it stands
// for that tag, which the clearing test relies on.
std::shared_ptr<ZuDocumentTag> tag(const std::string& id, const std::string& name) {
  return std::make_shared<ZuDocumentTag>(id, name, "News");
}

// Signs in through ZuSignedInListTest and adds ways to read a table row and the stored selection.
class KemDocumentTagFiltersTest : public ZuSignedInListTest {
 protected:
  // Asked of the app's root on each call, the same way the screens get their store.
  static std::shared_ptr<ZuFolderDocumentManager> store() { return ZuStatic::lokari()->getFolderDocumentManager(); }

  template <class Cell>
  std::shared_ptr<Cell> rowAt(UITableView& table, std::int64_t row) {
    // Lays the window out first, so that rows changed by a reload have their cells before one is
    // asked for. The result is null when the row has no cell or its cell is of another class.
    table.window()->layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, 0)));
  }

  // Reads the selection from the store and not from the screens. Each name is followed by a space,
  // so one selected tag gives "Events ". Tags outside the cached News categories do not show up,
  // and nothing cached gives "".
  std::string selectedNames() {
    std::string names;
    for (const auto& category : store()
                                    ->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId("News", std::nullopt)
                                    .value_or(ZuFolderDocumentManager::DocumentTagCategories{})) {
      for (const auto& chosen : store()->getSelectedDocumentTagsWithDocumentTagCategory(*category)) {
        names += chosen->documentTagName() + " ";
      }
    }
    return names;
  }
};

// Follows the whole path: categories, tags, back to the categories, and apply from the tags screen
// to the list. The list sits at the bottom of the stack because apply looks for a filtered list to
// return to.
TEST_F(KemDocumentTagFiltersTest, APersonPicksTagsOfACategoryAndTheCategoryRowNamesThemInItsOwnOrder) {
  auto list = std::make_shared<FilteredList>();
  auto navigation = show(list);
  auto filters = std::make_shared<KemDocumentTagCategoriesViewController>();
  filters->setFilterDocumentTypeCode("News");
  navigation->pushViewControllerAnimated(filters, false);
  // Before the loop runs, so that the demo's answer (from its own thread)
  // cannot have come yet.
  EXPECT_FALSE(filters->hasLoaded()) << "nothing cached yet";
  EXPECT_NE(filters->tableViewViewForFooterInSection(*filters->tableView(), 0), filters->emptyTableView())
      << "no empty text before the server answered";
  // The row count turns from 0 to 1 when the demo's answer has been stored and the table reloaded.
  ASSERT_TRUE(waitFor([&] { return filters->tableView()->numberOfRowsInSection(0) == 1; }));
  EXPECT_EQ(filters->title(), "Filters");
  EXPECT_EQ(filters->clearFiltersButton()->currentTitle(), "FiltersClear");
  EXPECT_EQ(filters->submitFiltersButton()->currentTitle(), "FiltersApply");
  auto topics = rowAt<KemDocumentTagCategoryTableViewCell>(*filters->tableView(), 0);
  ASSERT_TRUE(topics);
  // With nothing selected yet, the name stands in the centred label and the raised one is hidden.
  EXPECT_EQ(topics->categoryNameCenteredLabel()->text(), "Topics");
  EXPECT_FALSE(topics->categoryNameCenteredLabel()->isHidden());
  EXPECT_TRUE(topics->categoryNameTopLabel()->isHidden());

  ASSERT_TRUE(ZuUIDriver::selectRow(filters->tableView(), {0, 0}));
  // Choosing a row pushes the tags screen with an animation, so the clock is moved on before the
  // top screen is read.
  env_.fastForwardBy(ZuClock::seconds(1));
  auto tags = std::dynamic_pointer_cast<KemDocumentTagsViewController>(navigation->topViewController());
  ASSERT_TRUE(tags);
  ASSERT_EQ(tags->tableView()->numberOfRowsInSection(0), 2);
  // Events by its switch, then Welcome by its row: both flip the stored selection.
  auto events = rowAt<KemDocumentTagTableViewCell>(*tags->tableView(), 1);
  ASSERT_TRUE(events);
  EXPECT_EQ(events->documentTagNameLabel()->text(), "Events");
  ASSERT_TRUE(ZuUIDriver::tap(events->documentTagSwitch()));
  // The switch writes to the store at once, before any apply.
  EXPECT_EQ(selectedNames(), "Events ");
  ASSERT_TRUE(ZuUIDriver::selectRow(tags->tableView(), {0, 0}));
  // Events was chosen first, yet Welcome comes first: the order is that of the tags and not of the
  // taps.
  EXPECT_EQ(selectedNames(), "Welcome Events ");
  EXPECT_TRUE(rowAt<KemDocumentTagTableViewCell>(*tags->tableView(), 0)->documentTagSwitch()->isOn());
  picture("tag-filter-tags");

  // Back on the categories, asked again: selected names in the category's order.
  navigation->popViewControllerAnimated(false);
  // The row is fetched anew on each try, because a reload may put another cell in its place. An
  // empty label means the selection has not been drawn yet.
  ASSERT_TRUE(waitFor([&] {
    topics = rowAt<KemDocumentTagCategoryTableViewCell>(*filters->tableView(), 0);
    return topics && !topics->selectedDocumentTagsLabel()->text().empty();
  }));
  EXPECT_EQ(topics->selectedDocumentTagsLabel()->text(), "Welcome, Events");
  // The two name labels have swapped compared with the first look at this row.
  EXPECT_FALSE(topics->categoryNameTopLabel()->isHidden());
  EXPECT_TRUE(topics->categoryNameCenteredLabel()->isHidden());
  picture("tag-filter-categories");

  // Apply on a category returns to the list, past the categories.
  ASSERT_TRUE(ZuUIDriver::selectRow(filters->tableView(), {0, 0}));
  env_.fastForwardBy(ZuClock::seconds(1));
  tags = std::dynamic_pointer_cast<KemDocumentTagsViewController>(navigation->topViewController());
  ASSERT_TRUE(tags);
  ASSERT_TRUE(ZuUIDriver::tap(tags->submitFiltersButton()));
  env_.runUntilIdle();
  // Two screens are passed over in one step, while apply on the categories screen pops a single
  // one.
  EXPECT_EQ(navigation->topViewController(), list);
  EXPECT_EQ(selectedNames(), "Welcome Events ") << "apply writes nothing";
}

// Sets three tags directly in the store: two that belong to the demo's Topics category and one
// that belongs to none. Each clear button is then checked for what it removes and what it leaves.
TEST_F(KemDocumentTagFiltersTest, ClearingACategoryKeepsTheOthersAndClearingTheTypeRemovesAll) {
  auto welcome = tag("{00000000-0000-0000-0002-000000000001}", "Welcome");
  auto events = tag("{00000000-0000-0000-0002-000000000003}", "Events");
  auto other = tag("{00000000-0000-0000-0002-0000000000ff}", "Elsewhere");
  auto list = std::make_shared<FilteredList>();
  auto navigation = show(list);
  auto filters = std::make_shared<KemDocumentTagCategoriesViewController>();
  filters->setFilterDocumentTypeCode("News");
  navigation->pushViewControllerAnimated(filters, false);
  // The categories have to be cached before the type is cleared, since clearing works on the
  // cached ones.
  ASSERT_TRUE(waitFor([&] { return filters->tableView()->numberOfRowsInSection(0) == 1; }));
  for (const auto& chosen : {welcome, events, other}) store()->setSelectedDocumentTagSelected(chosen, true);

  auto tags = std::make_shared<KemDocumentTagsViewController>();
  // Hands over Events alone, so this screen's clear button has one tag to remove and Welcome has
  // to survive it.
  tags->setDocumentTags({events});
  navigation->pushViewControllerAnimated(tags, false);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::tap(tags->clearFiltersButton()));
  EXPECT_FALSE(store()->isSelectedDocumentTag(*events));
  EXPECT_TRUE(store()->isSelectedDocumentTag(*welcome));
  // The row's switch must follow the store after clearing.
  EXPECT_FALSE(rowAt<KemDocumentTagTableViewCell>(*tags->tableView(), 0)->documentTagSwitch()->isOn());
  // Takes the list off the stack, so that apply finds no screen to return to.
  navigation->setViewControllersAnimated({filters, tags}, false);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::tap(tags->submitFiltersButton()));
  EXPECT_EQ(navigation->topViewController(), tags) << "no filtered list on the stack: apply does nothing";
  // Puts the list back underneath for the second half; the pop that follows uncovers the
  // categories.
  navigation->setViewControllersAnimated({list, filters, tags}, false);

  navigation->popViewControllerAnimated(false);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::tap(filters->clearFiltersButton()));
  EXPECT_FALSE(store()->isSelectedDocumentTag(*welcome));
  // The tag of no category outlives both clear buttons, which shows that clearing the type does
  // not empty the whole selection.
  EXPECT_TRUE(store()->isSelectedDocumentTag(*other)) << "not a tag of the type's categories";
  ASSERT_TRUE(ZuUIDriver::tap(filters->submitFiltersButton()));
  env_.runUntilIdle();
  EXPECT_EQ(navigation->topViewController(), list);
}

// Covers a refresh that fails while rows are cached, and a type for which the answer holds no
// categories.
TEST_F(KemDocumentTagFiltersTest, AFailedQueryKeepsTheRowsAndAnEmptyAnswerSaysSo) {
  auto filters = std::make_shared<KemDocumentTagCategoriesViewController>();
  filters->setFilterDocumentTypeCode("News");
  auto navigation = show(filters);
  // Waits for the first answer, which fills the cache the second screen starts from.
  ASSERT_TRUE(waitFor([&] { return filters->tableView()->numberOfRowsInSection(0) == 1; }));

  // Cached now: a new screen shows the row at once; the failed refresh keeps it.
  demo_.failNext("QueryDocumentTagCategories", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "The server is down"));
  auto again = std::make_shared<KemDocumentTagCategoriesViewController>();
  again->setFilterDocumentTypeCode("News");
  navigation->pushViewControllerAnimated(again, false);
  env_.runUntilIdle();
  // True from viewDidLoad on, because the cache held a category.
  EXPECT_TRUE(again->hasLoaded());
  EXPECT_EQ(again->tableView()->numberOfRowsInSection(0), 1);
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  // Words for the person; the server's own reason goes to the device log.
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message().value_or(""),
            "The filters could not be loaded. Pull the list down to try again.");
  EXPECT_EQ(ZuUIDriver::presentedAlert()->title().value_or(""), "");
  // Checked again after the alert: the failed answer reloads the table but leaves the categories
  // alone.
  EXPECT_EQ(again->tableView()->numberOfRowsInSection(0), 1);
  // The spinner has to stop on failure too, or the person could not tell that the attempt is over.
  EXPECT_FALSE(again->tableViewRefreshControl()->isRefreshing());

  // A type without categories: the empty text, once answered.
  auto none = std::make_shared<KemDocumentTagCategoriesViewController>();
  none->setFilterDocumentTypeCode("NoSuchType");
  show(none);
  // With nothing cached for this type, hasLoaded() turns true when the query comes back, and from
  // then on the footer may be the empty text.
  ASSERT_TRUE(waitFor([&] { return none->hasLoaded(); }));
  EXPECT_EQ(none->tableViewViewForFooterInSection(*none->tableView(), 0), none->emptyTableView());
  EXPECT_TRUE(ZuUIDriver::findViewWithText("NoDocumentTagCategories", none->emptyTableView()));
}

// Gives the strip four categories, one of them empty, and checks the chips' places against each
// other. Text widths depend on the font, so just the margins and the minimum height are fixed
// numbers.
TEST_F(KemDocumentTagFiltersTest, TheStripWrapsChipsThatDoNotFitAndATapHandsBackTheChipsTags) {
  const CGFloat screen = UIScreen::mainScreen()->bounds().width();
  auto list = std::make_shared<FilteredList>();
  show(list);
  auto strip = std::make_shared<KemDocumentTagsSelectedView>(CGRect{0, 0, screen, 50});
  // Below the navigation bar, as a list's row.
  auto row = std::make_shared<UIView>(CGRect{0, 100, screen, 300});
  list->view()->addSubview(row);
  row->addSubview(strip);
  strip->setSelectedDocumentTagsByCategory({});
  EXPECT_EQ(strip->height(), 0) << "no chips";

  std::string cleared;
  strip->setOnDidClearDocumentTags([&](const auto& tags) {
    for (const auto& chosen : tags) cleared += chosen->documentTagName() + ";";
  });
  // Long enough not to fit on one line, which forces the chip to wrap its text and to take a row
  // of its own.
  const std::string longName(200, 'w');
  strip->setSelectedDocumentTagsByCategory(
      {{tag("{A}", "Welcome"), tag("{B}", "Events")}, {}, {tag("{C}", "Safety")}, {tag("{D}", longName)}});
  ASSERT_EQ(strip->subviews().size(), 3u) << "an empty category makes no chip";
  auto first = std::dynamic_pointer_cast<KemDocumentTagSelectedHeaderView>(strip->subviews()[0]);
  auto second = std::dynamic_pointer_cast<KemDocumentTagSelectedHeaderView>(strip->subviews()[1]);
  auto wide = std::dynamic_pointer_cast<KemDocumentTagSelectedHeaderView>(strip->subviews()[2]);
  // The casts give null for any other view class, so the frames below are read from real chips.
  ASSERT_TRUE(first && second && wide);
  EXPECT_EQ(first->documentTagsLabel()->text(), "Welcome, Events");
  EXPECT_EQ(first->frame().origin.x, 8);
  EXPECT_EQ(first->frame().origin.y, 8);
  EXPECT_EQ(first->height(), 32) << "one line keeps the minimum height";
  // The 38 points are what the chip adds to its label's width.
  EXPECT_EQ(first->width(), first->documentTagsLabel()->width() + 38);
  EXPECT_EQ(second->frame().origin.x, first->frame().maxX() + 8) << "fits beside the first";
  EXPECT_EQ(wide->frame().origin.x, 8);
  EXPECT_EQ(wide->frame().origin.y, second->frame().maxY() + 8) << "a row of its own, below the chip placed last";
  EXPECT_GT(wide->height(), 32) << "a long name wraps inside the chip";
  EXPECT_EQ(strip->width(), screen);
  // The strip ends 8 points below its last chip, the same margin as above the first.
  EXPECT_EQ(strip->height(), wide->frame().maxY() + 8);

  ASSERT_TRUE(ZuUIDriver::tap(first->documentTagsButton()));
  // The tap returns both tags of the first category in their given order, and none of the other
  // chips' tags.
  EXPECT_EQ(cleared, "Welcome;Events;");
}

// Here the wide chip comes first, with no other chip before it, and the strip is created without a
// frame.
TEST_F(KemDocumentTagFiltersTest, AChipWiderThanTheScreenStartsOnTheSecondRow) {
  auto strip = std::make_shared<KemDocumentTagsSelectedView>();
  strip->setSelectedDocumentTagsByCategory({{tag("{D}", std::string(400, 'w'))}});
  ASSERT_EQ(strip->subviews().size(), 1u);
  // Twice the margin of 8 at which the first chip of the previous test sits: the chip has moved
  // down a row although the first row stayed empty.
  EXPECT_EQ(strip->subviews()[0]->frame().origin.y, 16);
}

}  // namespace
