#pragma once
// ZuDetectedLink: a link a text view found in its text (a web address, a
// phone number, a postal address): the bytes it covers and the address a tap
// opens.
//
//   ZuDetectedLink{{4, 15}, "http://www.example.org"}

#include <string>

#include "platform/foundation/NSRange.h"

struct ZuDetectedLink {
  NSRange range;  // bytes of the UTF-8 text
  std::string URL;

  bool operator==(const ZuDetectedLink&) const = default;
};
