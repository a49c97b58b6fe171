/*
 * Builds the row for a date, time or date-time question and opens the screen's picker when it is
 * tapped. The input kind fixes the picker type once, and that type then decides both how a date is
 * written in the field and which picker is shown. The constructor settles the text first, from the
 * answer or a user-defaults value, then lays out the row and finally stores the answer. The
 * factory finishes the wiring, so units have to be made through it.
 */
#include "documents/screen/ZuDocumentDateInputUnit.h"

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "ui/ZuPickerViewPopup.h"

std::shared_ptr<ZuDocumentDateInputUnit> ZuDocumentDateInputUnit::addInputDateToViewElementPropertyIsDateTimeIsTime(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  // The button's action takes the owning shared_ptr, which does not exist yet while the
  // constructor runs, so it is connected here. A read-only input has no button to connect.
  auto unit = std::make_shared<ZuDocumentDateInputUnit>(element, property, context, width);
  unit->becomeTextFieldDelegate();
  if (unit->pickerButton_) {
    unit->pickerButton_->addTargetActionForControlEvents(unit, &ZuDocumentDateInputUnit::showPicker,
                                                         UIControlEventTouchUpInside);
  }
  return unit;
}

std::int32_t ZuDocumentDateInputUnit::pickerTypeOfKind(std::int32_t kind) {
  if (kind == kTime) return ZuPickerViewPopup::kTypeTime;
  if (kind == kDateTime) return ZuPickerViewPopup::kTypeDateAndTime;
  // Every kind other than time and date-time is treated as a date.
  return ZuPickerViewPopup::kTypeDate;
}

std::string ZuDocumentDateInputUnit::textOfDateForPickerType(time_point date, std::int32_t pickerType) {
  switch (pickerType) {
    case ZuPickerViewPopup::kTypeDate:
      return NSDate::toDutchDate(date);
    case ZuPickerViewPopup::kTypeTime:
      return NSDate::toHourAndMinutes(date);
    case ZuPickerViewPopup::kTypeDateAndTime:
      return NSDate::toDutchDateTime(date);
    default:
      return "";
  }
}

ZuDocumentDateInputUnit::ZuDocumentDateInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                 const std::shared_ptr<ZuDocumentProperty>& property,
                                                 ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentTextFieldInputUnit(element, property, context, width),
      pickerType_(pickerTypeOfKind(property->documentPropertyType())),
      answerDate_(existingAnswer() ? existingAnswer()->inputAnswerValueAsDate() : std::nullopt) {
  // answerDate_ stays empty without an answer or when its value gives no date. It is not changed
  // below, so a user-defaults value alters the text but not the date at which the picker starts.
  const std::int32_t kind = property->documentPropertyType();
  std::string text = answerDate_ ? textOfDateForPickerType(*answerDate_, pickerType_) : "";
  if (auto prefill = context.userDefaultsValueWithPropertyCode(propertyCode())) {
    const std::optional<time_point> date = kind == kTime       ? NSString::toTime(*prefill)
                                           : kind == kDateTime ? NSString::toDateTime(*prefill)
                                                               : NSString::toDate(*prefill);
    // An unreadable value shows nothing and leaves the answer as it is.
    text = date ? textOfDateForPickerType(*date, pickerType_) : "";
    // Without an existing answer the parsed date is only shown, not written.
    if (date && existingAnswer()) writeDateValue(date, nullptr);
  }

  const CGFloat W = availableWidth();
  // R is the width left for the row's contents after the margin. With W = 320 and a margin of 20,
  // R is 300; without a left label the field starts at 15 and is 270 wide, or 235 with an info
  // button.
  const CGFloat R = W - style().inputPropertyTotalMargin();
  auto row = inputRowWithHeight(44);
  const bool leftLabel = hasLeftLabel();
  const CGFloat L = leftLabel ? inputLeftLabelWidth() : 0;
  const CGFloat lineWidth = W - L - (style().styleType() == 1 ? style().inputPropertyTotalMargin() : 0);
  // Style 0 has a line above and below the field, other styles only the one below. At y 43 that
  // line is the last point of the 44 high row, and the field fills 1 to 43 between them.
  if (style().styleType() == 0) addBorderLineToRow(*row, L, 0, lineWidth);
  addBorderLineToRow(*row, L, 43, lineWidth);
  if (leftLabel) addLeftLabelToRow(*row);
  const CGFloat F = leftLabel ? L + 15 : 15;
  // The qualified call is needed because the constructor's parameter named property hides the
  // member function.
  auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText());
  auto field = makeTextField({F, 1, R - F - 15 - (info ? 35 : 0), 42}, text, context);
  row->addSubview(field);
  if (info) {
    // 4.5 + 35 + 4.5 = 44 centres the button in the row and keeps the same gap on its right.
    info->setFrame({R - 35 - 4.5, 4.5, 35, 35});
    row->addSubview(info);
  }
  if (!isReadOnly()) {
    // The field's right-most 30 points, where its error mark shows, stay
    // uncovered.
    pickerButton_ =
        std::make_shared<UIButton>(CGRect{field->originX(), field->originY(), field->width() - 30, field->height()});
    pickerButton_->setBackgroundColor(UIColor::clearColor());
    pickerButton_->setTag(inputTag());
    // Covering the field, the button is what a screen reader names: the question.
    pickerButton_->setAccessibilityLabel(ZuDocumentInputUnit::property().documentPropertyName());
    // Added after the field, so it lies on top and receives the taps that would otherwise start
    // typing in the field.
    row->addSubview(pickerButton_);
  }
  setWidth(R);
  addSubview(row);
  // Passes no value even when a user-defaults date is shown, because a new answer stays empty
  // until a date is confirmed.
  storeAnswerWithValue(std::nullopt, context);
}

std::shared_ptr<UIView> ZuDocumentDateInputUnit::control() const {
  return pickerButton_ ? std::static_pointer_cast<UIView>(pickerButton_) : ZuDocumentTextFieldInputUnit::control();
}

void ZuDocumentDateInputUnit::showPicker() {
  // The screen is held weakly, so a tap after it has gone does nothing.
  if (auto screen = delegate_.lock()) {
    screen->showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(pickerType_, propertyCode(),
                                                                                          answerDate_, inputTag());
  }
}
