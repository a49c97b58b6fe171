/*
 * Keeps filled-in forms on disk and delivers them to the server one at a time; it can also post
 * answers directly, without an entry. An addition writes the answers and then the document, puts
 * the entry in the queue and runs checkOutboxQueue, which picks an entry, finishes any replacement
 * or delivery left open, and sends the answers as a plain post or through the record manager. The
 * outcome reaches a sent or a failed handler, which clears the sending flag and runs or plans a
 * further check. The methods are static: files, queue, sending flag, try counter and pending check
 * belong to the store passed in.
 */
#include "documents/internal/ZuDocumentOutbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuHistoricDocument.h"
#include "documents/internal/ZuDocumentSend.h"
#include "documents/internal/ZuDocumentUpload.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/ZuMessageSend.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr const char* kTraceSource = "ZuDocumentManager";
constexpr const char* kRefresh = "RefreshInboxOutboxDrafts";
constexpr const char* kOutboxIsEmpty = "NotificationOutboxIsEmpty";

void post(const char* name) {
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(name, nullptr);
}

// Names the entry, so that a list reads it alone rather than the outbox.
void postEntryChange(const std::string& identifier, const char* change) {
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(
      kRefresh, nullptr,
      {{ZuDocumentManager::kOutboxEntryKey, identifier}, {ZuDocumentManager::kOutboxChangeKey, change}});
}

// With no failure recorded the result is false, so a first failure counts as new. Name, reason and
// user info must all match for a failure to count as a repeat.
bool sameFailure(const std::optional<ZuException>& recorded, const ZuException& failure) {
  return recorded && recorded->name() == failure.name() && recorded->reason() == failure.reason() &&
         recorded->userInfo() == failure.userInfo();
}

// Appends the entry of an answer that has a value text or sub-answers.
template <typename List>
auto appendPosted(List& list, const ZuDocumentElementInputAnswer& answer) -> std::optional<decltype(list.append())> {
  // An answer with neither text nor sub-answers adds nothing to the list, and the caller gets
  // nullopt. One with sub-answers but no text gets an entry with its code and no value, under
  // which the caller can hang the sub-answers.
  const std::string text = answer.getValueAsString().value_or("");
  if (text.empty() && answer.inputAnswerValues().empty()) return std::nullopt;
  auto entry = list.append();
  entry.setDocumentPropertyCode(answer.inputAnswerTypeCode());
  if (!text.empty()) entry.setDocumentPropertyValue(text);
  return entry;
}

}  // namespace

// ---- Posting

void ZuDocumentOutbox::setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSet(
    const Store& store, const Answers& answers, const std::string& folderDocumentId, const std::string& fileName,
    bool fromOutbox, OnSet onSet) {
  // An entry's signature is taken from its file, so that a repeated post carries the same one. A
  // direct post, or an entry that cannot be read or has no signature, gets a new one.
  std::string signature;
  if (fromOutbox) {
    if (auto entry = store->readDocument(store->outboxDocuments_, fileName)) signature = entry->outboxSignature();
  }
  if (signature.empty()) signature = ZuDocumentManager::getObjectSignature();
  postWithSignature(store, answers, folderDocumentId, fileName, signature, fromOutbox, std::move(onSet));
}

