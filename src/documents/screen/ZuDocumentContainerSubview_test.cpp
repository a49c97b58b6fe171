/*
 * Exercises a container's width split, stacking and lookups on small view trees built by hand. The
 * helpers make units with a chosen height and a rule that holds or fails, and the fixture makes
 * 300-wide groups and runs a visibility update followed by a layout. The resulting column views
 * are turned into one string, so a single comparison covers their frames and the children's
 * positions. Tests that lay out close each column with toNextColumn, the last one too, since a
 * child added after the last call does not belong to the container.
 */
#include "documents/screen/ZuDocumentContainerSubview.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/screen/ZuDocumentTextUnit.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIScreen.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using Unit = std::shared_ptr<ZuDocumentTopicSubview>;

// A number input's unit of that height: 8 follows it in a column.
Unit numberInput(CGFloat height, ZuDocumentTopicSubview::Expressions rules = {}) {
  // The 100 wide frame does not show up in the expected strings: they print the width of the
  // column view, not of the child.
  return ZuDocumentTopicSubview::subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
      {0, 0, 100, height}, 10, 4, "Amount", std::move(rules));
}

// A plain button's unit: it starts 8 down at the top of a column.
Unit plainButton(CGFloat height) { return ZuDocumentTopicSubview::subviewWithFrameElementType({0, 0, 100, height}, 20); }

// A list of one rule whose outcome is fixed by a literal, so a test can show or hide a unit
// without any stored answers.
ZuDocumentTopicSubview::Expressions holds(bool value) {
  return {std::make_shared<ZuDocumentVisibilityExpression>(0, "Visible", value ? "true" : "false", 2,
                                                           ZuDocumentVisibilityExpression::Expressions{})};
}

// "x,y,w,h" per column view, then ": y" per child.
std::string columns(const ZuDocumentContainerSubview& container) {
  std::string out;
  // Walks the container's direct subviews, which after a layout are the column views. An empty
  // column still prints its frame, so "[0,0,300,0]" means a column without shown children.
  for (const auto& column : container.subviews()) {
    char line[96];
    std::snprintf(line, sizeof line, "%s[%g,%g,%g,%g", out.empty() ? "" : " ", column->originX(), column->originY(),
                  column->width(), column->height());
    out += line;
    // The cast drops fractions, so the expected child positions have to be whole numbers.
    for (const auto& child : column->subviews()) out += " " + std::to_string(static_cast<int>(child->originY()));
    out += "]";
  }
  return out;
}

class ZuDocumentContainerSubviewTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the task environment already exists when
  // the main screen is set.
  ZuDocumentContainerSubviewTest() { UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2)); }

  static std::shared_ptr<ZuDocumentContainerSubview> group(std::int32_t count, std::vector<std::int32_t> ratios,
                                                           std::int32_t alignment = 0) {
    return ZuDocumentContainerSubview::
        initColumnSubviewWithFrameVisibilityExpressionsColumnCountColumnRatiosColumnVerticalAlignment(
            {0, 0, 300, 0}, {}, count, std::move(ratios), alignment);
  }

  static void layOut(ZuDocumentContainerSubview& container) {
    // The update has to come first, because a layout uses up the children chosen by it. Without an
    // answer store only the fixed rules and display modes decide what is shown.
    container.updateVisibleColumnsWithAnswerStoreInsertProperties(nullptr, {});
    container.layoutColumns();
  }

  ZuTaskEnvironment env_;
};

