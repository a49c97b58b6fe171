#include "records/ZuSearchItemStoreItem.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSString.h"

namespace {

const NSKeyedUnarchiver::Registration kZuSearchItemStoreItem("ZuSearchItemStoreItem",
                                                             &ZuSearchItemStoreItem::initWithCoder);

}  // namespace

ZuSearchItemStoreItem::ZuSearchItemStoreItem(std::string ruleCode, std::optional<std::string> itemSearchText,
                                             std::optional<Values> folderDocumentObjectPropertyValues)
    : ruleCode_(std::move(ruleCode)),
      itemSearchText_(std::move(itemSearchText)),
      folderDocumentObjectPropertyValues_(std::move(folderDocumentObjectPropertyValues)) {}

std::shared_ptr<ZuSearchItemStoreItem>
ZuSearchItemStoreItem::searchItemStoreItemWithRuleCodeItemSearchTextFolderDocumentObjectPropertyValues(
    std::string ruleCode, std::optional<std::string> itemSearchText,
    std::optional<Values> folderDocumentObjectPropertyValues) {
  return std::make_shared<ZuSearchItemStoreItem>(std::move(ruleCode), std::move(itemSearchText),
                                                 std::move(folderDocumentObjectPropertyValues));
}

void ZuSearchItemStoreItem::setSearchItems(SearchItems searchItems) {
  searchItems_ = std::move(searchItems);
  lastUpdateTime_ = NSRunLoop::mainRunLoop()->wallNow();
}

std::string ZuSearchItemStoreItem::getSignature() const {
  std::string signed_ = "rulecode:" + ruleCode_;
  if (itemSearchText_ && !itemSearchText_->empty()) signed_ += ",itemsearchtext:" + *itemSearchText_;
  Values values;
  for (const auto& value : folderDocumentObjectPropertyValues_.value_or(Values{})) {
    if (value) values.push_back(value);
  }
  // Sorted by the codes as given; lower-cased only afterwards.
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    return a->documentPropertyCode() < b->documentPropertyCode();
  });
  for (const auto& value : values) {
    signed_ += "," + NSString::lowercaseString(value->documentPropertyCode()) + ":" +
               NSString::lowercaseString(value->documentPropertyValue().value_or(""));
  }
  return NSString::calculateMD5Hash(signed_).value_or("");
}

void ZuSearchItemStoreItem::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(ruleCode_, "ruleCode");
  coder.encodeObjectForKey(itemSearchText_, "itemSearchText");
  coder.encodeObjectForKey(folderDocumentObjectPropertyValues_, "folderDocumentObjectPropertyValues");
  coder.encodeObjectForKey(searchItems_, "searchItems");
  coder.encodeObjectForKey(lastUpdateTime_, "lastUpdateTime");
}

std::shared_ptr<ZuSearchItemStoreItem> ZuSearchItemStoreItem::initWithCoder(NSKeyedUnarchiver& coder) {
  std::optional<Values> values;
  if (coder.containsValueForKey("folderDocumentObjectPropertyValues")) {
    values = coder.decodeArrayOfObjectsOfClassForKey<ZuFolderDocumentObjectPropertyValue>(
        "folderDocumentObjectPropertyValues");
  }
  auto item = std::make_shared<ZuSearchItemStoreItem>(coder.decodeObjectOfClassForKey<std::string>("ruleCode").value_or(""),
                                                      coder.decodeObjectOfClassForKey<std::string>("itemSearchText"),
                                                      std::move(values));
  item->setSearchItems(coder.decodeArrayOfObjectsOfClassForKey<ZuSearchItem>("searchItems"));
  item->setLastUpdateTime(coder.decodeObjectOfClassForKey<ZuValue::Date>("lastUpdateTime"));
  return item;
}
