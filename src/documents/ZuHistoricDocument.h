#pragma once
// ZuHistoricDocument: the history record of a form that was sent (state 1)
// or left unsent (state 0), with a copy of the document; its answers are
// kept apart, in the answer folder named by `answerStoreIdentifier`
// ("HistoricDocumentInputAnswers_" and the record's id). Archived under the
// field names.
//
//   auto sent = std::make_shared<ZuHistoricDocument>(document, "{B2}");
//   sent->setState(ZuHistoricDocument::kSent);
//   sent->setDocumentElementInputAnswers(answers);   // replaces the folder's answers

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuDocument;
class ZuDocumentElementInputAnswer;

class ZuHistoricDocument : public NSCoding {
  struct ArchivedTag {
    explicit ArchivedTag() = default;
  };

 public:
  using time_point = std::chrono::system_clock::time_point;

  static constexpr std::int32_t kSaved = 0;
  static constexpr std::int32_t kSent = 1;
  static constexpr const char* kCustomTitleKey = "ZuHistoricDocumentCustomTitle";

  // State 0, a new GUID as id, its answer folder, the main loop's time now.
  ZuHistoricDocument(std::shared_ptr<ZuDocument> document, std::optional<std::string> folderDocumentObjectId);
  // The same with the id chosen beforehand (an outbox entry names the record
  // it makes before it is written).
  ZuHistoricDocument(std::shared_ptr<ZuDocument> document, std::optional<std::string> folderDocumentObjectId,
                     std::string historicDocumentId);
  explicit ZuHistoricDocument(ArchivedTag) {}

  std::int32_t state() const { return state_; }
  void setState(std::int32_t state) { state_ = state; }
  const std::string& historicDocumentId() const { return historicDocumentId_; }
  void setHistoricDocumentId(std::string id) { historicDocumentId_ = std::move(id); }
  // The line shown under the document's name; none when empty.
  const std::optional<std::string>& historicDocumentCustomTitle() const { return historicDocumentCustomTitle_; }
  void setHistoricDocumentCustomTitle(std::optional<std::string> title) {
    historicDocumentCustomTitle_ = std::move(title);
  }
  const std::string& answerStoreIdentifier() const { return answerStoreIdentifier_; }
  void setAnswerStoreIdentifier(std::string identifier) { answerStoreIdentifier_ = std::move(identifier); }
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  void setFolderDocumentObjectId(std::optional<std::string> id) { folderDocumentObjectId_ = std::move(id); }
  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  void setDocument(std::shared_ptr<ZuDocument> document) { document_ = std::move(document); }
  const std::optional<time_point>& lastUpdateTime() const { return lastUpdateTime_; }
  void setLastUpdateTime(std::optional<time_point> time) { lastUpdateTime_ = time; }

  // Replaces every answer of the record's folder with these, one file per
  // code (the last of a code stays). The record keeps no list of them.
  // False when a write fails: the old answers that were not replaced stay.
  bool setDocumentElementInputAnswers(const std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>& answers) const;

  // The title the next history records take, from the user defaults.
  static std::optional<std::string> getHistoricDocumentCustomTitle();
  static void setHistoricDocumentCustomTitleForAll(const std::optional<std::string>& title);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuHistoricDocument"; }
  // A missing or mistyped key reads as 0, "" or none.
  static std::shared_ptr<ZuHistoricDocument> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::int32_t state_ = kSaved;
  std::string historicDocumentId_;
  std::optional<std::string> historicDocumentCustomTitle_;
  std::string answerStoreIdentifier_;
  std::optional<std::string> folderDocumentObjectId_;
  std::shared_ptr<ZuDocument> document_;
  std::optional<time_point> lastUpdateTime_;
};
