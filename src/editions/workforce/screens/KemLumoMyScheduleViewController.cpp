#include "editions/workforce/screens/KemLumoMyScheduleViewController.h"

#include "editions/workforce/screens/KemLumoCardTableViewCell.h"
#include "platform/uikit/UILabel.h"

void KemLumoMyScheduleViewController::configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) {
  fillDatePanel(cell, row);
  // The planned shift's lines as a placeholder row shows them.
  cell.firstLabel()->setText("Harbour Cafe - Kitchen");
  cell.secondLabel()->setText("Quay 12");
  cell.thirdLabel()->setText("09:00 - 17:00");
}
