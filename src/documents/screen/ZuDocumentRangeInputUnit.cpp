/*
 * Builds a slider editor from a property's XML settings and turns slider positions into answer
 * texts. The constructor settles the start value, lays out the optional row of end names above the
 * slider, and finally stores the start value as the answer. Later changes arrive through the
 * slider's delegate call and go out through the writer and completion made at construction. Units
 * have to come from the factory method, which connects that delegate.
 */
#include "documents/screen/ZuDocumentRangeInputUnit.h"

#include <cmath>
#include <cstdio>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/foundation/NSString.h"
#include "platform/uikit/DarnelSteppedSlider.h"
#include "ui/ZuSlider.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "settings/KemColor.h"

namespace {

constexpr const char* kRangeType = "RangeType";
constexpr CGFloat kSliderLineHeight = 70;
constexpr CGFloat kEndLabelsHeight = 30;
constexpr CGFloat kRangePadding = 15;

std::shared_ptr<UILabel> rangeEndLabel(const std::string& text, CGRect frame, NSTextAlignment alignment) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
  label->setTextColor(KemColor::lightGrayTextColor());
  label->setTextAlignment(alignment);
  label->setText(text);
  return label;
}

}  // namespace

std::shared_ptr<ZuDocumentRangeInputUnit> ZuDocumentRangeInputUnit::addInputRangeToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  if (!ZuDocumentInputSettings::hasKind(property->documentPropertyValue(), kRangeType)) return nullptr;
  auto unit = std::make_shared<ZuDocumentRangeInputUnit>(element, property, context, width);
  // Connected here because shared_from_this does not work inside a constructor. Setting the start
  // value there therefore reports nothing to the unit.
  unit->slider_->setDelegate(std::static_pointer_cast<ZuDocumentRangeInputUnit>(unit->shared_from_this()));
  return unit;
}

