/*
 * Splits a failure in two: the exception's name and reason go to the system log, and localised
 * words go to the screen. Both show functions log first, so the cause is on record before any
 * interface is touched.
 */
#include "ui/ZuFailureNotice.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuSystemLog.h"
#include "ui/ZuDropdownNotification.h"
#include "ui/ZuSupportFunctions.h"

std::string ZuFailureNotice::wordsFor(const std::string& key, const std::string& words) {
  // The words travel as the lookup's default value, and no particular table is named.
  return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, words, std::nullopt);
}

void ZuFailureNotice::log(std::string_view where, const ZuException& failure) {
  ZuSystemLog::write(std::string(where) + " failed: " + failure.name() + ": " + failure.reason());
}

void ZuFailureNotice::showAlert(const std::string& key, const std::string& words, const ZuException& failure,
                                std::string_view where) {
  log(where, failure);
  // With an empty title the words are all the alert says.
  ZuSupportFunctions::showAlertWithTitleAndText("", wordsFor(key, words));
}

void ZuFailureNotice::showBanner(const std::string& key, const std::string& words, const ZuException& failure,
                                 std::string_view where) {
  log(where, failure);
  ZuDropdownNotification::showDescriptionNotificationWithDescription(wordsFor(key, words));
}
