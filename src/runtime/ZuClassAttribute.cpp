/*
 * Holds one text value or null in the tree's arena, with a packed word that records how much
 * escaping lengthens the value, where its first special lies and whether XML allows its
 * characters. setValue and appendValue store the bytes first and plan them after. Parser chunks
 * only mark the plan unknown, and endParsedValue then counts the joined value once.
 */
#include "runtime/ZuClassAttribute.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuUTF8.h"
#include "runtime/internal/ZuAttributeMarkup.h"
#include "runtime/internal/ZuElementArena.h"
#include "runtime/internal/ZuTextCopy.h"
#include "runtime/internal/ZuXmlEscape.h"

namespace {

const NSKeyedUnarchiver::Registration kZuClassAttributeRegistration("ZuClassAttribute", &ZuClassAttribute::initWithCoder);


}  // namespace

ZuClassAttribute::ZuClassAttribute(std::string_view name) : ZuClassElement(name, ElementKind::kAttribute) {}

ZuClassAttribute::ZuClassAttribute(const ZuElementArena::Name& name) : ZuClassElement(name, ElementKind::kAttribute) {}

std::string_view ZuClassAttribute::value() const {
  // A null attribute's size_ is the marker 0xffffffff, so text() would give a view of that length.
  if (isNull()) ZuException::throwExceptionWithNameReason("ElementIsNull", "Trying to read from a null value");
  return text();
}

void ZuClassAttribute::setValue(std::optional<std::string_view> value) {
  // Being null makes store write from offset 0 instead of appending. A room that keeps its size
  // survives this and is reused.
  reset();
  if (!value) return;
  store(*value, false);
  planValue(allowedInXml(*value));
}

void ZuClassAttribute::planValue(bool allowed) {
  const ZuXmlEscape::Plan plan = ZuXmlEscape::planOf(text());
  setPlan(plan.growth, plan.growth == 0 ? kUnknownFirst : plan.firstSpecial, allowed);
}

bool ZuClassAttribute::allowedInXml(std::string_view text) {
  return ZuUTF8::firstNonXmlCharacter(text) == std::string_view::npos;
}

std::uint32_t ZuClassAttribute::capacity() const {
  std::uint32_t capacity = 0;
  // A room without a kept size reports 0, so store moves a non-empty value out of it rather than
  // overrun it.
  if ((plan_ & kRoomKept) != 0) std::memcpy(&capacity, data_ - sizeof capacity, sizeof capacity);
  return capacity;
}

void ZuClassAttribute::appendValue(std::string_view chunk) {
  // A character cut between chunks counts as not allowed: the send then
  // reads the packed text whole.
  const bool allowed = allowedWith(allowedInXml(chunk));
  // Taken before store changes size_, since planWith needs the offset where the chunk begins.
  const std::uint32_t start = isNull() ? 0 : size_;
  store(chunk, data_ == nullptr);
  planWith(start, chunk, allowed);
}

void ZuClassAttribute::appendParsedValue(std::string_view chunk) {
  const bool allowed = allowedWith(true);
  store(chunk, data_ == nullptr);
  setPlan(kUnknownGrowth, kUnknownFirst, allowed);
}

void ZuClassAttribute::endParsedValue() {
  // A plan already known is left alone; the allowed mark is carried over, not checked again.
  if (!isNull() && (plan_ & kUnknownGrowth) == kUnknownGrowth) planValue((plan_ & kXmlAllowed) != 0);
}

void ZuClassAttribute::planWith(std::uint32_t start, std::string_view chunk, bool allowed) {
  // At offset 0 the old plan describes no bytes, so counting restarts.
  const std::uint32_t growth = start == 0 ? 0 : plan_ & kUnknownGrowth;
  if (growth == kUnknownGrowth) {
    setPlan(kUnknownGrowth, kUnknownFirst, allowed);
    return;
  }
  const ZuXmlEscape::Plan added = ZuXmlEscape::planOf(chunk);
  // The value's first special stays where an earlier chunk had one.
  const std::size_t first = growth != 0 ? plan_ >> kFirstShift & kUnknownFirst
                            : added.growth != 0 ? start + added.firstSpecial
                                                : kUnknownFirst;
  // "ab" followed by "c&" gives first special 2 + 1 = 3. A growth sum of 65535 or more is clamped
  // to kUnknownGrowth and stays unknown for later chunks.
  setPlan(growth + added.growth, first, allowed);
}

