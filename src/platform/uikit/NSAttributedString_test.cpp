/*
 * Checks that edits keep the text and its attribute runs in step, and that bad ranges throw and
 * leave the text alone. A helper writes the runs as one string of pieces with letter marks, so an
 * expectation shows both the text and where its runs begin and end. The first test carries one
 * string through a chain of edits, so its byte positions depend on the steps before.
 */
#include "platform/uikit/NSAttributedString.h"

#include <gtest/gtest.h>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/NSTextAttachment.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

namespace {

// One shared object for all red runs: attributes compare colours by pointer, so separate objects
// could keep alike runs apart.
const auto kRed = UIColor::redColor();
const auto kFont = UIFont::fontWithNameSize("HelveticaNeue-Light", 13);

NSAttributes red() {
  NSAttributes attributes;
  attributes.foregroundColor = kRed;
  return attributes;
}

// "text[attributes]" per run: f font, c colour, p paragraph style, a attachment.
std::string runs(const NSAttributedString& text) {
  std::string out;
  text.enumerateAttributesInRangeUsingBlock({0, text.length()}, [&](const NSAttributes& a, NSRange r, bool&) {
    std::string marks = std::string(a.font ? "f" : "") + (a.foregroundColor ? "c" : "") +
                        (a.paragraphStyle ? "p" : "") + (a.attachment ? "a" : "");
    std::string piece = text.string().substr(r.location, r.length);
    // The attachment character takes three bytes of the text; one sign keeps the expectations
    // readable.
    if (a.attachment) piece = "@";
    out += piece + "[" + marks + "]";
  });
  return out;
}

TEST(NSAttributedStringTest, EditsKeepEachRunsAttributes) {
  NSMutableAttributedString text("see now");
  NSAttributes whole;
  whole.font = kFont;
  whole.paragraphStyle = NSParagraphStyle{20, 20, NSTextAlignment::Left};
  text.addAttributesRange(whole, {0, text.length()});
  text.addAttributesRange(red(), {4, 3});
  EXPECT_EQ(runs(text), "see [fp]now[fcp]");
  EXPECT_EQ(text.attributesAtIndex(0).paragraphStyle->maximumLineHeight, 20);

  auto picture = std::make_shared<NSTextAttachment>();
  text.insertAttributedStringAtIndex(NSAttributedString::attributedStringWithAttachment(picture), 4);
  EXPECT_EQ(text.string(), std::string("see ") + NSTextAttachment::kAttachmentCharacter + "now");
  // The picture brings only its own attributes and takes neither font nor paragraph style from the
  // text around it.
  EXPECT_EQ(runs(text), "see [fp]@[a]now[fcp]");
  EXPECT_EQ(text.attributesAtIndex(4).attachment, picture);

  // Typed text takes its neighbour's attributes but never its attachment.
  text.replaceCharactersInRangeWithString({7, 0}, "!");
  // Byte 7 comes right after the picture's bytes 4 to 6. The "!" takes after the picture, whose
  // only attribute is the attachment, and so ends up with none.
  EXPECT_EQ(runs(text), "see [fp]@[a]![]now[fcp]");
  // Bytes 8 to 10 are "now"; the longer word takes the attributes of its first byte.
  text.replaceCharactersInRangeWithString({8, 3}, "then");
  EXPECT_EQ(runs(text), "see [fp]@[a]![]then[fcp]");
  // Bytes 3 to 7 are the space, the three bytes of the picture and the "!".
  text.deleteCharactersInRange({3, 5});
  EXPECT_EQ(runs(text), "see[fp]then[fcp]");
  text.appendAttributedString(NSAttributedString(" x", red()));
  EXPECT_EQ(runs(text), "see[fp]then[fcp] x[c]");
  EXPECT_TRUE(text.attributedSubstringFromRange({1, 4}).isEqualToAttributedString(
      NSMutableAttributedString(text).attributedSubstringFromRange({1, 4})));
  // Four bytes from 1 take "ee" from the first run and "th" from the second.
  EXPECT_EQ(runs(text.attributedSubstringFromRange({1, 4})), "ee[fp]th[fcp]");
}

TEST(NSAttributedStringTest, EnumerationStopsWhenAskedAndRangesAreChecked) {
  NSMutableAttributedString text("abc");
  text.addAttributesRange(red(), {1, 1});
  std::vector<NSRange> seen;
  text.enumerateAttributesInRangeUsingBlock({0, 3}, [&](const NSAttributes&, NSRange r, bool& stop) {
    seen.push_back(r);
    // Set during the second call, so the run holding "c" is not reported.
    stop = seen.size() == 2;
  });
  EXPECT_EQ(seen, (std::vector<NSRange>{{0, 1}, {1, 1}}));

  // The first range starts past the end, the second runs past it, and the third would wrap round
  // to 0 if location and length were added.
  for (NSRange bad : {NSRange{4, 0}, NSRange{2, 2}, NSRange{1, static_cast<std::size_t>(-1)}}) {
    SCOPED_TRACE(bad.location);
    try {
      text.deleteCharactersInRange(bad);
      ADD_FAILURE();
    } catch (const ZuException& e) {
      EXPECT_EQ(e.name(), "NSRangeException");
    }
  }
  EXPECT_EQ(text.string(), "abc");
  // Index 3 may start an empty range but has no byte, so it has no attributes to return.
  EXPECT_THROW(text.attributesAtIndex(3), ZuException);
  EXPECT_THROW(NSAttributedString().attributesAtIndex(0), ZuException);
}

}  // namespace
