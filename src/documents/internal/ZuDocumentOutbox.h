#pragma once
// ZuDocumentOutbox: the outbox and the Post of the document store. Forms
// handed to the outbox are kept on disk (the document in "OutboxDocuments"
// under the entry's identifier, its answers in the answer folder of that
// name) and sent one at a time, newest first, entries without a recorded
// failure (or with a connection failure) before the others. A delivered
// entry is removed; a failed one keeps its failure and is tried again after
// 10 s (connection failures, without limit) or 300 s (others, while the
// attempt counter is at most 5). ZuDocumentManager's operations of the same
// names forward here.
//
//   ZuDocumentOutbox::addDocumentElementInputAnswersToOutboxWithAnswersDocument(store, answers, document);
//   // ... the entry is posted; on delivery it leaves the outbox
//
// Everything runs on the main loop. The steps are ordered so that a crash
// at any point loses no answer still to be sent: an entry is written
// before the copy it replaces (and the draft) is removed, and a delivered
// entry's file goes before its answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuDocumentManager.h"

class ZuFolderDocumentObjectPropertyValue;

class ZuDocumentOutbox {
 public:
  using Store = std::shared_ptr<ZuDocumentManager>;
  using Answers = ZuDocumentManager::InputAnswers;
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;
  using OnSet = ZuDocumentManager::OnSetDocumentElementInputAnswers;

  static constexpr std::int64_t kConnectionRetrySeconds = 10;
  static constexpr std::int64_t kRetrySeconds = 300;
  static constexpr std::int32_t kMaxTryCount = 5;

  static void setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSet(
      const Store& store, const Answers& answers, const std::string& folderDocumentId, const std::string& fileName,
      bool fromOutbox, OnSet onSet);
  static PropertyValues getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(const Answers& answers);
  static PropertyValues getFolderDocumentObjectPropertyValuesWithInputAnswer(
      const std::shared_ptr<ZuDocumentElementInputAnswer>& answer);

  static std::string outboxIdentifier(const ZuDocument& document);
  static void addDocumentElementInputAnswersToOutboxWithAnswersDocument(const Store& store, const Answers& answers,
                                                                        const std::shared_ptr<ZuDocument>& document);
  static ZuDocumentManager::Documents getOutboxDocuments(const ZuDocumentManager& store);
  static void checkOutboxQueue(const Store& store);
  static void outboxItemSentWithFileNameFolderDocumentObjectId(
      const Store& store, const std::string& fileName, const std::optional<std::string>& folderDocumentObjectId);
  static void outboxItemSendFailedWithFileNameException(const Store& store, const std::string& fileName,
                                                        const ZuException& exception);

 private:
  static Answers readAnswers(const std::string& fileName);
  static void trace(const ZuDocumentManager& store, const std::string& code, const std::string& text,
                    std::int32_t type = 0);
};
