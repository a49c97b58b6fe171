/*
 * Checks what a text element's unit shows: the plain text taken from HTML, the frames and
 * alignment in and out of a list, and the place, kind and colour of the list mark. The fixture's
 * textViewOf builds a unit from property values and keeps its frame and mark for the test to look
 * at. Each case sets the context first, because the unit reads list mode and colour only while it
 * is built. A last test covers the shared body text helpers without the fixture.
 */
#include "documents/screen/ZuDocumentTextUnit.h"

#include <gtest/gtest.h>

#include "documents/screen/internal/ZuDocumentElementText.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITextView.h"
#include "settings/KemColor.h"
#include "ui/ZuLinkTextView.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentTextUnitTest : public ::testing::Test {
 protected:
  // The text view the unit shows.
  std::shared_ptr<UITextView> textViewOf(const ZuDocumentTestUnitContext::Values& values, CGFloat width = 320) {
    auto unit = std::make_shared<ZuDocumentTextUnit>(*ZuDocumentTestUnitContext::element(1, values), context_, width);
    // Returning null lets the caller's ASSERT_TRUE report a unit without a text view, where
    // front() on an empty list would be undefined.
    if (unit->subviews().empty()) return nullptr;
    unitFrame_ = unit->frame();
    // The unit adds its text view first and the mark second. Both are kept by shared pointer and
    // the frame is copied, because the unit itself is gone when this function returns.
    indicator_ = unit->subviews().size() > 1 ? unit->subviews()[1] : nullptr;
    return std::dynamic_pointer_cast<UITextView>(unit->subviews().front());
  }

  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
  CGRect unitFrame_;
  // The list's mark after the text, if any.
  std::shared_ptr<UIView> indicator_;
};

TEST_F(ZuDocumentTextUnitTest, TextsThatCloseATagAreShownAsTheirPlainText) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The first text has angle brackets but closes no tag, so it is left as it is. The last one
  // shows a paragraph end becoming a line break between paragraphs, with none after the final one,
  // and an entity being decoded.
  for (const Case& c : {Case{"a < b and c > d", "a < b and c > d"}, Case{"<b>Bold</b> start", "Bold start"},
                        Case{"See <a href='x'>the rules</a>", "See the rules"},
                        Case{"<p>One</p><p>Two &amp; three</p>", "One\nTwo & three"}}) {
    SCOPED_TRACE(c.text);
    auto textView = textViewOf({{"Text", c.text}});
    ASSERT_TRUE(textView);
    EXPECT_EQ(textView->text(), c.shown);
  }
}

TEST_F(ZuDocumentTextUnitTest, LinesOfTwentyFivePointsIndentedInAList) {
  struct Case {
    const char* name;
    ZuDocumentTestUnitContext::Values values;
    bool listMode;
    CGRect textFrame;
    NSTextAlignment alignment;
  };
  // The widths follow from 320: 290 is 320 - 15 - 15, and 279 is 320 - 26 - 15. Heights are 25 for
  // each line, and a missing text still counts as one. In the last case the unknown value "x"
  // leaves the earlier right alignment in place.
  for (const Case& c :
       {Case{"one line", {{"Text", "Short"}}, false, {15, 0, 290, 25}, NSTextAlignment::Left},
        Case{"two paragraphs", {{"Text", "One\nTwo"}}, false, {15, 0, 290, 50}, NSTextAlignment::Left},
        Case{"no text still takes a line", {}, false, {15, 0, 290, 25}, NSTextAlignment::Left},
        Case{"in a list", {{"Text", "Item"}}, true, {26, 0, 279, 25}, NSTextAlignment::Left},
        Case{"centred", {{"Text", "x"}, {"TextAlignment", "1"}}, false, {15, 0, 290, 25}, NSTextAlignment::Center},
        Case{"right, then an unknown alignment",
             {{"TextAlignment", "2"}, {"TextAlignment", "x"}},
             false,
             {15, 0, 290, 25},
             NSTextAlignment::Right}}) {
    SCOPED_TRACE(c.name);
    context_.setListMode(c.listMode);
    auto textView = textViewOf(c.values);
    ASSERT_TRUE(textView);
    EXPECT_EQ(textView->frame(), c.textFrame);
    EXPECT_EQ(unitFrame_, (CGRect{0, 0, 320, c.textFrame.height()}));
    EXPECT_EQ(textView->textAlignment(), c.alignment);
  }
}