void ZuDocumentOutbox::postWithSignature(const Store& store, const Answers& answers,
                                         const std::string& folderDocumentId, const std::string& fileName,
                                         const std::string& signature, bool fromOutbox, OnSet onSet) {
  // The message stays null without a map library manager or a connection, and is handed to the
  // send in that state; the outcome is still expected through the callbacks below.
  std::shared_ptr<DocumentControl_PostMessage> message;
  if (store->mapLibraryManager_ && store->connection_) {
    auto control = store->connection_->DocumentControlInterface();
    message = control->createPostMessage();
    auto& library = *store->mapLibraryManager_;
    ZuRequestCodes::setCodes(*message, library.applicationCode(), library.deviceIdentifier());
    message->setFolderDocumentId(folderDocumentId);
    auto location = library.currentLocation();
    // With no current location both coordinates are sent as 0 rather than left out.
    message->setLocationLatitude(location ? location->latitude() : 0);
    message->setLocationLongitude(location ? location->longitude() : 0);
    message->setFolderDocumentObjectSignature(signature);
    ZuRequestCodes::setOrganisationCode(*message, store->organisationCode(),
                                        ZuRequestCodes::Organisation::kWhenPresent);
    auto values = message->DocumentPropertyValues();
    // The message nests in three levels: the answer under its type code, its items under their
    // position, and the answers within each item under their type codes. Null or blank answers are
    // left out on the outer and the inner level.
    for (const auto& answer : answers) {
      if (!answer) continue;
      auto entry = appendPosted(values, *answer);
      if (!entry) continue;
      auto items = entry->DocumentPropertyValues();
      std::size_t number = 0;
      for (const auto& item : answer->inputAnswerValues()) {
        // The entry is appended before the null test, so a null item keeps its place: items a,
        // null, b are posted under the codes 0, 1 and 2, with no values under 1.
        auto itemEntry = items.append();
        itemEntry.setDocumentPropertyCode(std::to_string(number++));
        if (!item) continue;
        auto itemValues = itemEntry.DocumentPropertyValues();
        for (const auto& inItem : item->inputAnswerValues()) {
          if (inItem) appendPosted(itemValues, *inItem);
        }
      }
    }
  }
  // The callbacks hold the store weakly, so a waiting reply does not keep it alive. If the store
  // is gone, the outcome is dropped unless the caller gave onSet, which is called before the store
  // is needed.
  std::weak_ptr<ZuDocumentManager> weak = store;
  ZuDocumentSend::send<DocumentControl_PostMessage>(
      message, DocumentControl_PostMessage::kTransactionPostMessage,
      [weak, onSet, fileName, fromOutbox](const std::shared_ptr<DocumentControl_PostMessage>& reply) {
        std::optional<std::string> recordId;
        if (!reply->isNullFolderDocumentObjectId()) recordId = reply->FolderDocumentObjectId();
        // A caller's onSet takes the whole outcome: neither the outbox nor the update manager
        // hears of it. The outbox check therefore passes nullptr, since its sending flag is
        // cleared by the handlers further down.
        if (onSet) {
          onSet(recordId, std::nullopt);
          return;
        }
        auto strong = weak.lock();
        if (!strong) return;
        if (fromOutbox) {
          strong->outboxItemSentWithFileNameFolderDocumentObjectId(fileName, recordId);
        } else {
          strong->updateManager_.fireSetDocumentElementInputAnswersReady(true);
        }
      },
      [weak, onSet, fileName, fromOutbox](const ZuException& failure) {
        // Same precedence as for a reply: onSet first, then the outbox's failed handler, then the
        // update manager.
        if (onSet) {
          onSet(std::nullopt, failure);
          return;
        }
        auto strong = weak.lock();
        if (!strong) return;
        if (fromOutbox) {
          strong->outboxItemSendFailedWithFileNameException(fileName, failure);
        } else {
          strong->updateManager_.fireSetDocumentElementInputAnswersReady(false);
        }
      });
}

ZuDocumentOutbox::PropertyValues ZuDocumentOutbox::getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(
    const Answers& answers) {
  // Builds for the record manager what postWithSignature writes into its message. The top level
  // drops the same answers, those with neither text nor sub-answers; an answer with sub-answers
  // alone is kept with an empty text.
  PropertyValues values;
  for (const auto& answer : answers) {
    if (!answer) continue;
    const std::string text = answer->getValueAsString().value_or("");
    if (text.empty() && answer->inputAnswerValues().empty()) continue;
    values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(
        answer->inputAnswerTypeCode(), text, getFolderDocumentObjectPropertyValuesWithInputAnswer(answer)));
  }
  return values;
}

// Each item becomes a value named by its position, without a text of its own, holding the item's
// answers under their type codes. Those answers go through this method again, so the nesting is
// followed to any depth and ends at an answer without items.
ZuDocumentOutbox::PropertyValues ZuDocumentOutbox::getFolderDocumentObjectPropertyValuesWithInputAnswer(
    const std::shared_ptr<ZuDocumentElementInputAnswer>& answer) {
  PropertyValues items;
  if (!answer) return items;
  std::size_t number = 0;
  for (const auto& item : answer->inputAnswerValues()) {
    // Counted before the null test, so positions hold when an item is left out: items a, null, b
    // become the values 1 and 3. Counting starts at 1 here, while postWithSignature starts at 0.
    ++number;
    if (!item) continue;
    PropertyValues inItem;
    for (const auto& value : item->inputAnswerValues()) {
      // Only null is skipped at this level; an answer without text or items is kept with an empty
      // text.
      if (!value) continue;
      inItem.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(
          value->inputAnswerTypeCode(), value->getValueAsString().value_or(""),
          getFolderDocumentObjectPropertyValuesWithInputAnswer(value)));
    }
    items.push_back(
        std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::to_string(number), std::nullopt, std::move(inItem)));
  }
  return items;
}

