/*
 * Chooses the unit class for a display element by its type number and holds the two base
 * constructors for such units. The factory hands the element and width, and for most kinds the
 * context, to the chosen class's static builder and returns the result unchanged. Null can
 * therefore come from the default branch or from a builder, and the caller has to test for it.
 * Both constructors fill the topic subview from the element and then set its location.
 */
#include "documents/screen/ZuDocumentElementUnit.h"

#include <utility>

#include "documents/ZuDocumentElement.h"
#include "documents/screen/ZuDocumentFileLinkUnit.h"
#include "documents/screen/ZuDocumentGraphUnit.h"
#include "documents/screen/ZuDocumentHeaderUnit.h"
#include "documents/screen/ZuDocumentImageUnit.h"
#include "documents/screen/ZuDocumentLineUnit.h"
#include "documents/screen/ZuDocumentSpacerUnit.h"
#include "documents/screen/ZuDocumentTextUnit.h"
#include "documents/screen/ZuDocumentUrlUnit.h"
#include "documents/screen/ZuDocumentVideoUnit.h"
#include "documents/screen/ZuDocumentYouTubeUnit.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"

// For units that take no answer: kNoInput and the empty code say so to the base class. The
// visibility rules come from the caller, so a subclass may pass others than the element's own.
ZuDocumentElementUnit::ZuDocumentElementUnit(const ZuDocumentElement& element, CGRect frame,
                                             Expressions visibilityExpressions)
    : ZuDocumentTopicSubview(frame, element.documentElementType(), kNoInput, "", "", false,
                             std::move(visibilityExpressions)) {
  setDocumentElementLocation(element.documentElementLocation());
}

// For units tied to a property. Here the rules are read from the element itself, so a subclass
// cannot replace them through this constructor.
ZuDocumentElementUnit::ZuDocumentElementUnit(const ZuDocumentElement& element, CGRect frame, std::int32_t propertyType,
                                             std::string inputPropertyCode)
    : ZuDocumentTopicSubview(frame, element.documentElementType(), propertyType, std::move(inputPropertyCode), "",
                             false, element.visibilityExpressions()) {
  setDocumentElementLocation(element.documentElementLocation());
}

std::shared_ptr<ZuDocumentElementUnit> ZuDocumentElementUnit::unitWithElementContextWidth(
    const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width) {
  switch (element.documentElementType()) {
    case ZuDocumentElementKind::kHeader:
      return ZuDocumentHeaderUnit::addHeaderToViewElement(element, context, width);
    case ZuDocumentElementKind::kText:
      return ZuDocumentTextUnit::addTextToViewElement(element, context, width);
    case ZuDocumentElementKind::kImage:
      return ZuDocumentImageUnit::addImageToViewElement(element, context, width);
    // Spacers and lines are built from the element and width alone, so their builders get no
    // context.
    case ZuDocumentElementKind::kSpacer:
      return ZuDocumentSpacerUnit::addSpacerToViewElement(element, width);
    case ZuDocumentElementKind::kLine:
      return ZuDocumentLineUnit::addLineToViewElement(element, width);
    case ZuDocumentElementKind::kUrl:
      return ZuDocumentUrlUnit::addUrlToViewElement(element, context, width);
    case ZuDocumentElementKind::kYouTube:
      return ZuDocumentYouTubeUnit::addYouTubeVideoToViewElement(element, context, width);
    case ZuDocumentElementKind::kVideo:
      return ZuDocumentVideoUnit::addVideoToViewElement(element, context, width);
    case ZuDocumentElementKind::kGraph:
      return ZuDocumentGraphUnit::addGraphToViewElement(element, context, width);
    case ZuDocumentElementKind::kFileLink:
      return ZuDocumentFileLinkUnit::addFileLinkToViewElement(element, context, width);
    // Any number without a case ends here, including negative and unknown ones, so an unexpected
    // element is skipped by the caller and does not stop the page. A new kind needs its own case
    // above.
    default:
      // Kinds without a unit yet, and kinds that draw nothing (audio).
      return nullptr;
  }
}
