// The scrollable tab strip, driven as a person would.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "ui/ScrollTab.h"

namespace {

// Colours are compared by description, so two separate objects with the same description count as
// equal; a null colour reads "none".
std::string scrollTabDesc(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

std::shared_ptr<ScrollTabConfig> configOf(std::vector<std::string> titles) {
  auto config = std::make_shared<ScrollTabConfig>();
  config->items = std::move(titles);
  return config;
}

// Shows one strip, 320 by 40 points, in a key window and records each report of the selection
// block in calls_ as "title@index ". The block is set before a test configures the strip, so the
// report made by setConfig() itself is recorded too; tests that look only at taps clear calls_
// first.
class ScrollTabTest : public ::testing::Test {
 protected:
  ScrollTabTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->makeKeyAndVisible();
    window_->addSubview(strip_);
    strip_->setOnDidSelectTab([this](const std::string& title, std::int64_t index) {
      calls_ += title + "@" + std::to_string(index) + " ";
    });
  }

  // Lays out the window and then the grid, because the cells appear only with a layout; a row that
  // has no cell gives null. The cast is unchecked and relies on the strip's cells being
  // ScrollTabCell.
  std::shared_ptr<ScrollTabCell> cell(std::int64_t row) {
    window_->layoutIfNeeded();
    strip_->collectionView()->layoutIfNeeded();
    return std::static_pointer_cast<ScrollTabCell>(
        strip_->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItemInSection(row, 0)));
  }
  CGRect tabFrame(std::int64_t row) {
    strip_->collectionView()->layoutIfNeeded();
    return strip_->collectionView()->frameForItemAtIndexPath(NSIndexPath::indexPathForItemInSection(row, 0));
  }
  // "s" for a tab in the selected colours, "-" for the others, per visible row.
  std::string selection(std::int64_t rows) {
    std::string out;
    for (std::int64_t row = 0; row < rows; ++row) {
      auto tab = cell(row);
      if (!tab) {
        out += "?";
        continue;
      }
      // Both the background and the title colour have to match, so a cell with only one of them
      // updated reads as "-".
      const bool selected = scrollTabDesc(tab->button()->backgroundColor()) == scrollTabDesc(strip_->config()->selectedBackgroundColor) &&
                            scrollTabDesc(tab->button()->titleColorForState(UIControlStateNormal)) ==
                                scrollTabDesc(strip_->config()->selectedTextColor);
      out += selected ? "s" : "-";
    }
    return out;
  }

  // Declared first so that it is built before the views and destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<ScrollTab> strip_ = std::make_shared<ScrollTab>(CGRect{0, 20, 320, 40});
  std::string calls_;
};

TEST_F(ScrollTabTest, AHorizontalTabIsItsTitleAndFourPadsWide) {
  const auto font = UIFont::systemFontOfSize(16);
  // Widths come out whole: the button fits its title to whole points.
  const CGFloat title = std::ceil(NSString::widthWithFont("Harbour", *font));
  struct Case {
    CGFloat pad;
    CGFloat width;
  } cases[] = {{0, title}, {5, title + 20}, {2, title + 8}};
  // Four pads are added to the title: a pad of 5 gives 20 more points, a pad of 2 gives 8, and no
  // pad leaves the bare title width.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad);
    auto config = configOf({"Harbour", "Harbour"});
    config->itemPad = c.pad;
    config->itemWidth = 200;  // no part in a horizontal strip
    strip_->setConfig(config);
    EXPECT_EQ(tabFrame(0).width(), c.width);
    EXPECT_EQ(tabFrame(0).height(), 40);
    // The next tab starts one pad further on.
    EXPECT_EQ(tabFrame(1).minX(), c.width + c.pad);
  }
}