TEST_F(ZuDocumentTextUnitTest, AListMarksEachTextBeforeItsFirstWord) {
  // "Item" is 4 characters of the 15-point light font.
  const CGFloat fitted = NSString::widthWithFont("Item", *UIFont::fontWithNameSize("HelveticaNeue-Light", 15));
  struct Case {
    const char* name;
    std::int32_t listType;
    const char* alignment;
    std::shared_ptr<UIColor> textColor;
    const char* indicator;  // "" for none
    CGFloat x;
    std::shared_ptr<UIColor> dotColor;
  };
  const auto red = UIColor::redColor();
  // With black text the dot is grey, while another text colour such as red is taken over by the
  // dot. The 26 in the right-aligned case is the text's 15-point margin plus the 11 points from
  // the mark's start to the text.
  for (const Case& c : {
           Case{"a left text's dot", 0, "0", UIColor::blackColor(), "dot", 15, KemColor::grayTextColor()},
           Case{"a centred text's dot", 2, "1", UIColor::blackColor(), "dot", (320 - fitted) * 0.5 - 6,
                KemColor::grayTextColor()},
           Case{"a right text's dot", 0, "2", UIColor::blackColor(), "dot", 320 - fitted - 26,
                KemColor::grayTextColor()},
           Case{"a block's text colour", 0, "0", red, "dot", 15, red},
           Case{"arrows", 1, "0", UIColor::blackColor(), "arrow", 15, nullptr},
           Case{"another type has no mark", 5, "0", UIColor::blackColor(), "", 0, nullptr},
       }) {
    SCOPED_TRACE(c.name);
    // The context is shared by all the cases, so each one sets both the list mode and the text
    // colour anew.
    context_.setListMode(true, c.listType);
    context_.setTextColor(c.textColor);
    ASSERT_TRUE(textViewOf({{"Text", "Item"}, {"TextAlignment", c.alignment}}));
    if (std::string(c.indicator).empty()) {
      EXPECT_FALSE(indicator_);
      // The checks below dereference the mark, so a case that expects none has to stop here.
      continue;
    }
    ASSERT_TRUE(indicator_);
    EXPECT_DOUBLE_EQ(indicator_->originX(), c.x);
    if (std::string(c.indicator) == "arrow") {
      EXPECT_EQ(indicator_->frame(), (CGRect{15, 12, 6, 8}));
      EXPECT_TRUE(std::dynamic_pointer_cast<UIImageView>(indicator_));
    } else {
      EXPECT_EQ(indicator_->size(), (CGSize{6, 6}));
      EXPECT_DOUBLE_EQ(indicator_->originY(), 14);
      // The colours are compared by value; two equal colours may be different objects.
      EXPECT_EQ(*indicator_->backgroundColor(), *c.dotColor);
    }
  }
  context_.setListMode(false);
  ASSERT_TRUE(textViewOf({{"Text", "Item"}}));
  EXPECT_FALSE(indicator_) << "outside a list";
}

// The body text the insert-property values and the input editors' texts share.
TEST(ZuDocumentElementTextTest, TheBodyTextViewIsIndentedForAListAndItsLinksGoToTheScreen) {
  // This test has no fixture, so it makes its own task environment, declared first to outlive the
  // views.
  ZuTaskEnvironment env;
  auto screen = std::make_shared<UITextViewDelegate>();
  const auto black = UIColor::blackColor();
  const std::string text = "Call 020 1234567";
  auto plain = ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidth(text, NSTextAlignment::Left, 320, black,
                                                                                 false, screen);
  // This helper keeps 10 points free on each side, 320 - 20 = 300, and not the 15 of the text
  // unit.
  EXPECT_EQ(plain->frame(), (CGRect{10, 0, 300, 25}));
  EXPECT_EQ(plain->delegate(), screen);
  ASSERT_EQ(plain->links().size(), 1u);
  // The spaces of the phone number are dropped in the link, while the text itself keeps them.
  EXPECT_EQ(plain->links().front().URL, "tel:0201234567");
  auto listed = ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidth(text, NSTextAlignment::Left, 320, black,
                                                                                  true, screen);
  // In a list the text starts at 26 and keeps 10 points free on the right, 320 - 26 - 10 = 284,
  // and its one line is 20 high instead of 25.
  EXPECT_EQ(listed->frame(), (CGRect{26, 0, 284, 20}));
  auto fitted = ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidthResetWidth(
      text, NSTextAlignment::Left, 320, false, black, false, screen);
  EXPECT_GT(fitted->width(), 0);
  EXPECT_LT(fitted->width(), 300) << "as wide as its one line";
}

}  // namespace
