/*
 * Draws a day's row in one of two looks and opens the details of a tapped day. configureCell picks
 * the look and stores it nowhere but in the cell, so no other method can ask for it. A tap uses
 * the row's date alone and does not depend on what was drawn.
 */
#include "editions/workforce/screens/KemLumoTimeRegistrationViewController.h"

#include "editions/workforce/screens/KemLumoCardTableViewCell.h"
#include "editions/workforce/screens/KemLumoTimeRegistrationDetailsViewController.h"
#include "platform/foundation/ZuRandomSource.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "settings/ZuVapraSettings.h"

void KemLumoTimeRegistrationViewController::configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) {
  fillDatePanel(cell, row);
  const bool booked = ZuRandomSource::shared()->random32() % 2 == 0;
  cell.dateBackgroundView()->setBackgroundColor(booked ? ZuVapraSettings::getNavigationBarBackgroundColor()
                                                       : UIColor::colorFromHex("d3d3d3"));
  // White reads on the bar's colour, dark on the light grey.
  const auto dateText = booked ? UIColor::whiteColor() : UIColor::colorFromHex("333333");
  for (const auto& label : {cell.dayLabel(), cell.dayNumberLabel(), cell.monthLabel()}) label->setTextColor(dateText);
  // hoursBooked and totalBooked, or hoursClocked alone.
  cell.firstLabel()->setText("Booked 8:00");
  cell.secondLabel()->setText("Total 8:00");
  cell.thirdLabel()->setText("Clocked 7:45");
  // The flags are set for both looks on each call, as a reused cell still carries those of the row
  // it showed before.
  cell.firstLabel()->setHidden(!booked);
  cell.secondLabel()->setHidden(!booked);
  cell.thirdLabel()->setHidden(booked);
}

void KemLumoTimeRegistrationViewController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                             const NSIndexPath& indexPath) {
  auto navigation = navigationController();
  // Without a navigation stack there is nowhere to push, so the tap does nothing.
  if (!navigation) return;
  auto details = std::make_shared<KemLumoTimeRegistrationDetailsViewController>();
  // The details screen makes its title while loading, so the date goes in before the push.
  details->setScheduleDate(dayOfRow(indexPath.row));
  navigation->pushViewControllerAnimated(details, true);
}
