#pragma once
// ZuRecordMediaPreload: takes records' values into their forms' answers, one
// record after the other, through the document store the root hands the
// record manager, so that their contents are on the device when a form
// opens. Documents the store lacks are loaded first; a load that leaves some
// missing is tried once more, then the records of those documents are passed
// over.
//
//   ZuRecordMediaPreload::preloadRecords(source, records);
//   ZuRecordMediaPreload::preloadRecordOnPreloaded(source, record, [] { ... });
//
// Main loop only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class ZuFolderDocumentObject;
class ZuRecordDocumentSource;

class ZuRecordMediaPreload {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;

  // Without a source nothing is preloaded.
  static void preloadRecords(const std::shared_ptr<ZuRecordDocumentSource>& source, const Records& records);
  // Calls back once the record's values are taken, or later on the loop
  // when there is nothing to take.
  static void preloadRecordOnPreloaded(const std::shared_ptr<ZuRecordDocumentSource>& source,
                                       const std::shared_ptr<ZuFolderDocumentObject>& record,
                                       std::function<void()> onPreloaded);

 private:
  // One pass of the list's preload; `loadsLeft` loads may still be tried.
  static void preloadRecordsLoadsLeft(const std::shared_ptr<ZuRecordDocumentSource>& source, const Records& records,
                                      int loadsLeft);
  // The records one after the other, from `next` on.
  static void preloadRecordsFrom(const std::shared_ptr<ZuRecordDocumentSource>& source,
                                 std::shared_ptr<const Records> records, std::size_t next);
};
