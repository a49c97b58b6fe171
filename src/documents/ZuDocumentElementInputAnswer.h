#pragma once
// ZuDocumentElementInputAnswer: the answer to one input of a document (the
// text, date or bytes entered, with a copy of the input's kind, requirement
// and name), or an input list: the list's answer holds one item answer per
// list item, and each item answer the answers of the item's inputs.
//
//   auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Weight", 0, 0, 1, 4, "Weight", element, property);
//   answer->setInputAnswerValue("72,5");
//   answer->getValueAsString();   // "72.5": what the server receives
//
// Read and changed on the main thread; the answer store archives it after
// every change.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuDocumentElement;
class ZuDocumentProperty;

class ZuDocumentElementInputAnswer : public NSCoding {
  // Only the archive reader builds an answer field by field.
  struct ArchivedTag {
    explicit ArchivedTag() = default;
  };

 public:
  using time_point = std::chrono::system_clock::time_point;
  using Answers = std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>;

  // The kind, topic index and name of an input-list item's answer.
  static constexpr std::int32_t kInputListItemPropertyType = 99999;
  static constexpr std::int32_t kInputListItemTopicIndex = -1;
  static constexpr const char* kInputListItemPropertyName = "Input list item";

  // The display text "" and no sub-answers; the topic index is the first of
  // the topic indexes.
  ZuDocumentElementInputAnswer(std::string typeCode, std::int32_t topicIndex, std::int32_t tag,
                               std::int32_t requirementType, std::int32_t propertyType, std::string propertyName,
                               std::shared_ptr<ZuDocumentElement> documentElement,
                               std::shared_ptr<ZuDocumentProperty> documentProperty);
  explicit ZuDocumentElementInputAnswer(ArchivedTag) {}

  // The property code answered (an input-list item's own GUID).
  const std::string& inputAnswerTypeCode() const { return inputAnswerTypeCode_; }
  std::int32_t inputAnswerTopicIndex() const { return inputAnswerTopicIndex_; }
  // Every topic in which the property occurs, none twice.
  const std::vector<std::int32_t>& inputAnswerTopicIndexes() const { return inputAnswerTopicIndexes_; }
  std::int32_t inputAnswerTag() const { return inputAnswerTag_; }
  void setInputAnswerTag(std::int32_t tag) { inputAnswerTag_ = tag; }
  // 1 mandatory.
  std::int32_t inputAnswerRequirementType() const { return inputAnswerRequirementType_; }
  void setInputAnswerRequirementType(std::int32_t type) { inputAnswerRequirementType_ = type; }
  // The input kind, 1 to 13; kInputListItemPropertyType for list items.
  std::int32_t inputAnswerPropertyType() const { return inputAnswerPropertyType_; }
  void setInputAnswerPropertyType(std::int32_t type) { inputAnswerPropertyType_ = type; }
  const std::string& inputAnswerPropertyName() const { return inputAnswerPropertyName_; }
  void setInputAnswerPropertyName(std::string name) { inputAnswerPropertyName_ = std::move(name); }
  const std::shared_ptr<ZuDocumentElement>& inputAnswerDocumentElement() const { return inputAnswerDocumentElement_; }
  void setInputAnswerDocumentElement(std::shared_ptr<ZuDocumentElement> element) {
    inputAnswerDocumentElement_ = std::move(element);
  }
  const std::shared_ptr<ZuDocumentProperty>& inputAnswerDocumentProperty() const {
    return inputAnswerDocumentProperty_;
  }
  void setInputAnswerDocumentProperty(std::shared_ptr<ZuDocumentProperty> property) {
    inputAnswerDocumentProperty_ = std::move(property);
  }
  // The least and greatest number of choices of a multiple select.
  std::int32_t inputAnswerMinimumCount() const { return inputAnswerMinimumCount_; }
  void setInputAnswerMinimumCount(std::int32_t count) { inputAnswerMinimumCount_ = count; }
  std::int32_t inputAnswerMaximumCount() const { return inputAnswerMaximumCount_; }
  void setInputAnswerMaximumCount(std::int32_t count) { inputAnswerMaximumCount_ = count; }
  // The answer as text; a multiple select's values joined by ",".
  const std::optional<std::string>& inputAnswerValue() const { return inputAnswerValue_; }
  void setInputAnswerValue(std::optional<std::string> value) { inputAnswerValue_ = std::move(value); }
  // The items of an input list, or the answers of one item.
  const Answers& inputAnswerValues() const { return inputAnswerValues_; }
  void setInputAnswerValues(Answers answers) { inputAnswerValues_ = std::move(answers); }
  // The descriptor of bytes held on the server ("binaryid:...,binarysize:..."),
  // always lower-cased.
  const std::optional<std::string>& inputAnswerBinaryValue() const { return inputAnswerBinaryValue_; }
  void setInputAnswerBinaryValue(std::optional<std::string> descriptor);
  // The version of the bytes in inputAnswerValueAsData.
  std::int64_t inputAnswerBinaryVersion() const { return inputAnswerBinaryVersion_; }
  void setInputAnswerBinaryVersion(std::int64_t version) { inputAnswerBinaryVersion_ = version; }
  // The bytes were changed on the device and wait for upload.
  bool inputAnswerBinaryIsDirty() const { return inputAnswerBinaryIsDirty_; }
  void setInputAnswerBinaryIsDirty(bool dirty) { inputAnswerBinaryIsDirty_ = dirty; }
  const std::optional<time_point>& inputAnswerValueAsDate() const { return inputAnswerValueAsDate_; }
  void setInputAnswerValueAsDate(std::optional<time_point> date) { inputAnswerValueAsDate_ = date; }
  const std::optional<Bytes>& inputAnswerValueAsData() const { return inputAnswerValueAsData_; }
  void setInputAnswerValueAsData(std::optional<Bytes> data) { inputAnswerValueAsData_ = std::move(data); }
  // The bytes as first loaded for a record.
  const std::optional<Bytes>& inputAnswerOriginalValueAsData() const { return inputAnswerOriginalValueAsData_; }
  void setInputAnswerOriginalValueAsData(std::optional<Bytes> data) {
    inputAnswerOriginalValueAsData_ = std::move(data);
  }
  // The text shown for the answer (a multiple select's names joined by ", ").
  const std::string& inputAnswerDisplayValue() const { return inputAnswerDisplayValue_; }
  void setInputAnswerDisplayValue(std::string text) { inputAnswerDisplayValue_ = std::move(text); }
  const std::string& inputAnswerStringTypeConstraint() const { return inputAnswerStringTypeConstraint_; }
  void setInputAnswerStringTypeConstraint(std::string constraint) {
    inputAnswerStringTypeConstraint_ = std::move(constraint);
  }

