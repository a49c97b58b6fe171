/*
 * Builds the result in a second string while the caller's text stays readable, then moves it over
 * that text if anything matched.
 */
#include "runtime/NSMutableString.h"

namespace NSMutableString {

std::size_t replaceOccurrencesOfStringWithString(std::string& text, std::string_view target,
                                                 std::string_view replacement) {
  // find() matches an empty target without advancing, so the loop below would never end.
  if (target.empty()) return 0;
  std::size_t count = 0;
  std::string out;
  std::size_t start = 0;
  for (std::size_t found = text.find(target); found != std::string::npos; found = text.find(target, start)) {
    out.append(text, start, found - start);
    out += replacement;
    start = found + target.size();
    ++count;
  }
  if (count == 0) return 0;
  out.append(text, start);
  text = std::move(out);
  return count;
}

}  // namespace NSMutableString
