/*
 * Fills in the colour of a swipe action and decides whether it can be offered.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewSwipeConfigItem.h"

#include "platform/uikit/UIColor.h"

void ZuFolderDocumentObjectsTableViewSwipeConfigItem::setSwipeDirection(std::int32_t direction) {
  swipeDirection_ = direction;
  // A colour set earlier stays, even when the direction changes.
  if (!swipeColor_) swipeColor_ = direction == kLeft ? UIColor::redColor() : UIColor::greenColor();
}

bool ZuFolderDocumentObjectsTableViewSwipeConfigItem::isValid() const {
  return swipeName && !swipeName->empty() && swipeRuleCode && !swipeRuleCode->empty();
}
