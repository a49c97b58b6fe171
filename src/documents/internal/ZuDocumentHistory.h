#pragma once
// ZuDocumentHistory: the records of the forms a person sent or saved
// ("HistoricDocuments", one file per record, fsynced with its folder: they
// cannot be fetched again), the newest 50 kept.
//
//   ZuDocumentHistory history;
//   auto record = history.saveRecord(std::make_shared<ZuHistoricDocument>(document, std::nullopt),
//                                    ZuHistoricDocument::kSent, answers);
//   history.records();   // newest first
//
// Main loop only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"

class ZuDocument;
class ZuDocumentElementInputAnswer;
class ZuHistoricDocument;

class ZuDocumentHistory {
 public:
  using Records = std::vector<std::shared_ptr<ZuHistoricDocument>>;
  using InputAnswers = std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>;
  static constexpr std::size_t kRecordsKept = 50;

  ZuDocumentHistory();

  // Newest first; the records beyond the newest 50 are deleted.
  Records records() const;
  std::shared_ptr<ZuHistoricDocument> record(const std::string& historicDocumentId) const;
  // The record's file only; its answers stay.
  void removeRecord(const std::string& historicDocumentId) const;
  // Without an id a new record (with the class-wide custom title), else the
  // record of the id (nothing when it is gone), updated now; then its state
  // and answers. The record saved, or null (also when a write failed).
  std::shared_ptr<ZuHistoricDocument> setRecord(const std::optional<std::string>& historicDocumentId,
                                                std::int32_t state, const std::shared_ptr<ZuDocument>& document,
                                                const std::optional<std::string>& folderDocumentObjectId,
                                                const InputAnswers& answers) const;
  // Sets the state and answers, then writes the record; null when a write failed.
  std::shared_ptr<ZuHistoricDocument> saveRecord(const std::shared_ptr<ZuHistoricDocument>& record, std::int32_t state,
                                                 const InputAnswers& answers) const;

 private:
  ZuFiles records_;
};
