#pragma once
// UILabel: a view that shows read-only text in one font and colour.
//
//   auto label = std::make_shared<UILabel>(CGRect{60, 102, 200, 1});
//   label->setText("No items");
//   label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
//   label->setNumberOfLines(0);
//   label->sizeToFit();       // {60, 102, 64, 17}
//
// Sizes come from the fixed font metrics (UIFont) and are rounded up to
// whole points. A label takes no touches unless told to.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

class UILabel : public UIView {
 public:
  explicit UILabel(CGRect frame = CGRectZero);

  const std::string& text() const { return text_; }
  void setText(std::string text);

  // Never empty: setting none restores the system font of size 17.
  const std::shared_ptr<UIFont>& font() const { return font_; }
  void setFont(std::shared_ptr<UIFont> font);

  // Never empty: setting none restores black.
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::shared_ptr<UIColor> color);

  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }

  // 0 means as many lines as the text needs.
  std::size_t numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(std::size_t lines);

  NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(NSLineBreakMode mode) {
    lineBreakMode_ = mode;
    lineBreakModeSet_ = true;
  }
  // The mode was chosen rather than left at its default, as a layout file
  // records it: a one-line label set to shorten its text is laid out to cut.
  bool isLineBreakModeSet() const { return lineBreakModeSet_; }

  bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSizeToFitWidth_ = adjusts; }
  CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(CGFloat factor) { minimumScaleFactor_ = factor; }

  // The size of the text: a single-line label never wraps; a multi-line
  // label wraps at size.width (no limit when not above 0) and shows at most
  // numberOfLines lines. The height of the given size does not limit it.
  CGSize sizeThatFits(CGSize size) const override;
  // The text's size, wrapped at the present width when the label has more
  // than one line.
  CGSize intrinsicContentSize() const override { return sizeThatFits({width(), 0}); }
  // sizeThatFits(size) with the height capped at the font's line height
  // times `maxNumberOfLines`.
  CGSize sizeThatFitsMaxNumberOfLines(CGSize size, std::size_t maxNumberOfLines) const;

  // Where the text goes when the label draws in `rect` (its bounds): the
  // renderer centres the lines down the rectangle this answers. The base
  // answers `rect`.
  virtual CGRect drawTextInRect(CGRect rect) const { return rect; }

  // The text in quotes.
  std::string debugAttributes() const override;

 private:
  std::string text_;
  std::shared_ptr<UIFont> font_;
  std::shared_ptr<UIColor> textColor_;
  NSTextAlignment textAlignment_ = NSTextAlignment::Natural;
  std::size_t numberOfLines_ = 1;
  NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
  bool lineBreakModeSet_ = false;
  bool adjustsFontSizeToFitWidth_ = false;
  CGFloat minimumScaleFactor_ = 0;
};
