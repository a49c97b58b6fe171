#pragma once
// ZuThreadTimeCell: a time separator row of a conversation's timeline: a
// piece of the timeline with its dot in the bar colour and the period's date
// and time beside it.
//
//   auto cell = std::make_shared<ZuThreadTimeCell>(time, "TimeCell");
//   tableView.rowHeight = ZuThreadTimeCell::height();
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UILabel;
class ZuThreadTime;

class ZuThreadTimeCell : public UITableViewCell {
 public:
  ZuThreadTimeCell(std::shared_ptr<ZuThreadTime> threadTime, const std::string& reuseIdentifier);

  // Shows the time's date as "dd-MM-yyyy HH:mm"; the first call builds the row.
  void setThreadTime(std::shared_ptr<ZuThreadTime> threadTime);
  static constexpr float height() { return 22.0f; }

  const std::shared_ptr<ZuThreadTime>& threadTime() const { return threadTime_; }
  const std::shared_ptr<UILabel>& timeLineTimeLabel() const { return timeLineTimeLabel_; }

 private:
  std::shared_ptr<ZuThreadTime> threadTime_;
  std::shared_ptr<UIView> timeLineView_;
  std::shared_ptr<UILabel> timeLineTimeLabel_;
};
