#pragma once
// The markup of an attribute, `<Attribute Name="n">escaped value</Attribute>`
// or `<Attribute Name="n" Null="True"/>`: inlined into the packers of
// attributes and of classes, which hold most of a tree's attributes.
//
//   to = attribute.packMarkup(out, to);

#include <string_view>

#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuPackedText.h"
#include "runtime/internal/ZuElementArena.h"
#include "runtime/internal/ZuTextCopy.h"
#include "runtime/internal/ZuXmlEscape.h"

inline __attribute__((always_inline)) char* ZuClassAttribute::packMarkup(ZuPackedText& out, char* to) const {
  static constexpr ZuTextCopy::Literal kOpening("<Attribute Name=");
  static constexpr ZuTextCopy::Literal kNull("\" Null=\"True\"/>");
  static constexpr ZuTextCopy::Literal kClosing("</Attribute>");
  if (isNull()) [[unlikely]] {
    return put(packOpening(out, out.room(to, startTagSize(kOpening) + kNull.size), kOpening), kNull);
  }
  // Read before the first store: stores of text may alias anything.
  const std::string_view text = this->text();
  const std::uint32_t plan = plan_;
  if ((plan & kXmlAllowed) == 0) [[unlikely]]
    out.noteUncheckedPart();
  const std::uint32_t growth = plan & kUnknownGrowth;
  const std::size_t escaped = growth == kUnknownGrowth ? ZuXmlEscape::escapedSize(text) : text.size() + growth;
  char* value = packStartTag(out, out.room(to, startTagSize(kOpening) + escaped + kClosing.size), kOpening);
  // Most values hold nothing to escape. The arena keeps readable bytes after
  // every text, and the packed text room after every part, so values move a
  // vector at a time.
  static_assert(ZuElementArena::kTextTail >= 16 && ZuPackedText::kSlack >= 16);
  if (escaped == text.size()) {
    ZuTextCopy::putVectors(value, text.data(), text.size());
  } else {
    const std::uint32_t first = plan >> kFirstShift & kUnknownFirst;
    ZuXmlEscape::writeEscapedWithTail(value, text, escaped - text.size(),
                                      first == kUnknownFirst ? ZuXmlEscape::kScan : first);
  }
  // The end comes from the sizes, not from the escape, so that the next
  // element's markup need not wait for it.
  return put(value + escaped, kClosing);
}
