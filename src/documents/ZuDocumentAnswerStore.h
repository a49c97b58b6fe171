#pragma once
// ZuDocumentAnswerStore: the answers a user gives to the inputs of one
// document, for one folder document and optionally one record. Each answer
// is one keyed archive named by its property code, in a folder of its own in
// the caches directory: a draft folder ("A1.B2_Draft_Answers"), an outbox
// entry's folder or a history record's folder (named by the identifier).
//
//   auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
//       "{A1}", std::nullopt, documents);
//   answers->addAnswer(answers->createAnswerWithPropertyTypeCode("Weight"));
//   answers->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("72,5", "Weight", std::nullopt, [] {});
//   answers->checkSavingStateWithOnFinishedSaving([&] { send(answers->getAnswersToSendWithInsertProperties(p)); });
//
// Value writes go through a queue: each returns at once and is written on
// the background queue, one at a time in call order; its callbacks run on
// the main loop. A write is finished on disk even when the store is gone by
// then. Every other operation runs on the main loop and reads or writes the
// folder at once; the writes of one store never overlap (a read-change-write
// of an answer cannot undo a queued write). Each file is replaced whole, so
// a crash leaves every answer either old or new, never half written. A
// missing or unreadable file reads as no answer. The answer without a value
// that an input files while its page is built does not wait for the disk:
// it is made again whenever the form opens.
//
// The editor's view that the screens pass as the "handler" of a write is
// its place in an input list here (InputListPosition): the store sees no
// views.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuValue.h"
#include "runtime/ZuFiles.h"

class ZuDocument;
class ZuDocumentElement;
class ZuDocumentElementInputAnswer;
class ZuDocumentManager;
class ZuDocumentProperty;
class ZuFolderDocumentObjectPropertyValue;

class ZuDocumentAnswerStore : public std::enable_shared_from_this<ZuDocumentAnswerStore> {
 public:
  using Answer = std::shared_ptr<ZuDocumentElementInputAnswer>;
  using Answers = std::vector<Answer>;
  using InsertProperties = std::vector<ZuValue::Array>;
  using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;
  using time_point = std::chrono::system_clock::time_point;
  using Callback = std::function<void()>;

  // Where an editor sits: the list code and the item's index. An editor
  // outside every input list passes no position.
  struct InputListPosition {
    std::string inputListCode;
    std::int64_t inputListItemIndex = -1;
  };
  using Handler = std::optional<InputListPosition>;

  // The folder of every answer folder ever opened.
  static constexpr const char* kAllAnswerStoreIdentifiers = "AllAnswerStoreIdentifiers";
  // The suffix of a file input's file-name answer ("Photo_FileName").
  static constexpr const char* kFileNameSuffix = "_FileName";
  // Input kinds the store treats apart.
  static constexpr std::int32_t kMultipleSelect = 2;
  static constexpr std::int32_t kString = 5;
  static constexpr std::int32_t kImage = 11;
  static constexpr std::int32_t kFile = 12;
  static constexpr std::int32_t kVideo = 13;

