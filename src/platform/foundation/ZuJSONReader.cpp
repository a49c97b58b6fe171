#include "platform/foundation/ZuJSONReader.h"

#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuNestingDepth.h"

namespace {

// Leaves the reader at the first level past the bound, before it builds it.
struct TooDeep {};

}  // namespace

namespace ZuJSONReader {

nlohmann::json read(std::string_view text) {
  const auto bound = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    // `depth` counts the levels open around the one that starts.
    if (opens && depth >= ZuNestingDepth::kMaximum) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), bound);
  } catch (const TooDeep&) {
    throw ZuException("InvalidJSON", ZuNestingDepth::tooDeep("JSON"));
  } catch (const nlohmann::json::exception& failure) {
    throw ZuException("InvalidJSON", failure.what());
  }
}

}  // namespace ZuJSONReader
