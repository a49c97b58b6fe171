/*
 * Drives a table view inside a real window and checks which rows get cells, where rows, headers
 * and footers lie, and how selection, deletion and cell layout behave. Rows acts as both data
 * source and delegate: it serves texts from its sections and records what the table asks or
 * reports, so a test can compare that record with the geometry. The usual path is to change Rows
 * or the table, call layoutIfNeeded on the window, then read the rects and cells back. Once the
 * table has been laid out, changes to the sections reach it through a reload. The last tests lay
 * out single cells and a table controller without the window.
 */
#include "platform/uikit/UITableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A row whose content needs 30 points for each line of its text.
class LinesCell : public UITableViewCell {
 public:
  // The identifier is the one Rows dequeues with, so these cells are reused just as plain ones
  // are.
  LinesCell() : UITableViewCell(UITableViewCellStyle::Default, "Row") {}
  CGSize systemLayoutSizeFittingSize(CGSize targetSize) override {
    const auto& text = textLabel()->text();
    // Counts line breaks plus one: "d\nd\nd" has two breaks and needs 90 points, and an empty text
    // still needs 30.
    return {targetSize.width, 30 * CGFloat(1 + std::count(text.begin(), text.end(), '\n'))};
  }
};

// A list of sections of row texts, with a log of what the table told it.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
 public:
  // One section of three rows unless a test replaces it. Tests that do so before the first layout
  // need no reloadData, since that layout reads the new rows.
  std::vector<std::vector<std::string>> sections{{"a", "b", "c"}};
  std::string log;
  int cellsMade = 0;
  int heightsAsked = 0;
  // Height given to row 1 of each section. Empty means the delegate leaves the height to the
  // table, which is different from 0, a row without height.
  std::optional<CGFloat> tallRowHeight;
  bool linesCells = false;
  // First character of each cell's text in the order the table announced the cells, so a row
  // announced twice would appear twice.
  std::string displayed;

  std::int64_t numberOfSectionsInTableView(UITableView&) override { return std::int64_t(sections.size()); }
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) override {
    return std::int64_t(sections[std::size_t(section)].size());
  }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& path) override {
    // Gives null while no cell is free for reuse. Only then is a cell made and counted, which lets
    // cellsMade show how well the table recycles.
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) {
      ++cellsMade;
      cell = linesCells ? std::make_shared<LinesCell>()
                        : std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
    }
    // Set for new and reused cells alike, because a reused one still carries the text of the row
    // it showed before.
    cell->textLabel()->setText(sections[std::size_t(path.section)][std::size_t(path.row)]);
    return cell;
  }
  std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, std::int64_t section) override {
    // The first section has no title, so in a plain table its rows start without a header above
    // them, while later sections get one.
    if (section == 0) return std::nullopt;
    return "Section " + std::to_string(section);
  }
  // The first row of each section refuses editing, which gives the swipe test a row that must not
  // offer a delete button.
  bool tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& path) override { return path.row != 0; }
  void tableViewCommitEditingStyleForRowAtIndexPath(UITableView& table, UITableViewCellEditingStyle,
                                                    const NSIndexPath& path) override {
    log += "delete" + path.description() + " ";
    auto& rows = sections[std::size_t(path.section)];
    // The row leaves the data before the reload, so the counts and texts the table then asks for
    // already lack it.
    rows.erase(rows.begin() + path.row);
    table.reloadData();
  }
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
    ++heightsAsked;
    // Tests whether a height is set, not whether it is nonzero, so a height of 0 does reach the
    // table.
    if (path.row == 1 && tallRowHeight) return tallRowHeight;
    return std::nullopt;
  }
  void tableViewWillDisplayCellForRowAtIndexPath(UITableView&, UITableViewCell& cell, const NSIndexPath&) override {
    displayed += cell.textLabel()->text().substr(0, 1);
  }
  void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
    log += "select" + path.description() + " ";
  }
  void tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
    log += "deselect" + path.description() + " ";
  }
};

// Joins the texts of the visible cells in the order the table returns them, so one string checks
// both which rows show and their order.
std::string texts(const UITableView& table) {
  std::string out;
  for (auto& cell : table.visibleCells()) out += cell->textLabel()->text();
  return out;
}

