/*
 * Builds a header unit for each row of a table of element values and checks the style that
 * results. Each row adds its values to a common name, lays the unit out 320 points wide, and
 * compares the frame, the one text view inside, its font, alignment and colour. The rows cover
 * values that are absent, known and unknown, and the order in which they are given.
 */
#include "documents/screen/ZuDocumentHeaderUnit.h"

#include <gtest/gtest.h>

#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UITextView.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentHeaderUnitTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentHeaderUnitTest, LevelAlignmentAndColourPickTheStyle) {
  const auto red = UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1);
  // One row of the table: the values set on the element after its name, and what the text view
  // must then show.
  struct Case {
    const char* name;
    ZuDocumentTestUnitContext::Values values;
    const char* font;
    CGFloat size;
    // The 15, 16 and 20 point rows expect 41, which is 25 for the line and 2 * 8 for the insets;
    // the 12 point row expects 34, which is 18 and 16.
    CGFloat height;  // one line and the text view's insets of 8
    NSTextAlignment alignment;
    std::shared_ptr<UIColor> color;
  };
  // Order matters within a row. In the row with level 4 and a colour, the level first turns black
  // to light grey and the later 16711680 (0xFF0000) replaces that with red. In the last row
  // alignment 7 is unknown and must leave the right alignment set by the 2 before it.
  for (const Case& c : {
           Case{"no level", {}, "HelveticaNeue-Medium", 15, 41, NSTextAlignment::Left, UIColor::blackColor()},
           Case{"level 1",
                {{"HeaderLevel", "1"}},
                "HelveticaNeue-Medium",
                20,
                41,
                NSTextAlignment::Left,
                UIColor::blackColor()},
           Case{"level 2",
                {{"HeaderLevel", "2"}},
                "HelveticaNeue-Medium",
                16,
                41,
                NSTextAlignment::Left,
                UIColor::blackColor()},
           Case{"level 3",
                {{"HeaderLevel", "3"}},
                "HelveticaNeue-Medium",
                15,
                41,
                NSTextAlignment::Left,
                UIColor::blackColor()},
           Case{"level 4 turns black light grey",
                {{"HeaderLevel", "4"}},
                "HelveticaNeue-Italic",
                12,
                34,
                NSTextAlignment::Left,
                KemColor::lightGrayTextColor()},
           Case{"level 5 keeps the default",
                {{"HeaderLevel", "5"}},
                "HelveticaNeue-Medium",
                15,
                41,
                NSTextAlignment::Left,
                UIColor::blackColor()},
           Case{"level 0 keeps the default",
                {{"HeaderLevel", "0"}},
                "HelveticaNeue-Medium",
                15,
                41,
                NSTextAlignment::Left,
                UIColor::blackColor()},
           Case{"a colour after level 4 wins",
                {{"HeaderLevel", "4"}, {"HeaderTextColor", "16711680"}},
                "HelveticaNeue-Italic",
                12,
                34,
                NSTextAlignment::Left,
                red},
           Case{"centred",
                {{"HeaderAlignment", "1"}},
                "HelveticaNeue-Medium",
                15,
                41,
                NSTextAlignment::Center,
                UIColor::blackColor()},
           Case{"right, then an unknown alignment",
                {{"HeaderAlignment", "2"}, {"HeaderAlignment", "7"}},
                "HelveticaNeue-Medium",
                15,
                41,
                NSTextAlignment::Right,
                UIColor::blackColor()},
       }) {
    SCOPED_TRACE(c.name);
    // The row is const, so the name goes into a copy.
    auto values = c.values;
    values.insert(values.begin(), {"Name", "Title"});
    auto unit = std::make_shared<ZuDocumentHeaderUnit>(*ZuDocumentTestUnitContext::element(0, values), context_, 320);
    EXPECT_EQ(unit->frame(), (CGRect{0, 0, 320, c.height}));
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(unit->subviews().size(), 1u);
    // The cast gives null for another kind of view, which the next check catches before the
    // pointer is used.
    auto textView = std::dynamic_pointer_cast<UITextView>(unit->subviews().front());
    ASSERT_TRUE(textView);
    // The text view is inset by 15 on both sides, 320 - 2 * 15 = 290, and takes the unit's whole
    // height.
    EXPECT_EQ(textView->frame(), (CGRect{15, 0, 290, c.height}));
    EXPECT_EQ(textView->text(), "Title");
    EXPECT_EQ(textView->font()->fontName(), c.font);
    EXPECT_EQ(textView->font()->pointSize(), c.size);
    EXPECT_EQ(textView->textAlignment(), c.alignment);
    EXPECT_TRUE(textView->textColor()->isEqual(*c.color)) << textView->textColor()->description();
  }
}

}  // namespace
