/*
 * Checks the collection view together with its flow layout, from frames and content size to cell
 * reuse, selection and supplementary views. A configurable data source, which is also the
 * delegate, supplies counts and sizes, and the tests compare the resulting geometry with sums
 * worked out by hand. Factories are registered before a layout pass asks for cells, and a test
 * that changes sizes or direction after frames were read calls reloadData before reading them
 * again.
 */
#include "platform/uikit/UICollectionView.h"

#include <gtest/gtest.h>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Counts of items per section, sizes per item, and a log of selections.
class Grid : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
 public:
  // One entry per section, so the default is a single section of five items.
  std::vector<std::int64_t> counts{5};
  std::map<NSIndexPath, CGSize> sizes;
  std::string log;
  // Raised by the fixture's cell factory, so it counts cells built, not cells handed out.
  int cellsMade = 0;

  std::int64_t numberOfSectionsInCollectionView(UICollectionView&) override { return std::int64_t(counts.size()); }
  std::int64_t collectionViewNumberOfItemsInSection(UICollectionView&, std::int64_t section) override {
    return counts[std::size_t(section)];
  }
  std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& view,
                                                                             const NSIndexPath& path) override {
    // Needs a factory registered under this identifier first; an unknown one throws.
    auto cell = view.dequeueReusableCellWithReuseIdentifierForIndexPath("Cell", path);
    // Set on each request, since a reused cell may have served another row before.
    cell->setTag(path.row + 1);
    return cell;
  }
  std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewFlowLayout&,
                                                                   const NSIndexPath& path) override {
    auto it = sizes.find(path);
    // No answer makes the layout fall back to its own item size, so a test lists just the
    // exceptions.
    if (it == sizes.end()) return std::nullopt;
    return it->second;
  }
  void collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& path) override {
    // The trailing space separates entries when several selections are logged.
    log += "select" + path.description() + " ";
  }
};

// Puts a 150 by 100 grid with one registered cell class into a visible window. The source is both
// data source and delegate, so its size answers reach the layout and its log receives the
// selections.
class UICollectionViewTest : public ::testing::Test {
 protected:
  UICollectionViewTest() {
    layout_->setItemSize({40, 40});
    layout_->setSectionInset({5, 5, 5, 5});
    grid_->registerClassForCellWithReuseIdentifier(
        [this] {
          // Reads source_ through the captured fixture at call time, so the fixture must still
          // exist whenever the grid builds a cell.
          ++source_->cellsMade;
          return std::make_shared<UICollectionViewCell>();
        },
        "Cell");
    grid_->setDataSource(source_);
    grid_->setDelegate(source_);
    window_->addSubview(grid_);
    window_->makeKeyAndVisible();
  }

  // Joins the frames of section 0 in row order, so one string comparison checks the whole
  // arrangement; other sections are left out.
  std::string frames() {
    std::string out;
    for (std::int64_t i = 0; i < grid_->numberOfItemsInSection(0); ++i) {
      out += NSStringFromCGRect(grid_->frameForItemAtIndexPath({0, i}));
    }
    return out;
  }

  // Declared first so that it is built before the window and views and destroyed after these
  // members let go of them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UICollectionViewFlowLayout> layout_ = std::make_shared<UICollectionViewFlowLayout>();
  // Takes layout_ in its initialiser, so it must stay declared after it.
  std::shared_ptr<UICollectionView> grid_ = std::make_shared<UICollectionView>(CGRect{0, 0, 150, 100}, layout_);
  std::shared_ptr<Grid> source_ = std::make_shared<Grid>();
};

TEST_F(UICollectionViewTest, FlowLayoutFillsLinesThenWraps) {
  // 150 wide less 10 of insets: three 40-point items with 10 between them.
  EXPECT_EQ(frames(), "{5, 5, 40, 40}{55, 5, 40, 40}{105, 5, 40, 40}{5, 55, 40, 40}{55, 55, 40, 40}");
  EXPECT_EQ(grid_->contentSize(), (CGSize{150, 100}));

  source_->sizes[{0, 1}] = {40, 20};   // a shorter item is centred in its line
  source_->sizes[{0, 3}] = {200, 10};  // wider than the room: a line of its own
  grid_->reloadData();
  // The short item sits at 5 + (40 - 20) / 2 = 15. The wide one starts a line at 5 + 40 + 10 = 55,
  // and being 10 high it puts the last line at 55 + 10 + 10 = 75.
  EXPECT_EQ(frames(), "{5, 5, 40, 40}{55, 15, 40, 20}{105, 5, 40, 40}{5, 55, 200, 10}{5, 75, 40, 40}");

  layout_->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
  source_->sizes.clear();
  grid_->reloadData();  // 100 high less 10: two items a column
  EXPECT_EQ(frames(), "{5, 5, 40, 40}{5, 55, 40, 40}{55, 5, 40, 40}{55, 55, 40, 40}{105, 5, 40, 40}");
  // Three columns now set the width: 5 + 40 + 10 + 40 + 10 + 40 + 5 = 150. The height is the
  // view's own.
  EXPECT_EQ(grid_->contentSize(), (CGSize{150, 100}));
}

