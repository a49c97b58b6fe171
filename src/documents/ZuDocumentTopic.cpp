/*
 * Builds, queries, empties and archives one topic with its elements, links and visibility rules. A
 * topic comes about in two ways: the public constructor gives it a fresh id, while initWithCoder
 * fills an empty object key by key with what encodeWithCoder wrote. Both archive methods depend on
 * the same key strings, and the two queries read only the type code and the rule list.
 */
#include "documents/ZuDocumentTopic.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/internal/model/ZuDocumentCoding.h"
#include "documents/internal/model/ZuDocumentReset.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSString.h"

namespace {

// Runs at static initialisation and ties initWithCoder to the same string className() returns, so
// the two have to change together.
const NSKeyedUnarchiver::Registration kZuDocumentTopic("ZuDocumentTopic", &ZuDocumentTopic::initWithCoder);

}  // namespace

// The id is generated here and is no parameter, so two topics built from equal arguments still
// have different ids.
ZuDocumentTopic::ZuDocumentTopic(std::string documentTopicName, std::string documentTopicTypeCode,
                                 std::int32_t documentTopicBackgroundDisplayMode,
                                 std::string documentTopicBackgroundImageId, Elements documentElements,
                                 Links documentLinks, std::int32_t documentLinkDisplayMode,
                                 Expressions visibilityExpressions)
    : documentTopicId_(NSString::createGUID()),
      documentTopicName_(std::move(documentTopicName)),
      documentTopicTypeCode_(std::move(documentTopicTypeCode)),
      documentTopicBackgroundDisplayMode_(documentTopicBackgroundDisplayMode),
      documentTopicBackgroundImageId_(std::move(documentTopicBackgroundImageId)),
      documentElements_(std::move(documentElements)),
      documentLinks_(std::move(documentLinks)),
      documentLinkDisplayMode_(documentLinkDisplayMode),
      visibilityExpressions_(std::move(visibilityExpressions)) {}

bool ZuDocumentTopic::isConfigTopic() const {
  // Lower-casing first lets "Config" and "CONFIG" match as well; an empty type code gives false.
  return NSString::lowercaseString(documentTopicTypeCode_) == "config";
}

bool ZuDocumentTopic::hasTopicHasActiveInputPropertiesVisibilityExpression() const {
  for (const auto& expression : visibilityExpressions_) {
    // Null entries are skipped, and the first match ends the search.
    if (expression && expression->expressionPropertyCode() == kTopicHasActiveInputProperties) return true;
  }
  return false;
}

void ZuDocumentTopic::reset() {
  documentTopicId_.clear();
  documentTopicName_.clear();
  documentTopicTypeCode_.clear();
  documentTopicBackgroundImageId_.clear();
  // The entries are reset while the lists still hold them: once a list is cleared, this topic can
  // no longer reach them. The pointers are shared, so clearing alone would leave an element held
  // elsewhere untouched. Both display modes and the image-loaded flag keep their values.
  ZuDocumentReset::resetEach(documentElements_);
  ZuDocumentReset::resetEach(documentLinks_);
  ZuDocumentReset::resetEach(visibilityExpressions_);
  documentElements_.clear();
  documentLinks_.clear();
  visibilityExpressions_.clear();
}

// initWithCoder reads each value back under the same string; a key renamed on one side only comes
// back as its default.
void ZuDocumentTopic::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(documentTopicId_, "documentTopicId");
  coder.encodeObjectForKey(documentTopicName_, "documentTopicName");
  coder.encodeObjectForKey(documentTopicTypeCode_, "documentTopicTypeCode");
  coder.encodeInt32ForKey(documentTopicBackgroundDisplayMode_, "documentTopicBackgroundDisplayMode");
  coder.encodeObjectForKey(documentTopicBackgroundImageId_, "documentTopicBackgroundImageId");
  coder.encodeBoolForKey(documentTopicBackgroundImageLoaded_, "documentTopicBackgroundImageLoaded");
  coder.encodeObjectForKey(documentElements_, "documentElements");
  coder.encodeObjectForKey(documentLinks_, "documentLinks");
  coder.encodeInt32ForKey(documentLinkDisplayMode_, "documentLinkDisplayMode");
  coder.encodeObjectForKey(visibilityExpressions_, "visibilityExpressions");
}

std::shared_ptr<ZuDocumentTopic> ZuDocumentTopic::initWithCoder(NSKeyedUnarchiver& coder) {
  // Starts from the tag constructor because the public one would generate a new id; the archived
  // id is assigned instead, so a topic keeps its identity through a round trip.
  auto topic = std::make_shared<ZuDocumentTopic>(ArchivedTag());
  topic->documentTopicId_ = ZuDocumentCoding::decodeText(coder, "documentTopicId");
  topic->documentTopicName_ = ZuDocumentCoding::decodeText(coder, "documentTopicName");
  topic->documentTopicTypeCode_ = ZuDocumentCoding::decodeText(coder, "documentTopicTypeCode");
  topic->documentTopicBackgroundDisplayMode_ = coder.decodeInt32ForKey("documentTopicBackgroundDisplayMode");
  topic->documentTopicBackgroundImageId_ = ZuDocumentCoding::decodeText(coder, "documentTopicBackgroundImageId");
  topic->documentTopicBackgroundImageLoaded_ = coder.decodeBoolForKey("documentTopicBackgroundImageLoaded");
  topic->documentElements_ = coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentElement>("documentElements");
  topic->documentLinks_ = coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentLink>("documentLinks");
  topic->documentLinkDisplayMode_ = coder.decodeInt32ForKey("documentLinkDisplayMode");
  topic->visibilityExpressions_ =
      coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentVisibilityExpression>("visibilityExpressions");
  return topic;
}
