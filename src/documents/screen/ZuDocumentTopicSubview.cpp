#include "documents/screen/ZuDocumentTopicSubview.h"

#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"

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

std::shared_ptr<ZuDocumentTopicSubview>
ZuDocumentTopicSubview::insertPropertySubviewWithFrameInsertPropertyValueVisibilityExpressions(
    CGRect frame, std::string insertPropertyValue, Expressions visibilityExpressions) {
  return std::make_shared<ZuDocumentTopicSubview>(frame, ZuDocumentElementKind::kInsertProperty, kNoInput, "",
                                                  std::move(insertPropertyValue), false,
                                                  std::move(visibilityExpressions));
}

CGFloat ZuDocumentTopicSubview::minimumOriginY() const {
  const bool plainButton = elementType_ == ZuDocumentElementKind::kButton && !isFlatButton_ && !isImageButton_;
  return plainButton ? 8 : 0;
}

CGFloat ZuDocumentTopicSubview::spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const {
  switch (elementType_) {
    case ZuDocumentElementKind::kGraph:
      return firstOfArea ? 8 : 16;
    case ZuDocumentElementKind::kFileLink:
      return 8;
    case ZuDocumentElementKind::kInputProperty:
      if (propertyType_ < 1 || propertyType_ > 10) return 0;
      if (ZuDocumentIdiom::isTablet() && next && next->elementType() == ZuDocumentElementKind::kInputProperty &&
          next->labelPosition() == 1) {
        return -1;
      }
      return 8;
    case ZuDocumentElementKind::kButton:
      return isFlatButton_ && next && next->isFlatButton() ? -1 : 0;
    default:
      return 0;
  }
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
