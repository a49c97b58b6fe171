/*
 * Turns the visible part of a document into plain lists of topics, elements and inputs, each input
 * with its code, completion mode and whether it is answered. The record manager computes the state
 * from these lists and stores it, so this code decides only what is counted.
 */
#include "documents/ZuDocumentCompletionStateCalculator.h"

#include <set>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "records/ZuCompletionState.h"
#include "records/ZuFolderDocumentObjectManager.h"

std::int32_t ZuDocumentCompletionStateCalculator::
    obtainCompletionStateForDocumentFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
        const ZuDocumentManager& documentManager, const ZuFolderDocumentObjectManager& folderDocumentObjectManager,
        const std::shared_ptr<ZuDocument>& document, const std::shared_ptr<ZuDocumentAnswerStore>& answerStore,
        const std::string& folderDocumentObjectId, const InsertProperties& insertProperties,
        std::int32_t visibleTopicIndex) {
  if (!document) return ZuCompletionState::kNoInputs;
  // The answers are read once; each input then only asks whether its code has a value.
  std::set<std::string> answered;
  // Without an answer store the set stays empty and all inputs count as unanswered.
  if (answerStore) {
    for (const auto& answer : answerStore->getAnswers()) {
      if (answer && answer->hasValue()) answered.insert(answer->inputAnswerTypeCode());
    }
  }
  std::vector<ZuCompletionState::Topic> topics;
  // The -1 asks for all visible topics. The caller's index is used only at the end, when the state
  // is computed.
  for (const auto& visible :
       documentManager.getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
           document, insertProperties, answerStore, -1)) {
    ZuCompletionState::Topic topic;
    for (const auto& element : visible.elements) {
      ZuCompletionState::Element inputs;
      if (element) {
        for (const auto& property : element->documentProperties()) {
          if (!property) continue;
          inputs.push_back({property->documentPropertyCode(), property->documentPropertyCompletionMode(),
                            answered.count(property->documentPropertyCode()) > 0});
        }
      }
      // Pushed even when empty, so a null element or one without properties still keeps its place
      // in the topic.
      topic.push_back(std::move(inputs));
    }
    topics.push_back(std::move(topic));
  }
  return folderDocumentObjectManager
      .storeCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdTopicsVisibleTopicIndex(
          document->folderDocumentId(), folderDocumentObjectId, topics, visibleTopicIndex);
}
