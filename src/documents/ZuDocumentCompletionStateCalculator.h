#pragma once
// ZuDocumentCompletionStateCalculator: how far a record's answers fill a
// document in. The document store picks the visible topics and inputs for
// the answers and insert properties; each input counts by its completion
// mode and whether the answer store holds a value for its code; the record
// manager keeps the result for the next lookup.
//
//   auto state = ZuDocumentCompletionStateCalculator::obtainCompletionStateForDocumentFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
//       *documentManager, *records, document, answerStore, recordId, insertProperties, -1);
//   records->getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectId(
//       document->folderDocumentId(), recordId);   // the same state
//
// Reads the answer store's files; main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ZuValue.h"

class ZuDocument;
class ZuDocumentAnswerStore;
class ZuDocumentManager;
class ZuFolderDocumentObjectManager;

class ZuDocumentCompletionStateCalculator {
 public:
  using InsertProperties = std::vector<ZuValue::Array>;

  // The state of the visible topic (an index among the visible topics; -1,
  // or an index past the last, for the whole document), stored under the
  // document's folder document id and the record id.
  static std::int32_t obtainCompletionStateForDocumentFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
      const ZuDocumentManager& documentManager, const ZuFolderDocumentObjectManager& folderDocumentObjectManager,
      const std::shared_ptr<ZuDocument>& document, const std::shared_ptr<ZuDocumentAnswerStore>& answerStore,
      const std::string& folderDocumentObjectId, const InsertProperties& insertProperties,
      std::int32_t visibleTopicIndex);
};