// Puts a table 100 points high at the top of a 480-point window and connects it to rows_. The
// fixture keeps its own strong reference to rows_ for the whole test. env_ is declared first, so
// it is built before the views and destroyed after them.
class UITableViewTest : public ::testing::Test {
 protected:
  UITableViewTest() {
    window_->addSubview(table_);
    window_->makeKeyAndVisible();
    table_->setDataSource(rows_);
    table_->setDelegate(rows_);
  }

  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UITableView> table_ = std::make_shared<UITableView>(CGRect{0, 0, 320, 100});
  std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
};

TEST_F(UITableViewTest, CellsOnlyForRowsInViewAndReusedWhenScrolled) {
  rows_->sections = {{"a", "b", "c", "d", "e", "f", "g", "h"}};
  window_->layoutIfNeeded();
  EXPECT_EQ(texts(*table_), "abc");  // 100 points show rows 0 to 2 (the third in part)
  EXPECT_EQ(table_->contentSize(), (CGSize{320, 8 * 44}));
  // The view now spans 200 to 300. Row 4 covers 176 to 220 and row 6 covers 264 to 308, so rows 4
  // to 6 show, two of them in part.
  table_->setContentOffset({0, 200});
  window_->layoutIfNeeded();
  EXPECT_EQ(texts(*table_), "efg");
  EXPECT_EQ(rows_->cellsMade, 3);  // the cells scrolled out were handed out again
  // A row scrolled out of view has no cell, even though the row itself still exists.
  EXPECT_EQ(table_->cellForRowAtIndexPath({0, 0}), nullptr);
  EXPECT_EQ(table_->cellForRowAtIndexPath({0, 5})->frame(), (CGRect{0, 220, 320, 44}));
}

// Layout and hit tests search the rows rather than visit them all; the rows
// at the edges of the view and rows without height are where a search errs.
TEST_F(UITableViewTest, ALongListShowsTheRowsInViewWhereverItScrolls) {
  // With row 1 flat, row n from 2 on starts at 44 * (n - 1). The first section thus ends at 44 *
  // 9999, and after a 28-point header the second starts at 44 * 9999 + 28.
  rows_->sections = {std::vector<std::string>(10000, "r"), {"x", "y"}};
  rows_->tallRowHeight = 0;  // row 1 of each section has no height
  table_->setFrame({0, 0, 320, 88});
  // Scrolls, lays out and returns the visible paths as one string. The layout must come before the
  // query, as it is what brings the visible rows up to date.
  auto shownAt = [&](CGFloat y) {
    table_->setContentOffset({0, y});
    window_->layoutIfNeeded();
    std::string out;
    for (const auto& path : table_->indexPathsForVisibleRows()) out += path.description();
    return out;
  };
  const struct {
    const char* name;
    CGFloat offset;
    const char* rows;
  } cases[] = {
      {"top", 0, "[0, 0][0, 2]"},
      {"a row ending at the top edge and one without height stay out", 44, "[0, 2][0, 3]"},
      {"rows ending at the top edge and starting at the bottom edge stay out", 44 * 7000, "[0, 7001][0, 7002]"},
      {"rows cut by both edges", 44 * 5000 + 22, "[0, 5001][0, 5002][0, 5003]"},
      {"the last rows", 44 * 9997, "[0, 9998][0, 9999]"},
      {"the next section", 44 * 9999 + 28, "[1, 0]"},
  };
  // The cases run in order on the same table, so the later ones also check long jumps and the
  // reuse of cells from the earlier ones.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shownAt(c.offset), c.rows);
  }
  EXPECT_EQ(rows_->cellsMade, 3);  // the most rows in view at once

  // Row 0 ends at 44 and does not include that point. Row 1 starts there but is flat, so the point
  // falls to row 2.
  EXPECT_EQ(table_->indexPathForRowAtPoint({10, 44}), (NSIndexPath{0, 2}));
  EXPECT_EQ(table_->indexPathForRowAtPoint({10, 44 * 9999 - 1}), (NSIndexPath{0, 9999}));
  EXPECT_EQ(table_->indexPathForRowAtPoint({10, 44 * 9999 + 27}), std::nullopt);  // the header
  EXPECT_EQ(table_->indexPathForRowAtPoint({10, 44 * 9999 + 28}), (NSIndexPath{1, 0}));
  // The flat row "y" lies exactly at this height and still cannot be hit.
  EXPECT_EQ(table_->indexPathForRowAtPoint({10, 44 * 10000 + 28}), std::nullopt);  // below the last row
}

