#pragma once
// ZuCompletionState: how far a document is filled in for a record, from its
// visible topics: each topic's visible elements, each element's inputs with
// their completion mode and whether the answer store holds a value.
//
//   std::vector<ZuCompletionState::Topic> topics = {{{{"Title", 0, false}}}};
//   ZuCompletionState::stateOf(topics, -1);   // kMissingMandatory
//
// States: 0 every counted input answered, 1 a mode-0 input lacks a value, 2
// only mode-1 ones (or mode-2) lack one, 3 only mode-2 ones, 4 no visible
// topic with inputs, 999 never computed. Other modes do not count.

#include <cstdint>
#include <string>
#include <vector>

class ZuCompletionState {
 public:
  static constexpr std::int32_t kComplete = 0;
  static constexpr std::int32_t kMissingMandatory = 1;
  static constexpr std::int32_t kMissingRequired = 2;
  static constexpr std::int32_t kMissingOptional = 3;
  static constexpr std::int32_t kNoInputs = 4;
  static constexpr std::int32_t kNeverObtained = 999;

  struct Input {
    std::string documentPropertyCode;
    std::int32_t documentPropertyCompletionMode = 0;
    bool answered = false;
  };
  // One visible element's inputs.
  using Element = std::vector<Input>;
  // One visible topic's elements.
  using Topic = std::vector<Element>;

  // With an index from 0 below the number of topics only that topic counts;
  // any other index (-1: the whole document) counts them all. No topic left,
  // or one left without elements, gives kNoInputs; then a missing mode-0
  // input outranks mode 1, which outranks mode 2.
  static std::int32_t stateOf(const std::vector<Topic>& topics, std::int32_t visibleTopicIndex);
};
