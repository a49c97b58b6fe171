#pragma once
// ZuNestingDepth: how deep the readers of outside input (JSON, XML) let a
// text nest. A deeper text is refused whole with a named failure, so that no
// reader, nor the code walking what it read, recurses without bound.
//
//   if (depth > ZuNestingDepth::kMaximum) refuse(ZuNestingDepth::tooDeep("JSON"));

#include <string>

namespace ZuNestingDepth {

// Far beyond any reply or setting the server sends; libxml2's own default.
inline constexpr int kMaximum = 256;

// The reason a refused text gives: "The JSON nests deeper than 256 levels".
inline std::string tooDeep(const std::string& kind) {
  return "The " + kind + " nests deeper than " + std::to_string(kMaximum) + " levels";
}

}  // namespace ZuNestingDepth
