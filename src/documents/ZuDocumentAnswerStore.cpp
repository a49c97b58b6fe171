/*
 * Keeps the answers entered into a document's inputs, one file per property code, in a draft
 * folder or, given an identifier, an outbox folder. Value edits queue on the main loop; a
 * background task writes them one at a time under the write mutex, and its reply drops the caches,
 * calls back and starts the next. An input list is one file whose items hold their own answers, so
 * changing an item rewrites the list. Refused writes are kept to be tried again. Stores must be
 * owned by a shared_ptr, since queued tasks hold on to them.
 */
#include "documents/ZuDocumentAnswerStore.h"

#include <algorithm>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/internal/ZuDocumentRecordImport.h"
#include "documents/internal/ZuDocumentUpload.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/NSData.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuXMLElement.h"

namespace {

// Passed for each folder opened here by name. The constructor's index entry and the wipe at the
// end must use the same value, or the wipe would look in another place.
constexpr int kAnswerCaches = 1;
// On the element that begins a list, the property with this code holds the list's own code as its
// value. Other inputs are found by the property code itself.
constexpr const char* kListCode = "ListCode";
// Serves twice: as a folder name no answer store may have, and as the folder whose file names tell
// the wipe which stores still wait to be sent.
constexpr const char* kOutboxDocuments = "OutboxDocuments";

// Strips ASCII white space at both ends and keeps it inside: " a b " becomes "a b". Text of
// nothing but white space becomes "", which is still a value.
std::string trimmed(const std::string& text) {
  constexpr const char* kSpace = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Item 0 uses the bare list code and the others add their index: item 2 of "L" is "L_2".
std::string itemCacheKey(const std::string& code, std::int64_t index) {
  return index == 0 ? code : code + "_" + std::to_string(index);
}

using Answer = ZuDocumentAnswerStore::Answer;

// Takes the folder instead of a store, so the background writer can read without touching the
// store's members. Callers treat null as "no such answer".
Answer readFrom(const ZuFiles& folder, const std::string& code) {
  return folder.unarchiveObjectFromFile(code).objectOfClass<ZuDocumentElementInputAnswer>();
}

// An item has no code in the document, so it gets a new GUID as its code. Its type and topic index
// are constants that mark it as a list item.
Answer newListItem() {
  return std::make_shared<ZuDocumentElementInputAnswer>(
      NSString::createGUID(), ZuDocumentElementInputAnswer::kInputListItemTopicIndex, 0, 0,
      ZuDocumentElementInputAnswer::kInputListItemPropertyType,
      ZuDocumentElementInputAnswer::kInputListItemPropertyName, nullptr, nullptr);
}

// A video's content descriptor after new bytes: the content id kept (a new
// one for the first bytes), the version one higher.
std::string renewedVideoDescriptor(const ZuDocumentElementInputAnswer& answer, std::size_t size,
                                   const std::optional<std::string>& displayValue) {
  // With an id on record and version 3, the new descriptor keeps the id and says version 4.
  // Without an id it starts at version 1.
  std::string contentId;
  std::int64_t version = 1;
  auto pairs = answer.getBinaryValueDict();
  if (auto id = pairs.find("binaryid"); id != pairs.end() && !id->second.empty()) {
    contentId = id->second;
    // The pairs are a local copy, so looking up a missing version adds an empty text there and
    // leaves the answer alone.
    version = static_cast<std::int64_t>(NSString::intValue(pairs["binaryversion"])) + 1;
  } else {
    contentId = "{" + NSString::lowercaseString(NSString::createGUID()) + "}";
  }
  std::string descriptor =
      "binaryid:" + contentId + ",binarysize:" + std::to_string(size) + ",binaryversion:" + std::to_string(version);
  // The descriptor is built anew, so its name comes from this write alone; a name in the former
  // descriptor is not carried over.
  if (displayValue && !displayValue->empty()) descriptor += ",binaryname:" + *displayValue;
  return descriptor;
}

}  // namespace

// ---- Creation

ZuDocumentAnswerStore::ZuDocumentAnswerStore(std::string folderDocumentId,
                                             std::optional<std::string> folderDocumentObjectId,
                                             std::optional<std::string> answerStoreIdentifier,
                                             std::shared_ptr<ZuDocumentManager> documentManager)
    : answerStore_(answerStoreIdentifier && !answerStoreIdentifier->empty()
                       ? ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(*answerStoreIdentifier)
                       : ZuDocumentManager::getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(
                             folderDocumentId, folderDocumentObjectId)),
      blankAnswerStore_(answerStore_.rootFolderPath().empty()
                            ? answerStore_
                            : ZuFiles(answerStore_.rootFolderName(), kAnswerCaches, ZuFiles::Keeping::kCache)),
      folderDocumentId_(std::move(folderDocumentId)),
      folderDocumentObjectId_(std::move(folderDocumentObjectId)),
      answerStoreIdentifier_(std::move(answerStoreIdentifier)),
      documentManager_(std::move(documentManager)) {
  // Enters the folder's name in the index of all answer stores, as file name and content alike,
  // which is how the wipe finds it later. Opening the same store again rewrites the same entry.
  const std::string& name = answerStore_.rootFolderName();
  ZuFiles(kAllAnswerStoreIdentifiers, kAnswerCaches).archiveObjectToFile(name, name);
}

std::shared_ptr<ZuDocumentAnswerStore>
ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
    std::string folderDocumentId, std::optional<std::string> answerStoreIdentifier,
    std::shared_ptr<ZuDocumentManager> documentManager) {
  // Made as shared from the start, because queuing an edit and listing the answers to send both
  // call shared_from_this. Without an object id the draft belongs to the document alone.
  return std::make_shared<ZuDocumentAnswerStore>(std::move(folderDocumentId), std::nullopt,
                                                 std::move(answerStoreIdentifier), std::move(documentManager));
}

