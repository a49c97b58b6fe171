#pragma once
// ZuPickerViewPopupDelegate: what the picker popup tells the object that
// opened it, once the popup has faded out. Both operations are optional.

#include <chrono>

class ZuPickerViewPopup;

class ZuPickerViewPopupDelegate {
 public:
  virtual ~ZuPickerViewPopupDelegate() = default;
  // The person confirmed the date on the wheels.
  virtual void zupickerViewDidConfirmWithDate(ZuPickerViewPopup& /*popup*/,
                                              std::chrono::system_clock::time_point /*date*/) {}
  // The person cancelled, by the button or the background.
  virtual void zupickerViewDidClickCancelButton(ZuPickerViewPopup& /*popup*/) {}
};
