#include "platform/uikit/UILabel.h"

#include <gtest/gtest.h>

#include "platform/uikit/NSStringDrawing.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "[" + line + "]";
  return out;
}

TEST(UIFontTest, FixedMetrics) {
  auto font = UIFont::fontWithNameSize("HelveticaNeue", 14);
  EXPECT_DOUBLE_EQ(font->lineHeight(), 16.8);
  EXPECT_EQ(font->advanceOfCodePoint(U'a'), 7);
  EXPECT_EQ(font->advanceOfCodePoint(U' '), 3.5);
  EXPECT_EQ(font->advanceOfCodePoint(U'\u4E2D'), 14);      // wide
  EXPECT_EQ(font->advanceOfCodePoint(U'\U0001F600'), 14);  // emoji
  EXPECT_EQ(font->advanceOfCodePoint(U'\u0301'), 0);       // combining accent
  EXPECT_DOUBLE_EQ(UIFont::boldSystemFontOfSize(12)->advanceOfCodePoint(U'9'), 6.6);
  EXPECT_TRUE(UIFont::fontWithNameSize("HelveticaNeue-Bold", 10)->isBold());
  EXPECT_EQ(UIFont::fontWithNameSize("", 10), nullptr);
  EXPECT_EQ(UIFont::fontWithNameSize("HelveticaNeue", 0), nullptr);
}

TEST(NSStringDrawingTest, LineBreaking) {
  auto font = UIFont::systemFontOfSize(10);  // 5 a character, 2.5 a space: "ab cd" is 22.5
  struct Row {
    const char* text;
    CGFloat width;
    const char* lines;
  };
  const Row rows[] = {
      {"", 30, ""},
      {"ab cd ef", 0, "[ab cd ef]"},
      {"ab cd ef", 30, "[ab cd][ef]"},
      {"ab cd ef", 22.5, "[ab cd][ef]"},  // exactly fits
      {"ab cd ef", 22.4, "[ab][cd][ef]"},
      {"abcdefgh", 20, "[abcd][efgh]"},  // a long word splits between characters
      {"ab abcdefgh", 20, "[ab][abcd][efgh]"},
      {"ab   ", 10, "[ab]"},  // trailing spaces take no room
      {"  ab", 30, "[  ab]"},
      {"ab\ncd", 0, "[ab][cd]"},
      {"ab\n\ncd", 100, "[ab][][cd]"},
      {"x", 1, "[x]"},  // a character wider than the line still shows
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(joined(NSString::linesWithFontWidth(row.text, *font, row.width)), row.lines);
  }
  EXPECT_EQ(NSString::boundingRectWithSizeFont("ab cd ef", {30, 0}, *font).size, (CGSize{22.5, 24}));
  EXPECT_EQ(NSString::boundingRectWithSizeFont("ab cd ef", {20, 0}, *font, 2).size, (CGSize{10, 24}));
}

TEST(NSStringDrawingTest, Utf16LengthAndInvalidUtf8) {
  EXPECT_EQ(NSString::utf16Length("9"), 1u);
  EXPECT_EQ(NSString::utf16Length("a\xff\xe2\x82"), 3u);  // a bad byte and a cut-off sequence count one each
  EXPECT_EQ(NSString::utf16Length("\xF0\x9F\x98\x80"), 2u);  // one emoji, two units
}

TEST(UILabelTest, SizeToFitWrapsOnlyMultiLineLabels) {
  auto label = std::make_shared<UILabel>(CGRect{60, 102, 40, 1});
  label->setFont(UIFont::systemFontOfSize(10));
  label->setText("ab cd ef");
  label->sizeToFit();
  EXPECT_EQ(label->frame(), (CGRect{60, 102, 35, 12}));  // one line, wider than the frame

  label->setFrame({60, 102, 30, 1});
  label->setNumberOfLines(0);
  label->sizeToFit();
  EXPECT_EQ(label->frame(), (CGRect{60, 102, 23, 24}));  // 22.5 rounded up

  label->setFrame({0, 0, 10, 1});
  label->setNumberOfLines(2);
  label->sizeToFit();
  EXPECT_EQ(label->frame().size, (CGSize{10, 24}));

  label->setText("");
  EXPECT_EQ(label->sizeThatFits({100, 100}), CGSizeZero);
  label->setFont(nullptr);
  EXPECT_EQ(label->font()->pointSize(), 17);
}

}  // namespace
