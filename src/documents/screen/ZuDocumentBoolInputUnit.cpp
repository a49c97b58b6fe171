/*
 * Settles a starting state from the stored answer, the default value and the user defaults, then
 * lays out one row around it and files the state as the answer. The row's height comes from the
 * measured name, so the name is built before the row, the switch and the info button are placed.
 * Later flips go through the writer captured by the switch's handler.
 */
#include "documents/screen/ZuDocumentBoolInputUnit.h"

#include <algorithm>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/internal/ZuDocumentElementText.h"
#include "platform/uikit/UIButton.h"
#include "ui/ZuLinkTextView.h"
#include "ui/ZuSwitch.h"

namespace {

// std::tolower needs a value in the unsigned char range, and a plain char above 127 may be
// negative.
std::string lowercasedBoolText(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

ZuDocumentBoolInputUnit::ZuDocumentBoolInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                 const std::shared_ptr<ZuDocumentProperty>& property,
                                                 ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentInputUnit(element, property, context, width) {
  // A stored answer is compared exactly, a default value in any case.
  bool on = existingAnswer() ? existingAnswer()->inputAnswerValue() == std::optional<std::string>("true")
                             : lowercasedBoolText(property->documentPropertyDefaultValue()) == "true";
  if (auto prefill = context.userDefaultsValueWithPropertyCode(propertyCode())) {
    on = lowercasedBoolText(*prefill) == "true";
    // An existing answer has to be overwritten here, as the storing at the end leaves its text
    // alone. No completion is passed, so this write sets off no visibility run.
    if (existingAnswer()) writeStringValue(on ? "true" : "false", nullptr);
  }

  const CGFloat W = availableWidth();
  const ZuDocumentViewerStyle& style = this->style();
  switch_ = std::make_shared<ZuSwitch>();
  const CGSize switchSize = switch_->sizeThatFits({0, 0});
  // Qualified because the constructor's parameter of the same name hides the method.
  auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText());
  // For a width of 320 and a switch 50 wide the name gets 225 and ends at 235, and the switch
  // starts at 255. An info button takes 35 off both, giving 190 and 220.
  const CGFloat maxWidth = W - switchSize.width - 45 - (info ? 35 : 0);
  auto name = ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidth(
      property->documentPropertyName(), NSTextAlignment::Left, maxWidth, context.textColor(), context.listMode(),
      context.linkTextViewDelegate());
  name->setFrame({10, -0.5, maxWidth, name->height()});
  // The two cases meet without a jump, since 38 + 6 is 44: a name 25 high gives 44, one 75 high
  // gives 81.
  const CGFloat rowHeight = name->height() > 38 ? name->height() + 6 : 44;

  auto row = inputRowWithHeight(rowHeight);
  const CGFloat lineWidth = style.styleType() == 0 ? W : W - style.inputPropertyTotalMargin();
  if (style.styleType() == 0) addBorderLineToRow(*row, 0, 0, lineWidth);
  addBorderLineToRow(*row, 0, rowHeight - 1, lineWidth);
  row->addSubview(name);

  switch_->setTag(inputTag());
  // Set before the handler is attached, so the starting state is not taken for a flip.
  switch_->setOnAnimated(on, false);
  CGFloat switchX = W - switchSize.width - 15;
  if (style.styleType() == 1) switchX -= style.inputPropertyTotalMargin();
  if (info) switchX -= 35;
  switch_->setFrame({switchX, (rowHeight - switchSize.height) / 2, switchSize.width, switchSize.height});
  switch_->setEnabled(!isReadOnly());
  switch_->onValueChanged([write = stringWriter(), completion = visibilityCompletion(true)](ZuSwitch& toggle) {
    write(toggle.isOn() ? "true" : "false", completion);
  });
  row->addSubview(switch_);
  if (info) {
    const CGFloat m = (rowHeight - 35) / 2;
    info->setFrame({W - 35 - m, m, 35, 35});
    row->addSubview(info);
  }

  setHeight(rowHeight);
  addSubview(row);
  storeAnswerWithValue(on ? "true" : "false", context);
}

std::shared_ptr<UIView> ZuDocumentBoolInputUnit::control() const { return switch_; }
