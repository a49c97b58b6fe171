#pragma once
// ZuNumberFormatter: numbers in the device's locale (ICU's default locale).
//
//   ZuNumberFormatter::localizedCurrencyStringFromNumber(12.5);   // "€ 12,50" in nl_NL

#include <string>

class ZuNumberFormatter {
 public:
  ZuNumberFormatter() = delete;

  // The amount in the locale's currency and currency style; the plain
  // number when the locale has no currency form.
  static std::string localizedCurrencyStringFromNumber(double number);
};
