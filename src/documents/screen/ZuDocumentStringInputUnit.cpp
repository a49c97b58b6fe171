/*
 * Builds the text field row for a string property and keeps its answer up to date. The constructor
 * reads the property's settings, settles the starting text, lays out the row, attaches the checks
 * and keyboard for the constraint, and stores the first answer. The factory then connects the
 * buttons, which needs a finished shared object. Barcode scans and rule searches open another
 * controller and come back through weak callbacks, which set the field's text and write it to the
 * answer. A search also keeps the chosen item's id in a second answer beside the visible name.
 */
#include "documents/screen/ZuDocumentStringInputUnit.h"

#include <algorithm>
#include <random>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentQueryByRuleSearchController.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/ZuDocumentBarcodeScannerViewController.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr const char* kStringType = "StringType";
// The constraints whose fields carry a camera button.
constexpr const char* kScanConstraint = "8";
constexpr const char* kBarcodeConstraint = "12";

// Ties a constraint to its pattern and to the key of the message shown when the property brings no
// error text of its own.
struct StringConstraintRule {
  const char* constraint;
  const char* pattern;
  const char* messageKey;
};

// The constraints whose texts must match a pattern.
constexpr StringConstraintRule kStringConstraintRules[] = {
    {"1", R"(^[1-9][0-9]{3}\s?[a-zA-Z]{2}$)", "DVInvalidPostalCode"},
    {"5", R"(^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\.[a-zA-Z0-9-.]+$)", "DVInvalidEmail"},
    {"6", R"((^\+[0-9]{2}|^\+[0-9]{2}\(0\)|^\(\+[0-9]{2}\)\(0\)|^00[0-9]{2}|^0)([0-9]{9}$|[0-9\-\s]{10}$))",
     "DVInvalidPhoneNumber"},
    {"7", R"([a-zA-Z]{2}[0-9]{2}[a-zA-Z0-9]{4}[0-9]{7}([a-zA-Z0-9]?){0,16})", "DVInvalidBank"},
    {"11",
     R"(((https?)://)?(([\w\!\@\#\$\%\^\&\*\(\)\-\+\=\(\)\[\]\{\}\?\<\>])*)+([\.|/](([\w\!\@\#\$\%\^\&\*\(\)\-\+\=\(\)\[\]\{\}\?\<\>])+))+)",
     "DVInvalidUrl"},
};

// Replaces every occurrence, searching from the start each time. The loop ends because the digits
// put in cannot contain the placeholder; an empty placeholder would match forever.
std::string replacedCount(std::string text, const std::string& placeholder, std::int64_t count) {
  for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
    text.replace(at, placeholder.size(), std::to_string(count));
  }
  return text;
}

// Returns text and not a number, so leading zeros survive: a count of 4 may give "0372". A count
// of zero or less gives an empty string.
std::string generatedDigits(std::int32_t count) {
  std::random_device device;
  std::mt19937 random(device());
  std::string digits;
  for (std::int32_t i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

}  // namespace

// Use this instead of the constructor: delegates and button targets refer to the unit through a
// shared pointer, which does not exist until construction has finished.
std::shared_ptr<ZuDocumentStringInputUnit> ZuDocumentStringInputUnit::addInputStringToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  auto unit = std::make_shared<ZuDocumentStringInputUnit>(element, property, context, width);
  unit->becomeTextFieldDelegate();
  // Tests the flag and not the button, because constraint "8" also creates a camera button but
  // gets no target.
  if (unit->scansBarcodes_) {
    unit->scanButton_->addTargetActionForControlEvents(unit, &ZuDocumentStringInputUnit::showBarcodeScanner,
                                                       UIControlEventTouchUpInside);
  }
  if (unit->searchButton_) {
    unit->searchButton_->addTargetActionForControlEvents(unit, &ZuDocumentStringInputUnit::showRuleSearch,
                                                         UIControlEventTouchUpInside);
  }
  return unit;
}

// The id of a chosen search item lives in its own answer: for property "City" the name is stored
// under "City" and the id under "City.id".
std::string ZuDocumentStringInputUnit::searchItemIdCodeWithPropertyCode(const std::string& propertyCode) {
  return propertyCode + ".id";
}

std::string ZuDocumentStringInputUnit::getInputStringConstraintWithDocumentPropertyValue(const std::string& settings) {
  return ZuDocumentInputSettings::textSetting(settings, kStringType, "StringTypeConstraint").value_or("");
}