  // The text the server receives for the answer: the descriptor or the
  // bytes in hexadecimal, else the value text (a float's "," turned into
  // "."), else the date as the kind's wire text; none when it has none.
  std::optional<std::string> getValueAsString() const;
  // Whether getValueAsString gives a text that is not empty.
  bool hasValue() const;
  // The display text, else the value text, when not empty; none otherwise.
  std::optional<std::string> getDisplayValue() const;
  // The pairs of the descriptor by key; empty without a "binaryid".
  std::map<std::string, std::string> getBinaryValueDict() const;

  bool hasTopicIndex(std::int32_t index) const;
  // Adds the index unless it is there already.
  void addTopicIndex(std::int32_t index);

  // The first sub-answer of `code`; null when none.
  std::shared_ptr<ZuDocumentElementInputAnswer> getInputAnswerWithPropertyTypeCode(std::string_view code) const;
  // Appends the answer; null is ignored.
  void addInputAnswer(std::shared_ptr<ZuDocumentElementInputAnswer> answer);
  // Out-of-range indexes, negative ones included, remove nothing.
  void removeInputAnswerAtIndex(std::int64_t index);
  // Null for an index out of range.
  std::shared_ptr<ZuDocumentElementInputAnswer> getInputAnswerValueAtIndex(std::int64_t index) const;

  // Resets the sub-answers, then drops them and clears element, property,
  // code, topic indexes, name, value, descriptor, date, bytes, display text
  // and string constraint.
  void reset();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentElementInputAnswer"; }
  // A missing or mistyped key reads as "", 0, NO, none or an empty list.
  static std::shared_ptr<ZuDocumentElementInputAnswer> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string inputAnswerTypeCode_;
  std::int32_t inputAnswerTopicIndex_ = 0;
  std::vector<std::int32_t> inputAnswerTopicIndexes_;
  std::int32_t inputAnswerTag_ = 0;
  std::int32_t inputAnswerRequirementType_ = 0;
  std::int32_t inputAnswerPropertyType_ = 0;
  std::string inputAnswerPropertyName_;
  std::shared_ptr<ZuDocumentElement> inputAnswerDocumentElement_;
  std::shared_ptr<ZuDocumentProperty> inputAnswerDocumentProperty_;
  std::int32_t inputAnswerMinimumCount_ = 0;
  std::int32_t inputAnswerMaximumCount_ = 0;
  std::optional<std::string> inputAnswerValue_;
  Answers inputAnswerValues_;
  std::optional<std::string> inputAnswerBinaryValue_;
  std::int64_t inputAnswerBinaryVersion_ = 0;
  bool inputAnswerBinaryIsDirty_ = false;
  std::optional<time_point> inputAnswerValueAsDate_;
  std::optional<Bytes> inputAnswerValueAsData_;
  std::optional<Bytes> inputAnswerOriginalValueAsData_;
  std::string inputAnswerDisplayValue_;
  std::string inputAnswerStringTypeConstraint_;
};
