#pragma once
// ZuSearchItemStoreItem: one cached answer of a rule's item search: the
// query (rule, search text, record values) and the items it answered, with
// when they were stored. Its signature names its file in the search store.
//
//   auto item = ZuSearchItemStoreItem::searchItemStoreItemWithRuleCodeItemSearchTextFolderDocumentObjectPropertyValues(
//       "PLACES", "Off", values);
//   store.archiveObjectToFile(item, item->getSignature());
//
// Archived under "ruleCode", "itemSearchText",
// "folderDocumentObjectPropertyValues", "searchItems" and "lastUpdateTime".

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "documents/components/ZuSearchItem.h"

class NSKeyedUnarchiver;

class ZuSearchItemStoreItem : public NSCoding {
 public:
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using SearchItems = std::vector<std::shared_ptr<ZuSearchItem>>;
  using time_point = std::chrono::system_clock::time_point;

  // No items and no update time yet.
  ZuSearchItemStoreItem(std::string ruleCode, std::optional<std::string> itemSearchText,
                        std::optional<Values> folderDocumentObjectPropertyValues);
  static std::shared_ptr<ZuSearchItemStoreItem>
  searchItemStoreItemWithRuleCodeItemSearchTextFolderDocumentObjectPropertyValues(
      std::string ruleCode, std::optional<std::string> itemSearchText,
      std::optional<Values> folderDocumentObjectPropertyValues);

  const std::string& ruleCode() const { return ruleCode_; }
  const std::optional<std::string>& itemSearchText() const { return itemSearchText_; }
  const std::optional<Values>& folderDocumentObjectPropertyValues() const {
    return folderDocumentObjectPropertyValues_;
  }
  const SearchItems& searchItems() const { return searchItems_; }
  // Stores the items and stamps lastUpdateTime with the run loop's now.
  void setSearchItems(SearchItems searchItems);
  const std::optional<time_point>& lastUpdateTime() const { return lastUpdateTime_; }
  void setLastUpdateTime(std::optional<time_point> time) { lastUpdateTime_ = time; }

  // The cache key: the MD5 (32 lower-case hex digits) of "rulecode:RULE",
  // ",itemsearchtext:TEXT" when there is a search text (its case kept), and
  // ",code:value" for each top-level value sorted by code (plain comparison),
  // both lower-cased after sorting. So the order of the values and the case
  // of codes and values do not matter; the case of the search text does.
  std::string getSignature() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuSearchItemStoreItem"; }
  // Sets the items first, then the stored time, so that the stored time stays.
  static std::shared_ptr<ZuSearchItemStoreItem> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string ruleCode_;
  std::optional<std::string> itemSearchText_;
  std::optional<Values> folderDocumentObjectPropertyValues_;
  SearchItems searchItems_;
  std::optional<time_point> lastUpdateTime_;
};
