#pragma once
// UIDatePicker: wheels that pick a date, a time or both. A person turning
// the wheels (ZuUIDriver::pickDate) sets the date and sends ValueChanged;
// setDate() sends nothing.
//
//   auto picker = std::make_shared<UIDatePicker>(CGRect{0, 44, 310, 216});
//   picker->setDatePickerMode(UIDatePickerMode::Time);
//   picker->setDate(start);

#include <chrono>
#include <string>

#include "platform/uikit/UIControl.h"

enum class UIDatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };
enum class UIDatePickerStyle { Automatic = 0, Wheels = 1, Compact = 2, Inline = 3 };

class UIDatePicker : public UIControl {
 public:
  using Date = std::chrono::system_clock::time_point;

  // Starts on the run loop's present time.
  explicit UIDatePicker(CGRect frame = CGRectZero);

  Date date() const { return date_; }
  void setDate(Date date) { date_ = date; }
  void setDateAnimated(Date date, bool /*animated*/) { date_ = date; }

  // Date and time unless set.
  UIDatePickerMode datePickerMode() const { return mode_; }
  void setDatePickerMode(UIDatePickerMode mode) { mode_ = mode; }
  UIDatePickerStyle preferredDatePickerStyle() const { return style_; }
  void setPreferredDatePickerStyle(UIDatePickerStyle style) { style_ = style; }

  // A person turned the wheels to the date: sets it and sends ValueChanged.
  void pickDate(Date date);

  // What the wheels show, in UTC: "2026-12-14", "09:30" or
  // "2026-12-14 09:30" by the mode.
  std::string displayedText() const;

  // " mode=date" (time, datetime, countdown) and the displayed text.
  std::string debugAttributes() const override;

 private:
  Date date_;
  UIDatePickerMode mode_ = UIDatePickerMode::DateAndTime;
  UIDatePickerStyle style_ = UIDatePickerStyle::Automatic;
};
