/*
 * Checks the spacer's height for several margins, and that it ignores its element's visibility
 * rules.
 */
#include "documents/screen/ZuDocumentSpacerUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentSpacerUnitTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentSpacerUnitTest, AsHighAsItsMarginAndAlwaysShown) {
  // A rule that would hide an ordinary element. Every case carries it, so the empty expression
  // list expected below shows that the spacer drops its element's rules.
  const ZuDocumentElement::Expressions hidden = {std::make_shared<ZuDocumentVisibilityExpression>(
      0, "Visible", "false", 2, ZuDocumentVisibilityExpression::Expressions{})};
  struct Case {
    const char* name;
    ZuDocumentTestUnitContext::Values values;
    CGFloat height;
  };
  // Covers the default of 8 for an absent and an empty margin, fractions, and repeated margins,
  // where "20" then "4" gives 4.
  for (const Case& c : {Case{"no margin", {}, 8}, Case{"empty margin", {{"Margin", ""}}, 8},
                        Case{"margin", {{"Margin", "20"}}, 20}, Case{"fraction", {{"Margin", "2.5"}}, 2.5},
                        Case{"the last margin wins", {{"Margin", "20"}, {"Margin", "4"}}, 4}}) {
    SCOPED_TRACE(c.name);
    auto spacer = std::make_shared<ZuDocumentSpacerUnit>(*ZuDocumentTestUnitContext::element(3, c.values, hidden), 300);
    EXPECT_EQ(spacer->frame(), (CGRect{0, 0, 300, c.height}));
    EXPECT_TRUE(spacer->subviews().empty());
    EXPECT_TRUE(spacer->visibilityExpressions().empty());
  }
}

}  // namespace
