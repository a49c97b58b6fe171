#pragma once
// Text helpers shared by the document model.

#include <string_view>
#include <vector>

namespace ZuDocumentText {

// The pieces of `text` between every `separator`, untrimmed; one empty piece
// for the empty text.
inline std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace ZuDocumentText