TEST_F(ZuDocumentContainerSubviewTest, ColumnWidthsFollowTheRatios) {
  struct Case {
    const char* name;
    std::int32_t count;
    std::vector<std::int32_t> ratios;
    std::vector<float> widths;
  };
  // The total is the sum of the ratios, but at least the column count. For 2 and 1 on three
  // columns it is 3, and the third column counts 1: 200 + 100 + 100 = 400 on a width of 300. Four
  // ratios total 4, so two columns get 75 each. Without ratios the total is 3.
  const Case cases[] = {
      {"a block", 1, {}, {300}},
      {"2 and 1 on three columns: more than the width", 3, {2, 1}, {200, 100, 100}},
      {"four ratios on two columns: half the width", 2, {1, 1, 1, 1}, {75, 75}},
      {"no ratios", 3, {}, {100, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto container = group(c.count, c.ratios);
    for (std::size_t k = 0; k < c.widths.size(); ++k) {
      EXPECT_FLOAT_EQ(container->getWidthForColumn(static_cast<std::int32_t>(k + 1)), c.widths[k]);
    }
    // Nothing has been added or closed yet, so the current column is the first.
    EXPECT_FLOAT_EQ(container->getWidthForCurrentColumn(), c.widths[0]);
  }
}

TEST_F(ZuDocumentContainerSubviewTest, ColumnsStandSideBySideAsHighAsTheTallest) {
  auto container = group(2, {2, 1});
  container->addSubviewToColumn(plainButton(30));
  container->addSubviewToColumn(numberInput(44));
  container->toNextColumn();
  EXPECT_EQ(container->columnIndex(), 2);
  EXPECT_FLOAT_EQ(container->getWidthForCurrentColumn(), 100);
  container->addSubviewToColumn(numberInput(44));
  container->addSubviewToColumn(numberInput(20, holds(false)));
  container->toNextColumn();
  EXPECT_EQ(container->columnIndex(), 1) << "after the last column the first comes again";
  layOut(*container);
  // First column: the button runs from 8 to 38, the input from 38 to 82, and 8 more gives 90.
  // Second column: 44 + 8 = 52.
  EXPECT_EQ(columns(*container), "[0,0,200,90 8 38] [200,0,100,52 0]")
      << "the button starts 8 down; each input is followed by 8; a hidden child leaves no gap";
  EXPECT_EQ(container->height(), 90);

  // Repeats the update as well as the layout; column views left over from the first pass would
  // show up as extra height or duplicates.
  layOut(*container);
  EXPECT_EQ(container->height(), 90) << "every pass lays out afresh";
}

TEST_F(ZuDocumentContainerSubviewTest, AColumnEndsBelowItsLastText) {
  // A one-line text is 25 high and asks for -17 after it: the next text
  // overlaps it, but the column still holds it whole.
  ZuDocumentTestUnitContext context;
  // The units are 150 wide, half of the 300 wide group. The context is declared before the
  // container, so it outlives the units made with it.
  const auto textUnit = [&](const char* body) {
    return std::make_shared<ZuDocumentTextUnit>(*ZuDocumentTestUnitContext::element(1, {{"Text", body}}), context, 150);
  };
  auto container = group(2, {});
  container->addSubviewToColumn(textUnit("Monday"));
  container->toNextColumn();
  container->addSubviewToColumn(textUnit("8:30"));
  container->addSubviewToColumn(textUnit("17:30"));
  container->toNextColumn();
  layOut(*container);
  // The second text starts at 25 - 17 = 8 and ends at 8 + 25 = 33. Counting the -17 after the last
  // text too would give 16 and cut it off.
  EXPECT_EQ(columns(*container), "[0,0,150,25 0] [150,0,150,33 0 8]");
  EXPECT_EQ(container->height(), 33);
}

TEST_F(ZuDocumentContainerSubviewTest, VerticalAlignmentAndEmptyContainers) {
  for (std::int32_t alignment : {1, 2}) {
    SCOPED_TRACE(alignment);
    auto container = group(2, {}, alignment);
    container->addSubviewToColumn(numberInput(32));
    container->toNextColumn();
    container->addSubviewToColumn(numberInput(92));
    container->toNextColumn();
    layOut(*container);
    // The children take 32 + 8 = 40 and 92 + 8 = 100, which leaves 60 for the shorter column: 30
    // above it when centred, 60 at the bottom. The offset moves the child inside its column view,
    // whose y stays 0 and whose height grows to 70 or 100.
    EXPECT_EQ(columns(*container), alignment == 1 ? "[0,0,150,70 30] [150,0,150,100 0]"
                                                  : "[0,0,150,100 60] [150,0,150,100 0]");
  }
  // Starts 50 high, so the 0 expected below proves that the layout replaced the height.
  auto hiddenOnly = ZuDocumentContainerSubview::initBlockSubviewWithFrameVisibilityExpressions({0, 0, 300, 50}, {});
  hiddenOnly->addSubviewToColumn(numberInput(44, holds(false)));
  hiddenOnly->toNextColumn();
  layOut(*hiddenOnly);
  EXPECT_EQ(columns(*hiddenOnly), "[0,0,300,0]");
  EXPECT_EQ(hiddenOnly->height(), 0);
  EXPECT_FALSE(hiddenOnly->hasVisibleInputProperties());
}

TEST_F(ZuDocumentContainerSubviewTest, VisibleInputsAndTagsAreFoundInNestedContainers) {
  auto inner = ZuDocumentContainerSubview::initBlockSubviewWithFrameVisibilityExpressions({0, 0, 300, 0}, {});
  auto field = numberInput(44);
  auto control = std::make_shared<UIView>(CGRect{0, 0, 10, 10});
  control->setTag(7);
  field->addSubview(control);
  inner->addSubviewToColumn(field);
  inner->toNextColumn();
  auto outer = ZuDocumentContainerSubview::initBlockSubviewWithFrameVisibilityExpressions({0, 0, 300, 0}, {});
  outer->addSubviewToColumn(plainButton(30));
  outer->addSubviewToColumn(inner);
  outer->toNextColumn();
  layOut(*outer);
  EXPECT_TRUE(outer->hasVisibleInputProperties());
  // The button's 8 + 30, then the nested block, whose height of 44 + 8 = 52 is known only once it
  // has been laid out itself.
  EXPECT_EQ(outer->height(), 8 + 30 + 52);
  // The search follows subviews, so it depends on the layout above having attached the nested
  // block and its field to their column views.
  EXPECT_EQ(ZuDocumentContainerSubview::getViewWithTagSubviews(7, {outer}), control);
  EXPECT_EQ(ZuDocumentContainerSubview::getViewWithTagSubviews(8, {outer, inner}), nullptr);

  // No new update follows: the answer comes from the display modes as they are now, not from the
  // last pass.
  field->setDisplayMode(ZuDocumentTopicSubview::kHidden);
  EXPECT_TRUE(outer->hasVisibleInputProperties()) << "a shown nested container counts, inputs or not";
  inner->setDisplayMode(ZuDocumentTopicSubview::kHidden);
  EXPECT_FALSE(outer->hasVisibleInputProperties());
}

}  // namespace
