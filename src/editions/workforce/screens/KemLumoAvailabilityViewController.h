#pragma once
// KemLumoAvailabilityViewController: the availability that the workforce
// more menu opens: seven days of any week, each with six parts of the day
// in a state drawn at random (from the environment's random source) each
// time the row is drawn. Today's and earlier items are disabled; a later
// one opens an alert whose three switches pick its new state ("Ok") or
// leave it ("Cancel"). The info button beside the filter's arrow shows
// what the colours mean. Nothing is read from or sent to the server.
//
//   navigation->pushViewControllerAnimated(std::make_shared<KemLumoAvailabilityViewController>(), true);

#include <memory>

#include "editions/workforce/screens/KemLumoListViewController.h"

class KemLumoAvailabilityItemView;
class KemLumoAvailabilityUpdateView;
class KemLumoContentAlertController;

class KemLumoAvailabilityViewController : public KemLumoListViewController {
 public:
  static constexpr std::int32_t kItemsPerDay = 6;

  void viewWillAppear(bool animated) override;

  void showLegend();
  void showUpdateForItem(const std::shared_ptr<KemLumoAvailabilityItemView>& item);

  const std::shared_ptr<KemLumoContentAlertController>& availabilityLegendAlertView() const {
    return availabilityLegendAlertView_;
  }
  const std::shared_ptr<KemLumoContentAlertController>& availabilityUpdateAlertView() const {
    return availabilityUpdateAlertView_;
  }
  const std::shared_ptr<KemLumoAvailabilityUpdateView>& availabilityUpdateView() const {
    return availabilityUpdateView_;
  }
  const std::shared_ptr<KemLumoAvailabilityItemView>& selectedAvailabilityItemView() const {
    return selectedAvailabilityItemView_;
  }

 protected:
  Settings settings() const override {
    return {.titleKey = "LumoTitleNavigationAvailability",
            .cellName = "KemLumoAvailabilityTableViewCell",
            .alwaysShowsRows = true,
            .isTab = false};
  }
  std::shared_ptr<KemLumoCardTableViewCell> makeCell() const override;
  void configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) override;
  void setupMemberViews() override;
  std::vector<std::shared_ptr<UIBarButtonItem>> rightBarButtonItemsBesideToggle() override;

 private:
  std::shared_ptr<KemLumoContentAlertController> availabilityLegendAlertView_;
  std::shared_ptr<KemLumoContentAlertController> availabilityUpdateAlertView_;
  std::shared_ptr<KemLumoAvailabilityUpdateView> availabilityUpdateView_;
  std::shared_ptr<KemLumoAvailabilityItemView> selectedAvailabilityItemView_;
};
