/*
 * Queues rally events on disk and passes them one by one to the document outbox. A new event is
 * written to its file, put at the back of the queue and followed by deliver(), which works only on
 * the front event and stops at the first step that fails, leaving a delayed task to go on later.
 * The kept and handed flags of an event record which steps are done, so a repeated attempt does
 * only what is left. The constructor rebuilds the queue from the files but sends nothing; that
 * takes a call of deliver() or a new event.
 */
#include "editions/rally/ZuJovRallyEventOutbox.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"

namespace {

// The values of one event, kept under this code.
constexpr const char* kEventCode = "RallyEvent";
// The largest 64-bit number has 20 digits. The width must agree with the format in fileNameOf, or
// the store would not recognise its own files.
constexpr int kNumberDigits = 20;

// Zeros in front make the order of names the order of numbers: 7 becomes 00000000000000000007.
std::string fileNameOf(std::uint64_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "%020llu", static_cast<unsigned long long>(number));
  return name;
}

// The number of a file name this store made; 0 for any other.
std::uint64_t numberOf(const std::string& fileName) {
  if (fileName.size() != kNumberDigits) return 0;
  std::uint64_t number = 0;
  for (const char c : fileName) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return number;
}

}  // namespace

ZuJovRallyEventOutbox::ZuJovRallyEventOutbox(std::shared_ptr<ZuDocumentManager> documentManager,
                                             RootFolderId rootFolderId)
    : documentManager_(std::move(documentManager)),
      rootFolderId_(std::move(rootFolderId)),
      store_(kFolderName, 1, ZuFiles::Keeping::kDurable) {
  for (const auto& name : store_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    const std::uint64_t number = numberOf(name);
    if (number == 0) continue;
    // Done before the file is read, so the number of an unreadable file is not given out again and
    // its file not overwritten. Files 3 and 7 make the next number 8.
    nextNumber_ = std::max(nextNumber_, number + 1);
    auto kept = store_.unarchiveObjectFromFile(name).objectOfClass<ZuFolderDocumentObjectPropertyValue>();
    // An unreadable file stays on disk, though nothing can be sent of it.
    if (!kept) continue;
    events_.push_back({name, kept->documentPropertyValues(), true, false});
  }
  // Only the oldest event can have reached the outbox before the process
  // ended: then only its file is left to remove.
  if (documentManager_ && !events_.empty()) events_.front().handed = isInOutbox(events_.front().values);
}

bool ZuJovRallyEventOutbox::addEventWithPropertyValues(Values values) {
  Event event{fileNameOf(nextNumber_++), std::move(values), false, false};
  event.kept = store_.archiveObjectToFile(
      ZuValue(std::make_shared<ZuFolderDocumentObjectPropertyValue>(kEventCode, std::nullopt, event.values)),
      event.fileName);
  // Read before the event is moved into the queue, where deliver() may already remove it. The
  // result tells only whether the file was written, not whether the event was handed on.
  const bool kept = event.kept;
  if (!kept) ZuSystemLog::write("[ZuJovRallyEventOutbox] Could not keep the event " + event.fileName);
  events_.push_back(std::move(event));
  deliver();
  return kept;
}

// The root folder is asked for at each call, so a change of organisation takes effect with the
// next event handed on.
std::shared_ptr<ZuDocument> ZuJovRallyEventOutbox::resolveSendDocument() const {
  if (!documentManager_ || !rootFolderId_) return nullptr;
  const std::string rootFolderId = rootFolderId_();
  if (rootFolderId.empty()) return nullptr;
  auto document = documentManager_->getDocumentWithDocumentCodeFolderId(kSendDocumentCode, rootFolderId);
  if (!document) return nullptr;
  // A copy of its own per event: the outbox marks the document it files, and
  // a document that names an entry replaces that entry.
  auto copy = std::make_shared<ZuDocument>(*document);
  copy->setRuleCode(kRuleCode);
  copy->setFolderDocumentObjectId("");
  copy->setAnswerStoreIdentifier("");
  copy->setReplacedOutboxIdentifier("");
  copy->setOutboxSignature("");
  copy->setSendException(std::nullopt);
  return copy;
}

