/*
 * Holds what was entered for one input and turns it into the text for the server, the text for the
 * screen, or an archive. An answer can carry a descriptor, bytes, text and a date side by side,
 * and a fixed order of preference picks the one that is sent. List answers nest further answers,
 * which are looked up by code or by index one level at a time. The descriptor goes through a
 * lower-casing setter, on which the later parsing of its keys depends. Encoding and decoding must
 * agree on every key.
 */
#include "documents/ZuDocumentElementInputAnswer.h"

#include <algorithm>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/internal/model/ZuDocumentCoding.h"
#include "documents/internal/model/ZuDocumentReset.h"
#include "documents/internal/model/ZuDocumentText.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSData.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"

namespace {

// Registered during static initialisation under the same name that className() returns; the two
// have to change together.
const NSKeyedUnarchiver::Registration kZuDocumentElementInputAnswer("ZuDocumentElementInputAnswer",
                                                                    &ZuDocumentElementInputAnswer::initWithCoder);

// Input kinds whose texts this class reads.
constexpr std::int32_t kFloat = 4;
constexpr std::int32_t kDateTime = 8;
constexpr std::int32_t kDate = 9;
constexpr std::int32_t kTime = 10;

// Treats an absent text and an empty one alike, which lets getValueAsString pass over an emptied
// field and go on to the next source.
bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// The topic index is stored twice, as the single index and as the first entry of the list, so
// hasTopicIndex is true for it from the start. Later topics are added behind it by addTopicIndex.
ZuDocumentElementInputAnswer::ZuDocumentElementInputAnswer(std::string typeCode, std::int32_t topicIndex,
                                                           std::int32_t tag, std::int32_t requirementType,
                                                           std::int32_t propertyType, std::string propertyName,
                                                           std::shared_ptr<ZuDocumentElement> documentElement,
                                                           std::shared_ptr<ZuDocumentProperty> documentProperty)
    : inputAnswerTypeCode_(std::move(typeCode)),
      inputAnswerTopicIndex_(topicIndex),
      inputAnswerTopicIndexes_{topicIndex},
      inputAnswerTag_(tag),
      inputAnswerRequirementType_(requirementType),
      inputAnswerPropertyType_(propertyType),
      inputAnswerPropertyName_(std::move(propertyName)),
      inputAnswerDocumentElement_(std::move(documentElement)),
      inputAnswerDocumentProperty_(std::move(documentProperty)) {}

// Lower-casing covers keys and values alike: "BinaryId:AB12" is stored as "binaryid:ab12".
// getBinaryValueDict searches for the lower-case key, so writing the member directly would make it
// miss a descriptor in mixed case.
void ZuDocumentElementInputAnswer::setInputAnswerBinaryValue(std::optional<std::string> descriptor) {
  if (descriptor) descriptor = NSString::lowercaseString(*descriptor);
  inputAnswerBinaryValue_ = std::move(descriptor);
}

// The first source that applies wins: descriptor, bytes, text, then date. Sub-answers are not
// consulted, so an input list with items but no value of its own gives none here, and hasValue is
// false for it.
std::optional<std::string> ZuDocumentElementInputAnswer::getValueAsString() const {
  if (inputAnswerValueAsData_) {
    // With bytes present the method returns from this block either way: without a descriptor the
    // bytes go out as hexadecimal, and any text or date beside them is ignored.
    if (hasText(inputAnswerBinaryValue_)) return inputAnswerBinaryValue_;
    return NSData::dataToHex(*inputAnswerValueAsData_);
  }
  if (hasText(inputAnswerBinaryValue_)) return inputAnswerBinaryValue_;
  if (hasText(inputAnswerValue_)) {
    // Works on a copy, so the stored value keeps the comma as typed and getDisplayValue can still
    // show "72,5" while the server gets "72.5". Every comma is replaced, so "1,234,5" becomes
    // "1.234.5".
    std::string text = *inputAnswerValue_;
    // A decimal comma reaches the server as a point.
    if (inputAnswerPropertyType_ == kFloat) std::replace(text.begin(), text.end(), ',', '.');
    return text;
  }
  // Reached only when the text is absent or empty, so a text set beside a date takes its place.
  // The input kind picks the format, since the stored time point does not say whether the day, the
  // time or both were asked for.
  if (inputAnswerValueAsDate_) {
    switch (inputAnswerPropertyType_) {
      case kDate:
        return NSDate::toDate(*inputAnswerValueAsDate_);
      case kDateTime:
        return NSDate::toDateTime(*inputAnswerValueAsDate_);
      case kTime:
        return NSDate::toTime(*inputAnswerValueAsDate_);
      // A date on an input of another kind has no wire format here and counts as no value.
      default:
        break;
    }
  }
  return std::nullopt;
}

// Builds the whole text to test it, which for large bytes without a descriptor means a full
// hexadecimal conversion on each call.
bool ZuDocumentElementInputAnswer::hasValue() const { return hasText(getValueAsString()); }

// Dates, bytes and descriptors are not turned into text here, so an answer holding only those
// shows nothing unless its display text was set as well.
std::optional<std::string> ZuDocumentElementInputAnswer::getDisplayValue() const {
  if (!inputAnswerDisplayValue_.empty()) return inputAnswerDisplayValue_;
  if (hasText(inputAnswerValue_)) return inputAnswerValue_;
  return std::nullopt;
}

// For "binaryid:ab12,binarysize:40" the result maps "binaryid" to "ab12" and "binarysize" to "40".
// The opening test looks for "binaryid" anywhere in the text, not for a key of that name, so a
// caller should still check that the key is in the map.
std::map<std::string, std::string> ZuDocumentElementInputAnswer::getBinaryValueDict() const {
  std::map<std::string, std::string> pairs;
  if (!inputAnswerBinaryValue_ || inputAnswerBinaryValue_->find("binaryid") == std::string::npos) return pairs;
  for (std::string_view piece : ZuDocumentText::split(*inputAnswerBinaryValue_, ',')) {
    auto parts = ZuDocumentText::split(piece, ':');
    // A piece without a colon has no value and is skipped. Of a piece with several colons only the
    // first two parts are used.
    if (parts.size() < 2) continue;
    // The parts are copied into strings so that the map does not depend on the descriptor's
    // lifetime. When a key comes twice, the last value stays.
    pairs.insert_or_assign(std::string(parts[0]), std::string(parts[1]));
  }
  return pairs;
}

bool ZuDocumentElementInputAnswer::hasTopicIndex(std::int32_t index) const {
  return std::find(inputAnswerTopicIndexes_.begin(), inputAnswerTopicIndexes_.end(), index) !=
         inputAnswerTopicIndexes_.end();
}

// Keeps the list free of duplicates and in the order of first appearance: adding 2, 5 and 2 to an
// answer built for topic 2 leaves 2, 5.
void ZuDocumentElementInputAnswer::addTopicIndex(std::int32_t index) {
  if (!hasTopicIndex(index)) inputAnswerTopicIndexes_.push_back(index);
}

// Searches the direct sub-answers only. For an input list those are the items, found by their own
// codes; the answer to an input inside an item has to be asked of that item. Null entries are
// skipped because setInputAnswerValues does not filter them out.
std::shared_ptr<ZuDocumentElementInputAnswer> ZuDocumentElementInputAnswer::getInputAnswerWithPropertyTypeCode(
    std::string_view code) const {
  for (const auto& answer : inputAnswerValues_) {
    if (answer && answer->inputAnswerTypeCode_ == code) return answer;
  }
  return nullptr;
}

// Codes are not compared, so a second answer with the same code is kept too, but
// getInputAnswerWithPropertyTypeCode goes on returning the first.
void ZuDocumentElementInputAnswer::addInputAnswer(std::shared_ptr<ZuDocumentElementInputAnswer> answer) {
  if (answer) inputAnswerValues_.push_back(std::move(answer));
}

// Later answers move down by one: after removing index 1 of three, the former index 2 is found at
// 1. A caller that removes several by index should go from the highest to the lowest. Other
// holders of the removed answer keep it, as it is not reset.
void ZuDocumentElementInputAnswer::removeInputAnswerAtIndex(std::int64_t index) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= inputAnswerValues_.size()) return;
  inputAnswerValues_.erase(inputAnswerValues_.begin() + index);
}

