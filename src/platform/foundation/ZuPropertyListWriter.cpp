/*
 * Collects property list values in one table, where an object's index is its reference, and turns
 * the table into bytes on request. The add methods append to the table and return the index;
 * containers hold only such indexes, so an item may come before or after its container. Equal
 * texts, keys among them, and equal archive references are found through lookup maps and share an
 * index. dataWithTop walks the table once, noting where each object starts, then writes those
 * offsets and a trailer from which a reader finds the root.
 */
#include "platform/foundation/ZuPropertyListWriter.h"

#include <bit>

#include "platform/foundation/ZuUTF8.h"

namespace {

// The smallest of 1, 2, 4 and 8 bytes that holds `value`.
int widthOf(std::uint64_t value) {
  if (value <= 0xFF) return 1;
  if (value <= 0xFFFF) return 2;
  if (value <= 0xFFFFFFFF) return 4;
  return 8;
}

// The format stores a width as a power of two: 1, 2, 4 and 8 bytes become 0, 1, 2 and 3.
int powerOf(int width) { return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3; }

// The most significant byte goes first: 300 in 2 bytes is 0x01 0x2C.
void appendBigEndian(Bytes& out, std::uint64_t value, int width) {
  for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A marker with its count: in the low half when it fits, else after it as
// an integer object.
void appendMarker(Bytes& out, std::uint8_t type, std::uint64_t count) {
  if (count < 15) {
    out.push_back(static_cast<std::uint8_t>(type << 4 | count));
    return;
  }
  // A low half of 15 says that the count follows, so a count of 15 already needs this form. An
  // array of 300 items starts with 0xAF 0x11 0x01 0x2C.
  out.push_back(static_cast<std::uint8_t>(type << 4 | 0x0F));
  int width = widthOf(count);
  out.push_back(static_cast<std::uint8_t>(0x10 | powerOf(width)));
  appendBigEndian(out, count, width);
}

// The UTF-16 code units of valid UTF-8 `text`.
std::u16string utf16Of(std::string_view text) {
  std::u16string units;
  for (std::size_t i = 0; i < text.size();) {
    const ZuUTF8::CodePoint c = ZuUTF8::decode(text, i);
    i += c.length;
    if (c.value >= 0x10000) {
      // A character beyond the basic plane takes a surrogate pair: U+1F600 leaves the offset
      // 0xF600, which gives 0xD83D and 0xDE00.
      const char32_t offset = c.value - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c.value));
    }
  }
  return units;
}

}  // namespace

bool ZuPropertyListWriter::canHoldText(std::string_view text) {
  return text.find('\0') == std::string_view::npos && ZuUTF8::isValid(text);
}

// The caller names the kind to store, so a bool, an integer and a real can't turn into one another
// through a conversion.
template <typename Kind, typename... Args>
ZuPropertyListWriter::Ref ZuPropertyListWriter::add(Args&&... args) {
  objects_.emplace_back(std::in_place_type<Kind>, std::forward<Args>(args)...);
  return static_cast<Ref>(objects_.size() - 1);
}

ZuPropertyListWriter::Ref ZuPropertyListWriter::addBool(bool value) { return add<bool>(value); }

ZuPropertyListWriter::Ref ZuPropertyListWriter::addInteger(std::int64_t value) { return add<std::int64_t>(value); }

ZuPropertyListWriter::Ref ZuPropertyListWriter::addReal(double value) { return add<double>(value); }

ZuPropertyListWriter::Ref ZuPropertyListWriter::addString(std::string_view text) {
  // The map entry takes the table's present size, which is the index the new object is about to
  // get; nothing may be added to the table in between.
  auto [found, added] = strings_.try_emplace(std::string(text), static_cast<Ref>(objects_.size()));
  if (added) add<std::string>(text);
  return found->second;
}

ZuPropertyListWriter::Ref ZuPropertyListWriter::addData(std::span<const std::uint8_t> bytes) {
  return add<Bytes>(bytes.begin(), bytes.end());
}

ZuPropertyListWriter::Ref ZuPropertyListWriter::addDate(std::chrono::system_clock::time_point when) {
  // Fractions of a second are kept, and times before 2001 come out negative: 1970-01-01 gives
  // -978307200.
  return add<Date>(Date{std::chrono::duration<double>(when.time_since_epoch()).count() -
                   static_cast<double>(kReferenceDateSince1970)});
}

ZuPropertyListWriter::Ref ZuPropertyListWriter::addUid(std::uint64_t entry) {
  auto [found, added] = uids_.try_emplace(entry, static_cast<Ref>(objects_.size()));
  if (added) add<Uid>(Uid{entry});
  return found->second;
}

ZuPropertyListWriter::Ref ZuPropertyListWriter::addArray() { return add<Array>(); }