std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>> ZuJovRallyEventOutbox::answersFor(
    const std::shared_ptr<ZuDocument>& document, const Values& values) const {
  ZuDocumentAnswerStore answers(document->folderDocumentId(), std::nullopt, kAnswerStoreIdentifier, documentManager_);
  answers.setDocument(document);
  std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>> made;
  for (const auto& value : values) {
    if (!value) continue;
    // Only codes the document has an input for become answers.
    auto answer = answers.createAnswerWithPropertyTypeCode(value->documentPropertyCode());
    if (!answer) continue;
    answer->setInputAnswerValue(value->documentPropertyValue().value_or(""));
    made.push_back(std::move(answer));
  }
  return made;
}

// Needs a document manager; the constructor checks for one first. The comparison goes one way:
// each readable answer of an entry must equal the event's value, but a value without an answer is
// no mismatch, since answersFor drops codes the document has no input for. An event with A, B and
// C matches an entry holding the same A and B.
bool ZuJovRallyEventOutbox::isInOutbox(const Values& values) const {
  std::map<std::string, std::string> wanted;
  for (const auto& value : values) {
    if (value) wanted[value->documentPropertyCode()] = value->documentPropertyValue().value_or("");
  }
  for (const auto& entry : documentManager_->getOutboxDocuments()) {
    const ZuFiles folder = ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(entry->answerStoreIdentifier());
    std::size_t matched = 0;
    bool same = true;
    for (const auto& name : folder.contentsOfFolder().value_or(std::vector<std::string>{})) {
      auto answer = folder.unarchiveObjectFromFile(name).objectOfClass<ZuDocumentElementInputAnswer>();
      if (!answer) continue;
      auto found = wanted.find(answer->inputAnswerTypeCode());
      if (found == wanted.end() || answer->inputAnswerValue().value_or("") != found->second) {
        same = false;
        break;
      }
      ++matched;
    }
    // Without the count, an entry with no readable answers would pass as equal to any event.
    if (same && matched > 0) return true;
  }
  return false;
}

void ZuJovRallyEventOutbox::deliver() {
  if (!documentManager_) return;
  while (!events_.empty()) {
    Event& event = events_.front();
    if (!event.handed) {
      auto document = resolveSendDocument();
      if (!document) {
        scheduleDelivery(kSendDocumentRetrySeconds);
        // Leaving here keeps the order: the events behind this one wait too.
        return;
      }
      if (!documentManager_->addDocumentElementInputAnswersToOutboxWithAnswersDocument(
              answersFor(document, event.values), document)) {
        scheduleDelivery(kRetrySeconds);
        return;
      }
      // Set before the file is removed, so that a failed removal repeats only the removal and does
      // not send the event again.
      event.handed = true;
    }
    // An event that could not be written has no file to remove and leaves the queue at once.
    if (event.kept && !store_.removeFile(event.fileName)) {
      scheduleDelivery(kRetrySeconds);
      return;
    }
    events_.pop_front();
  }
}

void ZuJovRallyEventOutbox::scheduleDelivery(std::int64_t seconds) {
  // One task at a time is enough, as deliver() takes up the whole queue. While a wait of 60 s is
  // pending, a request for 10 s adds nothing.
  if (deliveryScheduled_) return;
  deliveryScheduled_ = true;
  // The weak pointer lets the outbox be destroyed while a task is pending. It needs an outbox
  // owned by a shared_ptr; otherwise it is empty and the task does nothing.
  std::weak_ptr<ZuJovRallyEventOutbox> weak = weak_from_this();
  NSRunLoop::mainRunLoop()->postDelayedTask(std::chrono::seconds(seconds), [weak] {
    if (auto strong = weak.lock()) {
      // Cleared before deliver(), which may have to schedule the next attempt; with the flag still
      // set that request would be dropped and the retries would end.
      strong->deliveryScheduled_ = false;
      strong->deliver();
    }
  });
}
