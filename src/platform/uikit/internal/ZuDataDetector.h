#pragma once
// ZuDataDetector: the links a text view finds in its text: web addresses
// ("http://", "https://", and "www." read as "http://www."), and phone
// numbers (a "+" or "0" and 9 to 15 digits, spaces, "-", "(" and ")" between
// them) read as "tel:" and the digits. Trailing punctuation stays out of a
// link. Postal addresses need a geocoder the stand-in lacks: none is found.
//
//   ZuDataDetector::linksInText("See www.example.org.", UIDataDetectorTypeLink);
//   // {{4, 15}, "http://www.example.org"}

#include <string>
#include <vector>

#include "platform/foundation/NSRange.h"
#include "platform/uikit/UIDataDetectorTypes.h"

struct ZuDetectedLink {
  NSRange range;  // bytes of the UTF-8 text
  std::string URL;

  bool operator==(const ZuDetectedLink&) const = default;
};

class ZuDataDetector {
 public:
  // In text order, none overlapping.
  static std::vector<ZuDetectedLink> linksInText(const std::string& text, UIDataDetectorTypes types);
};
