/*
 * Looks up an attachment's picture by name and answers the room it takes in the text.
 */
#include "platform/uikit/NSTextAttachment.h"

#include "platform/uikit/UIImage.h"

void NSTextAttachment::setImageNamed(std::string name) {
  image_ = UIImage::imageNamed(name);
  imageName_ = std::move(name);
}

CGRect NSTextAttachment::bounds() const {
  // Bounds equal to CGRectZero count as not set, so the image's size applies.
  if (bounds_ != CGRectZero || !image_) return bounds_;
  return {0, 0, image_->size().width, image_->size().height};
}

CGRect NSTextAttachment::attachmentBoundsForTextContainerProposedLineFragmentGlyphPositionCharacterIndex(
    CGRect /*proposedLineFragment*/, CGPoint /*glyphPosition*/, std::size_t /*characterIndex*/) const {
  return bounds();
}