TEST_F(UITableViewTest, HeightsHeadersAndTableHeaderAndFooter) {
  rows_->sections = {{"a", "b"}, {"c"}};
  // Applies to "b" alone here, since the second section has no row 1.
  rows_->tallRowHeight = 60;
  table_->setFrame({0, 0, 320, 480});
  table_->setTableHeaderView(std::make_shared<UIView>(CGRect{0, 0, 1, 10}));
  table_->setTableFooterView(std::make_shared<UIView>(CGRect{0, 0, 1, 30}));
  window_->layoutIfNeeded();
  // Everything stacks from the top: table header 0 to 10, "a" to 54, "b" to 114, section header to
  // 142, "c" to 186 and the footer to 216.
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 0}), (CGRect{0, 10, 320, 44}));
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 1}), (CGRect{0, 54, 320, 60}));
  EXPECT_EQ(table_->rectForHeaderInSection(0).height(), 0);  // no title, no view
  EXPECT_EQ(table_->rectForHeaderInSection(1), (CGRect{0, 114, 320, 28}));
  EXPECT_EQ(table_->rectForRowAtIndexPath({1, 0}), (CGRect{0, 142, 320, 44}));
  // The footer was made 1 point wide. The table stretches it to its own width and keeps its height
  // of 30.
  EXPECT_EQ(table_->tableFooterView()->frame(), (CGRect{0, 186, 320, 30}));
  EXPECT_EQ(table_->contentSize().height, 216);
  auto header = table_->headerViewForSection(1);
  ASSERT_TRUE(header);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Section 1", header));
  // Paths and sections beyond the data give an empty rect or 0. Rows indexes its vectors
  // unchecked, so the table must not pass such a section on to it.
  EXPECT_EQ(table_->rectForRowAtIndexPath({5, 0}), CGRectZero);
  EXPECT_EQ(table_->numberOfRowsInSection(7), 0);
}

TEST_F(UITableViewTest, RowsOfAutomaticHeightTakeWhatTheirContentNeedsAsTheyShow) {
  rows_->linesCells = true;
  rows_->sections = {{"a", "b\nb", "c", "d\nd\nd", "e"}};
  table_->setRowHeight(UITableViewAutomaticDimension);
  table_->setEstimatedRowHeight(100);
  // At the estimate of 100 the first row alone would fill the view. Measured at 30 it lets "b" in,
  // and "b" at 60 lets "c" in at 90. "d" would start at 120, below the edge at 100.
  window_->layoutIfNeeded();
  EXPECT_EQ(texts(*table_), "ab\nbc");
  EXPECT_EQ(rows_->displayed, "abc") << "each row shown once, none that a measure pushed out";
  EXPECT_EQ(table_->cellForRowAtIndexPath({0, 1})->frame(), (CGRect{0, 30, 320, 60}));
  EXPECT_EQ(table_->cellForRowAtIndexPath({0, 2})->frame(), (CGRect{0, 90, 320, 30}));
  EXPECT_EQ(table_->contentSize().height, 30 + 60 + 30 + 100 + 100) << "rows not shown yet count as estimated";

  // The view spans 100 to 200. "d" is measured at 3 * 30 = 90 and ends at 210, so "e" stays out of
  // view and keeps its estimate.
  table_->setContentOffset({0, 100});
  window_->layoutIfNeeded();
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 3}), (CGRect{0, 120, 320, 90}));
  EXPECT_EQ(table_->indexPathsForVisibleRows(), (std::vector<NSIndexPath>{{0, 2}, {0, 3}}));
  EXPECT_EQ(table_->contentSize().height, 30 + 60 + 30 + 90 + 100);

  // A reloaded row is measured again; its neighbours keep their measure.
  rows_->sections[0][0] = "a\na";
  table_->reloadRowsAtIndexPathsWithRowAnimation({{0, 0}}, UITableViewRowAnimation::None);
  // Back at the top, row 0 is in view again and can be measured: two lines make 60, which is where
  // row 1 now starts.
  table_->setContentOffset({0, 0});
  window_->layoutIfNeeded();
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 1}), (CGRect{0, 60, 320, 60}));

  // A row the delegate gives a height keeps it; so do all rows of a fixed height.
  rows_->tallRowHeight = 50;
  table_->reloadData();
  window_->layoutIfNeeded();
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 1}), (CGRect{0, 60, 320, 50}));
  // A fixed height replaces the automatic one without a reloadData, and row 0 drops from its
  // measured 60 to 44.
  table_->setRowHeight(44);
  window_->layoutIfNeeded();
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 0}), (CGRect{0, 0, 320, 44}));
}

