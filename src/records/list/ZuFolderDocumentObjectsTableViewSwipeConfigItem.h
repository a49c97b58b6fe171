#pragma once
// ZuFolderDocumentObjectsTableViewSwipeConfigItem: one action a swiped
// record row offers: its title and colour, the server rule that changes the
// record and the value it writes, and whether the whole list reloads
// afterwards.
//
//   auto done = ZuFolderDocumentObjectsTableViewSwipeConfigItem::configItem();
//   done->swipeName = "Done";
//   done->swipeRuleCode = "SetTaskDone";
//   done->swipeDocumentPropertyCode = "Status";
//   done->swipeDocumentPropertyValue = "Done";
//   done->setSwipeDirection(ZuFolderDocumentObjectsTableViewSwipeConfigItem::kRight);   // green

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UIColor;

class ZuFolderDocumentObjectsTableViewSwipeConfigItem {
 public:
  // Left: shown at the trailing edge of a row swiped to the left.
  static constexpr std::int32_t kLeft = 0;
  static constexpr std::int32_t kRight = 1;
  // After the change the whole list reloads from the server; any other
  // value redraws only the swiped row.
  static constexpr std::int32_t kReloadList = 1;

  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem> configItem() {
    return std::make_shared<ZuFolderDocumentObjectsTableViewSwipeConfigItem>();
  }

  std::int32_t swipeDirection() const { return swipeDirection_; }
  // Also gives an item without colour the system's red (left) or green.
  void setSwipeDirection(std::int32_t direction);
  const std::shared_ptr<UIColor>& swipeColor() const { return swipeColor_; }
  void setSwipeColor(std::shared_ptr<UIColor> color) { swipeColor_ = std::move(color); }
  // Offered only with a name and a rule code.
  bool isValid() const;

  std::optional<std::string> swipeRuleCode;
  std::optional<std::string> swipeName;
  std::optional<std::string> swipeDocumentPropertyCode;
  std::optional<std::string> swipeDocumentPropertyValue;
  std::int32_t swipeUpdateType = 0;

 private:
  std::int32_t swipeDirection_ = kLeft;
  std::shared_ptr<UIColor> swipeColor_;
};
