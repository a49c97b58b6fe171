#pragma once
// EmojiTextAttachment: one emoji in a text: its tag and the width it is
// drawn at, with the bundle image of the tag. It is laid out that wide,
// keeping the image's aspect ratio, 3.5 points below the baseline.
//
//   auto smile = std::make_shared<EmojiTextAttachment>("LS", 16);
//   text.insertAttributedStringAtIndex(NSAttributedString::attributedStringWithAttachment(smile), 4);
//   EmojiTextAttachment::getPlainString(text);   // "see LS now"

#include <string>

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSTextAttachment.h"

class EmojiTextAttachment : public NSTextAttachment {
 public:
  // The image is the bundle's "selwykicon_<tag>.png"; none when missing.
  EmojiTextAttachment(std::string emojiTag, double emojiSize);

  const std::string& emojiTag() const { return emojiTag_; }
  double emojiSize() const { return emojiSize_; }

  CGRect attachmentBoundsForTextContainerProposedLineFragmentGlyphPositionCharacterIndex(
      CGRect proposedLineFragment, CGPoint glyphPosition, std::size_t characterIndex) const override;
  // x 0, y -3.5, `width` wide with the image's aspect ratio; 0 x 0 without an image.
  CGRect scaleImageSizeToWidth(double width) const;

  // The emoji at the byte `index` of `text`, or none.
  static std::shared_ptr<EmojiTextAttachment> emojiAtIndex(const NSAttributedString& text, std::size_t index);
  // The text with every emoji written as its tag, with or without parentheses.
  static NSAttributedString textWithTags(const NSAttributedString& text, bool parentheses);
  // The text with every emoji written as its bare tag ("a LS b").
  static std::string getPlainString(const NSAttributedString& text);

 private:
  std::string emojiTag_;
  double emojiSize_;
};