TEST_F(UICollectionViewTest, CellsForItemsInViewSelectionAndSections) {
  source_->counts = {9, 2};
  window_->layoutIfNeeded();
  // The lines start at 5, 55 and 105, so the third lies below the 100-point view.
  EXPECT_EQ(grid_->visibleCells().size(), 6u);       // two lines of three in 100 points
  EXPECT_EQ(grid_->contentSize().height, 150 + 50);  // three lines, then one, each section inset by 5
  // Section 0 ends at 5 + 3 * 40 + 2 * 10 + 5 = 150, and the top inset of section 1 adds 5.
  EXPECT_EQ(grid_->frameForItemAtIndexPath({1, 0}), (CGRect{5, 155, 40, 40}));
  ASSERT_TRUE(ZuUIDriver::selectItem(grid_, {1, 1}));  // scrolled into view first
  EXPECT_EQ(source_->log, "select[1, 1] ");
  EXPECT_TRUE(grid_->cellForItemAtIndexPath({1, 1})->isSelected());
  EXPECT_LE(source_->cellsMade, 9);  // cells scrolled out were handed out again
  // Section 1 has rows 0 and 1, so row 2 does not exist.
  EXPECT_FALSE(ZuUIDriver::selectItem(grid_, {1, 2}));
  EXPECT_THROW(grid_->dequeueReusableCellWithReuseIdentifierForIndexPath("Other", {0, 0}), ZuException);
}

}  // namespace

namespace {

// Two sections with a header and a footer of their own heights.
class GridWithHeaders : public Grid {
 public:
  std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
      UICollectionView& view, const std::string& kind, const NSIndexPath& path) override {
    // The kind doubles as the reuse identifier, which has to match how the test registers its
    // factories.
    auto made = view.dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(kind, kind, path);
    // Marks the view with its section, so the test can tell that the footer of section 1 carries
    // tag 2.
    made->setTag(path.section + 1);
    return made;
  }
  std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView&,
                                                                            UICollectionViewFlowLayout&,
                                                                            std::int64_t section) override {
    // The width is ignored in vertical scrolling, and the zero height gives section 1 no header.
    // Footers are not answered here, so they take the layout's reference size.
    return CGSize{0, section == 0 ? 20.0 : 0.0};
  }
};

TEST(UICollectionViewSupplementaryTest, HeadersAndFootersFrameTheirSectionsAcrossTheWidth) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto layout = std::make_shared<UICollectionViewFlowLayout>();
  layout->setItemSize({40, 40});
  layout->setSectionInset({5, 5, 5, 5});
  layout->setFooterReferenceSize({0, 1});
  // At 300 high the view holds all 122 points of content, so both footers are in view without
  // scrolling.
  auto grid = std::make_shared<UICollectionView>(CGRect{0, 0, 150, 300}, layout);
  auto source = std::make_shared<GridWithHeaders>();
  source->counts = {1, 1};
  grid->registerClassForCellWithReuseIdentifier([] { return std::make_shared<UICollectionViewCell>(); }, "Cell");
  for (const char* kind : {UICollectionView::kElementKindSectionHeader, UICollectionView::kElementKindSectionFooter}) {
    grid->registerClassForSupplementaryViewOfKindWithReuseIdentifier(
        [] { return std::make_shared<UICollectionReusableView>(); }, kind, kind);
  }
  grid->setDataSource(source);
  grid->setDelegate(source);
  window->addSubview(grid);
  // The layout pass creates the supplementary views that are looked up below.
  window->layoutIfNeeded();

  const auto header = UICollectionView::kElementKindSectionHeader;
  const auto footer = UICollectionView::kElementKindSectionFooter;
  // Section 0: header 20, inset 5, item 40, inset 5, footer 1; section 1 has no header.
  EXPECT_EQ(grid->frameForSupplementaryElementOfKindAtIndexPath(header, {0, 0}), (CGRect{0, 0, 150, 20}));
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 0}), (CGRect{5, 25, 40, 40}));
  // 20 + 5 + 40 + 5 = 70.
  EXPECT_EQ(grid->frameForSupplementaryElementOfKindAtIndexPath(footer, {0, 0}), (CGRect{0, 70, 150, 1}));
  EXPECT_EQ(grid->frameForSupplementaryElementOfKindAtIndexPath(header, {1, 0}), CGRectZero);
  // Section 0 ends at 71; with no header, just the top inset of 5 comes before the item.
  EXPECT_EQ(grid->frameForItemAtIndexPath({1, 0}), (CGRect{5, 76, 40, 40}));
  // 76 + 40 + 5 + 1 = 122.
  EXPECT_EQ(grid->contentSize().height, 122);
  ASSERT_TRUE(grid->supplementaryViewForElementKindAtIndexPath(header, {0, 0}));
  EXPECT_EQ(grid->supplementaryViewForElementKindAtIndexPath(header, {0, 0})->frame(), (CGRect{0, 0, 150, 20}));
  // A zero extent means that no view is made, not an empty one.
  EXPECT_FALSE(grid->supplementaryViewForElementKindAtIndexPath(header, {1, 0}));
  EXPECT_EQ(grid->supplementaryViewForElementKindAtIndexPath(footer, {1, 0})->tag(), 2);

  // A reload takes the views back and hands out the pooled ones again.
  auto first = grid->supplementaryViewForElementKindAtIndexPath(footer, {0, 0});
  grid->reloadData();
  window->layoutIfNeeded();
  auto again = grid->supplementaryViewForElementKindAtIndexPath(footer, {0, 0});
  auto other = grid->supplementaryViewForElementKindAtIndexPath(footer, {1, 0});
  // Either footer may receive the pooled view, so the test does not depend on the pool's order.
  // Holding first keeps that object alive, so a newly made view cannot share its address and pass
  // by chance.
  EXPECT_TRUE(again == first || other == first);
  EXPECT_THROW(grid->dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(header, "None", {0, 0}),
               ZuException);
}

}  // namespace
