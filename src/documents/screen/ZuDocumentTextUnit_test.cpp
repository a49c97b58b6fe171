#include "documents/screen/ZuDocumentTextUnit.h"

#include <gtest/gtest.h>

#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UITextView.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentTextUnitTest : public ::testing::Test {
 protected:
  // The text view the unit shows.
  std::shared_ptr<UITextView> textViewOf(const ZuDocumentTestUnitContext::Values& values, CGFloat width = 320) {
    auto unit = std::make_shared<ZuDocumentTextUnit>(*ZuDocumentTestUnitContext::element(1, values), context_, width);
    if (unit->subviews().size() != 1) return nullptr;
    unitFrame_ = unit->frame();
    return std::dynamic_pointer_cast<UITextView>(unit->subviews().front());
  }

  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
  CGRect unitFrame_;
};

TEST_F(ZuDocumentTextUnitTest, TextsThatCloseATagAreShownAsTheirPlainText) {
  struct Case {
    const char* text;
    const char* shown;
  };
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

}  // namespace