std::shared_ptr<ZuDocumentAnswerStore>
ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
    std::string folderDocumentId, std::optional<std::string> folderDocumentObjectId,
    std::optional<std::string> answerStoreIdentifier, std::shared_ptr<ZuDocumentManager> documentManager) {
  // The object id separates drafts of one document for different objects. With an identifier the
  // outbox folder is opened instead and the object id plays no part in choosing it.
  return std::make_shared<ZuDocumentAnswerStore>(std::move(folderDocumentId), std::move(folderDocumentObjectId),
                                                 std::move(answerStoreIdentifier), std::move(documentManager));
}

// Document "D" with object "O" gives "D.O_Draft_Answers"; without an object, or with an empty one,
// it gives "D_Draft_Answers".
std::string ZuDocumentAnswerStore::draftAnswerStoreName(const std::string& folderDocumentId,
                                                        const std::optional<std::string>& folderDocumentObjectId) {
  std::string name = NSString::stringByStrippingBrackets(folderDocumentId);
  if (folderDocumentObjectId && !folderDocumentObjectId->empty())
    name += "." + NSString::stringByStrippingBrackets(*folderDocumentObjectId);
  return name + "_Draft_Answers";
}

// Decides whether the wipe may empty a folder of this name. Names come from files on disk, so one
// that belongs to another store or could lead out of the caches is refused.
bool ZuDocumentAnswerStore::isAnswerStoreName(const std::string& name) {
  // Folders with other contents. A shared folder missing here would be emptied if its name ever
  // stood in the index, so new ones have to be added. Names are compared exactly.
  static constexpr const char* kStoreFolders[] = {kAllAnswerStoreIdentifiers,
                                                  "DocumentsDocumentTypes",
                                                  "DocumentsLoadedDocuments",
                                                  "DocumentsLoadedDocumentsIndex",
                                                  "DocumentsQueriedDocuments",
                                                  "DocumentElementFrequencyWeights",
                                                  "DocumentsLoadedImages",
                                                  "DocumentAudio",
                                                  "DocumentVideos",
                                                  "DocumentsArchivedDocuments",
                                                  "FolderDocuments",
                                                  kOutboxDocuments,
                                                  "InboxDocuments",
                                                  "HistoricDocuments",
                                                  "DraftDocumentIds",
                                                  "ZuFilesUserDefaults",
                                                  "ZuRemovedFolders"};
  // A slash or a dot name would point to another folder, and a NUL would end the path early, so
  // that the folder opened would not be the one compared below.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return false;
  }
  return std::none_of(std::begin(kStoreFolders), std::end(kStoreFolders),
                      [&](const char* folder) { return name == folder; });
}

// Lets go of the objects in memory and leaves the files alone. Answers are reset before the caches
// are discarded, because the caches are the way to reach them. Queued edits and waiting callbacks
// are dropped without being called.
void ZuDocumentAnswerStore::reset() {
  documentManager_.reset();
  if (inputListAnswer_) inputListAnswer_->reset();
  inputListAnswer_.reset();
  if (answers_) {
    for (const auto& answer : *answers_) answer->reset();
  }
  for (auto& [code, answers] : inputListAnswers_) {
    for (const auto& answer : answers) answer->reset();
  }
  discardCaches();
  document_.reset();
  folderDocumentObjectPropertyValueQueue_.clear();
  onFinishedSaving_ = nullptr;
}

// Fetched once and then kept. A fetch that finds nothing is not remembered, so the next call tries
// again.
std::shared_ptr<ZuDocument> ZuDocumentAnswerStore::getDocument() {
  if (!document_ && documentManager_ && !folderDocumentId_.empty()) {
    document_ = documentManager_->getDocumentWithFolderDocumentId(folderDocumentId_);
  }
  return document_;
}

// ---- Reading

Answer ZuDocumentAnswerStore::readAnswer(const std::string& code) const { return readFrom(answerStore_, code); }

// The mutex guards the files, which the background writer also uses. The caches are left out of
// the lock, since that writer does not touch them. False means that there was no answer or that
// the write was refused.
bool ZuDocumentAnswerStore::fileAnswer(const Answer& answer, const std::string& code) {
  if (!answer) return false;
  bool written = false;
  {
    std::lock_guard lock(*writeMutex_);
    written = answerStore_.archiveObjectToFile(answer, code);
  }
  discardCaches();
  return written;
}

// Both go together: the listing for a list item also contains the answers outside the list, so one
// changed answer can make either cache stale.
void ZuDocumentAnswerStore::discardCaches() {
  answers_.reset();
  inputListAnswers_.clear();
}

