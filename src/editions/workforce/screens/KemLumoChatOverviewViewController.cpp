/*
 * Fills every chat row with the same fixed picture, name and message, whatever the row index, and
 * places the create button over the table.
 */
#include "editions/workforce/screens/KemLumoChatOverviewViewController.h"

#include "conversations/screens/ZuRelativeDate.h"
#include "editions/workforce/screens/KemLumoCardTableViewCell.h"
#include "editions/workforce/screens/KemLumoFloatingButton.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "ui/ZuFAB.h"

void KemLumoChatOverviewViewController::setupMemberViews() {
  createChatButton_ = KemLumoFloatingButton::addToViewRightBottomOverScrollView(*view(), 15, 100, *tableView());
}

void KemLumoChatOverviewViewController::configureCell(KemLumoCardTableViewCell& cell, std::int64_t) {
  const auto now = NSRunLoop::mainRunLoop()->wallNow();
  cell.setEmployeeImage(UIImage::imageNamed(KemLumoCardTableViewCell::kEmployeePlaceholderImage));
  cell.firstLabel()->setText("Ada Vos");
  cell.secondLabel()->setText("See you at nine tomorrow.");
  // Both arguments are the same instant, so the text is the one for an elapsed time of zero.
  cell.thirdLabel()->setText(ZuRelativeDate::textSince(now, now));
}