// No limits at all when neither length is set. A maximum below the minimum, or absent, becomes the
// minimum plus the spread: 5 and -1 with a spread of 100 give 5 to 105, while -1 and 10 give 0 to
// 10.
std::optional<ZuDocumentStringInputUnit::CharacterLimits> ZuDocumentStringInputUnit::characterLimits(
    std::int32_t minimum, std::int32_t maximum, std::int32_t spread) {
  if (!(maximum > 0 || minimum >= 1)) return std::nullopt;
  // Wide enough that a minimum near the 32-bit limit plus the spread fits.
  const std::int64_t lo = std::max(minimum, 0);
  const std::int64_t hi = std::max(maximum, 0);
  return CharacterLimits{lo, hi < lo ? lo + spread : hi};
}

// The limits 5 and 105 give "^.{5,105}$"; the anchors make the count apply to the whole text.
std::string ZuDocumentStringInputUnit::CharacterLimits::pattern() const {
  return "^.{" + std::to_string(lo) + "," + std::to_string(hi) + "}$";
}

std::string ZuDocumentStringInputUnit::CharacterLimits::message() const {
  const std::string text = ZuVapraSettings::localizedString("DVCharacterLimit");
  return replacedCount(replacedCount(text, "{MinChars}", lo), "{MaxChars}", hi);
}

