/*
 * Lays out a multi-line text input as one row, chooses its first text, and writes the edited text
 * back as the answer. The constructor builds the row, the text view and its length rule, then
 * stores the first text, so an answer can exist before the user touches the view. The factory
 * connects the delegate afterwards, because a shared pointer to the unit exists only once
 * construction is done. From then on the text view's callbacks drive the unsaved mark, the
 * completion and the write.
 */
#include "documents/screen/ZuDocumentTextInputUnit.h"

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextViewValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentStringInputUnit.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

std::shared_ptr<ZuDocumentTextInputUnit> ZuDocumentTextInputUnit::addInputTextToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  auto unit = std::make_shared<ZuDocumentTextInputUnit>(element, property, context, width);
  unit->textView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(unit));
  return unit;
}

ZuDocumentTextInputUnit::ZuDocumentTextInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                 const std::shared_ptr<ZuDocumentProperty>& property,
                                                 ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentInputUnit(element, property, context, width) {
  // An existing answer wins even when it holds no value: the view then starts empty and the
  // default value is not used.
  std::string text =
      existingAnswer() ? existingAnswer()->inputAnswerValue().value_or("") : property->documentPropertyDefaultValue();
  if (auto prefill = context.userDefaultsValueWithPropertyCode(propertyCode())) {
    // The prefilled value replaces the answer's text and the default alike. It is written here
    // only over an existing answer; otherwise it goes to storeAnswerWithValue at the end of the
    // constructor.
    text = *prefill;
    if (existingAnswer()) writeStringValue(text, nullptr);
  }

  constexpr CGFloat kRowHeight = 88;
  const CGFloat rowWidth = availableWidth() - style().inputPropertyTotalMargin();
  auto row = inputRowWithHeight(kRowHeight);
  const bool leftLabel = hasLeftLabel();
  if (leftLabel) addLeftLabelToRow(*row);
  // The text starts 15 points after the label, or 15 points into the row without one. The border
  // lines take those 15 points back: with a label 100 wide, x is 115, while the line starts at 100
  // plus the left margin and is 100 shorter than the row.
  const CGFloat x = leftLabel ? inputLeftLabelWidth() + 15 : 15;
  const CGFloat lineX = x - 15 + style().inputPropertyMarginLeft();
  const CGFloat lineWidth = rowWidth - (x - 15);
  // Style 0 has a line above and below the input. Style 1 has only the lower one, drawn across the
  // whole row and so under the label too; other styles have only the lower one, beside the label.
  if (style().styleType() == 0) addBorderLineToRow(*row, lineX, 0, lineWidth);
  if (style().styleType() == 1) {
    addBorderLineToRow(*row, 0, kRowHeight - 1, rowWidth);
  } else {
    addBorderLineToRow(*row, lineX, kRowHeight - 1, lineWidth);
  }
  // The qualified call is needed because the constructor's parameter property hides the method of
  // the same name.
  auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText());
  if (info) {
    info->setFrame({rowWidth - 35, (kRowHeight - 35) / 2, 35, 35});
    row->addSubview(info);
  }

  // In a row 320 wide without a label the text is 320 - 15 - 15 = 290 wide, or 255 when the info
  // button takes its 35 points. Starting at 1 with a height of 86 leaves one point of the 88 free
  // at the top and at the bottom for the border lines.
  textView_ = std::make_shared<TextViewValidator>(CGRect{x, 1, rowWidth - x - 15 - (info ? 35 : 0), 86});
  textView_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
  textView_->setTextColor(isReadOnly() ? KemColor::lightGrayTextColor() : context.textColor());
  textView_->setBackgroundColor(style().inputPropertyBackgroundColor());
  textView_->setTag(inputTag());
  textView_->setText(text);
  textView_->setPropertyCode(propertyCode());
  textView_->setPlaceholderColor(KemColor::placeholderColor());
  const std::string& hint = property->documentPropertyHint();
  if (!hint.empty()) {
    textView_->setPlaceholder(hint);
  } else if (property->documentPropertyRequirementType() == 1) {
    textView_->setPlaceholder(ZuVapraSettings::localizedString("DVMandatory"));
  }
  textView_->setEditable(!isReadOnly());
  textView_->setIsMandatory(property->documentPropertyRequirementType() == 1);
  textView_->setValidateOnCharacterChanged(style().validateTextfieldsOnCharacterChange());
  const std::string& settings = property->documentPropertyValue();
  // A text may run far longer than a string past its minimum.
  if (auto limits = ZuDocumentStringInputUnit::characterLimits(
          ZuDocumentInputSettings::integerSetting(settings, "TextType", "TextTypeMinimumLength", -1),
          ZuDocumentInputSettings::integerSetting(settings, "TextType", "TextTypeMaximumLength", -1), 10000)) {
    // Without limits no pattern is added, and text of any length or with line breaks passes.
    textView_->addRegxWithMsg(limits->pattern(), limits->message());
  }
  row->addSubview(textView_);
  textView_->createRightView();

  setWidth(rowWidth);
  setHeight(kRowHeight);
  addSubview(row);
  textView_->setInputAccessoryView(useAutocompleteControlOf(context));
  // An empty text is stored as no value, not as an empty string.
  storeAnswerWithValue(text.empty() ? std::nullopt : std::optional<std::string>(text), context);
}

std::shared_ptr<UIView> ZuDocumentTextInputUnit::control() const { return textView_; }

bool ZuDocumentTextInputUnit::textViewShouldBeginEditing(UITextView& /*textView*/) {
  // The mark is set as soon as editing is about to begin, so an edit that changes nothing sets it
  // too.
  if (auto store = answerStore_.lock()) store->setHasUnsavedChanged(true);
  autocompleteDidBeginEditing(textView_);
  return true;
}

void ZuDocumentTextInputUnit::textViewDidEndEditing(UITextView& textView) {
  // The completion-state headers are refreshed after string writes only.
  writeStringValue(textView.text(), savedTextCompletion(false));
  autocompleteDidEndEditing(textView.text());
}
