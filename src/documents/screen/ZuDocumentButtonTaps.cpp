/*
 * Takes a tap from the control to the family that runs its action. The first half works at once:
 * it disables the button, ends editing, stores the button's property and sets the validation mode.
 * The second half runs from the main run loop after a short delay, may ask a question first, and
 * then looks the family up by number. What the second half needs travels in copies held by the
 * closures, and the screen is reached there through a weak pointer.
 */
#include "documents/screen/ZuDocumentButtonTaps.h"

#include <chrono>

#include "app/ZuVapraDocumentActionButtonState.h"
#include "app/ZuVapraStateManager.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/screen/ZuDocumentButtonAction.h"
#include "documents/screen/ZuDocumentButtonActionTable.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

ZuDocumentButtonTaps::ZuDocumentButtonTaps(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

void ZuDocumentButtonTaps::buttonElementTapped(UIButton& control) {
  // A button unit nests its control in a plain container, so the unit is two levels up. A missing
  // container or another kind of view gives null, and the tap ends before anything is changed.
  auto container = control.superview();
  auto unit = std::dynamic_pointer_cast<ZuDocumentButtonUnit>(container ? container->superview() : nullptr);
  if (!unit) return;
  const ZuDocumentButtonSettings settings = unit->settings();
  auto button = unit->control();
  // Disabled before the delay starts, so a second tap cannot queue the same action again.
  button->setEnabled(false);
  screen_->endEditing(true);
  const auto& code = settings.documentPropertyCode;
  const auto& value = settings.documentPropertyValue;
  // Both the code and the value must be present and non-empty; otherwise the remembered state is
  // reset, so that the property of an earlier tap is not taken for this one's.
  if (!code || code->empty() || !value || value->empty()) {
    ZuVapraStateManager::resetDocumentActionButtonState();
  } else {
    const auto& answerStore = screen_->answerStore();
    // The value is stored before the insert properties are updated, and only for a code the answer
    // store says it has to persist.
    if (answerStore && answerStore->hasToPersistDocumentConfigValueForCode(*code)) {
      answerStore->setDocumentConfigPersistedValueWithCodeValue(*code, *value);
      screen_->updateInsertProperties(screen_->callerInsertProperties());
    }
    ZuVapraStateManager::setDocumentActionButtonState(
        ZuVapraDocumentActionButtonState::documentActionButtonStateWithButtonActionDocumentPropertyCodeDocumentPropertyValue(
            settings.buttonAction, *code, *value));
  }
  screen_->validation().setButtonValidationMode(settings.validationMode);
  // The question may be answered after the screen has gone; the weak pointer then yields null and
  // the action is dropped. The button is held strongly, so it outlives its page until the closure
  // is released.
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  auto run = [weak, button, settings] {
    auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
    if (!screen) return;
    screen->buttonTaps().performButtonActionWithButtonButtonActionButtonNameButtonUrlButtonRuleCodeButtonTargetFolderDocumentIdButtonValidationModeButtonPropertyCodeButtonPropertyValueButtonTopicCountOnFinished(
        button, settings.buttonAction, settings.name, settings.url, settings.ruleCode,
        settings.targetFolderDocumentId, settings.validationMode, settings.documentPropertyCode,
        settings.documentPropertyValue, settings.topicCount, [settings] {
      // Type 1 shows its text after the action has finished, while type 2 asks before it starts.
      // Either needs both a title and a description.
      if (settings.popupType == 1 && !settings.popupTitle.empty() && !settings.popupDescription.empty()) {
        ZuSupportFunctions::showAlertWithTitleAndText(settings.popupTitle, settings.popupDescription);
      }
    });
  };
  constexpr auto kActionDelay = std::chrono::milliseconds(50);
  NSRunLoop::mainRunLoop()->performAfterDelay<UIView>(screen_->shared_from_this(), kActionDelay, [settings, run](UIView&) {
    // A type 2 button with an empty title or description therefore runs straight away, without a
    // question.
    if (settings.popupType != 2 || settings.popupTitle.empty() || settings.popupDescription.empty()) {
      run();
      return;
    }
    auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
        settings.popupTitle, settings.popupDescription, UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("No"),
                                                                UIAlertActionStyle::Cancel, nullptr));
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Yes"),
                                                                UIAlertActionStyle::Default,
                                                                [run](UIAlertAction&) { run(); }));
    ZuSupportFunctions::presentAlert(alert);
  });
}

void ZuDocumentButtonTaps::
    performButtonActionWithButtonButtonActionButtonNameButtonUrlButtonRuleCodeButtonTargetFolderDocumentIdButtonValidationModeButtonPropertyCodeButtonPropertyValueButtonTopicCountOnFinished(
        const std::shared_ptr<UIButton>& button, std::int32_t buttonAction, const std::string& buttonName,
        const std::optional<std::string>& buttonUrl, const std::optional<std::string>& buttonRuleCode,
        const std::optional<std::string>& buttonTargetFolderDocumentId, std::int32_t buttonValidationMode,
        const std::optional<std::string>& buttonPropertyCode, const std::optional<std::string>& buttonPropertyValue,
        std::int32_t buttonTopicCount, std::function<void()> onFinished) {
  // Other codes do nothing and leave the button disabled.
  const auto* family = ZuDocumentButtonActionTable::shared().actionWithNumber(buttonAction);
  if (!family) return;
  // Only the values passed in are filled; the other fields, such as the popup texts, the image and
  // the colours, keep their defaults, so a family cannot read them here.
  ZuDocumentButtonSettings settings;
  settings.buttonAction = buttonAction;
  settings.name = buttonName;
  settings.url = buttonUrl;
  settings.ruleCode = buttonRuleCode;
  settings.targetFolderDocumentId = buttonTargetFolderDocumentId;
  settings.validationMode = buttonValidationMode;
  settings.documentPropertyCode = buttonPropertyCode;
  settings.documentPropertyValue = buttonPropertyValue;
  settings.topicCount = buttonTopicCount;
  // The settings are a local passed by reference: a family that goes on working after this call
  // returns has to copy what it still needs, the completion included.
  family->performOnScreenWithButtonSettingsOnFinished(*screen_, button, settings, std::move(onFinished));
}