// ---- The outbox

std::string ZuDocumentOutbox::outboxIdentifier(const ZuDocument& document) {
  // The identifier joins the folder document id, the record id if there is one, and the wall clock
  // in seconds with six decimals. Folder F1 and record R7 at 12.5 seconds after the clock's epoch
  // give F1_R7_12.500000; without a record it is F1_12.500000.
  std::string identifier = NSString::stringByStrippingBrackets(document.folderDocumentId());
  if (!document.folderDocumentObjectId().empty()) {
    identifier += "_" + NSString::stringByStrippingBrackets(document.folderDocumentObjectId());
  }
  const auto now = NSRunLoop::mainRunLoop()->wallNow().time_since_epoch();
  const double seconds = std::chrono::duration<double>(now).count();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "_%f", seconds);
  return identifier + stamp;
}

bool ZuDocumentOutbox::addDocumentElementInputAnswersToOutboxWithAnswersDocument(
    const Store& store, const Answers& answers, const std::shared_ptr<ZuDocument>& document) {
  if (!document) return false;
  // The caller's document object is itself changed below, so the four values that change are kept
  // here, to be put back if the entry cannot be written.
  const auto addedBefore = document->documentVersionPublishTime();
  const std::string signatureBefore = document->outboxSignature();
  const std::string replacedBefore = document->replacedOutboxIdentifier();
  // For a form reopened from the outbox this is the name its present entry is stored under. It has
  // to be read before the document gets its new identifier, and the new one must differ from it,
  // or the successor would overwrite the entry it replaces.
  const std::string replaced = document->answerStoreIdentifier();
  std::string identifier = outboxIdentifier(*document);
  // Two additions within one microsecond would share a name.
  while (store->outboxDocuments_.hasFile(identifier) || identifier == replaced) identifier += "_";

  // The new entry is complete on disk before anything it replaces goes; a
  // failed write leaves the draft and the replaced entry as they were.
  const ZuFiles answerFolder = ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(identifier);
  // The folder is emptied first because an earlier entry of that name may have left answers
  // behind, which readAnswers would send along with the new ones. After the first failure no more
  // answers are written; null answers are passed over and do not count as failures.
  bool written = answerFolder.removeAllFiles();
  for (const auto& answer : answers) {
    written = written && (!answer || answerFolder.archiveObjectToFile(answer, answer->inputAnswerTypeCode()));
  }
  // This time is what getOutboxDocuments sorts by, so a form that is changed and added again takes
  // its place in the order from now, not from its first addition.
  document->setDocumentVersionPublishTime(NSRunLoop::mainRunLoop()->wallNow());
  document->setAnswerStoreIdentifier(identifier);
  // The changed form is a new submission and gets a new signature; with the old one a server could
  // take it for a repeat of the entry it replaces.
  document->setOutboxSignature(ZuDocumentManager::getObjectSignature());
  // Only an outbox entry is replaced: a form reopened from the history
  // keeps that record's answers until the delivery updates them.
  const bool replacesEntry = !replaced.empty() && store->outboxDocuments_.hasFile(replaced);
  // Set before the document is written, so that the successor's own file names what it replaces.
  // After a crash that name is what hides the old entry from the list and lets the next check
  // remove it.
  document->setReplacedOutboxIdentifier(replacesEntry ? replaced : "");
  if (!written || !store->outboxDocuments_.archiveObjectToFile(document, identifier)) {
    // Without its document file no entry refers to these answers, so they go again, and the
    // document in memory is put back to its former entry.
    answerFolder.removeAllFiles();
    document->setDocumentVersionPublishTime(addedBefore);
    document->setAnswerStoreIdentifier(replaced);
    document->setOutboxSignature(signatureBefore);
    document->setReplacedOutboxIdentifier(replacedBefore);
    trace(*store, "Outbox.AddFailed", "Failed to write the outbox entry '" + identifier + "'", 2);
    return false;
  }
  // The replaced entry is out of the outbox as soon as its successor is on
  // disk; a failed removal is finished before the successor is sent.
  if (replacesEntry) store->outboxQueue_.remove(replaced);
  store->outboxQueue_.add(*document);
  if (replacesEntry) finishReplacement(store, document);
  // Drafts are kept per folder document and record; nullopt stands for the draft of a form that
  // has no record yet.
  const std::optional<std::string> recordId =
      document->folderDocumentObjectId().empty() ? std::nullopt
                                                 : std::optional<std::string>(document->folderDocumentObjectId());
  ZuDocumentManager::getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(document->folderDocumentId(), recordId)
      .removeAllFilesAtOnce();
  // Starts the send at once unless another is under way. In that case the check returns, and the
  // outcome of the running send leads to the next one.
  checkOutboxQueue(store);
  return true;
}