TEST_F(UITableViewTest, AMeasureMovesWhatLiesBelowInPlaceAndARowWhoseContentChangesIsMeasuredAgain) {
  rows_->linesCells = true;
  rows_->sections = {{"a\na", "b\nb", "c"}, {"d"}};
  table_->setFrame({0, 0, 320, 480});
  table_->setRowHeight(UITableViewAutomaticDimension);
  table_->setEstimatedRowHeight(100);
  // The whole list fits in the view, so all four rows are measured: 60 + 60 + 30 = 150, then the
  // 28-point header and 30 for "d" make 208.
  window_->layoutIfNeeded();
  EXPECT_EQ(rows_->heightsAsked, 4) << "each height asked once, not again after each measure";
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 2}), (CGRect{0, 120, 320, 30}));
  EXPECT_EQ(table_->rectForHeaderInSection(1), (CGRect{0, 150, 320, 28}));
  EXPECT_EQ(table_->cellForRowAtIndexPath({1, 0})->frame(), (CGRect{0, 178, 320, 30}));
  EXPECT_EQ(table_->contentSize().height, 208);

  // The first row's content grows after its measure, as a picture arriving late.
  auto first = table_->cellForRowAtIndexPath({0, 0});
  first->textLabel()->setText("a\na\na\na");
  window_->layoutIfNeeded();
  EXPECT_EQ(first->frame().height(), 60) << "a row that does not ask keeps its measure";
  // This is what asks for a new measure; changing the text alone did not. Four lines need 120
  // instead of 60, so everything below moves down by 60 and the content grows from 208 to 268.
  first->invalidateIntrinsicContentSize();
  window_->layoutIfNeeded();
  EXPECT_EQ(first->frame(), (CGRect{0, 0, 320, 120}));
  EXPECT_EQ(table_->cellForRowAtIndexPath({0, 1})->frame(), (CGRect{0, 120, 320, 60}));
  EXPECT_EQ(table_->rectForHeaderInSection(1), (CGRect{0, 210, 320, 28}));
  EXPECT_EQ(table_->cellForRowAtIndexPath({1, 0})->frame(), (CGRect{0, 238, 320, 30}));
  EXPECT_EQ(table_->contentSize().height, 268);
  EXPECT_EQ(rows_->heightsAsked, 4);
  EXPECT_EQ(rows_->cellsMade, 4) << "the rows keep their cells";

  // A cell no table shows asks nobody.
  std::make_shared<UITableViewCell>()->invalidateIntrinsicContentSize();
}

TEST_F(UITableViewTest, AGroupedTableSetsEverySectionApart) {
  // Asks for 50 points above the first section and 0 above the others, to show which requests a
  // grouped table honours.
  struct Gap : Rows {
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView&, std::int64_t section) override {
      return section == 0 ? std::optional<CGFloat>(50) : std::optional<CGFloat>(0);
    }
  };
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "the delegate asks 50 and 0" : "no heights asked, no titles");
    auto grouped = std::make_shared<UITableView>(CGRect{0, 0, 320, 480}, UITableViewStyle::Grouped);
    // Kept in a local for the whole pass, so the source and delegate live as long as the table
    // uses them.
    auto rows = asked ? std::make_shared<Gap>() : std::make_shared<Rows>();
    rows->sections = {{"a"}, {"b", "c"}};
    grouped->setDataSource(rows);
    grouped->setDelegate(rows);
    window_->addSubview(grouped);
    window_->layoutIfNeeded();
    // Unlike the plain table, the first section gets a gap here even without a title: 28 points by
    // default, or the 50 asked for.
    EXPECT_EQ(grouped->rectForHeaderInSection(0).height(), asked ? 50 : 28);
    EXPECT_EQ(grouped->rectForHeaderInSection(1).height(), 28) << "the platform's gap, also for a 0 asked";
    grouped->removeFromSuperview();
  }
}

