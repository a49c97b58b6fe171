/*
 * Shows a column of tiles that overlaps a coloured header and opens a screen for a tapped tile.
 * setupView makes one tile for each item of getDashboardItems and keeps them in dashboardViews_,
 * which the layout later walks in order. A tap goes through the tile's handler to
 * didSelectDashboardItem, which picks the screen by the item's type.
 * isTransitioningToDashboardItem_ is set there and cleared in viewWillAppear.
 */
#include "editions/workforce/screens/KemLumoMenuViewController.h"

#include "app/ZuLogoffQuestion.h"
#include "editions/workforce/screens/KemLumoAbsenceViewController.h"
#include "editions/workforce/screens/KemLumoAvailabilityViewController.h"
#include "editions/workforce/screens/KemLumoSettingsViewController.h"
#include "navigation/KemDashboardView.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

void KemLumoMenuViewController::loadView() {
  ZuViewController::loadView();
  view()->setBackgroundColor(UIColor::colorFromHex("EFEFF4"));
  headerBackgroundView_ = std::make_shared<UIView>();
  userImageView_ = std::make_shared<UIImageView>();
  dashboardItemsView_ = std::make_shared<UIView>();
  view()->addSubview(headerBackgroundView_);
  headerBackgroundView_->addSubview(userImageView_);
  // Added after the header so that it lies in front of it: the first tile covers part of the
  // header's lower edge.
  view()->addSubview(dashboardItemsView_);
}

void KemLumoMenuViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setupView();
}

// An item's type is its index in keys, and didSelectDashboardItem switches on that number, so the
// order here, the loop's bound and the cases there must change together. The ids are new on every
// call and cannot be used to compare items of two calls.
std::vector<std::shared_ptr<KemDashboardItem>> KemLumoMenuViewController::getDashboardItems() const {
  std::vector<std::shared_ptr<KemDashboardItem>> items;
  const char* keys[] = {"LumoMenuItemAbsence", "LumoMenuItemAvailability", "LumoMenuItemSettings",
                        "LumoMenuItemLogout"};
  for (std::int64_t type = 0; type < 4; ++type) {
    items.push_back(
        KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
            NSString::createGUID(), ZuVapraSettings::localizedString(keys[type]), "forward-grijs", type));
  }
  return items;
}

void KemLumoMenuViewController::setupView() {
  headerBackgroundView_->setBackgroundColor(ZuVapraSettings::getNavigationBarBackgroundColor());
  // The controller keeps the tiles and the tiles keep this handler, so it holds the controller
  // weakly.
  std::weak_ptr<KemLumoMenuViewController> weak =
      std::static_pointer_cast<KemLumoMenuViewController>(shared_from_this());
  const auto items = getDashboardItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto tile = KemDashboardView::initWithFrameDashboardItemOnSelected(
        CGRectZero, items[i], [weak](const std::shared_ptr<KemDashboardItem>& item) {
          auto self = weak.lock();
          if (self && item) self->didSelectDashboardItem(*item);
        });
    // The first tile gets 1, the last 2 and those between 0; four tiles give 1, 0, 0, 2. The test
    // for the first comes first, so a single tile would get 1.
    tile->setRoundedCorners(i == 0 ? 1 : i + 1 == items.size() ? 2 : 0);
    dashboardItemsView_->addSubview(tile);
    dashboardViews_.push_back(tile);
  }
}

// With four tiles the container is 4 x 52 + 15 = 223 high and starts at 120 - 26 = 94, so that the
// first tile lies half on the header. In a view 375 wide a tile is 375 - 30 = 345 wide.
void KemLumoMenuViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGFloat width = view()->width();
  headerBackgroundView_->setFrame({0, 0, width, kHeaderHeight});
  const CGFloat height = kTileHeight * static_cast<CGFloat>(dashboardViews_.size()) + kMargin;
  dashboardItemsView_->setFrame({0, kHeaderHeight - kTileHeight / 2, width, height});
  CGFloat top = 0;
  for (const auto& tile : dashboardViews_) {
    tile->setFrame({kMargin, top, width - 2 * kMargin, kTileHeight});
    top += kTileHeight;
  }
}

void KemLumoMenuViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  ZuSystemLog::write("[KemLumoMenuViewController] viewWillAppear");
  if (auto navigation = navigationController()) {
    if (auto top = navigation->navigationBar()->topItem()) top->setTitle("Meer");
    navigation->setNavigationBarHiddenAnimated(true, true);
  }
  // Back on screen, whether first shown or after a pushed screen was popped, the menu takes taps
  // again.
  isTransitioningToDashboardItem_ = false;
}

void KemLumoMenuViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  ZuSystemLog::write("[KemLumoMenuViewController] viewWillDisappear");
  // Undoes the hiding done in viewWillAppear, so that the screen that follows has its navigation
  // bar.
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
}

void KemLumoMenuViewController::didSelectDashboardItem(const KemDashboardItem& item) {
  if (isTransitioningToDashboardItem_) return;
  isTransitioningToDashboardItem_ = true;
  std::shared_ptr<UIViewController> screen;
  switch (item.dashboardItemType) {
    case 0:
      screen = std::make_shared<KemLumoAbsenceViewController>();
      break;
    case 1:
      screen = std::make_shared<KemLumoAvailabilityViewController>();
      break;
    case 2:
      screen = std::make_shared<KemLumoSettingsViewController>();
      break;
    case 3:
      // The question pushes no screen, so viewWillAppear cannot be relied on to clear the flag;
      // without this line the menu would ignore taps after the answer "No".
      isTransitioningToDashboardItem_ = false;
      ZuLogoffQuestion::ask();
      return;
    default:
      return;
  }
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(screen, true);
}
