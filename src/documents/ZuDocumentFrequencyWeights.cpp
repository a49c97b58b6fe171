/*
 * Chooses an advertisement by type and language and counts its showings down in a stored record. A
 * pick filters the list, draws one of the remaining at random and, when counting, writes the
 * lowered count back. A record is created only when a showing is first spent, so a missing one
 * stands for the full maximum, which is read from the document itself. No counts are held in
 * memory between calls: each check goes back to the store, and a reset clears the records of all
 * types, not only of the one asked for.
 */
#include "documents/ZuDocumentFrequencyWeights.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentFrequencyWeight.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "platform/foundation/ZuRandomSource.h"
#include "platform/foundation/ZuValue.h"
#include "runtime/NSString.h"

namespace {

// A draw from 0 to count - 1 without the bias of a plain remainder.
std::size_t uniformIndex(std::size_t count) {
  const std::uint64_t range = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
  // Draws at or above the largest multiple of count are thrown away, so that each index is reached
  // by equally many draws. With count 3, 2^32 leaves a remainder of 1, so limit is 4294967295 and
  // only that one value is drawn again. Count must not be 0; pick returns before this on an empty
  // list.
  const std::uint64_t limit = range - range % count;
  std::uint64_t draw = 0;
  do {
    draw = ZuRandomSource::shared()->random32();
  } while (draw >= limit);
  return static_cast<std::size_t>(draw % count);
}

}  // namespace

ZuDocumentFrequencyWeights::ZuDocumentFrequencyWeights(ZuFiles store, FileName fileName)
    : store_(std::move(store)), fileName_(std::move(fileName)) {}

ZuDocumentFrequencyWeights::Documents ZuDocumentFrequencyWeights::eligibleOnce(
    const Documents& advertisements, const std::string& lowerTypeCode, bool checkFrequencyWeight,
    const std::vector<std::int32_t>& documentLanguages, bool& matched) const {
  Documents eligible;
  for (const auto& document : advertisements) {
    if (!document || NSString::lowercaseString(document->documentTypeCode()) != lowerTypeCode) continue;
    const std::int32_t language = document->documentLanguage();
    if (language != ZuDocument::kNoLanguage &&
        std::find(documentLanguages.begin(), documentLanguages.end(), language) == documentLanguages.end()) {
      continue;
    }
    // Set before the showings are checked, so that the caller can tell "all used up" from "none of
    // this type and language": only the first is worth a reset.
    matched = true;
    if (checkFrequencyWeight) {
      auto record = getCurrentFrequencyWeightForDocument(document);
      const std::int32_t left = record ? record->frequencyWeight() : getMaxFrequencyWeightForDocument(document);
      if (left < 1) continue;
    }
    eligible.push_back(document);
  }
  return eligible;
}

ZuDocumentFrequencyWeights::Documents ZuDocumentFrequencyWeights::eligible(
    const Documents& advertisements, const std::string& documentTypeCode, bool checkFrequencyWeight,
    const std::vector<std::int32_t>& documentLanguages) const {
  const std::string type = NSString::lowercaseString(documentTypeCode);
  bool matched = false;
  Documents found = eligibleOnce(advertisements, type, checkFrequencyWeight, documentLanguages, matched);
  // Without the weight check a matched advertisement is always in the result, so this branch is
  // reached only when showings are counted.
  if (found.empty() && matched) {
    reset();
    found = eligibleOnce(advertisements, type, checkFrequencyWeight, documentLanguages, matched);
  }
  return found;
}

std::shared_ptr<ZuDocument> ZuDocumentFrequencyWeights::pick(const Documents& advertisements,
                                                             const std::string& documentTypeCode,
                                                             bool checkFrequencyWeight,
                                                             const std::vector<std::int32_t>& documentLanguages) const {
  const Documents found = eligible(advertisements, documentTypeCode, checkFrequencyWeight, documentLanguages);
  if (found.empty()) return nullptr;
  auto picked = found[uniformIndex(found.size())];
  if (checkFrequencyWeight) decreaseFrequencyWeight(picked);
  return picked;
}

std::vector<std::shared_ptr<ZuDocumentFrequencyWeight>> ZuDocumentFrequencyWeights::getCurrentFrequencyWeights()
    const {
  std::vector<std::shared_ptr<ZuDocumentFrequencyWeight>> records;
  for (const std::string& name : store_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // A file that does not unarchive as a record is skipped, and a folder without a listing gives
    // an empty result.
    if (auto record = store_.unarchiveObjectFromFile(name).objectOfClass<ZuDocumentFrequencyWeight>()) {
      records.push_back(std::move(record));
    }
  }
  return records;
}

std::shared_ptr<ZuDocumentFrequencyWeight> ZuDocumentFrequencyWeights::getCurrentFrequencyWeightForDocument(
    const std::shared_ptr<ZuDocument>& document) const {
  if (!document) return nullptr;
  return store_.unarchiveObjectFromFile(fileName_(*document)).objectOfClass<ZuDocumentFrequencyWeight>();
}

std::int32_t ZuDocumentFrequencyWeights::getMaxFrequencyWeightForDocument(const std::shared_ptr<ZuDocument>& document) {
  std::int32_t maximum = 1;
  if (!document) return maximum;
  for (const auto& topic : document->documentTopics()) {
    const std::string type = NSString::lowercaseString(topic->documentTopicTypeCode());
    if (type.find("fullscreen") == std::string::npos && type.find("banner") == std::string::npos) continue;
    for (const auto& element : topic->documentElements()) {
      if (element->documentElementType() != ZuDocumentElement::kConfiguration) continue;
      for (const auto& property : element->documentProperties()) {
        if (property->documentPropertyCode() != "FrequencyWeight") continue;
        maximum = static_cast<std::int32_t>(ZuValue(property->documentPropertyValue()).integerValue());
        // Leaves only this element's properties: the first match within an element counts, but
        // later elements and topics overwrite it, so elements holding 3 and then 5 give 5.
        break;
      }
    }
  }
  return maximum;
}

void ZuDocumentFrequencyWeights::decreaseFrequencyWeight(const std::shared_ptr<ZuDocument>& document) const {
  if (!document) return;
  auto record = getCurrentFrequencyWeightForDocument(document);
  if (!record) {
    record = std::make_shared<ZuDocumentFrequencyWeight>(document->documentCode(),
                                                         getMaxFrequencyWeightForDocument(document));
  }
  // With a maximum of 3 the first showing stores 2 and the third stores 0, after which
  // eligibleOnce leaves the document out until a reset.
  record->setFrequencyWeight(record->frequencyWeight() - 1);
  store_.archiveObjectToFile(record, fileName_(*document));
}

void ZuDocumentFrequencyWeights::reset() const { store_.removeAllFiles(); }