bool ZuClassAttribute::appendParsedValueInPlace(std::string_view chunk) {
  // Subtracting avoids overflow and keeps the total below the null marker: at size 4294967290, a
  // chunk of 5 is refused.
  if (chunk.size() >= kNullSize - (isNull() ? 0 : size_)) return false;
  const bool allowed = allowedWith(true);
  if (isNull() && data_ == nullptr) {
    // A new attribute's first chunk: a room of exactly its size.
    data_ = arena().allocateText(chunk.size());
    size_ = 0;
  } else if (isNull()) {
    // A null value has no bytes to move, so store may pick another room here.
    appendParsedValue(chunk);
    return true;
  } else if ((plan_ & kRoomKept) == 0) {
    char* grown = arena().growLastText(data_, size_, chunk.size());
    if (grown == nullptr) return false;
    data_ = grown;
  } else if (size_ + chunk.size() > capacity()) {
    return false;
  }
  ZuTextCopy::put(data_ + size_, chunk.data(), chunk.size());
  size_ += static_cast<std::uint32_t>(chunk.size());
  setPlan(kUnknownGrowth, kUnknownFirst, allowed);
  return true;
}

void ZuClassAttribute::store(std::string_view chunk, bool exactRoom) {
  const std::uint32_t start = isNull() ? 0 : size_;
  if (chunk.size() >= kNullSize - start) {
    ZuException::throwExceptionWithNameReason("ValueTooLarge", "The value is longer than 4 GB");
  }
  const std::uint32_t size = start + static_cast<std::uint32_t>(chunk.size());
  // Even an empty value has a text in the arena, which packing reads a
  // vector at a time.
  const std::uint32_t capacity = this->capacity();
  // The null test matters for a first empty value, where 0 <= 0 alone would leave it without a
  // text.
  const bool fits = size <= capacity && data_ != nullptr;
  if (!fits && exactRoom) {
    data_ = arena().allocateText(size);
  } else if (!fits) {
    // Room at least doubles, so a value set again and again takes at most
    // twice its size of the arena.
    const std::uint32_t room =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(size, 2ull * capacity), kNullSize - 1));
    // The room's size goes in front of the text. "abc" in an exact room plus "de" gets a room of
    // 5; one more byte then gets max(6, 10) = 10.
    char* data = arena().allocateText(sizeof room + room) + sizeof room;
    std::memcpy(data - sizeof room, &room, sizeof room);
    if (start != 0) std::memcpy(data, data_, start);
    data_ = data;
    plan_ |= kRoomKept;
  }
  ZuTextCopy::put(data_ + start, chunk.data(), chunk.size());
  size_ = size;
}

void ZuClassAttribute::reset() {
  // data_ and the kRoomKept mark stay, so capacity() still holds for the next value.
  size_ = kNullSize;
  setPlan(0, kUnknownFirst, true);
}

char* ZuClassAttribute::packAt(ZuPackedText& out, char* to, int depth) const {
  checkDepth(depth);
  return packMarkup(out, to);
}

bool ZuClassAttribute::isAttribute() const { return true; }

void ZuClassAttribute::encodeWithCoder(NSKeyedArchiver& coder) const {
  ZuClassElement::encodeWithCoder(coder);
  // Leaving the key out tells null from an empty value, which is written.
  if (!isNull()) coder.encodeObjectForKey(std::string(text()), "Value");
}

std::string ZuClassAttribute::className() const { return "ZuClassAttribute"; }

std::shared_ptr<ZuClassAttribute> ZuClassAttribute::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClassAttribute>(decodeName(coder));
  // An empty optional leaves the attribute null; a text is stored and planned as usual.
  result->setValue(coder.decodeObjectOfClassForKey<std::string>("Value"));
  return result;
}