TEST_F(ScrollTabTest, ATitleWithPadFiveMakesATabTwentyPointsWider) {
  auto config = configOf({"North"});
  const CGFloat title = std::ceil(NSString::widthWithFont("North", *config->font));
  config->itemPad = 5;
  strip_->setConfig(config);
  EXPECT_EQ(tabFrame(0).width(), title + 20);
  EXPECT_EQ(tabFrame(0).height(), 40);
}

TEST_F(ScrollTabTest, AVerticalStripHasTabsOfItsWidthByTheItemWidth) {
  auto config = configOf({"A", "A much longer title than the others", "C"});
  config->layoutIsVertical = true;
  config->itemWidth = 80;
  // The three tabs need 3 x 80 = 240 points, so a height of 400 holds them all. The long title in
  // the middle must not change the size of its tab.
  strip_->setFrame({0, 20, 320, 400});
  strip_->setConfig(config);
  for (std::int64_t row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(tabFrame(row).width(), 320);
    EXPECT_EQ(tabFrame(row).height(), 80);
  }
  EXPECT_EQ(strip_->layout()->scrollDirection(), UICollectionViewScrollDirection::Vertical);
}

TEST_F(ScrollTabTest, OnlyTheSelectedTabShowsItsUnderlineWhenAsked) {
  // The strip is reused, so the second pass also shows that a configuration with the flag off
  // hides the underline shown before.
  for (bool underline : {true, false}) {
    SCOPED_TRACE(underline);
    auto config = configOf({"One", "Two", "Three"});
    config->showUnderlineIndicator = underline;
    config->underlineIndicatorColor = UIColor::redColor();
    strip_->setConfig(config);
    strip_->setIndex(1);
    std::string shown;
    for (std::int64_t row : {0, 1, 2}) shown += cell(row)->underLineView()->isHidden() ? "-" : "u";
    EXPECT_EQ(shown, underline ? "-u-" : "---");
    auto line = cell(1)->underLineView();
    EXPECT_EQ(line->frame().height(), 3);
    EXPECT_EQ(line->frame().maxY(), cell(1)->button()->height());
    EXPECT_EQ(line->frame().width(), cell(1)->button()->width());
  }
}

TEST_F(ScrollTabTest, TappingATabSelectsItAndReportsItOnce) {
  strip_->setConfig(configOf({"North", "East", "South", "West", "Centre"}));
  EXPECT_EQ(calls_, "North@0 ");
  calls_.clear();
  EXPECT_EQ(selection(5), "s----");

  // The tap goes through the driver to the cell instead of calling the strip's own method, so the
  // single entry in calls_ covers the whole way from tap to block.
  ASSERT_TRUE(ZuUIDriver::tap(cell(2)));
  EXPECT_EQ(calls_, "South@2 ");
  EXPECT_EQ(strip_->index(), 2);
  EXPECT_EQ(selection(5), "--s--");

  // Selecting by code tells nobody.
  calls_.clear();
  strip_->setIndex(4);
  EXPECT_EQ(calls_, "");
  EXPECT_EQ(selection(5), "----s");
}

TEST_F(ScrollTabTest, ANewConfigurationReportsTheTabAtTheCurrentIndexOnlyToABlockSetBefore) {
  auto quiet = std::make_shared<ScrollTab>(CGRect{0, 100, 320, 40});
  window_->addSubview(quiet);
  quiet->setConfig(configOf({"A", "B"}));  // no block yet: nothing to call
  std::string heard;
  quiet->setOnDidSelectTab([&](const std::string& title, std::int64_t index) {
    heard += title + "@" + std::to_string(index) + " ";
  });
  // Index 1 is chosen while "B" is there; the next configuration keeps the index and reports its
  // own title at that place.
  quiet->setIndex(1);
  quiet->setConfig(configOf({"C", "D"}));
  EXPECT_EQ(heard, "D@1 ");
  // An index the new titles do not reach calls nothing.
  quiet->setConfig(configOf({"E"}));
  EXPECT_EQ(heard, "D@1 ");
}