// The caller must know that a replaced name is set, as it is used here untested. A failed removal
// leaves that name on the entry, so the next check for this entry comes back here.
bool ZuDocumentOutbox::finishReplacement(const Store& store, const std::shared_ptr<ZuDocument>& entry) {
  const std::string replaced = entry->replacedOutboxIdentifier();
  if (!store->outboxDocuments_.removeFile(replaced) ||
      !ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(replaced).removeAllFiles()) {
    return false;
  }
  // The name may be given again later; the entry forgets it.
  entry->setReplacedOutboxIdentifier("");
  return store->outboxDocuments_.archiveObjectToFile(entry, entry->answerStoreIdentifier());
}

ZuDocumentManager::Documents ZuDocumentOutbox::getOutboxDocuments(const ZuDocumentManager& store) {
  // A folder that cannot be listed counts as an empty outbox.
  auto documents = store.readDocuments(store.outboxDocuments_,
                                       store.outboxDocuments_.contentsOfFolder().value_or(ZuDocumentManager::Ids{}));
  // An entry that a newer one replaces is no longer in the outbox, even
  // while a crash has left its file.
  std::set<std::string> replaced;
  for (const auto& document : documents) {
    if (!document->replacedOutboxIdentifier().empty()) replaced.insert(document->replacedOutboxIdentifier());
  }
  // The replaced names are gathered in full before anything is dropped, so chains work in whatever
  // order the files are read: if B replaces A and C replaces B, only C remains.
  std::erase_if(documents,
                [&](const auto& document) { return replaced.count(document->answerStoreIdentifier()) != 0; });
  // Oldest first: a later change of the same record must arrive after the
  // earlier one.
  std::stable_sort(documents.begin(), documents.end(), [](const auto& left, const auto& right) {
    // The sort is stable: entries with equal times stay in the order they were read.
    return left->documentVersionPublishTime() < right->documentVersionPublishTime();
  });
  return documents;
}

// The answers come in the order of the folder listing, not that of the form. Files that do not
// hold an input answer are skipped, and a folder that cannot be listed gives no answers.
ZuDocumentOutbox::Answers ZuDocumentOutbox::readAnswers(const std::string& fileName) {
  Answers answers;
  const ZuFiles folder = ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(fileName);
  for (const auto& name : folder.contentsOfFolder().value_or(ZuDocumentManager::Ids{})) {
    if (auto answer = folder.unarchiveObjectFromFile(name).objectOfClass<ZuDocumentElementInputAnswer>()) {
      answers.push_back(std::move(answer));
    }
  }
  return answers;
}

void ZuDocumentOutbox::trace(const ZuDocumentManager& store, const std::string& code, const std::string& text,
                             std::int32_t type) {
  // Callers need not test for a map library manager or the logging setting; without either of them
  // the text is dropped here.
  if (!store.mapLibraryManager_ || !ZuVapraSettings::isOutboxLoggingEnabled()) return;
  store.mapLibraryManager_->logTraceWithCodeSourceTextType(code, kTraceSource, text, type);
}

