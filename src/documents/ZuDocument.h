#pragma once
// ZuDocument: a page or form that the organisation publishes: its topics in
// page order, the bookkeeping of the stores that keep it (read mark, dates,
// record, rule, answer store, last send failure) and the operations several
// subsystems share (configuration values, refresh rule, record values
// against answers, multiple-select names).
//
//   auto document = std::make_shared<ZuDocument>("{FD1}", "Intake", "{F1}", "ORG", "Intake form", "Form", 3,
//                                                published, topics, 2);
//   document->getConfigDocumentPropertyValueWithDocumentPropertyCode("Persist");
//   document->setUserOpened();
//
// Documents are built on a background queue and afterwards read and changed
// on the main thread only.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "platform/foundation/ZuException.h"

class NSKeyedUnarchiver;
class ZuDocumentElementInputAnswer;
class ZuDocumentTopic;
class ZuFolderDocumentObjectPropertyValue;

class ZuDocument : public NSCoding {
  // Only the archive reader builds a document field by field.
  struct ArchivedTag {
    explicit ArchivedTag() = default;
  };

 public:
  using time_point = std::chrono::system_clock::time_point;
  using Topics = std::vector<std::shared_ptr<ZuDocumentTopic>>;
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;
  using InputAnswers = std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>;

  // The language of a document for which the server gives none.
  static constexpr std::int32_t kNoLanguage = 99999;

  // The full initialiser: a new GUID as document id, not opened, no dates,
  // record id, rule code and answer store "".
  ZuDocument(std::string folderDocumentId, std::string documentCode, std::string documentFolderId,
             std::string documentOrganisationCode, std::string documentName, std::string documentTypeCode,
             std::int32_t documentVersionNumber, time_point documentVersionPublishTime, Topics documentTopics,
             std::int32_t documentTypeCompletionMode, std::int32_t documentTypeDirection,
             std::int32_t documentLanguage, std::string documentTypeLabelBackgroundColor,
             std::string documentTypeLabelCode, std::int32_t documentTypeTopicHeaderViewMode,
             std::string documentTypeMapMarkerCode);
  // Completion mode 0, language 0, header view mode 0, no label or marker.
  ZuDocument(std::string folderDocumentId, std::string documentCode, std::string documentFolderId,
             std::string documentOrganisationCode, std::string documentName, std::string documentTypeCode,
             std::int32_t documentVersionNumber, time_point documentVersionPublishTime, Topics documentTopics,
             std::int32_t documentTypeDirection);
  // A document known by code only (a document query's): no folder document,
  // folder or organisation, direction 2.
  ZuDocument(std::string documentCode, std::string documentName, std::string documentTypeCode,
             std::int32_t documentVersionNumber, time_point documentVersionPublishTime, Topics documentTopics);
  explicit ZuDocument(ArchivedTag) {}

