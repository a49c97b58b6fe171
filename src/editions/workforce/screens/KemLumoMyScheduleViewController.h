#pragma once
// KemLumoMyScheduleViewController: the first tab of the workforce shell:
// one row per day of the chosen week (the week of today shows Monday to
// Sunday, another week nothing), each with its date panel.
//
//   auto schedule = std::make_shared<KemLumoMyScheduleViewController>();

#include "editions/workforce/screens/KemLumoListViewController.h"

class KemLumoMyScheduleViewController : public KemLumoListViewController {
 protected:
  Settings settings() const override {
    return {.titleKey = "LumoTitleNavigationMySchedule", .cellName = "KemLumoMyScheduleTableViewCell"};
  }
  void configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) override;
};
