#pragma once
// ZuDocumentTopic: one topic of a document: a page of elements, or, by its
// type code, a configuration, list or map topic that is no page.
//
//   auto page = std::make_shared<ZuDocumentTopic>("Start", "", 0, "", elements, links, 0, rules);
//   page->setDocumentTopicBackgroundImageLoaded(true);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuDocumentElement;
class ZuDocumentLink;
class ZuDocumentVisibilityExpression;

class ZuDocumentTopic : public NSCoding {
  // Only the archive reader builds a topic field by field.
  struct ArchivedTag {
    explicit ArchivedTag() = default;
  };

 public:
  using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;
  using Links = std::vector<std::shared_ptr<ZuDocumentLink>>;
  using Expressions = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;

  // The rule code by which a topic asks to be shown only with visible inputs.
  static constexpr const char* kTopicHasActiveInputProperties = "TopicHasActiveInputProperties";

  // A new GUID as id; the background image not loaded.
  ZuDocumentTopic(std::string documentTopicName, std::string documentTopicTypeCode,
                  std::int32_t documentTopicBackgroundDisplayMode, std::string documentTopicBackgroundImageId,
                  Elements documentElements, Links documentLinks, std::int32_t documentLinkDisplayMode,
                  Expressions visibilityExpressions);
  explicit ZuDocumentTopic(ArchivedTag) {}

  const std::string& documentTopicId() const { return documentTopicId_; }
  const std::string& documentTopicName() const { return documentTopicName_; }
  // "config", "list" and "map" (any case) mark topics that are no pages.
  const std::string& documentTopicTypeCode() const { return documentTopicTypeCode_; }
  std::int32_t documentTopicBackgroundDisplayMode() const { return documentTopicBackgroundDisplayMode_; }
  const std::string& documentTopicBackgroundImageId() const { return documentTopicBackgroundImageId_; }
  bool documentTopicBackgroundImageLoaded() const { return documentTopicBackgroundImageLoaded_; }
  void setDocumentTopicBackgroundImageLoaded(bool loaded) { documentTopicBackgroundImageLoaded_ = loaded; }
  const Elements& documentElements() const { return documentElements_; }
  const Links& documentLinks() const { return documentLinks_; }
  std::int32_t documentLinkDisplayMode() const { return documentLinkDisplayMode_; }
  const Expressions& visibilityExpressions() const { return visibilityExpressions_; }

  // Whether the "config" type code, compared lower-cased, marks the topic.
  bool isConfigTopic() const;
  // Whether one of the topic's own rule nodes tests
  // kTopicHasActiveInputProperties.
  bool hasTopicHasActiveInputPropertiesVisibilityExpression() const;

  // Clears id, name, type code and image id, resets elements, links and rule
  // nodes and drops the three lists.
  void reset();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentTopic"; }
  // A missing or mistyped key reads as "", 0, NO or an empty list.
  static std::shared_ptr<ZuDocumentTopic> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string documentTopicId_;
  std::string documentTopicName_;
  std::string documentTopicTypeCode_;
  std::int32_t documentTopicBackgroundDisplayMode_ = 0;
  std::string documentTopicBackgroundImageId_;
  bool documentTopicBackgroundImageLoaded_ = false;
  Elements documentElements_;
  Links documentLinks_;
  std::int32_t documentLinkDisplayMode_ = 0;
  Expressions visibilityExpressions_;
};
