#pragma once
// Additions to the platform's mutable text type: free functions that change
// a text in place.
//
//   std::string body = "<Answer>$VALUE$</Answer>";
//   NSMutableString::replaceOccurrencesOfStringWithString(body, "$VALUE$", "42");   // 1

#include <cstddef>
#include <string>
#include <string_view>

namespace NSMutableString {

// Replaces every occurrence of `target`, left to right and without overlaps,
// literally and case-sensitively; returns the number of replacements. An
// empty target replaces nothing.
std::size_t replaceOccurrencesOfStringWithString(std::string& text, std::string_view target,
                                                 std::string_view replacement);

}  // namespace NSMutableString