void ZuDocumentOutbox::checkOutboxQueue(const Store& store) {
  trace(*store, "Outbox.CheckQueue", "Checking outbox queue");
  // Returning without a plan is enough here: the handler of the running send clears the flag and
  // then runs or plans the next check itself, except once the tries are used up.
  if (store->outboxSending_) {
    trace(*store, "Outbox.StillSending", "Outbox is still sending another item, checking again later");
    return;
  }
  // Until the interrupted changes are finished the order is not known, so nothing is sent and the
  // whole step is tried again later.
  if (!fillQueue(store)) {
    scheduleCheck(store, kConnectionRetrySeconds);
    return;
  }
  std::shared_ptr<ZuDocument> entry;
  // The loop ends because each pass that goes on has taken its entry out of the queue, either as
  // unreadable or as delivered. It leaves with an undelivered entry to send, or returns when the
  // queue is empty or something has to be waited for.
  while (!entry) {
    const ZuDocumentOutboxQueue::Entry* next = store->outboxQueue_.next();
    if (!next) {
      trace(*store, "Outbox.Empty", "There are no outbox documents, notify all listeners");
      post(kOutboxIsEmpty);
      return;
    }
    const auto& entries = store->outboxQueue_.entries();
    trace(*store, "Outbox.ItemCount", std::to_string(entries.size()) + " item(s) have been found in the inbox");
    if (next->sendable) {
      trace(*store, "Outbox.HasItemsWithoutException",
            !next->failure.empty()
                ? "Outbox has a document with a connection exception, meaning there is at least 1 item which can be "
                  "attempted to be send"
                : "Outbox has a document without a send exception, meaning there is at least 1 item which can be "
                  "attempted to be send");
      for (const auto& skipped : entries) {
        // This compares addresses, so next must point into the very list that entries() returns.
        // The entries before it are those the queue passed over.
        if (&skipped == next) break;
        trace(*store, "Outbox.SkippingDocument",
              "Skipping document with identifier '" + skipped.identifier + "' - Exception: " + skipped.failure);
      }
    } else {
      // The check goes on after this trace: the entry picked is tried again although it has failed
      // before, which is how a refused entry gets its retry.
      trace(*store, "Outbox.AllItemsContainException", "All outbox documents contain an exception, quit");
    }
    // A copy, because next points into the queue and the removal below may end the life of what it
    // points to.
    const std::string picked = next->identifier;
    entry = store->readDocument(store->outboxDocuments_, picked);
    if (!entry) {
      // Gone or unreadable: no longer in the outbox.
      store->outboxQueue_.remove(picked);
      continue;
    }
    // The name alone does not mean that work is left, so the file is looked for as well. The older
    // version has to be gone before its successor is sent.
    if (!entry->replacedOutboxIdentifier().empty() &&
        store->outboxDocuments_.hasFile(entry->replacedOutboxIdentifier()) && !finishReplacement(store, entry)) {
      scheduleCheck(store, kConnectionRetrySeconds);
      return;
    }
    // An entry already delivered must not reach the send below, which would post it a second time.
    if (!entry->outboxDelivered()) break;
    // Delivered: only its upload, or its history and removal, are left.
    if (!completeDelivery(store, entry)) return;
    postEntryChange(picked, ZuDocumentManager::kOutboxEntryRemoved);
    // Clears the way for the next pass, which picks the following entry.
    entry = nullptr;
  }
  const std::string identifier = entry->answerStoreIdentifier();
  if (entry->outboxSignature().empty()) {
    // An entry from before signatures were kept gets its one now, on disk
    // before it is sent.
    entry->setOutboxSignature(ZuDocumentManager::getObjectSignature());
    if (!store->outboxDocuments_.archiveObjectToFile(entry, identifier)) {
      scheduleCheck(store, kConnectionRetrySeconds);
      return;
    }
  }
  // The answers come from the entry's files rather than from a form in memory, so a send after a
  // restart carries what was added.
  const Answers answers = readAnswers(identifier);
  // From here on each path must end in the sent or the failed handler, for those clear this flag.
  // A path that ended otherwise would make later checks return at their start.
  store->outboxSending_ = true;
  ++store->outboxTryCount_;

  // There are three ways to send: without record and rule a plain post, with a rule but no record
  // a creation, and with a record a change, whose rule code may be absent.
  if (entry->folderDocumentObjectId().empty() && entry->ruleCode().empty()) {
    trace(*store, "Outbox.DocumentPost",
          "Sending document property values with identifier '" + identifier + "' using DocumentControl.Post");
    postWithSignature(store, answers, entry->folderDocumentId(), identifier, entry->outboxSignature(), true, nullptr);
    return;
  }
  // Records are created (through a rule) and changed by the record manager;
  // version -1 lets the newest change win.
  const bool create = entry->folderDocumentObjectId().empty();
  const std::string operation = create ? "FolderDocumentObjectCreate" : "FolderDocumentObjectSet";
  trace(*store, "Outbox." + operation,
        "Sending document property values with identifier '" + identifier + "' using DocumentObjectControl." +
            (create ? "Create" : "Set"));
  std::weak_ptr<ZuDocumentManager> weak = store;
  // The callback keeps the identifier and not the entry, so the handlers read the entry from disk
  // again and work on its state at the time of the reply.
  auto onDone = [weak, identifier, operation](const std::optional<std::string>& recordId,
                                              const std::optional<ZuException>& failure) {
    auto strong = weak.lock();
    if (!strong) return;
    if (failure) {
      trace(*strong, "Outbox." + operation + "Failed",
            "Failed to send document property values with identifier '" + identifier +
                "' - Exception: " + failure->reason(),
            2);
      strong->outboxItemSendFailedWithFileNameException(identifier, *failure);
      return;
    }
    trace(*strong, "Outbox." + operation + "Success",
          "Document property values sent with identifier '" + identifier + "'");
    strong->outboxItemSentWithFileNameFolderDocumentObjectId(identifier, recordId);
  };
  const auto records = store->folderDocumentObjectManager_;
  if (!records) {
    // The failure is delivered from the run loop, after this check has returned, so it arrives the
    // way a late reply would, and it still clears the sending flag.
    NSRunLoop::mainRunLoop()->postTask([onDone] { onDone(std::nullopt, ZuMessageSend::noServerConnection()); });
    return;
  }
  constexpr std::int32_t kNewestWins = -1;
  const PropertyValues values = getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(answers);
  const std::optional<std::string> ruleCode =
      entry->ruleCode().empty() ? std::nullopt : std::optional<std::string>(entry->ruleCode());
  // The creation takes the entry's signature, since a repeat could otherwise make a second record.
  // The change names its record by id.
  if (create) {
    records
        ->createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationSignatureOnCreatedFolderDocumentObject(
            entry->folderDocumentId(), values, std::nullopt, kNewestWins, ruleCode, nullptr, entry->outboxSignature(),
            onDone);
  } else {
    records
        ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
            entry->folderDocumentId(), entry->folderDocumentObjectId(), kNewestWins, ruleCode, values, onDone);
  }
}

