// Demo records dated relative to the day they are served.
#include "devserver/internal/ZuDemoRecordsArea.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/ZuClass.h"
#include "runtime/ZuLocalTime.h"

namespace {

// A record whose one value, nested in a value, is `written`.
std::shared_ptr<ZuClass> recordWith(const std::string& written) {
  // The value to resolve sits in the inner of two lists with the same name, so a `resolveDays`
  // that handled only the outer list would leave it unchanged.
  return ZuClass::initFromXmlString(
      "<Class Name=\"FolderDocumentObjects\"><ClassList Name=\"DocumentPropertyValues\">"
      "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">Outer</Attribute>"
      "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
      "<Attribute Name=\"DocumentPropertyCode\">RallyDate</Attribute><Attribute Name=\"DocumentPropertyValue\">" +
      written + "</Attribute></Class></ClassList></Class></ClassList></Class>");
}

// `front()` needs a filled list at both levels, which `recordWith` provides.
std::string nestedValue(ZuClass& record) {
  auto outer = ZuDemoArea::items(record, "DocumentPropertyValues").front();
  return ZuDemoArea::text(*ZuDemoArea::items(*outer, "DocumentPropertyValues").front(), "DocumentPropertyValue");
}

}  // namespace

// The served day is the last of the year, so {Today+1} must cross into 2027/01/01 and {Today-31}
// must go back over the month's start to 2026/11/30.
TEST(ZuDemoRecordsAreaTest, TodayTokensBecomeTheDaysFromTheServedDay) {
  ZuLocalTime day;
  day.year = 2026;
  day.month = 12;
  day.day = 31;
  day.hour = 23;
  day.minute = 30;
  const auto today = *day.toDate();
  const struct {
    const char* written;
    const char* served;
  } cases[] = {
      {"{Today}", "2026/12/31"},
      {"{Today+1} 09:00:00:000", "2027/01/01 09:00:00:000"},
      {"{Today-31}", "2026/11/30"},
      {"from {Today} to {Today+2}", "from 2026/12/31 to 2027/01/02"},
      {"{Today+x}", "{Today+x}"},
      {"{Today1}", "{Today1}"},
      {"{Today+99999}", "{Today+99999}"},
      {"{Today", "{Today"},
      {"2026/04/12", "2026/04/12"},
  };
  // Text that is no complete token, such as {Today+x}, {Today1} or an unclosed brace, must come
  // through unchanged, and so must the offset 99999.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    // `resolveDays` rewrites the record in place, so each case builds a new one.
    auto record = recordWith(c.written);
    ZuDemoRecordsArea::resolveDays(*record, today);
    EXPECT_EQ(nestedValue(*record), c.served);
  }
}