ZuDocumentAnswerStore::Answers ZuDocumentAnswerStore::getAnswers() {
  return getAnswersWithInputListCodeInputListItemIndex(std::nullopt, -1);
}

// Without a list code this returns each readable answer in the folder. For a list item it returns
// what can be seen from that item: the answers outside the list and the item's own. With files A,
// B and a list L whose item 1 holds Y, asking for item 1 of L gives A, B and Y, without L itself
// or its other items.
ZuDocumentAnswerStore::Answers ZuDocumentAnswerStore::getAnswersWithInputListCodeInputListItemIndex(
    const std::optional<std::string>& inputListCode, std::int64_t inputListItemIndex) {
  const bool inList = inputListCode && !inputListCode->empty();
  if (!inList && answers_) return *answers_;
  if (inList) {
    auto cached = inputListAnswers_.find(itemCacheKey(*inputListCode, inputListItemIndex));
    if (cached != inputListAnswers_.end()) return cached->second;
  }
  Answers all;
  Answers seenFromItem;
  bool listFiled = false;
  // A folder that can't be listed counts as empty.
  for (const auto& name : answerStore_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    Answer answer = readAnswer(name);
    if (!answer) continue;
    all.push_back(answer);
    if (!inList) continue;
    // Answers outside the list stay visible from within the item.
    if (answer->inputAnswerTypeCode() != *inputListCode) {
      seenFromItem.push_back(answer);
      continue;
    }
    listFiled = true;
    // If the list has no item at the index, it adds nothing, and the answers outside the list
    // remain the result.
    if (Answer item = answer->getInputAnswerValueAtIndex(inputListItemIndex)) {
      // Both iterators must belong to one container, so inputAnswerValues has to return a
      // reference and not a copy.
      seenFromItem.insert(seenFromItem.end(), item->inputAnswerValues().begin(), item->inputAnswerValues().end());
    }
  }
  if (!inList) {
    answers_ = all;
    return all;
  }
  Answers& result = listFiled ? seenFromItem : all;
  inputListAnswers_[itemCacheKey(*inputListCode, inputListItemIndex)] = result;
  return result;
}

// The index -1 means no topic, which makes this a plain read that writes nothing and leaves the
// caches in place.
Answer ZuDocumentAnswerStore::getAnswerWithPropertyTypeCode(const std::string& code) {
  return getAnswerWithPropertyTypeCodeTopicIndex(code, -1);
}

// Looks like a read but may write: an answer asked for by a topic it does not know yet gets that
// topic's index added and is filed again. getInputAnswersForTopic relies on these indexes.
Answer ZuDocumentAnswerStore::getAnswerWithPropertyTypeCodeTopicIndex(const std::string& code,
                                                                      std::int32_t topicIndex) {
  Answer answer = readAnswer(code);
  // Checked first without the lock, so the usual case, where the index is already there, does not
  // wait for a running write.
  if (answer && topicIndex >= 0 && !answer->hasTopicIndex(topicIndex)) {
    std::lock_guard lock(*writeMutex_);
    // Read again under the lock: a queued write may have changed the file.
    answer = readAnswer(code);
    if (answer && !answer->hasTopicIndex(topicIndex)) {
      answer->addTopicIndex(topicIndex);
      answerStore_.archiveObjectToFile(answer, code);
    }
  }
  if (answer && topicIndex >= 0) discardCaches();
  return answer;
}

// Tells whether an answer is filed, not whether it has a value; a blank one counts.
bool ZuDocumentAnswerStore::hasAnswerWithPropertyTypeCode(const std::string& code) const {
  return readAnswer(code) != nullptr;
}

// A multiple-select answer does not count even when it has a value, so a store holding nothing
// else reports no answers.
bool ZuDocumentAnswerStore::hasAnswers() {
  const Answers answers = getAnswers();
  return std::any_of(answers.begin(), answers.end(), [](const Answer& answer) {
    return answer->hasValue() && answer->inputAnswerPropertyType() != kMultipleSelect;
  });
}

ZuDocumentAnswerStore::Answers ZuDocumentAnswerStore::getInputAnswersForTopic(std::int32_t topicIndex) {
  Answers result;
  for (const auto& answer : getAnswers()) {
    if (answer->hasTopicIndex(topicIndex)) result.push_back(answer);
  }
  return result;
}

