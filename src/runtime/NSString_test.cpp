/*
 * Checks NSString's static functions against worked inputs: date and time texts, XML escaping,
 * booleans, hexadecimal, GUIDs, hashes, text cleaning, URL encoding and values as texts. Tests
 * that depend on local time run on a fixture that sets the clock and the zone, and they state the
 * expected moments in UTC, so the zone's offset shows in the numbers. Tests without that need use
 * plain suites. Where inputs sit in a table, a loop runs them under a trace that names the failing
 * case. The exhaustive XML tests generate their texts instead and compare the result with a plain
 * character-by-character escape.
 */
#include "runtime/NSString.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/NSDate.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestLocale.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Without a time this is midnight UTC, not local midnight: in the fixture's zone that is 01:00 in
// winter and 02:00 in summer.
system_clock::time_point stringUtc(year_month_day day, system_clock::duration time = {}) {
  return sys_days{day} + time;
}

// GoogleTest builds a new fixture object for each test, so a test may move the clock or put
// another locale over this one. Members are destroyed in reverse order, the locale before the
// environment.
class NSStringTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;  // now is 2024-03-01 10:00 CET
  ZuTestLocale locale_{"Europe/Amsterdam", "nl_NL"};
};

TEST_F(NSStringTest, ToDateTimeChoosesThePatternByLength) {
  const auto noon = stringUtc(2024y / 1 / 5, 11h);  // 12:00 CET
  // Nineteen characters select the pattern without milliseconds, 20 or more the one with them. The
  // last field is a decimal fraction of a second, not a count: "5" is 500 ms, "05" is 50 ms and
  // "042" is 42 ms. Fields must have their full width and name a real date and time, so 30
  // February and 24:00:00 give nullopt rather than rolling over.
  struct {
    const char* text;
    std::optional<system_clock::time_point> date;
  } cases[] = {
      {"2024/01/05 12:00:00", noon},
      {"2024/01/05 12:00:00:042", noon + 42ms},
      {"2024/01/05 12:00:00:042 and more text", noon + 42ms},  // the first 23 characters
      {"2024/01/05 12:00:00:5", noon + 500ms},                 // 20 to 22: milliseconds pattern
      {"2024/01/05 12:00:00:05", noon + 50ms},
      {"2024/01/05 12:00:00:", std::nullopt},
      {"2024/01/05 12:00:00:04x", std::nullopt},
      {"2024/01/05 12:00:0", std::nullopt},
      {"2024/01/05", std::nullopt},
      {"", std::nullopt},
      {"2024-01-05 12:00:00", std::nullopt},
      {"2024/1/5 12:00:00:000", std::nullopt},
      {"2024/02/30 12:00:00", std::nullopt},
      {"2024/13/01 12:00:00", std::nullopt},
      {"2024/01/05 24:00:00", std::nullopt},
      {"2024/01/05 12:60:00", std::nullopt},
      {"0000/01/05 12:00:00", std::nullopt},
      {"2024/01/05 12:00:00:-42", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSString::toDateTime(c.text), c.date);
  }
}

TEST_F(NSStringTest, DateTimeRoundTripsInOneZoneAndShiftsAcrossZones) {
  const auto date = stringUtc(2024y / 7 / 5, 13h + 14min + 15s + 999ms);
  EXPECT_EQ(NSString::toDateTime(NSDate::toDateTime(date)), date);
  // Written while Amsterdam is still the zone, as "2024/07/05 15:14:15:999". The text carries no
  // zone, so London, at UTC+1 in July, reads it as 14:14:15.999 UTC, one hour after the original.
  // Creating the London locale first would make both sides agree and hide the shift.
  const std::string written = NSDate::toDateTime(date);
  ZuTestLocale london("Europe/London", "en_GB");
  EXPECT_EQ(NSString::toDateTime(written), date + 1h);
}

