#pragma once
// KemLumoAvailabilityTableViewCell: a day of the availability screen: the
// date panel and, right of it, the area of the day's six items, laid out
// in three columns and two rows (8 points from the area's left and top
// edges, 4 points between items).
//
//   cell->setItems(items);   // replaces the items of an earlier configuration

#include <memory>
#include <vector>

#include "editions/workforce/screens/KemLumoCardTableViewCell.h"

class KemLumoAvailabilityItemView;

class KemLumoAvailabilityTableViewCell : public KemLumoCardTableViewCell {
 public:
  static constexpr CGFloat kItemHeight = 30;

  KemLumoAvailabilityTableViewCell();

  void setItems(std::vector<std::shared_ptr<KemLumoAvailabilityItemView>> items);
  const std::vector<std::shared_ptr<KemLumoAvailabilityItemView>>& items() const { return items_; }
  const std::shared_ptr<UIView>& availabilityItemsBackgroundView() const { return availabilityItemsBackgroundView_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UIView> availabilityItemsBackgroundView_;
  std::vector<std::shared_ptr<KemLumoAvailabilityItemView>> items_;
};