// Follows the visible content of the document and not the folder, so an answer whose element is
// hidden stays filed but is not sent. The order is that of the topics and elements.
ZuDocumentAnswerStore::Answers ZuDocumentAnswerStore::getAnswersToSendWithInsertProperties(
    const InsertProperties& insertProperties) {
  Answers result;
  auto document = getDocument();
  if (!document || !documentManager_) return result;
  // A property shown in two topics is sent once.
  auto taken = [&](const std::string& code) {
    return std::any_of(result.begin(), result.end(),
                       [&](const Answer& answer) { return answer->inputAnswerTypeCode() == code; });
  };
  // Visibility is worked out with this store's answers, which is why the store passes itself
  // along.
  auto content = documentManager_->getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStore(
      document, insertProperties, shared_from_this());
  for (const auto& visible : content) {
    for (const auto& element : visible.elements) {
      if (element->documentElementType() == ZuDocumentElement::kInputListBegin) {
        // A list goes out as one answer with its items inside.
        if (Answer list = readAnswer(element->getDocumentPropertyValueWithDocumentPropertyCode(kListCode))) {
          result.push_back(list);
        }
        continue;
      }
      if (element->documentElementType() != ZuDocumentElement::kInputProperty) continue;
      const std::string code = element->getPropertyTypeCode();
      Answer answer = readAnswer(code);
      if (!answer || !answer->getValueAsString() || taken(code)) continue;
      result.push_back(answer);
      // Relies on an input element having at least one property.
      const auto& property = element->documentProperties().front();
      if (property->documentPropertyType() == kFile) {
        // The name of a chosen file is an answer of its own, under the same code with a suffix. It
        // follows its file directly and is left out if it has no value.
        Answer fileName = readAnswer(code + kFileNameSuffix);
        if (fileName && fileName->getValueAsString() && !taken(code + kFileNameSuffix)) result.push_back(fileName);
      }
    }
  }
  return result;
}

// ---- Creating and storing answers

Answer ZuDocumentAnswerStore::createAnswerWithPropertyTypeCode(const std::string& code) {
  return createAnswer(getDocument(), code, nullptr);
}

Answer ZuDocumentAnswerStore::createAnswerWithElement(const std::shared_ptr<ZuDocumentElement>& element) {
  if (!element) return nullptr;
  return createAnswer(getDocument(), element->getPropertyTypeCode(), element);
}

Answer ZuDocumentAnswerStore::createAnswerWithPropertyTypeCodeElement(
    const std::string& code, const std::shared_ptr<ZuDocumentElement>& element) {
  return createAnswer(getDocument(), code, element);
}

// Builds an answer from the document's description of the input and files nothing. It uses no
// member of the store, so the background writer can call it too. Null comes back for an empty code
// or when nothing matches.
Answer ZuDocumentAnswerStore::createAnswer(const std::shared_ptr<ZuDocument>& document, const std::string& code,
                                           const std::shared_ptr<ZuDocumentElement>& element) {
  if (code.empty()) return nullptr;
  // The part after the last dot is dropped for the search, while the answer keeps the whole code:
  // "P.x" is looked up as "P" and filed as "P.x".
  const auto dot = code.rfind('.');
  const std::string searched = dot == std::string::npos ? code : code.substr(0, dot);

  std::shared_ptr<ZuDocumentElement> matchedElement;
  std::shared_ptr<ZuDocumentProperty> matchedProperty;
  // Stays 0 when the element is given, since no topic is searched then.
  std::int32_t topicIndex = 0;
  auto match = [&](const std::shared_ptr<ZuDocumentElement>& candidate) {
    if (!candidate) return false;
    // For a list the code is compared with the value of its list code property, for other elements
    // with the property codes.
    const bool isList = candidate->documentElementType() == ZuDocumentElement::kInputListBegin;
    for (const auto& property : candidate->documentProperties()) {
      if (!property) continue;
      const bool hit =
          isList ? property->documentPropertyCode() == kListCode && property->documentPropertyValue() == searched
                 : property->documentPropertyCode() == searched;
      if (hit) {
        matchedElement = candidate;
        matchedProperty = property;
        return true;
      }
    }
    return false;
  };
  if (element) {
    // A given element that does not carry the code ends in null; the document is not searched
    // instead.
    if (!match(element)) return nullptr;
  } else {
    if (!document) return nullptr;
    std::int32_t number = 0;
    bool found = false;
    for (const auto& topic : document->documentTopics()) {
      // Topics count from 1, and a null topic still takes up a number, so a match in the third
      // topic gives 3 even if the second is null.
      ++number;
      if (!topic) continue;
      for (const auto& candidate : topic->documentElements()) {
        if (match(candidate)) {
          found = true;
          break;
        }
      }
      if (found) {
        topicIndex = number;
        break;
      }
    }
    if (!found) return nullptr;
  }

  // The answer takes its type, requirement and name from the matched property.
  auto answer = std::make_shared<ZuDocumentElementInputAnswer>(
      code, topicIndex, 0, matchedProperty->documentPropertyRequirementType(), matchedProperty->documentPropertyType(),
      matchedProperty->documentPropertyName(), matchedElement, matchedProperty);
  const std::int32_t kind = matchedProperty->documentPropertyType();
  // Text and multiple-select properties may carry their limits as XML in the property value. A
  // list is left out because its value is the list code.
  if (matchedElement->documentElementType() != ZuDocumentElement::kInputListBegin &&
      (kind == kString || kind == kMultipleSelect) && !matchedProperty->documentPropertyValue().empty()) {
    auto settings = ZuXMLElement::elementWithXMLString(matchedProperty->documentPropertyValue());
    if (settings && settings->name() == "Class") {
      // Returns null if the group or the setting is missing. The pointers lead into the parsed
      // settings and must not outlive them.
      auto setting = [&](const char* group, const char* name) -> const ZuXMLElement* {
        const ZuXMLElement* parent = settings->child(group);
        return parent ? parent->child(name) : nullptr;
      };
      if (kind == kString) {
        const ZuXMLElement* constraint = setting("StringType", "StringTypeConstraint");
        if (constraint && !constraint->text().empty()) answer->setInputAnswerStringTypeConstraint(constraint->text());
      } else {
        // Minimum and maximum are read independently; a missing one leaves the answer's own
        // default.
        if (const ZuXMLElement* minimum = setting("SelectType", "SelectTypeMinimumSelectCount")) {
          answer->setInputAnswerMinimumCount(NSString::intValue(minimum->text()));
        }
        if (const ZuXMLElement* maximum = setting("SelectType", "SelectTypeMaximumSelectCount")) {
          answer->setInputAnswerMaximumCount(NSString::intValue(maximum->text()));
        }
      }
    }
  }
  return answer;
}

