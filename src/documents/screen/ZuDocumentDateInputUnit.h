#pragma once
// ZuDocumentDateInputUnit: the editor of a date (kind 9), time of day (kind
// 10) or date and time (kind 8) input: a validating text field that shows
// the answer's date ("dd-MM-yyyy", "HH:mm", "dd-MM-yyyy HH:mm", in the
// device's time zone) under a clear button that opens the screen's picker
// of that type, starting at the answer's date when the page was built. A
// user-defaults value is parsed by the kind's parser and shown; it is
// stored at once only when an answer exists. A new answer has no value
// until a date is confirmed. Read-only inputs offer no picker.
//
//   auto editor = ZuDocumentDateInputUnit::addInputDateToViewElementPropertyIsDateTimeIsTime(
//       element, property, *screen, 320);
//   ZuUIDriver::tap(editor->control());   // the screen shows the picker
//
// Main thread only.

#include "documents/screen/ZuDocumentTextFieldInputUnit.h"

class UIButton;

class ZuDocumentDateInputUnit : public ZuDocumentTextFieldInputUnit {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static std::shared_ptr<ZuDocumentDateInputUnit> addInputDateToViewElementPropertyIsDateTimeIsTime(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);

  // Use addInputDateToViewElementPropertyIsDateTimeIsTime, which also makes the unit the
  // field's delegate.
  ZuDocumentDateInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                          const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                          CGFloat width);

  // The picker button; the field when the input is read-only.
  std::shared_ptr<UIView> control() const override;
  // The picker type of an input kind (ZuPickerViewPopup::kTypeDate, ...).
  static std::int32_t pickerTypeOfKind(std::int32_t kind);
  // The date as the picker type shows it; "" for another type.
  static std::string textOfDateForPickerType(time_point date, std::int32_t pickerType);

 private:
  // The picker button's action: the screen's picker, at the answer's date
  // as it was when the page was built.
  void showPicker();

  std::int32_t pickerType_;
  std::optional<time_point> answerDate_;
  std::shared_ptr<UIButton> pickerButton_;
};