TEST_F(UITableViewTest, APersonSelectsRowsAndTheDelegateHears) {
  ASSERT_TRUE(ZuUIDriver::selectRow(table_, {0, 1}));
  EXPECT_EQ(rows_->log, "select[0, 1] ");
  EXPECT_TRUE(table_->cellForRowAtIndexPath({0, 1})->isSelected());
  ASSERT_TRUE(ZuUIDriver::selectRow(table_, {0, 2}));  // scrolled into view first
  // With single selection the old row is reported as deselected before the new one is reported as
  // selected.
  EXPECT_EQ(rows_->log, "select[0, 1] deselect[0, 1] select[0, 2] ");
  EXPECT_EQ(table_->indexPathForSelectedRow(), (NSIndexPath{0, 2}));
  EXPECT_FALSE(ZuUIDriver::selectRow(table_, {0, 3}));  // no such row

  rows_->log.clear();
  table_->setAllowsMultipleSelection(true);
  ASSERT_TRUE(ZuUIDriver::selectRow(table_, {0, 0}));
  // Row 2 is still selected from the single-selection part above, so this tap takes it away and
  // leaves only row 0.
  ASSERT_TRUE(ZuUIDriver::selectRow(table_, {0, 2}));  // a second tap deselects
  EXPECT_EQ(rows_->log, "select[0, 0] deselect[0, 2] ");
  // A selection made in code adds row 1 to row 0, giving two, but the delegate is not called, so
  // the log stays as it was.
  table_->selectRowAtIndexPathAnimatedScrollPosition({0, 1}, false, UITableViewScrollPosition::None);
  EXPECT_EQ(table_->indexPathsForSelectedRows().size(), 2u);  // told nothing
  EXPECT_EQ(rows_->log, "select[0, 0] deselect[0, 2] ");
  // Reloading drops the selection.
  table_->reloadData();
  EXPECT_FALSE(table_->indexPathForSelectedRow());
}

TEST_F(UITableViewTest, SwipeToDelete) {
  EXPECT_EQ(ZuUIDriver::swipeRowToDelete(table_, {0, 0}), nullptr);  // not editable
  auto button = ZuUIDriver::swipeRowToDelete(table_, {0, 1});
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentTitle(), "Delete");
  // The tap runs the delegate's commit method, which erases "b" and reloads; hence "ac" after the
  // next layout.
  ASSERT_TRUE(ZuUIDriver::tap(button));
  EXPECT_EQ(rows_->log, "delete[0, 1] ");
  window_->layoutIfNeeded();
  EXPECT_EQ(texts(*table_), "ac");

  // The row's content slides aside: the button lies beside it, not over it,
  // through the window's next layout; a tap elsewhere hides the button
  // without selecting and puts the content back.
  auto shown = ZuUIDriver::swipeRowToDelete(table_, {0, 1});
  ASSERT_TRUE(shown);
  auto cell = table_->cellForRowAtIndexPath({0, 1});
  window_->layoutIfNeeded();
  // The right edge of the slid content meets the left edge of the button exactly, without gap or
  // overlap.
  EXPECT_EQ(cell->contentView()->frame().maxX(), shown->frame().minX());
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*cell), "");
  // True here means that the tap was delivered, not that a row was selected: the unchanged log
  // below shows the tap only closed the button.
  ASSERT_TRUE(ZuUIDriver::selectRow(table_, {0, 0}));
  EXPECT_EQ(table_->deleteConfirmationButton(), nullptr);
  EXPECT_EQ(rows_->log, "delete[0, 1] ");
  window_->layoutIfNeeded();
  EXPECT_EQ(cell->contentView()->frame().minX(), 0);
}