// An answer goes one of three ways: into the list being built, into the folder as a blank, or into
// the folder as an answer with content.
void ZuDocumentAnswerStore::addAnswer(const Answer& answer) {
  if (!answer) return;
  // Between the begin and end of a list, answers gather in memory; didEndInputList files them with
  // the list.
  if (answerStoreType_ == 1 && inputListAnswer_) {
    inputListAnswer_->addInputAnswer(answer);
    return;
  }
  const std::string& code = answer->inputAnswerTypeCode();
  // Blank means no value, no inner answers and no file yet. Once a file exists, even an empty
  // answer takes the normal way, so that it replaces what is there.
  if (!answer->hasValue() && answer->inputAnswerValues().empty() && !answerStore_.hasFile(code)) {
    {
      // The blank store writes to the same folder as the main one, so it needs the same lock.
      std::lock_guard lock(*writeMutex_);
      blankAnswerStore_.archiveObjectToFile(answer, code);
    }
    discardCaches();
    return;
  }
  fileAnswer(answer, code);
}

// Changes the stored answer and not the one passed in, whose code alone is used. The stored value
// therefore survives, even if it is newer than the caller's copy.
void ZuDocumentAnswerStore::updateAnswerElementProperty(const Answer& answer,
                                                        const std::shared_ptr<ZuDocumentElement>& element,
                                                        const std::shared_ptr<ZuDocumentProperty>& property) {
  if (!answer) return;
  const std::string& code = answer->inputAnswerTypeCode();
  {
    std::lock_guard lock(*writeMutex_);
    // Read and written under one lock, so a background write can't come in between and be
    // overwritten.
    Answer stored = readAnswer(code);
    if (!stored) return;
    // Without a property the two types stay as stored, while the link to the property is still set
    // to null below.
    if (property) {
      stored->setInputAnswerRequirementType(property->documentPropertyRequirementType());
      stored->setInputAnswerPropertyType(property->documentPropertyType());
    }
    stored->setInputAnswerDocumentElement(element);
    stored->setInputAnswerDocumentProperty(property);
    answerStore_.archiveObjectToFile(stored, code);
  }
  discardCaches();
}

void ZuDocumentAnswerStore::removeAnswerWithPropertyTypeCode(const std::string& code) {
  {
    // Waits for a write in progress, so the file is not removed in the middle of it.
    std::lock_guard lock(*writeMutex_);
    answerStore_.removeFile(code);
  }
  discardCaches();
}

void ZuDocumentAnswerStore::removeAllAnswers() {
  {
    std::lock_guard lock(*writeMutex_);
    answerStore_.removeAllFiles();
  }
  // Refused writes are forgotten too, or the next retry would bring back answers that were just
  // removed.
  unstoredAnswers_.clear();
  discardCaches();
}

// ---- Writing values

void ZuDocumentAnswerStore::setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
    const std::optional<std::string>& value, const std::string& code, Handler handler, Callback onAnswerChanged) {
  setStringValueDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
      value, std::nullopt, code, std::move(handler), std::move(onAnswerChanged));
}

void ZuDocumentAnswerStore::setStringValueDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
    const std::optional<std::string>& value, const std::optional<std::string>& displayValue, const std::string& code,
    Handler handler, Callback onAnswerChanged) {
  // No value means no edit: nothing is queued and the callback is not called. To empty an answer,
  // pass "".
  if (!value) return;
  // The value is trimmed before it is queued, the display value is not: " 12 " is stored as "12".
  addToQueueWithPropertyTypeCodeStringValueStringDisplayValueDateValueDataValueHandlerOnAnswerChanged(
      code, trimmed(*value), displayValue, std::nullopt, std::nullopt, std::move(handler), std::move(onAnswerChanged));
}

void ZuDocumentAnswerStore::setDateValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
    const std::optional<time_point>& value, const std::string& code, Handler handler, Callback onAnswerChanged) {
  // As with text, a missing date is ignored and does not clear the answer.
  if (!value) return;
  addToQueueWithPropertyTypeCodeStringValueStringDisplayValueDateValueDataValueHandlerOnAnswerChanged(
      code, std::nullopt, std::nullopt, value, std::nullopt, std::move(handler), std::move(onAnswerChanged));
}

