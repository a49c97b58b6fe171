/*
 * Saves the process's TZ and ICU default locale, replaces both and puts them back on destruction.
 * Both are process-wide, so nested objects must end in reverse order.
 */
#include "testing/ZuTestLocale.h"

#include <unicode/locid.h>

#include <cstdlib>
#include <ctime>

namespace {

void setTimeZone(const std::optional<std::string>& zone) {
  if (zone) {
    setenv("TZ", zone->c_str(), 1);
  } else {
    // An unset TZ is restored as unset, not as an empty text.
    unsetenv("TZ");
  }
  // Makes the C library take up the changed TZ.
  tzset();
}

void setLocale(const std::string& identifier) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale(identifier.c_str()), status);
}

}  // namespace

ZuTestLocale::ZuTestLocale(const std::string& timeZone, const std::string& locale)
    : previousLocale_(icu::Locale::getDefault().getName()) {
  if (const char* zone = std::getenv("TZ")) previousTimeZone_ = zone;
  setTimeZone(timeZone);
  setLocale(locale);
}

ZuTestLocale::~ZuTestLocale() {
  setTimeZone(previousTimeZone_);
  setLocale(previousLocale_);
}