TEST_F(NSStringTest, DatesOutsideTheTimePointRangeSaturate) {
  // Both dates are valid but lie beyond what a 64-bit count of nanoseconds reaches, roughly the
  // years 1677 to 2262. They come back as the nearest limit, unlike the malformed texts above,
  // which give nullopt.
  EXPECT_EQ(NSString::toDateTime("9999/12/31 23:59:59"), system_clock::time_point::max());
  EXPECT_EQ(NSString::toDate("0001/01/01"), system_clock::time_point::min());
}

TEST_F(NSStringTest, ToDateGivesLocalMidnight) {
  // Amsterdam is at UTC+2 in July, so midnight on the 5th is 22:00 UTC on the 4th. Text after the
  // ten characters of the date is ignored, but a shorter date is refused.
  EXPECT_EQ(NSString::toDate("2024/07/05"), stringUtc(2024y / 7 / 4, 22h));
  EXPECT_EQ(NSString::toDate("2024/07/05 13:14:15:999"), stringUtc(2024y / 7 / 4, 22h));
  EXPECT_EQ(NSString::toDate("2024/07/5"), std::nullopt);
  EXPECT_EQ(NSString::toDate("2024/07"), std::nullopt);
}

TEST_F(NSStringTest, ToTimeIsTodayAtThatTime) {
  // 08:30 CET is 07:30 UTC. The fixture's clock stands at 10:00, so this moment has already passed
  // and still belongs to today, not to tomorrow.
  EXPECT_EQ(NSString::toTime("08:30:00:250"), stringUtc(2024y / 3 / 1, 7h + 30min + 250ms));
  EXPECT_EQ(NSString::toTime("08:30:00"), stringUtc(2024y / 3 / 1, 7h + 30min));
  EXPECT_EQ(NSString::toTime("08:30"), std::nullopt);
  // The written text drops its date, so 1 January comes back as 1 March. The UTC hour stays 17
  // because both days are in winter time.
  EXPECT_EQ(NSString::toTime(NSDate::toTime(stringUtc(2024y / 1 / 1, 17h + 1ms))), stringUtc(2024y / 3 / 1, 17h + 1ms));
  // The current day is read at each call: once the clock has moved on a day, the same text means 2
  // March.
  env_.advanceClock(24h);
  EXPECT_EQ(NSString::toTime("08:30:00"), stringUtc(2024y / 3 / 2, 7h + 30min));
}

TEST(NSStringWireTest, XmlSimpleEscapeReplacesTheAmpersandFirst) {
  // The input already holds an entity, whose ampersand must be escaped again. Replacing ampersands
  // after the other characters would also damage the new entities, turning "<" into "&amp;lt;".
  EXPECT_EQ(NSString::xmlSimpleEscape("&lt; \"a\" 'b' <c>\n\u00e9"),
            "&amp;lt; &quot;a&quot; &#39;b&#39; &lt;c&gt;\n\u00e9");
}

// Every byte value, at every place of a vector, a word and the tail, is
// escaped as one character at a time would be.
TEST(NSStringWireTest, XmlSimpleEscapeOfEveryByteAtEveryPlace) {
  // The counter is an int because a char could not reach 256 and the loop would never end.
  for (int c = 0; c < 256; ++c) {
    std::string entity(1, static_cast<char>(c));
    if (c == '&') entity = "&amp;";
    if (c == '"') entity = "&quot;";
    if (c == '\'') entity = "&#39;";
    if (c == '>') entity = "&gt;";
    if (c == '<') entity = "&lt;";
    // Nineteen bytes are one sixteen-byte vector and three bytes more, so the special byte passes
    // through both the vector and what remains after it.
    for (std::size_t at = 0; at < 19; ++at) {
      std::string text(19, 'a');
      text[at] = static_cast<char>(c);
      std::string escaped = text;
      escaped.replace(at, 1, entity);
      ASSERT_EQ(NSString::xmlSimpleEscape(text), escaped) << "byte " << c << " at " << at;
      // The computed size must agree with the text really written, since a caller may reserve its
      // buffer by it.
      ASSERT_EQ(NSString::xmlSimpleEscapedSize(text), escaped.size()) << "byte " << c << " at " << at;
    }
  }
}