void ZuDocumentAnswerStore::setDataValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
    const std::optional<Bytes>& value, const std::string& code, Handler handler, Callback onAnswerChanged) {
  setDataValueStringDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
      value, std::nullopt, code, std::move(handler), std::move(onAnswerChanged));
}

void ZuDocumentAnswerStore::setDataValueStringDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
    const std::optional<Bytes>& value, const std::optional<std::string>& displayValue, const std::string& code,
    Handler handler, Callback onAnswerChanged) {
  // Unlike text and dates, missing data is queued: the request then has no value of any kind, and
  // the writer sets the answer's data to none.
  addToQueueWithPropertyTypeCodeStringValueStringDisplayValueDateValueDataValueHandlerOnAnswerChanged(
      code, std::nullopt, displayValue, std::nullopt, value, std::move(handler), std::move(onAnswerChanged));
}

void ZuDocumentAnswerStore::
    addToQueueWithPropertyTypeCodeStringValueStringDisplayValueDateValueDataValueHandlerOnAnswerChanged(
        const std::string& code, std::optional<std::string> stringValue, std::optional<std::string> displayValue,
        std::optional<time_point> dateValue, std::optional<Bytes> dataValue, Handler handler,
        Callback onAnswerChanged) {
  // At most one of the three values is set. Each edit posts its own check, and checks that arrive
  // during a write do nothing, since the end of that write starts the next.
  folderDocumentObjectPropertyValueQueue_.push_back(Request{code, std::move(stringValue), std::move(displayValue),
                                                            dateValue, std::move(dataValue), std::move(handler),
                                                            std::move(onAnswerChanged)});
  // The task keeps the store until its queue is written: an edit is never
  // lost because the screen let the store go.
  NSRunLoop::mainRunLoop()->postTask([store = shared_from_this()] { store->checkQueue(); });
}

// Lets one write run at a time, in the order of the edits. The request stays at the front until
// finishedWriting removes it, so a queue that isn't empty also covers the write in progress.
void ZuDocumentAnswerStore::checkQueue() {
  if (isQueuing_ || folderDocumentObjectPropertyValueQueue_.empty()) return;
  isQueuing_ = true;
  setAnswerValue(folderDocumentObjectPropertyValueQueue_.front());
}

// Works in three steps: the main loop prepares the values, a background task reads, changes and
// files the answer under the lock, and the reply returns to the main loop to record the outcome.
void ZuDocumentAnswerStore::setAnswerValue(const Request& request) {
  isSaving_ = true;
  // The persisted configuration value is kept on the main loop: the user
  // defaults belong to it.
  if (hasToPersistDocumentConfigValueForCode(request.code)) {
    // The configuration value is kept as text: a date in its written form, data as hex, and
    // missing data as "".
    std::string text;
    if (request.stringValue) {
      text = *request.stringValue;
    } else if (request.dateValue) {
      text = NSDate::toDateTime(*request.dateValue);
    } else if (request.dataValue) {
      text = NSData::dataToHex(*request.dataValue).value_or("");
    }
    setDocumentConfigPersistedValueWithCodeValue(request.code, text);
  }
  // An answer inside a list has no file of its own, so the file to read and write is the list's.
  const bool inList = isInList(request);
  const std::string fileName = inList ? request.handler->inputListCode : request.code;
  // Fetched here because getDocument changes a member; the writer gets the pointer and leaves the
  // store alone.
  auto document = getDocument();
  // The callbacks stay on the main loop; the writer gets the values only,
  // and so does a refused write kept to be written again.
  auto write = std::make_shared<Request>(request);
  // Cleared on the copy alone. The queued request keeps its callback, and finishedWriting takes it
  // from there.
  write->onAnswerChanged = nullptr;
  // Whether the answer was written; none when there was no answer to write.
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<std::optional<bool>>(
      [folder = answerStore_, mutex = writeMutex_, write, inList, fileName, document]() -> std::optional<bool> {
        const Request& request = *write;
        std::lock_guard lock(*mutex);
        Answer filed = readFrom(folder, fileName);
        if (!filed && !inList) {
          // The first value of an input makes its answer.
          filed = createAnswer(document, request.code, nullptr);
          if (!filed) {
            // A code the document does not describe still gets a bare answer, so the value is not
            // lost.
            filed = std::make_shared<ZuDocumentElementInputAnswer>(request.code, 0, 0, 0, 0, "", nullptr, nullptr);
          }
        }
        Answer answer = filed;
        // In a list the value belongs to an answer within the item. If the list has no file or the
        // item is gone, there is nothing to write to.
        if (inList && filed) {
          Answer item = filed->getInputAnswerValueAtIndex(request.handler->inputListItemIndex);
          answer = item ? item->getInputAnswerWithPropertyTypeCode(request.code) : nullptr;
          if (item && !answer) {
            answer = createAnswer(document, request.code, nullptr);
            // Hung into the item, so that filing the list saves the new answer with it.
            item->addInputAnswer(answer);
          }
        }
        // No result is neither success nor refusal: the reply keeps nothing for a retry and moves
        // on to the next edit.
        if (!answer) return std::nullopt;
        if (request.stringValue) {
          answer->setInputAnswerValue(request.stringValue);
        } else if (request.dateValue) {
          answer->setInputAnswerValueAsDate(request.dateValue);
        } else {
          answer->setInputAnswerValueAsData(request.dataValue);
          // New bytes make the former binary value stale. An image has it cleared, while a video
          // gets a descriptor with the new size and the next version and is marked as changed.
          if (request.dataValue && answer->inputAnswerPropertyType() == kImage) {
            answer->setInputAnswerBinaryValue(std::nullopt);
          } else if (request.dataValue && answer->inputAnswerPropertyType() == kVideo) {
            answer->setInputAnswerBinaryValue(
                renewedVideoDescriptor(*answer, request.dataValue->size(), request.displayValue));
            answer->setInputAnswerBinaryIsDirty(true);
          }
        }
        if (request.displayValue) answer->setInputAnswerDisplayValue(*request.displayValue);
        // Files the object that was read, not the inner answer: for a list item that is the whole
        // list with the change inside.
        return folder.archiveObjectToFile(filed, fileName);
      },
      [store = shared_from_this(), write](std::optional<bool> stored) {
        // An empty result equals neither true nor false, so it passes both branches. A successful
        // write also drops an older refused one of the same answer.
        if (stored == true) {
          store->hasUnsavedChanges_ = true;
          store->unstoredAnswers_.erase(answerKey(*write));
        } else if (stored == false) {
          // A later refusal replaces the kept value, so a retry writes the latest one.
          store->unstoredAnswers_.insert_or_assign(answerKey(*write), *write);
        }
        store->finishedWriting();
      },
      // As a refused write: the answer is kept to be written again.
      [store = shared_from_this(), write](const ZuException& failure) {
        ZuSystemLog::writeFailure("Storing an answer", failure);
        store->unstoredAnswers_.insert_or_assign(answerKey(*write), *write);
        // Must run after each outcome. Otherwise isQueuing_ would stay set and no further edit
        // would be written.
        store->finishedWriting();
      });
}