void ZuDocumentOutbox::outboxItemSentWithFileNameFolderDocumentObjectId(
    const Store& store, const std::string& fileName, const std::optional<std::string>& folderDocumentObjectId) {
  // Cleared before anything else, because the check at the end returns at once while the flag is
  // set. The counter starts over as the server has answered.
  store->outboxSending_ = false;
  store->outboxTryCount_ = 0;
  auto entry = store->readDocument(store->outboxDocuments_, fileName);
  // The entry may be gone by now; then there is nothing to mark, and the change is announced and
  // the next check run all the same. An entry already marked keeps the record id it has.
  if (entry && !entry->outboxDelivered()) {
    // Marked on disk before anything goes: a restart finishes the delivery
    // and never posts again.
    entry->setOutboxDeliveredObjectId(folderDocumentObjectId);
    entry->setSendException(std::nullopt);
    // The id of the history record is fixed together with the delivered mark. If writing the
    // history is interrupted, the next try looks for this id and does not make a second record.
    if (ZuVapraSettings::shouldStoreHistoricDocuments() && entry->historicDocumentId().empty()) {
      entry->setOutboxHistoricDocumentId(NSString::createGUID());
    }
    if (!store->outboxDocuments_.archiveObjectToFile(entry, fileName)) {
      // Unmarked, the entry is sent again with its signature, which the
      // server answers with the record it made.
      trace(*store, "Outbox.MarkFailed", "Failed to mark the outbox entry '" + fileName + "' as delivered", 2);
      scheduleCheck(store, kConnectionRetrySeconds);
      return;
    }
    store->outboxQueue_.update(*entry);
  }
  // On false an upload is running or a check is planned, and the entry is still in the outbox. The
  // removal is then announced by whoever finishes the delivery.
  if (entry && !completeDelivery(store, entry)) return;
  postEntryChange(fileName, ZuDocumentManager::kOutboxEntryRemoved);
  checkOutboxQueue(store);
}

bool ZuDocumentOutbox::completeDelivery(const Store& store, const std::shared_ptr<ZuDocument>& entry) {
  if (const Answers answers = readAnswers(entry->answerStoreIdentifier()); awaitsUpload(*entry, answers)) {
    uploadThenFinishDelivery(store, entry, answers);
    return false;
  }
  if (!finishDelivery(store, entry)) {
    scheduleCheck(store, kConnectionRetrySeconds);
    return false;
  }
  return true;
}

