/*
 * Builds a two-button alert and hands it to the app's alert presenter. The answer comes back
 * through the button handlers rather than a return value, so code that depends on it belongs in a
 * handler.
 */
#include "app/ZuLogoffQuestion.h"

#include <utility>

#include "platform/uikit/UIAlertController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuSupportFunctions.h"

void ZuLogoffQuestion::ask(std::function<void()> onRefused) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("LogoffConfirmationDescription"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("No"),
                                                              UIAlertActionStyle::Cancel,
                                                              [onRefused = std::move(onRefused)](UIAlertAction&) {
                                                                // The argument defaults to nullptr, and calling an
                                                                // empty std::function throws std::bad_function_call,
                                                                // hence the test.
                                                                if (onRefused) onRefused();
                                                              }));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Yes"),
                                                              UIAlertActionStyle::Default, [](UIAlertAction&) {
                                                                // Looked up when "Yes" is pressed, not when the
                                                                // question is asked; without installed services the
                                                                // press logs nobody off.
                                                                if (auto services = ZuAppServices::installed()) {
                                                                  services->logoff();
                                                                }
                                                              }));
  ZuSupportFunctions::presentAlert(alert);
}
