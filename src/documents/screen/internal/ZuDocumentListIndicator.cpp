/*
 * Makes the small view drawn before a list text, choosing its shape by list type. The y positions
 * are fixed, and both shapes end at y 20: the dot at 14 + 6, the arrow at 12 + 8.
 */
#include "documents/screen/internal/ZuDocumentListIndicator.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIView.h"
#include "settings/KemColor.h"

namespace ZuDocumentListIndicator {

std::shared_ptr<UIView> indicatorWithListTypeXTextColor(std::int32_t listType, CGFloat x,
                                                        const std::shared_ptr<UIColor>& textColor) {
  if (listType == 0 || listType == 2) {
    auto dot = std::make_shared<UIView>(CGRect{x, 14, 6, 6});
    // Half of the side of 6, which makes the square a circle.
    dot->layer()->setCornerRadius(3);
    dot->setClipsToBounds(true);
    // A missing colour is treated like black and gives grey too.
    const bool plainBlack = !textColor || *textColor == *UIColor::blackColor();
    dot->setBackgroundColor(plainBlack ? KemColor::grayTextColor() : textColor);
    return dot;
  }
  if (listType == 1) {
    auto arrow = std::make_shared<UIImageView>(CGRect{x, 12, 6, 8});
    arrow->setImage(UIImage::imageNamed("IconDocumentListArrow"));
    return arrow;
  }
  // Callers have to check for null before adding the view.
  return nullptr;
}

}  // namespace ZuDocumentListIndicator