// The order matters: caches go first so the callback reads the new value, and the request leaves
// the queue before the callback runs, because the callback may queue another edit. The callback is
// also called when the write was refused.
void ZuDocumentAnswerStore::finishedWriting() {
  discardCaches();
  isSaving_ = false;
  Callback onAnswerChanged;
  // The queue can be empty here if reset cleared it during the write.
  if (!folderDocumentObjectPropertyValueQueue_.empty()) {
    onAnswerChanged = std::move(folderDocumentObjectPropertyValueQueue_.front().onAnswerChanged);
    folderDocumentObjectPropertyValueQueue_.erase(folderDocumentObjectPropertyValueQueue_.begin());
  }
  isQueuing_ = false;
  if (onAnswerChanged) onAnswerChanged();
  checkQueue();
  // Waits until the whole queue is written: if checkQueue has just started another write, its
  // request is still queued.
  if (onFinishedSaving_ && folderDocumentObjectPropertyValueQueue_.empty()) {
    // Taken out and cleared before the call, so the callback can register a new one without having
    // it wiped afterwards.
    Callback onFinishedSaving = std::move(onFinishedSaving_);
    onFinishedSaving_ = nullptr;
    onFinishedSaving();
  }
}

// An empty list code or a negative index means the answer stands on its own, even though a handler
// was passed.
bool ZuDocumentAnswerStore::isInList(const Request& request) {
  return request.handler && !request.handler->inputListCode.empty() && request.handler->inputListItemIndex >= 0;
}

// Identifies an answer for retries, so that equal codes in different items stay apart: "Q" in item
// 2 of "L" is {Q, L, 2}, and "Q" alone is {Q, "", -1}, which no list answer can have.
ZuDocumentAnswerStore::AnswerKey ZuDocumentAnswerStore::answerKey(const Request& request) {
  if (!isInList(request)) return {request.code, "", -1};
  return {request.code, request.handler->inputListCode, request.handler->inputListItemIndex};
}

// ---- Saving state

void ZuDocumentAnswerStore::writeUnstoredAnswersWithOnFinishedSaving(Callback onFinishedSaving) {
  for (const auto& kept : unstoredAnswers_) {
    // A write of the answer still queued is newer: the kept one would undo it.
    const bool replaced =
        std::any_of(folderDocumentObjectPropertyValueQueue_.begin(), folderDocumentObjectPropertyValueQueue_.end(),
                    [&kept](const Request& queued) { return answerKey(queued) == kept.first; });
    if (!replaced) folderDocumentObjectPropertyValueQueue_.push_back(kept.second);
  }
  checkQueue();
  // With nothing to write, the callback runs at once, within this call.
  checkSavingStateWithOnFinishedSaving(std::move(onFinishedSaving));
}

void ZuDocumentAnswerStore::checkSavingStateWithOnFinishedSaving(Callback onFinishedSaving) {
  // A queued edit counts from the call that queues it, not from when its
  // write starts.
  if (!isSaving_ && folderDocumentObjectPropertyValueQueue_.empty()) {
    if (onFinishedSaving) onFinishedSaving();
    return;
  }
  // One callback can wait at a time; a later call replaces it.
  onFinishedSaving_ = std::move(onFinishedSaving);
}

// ---- Input lists

