/*
 * Checks how the settings of a record list behave and what the views built from them show. The
 * first three tests use the configuration objects alone: defaults, setter side effects, the drill
 * path, refresh flags across nesting levels and the swipe each side offers. The others create a
 * ZuTaskEnvironment first, then read badge titles, label texts and frames. Where a test runs over
 * a table of cases, SCOPED_TRACE names the one that failed.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewBadges.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionHeaderView.h"
#include "records/list/ZuTableViewManager.h"
#include "testing/ZuTaskEnvironment.h"
#include "ui/ZuBadge.h"

namespace {

using Item = ZuFolderDocumentObjectsTableViewConfigItem;
using SwipeItem = ZuFolderDocumentObjectsTableViewSwipeConfigItem;

std::shared_ptr<SwipeItem> swipe(const char* name, const char* rule, std::int32_t direction) {
  auto item = SwipeItem::configItem();
  if (name) item->swipeName = name;
  if (rule) item->swipeRuleCode = rule;
  item->setSwipeDirection(direction);
  return item;
}

// The text a badge shows.
std::string badgeText(const UIView& view) {
  for (const auto& subview : view.subviews()) {
    // A direct child label ends the search even when its text is empty. An empty result from
    // deeper down lets the next sibling be tried, so a label inside a wrapper view is found too.
    if (auto label = std::dynamic_pointer_cast<UILabel>(subview)) return label->text();
    if (auto text = badgeText(*subview); !text.empty()) return text;
  }
  return "";
}

class ScopedDeviceModel {
 public:
  // The final 1 replaces a value that is already set. The destructor removes the variable and does
  // not restore that value, so two of these must not be nested.
  explicit ScopedDeviceModel(const char* model) { setenv("ZU_DEVICE_MODEL", model, 1); }
  ~ScopedDeviceModel() { unsetenv("ZU_DEVICE_MODEL"); }
};

TEST(ZuFolderDocumentObjectsTableViewConfigTest, AnItemStartsWithTheDefaultsAndItsSettersCarryTheirSideEffects) {
  auto item = Item::configItem();
  EXPECT_EQ(item->tableViewCellIdentifier, "TableViewCellIdentifier");
  EXPECT_EQ(item->sortDirection, 1);
  EXPECT_EQ(item->maxRowCount, 25);
  EXPECT_TRUE(item->isLoadingMore);
  EXPECT_TRUE(item->canLoadMore);
  EXPECT_TRUE(item->hasSearch);
  EXPECT_NE(item->configItemId, Item::configItem()->configItemId);

  // hasSearch was true above, so the false that follows comes from this setter.
  item->setHasLocalSearch(true);
  EXPECT_FALSE(item->hasSearch);
  item->setHasLocalSearch(false);
  EXPECT_FALSE(item->hasSearch) << "turning local search off does not bring the server search back";

  item->setDocumentTagsDocumentTypeCode("");
  EXPECT_FALSE(item->shouldAlwaysRefresh);
  item->setDocumentTagsDocumentTypeCode("News");
  EXPECT_TRUE(item->shouldAlwaysRefresh);

  EXPECT_FALSE(item->hasSectionFilter());
  // A filter needs both a sections config and a non-empty property code. The item goes from no
  // config to an empty code with one section, then to the code Status, and the answer turns true
  // at that last step.
  item->sectionsConfig = ZuFolderDocumentObjectsTableViewSectionsConfig::configWithDocumentPropertyCode("");
  item->sectionsConfig->addConfigItem(
      ZuFolderDocumentObjectsTableViewSectionsConfigItem::configItemWithSectionTitleDocumentPropertyValue("Open", "1"));
  EXPECT_FALSE(item->hasSectionFilter()) << "sections without a code only label";
  item->sectionsConfig->documentPropertyCode = "Status";
  EXPECT_TRUE(item->hasSectionFilter());
}

TEST(ZuFolderDocumentObjectsTableViewConfigTest, TheDrillPathAndTheRefreshFlagsOfNestedLists) {
  auto config = ZuFolderDocumentObjectsTableViewConfig::config();
  EXPECT_TRUE(config->configItems.empty());
  // A missing id and an empty one are both dropped, so the path is still empty when the removal
  // runs, and that removal must do no harm.
  config->addSelectedFolderDocumentObjectId(std::nullopt);
  config->addSelectedFolderDocumentObjectId("");
  config->removeLastSelectedFolderDocumentObjectId();
  EXPECT_TRUE(config->selectedFolderDocumentObjectIds.empty());
  config->addSelectedFolderDocumentObjectId("{A}");
  config->addSelectedFolderDocumentObjectId("{B}");
  config->removeLastSelectedFolderDocumentObjectId();
  EXPECT_EQ(config->selectedFolderDocumentObjectIds, std::vector<std::string>{"{A}"});

  // Own flags and those two levels down do not count; one level down does.
  auto own = Item::configItem();
  own->shouldRefreshParentFolderDocumentObjects = true;
  auto child = Item::configItem();
  auto grandchild = Item::configItem();
  grandchild->shouldRefreshParentFolderDocumentObjects = true;
  child->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({grandchild});
  own->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({child});
  config->addConfigItem(own);
  // Flags are now raised on the first and third levels. The config reads the middle one, so the
  // answer stays false until child raises its own.
  EXPECT_FALSE(config->shouldRefreshParentFolderDocumentObjects());
  child->shouldRefreshParentFolderDocumentObjects = true;
  EXPECT_TRUE(config->shouldRefreshParentFolderDocumentObjects());
  // The reset clears the level that the question reads. The grandchild's flag must survive,
  // because own->config answers from it.
  config->resetShouldRefreshParentFolderDocumentObjects();
  EXPECT_FALSE(child->shouldRefreshParentFolderDocumentObjects);
  EXPECT_TRUE(own->shouldRefreshParentFolderDocumentObjects);
  EXPECT_TRUE(grandchild->shouldRefreshParentFolderDocumentObjects);

  // An empty list is still a set value, so the reset has to unset the field and not merely empty
  // the list.
  own->folderDocumentObjects = ZuFolderDocumentObjectsTableViewConfigItem::Records{};
  config->resetConfigItems();
  EXPECT_FALSE(own->folderDocumentObjects);
}

TEST(ZuFolderDocumentObjectsTableViewConfigTest, EachSideOffersItsFirstValidSwipe) {
  auto config = ZuFolderDocumentObjectsTableViewSwipeConfig::config();
  // The first swipe has a rule but an empty name, the second a name but no rule. Either gap makes
  // a swipe invalid, so the left side has nothing to offer.
  config->addConfigItem(swipe("", "RULE", SwipeItem::kLeft));
  config->addConfigItem(swipe("Close", nullptr, SwipeItem::kLeft));
  EXPECT_FALSE(config->hasValidSwipe());
  auto first = swipe("Done", "DONE", SwipeItem::kRight);
  config->addConfigItem(first);
  config->addConfigItem(swipe("Again", "AGAIN", SwipeItem::kRight));
  EXPECT_FALSE(config->hasValidSwipeLeft());
  EXPECT_TRUE(config->hasValidSwipe());
  EXPECT_EQ(config->getSwipeRightConfigItem(), first);
  EXPECT_EQ(config->getSwipeLeftConfigItem(), nullptr);

  EXPECT_EQ(*swipe("a", "b", SwipeItem::kLeft)->swipeColor(), *UIColor::redColor());
  EXPECT_EQ(*first->swipeColor(), *UIColor::greenColor());
  auto blue = SwipeItem::configItem();
  // The colour is set before the direction, which gives the direction's red a chance to replace
  // it.
  blue->setSwipeColor(UIColor::blueColor());
  blue->setSwipeDirection(SwipeItem::kLeft);
  EXPECT_EQ(*blue->swipeColor(), *UIColor::blueColor()) << "an explicit colour stays";

  auto both = ZuFolderDocumentObjectsTableViewBarButtonItem::barButtonItem();
  both->barButtonItemName = "Add";
  both->barButtonItemImageName = "plus";
  EXPECT_TRUE(both->showsImage());
}

TEST(ZuFolderDocumentObjectsTableViewConfigTest, BadgesShowTheCountUpToTheMaximum) {
  ZuTaskEnvironment env;
  // Zero and negative counts give an empty title. The limit lies between 99, shown as it is, and
  // 100, the first count shown as 99+.
  struct Case {
    std::int64_t count;
    const char* shown;
  } cases[] = {{0, ""}, {-3, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {120, "99+"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(ZuFolderDocumentObjectsTableViewBadges::badgeTitleOfCount(c.count), c.shown);
  }
}

TEST(ZuFolderDocumentObjectsTableViewConfigTest, TheFactoryKnowsItsCellTypesAndHandsEachCellTheRecord) {
  ZuTaskEnvironment env;
  auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 480});
  // The first value is empty, so each cell must pass over it and take the second as title and the
  // third as description.
  auto record = std::make_shared<ZuFolderDocumentObject>(
      "{D}", "{R}", std::chrono::system_clock::time_point{},
      ZuFolderDocumentObject::Values{std::make_shared<ZuFolderDocumentObjectPropertyValue>("Empty", ""),
                                     std::make_shared<ZuFolderDocumentObjectPropertyValue>("Title", "Broken window"),
                                     std::make_shared<ZuFolderDocumentObjectPropertyValue>("Location", "Main office")});
  // Some of these types lie right beside known ones, such as 19 beside 20 and 62 beside 61. They
  // must give an empty pointer, not a fallback cell.
  for (std::int32_t type : {6, 19, 23, 43, 51, 62, 65, 69, 74, -1}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
        type, *table, "Row", {0, 0}, record));
  }
  for (std::int32_t type : {1, 5, 20, 22, 40, 42, 50, 60, 61, 70, 72, 73}) {
    SCOPED_TRACE(type);
    auto cell = std::dynamic_pointer_cast<ZuFolderDocumentObjectCell>(
        ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
            type, *table, "Row", {0, 0}, record));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "Broken window");
    EXPECT_EQ(cell->descriptionLabel()->text(), "Main office");
    EXPECT_EQ(cell->reuseIdentifier(), "Row");
  }
}

TEST(ZuFolderDocumentObjectsTableViewConfigTest, AnAccessoryNarrowsThePlainCellsLabelsByDevice) {
  ZuTaskEnvironment env;
  // The title starts 290 wide. An accessory 24 wide takes 39 from it on iPhone, which leaves 251,
  // and 44 on iPad, which leaves 246.
  struct Case {
    const char* model;
    CGFloat width;
  } cases[] = {{"iPhone", 251}, {"iPad", 246}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    ScopedDeviceModel device(c.model);
    ZuFolderDocumentObjectCell cell("Broken window", "Main office", "cell");
    EXPECT_EQ(cell.titleLabel()->frame(), (CGRect{15, 15, 290, 24}));
    EXPECT_EQ(cell.descriptionLabel()->frame().origin, (CGPoint{15, 39}));
    cell.setAccessoryView(std::make_shared<UIView>(CGRect{0, 0, 24, 24}));
    EXPECT_EQ(cell.titleLabel()->frame().width(), c.width);
    EXPECT_EQ(cell.descriptionLabel()->frame().width(), c.width);
  }
}

TEST(ZuFolderDocumentObjectsTableViewConfigTest, ASectionHeaderCountsItsRowsOnlyWhenAskedAndWhenThereAreAny) {
  ZuTaskEnvironment env;
  auto section = ZuFolderDocumentObjectsTableViewSectionsConfigItem::configItemWithSectionTitle("Open");
  // A null badge means that none is expected, because the count was not asked for or there are no
  // rows. The 150 rows pass the limit of 99 and show 99+.
  struct Case {
    bool showCount;
    std::int64_t rows;
    const char* badge;
  } cases[] = {{false, 5, nullptr}, {true, 0, nullptr}, {true, 7, "7"}, {true, 150, "99+"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // The header reads this flag in its constructor, so it must be set before the header is made.
    section->showSectionItemCount = c.showCount;
    auto header = ZuFolderDocumentObjectsTableViewSectionHeaderView::sectionHeaderViewWithConfigItemItemCount(section, c.rows);
    EXPECT_EQ(header->headerViewTitleLabel()->text(), "Open");
    if (!c.badge) {
      EXPECT_FALSE(header->badge());
    } else {
      ASSERT_TRUE(header->badge());
      EXPECT_EQ(badgeText(*header->badge()), c.badge);
    }
  }
}

}  // namespace
