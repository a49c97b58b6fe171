#include "documents/internal/ZuDocumentOutbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "api/requests/QuorvelConnection.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuHistoricDocument.h"
#include "documents/internal/ZuDocumentSend.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr const char* kTraceSource = "ZuDocumentManager";
constexpr const char* kRefresh = "RefreshInboxOutboxDrafts";
constexpr const char* kOutboxIsEmpty = "NotificationOutboxIsEmpty";

void post(const char* name) {
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(name, nullptr);
}

std::string describe(const std::optional<ZuException>& exception) {
  return exception ? exception->name() + ": " + exception->reason() : "(null)";
}

// Appends the entry of an answer that has a value text or sub-answers.
template <typename List>
auto appendPosted(List& list, const ZuDocumentElementInputAnswer& answer) -> std::optional<decltype(list.append())> {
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
  std::shared_ptr<DocumentControl_PostMessage> message;
  if (store->mapLibraryManager_ && store->connection_) {
    auto control = store->connection_->DocumentControlInterface();
    message = control->createPostMessage();
    auto& library = *store->mapLibraryManager_;
    message->setApplicationCode(library.applicationCode());
    message->setDeviceCode(library.deviceIdentifier());
    message->setFolderDocumentId(folderDocumentId);
    auto location = library.currentLocation();
    message->setLocationLatitude(location ? location->latitude() : 0);
    message->setLocationLongitude(location ? location->longitude() : 0);
    message->setFolderDocumentObjectSignature(ZuDocumentManager::getObjectSignature());
    if (const std::string organisation = store->organisationCode(); !organisation.empty()) {
      message->setOrganisationCode(organisation);
    }
    auto values = message->DocumentPropertyValues();
    for (const auto& answer : answers) {
      if (!answer) continue;
      auto entry = appendPosted(values, *answer);
      if (!entry) continue;
      auto items = entry->DocumentPropertyValues();
      std::size_t number = 0;
      for (const auto& item : answer->inputAnswerValues()) {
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
  std::weak_ptr<ZuDocumentManager> weak = store;
  ZuDocumentSend::send<DocumentControl_PostMessage>(
      message, DocumentControl_PostMessage::kTransactionPostMessage,
      [weak, onSet, fileName, fromOutbox](const std::shared_ptr<DocumentControl_PostMessage>& reply) {
        std::optional<std::string> recordId;
        if (!reply->isNullFolderDocumentObjectId()) recordId = reply->FolderDocumentObjectId();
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

ZuDocumentOutbox::PropertyValues ZuDocumentOutbox::getFolderDocumentObjectPropertyValuesWithInputAnswer(
    const std::shared_ptr<ZuDocumentElementInputAnswer>& answer) {
  PropertyValues items;
  if (!answer) return items;
  std::size_t number = 0;
  for (const auto& item : answer->inputAnswerValues()) {
    ++number;
    if (!item) continue;
    PropertyValues inItem;
    for (const auto& value : item->inputAnswerValues()) {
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

void ZuDocumentOutbox::addDocumentElementInputAnswersToOutboxWithAnswersDocument(
    const Store& store, const Answers& answers, const std::shared_ptr<ZuDocument>& document) {
  if (!document) return;
  const std::string replaced = document->answerStoreIdentifier();
  std::string identifier = outboxIdentifier(*document);
  // Two additions within one microsecond would share a name.
  while (store->outboxDocuments_.hasFile(identifier) || identifier == replaced) identifier += "_";

  // The new entry is complete on disk before anything it replaces goes.
  const ZuFiles answerFolder = ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(identifier);
  answerFolder.removeAllFiles();
  for (const auto& answer : answers) {
    if (answer) answerFolder.archiveObjectToFile(answer, answer->inputAnswerTypeCode());
  }
  document->setDocumentVersionPublishTime(NSRunLoop::mainRunLoop()->wallNow());
  document->setAnswerStoreIdentifier(identifier);
  store->outboxDocuments_.archiveObjectToFile(document, identifier);

  if (!replaced.empty()) {
    store->outboxDocuments_.removeFile(replaced);
    ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(replaced).removeAllFiles();
  }
  ZuDocumentManager::getDraftAnswerStoreForFolderDocument(document->folderDocumentId()).removeAllFiles();
  checkOutboxQueue(store);
}

ZuDocumentManager::Documents ZuDocumentOutbox::getOutboxDocuments(const ZuDocumentManager& store) {
  auto documents = store.readDocuments(store.outboxDocuments_,
                                       store.outboxDocuments_.contentsOfFolder().value_or(ZuDocumentManager::Ids{}));
  std::stable_sort(documents.begin(), documents.end(), [](const auto& left, const auto& right) {
    return left->documentVersionPublishTime() > right->documentVersionPublishTime();
  });
  return documents;
}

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
  if (!store.mapLibraryManager_ || !ZuVapraSettings::isOutboxLoggingEnabled()) return;
  store.mapLibraryManager_->logTraceWithCodeSourceTextType(code, kTraceSource, text, type);
}

void ZuDocumentOutbox::checkOutboxQueue(const Store& store) {
  trace(*store, "Outbox.CheckQueue", "Checking outbox queue");
  if (store->outboxSending_) {
    trace(*store, "Outbox.StillSending", "Outbox is still sending another item, checking again later");
    return;
  }
  const auto entries = getOutboxDocuments(*store);
  if (entries.empty()) {
    trace(*store, "Outbox.Empty", "There are no outbox documents, notify all listeners");
    post(kOutboxIsEmpty);
    return;
  }
  trace(*store, "Outbox.ItemCount", std::to_string(entries.size()) + " item(s) have been found in the inbox");
  auto sendable = [](const std::shared_ptr<ZuDocument>& entry) {
    return !entry->sendException() || entry->isSendExceptionRelatedToConnectionIssues();
  };
  auto picked = std::find_if(entries.begin(), entries.end(), sendable);
  if (picked != entries.end()) {
    trace(*store, "Outbox.HasItemsWithoutException",
          (*picked)->sendException()
              ? "Outbox has a document with a connection exception, meaning there is at least 1 item which can be "
                "attempted to be send"
              : "Outbox has a document without a send exception, meaning there is at least 1 item which can be "
                "attempted to be send");
  } else {
    trace(*store, "Outbox.AllItemsContainException", "All outbox documents contain an exception, quit");
    picked = entries.begin();
  }
  for (auto skipped = entries.begin(); skipped != picked; ++skipped) {
    trace(*store, "Outbox.SkippingDocument",
          "Skipping document with identifier '" + (*skipped)->answerStoreIdentifier() +
              "' - Exception: " + describe((*skipped)->sendException()));
  }
  const auto& entry = *picked;
  const std::string identifier = entry->answerStoreIdentifier();
  const Answers answers = readAnswers(identifier);
  store->outboxSending_ = true;
  ++store->outboxTryCount_;

  if (entry->folderDocumentObjectId().empty() && entry->ruleCode().empty()) {
    trace(*store, "Outbox.DocumentPost",
          "Sending document property values with identifier '" + identifier + "' using DocumentControl.Post");
    setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSet(
        store, answers, entry->folderDocumentId(), identifier, true, nullptr);
    return;
  }
  // Records are created and changed by the record manager, which cannot do
  // so yet: the entry keeps its answers and a failure that says why.
  const bool create = entry->folderDocumentObjectId().empty();
  const std::string operation = create ? "FolderDocumentObjectCreate" : "FolderDocumentObjectSet";
  trace(*store, "Outbox." + operation,
        "Sending document property values with identifier '" + identifier + "' using DocumentObjectControl." +
            (create ? "Create" : "Set"));
  std::weak_ptr<ZuDocumentManager> weak = store;
  NSRunLoop::mainRunLoop()->postTask([weak, identifier, operation] {
    auto strong = weak.lock();
    if (!strong) return;
    ZuException failure("RecordChangeUnavailable", "Records cannot be created or changed from the outbox");
    trace(
        *strong, "Outbox." + operation + "Failed",
        "Failed to send document property values with identifier '" + identifier + "' - Exception: " + failure.reason(),
        2);
    strong->outboxItemSendFailedWithFileNameException(identifier, failure);
  });
}

void ZuDocumentOutbox::outboxItemSentWithFileNameFolderDocumentObjectId(
    const Store& store, const std::string& fileName, const std::optional<std::string>& folderDocumentObjectId) {
  store->outboxSending_ = false;
  store->outboxTryCount_ = 0;
  auto entry = store->readDocument(store->outboxDocuments_, fileName);
  if (entry && ZuVapraSettings::shouldStoreHistoricDocuments()) {
    store
        ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
            entry->historicDocumentId(), ZuHistoricDocument::kSent, entry, folderDocumentObjectId,
            readAnswers(fileName));
  }
  // The entry goes before its answers: a crash in between leaves answers
  // without an entry, never an entry without its answers.
  store->outboxDocuments_.removeFile(fileName);
  ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(fileName).removeAllFiles();
  post(kRefresh);
  checkOutboxQueue(store);
}

void ZuDocumentOutbox::outboxItemSendFailedWithFileNameException(const Store& store, const std::string& fileName,
                                                                 const ZuException& exception) {
  if (auto entry = store->readDocument(store->outboxDocuments_, fileName)) {
    entry->setSendException(exception);
    store->outboxDocuments_.archiveObjectToFile(entry, fileName);
    post(kRefresh);
  }
  store->outboxSending_ = false;
  ++store->outboxTryCount_;
  std::int64_t delay = kRetrySeconds;
  if (ZuDocument::isConnectionException(exception)) {
    delay = kConnectionRetrySeconds;
    store->outboxTryCount_ = 0;
  }
  if (store->outboxTryCount_ > kMaxTryCount) return;
  trace(*store, "Outbox.Retry", "Retrying in " + std::to_string(delay) + " seconds");
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuDocumentManager>(
      store, std::chrono::seconds(delay), [](ZuDocumentManager& manager) { manager.checkOutboxQueue(); });
}
