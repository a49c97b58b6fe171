#include "platform/uikit/UILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/uikit/NSStringDrawing.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "[" + line + "]";
  return out;
}

TEST(UIFontTest, LinesHaveFixedHeightsAndGlyphsTheFacesOwnAdvances) {
  auto font = UIFont::fontWithNameSize("HelveticaNeue", 14);
  EXPECT_DOUBLE_EQ(font->lineHeight(), 16.8);
  auto width = [&](const char* text, const UIFont& f) { return NSString::widthWithFont(text, f); };
  // Each letter its own width: an "i" is narrower than an "m", so "Confirm"
  // is no longer seven equal cells.
  EXPECT_LT(width("i", *font), width("m", *font) / 2);
  // Kerning: "AV" is narrower than its letters apart.
  EXPECT_LT(width("AV", *font), width("A", *font) + width("V", *font) - 0.5);
  // Widths scale with the size; the bold face is wider.
  EXPECT_DOUBLE_EQ(width("Invalid", *font->fontWithSize(28)), 2 * width("Invalid", *font));
  EXPECT_GT(width("Invalid", *UIFont::boldSystemFontOfSize(14)), width("Invalid", *font));
  // A wide character the face lacks takes an em; a combining accent nothing.
  EXPECT_DOUBLE_EQ(width("\u4E2D", *font), 14);
  EXPECT_DOUBLE_EQ(width("e\u0301", *font), width("e", *font));
  EXPECT_TRUE(UIFont::fontWithNameSize("HelveticaNeue-Bold", 10)->isBold());
  EXPECT_EQ(UIFont::fontWithNameSize("", 10), nullptr);
  EXPECT_EQ(UIFont::fontWithNameSize("HelveticaNeue", 0), nullptr);
}

TEST(NSStringDrawingTest, LineBreaking) {
  auto font = UIFont::systemFontOfSize(10);
  const CGFloat abcd = NSString::widthWithFont("ab cd", *font);
  const CGFloat four = NSString::widthWithFont("abcd", *font);
  struct Row {
    const char* text;
    CGFloat width;
    const char* lines;
  };
  const Row rows[] = {
      {"", 30, ""},
      {"ab cd ef", 0, "[ab cd ef]"},
      {"ab cd ef", abcd + 1, "[ab cd][ef]"},
      {"ab cd ef", abcd, "[ab cd][ef]"},  // exactly fits
      {"ab cd ef", NSString::widthWithFont("ab", *font) + 1, "[ab][cd][ef]"},
      {"abcdefgh", four + 0.1, "[abcd][efgh]"},  // a long word splits between characters
      {"ab abcdefgh", four + 0.1, "[ab][abcd][efgh]"},
      {"ab   ", 15, "[ab]"},  // trailing spaces take no room
      {"  ab", 30, "[  ab]"},
      {"ab\ncd", 0, "[ab][cd]"},
      {"ab\n\ncd", 100, "[ab][][cd]"},
      {"x", 1, "[x]"},  // a character wider than the line still shows
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(joined(NSString::linesWithFontWidth(row.text, *font, row.width)), row.lines);
  }
  EXPECT_EQ(NSString::boundingRectWithSizeFont("ab cd ef", {abcd + 1, 0}, *font).size, (CGSize{abcd, 24}));
  EXPECT_EQ(NSString::boundingRectWithSizeFont("ab cd ef", {20, 0}, *font, 2).size,
            (CGSize{std::max(NSString::widthWithFont("ab", *font), NSString::widthWithFont("cd", *font)), 24}));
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
  const CGFloat line = NSString::widthWithFont("ab cd ef", *label->font());
  EXPECT_EQ(label->frame(), (CGRect{60, 102, std::ceil(line), 12}));  // one line, wider than the frame

  label->setFrame({60, 102, std::ceil(line) - 1, 1});
  label->setNumberOfLines(0);
  label->sizeToFit();
  EXPECT_EQ(label->frame(), (CGRect{60, 102, std::ceil(NSString::widthWithFont("ab cd", *label->font())), 24}));

  label->setFrame({0, 0, 12, 1});
  label->setNumberOfLines(2);
  label->sizeToFit();
  EXPECT_EQ(label->frame().size,
            (CGSize{std::ceil(std::max(NSString::widthWithFont("ab", *label->font()),
                                       NSString::widthWithFont("cd", *label->font()))),
                    24}));

  label->setText("");
  EXPECT_EQ(label->sizeThatFits({100, 100}), CGSizeZero);
  label->setFont(nullptr);
  EXPECT_EQ(label->font()->pointSize(), 17);
}

}  // namespace
