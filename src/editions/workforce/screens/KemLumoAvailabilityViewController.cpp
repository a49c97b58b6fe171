/*
 * Fills availability rows with tappable items and lets the person change one item at a time
 * through a shared alert. configureCell gives a row new item views; a tap on one leads to
 * showUpdateForItem, which remembers the item, copies its state into the update view and presents
 * the alert. The alert's handler then writes the update view's state back to the remembered item.
 * Both alerts and the update view are built once in setupMemberViews, which has to run before
 * either show method, since these use the members without a null check.
 */
#include "editions/workforce/screens/KemLumoAvailabilityViewController.h"

#include "editions/workforce/screens/KemLumoAvailabilityItemView.h"
#include "editions/workforce/screens/KemLumoAvailabilityLegendView.h"
#include "editions/workforce/screens/KemLumoAvailabilityTableViewCell.h"
#include "editions/workforce/screens/KemLumoAvailabilityUpdateView.h"
#include "editions/workforce/screens/KemLumoContentAlertController.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuRandomSource.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "settings/ZuVapraSettings.h"

void KemLumoAvailabilityViewController::setupMemberViews() {
  // With a null handler, Close does nothing beyond dismissing the legend.
  availabilityLegendAlertView_ = KemLumoContentAlertController::alertWithContentViewButtonTitlesOnButtonTouchUpInside(
      std::make_shared<KemLumoAvailabilityLegendView>(CGRect{0, 0, 300, 201}),
      {ZuVapraSettings::localizedString("Close")}, nullptr);
  availabilityUpdateView_ = KemLumoAvailabilityUpdateView::updateViewWithFrame({0, 0, 300, 229});
  // The controller owns the alert and the alert keeps this handler, so a strong capture would keep
  // both alive in a cycle.
  std::weak_ptr<KemLumoAvailabilityViewController> weak =
      std::static_pointer_cast<KemLumoAvailabilityViewController>(shared_from_this());
  availabilityUpdateAlertView_ = KemLumoContentAlertController::alertWithContentViewButtonTitlesOnButtonTouchUpInside(
      availabilityUpdateView_, {ZuVapraSettings::localizedString("Cancel"), ZuVapraSettings::localizedString("Ok")},
      [weak](std::size_t index) {
        auto self = weak.lock();
        // The index follows the order of the titles, 0 for Cancel and 1 for Ok, so only Ok gets
        // past this test.
        if (!self || index != 1 || !self->selectedAvailabilityItemView_) return;
        self->selectedAvailabilityItemView_->setAvailabilityItemState(
            self->availabilityUpdateView_->getAvailabilityItemState());
      });
}

void KemLumoAvailabilityViewController::viewWillAppear(bool animated) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
  KemLumoListViewController::viewWillAppear(animated);
}

std::vector<std::shared_ptr<UIBarButtonItem>> KemLumoAvailabilityViewController::rightBarButtonItemsBesideToggle() {
  auto info =
      std::make_shared<UIBarButtonItem>(UIImage::imageNamed("outline_info_black_24pt"), UIBarButtonItemStyle::Plain);
  info->setTargetAction(std::static_pointer_cast<KemLumoAvailabilityViewController>(shared_from_this()),
                        &KemLumoAvailabilityViewController::showLegend);
  info->barView()->setAccessibilityLabel(ZuVapraSettings::localizedString("DVInfo"));
  return {info};
}

void KemLumoAvailabilityViewController::showLegend() {
  availabilityLegendAlertView_->showFromViewController(shared_from_this());
}

void KemLumoAvailabilityViewController::showUpdateForItem(const std::shared_ptr<KemLumoAvailabilityItemView>& item) {
  selectedAvailabilityItemView_ = item;
  // The update view is reused for each item; without this copy it would still show the state left
  // from the last one, and Ok would write that to the new item.
  availabilityUpdateView_->setAvailabilityItemState(item->availabilityItemState());
  availabilityUpdateAlertView_->showFromViewController(shared_from_this());
}

std::shared_ptr<KemLumoCardTableViewCell> KemLumoAvailabilityViewController::makeCell() const {
  return std::make_shared<KemLumoAvailabilityTableViewCell>();
}

void KemLumoAvailabilityViewController::configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) {
  auto* day = dynamic_cast<KemLumoAvailabilityTableViewCell*>(&cell);
  if (!day) return;
  fillDatePanel(cell, row);
  // Today and earlier days cannot change.
  const bool past = dayOfRow(row) <= NSRunLoop::mainRunLoop()->wallNow();
  std::weak_ptr<KemLumoAvailabilityViewController> weak =
      std::static_pointer_cast<KemLumoAvailabilityViewController>(shared_from_this());
  std::vector<std::shared_ptr<KemLumoAvailabilityItemView>> items;
  for (std::int32_t type = 0; type < kItemsPerDay; ++type) {
    // The remainder keeps the state within 0 to 3; a draw of 10, for example, gives 2. A row
    // configured again gets new items and new draws, so a state picked in the alert belongs to its
    // item view alone.
    const auto state = static_cast<std::int32_t>(ZuRandomSource::shared()->random32() % 4);
    auto item = std::make_shared<KemLumoAvailabilityItemView>(
        CGRectZero, type, state, [weak](KemLumoAvailabilityItemView& tapped) {
          auto self = weak.lock();
          if (!self) return;
          self->showUpdateForItem(std::static_pointer_cast<KemLumoAvailabilityItemView>(tapped.shared_from_this()));
        });
    auto button = item->availabilityItemButton();
    button->addTargetActionForControlEvents(item, &KemLumoAvailabilityItemView::didSelectAvailabilityItemView,
                                            UIControlEventTouchUpInside);
    if (past) item->setIsDisabled(true);
    items.push_back(item);
  }
  day->setItems(std::move(items));
}
