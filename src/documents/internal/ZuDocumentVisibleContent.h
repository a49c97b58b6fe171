#pragma once
// ZuDocumentVisibleContent: which topics of a document, and which of their
// inputs, are visible for the current answers and insert properties. The
// document store's operations of the same names forward here.
//
//   auto content = ZuDocumentVisibleContent::getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswers(
//       document, insertProperties, answerStore->getAnswers(), -1);
//   for (const auto& [topic, inputs] : content) ...
//
// List, map and configuration topics are never visible and not counted. An
// input list is one element of the result, its code and elements set to the
// list code and the visible inputs inside it. Pure: reads nothing but its
// arguments.

#include <cstdint>
#include <memory>
#include <vector>

#include "documents/ZuDocumentManager.h"

class ZuDocument;
class ZuDocumentElement;
class ZuDocumentElementInputAnswer;

class ZuDocumentVisibleContent {
 public:
  using InsertProperties = std::vector<ZuValue::Array>;
  using Answers = std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>;
  using Content = ZuDocumentManager::VisibleContent;

  // With a topic index of 0 or more only that topic (numbered without the
  // skipped ones) is considered.
  static Content getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswersTopicIndex(
      const ZuDocument& document, const InsertProperties& insertProperties, const Answers& answers,
      std::int32_t topicIndex);
  // YES without rules, else the And of the element's rules.
  static bool isVisibleElementInputAnswersInsertProperties(const ZuDocumentElement& element, const Answers& answers,
                                                           const InsertProperties& insertProperties);
};
