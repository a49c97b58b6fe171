/*
 * Hosts a day's availability items in an area of the card beside the date panel and lays them out
 * as a grid. Setting items swaps the subviews and requests a layout, which then computes every
 * frame from the card's current size.
 */
#include "editions/workforce/screens/KemLumoAvailabilityTableViewCell.h"

#include <algorithm>

#include "editions/workforce/screens/KemLumoAvailabilityItemView.h"

namespace {

constexpr CGFloat kEdge = 8;
constexpr CGFloat kGap = 4;

}  // namespace

KemLumoAvailabilityTableViewCell::KemLumoAvailabilityTableViewCell()
    : KemLumoCardTableViewCell("KemLumoAvailabilityTableViewCell", true) {
  availabilityItemsBackgroundView_ = std::make_shared<UIView>();
  cardView()->addSubview(availabilityItemsBackgroundView_);
}

void KemLumoAvailabilityTableViewCell::setItems(std::vector<std::shared_ptr<KemLumoAvailabilityItemView>> items) {
  // The old items leave before the new ones are added, so an item present in both lists ends up in
  // the view.
  for (const auto& item : items_) item->removeFromSuperview();
  items_ = std::move(items);
  for (const auto& item : items_) availabilityItemsBackgroundView_->addSubview(item);
  setNeedsLayout();
}

void KemLumoAvailabilityTableViewCell::layoutSubviews() {
  // Goes first, so that the card frame read below includes any change the base makes.
  KemLumoCardTableViewCell::layoutSubviews();
  const CGFloat left = kDatePanelWidth;
  const CGRect card = cardView()->frame();
  availabilityItemsBackgroundView_->setFrame({left, 0, std::max<CGFloat>(0, card.width() - left), card.height()});
  // An area 240 wide gives (240 - 16 - 8) / 3 = 72 per item, with columns at 8, 84 and 160. The
  // item at index 4 is in column 1, row 1, at x 84 and y 42. A narrow card gives width 0, never a
  // negative one.
  const CGFloat width = std::max<CGFloat>(0, (availabilityItemsBackgroundView_->width() - 2 * kEdge - 2 * kGap) / 3);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto column = static_cast<CGFloat>(i % 3);
    const auto row = static_cast<CGFloat>(i / 3);
    items_[i]->setFrame({kEdge + column * (width + kGap), kEdge + row * (kItemHeight + kGap), width, kItemHeight});
  }
}