TEST_F(ScrollTabTest, AttributedTitlesShowBySelectionAndGiveThePlainTitles) {
  auto bold = UIFont::systemFontOfSize(20);
  NSAttributes selected;
  selected.font = bold;
  selected.foregroundColor = UIColor::redColor();
  // The plain title given here has to vanish: setAttributedItems() clears items before filling it
  // from the selected texts.
  auto config = configOf({"stale"});
  config->setAttributedItems({{NSAttributedString("North", selected), NSAttributedString("north")},
                              {NSAttributedString("South", selected), NSAttributedString("south")}});
  EXPECT_EQ(config->items, (std::vector<std::string>{"North", "South"}));
  strip_->setConfig(config);
  EXPECT_EQ(calls_, "North@0 ");
  auto title = [&](std::int64_t row) { return cell(row)->button()->titleLabel()->text(); };
  // Row 0 is selected and shows its selected text, row 1 its unselected one; the capital letter
  // tells them apart here.
  EXPECT_EQ(title(0) + " " + title(1), "North south");
  EXPECT_EQ(scrollTabDesc(cell(0)->button()->titleLabel()->textColor()), scrollTabDesc(UIColor::redColor()));
  // The tab is as wide as its attributed title in its own font.
  EXPECT_EQ(tabFrame(0).width(), std::ceil(NSString::widthWithFont("North", *bold)));

  calls_.clear();
  // The reported title is the plain text of the selected version, "South", although the tab showed
  // "south" when it was tapped.
  ASSERT_TRUE(ZuUIDriver::tap(cell(1)));
  EXPECT_EQ(calls_, "South@1 ");
  EXPECT_EQ(title(0) + " " + title(1), "north South");

  // Plain titles again: no attributed title is left on a reused cell.
  strip_->setConfig(configOf({"East", "West"}));
  EXPECT_EQ(title(0) + " " + title(1), "East West");
}

TEST_F(ScrollTabTest, TheStripTakesItsBackgroundAndScrollSettingsFromTheConfiguration) {
  // There is no configuration yet, so the grid has no tabs.
  EXPECT_EQ(strip_->collectionView()->numberOfItemsInSection(0), 0);
  auto config = configOf({"One"});
  config->showScrollIndicator = true;
  config->itemPad = 4;
  strip_->setConfig(config);
  // Grey is the default of unselectedBackgroundColor, which colours both the strip and its grid.
  EXPECT_EQ(scrollTabDesc(strip_->backgroundColor()), scrollTabDesc(UIColor::grayColor()));
  EXPECT_EQ(scrollTabDesc(strip_->collectionView()->backgroundColor()), scrollTabDesc(UIColor::grayColor()));
  // One flag switches on both indicators, though this strip scrolls only sideways.
  EXPECT_TRUE(strip_->collectionView()->showsHorizontalScrollIndicator());
  EXPECT_TRUE(strip_->collectionView()->showsVerticalScrollIndicator());
  EXPECT_FALSE(strip_->collectionView()->bounces());
  EXPECT_EQ(strip_->layout()->minimumLineSpacing(), 4);
  EXPECT_EQ(strip_->layout()->minimumInteritemSpacing(), 4);
  EXPECT_EQ(strip_->layout()->scrollDirection(), UICollectionViewScrollDirection::Horizontal);
}

TEST_F(ScrollTabTest, PictureOfTheStrip) {
  window_->setBackgroundColor(UIColor::whiteColor());
  auto config = configOf({"Harbour Works", "Northfield", "Quarry", "Riverside Depot", "Old Mill"});
  config->itemPad = 5;
  config->font = UIFont::systemFontOfSize(12);
  config->showUnderlineIndicator = true;
  strip_->setConfig(config);
  // The tap moves the selection to the second tab, so the picture has a selected tab between
  // unselected ones. Only the writing of the file is checked, not how the strip looks.
  ASSERT_TRUE(ZuUIDriver::tap(cell(1)));
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/scroll-tab-strip.png"));
}

}  // namespace