std::shared_ptr<ZuDocumentElementInputAnswer> ZuDocumentElementInputAnswer::getInputAnswerValueAtIndex(
    std::int64_t index) const {
  // The sign is tested before the cast, as a negative index would turn into a huge unsigned
  // number. Null can also mean that the slot itself holds null.
  if (index < 0 || static_cast<std::uint64_t>(index) >= inputAnswerValues_.size()) return nullptr;
  return inputAnswerValues_[static_cast<std::size_t>(index)];
}

void ZuDocumentElementInputAnswer::reset() {
  // Sub-answers are reset while the list still holds them, so anyone else who shares one sees it
  // emptied; clearing the list first would leave nothing to reset.
  ZuDocumentReset::resetEach(inputAnswerValues_);
  inputAnswerValues_.clear();
  // The element and property are only released, not reset, because they are shared with whoever
  // passed them in. The plain numbers and the dirty flag are not touched: tag, kind, requirement,
  // counts and binary version survive, and so does the single topic index although the list is
  // emptied.
  inputAnswerDocumentElement_.reset();
  inputAnswerDocumentProperty_.reset();
  inputAnswerTypeCode_.clear();
  inputAnswerTopicIndexes_.clear();
  inputAnswerPropertyName_.clear();
  inputAnswerValue_.reset();
  inputAnswerBinaryValue_.reset();
  inputAnswerValueAsDate_.reset();
  inputAnswerValueAsData_.reset();
  inputAnswerOriginalValueAsData_.reset();
  inputAnswerDisplayValue_.clear();
  inputAnswerStringTypeConstraint_.clear();
}

