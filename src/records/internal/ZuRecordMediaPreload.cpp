/*
 * Walks a list of records in two stages: it has the source load the documents not yet open, then
 * hands it each record's values. preloadRecordsLoadsLeft repeats the first stage while loads are
 * left, and preloadRecordsFrom runs the second as a chain in which each callback starts the next
 * record.
 */
#include "records/internal/ZuRecordMediaPreload.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuRecordDocumentSource.h"

void ZuRecordMediaPreload::preloadRecords(const std::shared_ptr<ZuRecordDocumentSource>& source,
                                          const Records& records) {
  // One load and one more: a document the server keeps failing to give
  // would otherwise be asked for without end.
  preloadRecordsLoadsLeft(source, records, 2);
}

// Each pass sorts the records afresh, so documents brought by the last load move from missing to
// held. If a document never comes, the passes run with 2, 1 and 0 loads left, and the last goes on
// with held alone.
void ZuRecordMediaPreload::preloadRecordsLoadsLeft(const std::shared_ptr<ZuRecordDocumentSource>& source,
                                                   const Records& records, int loadsLeft) {
  if (!source || records.empty()) return;
  std::vector<std::string> missing;
  auto held = std::make_shared<Records>();
  for (const auto& record : records) {
    if (!record || record->folderDocumentId().empty()) continue;
    const std::string& id = record->folderDocumentId();
    if (source->documentUserOpenedWithFolderDocumentId(id).has_value()) {
      held->push_back(record);
    } else if (std::find(missing.begin(), missing.end(), id) == missing.end()) {
      // Several records may share a document; its id is asked for once per load.
      missing.push_back(id);
    }
  }
  if (missing.empty() || loadsLeft <= 0) return preloadRecordsFrom(source, std::move(held), 0);
  // The callback copies the record list, since the caller's may be gone by then, and ignores the
  // flag because the next pass checks the source itself.
  source->loadDocumentsWithFolderDocumentIdsOnLoaded(
      missing, [source, records, loadsLeft](bool) { preloadRecordsLoadsLeft(source, records, loadsLeft - 1); });
}

void ZuRecordMediaPreload::preloadRecordsFrom(const std::shared_ptr<ZuRecordDocumentSource>& source,
                                              std::shared_ptr<const Records> records, std::size_t next) {
  if (next >= records->size()) return;
  // The closure shares ownership of the list, which keeps it alive from one record to the next.
  preloadRecordOnPreloaded(source, (*records)[next],
                           [source, records, next] { preloadRecordsFrom(source, records, next + 1); });
}

void ZuRecordMediaPreload::preloadRecordOnPreloaded(const std::shared_ptr<ZuRecordDocumentSource>& source,
                                                    const std::shared_ptr<ZuFolderDocumentObject>& record,
                                                    std::function<void()> onPreloaded) {
  auto done = [onPreloaded] {
    if (onPreloaded) onPreloaded();
  };
  if (!source || !record || record->folderDocumentId().empty()) {
    // Posted rather than called at once, so the caller's own code finishes before the callback
    // runs.
    NSRunLoop::mainRunLoop()->postTask(done);
    return;
  }
  source->takeValuesWithFolderDocumentIdFolderDocumentObjectIdValuesOnTaken(
      record->folderDocumentId(), record->folderDocumentObjectId(), record->documentPropertyValues(), done);
}
