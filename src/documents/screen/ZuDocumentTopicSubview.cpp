#include "documents/screen/ZuDocumentTopicSubview.h"

#include "documents/ZuDocumentVisibilityExpression.h"

ZuDocumentTopicSubview::ZuDocumentTopicSubview(CGRect frame, std::int32_t elementType, std::int32_t propertyType,
                                               std::string inputPropertyCode, std::string insertPropertyValue,
                                               bool isCustomView, Expressions visibilityExpressions)
    : UIView(frame),
      elementType_(elementType),
      propertyType_(propertyType),
      inputPropertyCode_(std::move(inputPropertyCode)),
      insertPropertyValue_(std::move(insertPropertyValue)),
      isCustomView_(isCustomView),
      visibilityExpressions_(std::move(visibilityExpressions)) {}

std::shared_ptr<ZuDocumentTopicSubview> ZuDocumentTopicSubview::subviewWithFrameElementType(CGRect frame,
                                                                                          std::int32_t elementType) {
  return std::make_shared<ZuDocumentTopicSubview>(frame, elementType, kNoInput, "", "", false, Expressions{});
}

std::shared_ptr<ZuDocumentTopicSubview>
ZuDocumentTopicSubview::subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
    CGRect frame, std::int32_t elementType, std::int32_t propertyType, std::string inputPropertyCode,
    Expressions visibilityExpressions) {
  return std::make_shared<ZuDocumentTopicSubview>(frame, elementType, propertyType, std::move(inputPropertyCode), "",
                                                  false, std::move(visibilityExpressions));
}

std::shared_ptr<ZuDocumentTopicSubview> ZuDocumentTopicSubview::customSubviewWithFrame(CGRect frame) {
  return std::make_shared<ZuDocumentTopicSubview>(frame, kNoInput, kNoInput, "", "", true, Expressions{});
}

void ZuDocumentTopicSubview::reset() {
  visibilityExpressions_.clear();
  inputPropertyCode_.clear();
  insertPropertyValue_.clear();
  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();
}

std::string ZuDocumentTopicSubview::debugAttributes() const {
  return " element=" + std::to_string(elementType_) + UIView::debugAttributes();
}
