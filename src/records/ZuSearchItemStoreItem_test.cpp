// A cached search answer: its signature and its archive.

#include "records/ZuSearchItemStoreItem.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSString.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;
using Values = Value::Values;

std::shared_ptr<Value> queryValue(std::string code, std::optional<std::string> text) {
  return std::make_shared<Value>(std::move(code), std::move(text));
}

std::string signatureOf(std::optional<std::string> searchText, std::optional<Values> values) {
  return ZuSearchItemStoreItem("PLACES", std::move(searchText), std::move(values)).getSignature();
}

TEST(ZuSearchItemStoreItemTest, TheSignatureIsTheMd5OfTheSortedLowerCasedQuery) {
  ZuTaskEnvironment env;
  // Plain comparison puts Z before a; both are lower-cased only afterwards.
  EXPECT_EQ(signatureOf("Off", Values{queryValue("a", "One"), queryValue("Z", "TWO")}),
            NSString::calculateMD5Hash("rulecode:PLACES,itemsearchtext:Off,z:two,a:one"));
  const std::string signature = signatureOf(std::nullopt, Values{queryValue("a", "x"), queryValue("Z", "y")});
  EXPECT_EQ(signature.size(), 32u);
  EXPECT_EQ(signature, NSString::lowercaseString(signature));

  struct Case {
    const char* label;
    std::string other;
    bool same;
  };
  const std::string base = signatureOf("Off", Values{queryValue("Site", "North"), queryValue("Kind", "Desk")});
  const Case cases[] = {
      {"values in another order", signatureOf("Off", Values{queryValue("Kind", "Desk"), queryValue("Site", "North")}), true},
      {"values in another case", signatureOf("Off", Values{queryValue("Site", "NORTH"), queryValue("KIND", "desk")}), true},
      {"search text in another case", signatureOf("off", Values{queryValue("Site", "North"), queryValue("Kind", "Desk")}),
       false},
      {"another value", signatureOf("Off", Values{queryValue("Site", "South"), queryValue("Kind", "Desk")}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.other == base, c.same);
  }
  EXPECT_EQ(signatureOf("", std::nullopt), signatureOf(std::nullopt, Values{})) << "an empty search text is left out";
}

TEST(ZuSearchItemStoreItemTest, ReadingBackKeepsTheStoredTime) {
  ZuTaskEnvironment env;
  ZuSearchItemStoreItem item("PLACES", "Off", Values{queryValue("Site", "North")});
  EXPECT_FALSE(item.lastUpdateTime());
  item.setSearchItems({ZuSearchItem::searchItemWithIdSearchItemName("{S1}", "Main office")});
  const auto stored = item.lastUpdateTime();
  ASSERT_TRUE(stored);
  const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<ZuSearchItemStoreItem>(item));
  env.fastForwardBy(std::chrono::hours(5));
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectOfClass<ZuSearchItemStoreItem>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lastUpdateTime(), stored);
  ASSERT_EQ(back->searchItems().size(), 1u);
  EXPECT_EQ(back->searchItems()[0]->searchItemName(), "Main office");
  EXPECT_EQ(back->itemSearchText(), "Off");
  EXPECT_EQ(back->getSignature(), item.getSignature());
}

}  // namespace