ZuDocumentRangeInputUnit::ZuDocumentRangeInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                   const std::shared_ptr<ZuDocumentProperty>& property,
                                                   ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentInputUnit(element, property, context, width),
      write_(stringWriter()),
      completion_(visibilityCompletion(true)) {
  const std::string& settings = property->documentPropertyValue();
  const auto points = ZuDocumentInputSettings::itemsSetting(settings, kRangeType, "RangeTypeValues");
  const std::int32_t minimum = ZuDocumentInputSettings::integerSetting(settings, kRangeType, "RangeTypeMinimumValue", 0);
  const std::int32_t maximum = ZuDocumentInputSettings::integerSetting(settings, kRangeType, "RangeTypeMaximumValue", 0);
  const auto nameOf = [](const std::map<std::string, std::string>& point) {
    const auto found = point.find("RangeTypeName");
    return found == point.end() ? std::string() : found->second;
  };
  // Only the first and last points give a visible name; without points both names are empty and
  // the row of names is dropped.
  const std::string firstName = points.empty() ? "" : nameOf(points.front());
  const std::string lastName = points.empty() ? "" : nameOf(points.back());

  // A filed answer wins over the property's default, even one without a value, which reads as 0.
  std::int32_t initial = existingAnswer() ? NSString::intValue(existingAnswer()->inputAnswerValue().value_or(""))
                                          : NSString::intValue(property->documentPropertyDefaultValue());
  if (auto prefill = context.userDefaultsValueWithPropertyCode(propertyCode())) {
    // A value without a number leaves the slider and the answer as they are.
    if (const std::int32_t preset = NSString::intValue(*prefill); preset != 0) {
      initial = preset;
      // An answer already filed has to be overwritten here; a new one gets its value at the end of
      // the constructor. No completion is passed, so this write asks for no rules.
      if (existingAnswer()) writeStringValue(std::to_string(preset), nullptr);
    }
  }

  const CGFloat W = availableWidth();
  const ZuDocumentViewerStyle& style = this->style();
  // Both ends need a name. With one empty the unit is 70 high instead of 100.
  const bool named = !firstName.empty() && !lastName.empty();
  const CGFloat F = named ? kSliderLineHeight + kEndLabelsHeight : kSliderLineHeight;
  auto box = std::make_shared<UIView>(CGRect{0, 0, W, F});
  CGFloat y = 0;
  if (named) {
    auto labels = std::make_shared<UIView>(CGRect{0, y, W, kEndLabelsHeight});
    labels->setBackgroundColor(style.inputPropertyBackgroundColor());
    CGFloat x = kRangePadding;
    if (auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText())) {
      // With x at 15 the button spans 5 to 40, and the first name then starts at 45. Being 35 high
      // in a row of 30, it reaches 2.5 beyond it above and below.
      info->setFrame({x - 10, (kEndLabelsHeight - 35) / 2, 35, 35});
      labels->addSubview(info);
      x += 30;
    }
    // At a width of 320 each half is 145: the first name runs from 15 to 160, the last from 160 to
    // 305. An info button narrows the first to 115, so that it still ends at 160.
    const CGFloat half = (W - 2 * kRangePadding) / 2;
    labels->addSubview(rangeEndLabel(firstName, {x, 6, half - (x - kRangePadding), 20}, NSTextAlignment::Left));
    labels->addSubview(rangeEndLabel(lastName, {W / 2, 6, half, 20}, NSTextAlignment::Right));
    box->addSubview(labels);
    y += kEndLabelsHeight;
  }
  auto sliderLine = std::make_shared<UIView>(CGRect{0, y, W, kSliderLineHeight});
  sliderLine->setBackgroundColor(style.inputPropertyBackgroundColor());
  std::vector<double> steps;
  // Only a maximum of exactly 10 gives eleven steps; a maximum of 7, for example, still gives the
  // six steps 0 to 5.
  for (int step = 0; step <= (maximum == 10 ? 10 : 5); ++step) steps.push_back(step);
  slider_ = std::make_shared<ZuSlider>(CGRect{kRangePadding, 0, W - 2 * kRangePadding, kSliderLineHeight},
                                                  std::move(steps), initial);
  slider_->setSignatureColor(KemColor::grayTextColor());
  slider_->setTintColor(style.buttonBackgroundColor());
  // One below the minimum leaves room for the position that means nothing chosen: a minimum of 1
  // gives a lower bound of 0.
  slider_->setMinimumValue(static_cast<float>(minimum - 1));
  slider_->setMaximumValue(static_cast<float>(maximum));
  slider_->setValueAnimated(static_cast<float>(initial), false);
  slider_->setTag(inputTag());
  // A drag reports once, when the thumb is let go, so the rules do not run for the positions
  // passed on the way.
  slider_->setContinuous(false);
  sliderLine->addSubview(slider_);
  box->addSubview(sliderLine);
  if (style.styleType() == 0) {
    addBorderLineToRow(*box, 0, 0, W);
    addBorderLineToRow(*box, 0, F - 1, W);
  }
  // The track's tap recognizer is switched off separately from the slider, so that neither a drag
  // nor a tap changes a read-only answer.
  if (isReadOnly()) {
    slider_->setEnabled(false);
    slider_->tapRecognizer()->setEnabled(false);
  }
  setHeight(F);
  addSubview(box);
  // A start of 0 stores no value at all, which differs from the empty text written when a person
  // moves back to position 0.
  storeAnswerWithValue(initial != 0 ? std::optional<std::string>(std::to_string(initial)) : std::nullopt, context);
}

std::shared_ptr<UIView> ZuDocumentRangeInputUnit::control() const { return slider_; }

// 0.3 gives the empty text and 2.6 gives "3".
std::string ZuDocumentRangeInputUnit::answerTextOfValue(float value) {
  if (value < 0.5f) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  return text;
}

// Editing elsewhere on the screen is ended first, before this write and its rules run. The text
// comes from the slider's own value, not from the argument, and is written even when the delegate
// has gone.
void ZuDocumentRangeInputUnit::steppedSliderValueChanged(DarnelSteppedSlider& slider, double /*value*/) {
  if (auto delegate = delegate_.lock()) delegate->endEditing();
  write_(answerTextOfValue(slider.value()), completion_);
}
