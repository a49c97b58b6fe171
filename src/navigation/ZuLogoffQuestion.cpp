#include "navigation/ZuLogoffQuestion.h"

#include "app/ZuAppState.h"
#include "platform/uikit/UIAlertController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

void ZuLogoffQuestion::ask() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("LogoffConfirmationDescription"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("No"),
                                                              UIAlertActionStyle::Cancel, nullptr));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Yes"),
                                                              UIAlertActionStyle::Default, [](UIAlertAction&) {
                                                                if (ZuAppState::shared().logoff) {
                                                                  ZuAppState::shared().logoff();
                                                                }
                                                              }));
  ZuSupportFunctions::presentAlert(alert);
}