  // Opens the store: the identifier's folder when one is given and not
  // empty, else the draft folder of the ids; records the folder's name in
  // "AllAnswerStoreIdentifiers".
  ZuDocumentAnswerStore(std::string folderDocumentId, std::optional<std::string> folderDocumentObjectId,
                        std::optional<std::string> answerStoreIdentifier,
                        std::shared_ptr<ZuDocumentManager> documentManager);
  static std::shared_ptr<ZuDocumentAnswerStore> answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      std::string folderDocumentId, std::optional<std::string> answerStoreIdentifier,
      std::shared_ptr<ZuDocumentManager> documentManager);
  static std::shared_ptr<ZuDocumentAnswerStore>
  answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
      std::string folderDocumentId, std::optional<std::string> folderDocumentObjectId,
      std::optional<std::string> answerStoreIdentifier, std::shared_ptr<ZuDocumentManager> documentManager);

  // Drops the document store, the open list answer and the cached answers.
  // The store is not used afterwards.
  void reset();

  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  const std::optional<std::string>& answerStoreIdentifier() const { return answerStoreIdentifier_; }
  const ZuFiles& answerStore() const { return answerStore_; }
  // The document of the folder document, looked up once found; null
  // without an id or a document store.
  std::shared_ptr<ZuDocument> getDocument();
  void setDocument(std::shared_ptr<ZuDocument> document) { document_ = std::move(document); }

  // ---- Reading

  // Every readable top-level answer, in file-name order.
  Answers getAnswers();
  // The answers seen from inside item `inputListItemIndex` of the list:
  // the other top-level answers with the item's answers in the list
  // answer's place. No code, or no list answer filed, gives getAnswers.
  Answers getAnswersWithInputListCodeInputListItemIndex(const std::optional<std::string>& inputListCode,
                                                        std::int64_t inputListItemIndex);
  // A fresh copy of the answer filed under the code; null when none. With
  // a topic index of 0 or more the answer comes to list it (and is filed).
  Answer getAnswerWithPropertyTypeCode(const std::string& code);
  Answer getAnswerWithPropertyTypeCodeTopicIndex(const std::string& code, std::int32_t topicIndex);
  bool hasAnswerWithPropertyTypeCode(const std::string& code) const;
  // Some top-level answer other than a multiple select has a value.
  bool hasAnswers();
  Answers getInputAnswersForTopic(std::int32_t topicIndex);
  // The answers of the visible inputs, in the order of the visible content:
  // a list's answer, else an input's answer with a value text (and a file
  // input's file-name answer), each code once.
  Answers getAnswersToSendWithInsertProperties(const InsertProperties& insertProperties);

  // ---- Creating and storing answers (not stored until filed)

  // A new answer for the first input of the document whose code, without
  // an extension after the last ".", is the code ("Amount.2" finds
  // "Amount"), or whose list code it is; null when none matches.
  Answer createAnswerWithPropertyTypeCode(const std::string& code);
  Answer createAnswerWithElement(const std::shared_ptr<ZuDocumentElement>& element);
  Answer createAnswerWithPropertyTypeCodeElement(const std::string& code,
                                                 const std::shared_ptr<ZuDocumentElement>& element);
  // Files the answer under its code, or adds it to the open list answer
  // while an input list is laid out.
  void addAnswer(const Answer& answer);
  // Takes the property's kind and requirement into the filed answer of the
  // same code; nothing when none is filed.
  void updateAnswerElementProperty(const Answer& answer, const std::shared_ptr<ZuDocumentElement>& element,
                                   const std::shared_ptr<ZuDocumentProperty>& property);
  void removeAnswerWithPropertyTypeCode(const std::string& code);
  void removeAllAnswers();

  // ---- Writing values (queued; see the banner)

  // The text trimmed of white space at both ends; no text queues nothing.
  void setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(const std::optional<std::string>& value,
                                                                     const std::string& code, Handler handler,
                                                                     Callback onAnswerChanged);
  void setStringValueDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
      const std::optional<std::string>& value, const std::optional<std::string>& displayValue, const std::string& code,
      Handler handler, Callback onAnswerChanged);
  // No date queues nothing.
  void setDateValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(const std::optional<time_point>& value,
                                                                   const std::string& code, Handler handler,
                                                                   Callback onAnswerChanged);
  // No data is queued too: it clears the value. Data for a video answer
  // renews its content descriptor and marks it for upload.
  void setDataValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(const std::optional<Bytes>& value,
                                                                   const std::string& code, Handler handler,
                                                                   Callback onAnswerChanged);
  void setDataValueStringDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
      const std::optional<Bytes>& value, const std::optional<std::string>& displayValue, const std::string& code,
      Handler handler, Callback onAnswerChanged);
  // A value for a code without a filed answer files a new answer for it
  // (for the document's input of that code when there is one).
  void addToQueueWithPropertyTypeCodeStringValueStringDisplayValueDateValueDataValueHandlerOnAnswerChanged(
      const std::string& code, std::optional<std::string> stringValue, std::optional<std::string> displayValue,
      std::optional<time_point> dateValue, std::optional<Bytes> dataValue, Handler handler, Callback onAnswerChanged);
  // Starts the next queued write unless one runs.
  void checkQueue();

  // ---- Record values

  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  // Takes a record's values into the answers and downloads the newer
  // contents they name (ZuDocumentRecordImport); the callback comes on the
  // main loop once every download ended.
  void updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(
      const PropertyValues& values, Callback onUpdated);
  // The record values last imported.
  const PropertyValues& folderDocumentObjectPropertyValues() const { return folderDocumentObjectPropertyValues_; }

  // ---- Uploads

  using OnUploadBinaries = std::function<void(const std::optional<ZuException>& failure)>;
  // Uploads the videos among the answers to send to the record that a
  // direct post made or changed (ZuDocumentUpload). The callback gets the
  // first refusal, or none once the server took every one; it comes at once
  // without a record id or a video to upload. The answers stay as they are:
  // a caller keeps them until the upload went.
  void uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
      const std::string& folderDocumentObjectId, const InsertProperties& insertProperties,
      OnUploadBinaries onUploadBinaries);

  // ---- Saving state

  // A write runs or waits in the queue.
  bool isSaving() const { return isSaving_ || !folderDocumentObjectPropertyValueQueue_.empty(); }
  bool hasUnsavedChanges() const { return hasUnsavedChanges_; }
  void setHasUnsavedChanged(bool changed) { hasUnsavedChanges_ = changed; }
  // A queued write the disk refused and no later queued write of that
  // answer made good (nor a removal of all answers): the value is only on
  // the screen, and its write is kept.
  bool hasUnstoredAnswers() const { return !unstoredAnswers_.empty(); }
  // Queues each kept write again (one a later queued write of its answer
  // replaces stays out), then calls back once every queued write is done,
  // as checkSavingStateWithOnFinishedSaving does. A write refused again
  // stays kept.
  void writeUnstoredAnswersWithOnFinishedSaving(Callback onFinishedSaving);
  // At once when no write runs or waits; else once every queued write is
  // done (a later registration replaces an earlier one).
  void checkSavingStateWithOnFinishedSaving(Callback onFinishedSaving);

  // ---- Input lists

  void didBeginInputListWithInputListCodeElementTopicIndex(const std::string& inputListCode,
                                                           const std::shared_ptr<ZuDocumentElement>& element,
                                                           std::int32_t topicIndex);
  void didEndInputList();
  // Appends an item holding a new answer per element; files the list.
  void addInputListItemAnswerWithInputListCodeElements(const std::string& inputListCode, const Elements& elements);
  void removeInputListItemAnswerWithInputListCodeInputListItemIndex(const std::string& inputListCode,
                                                                    std::int64_t inputListItemIndex);
  bool hasInputList() const { return hasInputList_; }
  void setHasInputList(bool hasInputList) { hasInputList_ = hasInputList; }
  // 1 while an input list is laid out, else 0.
  std::int32_t answerStoreType() const { return answerStoreType_; }
  void setAnswerStoreType(std::int32_t type) { answerStoreType_ = type; }
  const Answer& inputListAnswer() const { return inputListAnswer_; }
  void setInputListAnswer(Answer answer) { inputListAnswer_ = std::move(answer); }

  // ---- Configuration values

  void setDocumentConfigPersistCodes(std::vector<std::string> codes) { documentConfigPersistCodes_ = std::move(codes); }
  bool hasToPersistDocumentConfigValueForCode(const std::string& code) const;
  void setDocumentConfigPersistedValueWithCodeValue(const std::string& code, const std::string& value);

  // ---- Wiping

  // Empties every answer folder ever opened, except the folders of entries
  // still waiting in the outbox. The folders stay.
  static void removeAnswersForAllAnswerStores();

  // The draft folder's name: "A1.B2_Draft_Answers" for {A1} and {B2}.
  static std::string draftAnswerStoreName(const std::string& folderDocumentId,
                                          const std::optional<std::string>& folderDocumentObjectId);
  // Whether a name may be used as an answer folder: a usable file name that
  // is none of the document store's own folders.
  static bool isAnswerStoreName(const std::string& name);

 private:
  struct Request {
    std::string code;
    std::optional<std::string> stringValue;
    std::optional<std::string> displayValue;
    std::optional<time_point> dateValue;
    std::optional<Bytes> dataValue;
    Handler handler;
    Callback onAnswerChanged;
  };

  // The answer a write changes: its code, and its list item when in one.
  using AnswerKey = std::tuple<std::string, std::string, std::int64_t>;
  static AnswerKey answerKey(const Request& request);
  static bool isInList(const Request& request);

  // Reads one filed answer; null when missing or unreadable.
  Answer readAnswer(const std::string& code) const;
  // False when the file could not be written: the old one stays.
  bool fileAnswer(const Answer& answer, const std::string& code);
  void discardCaches();
  // Writes `request` off the main loop, then finishes it on the main loop.
  void setAnswerValue(const Request& request);
  void finishedWriting();
  static Answer createAnswer(const std::shared_ptr<ZuDocument>& document, const std::string& code,
                             const std::shared_ptr<ZuDocumentElement>& element);

  friend class ZuDocumentRecordImport;

  std::optional<Answers> answers_;
  std::map<std::string, Answers> inputListAnswers_;
  ZuFiles answerStore_;
  // The same folder, for answers without a value, written without waiting
  // for the disk.
  ZuFiles blankAnswerStore_;
  std::string folderDocumentId_;
  std::optional<std::string> folderDocumentObjectId_;
  std::optional<std::string> answerStoreIdentifier_;
  std::shared_ptr<ZuDocument> document_;
  std::vector<std::string> documentConfigPersistCodes_;
  PropertyValues folderDocumentObjectPropertyValues_;
  std::vector<Request> folderDocumentObjectPropertyValueQueue_;
  bool isQueuing_ = false;
  bool hasUnsavedChanges_ = false;
  // The last queued write of each answer, while it failed (no callback).
  std::map<AnswerKey, Request> unstoredAnswers_;
  bool isSaving_ = false;
  Callback onFinishedSaving_;
  bool hasInputList_ = false;
  std::int32_t answerStoreType_ = 0;
  Answer inputListAnswer_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  // Held by the store and by each running write: the folder's
  // read-change-write steps never overlap.
  std::shared_ptr<std::mutex> writeMutex_ = std::make_shared<std::mutex>();
};
