#include "runtime/ZuNumberFormatter.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

std::string ZuNumberFormatter::localizedCurrencyStringFromNumber(double number) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status) || !format) return std::to_string(number);
  icu::UnicodeString text;
  format->format(number, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}
