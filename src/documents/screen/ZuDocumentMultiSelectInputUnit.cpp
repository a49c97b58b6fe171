/*
 * Selects the editor form for a multi-select property and provides what the forms share. The
 * factory method reads the settings from the property's text and passes them to one of three
 * subclasses. During construction this base class settles the initial value, and the button-list
 * form, for one, stores it through storeInitialAnswer once its control is built. Later selections
 * reach the answer store through writers that do not hold the unit.
 */
#include "documents/screen/ZuDocumentMultiSelectInputUnit.h"

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentMultiSelectButtonListInputUnit.h"
#include "documents/screen/ZuDocumentMultiSelectListInputUnit.h"
#include "documents/screen/ZuDocumentMultiSelectPopupInputUnit.h"

std::shared_ptr<ZuDocumentMultiSelectInputUnit>
ZuDocumentMultiSelectInputUnit::addInputMultiSelectToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  auto settings = ZuDocumentSelectSettings::settingsWithText(
      property->documentPropertyValue(), context.documentViewerStyle()->maximumMultipleSelectVisibleValuesCount(),
      [&context](const std::string& text) { return context.getTranslatedElementTextFromTextWithCommands(text); });
  // Callers must expect null: it means that the property's text gave no settings or that the
  // settings call for no editor.
  if (!settings || !settings->hasEditor()) return nullptr;
  // This test comes first, so button-list mode wins even if the settings would also ask for the
  // popup form. The list form is what remains when neither applies.
  if (settings->mode == ZuDocumentSelectSettings::kButtonListMode) {
    return ZuDocumentMultiSelectButtonListInputUnit::
        addInputMultiSelectButtonListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
            element, property, context, width, std::move(*settings));
  }
  if (settings->usesPopupForm()) {
    return ZuDocumentMultiSelectPopupInputUnit::
        addInputMultiSelectControllerWithViewElementPropertySelectTypeMaximumCountIsCachableSearchRuleCodeRefreshRuleCodeSelectValuesMultiSelectValues(
            element, property, context, width, std::move(*settings));
  }
  return ZuDocumentMultiSelectListInputUnit::
      addInputMultiSelectListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
          element, property, context, width, std::move(*settings));
}

ZuDocumentMultiSelectInputUnit::ZuDocumentMultiSelectInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                               const std::shared_ptr<ZuDocumentProperty>& property,
                                                               ZuDocumentInputContext& context, CGFloat width,
                                                               ZuDocumentSelectSettings settings)
    : ZuDocumentInputUnit(element, property, context, width), settings_(std::move(settings)) {
  // An existing answer takes precedence even when it has no value; the property's default applies
  // only if there is no answer at all.
  initialValue_ = existingAnswer() ? existingAnswer()->inputAnswerValue().value_or("")
                                   : property->documentPropertyDefaultValue();
  // A value from the user defaults overrides both. With default "A", answer "B" and prefill "C",
  // the editor starts with "C".
  if (auto prefill = context.userDefaultsValueWithPropertyCode(propertyCode())) {
    initialValue_ = *prefill;
    // An existing answer still holds its old value, so it is brought into line at once, with no
    // completion to run.
    if (existingAnswer()) writeStringValue(initialValue_, nullptr);
  }
}

void ZuDocumentMultiSelectInputUnit::storeInitialAnswer(ZuDocumentInputContext& context) {
  // An empty initial value is stored as no value instead of as an empty string.
  storeAnswerWithValue(initialValue_.empty() ? std::nullopt : std::optional<std::string>(initialValue_), context);
}

// Copies the selection limits from the settings to the answer, so that the answer carries them
// itself.
void ZuDocumentMultiSelectInputUnit::prepareNewAnswer(ZuDocumentElementInputAnswer& answer) const {
  answer.setInputAnswerMinimumCount(settings_.minimumSelectCount);
  answer.setInputAnswerMaximumCount(settings_.maximumSelectCount);
}

ZuDocumentMultiSelectInputUnit::SelectionWriter ZuDocumentMultiSelectInputUnit::selectionWriter() const {
  // The writer captures a weak store and a copy of the property code, so it can outlive this unit
  // without keeping the store alive. Once the store has gone, a call does nothing and onStored is
  // not run.
  return [weakStore = answerStore_, code = propertyCode()](const std::string& codes, const std::string& names,
                                                           std::function<void()> onStored) {
    if (auto store = weakStore.lock()) {
      // Codes and names are written in one call, which keeps the stored value and its display text
      // together; onStored is handed on to the store.
      store->setStringValueDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(codes, names, code,
                                                                                       std::nullopt,
                                                                                       std::move(onStored));
    }
  };
}
