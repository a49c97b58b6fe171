/*
 * Feeds the parser generated texts nested to the bound, one level past it and far past it, and
 * uses a counting delegate to see how deep the events went.
 */
#include "platform/foundation/NSXMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/foundation/NSXMLParserDelegate.h"
#include "platform/foundation/ZuNestingDepth.h"

namespace {

struct DepthDelegate : NSXMLParserDelegate {
  // The count rises before the comparison, so the root element is level 1 and `deepest` compares
  // directly with `levels`.
  void didStartElement(std::string_view, const NSXMLAttributes&) override { deepest = std::max(deepest, ++open); }
  void didEndElement(std::string_view) override { --open; }
  int open = 0;
  int deepest = 0;
};

std::string nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<a>";
  for (int i = 0; i < levels; ++i) text += "</a>";
  return text;
}

// A reply nested beyond the bound is refused whole, before the delegate
// sees the level past it; one at the bound reads as any other.
TEST(NSXMLParserTest, ATextNestedBeyondTheBoundIsRefusedByName) {
  for (int levels : {ZuNestingDepth::kMaximum, ZuNestingDepth::kMaximum + 1, 100000}) {
    SCOPED_TRACE(levels);
    const std::string text = nested(levels);
    NSXMLParser parser({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    DepthDelegate delegate;
    const bool parsed = parser.parse(delegate);
    // Holds for refused texts too: the start tag that crosses the bound stops the parse without
    // reaching the delegate, so `deepest` stays at kMaximum even for 100000 levels.
    EXPECT_LE(delegate.deepest, ZuNestingDepth::kMaximum);
    if (levels <= ZuNestingDepth::kMaximum) {
      EXPECT_TRUE(parsed) << parser.parserError();
      EXPECT_EQ(delegate.deepest, levels);
    } else {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(parser.parserError(), "The XML nests deeper than 256 levels");
    }
  }
}

}  // namespace
