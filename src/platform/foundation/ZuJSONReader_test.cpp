/*
 * Runs the reader on well-formed, cut-off and deeply nested texts, and compares each failure as
 * one "name: reason" string.
 */
#include "platform/foundation/ZuJSONReader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuNestingDepth.h"

namespace {

// Wraps a single 1 in `levels` pairs: 2 levels of "[" and "]" give "[[1]]".
std::string nested(int levels, const char* open, const char* close) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += "1";
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// A text that reads gives "none", so a missing exception shows up as a mismatch.
std::string failureOf(const std::string& text) {
  try {
    ZuJSONReader::read(text);
  } catch (const ZuException& failure) {
    return failure.name() + ": " + failure.reason();
  }
  return "none";
}

TEST(ZuJSONReaderTest, Examples) {
  EXPECT_EQ(ZuJSONReader::read(R"({"transaction": {"paymentURL": "https://pay/NL"}})")["transaction"]["paymentURL"],
            "https://pay/NL");
  // The text is 6 characters long, so column 7 is the place just past its end.
  EXPECT_EQ(failureOf("{\"a\": "), "InvalidJSON: [json.exception.parse_error.101] parse error at line 1, column 7: "
                                   "syntax error while parsing value - unexpected end of input; expected '[', '{', "
                                   "or a literal");
}

// Arrays and objects alike: up to the bound a text reads (and copies) as
// any other; past it, even by 100,000 levels, it is refused by name.
TEST(ZuJSONReaderTest, ATextNestedBeyondTheBoundIsRefusedByName) {
  for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{"{\"a\":", "}"}}) {
    // The 256th opening sees 255 levels around it and passes; the 257th sees 256 and is refused.
    for (int levels : {ZuNestingDepth::kMaximum, ZuNestingDepth::kMaximum + 1, 100000}) {
      SCOPED_TRACE(std::string(open) + " x " + std::to_string(levels));
      const std::string text = nested(levels, open, close);
      if (levels <= ZuNestingDepth::kMaximum) {
        nlohmann::json copy = ZuJSONReader::read(text);
        // dump() writes no spaces, so the texts built by nested() must have none either.
        EXPECT_EQ(copy.dump(), text);
      } else {
        EXPECT_EQ(failureOf(text), "InvalidJSON: The JSON nests deeper than 256 levels");
      }
    }
  }
}

}  // namespace