// A delivered entry without a record id has nothing to attach videos to, so it does not wait for
// an upload and its delivery is finished directly.
bool ZuDocumentOutbox::awaitsUpload(const ZuDocument& entry, const Answers& answers) {
  return entry.outboxDelivered() && !entry.outboxDeliveredObjectId().value_or("").empty() &&
         !ZuDocumentUpload::pendingVideoAnswers(answers).empty();
}

void ZuDocumentOutbox::uploadThenFinishDelivery(const Store& store, const std::shared_ptr<ZuDocument>& entry,
                                                const Answers& answers) {
  const std::string identifier = entry->answerStoreIdentifier();
  // An upload takes the same single slot as a send, so no other entry is sent while it runs.
  store->outboxSending_ = true;
  ++store->outboxTryCount_;
  trace(*store, "Outbox.Upload", "Uploading the videos of the outbox entry '" + identifier + "'");
  std::weak_ptr<ZuDocumentManager> weak = store;
  ZuDocumentUpload::uploadBinariesWithFolderDocumentObjectIdInputAnswersOnUploadBinaries(
      *store, entry->outboxDeliveredObjectId().value_or(""), answers,
      [weak, identifier](const std::optional<ZuException>& failure) {
        auto strong = weak.lock();
        if (!strong) return;
        if (failure) {
          // The entry stays, delivered, with its bytes: the outbox tries the
          // upload again as it retries a send.
          trace(*strong, "Outbox.UploadFailed",
                "Failed to upload the videos of the outbox entry '" + identifier + "' - Exception: " +
                    failure->reason(),
                2);
          // The handler adds the failure and leaves the delivered mark in place, so the next check
          // that picks this entry goes back to the upload and does not post again.
          strong->outboxItemSendFailedWithFileNameException(identifier, *failure);
          return;
        }
        strong->outboxSending_ = false;
        strong->outboxTryCount_ = 0;
        auto delivered = strong->readDocument(strong->outboxDocuments_, identifier);
        if (delivered) {
          // Cleared on the copy that goes into the history. It is not written to the entry's own
          // file, which finishDelivery removes; if that fails, the file still shows the earlier
          // failure.
          delivered->setSendException(std::nullopt);
          if (!finishDelivery(strong, delivered)) {
            scheduleCheck(strong, kConnectionRetrySeconds);
            return;
          }
        }
        postEntryChange(identifier, ZuDocumentManager::kOutboxEntryRemoved);
        checkOutboxQueue(strong);
      });
}

bool ZuDocumentOutbox::finishDelivery(const Store& store, const std::shared_ptr<ZuDocument>& entry) {
  const std::string identifier = entry->answerStoreIdentifier();
  // The history comes before the removal: once the entry is gone, there is nothing left to build
  // the record from. On failure the entry stays, and a later check repeats this step.
  if (ZuVapraSettings::shouldStoreHistoricDocuments() && !recordHistory(store, entry, readAnswers(identifier))) {
    trace(*store, "Outbox.HistoryFailed", "Failed to keep the history of the outbox entry '" + identifier + "'", 2);
    return false;
  }
  // The entry goes before its answers: a crash in between leaves answers
  // without an entry, never an entry without its answers.
  if (!store->outboxDocuments_.removeFile(identifier)) return false;
  // The queue follows once the file is gone, so an entry whose removal failed is still picked by a
  // later check. Answers that stay behind do no harm to the result and are cleared when their name
  // is given again.
  store->outboxQueue_.remove(identifier);
  ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(identifier).removeAllFiles();
  return true;
}

bool ZuDocumentOutbox::recordHistory(const Store& store, const std::shared_ptr<ZuDocument>& entry,
                                     const Answers& answers) {
  // True means nothing is left to do for the history, which includes the cases where no record is
  // written. A form that came from a history record updates that record; any other uses the id
  // fixed at delivery.
  const std::optional<std::string>& recordId = entry->outboxDeliveredObjectId();
  if (!entry->historicDocumentId().empty()) {
    // A record the user deleted meanwhile is not made again.
    if (!store->getHistoricDocumentWithHistoricDocumentId(entry->historicDocumentId())) return true;
    return store
               ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
                   entry->historicDocumentId(), ZuHistoricDocument::kSent, entry, recordId, answers) != nullptr;
  }
  const std::string& made = entry->outboxHistoricDocumentId();
  if (made.empty()) return true;  // delivered while the history was off
  auto record = store->getHistoricDocumentWithHistoricDocumentId(made);
  // A record already found under this id comes from an earlier try that got this far; it is saved
  // again rather than made anew.
  if (!record) {
    record = std::make_shared<ZuHistoricDocument>(entry, recordId, made);
    record->setHistoricDocumentCustomTitle(ZuHistoricDocument::getHistoricDocumentCustomTitle());
  }
  return store->history_.saveRecord(record, ZuHistoricDocument::kSent, answers) != nullptr;
}

