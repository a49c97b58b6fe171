#pragma once
// ZuSearchItem: one answer of a rule's item search: the item's id and the
// name a picker shows for it. The record manager makes and caches them; the
// inputs' search popups list them.
//
//   auto item = ZuSearchItem::searchItemWithIdSearchItemName("{S1}", "Main office");
//
// Archived under "searchItemId" and "searchItemName".

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuSearchItem : public NSCoding {
 public:
  ZuSearchItem(std::string searchItemId, std::string searchItemName)
      : searchItemId_(std::move(searchItemId)), searchItemName_(std::move(searchItemName)) {}
  static std::shared_ptr<ZuSearchItem> searchItemWithIdSearchItemName(std::string searchItemId,
                                                                      std::string searchItemName);

  const std::string& searchItemId() const { return searchItemId_; }
  const std::string& searchItemName() const { return searchItemName_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuSearchItem"; }
  // A missing or mistyped key reads as "".
  static std::shared_ptr<ZuSearchItem> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string searchItemId_;
  std::string searchItemName_;
};
