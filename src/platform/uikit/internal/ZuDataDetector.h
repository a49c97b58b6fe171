#pragma once
// ZuDataDetector: the links a text view finds in its text: web addresses
// ("http://", "https://", and "www." read as "http://www."), phone
// numbers (a "+" or "0" and 9 to 15 digits, spaces, "-", "(" and ")" between
// them) read as "tel:" and the digits, and postal addresses
// (ZuAddressDetector). Trailing punctuation stays out of a link.
//
//   ZuDataDetector::linksInText("See www.example.org.", UIDataDetectorTypeLink);
//   // {{4, 15}, "http://www.example.org"}

#include <string>
#include <vector>

#include "platform/uikit/UIDataDetectorTypes.h"
#include "platform/uikit/ZuDetectedLink.h"

class ZuDataDetector {
 public:
  // In text order, none overlapping.
  static std::vector<ZuDetectedLink> linksInText(const std::string& text, UIDataDetectorTypes types);
};
