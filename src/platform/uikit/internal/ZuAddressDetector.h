#pragma once
// ZuAddressDetector: the postal address that starts at a word of a text, in
// the two ways streets are written:
// - the street, then the house number: one word ending in a street word
//   ("Herengracht 500", "Molenweg 1a"), or a street word of its own after one
//   or two capitalised words ("Berliner Straße 5"); a postal code and a city
//   may follow, after a comma or on the next line
//   ("Herengracht 500, 1017 CB Amsterdam");
// - the house number, then the street: capitalised words ending in a street
//   word of their own ("221B Baker Street", "12 Long Rd").
// A tap hands the address to the maps app, which finds the place itself:
// "maps:?address=" and the address on one line, percent-encoded.
//
//   ZuAddressDetector::addressAt("Visit Herengracht 500.", 6);
//   // {{6, 15}, "maps:?address=Herengracht%20500"}

#include <cstddef>
#include <optional>
#include <string>

#include "platform/uikit/ZuDetectedLink.h"

class ZuAddressDetector {
 public:
  static constexpr const char* kMapsAddressURL = "maps:?address=";

  // The address starting at `at`, the start of a word; none when the words
  // there are no address.
  static std::optional<ZuDetectedLink> addressAt(const std::string& text, std::size_t at);
};
