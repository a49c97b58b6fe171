/*
 * Runs the buttons with action numbers 20 to 23. Preparing a location or push button makes sure
 * its persisted switch has a value; pressing it sets the switch to "true" and then asks the
 * screen's host for access, if the host responds to that request. A press first releases the
 * button and ends in ZuDocumentButtonEnding::finish on both paths, the logged one and the stored
 * one.
 */
#include "documents/screen/ZuDocumentActivationButtonAction.h"

#include <map>
#include <string>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIViewController.h"

namespace {

// The persisted switch of location (20) or push (22).
std::string activationSwitchCode(std::int32_t action) { return action == 20 ? "ActivatedGPS" : "ActivatedPush"; }

}  // namespace

bool ZuDocumentActivationButtonAction::prepareButtonOnScreenWithSettings(
    ZuDocumentDefaultViewer& screen, const ZuDocumentButtonSettings& settings) const {
  if (settings.buttonAction != 20 && settings.buttonAction != 22) return true;
  const std::string code = activationSwitchCode(settings.buttonAction);
  const auto& documentManager = screen.documentManager();
  // Without a manager the empty map makes the switch count as unset, so "false" is written if
  // there is a store.
  const auto persisted =
      documentManager ? documentManager->getPersistedDocumentConfigValues() : std::map<std::string, std::string>{};
  const auto found = persisted.find(code);
  // Fills in a missing or empty value only, so a "true" from an earlier press survives when the
  // button is prepared again.
  if ((found == persisted.end() || found->second.empty()) && screen.answerStore()) {
    screen.answerStore()->setDocumentConfigPersistedValueWithCodeValue(code, "false");
  }
  return true;
}

void ZuDocumentActivationButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    const std::function<void()>& onFinished) const {
  ZuDocumentButtonEnding::release(button);
  const std::int32_t action = settings.buttonAction;
  if (action == 21 || action == 23) {
    ZuSystemLog::write(action == 21 ? "Activate Bluetooth pressed" : "Activate Twitter pressed");
    ZuDocumentButtonEnding::finish(button, onFinished);
    return;
  }
  // Past the return above, a number other than 20 is treated as push, here and in
  // activationSwitchCode.
  const bool location = action == 20;
  // Stored before the host is asked, so the value records the press and not whether access was
  // granted.
  if (screen.answerStore()) {
    screen.answerStore()->setDocumentConfigPersistedValueWithCodeValue(activationSwitchCode(action), "true");
  }
  auto host = screen.host();
  // The cast gives null for a missing host or one of another kind; the switch is then stored all
  // the same and the press still finishes.
  auto custom = dynamic_cast<ZuDocumentScreenHost*>(host.get());
  if (location && custom && custom->respondsToOnRequestAuthorizationForLocationUpdates()) {
    custom->onRequestAuthorizationForLocationUpdates();
  } else if (!location && custom && custom->respondsToOnRegisterForPushNotifications()) {
    custom->onRegisterForPushNotifications();
  }
  ZuDocumentButtonEnding::finish(button, onFinished);
}
