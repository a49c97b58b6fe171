/*
 * Resolves what an editor shows while it is built: its display mode, its stored answer and its
 * prefilled value. The lookups go through the virtual accessors for the store, the active list
 * position and the user-defaults document, and a missing store or document gives no value. An
 * editor inside an input-list item is kept apart from the answers of its topic.
 */
#include "documents/screen/ZuDocumentInputContext.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"

std::int32_t ZuDocumentInputContext::getDocumentPropertyDisplayModeWithDocumentProperty(
    const ZuDocumentProperty* property) const {
  if (!property) return kHidden;
  const std::int32_t mode = property->documentPropertyDisplayMode();
  if (mode != kDecidedByAnswer) return mode;
  const auto& store = answerStore();
  // The mode's answer is looked up under topic index -1, not under the topic being built.
  auto answer = store ? store->getAnswerWithPropertyTypeCodeTopicIndex(kDisplayModePropertyCode, -1) : nullptr;
  if (!answer) return kDecidedByAnswer;
  // An answer without a string counts as empty text and so makes the input editable; a missing
  // answer has already returned 3.
  const std::string value = answer->getValueAsString().value_or("");
  if (value == "1") return kReadOnly;
  if (value == "2") return kHidden;
  return kEditable;
}

std::shared_ptr<ZuDocumentElementInputAnswer> ZuDocumentInputContext::getInputAnswerWithDocumentPropertyCodeTopicIndex(
    const std::string& code, std::int32_t topicIndex) const {
  // Outside an item the list code is none and the index -1, which sends the lookup on to the
  // topic's answer.
  const auto position = activeInputListPosition();
  return getInputAnswerWithDocumentPropertyCodeInputListCodeInputListItemIndexTopicIndex(
      code, position ? std::optional<std::string>(position->inputListCode) : std::nullopt,
      position ? position->inputListItemIndex : -1, topicIndex);
}

std::shared_ptr<ZuDocumentElementInputAnswer>
ZuDocumentInputContext::getInputAnswerWithDocumentPropertyCodeInputListCodeInputListItemIndexTopicIndex(
    const std::string& code, const std::optional<std::string>& inputListCode, std::int64_t inputListItemIndex,
    std::int32_t topicIndex) const {
  const auto& store = answerStore();
  if (!store) return nullptr;
  // For "Children" and 2 this reads the code's answer in the third item. A missing list, item or
  // answer gives none, without falling back to the topic's answer of the same code.
  if (inputListCode && !inputListCode->empty() && inputListItemIndex >= 0) {
    auto list = store->getAnswerWithPropertyTypeCode(*inputListCode);
    auto item = list ? list->getInputAnswerValueAtIndex(inputListItemIndex) : nullptr;
    return item ? item->getInputAnswerWithPropertyTypeCode(code) : nullptr;
  }
  // An item's editors find their answers in the item only.
  if (activeInputListPosition()) return nullptr;
  return store->getAnswerWithPropertyTypeCodeTopicIndex(code, topicIndex);
}

std::optional<std::string> ZuDocumentInputContext::userDefaultsValueWithPropertyCode(const std::string& code) const {
  const auto& defaults = userDefaultsDocument();
  if (!defaults) return std::nullopt;
  auto value = defaults->getFolderDocumentObjectPropertyValueWithPropertyCode(code);
  // An empty value counts as missing, so callers need not test for it.
  if (!value || value->empty()) return std::nullopt;
  return value;
}
