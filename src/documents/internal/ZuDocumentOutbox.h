#pragma once
// ZuDocumentOutbox: the outbox and the Post of the document store. Forms
// handed to the outbox are kept on disk (the document in "OutboxDocuments"
// under the entry's identifier, its answers in the answer folder of that
// name) and sent one at a time, oldest first, entries without a recorded
// failure (or with a connection failure) before the others. Every send of
// an entry carries the signature made when it was added, so a server
// recognises a repeat. A delivered entry is marked so on disk, then kept in
// the history and removed; a failed one keeps its failure and is tried
// again after 10 s (connection failures, without limit) or 300 s (others,
// while the attempt counter is at most 5). A delivered entry with videos
// for its record keeps them on disk until the server took their upload
// (ZuDocumentUpload); a failed upload is retried as a failed send is, and
// the history says Sent only after it. ZuDocumentManager's operations
// of the same names forward here.
//
//   ZuDocumentOutbox::addDocumentElementInputAnswersToOutboxWithAnswersDocument(store, answers, document);
//   // ... the entry is posted; on delivery it leaves the outbox
//
// Everything runs on the main loop. The steps are ordered so that a crash
// or a failed write at any point neither loses a form nor sends one twice:
// an entry is complete on disk before the copy it replaces (and the draft)
// is removed, and a delivered entry is marked before its history is written
// and its file goes, before its answers. The first check of a launch
// finishes what a crash interrupted (replacements, deliveries) and takes
// the entries' order into memory (ZuDocumentOutboxQueue); later checks read
// only the entry they send, finishing its replacement or delivery first. A
// failed write there is tried again 10 s later.
//
// The outbox plans one check at a time, however many entries wait: a
// check tries the first entry that may go and stops at its failure, and a
// new plan replaces the one pending (a check that plans none, past the
// tries of a refused entry, leaves it). A failure already recorded on the
// entry is not written again, and each change of an entry is announced
// with its identifier, so that a retry round and the lists cost the same
// with one entry waiting as with a thousand.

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

  static constexpr std::int64_t kFirstCheckSeconds = 10;
  static constexpr std::int64_t kConnectionRetrySeconds = 10;
  static constexpr std::int64_t kRetrySeconds = 300;
  static constexpr std::int32_t kMaxTryCount = 5;

  static void setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSet(
      const Store& store, const Answers& answers, const std::string& folderDocumentId, const std::string& fileName,
      bool fromOutbox, OnSet onSet);
  // Posts with the signature given: an outbox entry's, or the one a direct
  // post's answers keep.
  static void postWithSignature(const Store& store, const Answers& answers, const std::string& folderDocumentId,
                                const std::string& fileName, const std::string& signature, bool fromOutbox,
                                OnSet onSet);
  static PropertyValues getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(const Answers& answers);
  static PropertyValues getFolderDocumentObjectPropertyValuesWithInputAnswer(
      const std::shared_ptr<ZuDocumentElementInputAnswer>& answer);

  static std::string outboxIdentifier(const ZuDocument& document);
  // False when the entry could not be written: the draft, the document
  // and any entry it replaces are then as they were.
  static bool addDocumentElementInputAnswersToOutboxWithAnswersDocument(const Store& store, const Answers& answers,
                                                                        const std::shared_ptr<ZuDocument>& document);
  static ZuDocumentManager::Documents getOutboxDocuments(const ZuDocumentManager& store);
  static void checkOutboxQueue(const Store& store);
  static void outboxItemSentWithFileNameFolderDocumentObjectId(
      const Store& store, const std::string& fileName, const std::optional<std::string>& folderDocumentObjectId);
  static void outboxItemSendFailedWithFileNameException(const Store& store, const std::string& fileName,
                                                        const ZuException& exception);
  // Plans the store's one check `delaySeconds` from now, in place of the
  // one pending.
  static void scheduleCheck(const Store& store, std::int64_t delaySeconds);

 private:
  // Removes the entry `entry` replaces, then forgets its name. False when a
  // change fails.
  static bool finishReplacement(const Store& store, const std::shared_ptr<ZuDocument>& entry);
  // The history and the removal of an entry marked delivered. False when a
  // change fails; the entry then stays, marked.
  static bool finishDelivery(const Store& store, const std::shared_ptr<ZuDocument>& entry);
  // Uploads the delivered entry's videos, or else finishes its delivery.
  // False while an upload runs or when a failed change is tried again later.
  static bool completeDelivery(const Store& store, const std::shared_ptr<ZuDocument>& entry);
  // Whether the delivered entry still has videos to upload for its record.
  static bool awaitsUpload(const ZuDocument& entry, const Answers& answers);
  // Uploads the entry's videos; once the server took them all, finishes the
  // delivery. A failed upload is recorded and retried as a failed send.
  static void uploadThenFinishDelivery(const Store& store, const std::shared_ptr<ZuDocument>& entry,
                                       const Answers& answers);
  static bool recordHistory(const Store& store, const std::shared_ptr<ZuDocument>& entry, const Answers& answers);
  // Finishes the replacements and deliveries a crash interrupted, leaving
  // out of `entries` those that went.
  static bool finishInterruptedChanges(const Store& store, ZuDocumentManager::Documents& entries);
  // Reads the order from disk once per launch. False when finishing an
  // interrupted change failed.
  static bool fillQueue(const Store& store);
  static Answers readAnswers(const std::string& fileName);
  static void trace(const ZuDocumentManager& store, const std::string& code, const std::string& text,
                    std::int32_t type = 0);
};
