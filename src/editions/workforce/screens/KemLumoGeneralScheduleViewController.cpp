/*
 * Fills a row with fixed texts and a stock picture when the shared list asks for a cell; the row
 * number is unnamed because nothing here depends on it.
 */
#include "editions/workforce/screens/KemLumoGeneralScheduleViewController.h"

#include "editions/workforce/screens/KemLumoCardTableViewCell.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

void KemLumoGeneralScheduleViewController::configureCell(KemLumoCardTableViewCell& cell, std::int64_t) {
  // The same placeholder employee on every row, whatever the week.
  cell.setEmployeeImage(UIImage::imageNamed(KemLumoCardTableViewCell::kEmployeePlaceholderImage));
  cell.firstLabel()->setText("Ada Vos");
  cell.secondLabel()->setText("Kitchen");
  cell.thirdLabel()->setText("09:00 - 17:00");
}
