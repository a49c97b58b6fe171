/*
 * Ties an emoji's tag to its image and drawn size, and turns emojis in a text back into tags.
 * Layout asks for the bounds, which come from scaleImageSizeToWidth(). In the other direction
 * textWithTags() finds each attachment mark, asks emojiAtIndex() whether an emoji stands there,
 * and puts the tag in its place.
 */
#include "ui/EmojiTextAttachment.h"

#include "platform/uikit/UIImage.h"
#include "ui/ZuEmojiManager.h"

EmojiTextAttachment::EmojiTextAttachment(std::string emojiTag, double emojiSize)
    : emojiTag_(std::move(emojiTag)), emojiSize_(emojiSize) {
  // Reads the member, since the parameter has been moved from.
  setImageNamed(ZuEmojiManager::imageNameForTag(emojiTag_));
}

CGRect EmojiTextAttachment::attachmentBoundsForTextContainerProposedLineFragmentGlyphPositionCharacterIndex(
    CGRect /*proposedLineFragment*/, CGPoint /*glyphPosition*/, std::size_t /*characterIndex*/) const {
  return scaleImageSizeToWidth(emojiSize_);
}

CGRect EmojiTextAttachment::scaleImageSizeToWidth(double width) const {
  const CGSize size = image() ? image()->size() : CGSizeZero;
  // A missing or empty image shows nothing rather than dividing by zero.
  if (size.width <= 0) return {0, -3.5, 0, 0};
  // An image of 32 x 24 at width 16 gets scale 0.5 and is laid out 16 x 12.
  const double scale = width / size.width;
  return {0, -3.5, size.width * scale, size.height * scale};
}

std::shared_ptr<EmojiTextAttachment> EmojiTextAttachment::emojiAtIndex(const NSAttributedString& text,
                                                                       std::size_t index) {
  if (index >= text.length()) return nullptr;
  // The cast gives null for another kind of attachment as well as for none.
  return std::dynamic_pointer_cast<EmojiTextAttachment>(text.attributesAtIndex(index).attachment);
}

NSAttributedString EmojiTextAttachment::textWithTags(const NSAttributedString& text, bool parentheses) {
  // Only the copy is edited; text is the one searched. At position 0 the search must stop, since
  // at - 1 would wrap round and start again from the end.
  NSMutableAttributedString copy(text);
  const std::string mark = NSTextAttachment::kAttachmentCharacter;
  // From the end, so the positions still to visit do not move.
  for (std::size_t at = text.string().rfind(mark); at != std::string::npos;
       at = at == 0 ? std::string::npos : text.string().rfind(mark, at - 1)) {
    if (auto emoji = emojiAtIndex(text, at)) {
      NSAttributes plain = text.attributesAtIndex(at);
      // The tag keeps the other attributes of the mark, but must not carry the attachment itself.
      plain.attachment.reset();
      const std::string tag = parentheses ? "(" + emoji->emojiTag() + ")" : emoji->emojiTag();
      copy.replaceCharactersInRangeWithAttributedString({at, mark.size()}, NSAttributedString(tag, plain));
    }
  }
  return copy;
}

std::string EmojiTextAttachment::getPlainString(const NSAttributedString& text) {
  return textWithTags(text, false).string();
}