// Both references must come from this writer. One that names another kind of object than an array
// makes std::get throw.
void ZuPropertyListWriter::appendItem(Ref array, Ref item) { std::get<Array>(objects_[array]).items.push_back(item); }

ZuPropertyListWriter::Ref ZuPropertyListWriter::addDictionary() { return add<Dictionary>(); }

void ZuPropertyListWriter::setValueForKey(Ref dictionary, std::string_view key, Ref value) {
  // The key has to be added before `entries` is taken: adding may grow objects_ and move its
  // elements, which would leave `entries` dangling.
  Ref keyRef = addString(key);
  auto& entries = std::get<Dictionary>(objects_[dictionary]).entries;
  for (auto& entry : entries) {
    // Equal keys share one reference, so comparing the numbers is enough.
    if (entry.first == keyRef) {
      entry.second = value;
      return;
    }
  }
  entries.emplace_back(keyRef, value);
}

Bytes ZuPropertyListWriter::dataWithTop(Ref top) const {
  Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  // References are as wide as the highest index needs: with 256 objects that is 255 and 1 byte,
  // with 257 it is 256 and 2 bytes.
  int refWidth = widthOf(objects_.empty() ? 0 : objects_.size() - 1);
  auto appendRef = [&](Ref ref) { appendBigEndian(out, ref, refWidth); };
  std::vector<std::uint64_t> offsets;
  offsets.reserve(objects_.size());
  for (const Object& object : objects_) {
    // Offsets count from the start of the data, header included, so the first object is at 8.
    offsets.push_back(out.size());
    if (const bool* value = std::get_if<bool>(&object)) {
      out.push_back(*value ? 0x09 : 0x08);
    } else if (const std::int64_t* value = std::get_if<std::int64_t>(&object)) {
      // Negative numbers take all eight bytes, which readers take as signed.
      auto bits = static_cast<std::uint64_t>(*value);
      int width = *value < 0 ? 8 : widthOf(bits);
      out.push_back(static_cast<std::uint8_t>(0x10 | powerOf(width)));
      appendBigEndian(out, bits, width);
    } else if (const double* value = std::get_if<double>(&object)) {
      out.push_back(0x23);
      appendBigEndian(out, std::bit_cast<std::uint64_t>(*value), 8);
    } else if (const std::string* text = std::get_if<std::string>(&object)) {
      // One character outside ASCII turns the whole text into two-byte units, and the count is
      // then in units, not in UTF-8 bytes.
      bool ascii = true;
      for (char c : *text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
      if (ascii) {
        appendMarker(out, 0x5, text->size());
        out.insert(out.end(), text->begin(), text->end());
      } else {
        std::u16string units = utf16Of(*text);
        appendMarker(out, 0x6, units.size());
        for (char16_t unit : units) appendBigEndian(out, unit, 2);
      }
    } else if (const Bytes* bytes = std::get_if<Bytes>(&object)) {
      appendMarker(out, 0x4, bytes->size());
      out.insert(out.end(), bytes->begin(), bytes->end());
    } else if (const Uid* uid = std::get_if<Uid>(&object)) {
      int width = widthOf(uid->value);
      // This marker holds the width less one, not its power of two: entry 300 gives 0x81 0x01
      // 0x2C.
      out.push_back(static_cast<std::uint8_t>(0x80 | (width - 1)));
      appendBigEndian(out, uid->value, width);
    } else if (const Date* date = std::get_if<Date>(&object)) {
      out.push_back(0x33);
      appendBigEndian(out, std::bit_cast<std::uint64_t>(date->sinceReference), 8);
    } else if (const Array* array = std::get_if<Array>(&object)) {
      appendMarker(out, 0xA, array->items.size());
      for (Ref item : array->items) appendRef(item);
    } else {
      const Dictionary& dictionary = std::get<Dictionary>(object);
      appendMarker(out, 0xD, dictionary.entries.size());
      // All the keys come before all the values; a reader pairs them by position, so both loops
      // must keep the same order.
      for (const auto& entry : dictionary.entries) appendRef(entry.first);
      for (const auto& entry : dictionary.entries) appendRef(entry.second);
    }
  }
  std::uint64_t table = out.size();
  // The objects all lie before the offset table, so a width that holds the table's own position
  // holds each offset too.
  int offsetWidth = widthOf(table);
  for (std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetWidth);
  // The trailer has a fixed 32 bytes, 6 zeros, 2 widths and 3 numbers of 8 bytes, because readers
  // locate it from the end of the data.
  out.insert(out.end(), 6, 0);
  out.push_back(static_cast<std::uint8_t>(offsetWidth));
  out.push_back(static_cast<std::uint8_t>(refWidth));
  appendBigEndian(out, objects_.size(), 8);
  appendBigEndian(out, top, 8);
  appendBigEndian(out, table, 8);
  return out;
}
