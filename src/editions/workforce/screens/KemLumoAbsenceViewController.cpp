/*
 * Fills the rows of the absence list with placeholder content and adds the floating button over
 * the table. For each row one random state number selects both the text and its colour, and the
 * current time supplies the period.
 */
#include "editions/workforce/screens/KemLumoAbsenceViewController.h"

#include <chrono>

#include "editions/workforce/screens/KemLumoCardTableViewCell.h"
#include "editions/workforce/screens/KemLumoFloatingButton.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuRandomSource.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "runtime/NSDate.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFAB.h"

namespace {

// About a day and a half: the first row's period spans two dates.
constexpr std::chrono::seconds kFirstPeriod{125000};

}  // namespace

const char* KemLumoAbsenceViewController::stateTextKey(std::int32_t state) {
  switch (state) {
    case 0:
      return "LumoAbsenceStateAccepted";
    case 1:
      return "LumoAbsenceStatePending";
    default:
      return "LumoAbsenceStateDenied";
  }
}

// Keep the cases in step with stateTextKey, or a row's colour would contradict its text.
const char* KemLumoAbsenceViewController::stateColor(std::int32_t state) {
  switch (state) {
    case 0:
      return "75BE66";
    case 1:
      return "F29A28";
    default:
      return "CE5335";
  }
}

// Dereferences the view and the table, so both must exist by now; the button is null until this
// has run.
void KemLumoAbsenceViewController::setupMemberViews() {
  requestAbsenceButton_ = KemLumoFloatingButton::addToViewRightBottomOverScrollView(*view(), 15, 30, *tableView());
}

void KemLumoAbsenceViewController::viewWillAppear(bool animated) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
  KemLumoListViewController::viewWillAppear(animated);
}

void KemLumoAbsenceViewController::configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) {
  // Drawn once and used for both text and colour; two draws could show "accepted" in the colour of
  // "denied".
  const auto state = static_cast<std::int32_t>(ZuRandomSource::shared()->random32() % 3);
  const auto start = NSRunLoop::mainRunLoop()->wallNow();
  std::string period = NSDate::toShortDateWithMonthDescription(start);
  // 125000 seconds are 34 h 43 min 20 s. Without a clock change the end falls on the next date, or
  // two dates on when the start is 13:16:40 or later.
  if (row == 0) period += " - " + NSDate::toShortDateWithMonthDescription(start + kFirstPeriod);
  cell.firstLabel()->setText("Vakantie");
  cell.secondLabel()->setText(period);
  cell.thirdLabel()->setText(ZuVapraSettings::localizedString(stateTextKey(state)));
  cell.thirdLabel()->setTextColor(UIColor::colorFromHex(stateColor(state)));
}
