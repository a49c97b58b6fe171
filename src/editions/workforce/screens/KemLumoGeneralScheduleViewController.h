#pragma once
// KemLumoGeneralScheduleViewController: the second tab of the workforce
// shell: one row per planned employee, under a week filter with weekday
// buttons; in the week of today seven placeholder rows, else none. The
// weekday and company picks change no row.
//
//   auto planned = std::make_shared<KemLumoGeneralScheduleViewController>();

#include "editions/workforce/screens/KemLumoListViewController.h"

class KemLumoGeneralScheduleViewController : public KemLumoListViewController {
 protected:
  Settings settings() const override {
    return {.titleKey = "LumoTitleNavigationGeneralSchedule",
            .cellName = "KemLumoGeneralScheduleTableViewCell",
            .rowHeight = 80,
            .hasWeekDayFilter = true,
            .cellHasDatePanel = false};
  }
  void configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) override;
};