// Stops at the first change that fails. What was finished before stays finished, and as the queue
// is then not filled, the next check reads the folder again and goes on with the rest.
bool ZuDocumentOutbox::finishInterruptedChanges(const Store& store, ZuDocumentManager::Documents& entries) {
  for (auto each = entries.begin(); each != entries.end();) {
    const auto& entry = *each;
    if (!entry->replacedOutboxIdentifier().empty() &&
        store->outboxDocuments_.hasFile(entry->replacedOutboxIdentifier()) && !finishReplacement(store, entry)) {
      return false;
    }
    // An entry whose videos wait is left for the check to upload them.
    if (entry->outboxDelivered() && !awaitsUpload(*entry, readAnswers(entry->answerStoreIdentifier()))) {
      if (!finishDelivery(store, entry)) return false;
      postEntryChange(entry->answerStoreIdentifier(), ZuDocumentManager::kOutboxEntryRemoved);
      // The local entry refers to the element erased here, so the announcement has to come first.
      // Erasing returns the next position, which is why the loop skips its own increment.
      each = entries.erase(each);
      continue;
    }
    ++each;
  }
  return true;
}

bool ZuDocumentOutbox::fillQueue(const Store& store) {
  if (store->outboxQueue_.filled()) return true;
  auto entries = getOutboxDocuments(*store);
  if (!finishInterruptedChanges(store, entries)) return false;
  // Filled last, so that a failure above leaves the queue unfilled and the next check repeats the
  // whole step.
  store->outboxQueue_.fill(entries);
  return true;
}

void ZuDocumentOutbox::scheduleCheck(const Store& store, std::int64_t delaySeconds) {
  const auto loop = NSRunLoop::mainRunLoop();
  // A task number of 0 means that no check is pending.
  if (store->outboxCheckTask_ != 0) loop->cancelTask(store->outboxCheckTask_);
  store->outboxCheckTask_ = loop->performAfterDelay<ZuDocumentManager>(
      store, std::chrono::seconds(delaySeconds), [](ZuDocumentManager& manager) {
        // The task has fired, so its number is dropped before the check runs; the check may plan a
        // new one and would otherwise try to cancel this one.
        manager.outboxCheckTask_ = 0;
        manager.checkOutboxQueue();
      });
}

void ZuDocumentOutbox::outboxItemSendFailedWithFileNameException(const Store& store, const std::string& fileName,
                                                                 const ZuException& exception) {
  auto entry = store->readDocument(store->outboxDocuments_, fileName);
  // A retry that fails as the last one did changes nothing on disk.
  if (entry && !sameFailure(entry->sendException(), exception)) {
    entry->setSendException(exception);
    store->outboxDocuments_.archiveObjectToFile(entry, fileName);
    // Kept in the order even when the write failed: a failing entry waits
    // behind those that may go.
    store->outboxQueue_.update(*entry);
    postEntryChange(fileName, ZuDocumentManager::kOutboxEntryChanged);
  }
  // Done even when the entry is gone or its failure was already known, since otherwise no later
  // check would send anything.
  store->outboxSending_ = false;
  ++store->outboxTryCount_;
  std::int64_t delay = kRetrySeconds;
  if (ZuDocument::isConnectionException(exception)) {
    delay = kConnectionRetrySeconds;
    store->outboxTryCount_ = 0;
  }
  // The counter belongs to the store, not to the entry, and an attempt counts twice, at its start
  // and here. Refusals in a row give 2, 4 and 6, so the third plans no retry. A delivery or a
  // connection failure sets it back to 0; an addition still runs a check of its own whatever the
  // count.
  if (store->outboxTryCount_ > kMaxTryCount) return;
  trace(*store, "Outbox.Retry", "Retrying in " + std::to_string(delay) + " seconds");
  scheduleCheck(store, delay);
}
