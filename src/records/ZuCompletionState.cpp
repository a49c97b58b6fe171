/*
 * Boils the unanswered inputs of one topic or of the whole document down to the most pressing
 * state.
 */
#include "records/ZuCompletionState.h"

std::int32_t ZuCompletionState::stateOf(const std::vector<Topic>& topics, std::int32_t visibleTopicIndex) {
  std::vector<Topic> counted = topics;
  if (visibleTopicIndex >= 0 && static_cast<std::size_t>(visibleTopicIndex) < topics.size()) {
    counted = {topics[static_cast<std::size_t>(visibleTopicIndex)]};
  }
  // A lone topic whose elements hold no inputs passes this test and ends as kComplete.
  if (counted.empty() || (counted.size() == 1 && counted.front().empty())) return kNoInputs;
  std::int32_t state = kComplete;
  for (const auto& topic : counted) {
    for (const auto& element : topic) {
      for (const auto& input : element) {
        if (input.answered) continue;
        switch (input.documentPropertyCompletionMode) {
          case 0:
            return kMissingMandatory;  // nothing outranks it
          case 1:
            state = kMissingRequired;
            break;
          case 2:
            // Keeps an earlier mode-1 gap from being lowered, so the order of the inputs does not
            // matter.
            if (state != kMissingRequired) state = kMissingOptional;
            break;
          default:
            break;
        }
      }
    }
  }
  return state;
}