  // "" for a document known by code only.
  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::string& documentId() const { return documentId_; }
  const std::string& documentCode() const { return documentCode_; }
  const std::string& documentFolderId() const { return documentFolderId_; }
  const std::string& documentOrganisationCode() const { return documentOrganisationCode_; }
  const std::string& documentName() const { return documentName_; }
  const std::string& documentTypeCode() const { return documentTypeCode_; }
  std::int32_t documentVersionNumber() const { return documentVersionNumber_; }
  void setDocumentVersionNumber(std::int32_t version) { documentVersionNumber_ = version; }
  const std::optional<time_point>& documentVersionPublishTime() const { return documentVersionPublishTime_; }
  void setDocumentVersionPublishTime(std::optional<time_point> time) { documentVersionPublishTime_ = time; }
  const Topics& documentTopics() const { return documentTopics_; }
  void setDocumentTopics(Topics topics) { documentTopics_ = std::move(topics); }
  bool documentUserOpened() const { return documentUserOpened_; }
  void setDocumentUserOpened(bool opened) { documentUserOpened_ = opened; }
  const std::optional<time_point>& documentUserOpenedDate() const { return documentUserOpenedDate_; }
  void setDocumentUserOpenedDate(std::optional<time_point> date) { documentUserOpenedDate_ = date; }
  const std::optional<time_point>& documentCreateDate() const { return documentCreateDate_; }
  void setDocumentCreateDate(std::optional<time_point> date) { documentCreateDate_ = date; }
  const std::optional<time_point>& documentVisibleFromDate() const { return documentVisibleFromDate_; }
  void setDocumentVisibleFromDate(std::optional<time_point> date) { documentVisibleFromDate_ = date; }
  // 0 none; any other value re-runs visibility on every answer change.
  std::int32_t documentTypeCompletionMode() const { return documentTypeCompletionMode_; }
  // 1 or 2.
  std::int32_t documentTypeDirection() const { return documentTypeDirection_; }
  void setDocumentTypeDirection(std::int32_t direction) { documentTypeDirection_ = direction; }
  std::int32_t documentLanguage() const { return documentLanguage_; }
  // A decimal colour value as text.
  const std::string& documentTypeLabelBackgroundColor() const { return documentTypeLabelBackgroundColor_; }
  const std::string& documentTypeLabelCode() const { return documentTypeLabelCode_; }
  std::int32_t documentTypeTopicHeaderViewMode() const { return documentTypeTopicHeaderViewMode_; }
  const std::string& documentTypeMapMarkerCode() const { return documentTypeMapMarkerCode_; }
  bool documentIsAdvertisement() const { return documentIsAdvertisement_; }
  void setDocumentIsAdvertisement(bool advertisement) { documentIsAdvertisement_ = advertisement; }
  bool documentIsExpired() const { return documentIsExpired_; }
  void setDocumentIsExpired(bool expired) { documentIsExpired_ = expired; }
  const std::string& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  void setFolderDocumentObjectId(std::string id) { folderDocumentObjectId_ = std::move(id); }
  const PropertyValues& folderDocumentObjectPropertyValues() const { return folderDocumentObjectPropertyValues_; }
  void setFolderDocumentObjectPropertyValues(PropertyValues values) {
    folderDocumentObjectPropertyValues_ = std::move(values);
  }
  const std::string& ruleCode() const { return ruleCode_; }
  void setRuleCode(std::string code) { ruleCode_ = std::move(code); }
  const std::string& answerStoreIdentifier() const { return answerStoreIdentifier_; }
  void setAnswerStoreIdentifier(std::string identifier) { answerStoreIdentifier_ = std::move(identifier); }
  const std::optional<ZuException>& sendException() const { return sendException_; }
  void setSendException(std::optional<ZuException> exception) { sendException_ = std::move(exception); }
  const std::string& historicDocumentId() const { return historicDocumentId_; }
  void setHistoricDocumentId(std::string id) { historicDocumentId_ = std::move(id); }
  const std::string& fileSharingObjectId() const { return fileSharingObjectId_; }
  void setFileSharingObjectId(std::string id) { fileSharingObjectId_ = std::move(id); }

  // ---- An outbox entry's own bookkeeping
  //
  // The signature every send of the entry carries, made once when it is
  // added, so that a server recognises a repeat.
  const std::string& outboxSignature() const { return outboxSignature_; }
  void setOutboxSignature(std::string signature) { outboxSignature_ = std::move(signature); }
  // Set, with the record the server answered, as soon as the server took
  // the entry: what is left is its history and its removal, never a send.
  bool outboxDelivered() const { return outboxDelivered_; }
  const std::optional<std::string>& outboxDeliveredObjectId() const { return outboxDeliveredObjectId_; }
  void setOutboxDeliveredObjectId(std::optional<std::string> folderDocumentObjectId) {
    outboxDelivered_ = true;
    outboxDeliveredObjectId_ = std::move(folderDocumentObjectId);
  }
  // The id of the history record the delivery makes, chosen with the
  // delivered mark (an entry from a reopened record updates that one).
  const std::string& outboxHistoricDocumentId() const { return outboxHistoricDocumentId_; }
  void setOutboxHistoricDocumentId(std::string id) { outboxHistoricDocumentId_ = std::move(id); }
  // The entry this one replaces while that one is still on disk.
  const std::string& replacedOutboxIdentifier() const { return replacedOutboxIdentifier_; }
  void setReplacedOutboxIdentifier(std::string identifier) { replacedOutboxIdentifier_ = std::move(identifier); }

  // A new record value per property of every input-property element that
  // stands directly in a topic, in order, holding the property's default value.
  PropertyValues getDocumentInputPropertiesAsFolderDocumentObjectPropertyValues() const;
  const PropertyValues& getFolderDocumentObjectPropertyValues() const { return folderDocumentObjectPropertyValues_; }
  // The text of the first record value with `code`; none when no value has it.
  std::optional<std::string> getFolderDocumentObjectPropertyValueWithPropertyCode(std::string_view code) const;
  // Code to value over the properties of every configuration element of
  // every topic; a later code replaces an earlier one.
  std::map<std::string, std::string> getOutputPropertiesAsDictionary() const;