// Some keys begin with "_" and others with "self.", and the element and property keys are shorter
// than their members' names. initWithCoder repeats these exact spellings, so tidying one side
// alone would lose the field on reading.
void ZuDocumentElementInputAnswer::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(inputAnswerTypeCode_, "_inputAnswerTypeCode");
  coder.encodeInt32ForKey(inputAnswerTopicIndex_, "_inputAnswerTopicIndex");
  // The 32-bit indexes are wrapped as generic values for the archive; initWithCoder reads them
  // back as 64-bit integers and narrows them again.
  coder.encodeObjectForKey(ZuValue::Array(inputAnswerTopicIndexes_.begin(), inputAnswerTopicIndexes_.end()),
                           "_inputAnswerTopicIndexes");
  coder.encodeInt32ForKey(inputAnswerTag_, "_inputAnswerTag");
  coder.encodeInt32ForKey(inputAnswerRequirementType_, "_inputAnswerRequirementType");
  coder.encodeInt32ForKey(inputAnswerPropertyType_, "_inputAnswerPropertyType");
  coder.encodeObjectForKey(inputAnswerPropertyName_, "self.inputAnswerPropertyName");
  coder.encodeObjectForKey(inputAnswerDocumentElement_, "self.inputAnswerElement");
  coder.encodeObjectForKey(inputAnswerDocumentProperty_, "self.inputAnswerProperty");
  coder.encodeInt32ForKey(inputAnswerMinimumCount_, "self.inputAnswerMinimumCount");
  coder.encodeInt32ForKey(inputAnswerMaximumCount_, "self.inputAnswerMaximumCount");
  coder.encodeObjectForKey(inputAnswerValue_, "self.inputAnswerValue");
  coder.encodeObjectForKey(inputAnswerValues_, "self.inputAnswerValues");
  coder.encodeObjectForKey(inputAnswerBinaryValue_, "self.inputAnswerBinaryValue");
  coder.encodeInt64ForKey(inputAnswerBinaryVersion_, "self.inputAnswerBinaryVersion");
  coder.encodeBoolForKey(inputAnswerBinaryIsDirty_, "self.inputAnswerBinaryIsDirty");
  coder.encodeObjectForKey(inputAnswerValueAsDate_, "self.inputAnswerValueAsDate");
  coder.encodeObjectForKey(inputAnswerValueAsData_, "self.inputAnswerValueAsData");
  coder.encodeObjectForKey(inputAnswerOriginalValueAsData_, "self.inputAnswerOriginalValueAsData");
  coder.encodeObjectForKey(inputAnswerDisplayValue_, "self.inputAnswerDisplayValue");
  coder.encodeObjectForKey(inputAnswerStringTypeConstraint_, "self.inputAnswerStringTypeConstraint");
}

