#include "app/ZuLogoffQuestion.h"

#include <utility>

#include "app/ZuAppState.h"
#include "platform/uikit/UIAlertController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

void ZuLogoffQuestion::ask(std::function<void()> onRefused) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("LogoffConfirmationDescription"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("No"),
                                                              UIAlertActionStyle::Cancel,
                                                              [onRefused = std::move(onRefused)](UIAlertAction&) {
                                                                if (onRefused) onRefused();
                                                              }));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Yes"),
                                                              UIAlertActionStyle::Default, [](UIAlertAction&) {
                                                                if (ZuAppState::shared().logoff) {
                                                                  ZuAppState::shared().logoff();
                                                                }
                                                              }));
  ZuSupportFunctions::presentAlert(alert);
}