  // Whether some record value has another text than the first answer of its
  // code (inputAnswerTypeCode, inputAnswerValue); an absent text equals nothing.
  bool hasDifferentFolderDocumentObjectPropertyValuesThanInputAnswers(const InputAnswers& answers) const;
  // Gives each record value the value text of the first answer of its code
  // when the texts differ; the list becomes a new list of the same values.
  void updateFolderDocumentObjectPropertyValuesWithInputAnswers(const InputAnswers& answers);
  // Whether some record value has a value of the same code in `values` with
  // another text; an absent text equals nothing.
  bool hasDifferentFolderDocumentObjectPropertyValuesThanFolderDocumentObjectPropertyValues(
      const PropertyValues& values) const;
  // Gives each record value the text of the first value of its code in
  // `values` when the texts differ; the list becomes a new list of the same
  // values.
  void updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(const PropertyValues& values);

  // The names of the chosen values of the multiple-select answer `value` of
  // the input `code`, in the answer's order, joined by ", "; "" when the
  // input or its choices cannot be found.
  std::string getMultipleSelectDisplayValueForDocumentPropertyCodeDocumentPropertyValue(std::string_view code,
                                                                                       std::string_view value) const;
  // What a row shows for the document from its "list" topics (the type code
  // in any letter case): the first "Text" property of a text element, none
  // when there is none; and the ids of their image elements, in order.
  std::optional<std::string> getListText() const;
  std::vector<std::string> getListImageElementIds() const;
  // The value of the first property `code` of a configuration element in a
  // "config" topic; "" when there is none.
  std::string getConfigDocumentPropertyValueWithDocumentPropertyCode(std::string_view code) const;
  // The rule that refreshes the record after sending: for a new record (an
  // empty id) "CreateRefreshRuleCode", for an existing one
  // "ModifyRefreshRuleCode", each falling back to "RefreshRuleCode"; the
  // last configuration property of each code counts.
  std::string getConfigRefreshRuleCodeWithFolderDocumentObjectId(std::string_view folderDocumentObjectId) const;

  // Marks the document opened now (the main run loop's wall clock).
  void setUserOpened();
  // Whether the last send failed for want of a connection: its "NSError" is
  // a URL-loading error -1001, -1003, -1004, -1005, -1006 or -1009.
  bool isSendExceptionRelatedToConnectionIssues() const;
  // Whether the exception holds, under "NSError", a connection failure of the URL loading.
  static bool isConnectionException(const ZuException& exception);
  // What a person reads of a failed send: the localised description of the
  // error held under "NSError", else the exception's reason.
  static std::string sendFailureText(const ZuException& exception);

  // Resets the topics and drops them, and clears the texts, dates, record
  // id, rule code, answer store and send failure. For documents no screen shows.
  void reset();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocument"; }
  // A missing or mistyped key reads as "", 0, NO, no date, no failure or an
  // empty list; a damaged record value is left out.
  static std::shared_ptr<ZuDocument> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string folderDocumentId_;
  std::string documentId_;
  std::string documentCode_;
  std::string documentFolderId_;
  std::string documentOrganisationCode_;
  std::string documentName_;
  std::string documentTypeCode_;
  std::int32_t documentVersionNumber_ = 0;
  std::optional<time_point> documentVersionPublishTime_;
  Topics documentTopics_;
  bool documentUserOpened_ = false;
  std::optional<time_point> documentUserOpenedDate_;
  std::optional<time_point> documentCreateDate_;
  std::optional<time_point> documentVisibleFromDate_;
  std::int32_t documentTypeCompletionMode_ = 0;
  std::int32_t documentTypeDirection_ = 0;
  std::int32_t documentLanguage_ = 0;
  std::string documentTypeLabelBackgroundColor_;
  std::string documentTypeLabelCode_;
  std::int32_t documentTypeTopicHeaderViewMode_ = 0;
  std::string documentTypeMapMarkerCode_;
  bool documentIsAdvertisement_ = false;
  bool documentIsExpired_ = false;
  std::string folderDocumentObjectId_;
  PropertyValues folderDocumentObjectPropertyValues_;
  std::string ruleCode_;
  std::string answerStoreIdentifier_;
  std::optional<ZuException> sendException_;
  std::string historicDocumentId_;
  std::string fileSharingObjectId_;
  std::string outboxSignature_;
  bool outboxDelivered_ = false;
  std::optional<std::string> outboxDeliveredObjectId_;
  std::string outboxHistoricDocumentId_;
  std::string replacedOutboxIdentifier_;
};
