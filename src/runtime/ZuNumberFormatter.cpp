/*
 * Turns amounts and byte counts into display text; the two functions share no state.
 */
#include "runtime/ZuNumberFormatter.h"

#include <cstdio>
#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

std::string ZuNumberFormatter::localizedCurrencyStringFromNumber(double number) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(icu::Locale::getDefault(), status));
  // Without a usable ICU format the amount falls back to six plain decimals: 12.5 becomes
  // 12.500000.
  if (U_FAILURE(status) || !format) return std::to_string(number);
  icu::UnicodeString text;
  format->format(number, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string ZuNumberFormatter::fileSizeStringFromByteCount(double bytes) {
  char text[64];
  const double megabytes = bytes / 1048576;
  if (megabytes >= 1) {
    std::snprintf(text, sizeof text, "%.2f MB", megabytes);
  } else if (megabytes * 1024 >= 1) {
    // Rounds to whole kilobytes: 1536 bytes is 1.5 KB and reads as 2 KB.
    std::snprintf(text, sizeof text, "%.0f KB", megabytes * 1024);
  } else {
    std::snprintf(text, sizeof text, "%.0f bytes", bytes);
  }
  return text;
}
