/*
 * Sets up a number field in a single pass of the constructor: it settles the starting text, reads
 * the limits from the property's settings, lays out the row and stores the starting text as the
 * answer. Typing, validation and later storing are left to the base class and the field. The
 * factory then makes the unit the field's delegate, a step the constructor does not do.
 */
#include "documents/screen/ZuDocumentNumberInputUnit.h"

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/uikit/UIButton.h"

std::shared_ptr<ZuDocumentNumberInputUnit> ZuDocumentNumberInputUnit::addInputIntegerToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  auto unit = std::make_shared<ZuDocumentNumberInputUnit>(element, property, context, width);
  unit->becomeTextFieldDelegate();
  return unit;
}

ZuDocumentNumberInputUnit::ZuDocumentNumberInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                     const std::shared_ptr<ZuDocumentProperty>& property,
                                                     ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentTextFieldInputUnit(element, property, context, width) {
  const bool isFloat = property->documentPropertyType() == kFloat;
  // The default counts only when there is no answer at all; an answer without a value shows an
  // empty field.
  std::string text =
      existingAnswer() ? existingAnswer()->inputAnswerValue().value_or("") : property->documentPropertyDefaultValue();
  if (auto prefill = context.userDefaultsValueWithPropertyCode(propertyCode())) {
    text = *prefill;
    // An existing answer takes the overriding text at once; without one, the text is first stored
    // by the last call of this constructor.
    if (existingAnswer()) writeStringValue(text, nullptr);
  }
  const std::string kind = isFloat ? "FloatType" : "IntegerType";
  const std::string& settings = property->documentPropertyValue();
  // The fallback of -1 lies below 1, so a missing setting sets no limit.
  const std::int32_t minimum = ZuDocumentInputSettings::integerSetting(settings, kind, kind + "MinimumValue", -1);
  const std::int32_t maximum = ZuDocumentInputSettings::integerSetting(settings, kind, kind + "MaximumValue", -1);

  const CGFloat W = availableWidth();
  const CGFloat rowHeight = isFloat ? 47 : 44;
  auto row = inputRowWithHeight(rowHeight);
  if (style().styleType() == 0) addBorderLineToRow(*row, 0, 0, W);
  addBorderLineToRow(*row, 0, rowHeight - 1, row->width());
  const bool leftLabel = hasLeftLabel();
  if (leftLabel) addLeftLabelToRow(*row);
  const CGFloat x = leftLabel ? inputLeftLabelWidth() + 15 : 15;
  auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText());
  // At a width of 320 without a left label the field is 320 - 15 - 15 = 290 wide, and 255 beside
  // an info button.
  auto field = makeTextField({x, 1, W - x - 15 - (info ? 35 : 0), 42}, text, context);
  if (isReadOnly()) field->setTextColor(style().inputPropertyDisabledTextColor());
  field->setBackgroundColor(style().inputPropertyBackgroundColor());
  field->inputTraits().returnKeyType = UIReturnKeyType::Done;
  field->inputTraits().keyboardType = isFloat ? UIKeyboardType::DecimalPad : UIKeyboardType::NumberPad;
  if (minimum >= 1) field->setMinValue(minimum);
  if (maximum >= 1) field->setMaxValue(maximum);
  field->setInputAccessoryView(useAutocompleteControlOf(context));
  row->addSubview(field);
  if (info) {
    // The same margin is used above and to the right of the button: 6 in a float row, 4.5 in an
    // integer row.
    const CGFloat m = (rowHeight - 35) / 2;
    info->setFrame({W - 35 - m, m, 35, 35});
    row->addSubview(info);
  }
  addSubview(row);
  // An empty text is stored as no value, not as an empty string.
  storeAnswerWithValue(text.empty() ? std::nullopt : std::optional<std::string>(text), context);
}
