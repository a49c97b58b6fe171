#pragma once
// NSTextAttachment: a picture that stands in a text as one attachment
// character (kAttachmentCharacter), laid out inline with the text.
//
//   auto attachment = std::make_shared<NSTextAttachment>();
//   attachment->setImage(UIImage::imageNamed("smile.png"));
//   text.appendAttributedString(NSAttributedString::attributedStringWithAttachment(attachment));

#include <cstddef>
#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"

class UIImage;

class NSTextAttachment {
 public:
  // U+FFFC OBJECT REPLACEMENT CHARACTER, three bytes of UTF-8.
  static constexpr const char* kAttachmentCharacter = "\xEF\xBF\xBC";

  virtual ~NSTextAttachment() = default;

  const std::shared_ptr<UIImage>& image() const { return image_; }
  void setImage(std::shared_ptr<UIImage> image) {
    image_ = std::move(image);
    imageName_.clear();
  }
  // The bundle's artwork of that name (none when the bundle lacks it); the
  // name is kept, so that missing artwork can be told from no image.
  void setImageNamed(std::string name);
  // The artwork name last asked for with setImageNamed; empty otherwise.
  const std::string& imageName() const { return imageName_; }
  // Where the picture sits relative to the baseline; the image's size at
  // the origin when not set.
  CGRect bounds() const;
  void setBounds(CGRect bounds) { bounds_ = bounds; }

  // The layout's question for the attachment at `characterIndex`; the
  // stand-in has no text container, so only the line and position are given.
  virtual CGRect attachmentBoundsForTextContainerProposedLineFragmentGlyphPositionCharacterIndex(
      CGRect proposedLineFragment, CGPoint glyphPosition, std::size_t characterIndex) const;

 private:
  std::shared_ptr<UIImage> image_;
  std::string imageName_;
  CGRect bounds_ = CGRectZero;
};