void ZuDocumentAnswerStore::didBeginInputListWithInputListCodeElementTopicIndex(
    const std::string& inputListCode, const std::shared_ptr<ZuDocumentElement>& element, std::int32_t topicIndex) {
  // From here until didEndInputList, addAnswer collects into this list.
  answerStoreType_ = 1;
  hasInputList_ = true;
  // A list already on file is taken up again, so added answers join its existing items. A new one
  // exists in memory until it is filed at the end; the topic index and element are used for that
  // case alone.
  inputListAnswer_ = readAnswer(inputListCode);
  if (!inputListAnswer_) {
    inputListAnswer_ = std::make_shared<ZuDocumentElementInputAnswer>(
        inputListCode, topicIndex, 0, 0, ZuDocumentElementInputAnswer::kInputListItemPropertyType, "", element,
        nullptr);
  }
}

void ZuDocumentAnswerStore::didEndInputList() {
  // Switched off whether or not a list is open. hasInputList_ is left set, so it still tells that
  // a list was begun.
  answerStoreType_ = 0;
  if (inputListAnswer_) fileAnswer(inputListAnswer_, inputListAnswer_->inputAnswerTypeCode());
  inputListAnswer_.reset();
}

// Appends an item with an unfilled answer for each element, and makes the list itself from the
// document if it has no file yet.
void ZuDocumentAnswerStore::addInputListItemAnswerWithInputListCodeElements(const std::string& inputListCode,
                                                                            const Elements& elements) {
  auto document = getDocument();
  {
    // Held from the read to the write, so a value written in the background meanwhile can't be
    // lost.
    std::lock_guard lock(*writeMutex_);
    Answer list = readAnswer(inputListCode);
    if (!list) list = createAnswer(document, inputListCode, nullptr);
    // The document has no such list, so nothing is written.
    if (!list) return;
    Answer item = newListItem();
    for (const auto& element : elements) {
      // The element is passed along, so its property is found directly without a search through
      // the document.
      if (element) item->addInputAnswer(createAnswer(document, element->getPropertyTypeCode(), element));
    }
    list->addInputAnswer(item);
    answerStore_.archiveObjectToFile(list, inputListCode);
  }
  discardCaches();
}

// Removes one item by rewriting the list's file; a list without a file is left as it is.
void ZuDocumentAnswerStore::removeInputListItemAnswerWithInputListCodeInputListItemIndex(
    const std::string& inputListCode, std::int64_t inputListItemIndex) {
  {
    std::lock_guard lock(*writeMutex_);
    Answer list = readAnswer(inputListCode);
    if (!list) return;
    list->removeInputAnswerAtIndex(inputListItemIndex);
    answerStore_.archiveObjectToFile(list, inputListCode);
  }
  // Item listings are cached by index, so after a removal they could show a different item's
  // answers.
  discardCaches();
}

// ---- Record values

void ZuDocumentAnswerStore::updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(
    const PropertyValues& values, Callback onUpdated) {
  // The import gets shared ownership of this store, so it can finish even if the caller lets go.
  ZuDocumentRecordImport::importValuesIntoStoreOnImported(shared_from_this(), values, std::move(onUpdated));
}

// ---- Uploads

void ZuDocumentAnswerStore::uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
    const std::string& folderDocumentObjectId, const InsertProperties& insertProperties,
    OnUploadBinaries onUploadBinaries) {
  if (!documentManager_) {
    if (onUploadBinaries) onUploadBinaries(std::nullopt);  // no document, so no answers to send
    return;
  }
  // Works from the same selection as sending, so binaries of hidden inputs are not uploaded.
  ZuDocumentUpload::uploadBinariesWithFolderDocumentObjectIdInputAnswersOnUploadBinaries(
      *documentManager_, folderDocumentObjectId, getAnswersToSendWithInsertProperties(insertProperties),
      std::move(onUploadBinaries));
}

// ---- Configuration values

bool ZuDocumentAnswerStore::hasToPersistDocumentConfigValueForCode(const std::string& code) const {
  // Codes are compared exactly, including any suffix after a dot.
  return std::find(documentConfigPersistCodes_.begin(), documentConfigPersistCodes_.end(), code) !=
         documentConfigPersistCodes_.end();
}

void ZuDocumentAnswerStore::setDocumentConfigPersistedValueWithCodeValue(const std::string& code,
                                                                         const std::string& value) {
  // Without a document manager, as after reset, the value is dropped.
  if (documentManager_) documentManager_->setPersistedDocumentConfigValueWithCodeValue(code, value);
}

// ---- Wiping

void ZuDocumentAnswerStore::removeAnswersForAllAnswerStores() {
  const ZuFiles outbox(kOutboxDocuments, kAnswerCaches);
  const ZuFiles identifiers(kAllAnswerStoreIdentifiers, kAnswerCaches);
  // Goes through the index the constructor fills, so stores not open at the moment are reached as
  // well. An index that can't be listed counts as empty.
  for (const auto& name : identifiers.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // An answer still waiting in the outbox is never lost.
    if (!isAnswerStoreName(name) || outbox.hasFile(name)) continue;
    // Empties the folder but leaves its index entry, so the next wipe still finds it.
    ZuFiles(name, kAnswerCaches).removeAllFiles();
  }
}