// Longer texts are scanned sixteen bytes at a time, the last vector
// overlapping bytes scanned already: two specials at every pair of places of texts
// of every length up to 40 escape as one character at a time would, and the
// writer keeps within the escaped text and its slack.
TEST(NSStringWireTest, XmlSimpleEscapeOfTwoSpecialsAtEveryPlace) {
  // Knows just the three specials this test places; a text with an apostrophe or ">" would need
  // them added here.
  auto reference = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '&') out += "&amp;";
      else if (c == '"') out += "&quot;";
      else if (c == '<') out += "&lt;";
      else out += c;
    }
    return out;
  };
  for (std::size_t size = 2; size <= 40; ++size) {
    for (std::size_t first = 0; first < size; ++first) {
      for (std::size_t second = first + 1; second < size; ++second) {
        std::string text(size, 'a');
        // The first special alternates with its place, so the growth before the second one varies:
        // "&" adds four characters, a quote five. A wrong output position after either shows up in
        // the comparison.
        text[first] = (first % 2 == 0) ? '&' : '"';
        text[second] = '<';
        const std::string escaped = reference(text);
        // The writer may scribble over the slack behind the escaped text, but not past it. Sixteen
        // '#' bytes after the slack show any write beyond. For "&<" the escaped text takes 5 + 4 =
        // 9 bytes, so the guard starts at 9 plus the slack.
        std::string buffer(escaped.size() + NSString::kXmlEscapeSlack + 16, '#');
        const char* end = NSString::writeXmlSimpleEscaped(buffer.data(), text);
        const std::string where = std::to_string(size) + ": " + std::to_string(first) + ", " + std::to_string(second);
        ASSERT_EQ(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())), escaped) << where;
        ASSERT_EQ(buffer.substr(escaped.size() + NSString::kXmlEscapeSlack), std::string(16, '#')) << where;
        ASSERT_EQ(NSString::xmlSimpleEscapedSize(text), escaped.size()) << where;
      }
    }
  }
}

TEST(NSStringWireTest, ToBoolean) {
  // The cases fit one rule: skip white space, then at most one sign, then zeros, and look at the
  // next character. Y, T in either case or a digit from 1 to 9 means true, and the rest of the
  // text does not count. So "  +007" is true through its 7, "truest" through its t, while "+-1"
  // stops at the second sign and is false.
  struct {
    const char* text;
    bool value;
  } cases[] = {
      {"true", true},  {"TRUE", true},   {"True", true},     {"false", false}, {"FALSE", false},
      {"Yes", true},   {"y", true},      {"T", true},        {"t", true},      {"7", true},
      {"  +007", true}, {"\n-1", true},  {"000", false},     {"0", false},     {"no", false},
      {"", false},     {"+-1", false},   {"truest", true},   {"falsey", false}, {" Y", true},
      {"- 1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSString::toBoolean(c.text), c.value);
  }
}

TEST(NSStringWireTest, HexToData) {
  // White space is dropped first, then characters are taken two at a time. A pair counts as far as
  // it starts with digits: "1z" gives 0x01 and "zz" gives nothing. Pairs are of characters, not
  // bytes: U+00E9 followed by "012" splits into U+00E9 with 0, which is skipped, and 12. Counting
  // its two UTF-8 bytes would have given 0x01. Empty input gives nullopt, whereas text without
  // digits gives empty data.
  struct {
    const char* name;
    std::string_view text;
    std::optional<Bytes> data;
  } cases[] = {
      {"upper case", "00ABFF", Bytes{0x00, 0xAB, 0xFF}},
      {"lower case", "00abff", Bytes{0x00, 0xAB, 0xFF}},
      {"white space and line breaks", " 0 0\tab\r\nF F\u00a0", Bytes{0x00, 0xAB, 0xFF}},
      {"odd count drops the last digit", "ABC", Bytes{0xAB}},
      {"one digit", "A", Bytes{}},
      {"pair without a leading digit", "zz12", Bytes{0x12}},
      {"second character no digit", "1z", Bytes{0x01}},
      {"no hexadecimal content", "xyz!", Bytes{}},
      {"a non-ASCII character is one character", "\u00e9012", Bytes{0x12}},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NSString::hexToData(c.text), c.data);
  }
}