// Fills an answer that starts from the member defaults. Fields decoded through the text helper
// turn a missing key into "", whereas the value, descriptor, date and bytes stay optional, so none
// and empty remain distinct for them.
std::shared_ptr<ZuDocumentElementInputAnswer> ZuDocumentElementInputAnswer::initWithCoder(NSKeyedUnarchiver& coder) {
  auto text = [&](std::string_view key) { return ZuDocumentCoding::decodeText(coder, key); };
  auto answer = std::make_shared<ZuDocumentElementInputAnswer>(ArchivedTag());
  answer->inputAnswerTypeCode_ = text("_inputAnswerTypeCode");
  answer->inputAnswerTopicIndex_ = coder.decodeInt32ForKey("_inputAnswerTopicIndex");
  // Indexes go through addTopicIndex, so repeats in the file are dropped. Without the array the
  // list stays empty; the single index read above is not added to it.
  if (auto indexes = coder.decodeObjectOfClassForKey<ZuValue::Array>("_inputAnswerTopicIndexes")) {
    for (const ZuValue& index : *indexes) {
      // Entries that are not integers give null and are skipped. A number too large for 32 bits
      // changes when narrowed, for example 4294967296 becomes 0, so the comparison fails and it is
      // left out rather than stored as a wrong topic.
      const std::int64_t* number = index.getIf<std::int64_t>();
      // Only 32-bit numbers are indexes.
      if (number && *number == static_cast<std::int32_t>(*number)) {
        answer->addTopicIndex(static_cast<std::int32_t>(*number));
      }
    }
  }
  answer->inputAnswerTag_ = coder.decodeInt32ForKey("_inputAnswerTag");
  answer->inputAnswerRequirementType_ = coder.decodeInt32ForKey("_inputAnswerRequirementType");
  answer->inputAnswerPropertyType_ = coder.decodeInt32ForKey("_inputAnswerPropertyType");
  answer->inputAnswerPropertyName_ = text("self.inputAnswerPropertyName");
  answer->inputAnswerDocumentElement_ = coder.decodeObjectOfClassForKey<ZuDocumentElement>("self.inputAnswerElement");
  answer->inputAnswerDocumentProperty_ =
      coder.decodeObjectOfClassForKey<ZuDocumentProperty>("self.inputAnswerProperty");
  answer->inputAnswerMinimumCount_ = coder.decodeInt32ForKey("self.inputAnswerMinimumCount");
  answer->inputAnswerMaximumCount_ = coder.decodeInt32ForKey("self.inputAnswerMaximumCount");
  answer->inputAnswerValue_ = coder.decodeObjectOfClassForKey<std::string>("self.inputAnswerValue");
  // Sub-answers are decoded as this same class, so a list, its items and the answers within each
  // item come back level by level.
  answer->inputAnswerValues_ =
      coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentElementInputAnswer>("self.inputAnswerValues");
  // Lower-cased again, since the file is outside input.
  answer->setInputAnswerBinaryValue(coder.decodeObjectOfClassForKey<std::string>("self.inputAnswerBinaryValue"));
  // The version and dirty flag are restored as stored, next to the bytes they describe, so the
  // state of a pending upload outlives a restart of the app.
  answer->inputAnswerBinaryVersion_ = coder.decodeInt64ForKey("self.inputAnswerBinaryVersion");
  answer->inputAnswerBinaryIsDirty_ = coder.decodeBoolForKey("self.inputAnswerBinaryIsDirty");
  answer->inputAnswerValueAsDate_ = ZuDocumentCoding::decodeDate(coder, "self.inputAnswerValueAsDate");
  answer->inputAnswerValueAsData_ = coder.decodeObjectOfClassForKey<Bytes>("self.inputAnswerValueAsData");
  answer->inputAnswerOriginalValueAsData_ =
      coder.decodeObjectOfClassForKey<Bytes>("self.inputAnswerOriginalValueAsData");
  answer->inputAnswerDisplayValue_ = text("self.inputAnswerDisplayValue");
  answer->inputAnswerStringTypeConstraint_ = text("self.inputAnswerStringTypeConstraint");
  return answer;
}
