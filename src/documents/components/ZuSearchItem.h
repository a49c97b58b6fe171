#pragma once
// ZuSearchItem: one item that a search rule of the server yields: its id on
// the server and the name shown.
//
//   auto item = ZuSearchItem::searchItemWithIdSearchItemName("LOC-1", "Main office");
//
// A plain value; read-only once made.

#include <memory>
#include <string>

class ZuSearchItem {
 public:
  ZuSearchItem(std::string searchItemId, std::string searchItemName)
      : searchItemId_(std::move(searchItemId)), searchItemName_(std::move(searchItemName)) {}
  static std::shared_ptr<ZuSearchItem> searchItemWithIdSearchItemName(std::string searchItemId,
                                                                      std::string searchItemName) {
    return std::make_shared<ZuSearchItem>(std::move(searchItemId), std::move(searchItemName));
  }

  const std::string& searchItemId() const { return searchItemId_; }
  const std::string& searchItemName() const { return searchItemName_; }

 private:
  std::string searchItemId_;
  std::string searchItemName_;
};