TEST(NSStringWireTest, ToHexStringWritesUtf16CodeUnits) {
  // Each code unit takes at least two digits but is not padded to four, so "e920ac" does not show
  // where one unit ends, and the text cannot in general be turned back. For U+1F600 the offset
  // 0xF600 splits into 0x3D and 0x200, giving d83d and de00.
  EXPECT_EQ(NSString::toHexString("Az\n"), "417a0a");
  EXPECT_EQ(NSString::toHexString("\u00e9\u20ac"), "e920ac");    // e-acute, euro: no padding to four
  EXPECT_EQ(NSString::toHexString("\U0001F600"), "d83dde00");  // a surrogate pair
  EXPECT_EQ(NSString::toHexString(""), "");
}

TEST(NSStringWireTest, CreateGUID) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string guid = NSString::createGUID();
    // An assertion that stops the test, because the fixed positions read below need the full
    // length.
    ASSERT_EQ(guid.size(), 36u);
    for (std::size_t j = 0; j < guid.size(); ++j) {
      if (j == 8 || j == 13 || j == 18 || j == 23) {
        EXPECT_EQ(guid[j], '-');
      } else {
        EXPECT_TRUE(std::isdigit(guid[j]) || (guid[j] >= 'A' && guid[j] <= 'F')) << guid;
      }
    }
    // The version digit 4 marks a random GUID, and the digit at 19 carries the variant bits 10,
    // which leaves 8, 9, A or B.
    EXPECT_EQ(guid[14], '4') << guid;
    EXPECT_NE(std::string("89AB").find(guid[19]), std::string::npos) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(NSStringWireTest, CalculateMD5Hash) {
  EXPECT_EQ(NSString::calculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(NSString::calculateMD5Hash("\u00e9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");  // UTF-8 bytes
  // The explicit length keeps the zero byte and "def" in the view. The hash equals that of "abc",
  // so hashing stops at the first zero byte.
  EXPECT_EQ(NSString::calculateMD5Hash(std::string_view("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(NSString::calculateMD5Hash(""), std::nullopt);
}

}  // namespace

namespace {

TEST_F(NSStringTest, DisplayTextsReadBack) {
  const auto date = stringUtc(2024y / 1 / 5, 8h + 5min + 7s);  // 09:05:07 CET
  // A time without a date falls on 1 January 1970 in the local zone, where 09:05 CET is 08:05 UTC.
  EXPECT_EQ(NSString::toDateFromHourAndMinutes("09:05"), stringUtc(1970y / 1 / 1, 8h + 5min));
  EXPECT_EQ(NSString::toDateFromDutchDate("05-01-2024"), stringUtc(2024y / 1 / 4, 23h));
  EXPECT_EQ(NSString::toDateTimeFromDutchDateTime("05-01-2024 09:05"), date - 7s);
  EXPECT_EQ(NSString::toDateTimeFromDutchDateTimeWithSeconds("05 januari 2024 09:05:07"), date);
  // The round trip keeps the day but not the time: 09:05:07 comes back as local midnight.
  EXPECT_EQ(NSString::toDateTimeFromDutchDateTimeWithFullMonth(NSDate::toDutchDateTimeWithFullMonth(date)),
            stringUtc(2024y / 1 / 4, 23h));
  EXPECT_EQ(NSString::toDateFromHourAndMinutes("9h05"), std::nullopt);
  EXPECT_EQ(NSString::toDateFromDutchDate("2024/01/05"), std::nullopt);
  EXPECT_EQ(NSString::toDateTimeFromDutchDateTimeWithSeconds("05 january 2024 09:05:07"), std::nullopt);
}

TEST(NSStringTextTest, Cleaning) {
  struct {
    const char* name;
    // One table serves the functions that take a single text; stringByRemovingAllExeptSymbols also
    // takes the characters to keep, so it is checked after the loop.
    std::string (*clean)(std::string_view);
    const char* text;
    const char* result;
  } cases[] = {
      {"brackets of a GUID", NSString::stringByStrippingBrackets, "{3F2504E0-4F89-41D3}", "3F2504E0-4F89-41D3"},
      {"no brackets", NSString::stringByStrippingBrackets, "3F2504E0", "3F2504E0"},
      {"tags", NSString::stringByStrippingHTML, "<p class=\"x\">Hello <b>you</b></p>", "Hello you"},
      {"tag over a line break", NSString::stringByStrippingHTML, "a<br\n/>b", "ab"},
      {"no closing bracket", NSString::stringByStrippingHTML, "a < b", "a < b"},
      {"empty pair and lone brackets", NSString::stringByStrippingHTML, "a <> b > c <", "a <> b > c <"},
      {"nested opening", NSString::stringByStrippingHTML, "x<<a>y>", "xy>"},
      {"diacritics", NSString::stringByStrippingSymbolsAndDiacriticalMarks, "Crème brûlée, 2x!", "Creme brulee 2x"},
      {"symbols and scripts", NSString::stringByStrippingSymbolsAndDiacriticalMarks, "a\u00a0b\u20ac\u4e2dZ_9", "abZ9"},
      {"white space", NSString::stringByRemovingAllWhitespacesAndNewLine, " a\tb\r\nc\u00a0d\u2028e\u3000", "abcde"},
      {"numbers", NSString::stringByRemovingAllNumbers, "a1b2\u0663c", "abc"},
      {"only numbers", NSString::stringByRemovingAllExeptNumbers, "a1b2\u0663c", "12\u0663"},
      {"phone", NSString::stringByRemovingAllExeptPhoneSymbols, "+31 (0)20-123 45 67", "31020-1234567"},
      {"capital", NSString::stringByCapitalizingFirstLetter, "hello world", "Hello world"},
      {"capital of a non-ASCII letter", NSString::stringByCapitalizingFirstLetter, "\u00e9t\u00e9", "\u00c9t\u00e9"},
      {"capital that grows", NSString::stringByCapitalizingFirstLetter, "\u00dfa", "SSa"},
      {"capital of nothing", NSString::stringByCapitalizingFirstLetter, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.clean(c.text), c.result);
  }
  EXPECT_EQ(NSString::stringByRemovingAllExeptSymbols("a-b\u00e9c+", "\u00e9+a"), "a\u00e9+");
}

TEST(NSStringTextTest, UrlEncode) {
  // urlEncode leaves separators such as "?", "&" and "=" alone, so it suits a whole URL. A value
  // placed inside a query needs percentEncodedQueryValue, which encodes them too.
  EXPECT_EQ(NSString::urlEncode("a b|c"), "a%20b%7Cc");
  EXPECT_EQ(NSString::urlEncode("/p?x=1&y=2+3;z:@$,#f"), "/p?x=1&y=2+3;z:@$,#f");
  EXPECT_EQ(NSString::urlEncode("-_.!~*'()"), "-_.!~*'()");
  EXPECT_EQ(NSString::urlEncode("100%\"<>[]{}\\^`"), "100%25%22%3C%3E%5B%5D%7B%7D%5C%5E%60");
  EXPECT_EQ(NSString::urlEncode("caf\u00e9\n"), "caf%C3%A9%0A");
  // One query value: nothing in it can end the value or start another.
  EXPECT_EQ(NSString::percentEncodedQueryValue("a&b=c+d#e/f?g h"), "a%26b%3Dc%2Bd%23e%2Ff%3Fg%20h");
  EXPECT_EQ(NSString::percentEncodedQueryValue("Az09-._~"), "Az09-._~");
  EXPECT_EQ(NSString::percentEncodedQueryValue("{B2}\u00e9%"), "%7BB2%7D%C3%A9%25");
}

TEST(NSStringTextTest, Tests) {
  EXPECT_TRUE(NSString::isEmptyString(""));
  EXPECT_TRUE(NSString::isEmptyString("  \n\t\u00a0"));
  EXPECT_FALSE(NSString::isEmptyString("."));

  EXPECT_TRUE(NSString::containsString("Hello", "ell"));
  EXPECT_FALSE(NSString::containsString("Hello", "ELL"));
  // An empty search text is not contained, unlike with std::string::find, which would find it at
  // 0.
  EXPECT_FALSE(NSString::containsString("Hello", ""));

  // What counts is a closing tag in lower case: an opening tag or "<br/>" alone is not enough.
  EXPECT_TRUE(NSString::containsHtmlTags("<p>a</p>"));
  EXPECT_TRUE(NSString::containsHtmlTags("x</span>"));
  EXPECT_FALSE(NSString::containsHtmlTags("<p>a<br/>"));
  EXPECT_FALSE(NSString::containsHtmlTags("</P>"));

  // The length is in UTF-8 bytes, one for h and two for U+00E9.
  EXPECT_EQ(NSString::range("h\u00e9"), (NSRange{0, 3}));
}

TEST(NSStringTextTest, IsValidEMailAddress) {
  // The part after the last dot must be two to four ASCII letters, and something must stand
  // between it and the "@". "a@..nl" passes because the first dot is that something; "a@.nl" has
  // nothing there. Surrounding spaces are not trimmed, so they fail.
  struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"jan.de-vries+test@example.co.uk", true},
      {"a_b%c@host-1.info", true},
      {"A@B.NL", true},
      {"a@b.c", false},          // top level of one letter
      {"a@b.museum", false},     // more than four letters
      {"a@..nl", true},          // the host set allows dots anywhere
      {"a@.nl", false},
      {"a@nl", false},
      {"@b.nl", false},
      {"a@b@c.nl", false},
      {" a@b.nl", false},
      {"a@b.nl ", false},
      {"a@b.n1", false},
      {"j\u00e9@b.nl", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSString::isValidEMailAddress(c.text), c.valid);
  }
}

TEST(NSStringTextTest, ValuesAsTexts) {
  EXPECT_EQ(NSString::stringWithObject(ZuValue(5)), "5");
  EXPECT_EQ(NSString::stringWithObject(ZuValue(2.5)), "2.5");
  EXPECT_EQ(NSString::stringWithObject(ZuValue(true)), "1");
  EXPECT_EQ(NSString::stringWithObject(ZuValue("text")), "text");
  // An empty text counts as no value here, the same as a null one, while
  // stringWithObjectReturnEmpty turns both into "".
  EXPECT_EQ(NSString::stringWithObject(ZuValue("")), std::nullopt);
  EXPECT_EQ(NSString::stringWithObject(ZuValue()), std::nullopt);
  EXPECT_EQ(NSString::stringWithObject(std::nullopt), std::nullopt);
  EXPECT_EQ(NSString::stringWithObjectReturnNil(ZuValue()), std::nullopt);
  EXPECT_EQ(NSString::stringWithObjectReturnNil(ZuValue(7)), "7");
  EXPECT_EQ(NSString::stringWithObjectReturnEmpty(ZuValue()), "");
  EXPECT_EQ(NSString::stringWithObjectReturnEmpty(std::nullopt), "");
  EXPECT_EQ(NSString::stringWithObjectReturnEmpty(ZuValue("")), "");
  EXPECT_EQ(NSString::stringWithObjectReturnEmpty(ZuValue(-3)), "-3");
}

}  // namespace
