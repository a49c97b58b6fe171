/*
 * Keeps each form record in a file named by the record's id, and lists, updates and trims them.
 * setRecord() makes or finds a record and hands it to saveRecord(), the one place that writes.
 * Trimming happens when the list is read, not on saving, so the folder can hold more than the kept
 * number until records() next runs. The methods are const because they change files, not members.
 */
#include "documents/internal/ZuDocumentHistory.h"

#include <algorithm>
#include <utility>

#include "documents/ZuHistoricDocument.h"
#include "platform/foundation/NSRunLoop.h"

ZuDocumentHistory::ZuDocumentHistory() : records_("HistoricDocuments", 1) {}

ZuDocumentHistory::Records ZuDocumentHistory::records() const {
  Records records;
  // A folder that cannot be listed gives an empty result, not a failure.
  for (const auto& name : records_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // Files that do not decode as a record are skipped; they stay on disk and do not count towards
    // the limit.
    if (auto record = records_.unarchiveObjectFromFile(name).objectOfClass<ZuHistoricDocument>()) {
      records.push_back(std::move(record));
    }
  }
  // Stable, so records with equal times keep the order of the folder listing.
  std::stable_sort(records.begin(), records.end(), [](const auto& left, const auto& right) {
    return left->lastUpdateTime() > right->lastUpdateTime();
  });
  // The size test keeps begin() + kRecordsKept within the vector. With 53 records, the files of
  // those at indexes 50 to 52 are deleted, then the list is cut to 50.
  if (records.size() > kRecordsKept) {
    for (auto old = records.begin() + kRecordsKept; old != records.end(); ++old) {
      records_.removeFile((*old)->historicDocumentId());
    }
    records.resize(kRecordsKept);
  }
  return records;
}

std::shared_ptr<ZuHistoricDocument> ZuDocumentHistory::record(const std::string& historicDocumentId) const {
  return records_.unarchiveObjectFromFile(historicDocumentId).objectOfClass<ZuHistoricDocument>();
}

void ZuDocumentHistory::removeRecord(const std::string& historicDocumentId) const {
  records_.removeFile(historicDocumentId);
}

std::shared_ptr<ZuHistoricDocument> ZuDocumentHistory::setRecord(
    const std::optional<std::string>& historicDocumentId, std::int32_t state,
    const std::shared_ptr<ZuDocument>& document, const std::optional<std::string>& folderDocumentObjectId,
    const InputAnswers& answers) const {
  std::shared_ptr<ZuHistoricDocument> saved;
  if (!historicDocumentId || historicDocumentId->empty()) {
    saved = std::make_shared<ZuHistoricDocument>(document, folderDocumentObjectId);
    saved->setHistoricDocumentCustomTitle(ZuHistoricDocument::getHistoricDocumentCustomTitle());
  } else {
    saved = record(*historicDocumentId);
    // An id whose record is gone gives null; no new record is made from the document in its place.
    if (!saved) return nullptr;
    // The new time also moves the record to the front of records().
    saved->setLastUpdateTime(NSRunLoop::mainRunLoop()->wallNow());
    // A missing or empty object id leaves the stored one as it was.
    if (folderDocumentObjectId && !folderDocumentObjectId->empty())
      saved->setFolderDocumentObjectId(folderDocumentObjectId);
  }
  return saveRecord(saved, state, answers);
}

std::shared_ptr<ZuHistoricDocument> ZuDocumentHistory::saveRecord(const std::shared_ptr<ZuHistoricDocument>& record,
                                                                  std::int32_t state,
                                                                  const InputAnswers& answers) const {
  record->setState(state);
  // The file is written only once the answers have been stored. On failure the passed record still
  // carries the new state in memory, so callers should go by the returned pointer.
  if (!record->setDocumentElementInputAnswers(answers) ||
      !records_.archiveObjectToFile(record, record->historicDocumentId())) {
    return nullptr;
  }
  return record;
}
