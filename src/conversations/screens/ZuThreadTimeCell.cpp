/*
 * Draws a separator row on a conversation's timeline: a vertical line with a dot, and the period's
 * date and time to its right. The views are built once and later calls change only the text.
 */
#include "conversations/screens/ZuThreadTimeCell.h"

#include "conversations/ZuThreadTime.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/ZuVapraSettings.h"

ZuThreadTimeCell::ZuThreadTimeCell(std::shared_ptr<ZuThreadTime> threadTime, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier) {
  setThreadTime(std::move(threadTime));
}

// Safe to repeat with a new time, as a reused row needs; a null time empties the label.
void ZuThreadTimeCell::setThreadTime(std::shared_ptr<ZuThreadTime> threadTime) {
  threadTime_ = std::move(threadTime);
  if (!timeLineView_) {
    auto barColor = UIColor::colorFromHex(ZuVapraSettings::bundleString("NavigationBarBackgroundColor").value_or(""));
    timeLineView_ = std::make_shared<UIView>(CGRect{30, 0, 2, height()});
    timeLineView_->setBackgroundColor(barColor);
    addSubview(timeLineView_);
    // Centred at x = 26 + 5 = 31, the middle of the line that runs from 30 to 32.
    auto dot = std::make_shared<UIView>(CGRect{26, 9, 10, 10});
    dot->setBackgroundColor(barColor);
    dot->layer()->setCornerRadius(5);
    addSubview(dot);
    // The 73 is the left offset 57 plus a right margin of 16.
    timeLineTimeLabel_ = std::make_shared<UILabel>(CGRect{57, 4, width() - 73, 18});
    timeLineTimeLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 13));
    timeLineTimeLabel_->setTextColor(UIColor::colorFromHex("8f8f90"));
    addSubview(timeLineTimeLabel_);
  }
  timeLineTimeLabel_->setText(
      threadTime_ ? ZuDateFormatter(ZuDateFormatter::kDutchDateTime).stringFromDate(threadTime_->date()) : "");
}
