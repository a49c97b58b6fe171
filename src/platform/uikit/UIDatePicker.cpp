/*
 * Keeps a picker's date and turns it into the UTC text its wheels would show, in a form chosen by
 * the mode.
 */
#include "platform/uikit/UIDatePicker.h"

#include <ctime>

#include "platform/foundation/NSRunLoop.h"

UIDatePicker::UIDatePicker(CGRect frame) : UIControl(frame), date_(NSRunLoop::mainRunLoop()->wallNow()) {}

// The date is stored before the actions go out, so a target that reads date() gets the new one.
void UIDatePicker::pickDate(Date date) {
  date_ = date;
  sendActionsForControlEvents(UIControlEventValueChanged);
}

std::string UIDatePicker::displayedText() const {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(date_);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  const char* format = "%Y-%m-%d %H:%M";
  if (mode_ == UIDatePickerMode::Date) format = "%Y-%m-%d";
  if (mode_ == UIDatePickerMode::Time || mode_ == UIDatePickerMode::CountDownTimer) format = "%H:%M";
  // The longest usual text, "2026-12-14 09:30", needs 16 characters and a terminator.
  char buffer[32];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
  return std::string(buffer, length);
}

std::string UIDatePicker::debugAttributes() const {
  // Indexed by the mode's number, so the order must match UIDatePickerMode.
  const char* names[] = {"time", "date", "datetime", "countdown"};
  return std::string(" mode=") + names[static_cast<int>(mode_)] + " \"" + displayedText() + "\"" +
         UIControl::debugAttributes();
}
