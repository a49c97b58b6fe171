#pragma once
// KemLumoAbsenceViewController: the absence list that the workforce more
// menu opens: seven placeholder absences titled "Vakantie" with today's
// date as period (the first row a period of two dates) and a state drawn
// anew each time a row is drawn, from the environment's random source
// (accepted "75BE66", pending "F29A28", denied "CE5335"). An add button
// 15 points from the right and 30 from the bottom requests nothing yet.
//
//   navigation->pushViewControllerAnimated(std::make_shared<KemLumoAbsenceViewController>(), true);

#include <cstdint>
#include <memory>

#include "editions/workforce/screens/KemLumoListViewController.h"

class ZuFAB;

class KemLumoAbsenceViewController : public KemLumoListViewController {
 public:
  // The state's text key and colour (hex); state 2 for any other number.
  static const char* stateTextKey(std::int32_t state);
  static const char* stateColor(std::int32_t state);

  const std::shared_ptr<ZuFAB>& requestAbsenceButton() const { return requestAbsenceButton_; }

  void viewWillAppear(bool animated) override;

 protected:
  Settings settings() const override {
    return {.titleKey = "LumoTitleNavigationAbsence",
            .cellName = "KemLumoAbsenceTableViewCell",
            .hasPeriodFilter = false,
            .alwaysShowsRows = true,
            .cellHasDatePanel = false,
            .isTab = false};
  }
  void configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) override;
  void setupMemberViews() override;

 private:
  std::shared_ptr<ZuFAB> requestAbsenceButton_;
};
