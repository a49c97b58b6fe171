#pragma once
// ZuJSONReader: reads JSON from outside (payment replies, social profiles,
// request bodies) with a bound on its depth.
//
// nlohmann's reader itself keeps its own stack, but copying or walking a
// value recurses once per level: a reply nested 100,000 levels deep would
// end the process. A text nested deeper than ZuNestingDepth::kMaximum is
// refused whole.
//
//   try {
//     nlohmann::json reply = ZuJSONReader::read(body);
//   } catch (const ZuException& failure) {   // "InvalidJSON"
//     log(failure.reason());
//   }

#include <nlohmann/json.hpp>

#include <string_view>

namespace ZuJSONReader {

// The value of `text`. Raises "InvalidJSON" when the text is not JSON or
// nests too deep; the reason says which and where.
nlohmann::json read(std::string_view text);

}  // namespace ZuJSONReader
