/*
 * Mirrors the outbox on disk as a small in-memory list, so choosing the next send needs no file
 * access. Every change goes through entryOf, which reduces a document to its identifier, time,
 * failure text and a flag for sending. Until fill has run, add leaves the list alone, and update
 * and remove find nothing to change.
 */
#include "documents/internal/ZuDocumentOutboxQueue.h"

#include <algorithm>

#include "documents/ZuDocument.h"

ZuDocumentOutboxQueue::Entry ZuDocumentOutboxQueue::entryOf(const ZuDocument& document) {
  const auto& failure = document.sendException();
  return Entry{document.answerStoreIdentifier(), document.documentVersionPublishTime(),
               !failure || document.isSendExceptionRelatedToConnectionIssues(),
               failure ? failure->name() + ": " + failure->reason() : ""};
}

void ZuDocumentOutboxQueue::fill(const std::vector<std::shared_ptr<ZuDocument>>& entries) {
  entries_.clear();
  for (const auto& entry : entries) {
    if (entry) entries_.push_back(entryOf(*entry));
  }
  filled_ = true;
}

void ZuDocumentOutboxQueue::add(const ZuDocument& entry) {
  if (!filled_) return;  // the fill reads it from disk
  Entry made = entryOf(entry);
  // Searching for the first later time puts equal times in order of arrival: with 1, 3, 3, 5 held,
  // a new 3 goes in just before the 5.
  const auto place = std::upper_bound(entries_.begin(), entries_.end(), made.added,
                                      [](const auto& added, const Entry& each) { return added < each.added; });
  entries_.insert(place, std::move(made));
}

void ZuDocumentOutboxQueue::update(const ZuDocument& entry) {
  const std::string& identifier = entry.answerStoreIdentifier();
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& each) { return each.identifier == identifier; });
  if (found != entries_.end()) *found = entryOf(entry);
}

void ZuDocumentOutboxQueue::remove(const std::string& identifier) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& each) { return each.identifier == identifier; });
  if (found != entries_.end()) entries_.erase(found);
}

const ZuDocumentOutboxQueue::Entry* ZuDocumentOutboxQueue::next() const {
  if (entries_.empty()) return nullptr;
  const auto found = std::find_if(entries_.begin(), entries_.end(), [](const Entry& each) { return each.sendable; });
  // The pointer refers into entries_, so use it before the next change to the queue.
  return found != entries_.end() ? &*found : &entries_.front();
}
