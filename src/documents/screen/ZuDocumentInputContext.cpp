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
  auto answer = store ? store->getAnswerWithPropertyTypeCodeTopicIndex(kDisplayModePropertyCode, -1) : nullptr;
  if (!answer) return kDecidedByAnswer;
  const std::string value = answer->getValueAsString().value_or("");
  if (value == "1") return kReadOnly;
  if (value == "2") return kHidden;
  return kEditable;
}

std::shared_ptr<ZuDocumentElementInputAnswer> ZuDocumentInputContext::getInputAnswerWithDocumentPropertyCodeTopicIndex(
    const std::string& code, std::int32_t topicIndex) const {
  const auto& store = answerStore();
  if (!store) return nullptr;
  const auto position = activeInputListPosition();
  if (!position) return store->getAnswerWithPropertyTypeCodeTopicIndex(code, topicIndex);
  auto list = store->getAnswerWithPropertyTypeCodeTopicIndex(position->inputListCode, -1);
  auto item = list ? list->getInputAnswerValueAtIndex(position->inputListItemIndex) : nullptr;
  return item ? item->getInputAnswerWithPropertyTypeCode(code) : nullptr;
}

std::optional<std::string> ZuDocumentInputContext::userDefaultsValueWithPropertyCode(const std::string& code) const {
  const auto& defaults = userDefaultsDocument();
  if (!defaults) return std::nullopt;
  auto value = defaults->getFolderDocumentObjectPropertyValueWithPropertyCode(code);
  if (!value || value->empty()) return std::nullopt;
  return value;
}
