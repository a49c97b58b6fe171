#pragma once
// NSAttributedString: a text with attributes on runs of it: font, text
// colour, paragraph style (line heights, alignment), underline and attachments, each
// attachment standing in the text as one attachment character.
//
//   NSMutableAttributedString text("see  now");
//   text.insertAttributedStringAtIndex(NSAttributedString::attributedStringWithAttachment(smile), 4);
//   NSAttributes light;
//   light.font = UIFont::fontWithNameSize("HelveticaNeue-Light", 13);
//   text.addAttributesRange(light, {0, text.length()});
//   text.enumerateAttributesInRangeUsingBlock({0, text.length()}, [](const NSAttributes& a, NSRange r, bool& stop) {
//     if (a.attachment) ...
//   });
//
// Positions count bytes of the UTF-8 text, as NSRange says; an attachment
// character is three bytes. A range outside the text raises
// "NSRangeException". Attribute values are shared, not copied.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/CGGeometry.h"

class NSTextAttachment;
class UIColor;
class UIFont;

// Line heights of 0 leave the line its font's height.
struct NSParagraphStyle {
  CGFloat minimumLineHeight = 0;
  CGFloat maximumLineHeight = 0;
  NSTextAlignment alignment = NSTextAlignment::Natural;

  bool operator==(const NSParagraphStyle&) const = default;
};

// How a run is underlined: not, or by one thin line under its baseline.
enum class NSUnderlineStyle { None = 0, Single = 1 };

// The attributes of one run; an empty member is not set.
struct NSAttributes {
  std::shared_ptr<UIFont> font;
  std::shared_ptr<UIColor> foregroundColor;
  std::optional<NSParagraphStyle> paragraphStyle;
  std::shared_ptr<NSTextAttachment> attachment;
  std::optional<NSUnderlineStyle> underlineStyle;

  bool operator==(const NSAttributes&) const = default;
};

class NSAttributedString {
 public:
  using Block = std::function<void(const NSAttributes& attributes, NSRange range, bool& stop)>;

  NSAttributedString() = default;
  explicit NSAttributedString(std::string text, NSAttributes attributes = {});
  virtual ~NSAttributedString() = default;

  // One attachment character carrying the attachment.
  static NSAttributedString attributedStringWithAttachment(std::shared_ptr<NSTextAttachment> attachment);

  const std::string& string() const { return text_; }
  std::size_t length() const { return text_.size(); }

  // The attributes of the byte at `index`.
  const NSAttributes& attributesAtIndex(std::size_t index) const;
  NSAttributedString attributedSubstringFromRange(NSRange range) const;
  // Calls `block` for each run of equal attributes within `range`, in order,
  // clipped to the range, until it sets `stop`.
  void enumerateAttributesInRangeUsingBlock(NSRange range, const Block& block) const;

  bool isEqualToAttributedString(const NSAttributedString& other) const;

 protected:
  struct Run {
    std::size_t length;
    NSAttributes attributes;
  };

  void checkRange(NSRange range) const;
  // Splits the run that holds `position` there; the index of the run that
  // starts at `position` (the run count at the end).
  std::size_t splitAt(std::size_t position);
  // Joins neighbouring runs with equal attributes and drops empty ones.
  void mergeRuns();

  std::string text_;
  std::vector<Run> runs_;
};

class NSMutableAttributedString : public NSAttributedString {
 public:
  using NSAttributedString::NSAttributedString;
  explicit NSMutableAttributedString(const NSAttributedString& other) : NSAttributedString(other) {}

  // The new text takes the attributes of the first replaced byte, or of the
  // byte before when nothing is replaced (none at the start of the text),
  // but never an attachment.
  void replaceCharactersInRangeWithString(NSRange range, const std::string& text);
  void replaceCharactersInRangeWithAttributedString(NSRange range, const NSAttributedString& text);
  void insertAttributedStringAtIndex(const NSAttributedString& text, std::size_t index);
  void appendAttributedString(const NSAttributedString& text);
  void deleteCharactersInRange(NSRange range);
  // Sets the members that `attributes` sets, over the range; keeps the rest.
  void addAttributesRange(const NSAttributes& attributes, NSRange range);
  void setAttributedString(const NSAttributedString& text);
};