TEST_F(UITableViewTest, RegisteredCellsAndAMissingRegistration) {
  // The factory lets the table make a cell itself when none is free. Without a registration this
  // form of dequeue throws, whereas the one Rows uses returns null.
  table_->registerClassForCellReuseIdentifier(
      [] { return std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, "Fancy"); }, "Fancy");
  auto cell = table_->dequeueReusableCellWithIdentifierForIndexPath("Fancy", {0, 0});
  EXPECT_EQ(cell->reuseIdentifier(), "Fancy");
  ASSERT_TRUE(cell->detailTextLabel());
  EXPECT_THROW(table_->dequeueReusableCellWithIdentifierForIndexPath("Plain", {0, 0}), ZuException);
}

TEST(UITableViewCellTest, StandardLayout) {
  UITableViewCell cell(UITableViewCellStyle::Subtitle, std::nullopt);
  cell.setFrame({0, 0, 320, 60});
  // 20 by 20 pixels at four bytes each make the 1600 bytes.
  cell.imageView()->setImage(std::make_shared<UIImage>(20, 20, Bytes(1600)));
  cell.setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  cell.textLabel()->setText("Title");
  cell.detailTextLabel()->setText("Detail");
  cell.layoutIfNeeded();
  // The disclosure indicator takes 34 of the 320 points, and the content view gets the other 286.
  EXPECT_EQ(cell.contentView()->frame(), (CGRect{0, 0, 286, 60}));
  // The image is centred: (60 - 20) / 2 = 20. The texts start at 15 + 20 + 15 = 50 and are 286 -
  // 50 - 15 = 221 wide. Title and detail together are 21 + 15 = 36 high, which leaves 12 above and
  // below.
  EXPECT_EQ(cell.imageView()->frame(), (CGRect{15, 20, 20, 20}));
  EXPECT_EQ(cell.textLabel()->frame(), (CGRect{50, 12, 221, 21}));  // 17-point line: 20.4, rounded up
  EXPECT_EQ(cell.detailTextLabel()->frame(), (CGRect{50, 33, 221, 15}));
}

TEST(UITableViewCellTest, AValueCellsDetailStandsAtTheRightBesideItsTitle) {
  UITableViewCell cell(UITableViewCellStyle::Value1, std::nullopt);
  cell.setFrame({0, 0, 320, 44});
  cell.textLabel()->setText("Version");
  cell.detailTextLabel()->setText("2.3 (41)");
  cell.layoutIfNeeded();
  const CGRect title = cell.textLabel()->frame();
  const CGRect detail = cell.detailTextLabel()->frame();
  // The cell is 320 wide with a margin of 15 on each side, so the detail ends at 305. It gets its
  // fitting width rounded up to whole points, and the title keeps at least 15 points clear of it.
  EXPECT_EQ(detail.maxX(), 305) << "at the right margin";
  EXPECT_EQ(detail.width(), std::ceil(cell.detailTextLabel()->sizeThatFits(CGSizeZero).width));
  EXPECT_EQ(title.minX(), 15);
  EXPECT_LE(title.maxX() + 15, detail.minX()) << "no overlap";
  cell.detailTextLabel()->setText("");
  cell.setNeedsLayout();
  cell.layoutIfNeeded();
  // 320 less both margins of 15.
  EXPECT_EQ(cell.textLabel()->frame().width(), 290) << "without a detail the title takes the row";
}

TEST(UITableViewControllerTest, FeedsItsOwnTableAndClearsSelectionOnAppearing) {
  // Supplies only a row count and no cells, so the controller's own defaults have to provide the
  // rest.
  struct Screen : UITableViewController {
    std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return 2; }
  };
  auto screen = std::make_shared<Screen>();
  auto table = screen->tableView();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  table->selectRowAtIndexPathAnimatedScrollPosition({0, 1}, false, UITableViewScrollPosition::None);
  // Announces an appearance without animation, which is the moment the controller clears the
  // selection made in code above.
  screen->beginAppearanceTransition(true, false);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  table->layoutIfNeeded();
  EXPECT_EQ(table->visibleCells().size(), 2u);  // a missing cell shows as an empty row
}

}  // namespace
