#pragma once
// KemLumoTimeRegistrationViewController: the third tab of the workforce
// shell: one row per day of the week of today (earlier weeks show none,
// later ones cannot be chosen), each drawn at random, anew at each draw,
// as booked (date panel in the bar's colour, booked and total hours) or
// clocked (grey panel, clocked hours). A row opens that day's clockings.
//
//   auto hours = std::make_shared<KemLumoTimeRegistrationViewController>();

#include "editions/workforce/screens/KemLumoListViewController.h"

class KemLumoTimeRegistrationViewController : public KemLumoListViewController {
 public:
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 protected:
  Settings settings() const override {
    return {.titleKey = "LumoTitleNavigationTimeRegistration",
            .cellName = "KemLumoTimeRegistrationTableViewCell",
            .isFutureAllowed = false};
  }
  void configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) override;
};
