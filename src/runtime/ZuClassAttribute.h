#pragma once
// ZuClassAttribute: an element holding one text value, or null.
//
// The empty text is a value, not null. Reading the value of a null attribute
// raises "ElementIsNull". The value is a view of the text kept in the tree's
// arena, valid until the value is set again.
//
//   auto code = request->attribute("DocumentCode");   // null when new
//   code->setValue("D1");
//   code->value();                                    // "D1"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/ZuClassElement.h"

class ZuClassAttribute final : public ZuClassElement {
 public:
  // A new null attribute.
  explicit ZuClassAttribute(std::string_view name);

  bool isNull() const { return size_ == kNullSize; }

  // The value. Raises "ElementIsNull" when the attribute is null.
  std::string_view value() const;

  std::optional<std::string_view> optionalValue() const {
    if (isNull()) return std::nullopt;
    return std::string_view(data_, size_);
  }

  // Replaces the value; nullopt makes the attribute null.
  void setValue(std::optional<std::string_view> value);

  // Adds a chunk of character data: a null attribute takes it as its value,
  // one with a value gets it appended. The chunk is checked for characters
  // XML cannot carry and planned as it is stored, while its bytes are at hand.
  void appendValue(std::string_view chunk);

  // The reply parser's appendValue. libxml2 refuses every character XML
  // cannot carry, character references included, so its chunks are stored
  // as allowed without reading them; the value is planned in one piece at
  // its end (endParsedValue), while its bytes are at hand.
  void appendParsedValue(std::string_view chunk);
  // appendParsedValue where the value need not move to take the chunk (it is
  // null, its room holds the chunk, or it is its arena's last text and grows
  // in place); returns false, adding nothing, where it would.
  bool appendParsedValueInPlace(std::string_view chunk);
  void endParsedValue();

  // Makes the attribute null.
  void reset() override;

  bool isAttribute() const override;

  // Archives the name and, unless null, the value ("Value").
  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuClassAttribute> initWithCoder(NSKeyedUnarchiver& coder);

 protected:
  friend class ZuElementArena;
  explicit ZuClassAttribute(const ZuElementArena::Name& name);

  // `<Attribute Name="n">escaped value</Attribute>`, or
  // `<Attribute Name="n" Null="True"/>` when null.
  char* packAt(ZuPackedText& out, char* to, int depth) const override;

 private:
  // Classes pack the attributes among their children without a virtual call.
  friend class ZuClass;

  // The markup written by packAt (internal/ZuAttributeMarkup.h).
  char* packMarkup(ZuPackedText& out, char* to) const;

  std::string_view text() const { return {data_, size_}; }

  // The size of a null attribute.
  static constexpr std::uint32_t kNullSize = 0xffffffff;
  // plan_ marks a room that keeps its size just before it (kRoomKept), and
  // a value that holds only characters XML allows (kXmlAllowed). Below the
  // marks it holds the value's escape plan, counted as the value is set: how
  // much longer its escaped form is, or kUnknownGrowth, and above that where
  // its first special lies, or kUnknownFirst.
  static constexpr std::uint32_t kRoomKept = 0x80000000;
  static constexpr std::uint32_t kXmlAllowed = 0x40000000;
  static constexpr std::uint32_t kUnknownGrowth = 0xffff;
  static constexpr int kFirstShift = 16;
  static constexpr std::uint32_t kUnknownFirst = 0x3fff;

  // Keeps the plan of the whole value, counted, and whether XML allows it.
  void planValue(bool allowed);
  // Keeps the plan of the value once `chunk`, stored at `start`, is added to
  // the value planned so far, counted while the chunk's bytes are at hand.
  void planWith(std::uint32_t start, std::string_view chunk, bool allowed);
  // Whether the value holds only characters XML allows, once a chunk so
  // known is added to it.
  bool allowedWith(bool chunkAllowed) const { return chunkAllowed && (isNull() || (plan_ & kXmlAllowed) != 0); }

  // Appends `chunk` to the value, or makes it the value of a null attribute.
  // The first value read from a reply gets a room of exactly its size that
  // keeps no size, as most are never set again; a value that does not fit
  // moves to a room that keeps its size.
  void store(std::string_view chunk, bool exactRoom);

  // The size of the value's room, or 0 for a room that keeps none.
  std::uint32_t capacity() const;

  // Keeps the plan of a value of that growth and first special, either of
  // which may be unknown, and whether XML allows all its characters.
  void setPlan(std::size_t growth, std::size_t firstSpecial, bool xmlAllowed) {
    const auto kept = static_cast<std::uint32_t>(std::min<std::size_t>(growth, kUnknownGrowth));
    const auto first = static_cast<std::uint32_t>(std::min<std::size_t>(firstSpecial, kUnknownFirst));
    plan_ = (plan_ & kRoomKept) | (xmlAllowed ? kXmlAllowed : 0) | first << kFirstShift | kept;
  }
  // Whether XML allows every character of `text`, checked as a value's plan
  // is counted so that a send need not read the packed value again.
  static bool allowedInXml(std::string_view text);

  // The text in the arena, overwritten in place while it fits.
  char* data_ = nullptr;
  std::uint32_t size_ = kNullSize;
  // The value's escape plan, so that packing sizes its text without reading
  // the values, and copies the plain start of a value with specials at once.
  // A value read from a reply gets it at its end; one whose growth is too
  // large to keep, or whose parse broke off, is counted at every pack.
  std::uint32_t plan_ = 0;
};