// The order of the steps matters: the text is settled before the field is made, the info button is
// made before the widths that depend on it, and the search button is added last so that it lies on
// top.
ZuDocumentStringInputUnit::ZuDocumentStringInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                     const std::shared_ptr<ZuDocumentProperty>& property,
                                                     ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentTextFieldInputUnit(element, property, context, width),
      searchRuleCode_(
          ZuDocumentInputSettings::textSetting(property->documentPropertyValue(), kStringType, "StringTypeSearchRuleCode")
              .value_or("")),
      searchRuleMode_(ZuDocumentInputSettings::integerSetting(property->documentPropertyValue(), kStringType,
                                                              "StringTypeSearchRuleMode", -1)),
      searchItemSource_(context.searchItemSource()) {
  const std::string& settings = property->documentPropertyValue();
  const std::string constraint = getInputStringConstraintWithDocumentPropertyValue(settings);
  // -1 stands for a length that is not set, which characterLimits treats as no limit on that side.
  const std::int32_t minimum =
      ZuDocumentInputSettings::integerSetting(settings, kStringType, "StringTypeMinimumLength", -1);
  const std::int32_t maximum =
      ZuDocumentInputSettings::integerSetting(settings, kStringType, "StringTypeMaximumLength", -1);
  const std::int32_t caseTranslation =
      ZuDocumentInputSettings::integerSetting(settings, kStringType, "StringTypeCaseTranslation", 0);

  // An existing answer beats the property's default, even when the answer is empty. The two steps
  // below can still replace either.
  std::string text =
      existingAnswer() ? existingAnswer()->inputAnswerValue().value_or("") : property->documentPropertyDefaultValue();
  // A prefilled value overrides the existing answer too, and is written back so that the answer
  // matches what the field shows.
  if (auto prefill = context.userDefaultsValueWithPropertyCode(propertyCode())) {
    text = *prefill;
    if (existingAnswer()) writeStringValue(text, nullptr);
  }
  if (constraint == "14") {
    // New digits are drawn each time the unit is built, replacing any earlier text. A minimum
    // length of 6 gives six digits, and no minimum gives four.
    text = generatedDigits(minimum >= 1 ? minimum : 4);
    if (existingAnswer()) existingAnswer()->setInputAnswerValue(text);
  }

  const CGFloat W = availableWidth();
  const CGFloat rowWidth = W - style().inputPropertyTotalMargin();
  auto row = inputRowWithHeight(44);
  const bool leftLabel = hasLeftLabel();
  if (leftLabel) addLeftLabelToRow(*row);
  // With a left label 100 wide the field starts at 115, otherwise at 15.
  const CGFloat x = leftLabel ? inputLeftLabelWidth() + 15 : 15;
  // The top line is shortened by the label's width, 100 in that example; without a label x - 15 is
  // 0 and it spans the row.
  if (style().styleType() == 0) addBorderLineToRow(*row, 0, 0, rowWidth - (x - 15));
  addBorderLineToRow(*row, 0, 43, rowWidth);
  // Null when there is no info button, which the widths below allow for. The qualified call is
  // needed because the parameter named property hides the member function.
  auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText());
  // In a row 300 wide without a label, the field is 270 wide, or 235 beside an info button.
  auto field = makeTextField({x, 1, rowWidth - x - 15 - (info ? 35 : 0), 42}, text, context);
  field->inputTraits().returnKeyType = UIReturnKeyType::Done;
  field->inputTraits().autocorrectionType = UITextAutocorrectionType::No;
  row->addSubview(field);
  if (info) {
    // Centres the 35 point button in the 44 point row, giving 4.5, and uses the same gap at the
    // right edge.
    const CGFloat r = (44 - 35) / 2.0;
    info->setFrame({rowWidth - 35 - r, r, 35, 35});
    row->addSubview(info);
  }

  if (auto limits = characterLimits(minimum, maximum, 100)) field->addRegxWithMsg(limits->pattern(), limits->message());
  // Sets capitalization from the property first; the constraints further down may override it, so
  // these two steps must keep their order.
  switch (caseTranslation) {
    case 1:
      field->inputTraits().autocapitalizationType = UITextAutocapitalizationType::AllCharacters;
      break;
    case 2:
      field->inputTraits().autocapitalizationType = UITextAutocapitalizationType::None;
      break;
    case 3:
      field->inputTraits().autocapitalizationType = UITextAutocapitalizationType::Sentences;
      break;
    default:
      break;
  }
  // Constraints "1", "7" and "9" force capitals whatever the case setting says, and "11" turns
  // capitalization off.
  if (constraint == "1" || constraint == "7" || constraint == "9") {
    field->inputTraits().autocapitalizationType = UITextAutocapitalizationType::AllCharacters;
  } else if (constraint == "5") {
    field->inputTraits().keyboardType = UIKeyboardType::EmailAddress;
  } else if (constraint == "6") {
    field->inputTraits().keyboardType = UIKeyboardType::PhonePad;
  } else if (constraint == "10") {
    field->inputTraits().secureTextEntry = true;
  } else if (constraint == "11") {
    field->inputTraits().keyboardType = UIKeyboardType::URL;
    field->inputTraits().autocapitalizationType = UITextAutocapitalizationType::None;
  }
  // Adds to any length check from above, so a text can have to satisfy both. The property's own
  // error text takes precedence over the localized message.
  for (const StringConstraintRule& rule : kStringConstraintRules) {
    if (constraint != rule.constraint) continue;
    const std::string& errorText = property->documentPropertyErrorText();
    field->addRegxWithMsg(rule.pattern,
                          errorText.empty() ? ZuVapraSettings::localizedString(rule.messageKey) : errorText);
  }
  if (constraint == kScanConstraint || constraint == kBarcodeConstraint) {
    // It keeps clear of the info button and of a left label, which a fixed
    // field width would run into.
    const CGFloat cameraX = info ? info->originX() - 44 : rowWidth - 52;
    scanButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    scanButton_->setFrame({cameraX, 0, 44, 44});
    scanButton_->setImageForState(UIImage::imageNamed("IconCamera"), UIControlStateNormal);
    scanButton_->setImageEdgeInsets({7, 7, 7, 7});
    scanButton_->setTag(inputTag());
    row->addSubview(scanButton_);
    // Narrows the field to end 7 points before the camera. In a row 300 wide without label or info
    // button, the camera starts at 248 and the field becomes 226 wide.
    field->setWidth(cameraX - 7 - x);
    // A read-only code can still be scanned; the scan action of "8" has no scanner behind it.
    scansBarcodes_ = constraint == kBarcodeConstraint;
    // Without a text of its own, the button goes by the input's code.
    if (scansBarcodes_) scanButton_->setAccessibilityIdentifier(propertyCode());
  }
  if (isReadOnly()) field->setTextColor(KemColor::lightGrayTextColor());
  // A read-only input gets no search button. The field shows the answer's display value where
  // there is one, while the text stored at the end stays the answer's own value.
  if (!searchRuleCode_.empty() && !isReadOnly()) {
    if (existingAnswer()) {
      if (auto shown = existingAnswer()->getDisplayValue()) field->setText(*shown);
    }
    // Covers the row, less the info button, so that a tap searches instead
    // of typing.
    searchButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    // Without a text of its own, the button goes by the input's code.
    searchButton_->setAccessibilityIdentifier(propertyCode());
    // The info button's top offset equals its right margin, so width plus offset is the room it
    // takes: 35 + 4.5 leaves 260.5 of 300, exactly its left edge.
    searchButton_->setFrame({0, 0, rowWidth - (info ? info->width() + info->originY() : 0), 44});
    row->addSubview(searchButton_);
  }
  // A password is never remembered.
  if (constraint != "10") field->setInputAccessoryView(useAutocompleteControlOf(context));

  setWidth(rowWidth);
  addSubview(row);
  // Stores the starting text as the answer, with an empty text passed as no value. It comes last,
  // once prefill and generated digits have had their say.
  storeAnswerWithValue(text.empty() ? std::nullopt : std::optional<std::string>(text), context, constraint);
}

