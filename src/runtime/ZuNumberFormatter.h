#pragma once
// ZuNumberFormatter: numbers in the device's locale (ICU's default locale),
// and a file's size in the unit it reads best in.
//
//   ZuNumberFormatter::localizedCurrencyStringFromNumber(12.5);   // "€ 12,50" in nl_NL
//   ZuNumberFormatter::fileSizeStringFromByteCount(43);            // "43 bytes"

#include <string>

class ZuNumberFormatter {
 public:
  ZuNumberFormatter() = delete;

  // The amount in the locale's currency and currency style; the plain
  // number when the locale has no currency form.
  static std::string localizedCurrencyStringFromNumber(double number);
  // "2.50 MB" from a megabyte up, "512 KB" from a kilobyte up, else
  // "43 bytes": a small file never reads as empty.
  static std::string fileSizeStringFromByteCount(double bytes);
};
