#pragma once
// ZuCompletionStateStore: the completion states the record manager keeps
// ("UserDocumentObjectCompletionStates", one file per document, record and
// visible topic, -1 for the whole document). Ids unsafe as names are
// neither stored nor read.
//
//   ZuCompletionStateStore::storeState("{D1}", "{R1}", topics, -1);
//   ZuCompletionStateStore::storedState("{D1}", "{R1}", -1);   // kNeverObtained when none

#include <cstdint>
#include <string>
#include <vector>

#include "records/ZuCompletionState.h"

class ZuCompletionStateStore {
 public:
  // The state stored last; kNeverObtained when none reads back.
  static std::int32_t storedState(const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
                                  std::int32_t visibleTopicIndex);
  // Computes the state of the topics, stores it and returns it.
  static std::int32_t storeState(const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
                                 const std::vector<ZuCompletionState::Topic>& visibleTopics,
                                 std::int32_t visibleTopicIndex);
  static void removeAllStates();
};