// Does nothing once the delegate is gone. The search may outlive this page, so its callback holds
// the unit weakly and a late choice is dropped.
void ZuDocumentStringInputUnit::showRuleSearch() {
  auto screen = delegate_.lock();
  if (!screen) return;
  std::weak_ptr<UIView> weak = weak_from_this();
  screen->presentModalViewController(
      ZuDocumentQueryByRuleSearchController::searchControllerWithBarTintColorDocumentObjectManagerRuleCodeRuleModeOnSearchItemSelected(
          style().buttonBackgroundColor(), searchItemSource_, searchRuleCode_, searchRuleMode_,
          [weak](const std::optional<std::string>& searchItemId, const std::optional<std::string>& searchItemName) {
            if (auto unit = std::static_pointer_cast<ZuDocumentStringInputUnit>(weak.lock())) {
              unit->onSearchItemSelected(searchItemId, searchItemName);
            }
          }));
}

// The scanner is pushed, not presented, so it needs a host inside a navigation controller; without
// one the tap has no effect.
void ZuDocumentStringInputUnit::showBarcodeScanner() {
  auto screen = delegate_.lock();
  auto host = screen ? screen->hostViewController() : nullptr;
  auto navigation = host ? host->navigationController() : nullptr;
  if (!navigation) return;
  // A text being typed elsewhere is stored before the screen is covered.
  screen->endEditing();
  std::weak_ptr<UIView> weak = weak_from_this();
  navigation->pushViewControllerAnimated(
      std::make_shared<ZuDocumentBarcodeScannerViewController>(
          [weak](const std::optional<std::string>& code, const std::optional<NSError>& error) {
            if (auto unit = std::static_pointer_cast<ZuDocumentStringInputUnit>(weak.lock())) {
              unit->onBarcodeScanned(code, error);
            }
          }),
      true);
}

// An error shows its message and leaves field and answer untouched. Without an error or a code,
// the field's present text is written again.
void ZuDocumentStringInputUnit::onBarcodeScanned(const std::optional<std::string>& code,
                                                 const std::optional<NSError>& error) {
  if (error) return ZuSupportFunctions::showAlertWithTitleAndText("", error->localizedDescription());
  if (code) textField()->setText(*code);
  writeStringValue(textField()->text(), savedTextCompletion(false));
}

// Shows and writes the name first, then stores the id from the write's completion, so the id never
// goes in ahead of its name. A missing name empties the field.
void ZuDocumentStringInputUnit::onSearchItemSelected(const std::optional<std::string>& searchItemId,
                                                     const std::optional<std::string>& searchItemName) {
  const std::string name = searchItemName.value_or("");
  textField()->setText(name);
  std::weak_ptr<UIView> weak = weak_from_this();
  writeStringValue(name, [weak, searchItemId] {
    if (auto unit = std::static_pointer_cast<ZuDocumentStringInputUnit>(weak.lock())) {
      unit->storeSearchItemId(searchItemId);
    }
  });
}

// Brings the id's answer in line with the choice: an existing answer is updated, or removed when
// there is no id, and a missing one is added when there is an id. With neither, the store is left
// as it is.
void ZuDocumentStringInputUnit::storeSearchItemId(const std::optional<std::string>& searchItemId) {
  auto store = answerStore_.lock();
  if (!store) return;
  const std::string idCode = searchItemIdCodeWithPropertyCode(propertyCode());
  ZuDocumentAnswerStore::Handler handler;
  if (store->hasAnswerWithPropertyTypeCode(idCode)) {
    if (!searchItemId) {
      store->removeAnswerWithPropertyTypeCode(idCode);
    } else if (handlerFinder()(handler)) {
      store->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(searchItemId, idCode, handler, nullptr);
    }
  } else if (searchItemId) {
    auto answer = newAnswerWithTypeCode(idCode);
    answer->setInputAnswerValue(*searchItemId);
    store->addAnswer(answer);
  }
  // Builds the completion and calls it at once, whichever branch ran, including when nothing was
  // changed.
  visibilityCompletion(true)();
}
