#include "runtime/ZuClassAttribute.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"
#include "runtime/internal/ZuElementArena.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClassAttribute", &ZuClassAttribute::initWithCoder);

constexpr std::string_view kOpening = "<Attribute Name=\"";
constexpr std::string_view kNull = "\" Null=\"True\"/>";
constexpr std::string_view kMiddle = "\">";
constexpr std::string_view kClosing = "</Attribute>";

}  // namespace

ZuClassAttribute::ZuClassAttribute(std::string_view name) : ZuClassElement(name) {}

ZuClassAttribute::ZuClassAttribute(const ZuElementArena::Name& name) : ZuClassElement(name) {}

std::string_view ZuClassAttribute::value() const {
  if (isNull()) ZuException::throwExceptionWithNameReason("ElementIsNull", "Trying to read from a null value");
  return text();
}

void ZuClassAttribute::setValue(std::optional<std::string_view> value) {
  reset();
  if (value) appendValue(*value);
}

void ZuClassAttribute::appendValue(std::string_view chunk) {
  const std::uint32_t start = isNull() ? 0 : size_;
  if (chunk.size() >= kNullSize - start) {
    ZuException::throwExceptionWithNameReason("ValueTooLarge", "The value is longer than 4 GB");
  }
  const std::uint32_t size = start + static_cast<std::uint32_t>(chunk.size());
  if (size > capacity_) {
    // Room at least doubles, so a value set again and again takes at most
    // twice its size of the arena.
    const std::uint32_t capacity =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(size, 2ull * capacity_), kNullSize - 1));
    char* data = arena().allocateText(capacity);
    if (start != 0) std::memcpy(data, data_, start);
    data_ = data;
    capacity_ = capacity;
  }
  if (!chunk.empty()) std::memcpy(data_ + start, chunk.data(), chunk.size());
  size_ = size;
}

void ZuClassAttribute::reset() { size_ = kNullSize; }

std::size_t ZuClassAttribute::packedSizeAt(int depth) const {
  checkDepth(depth);
  if (isNull()) return kOpening.size() + name().size() + kNull.size();
  return kOpening.size() + name().size() + kMiddle.size() + NSString::xmlSimpleEscapedSize(text()) + kClosing.size();
}

char* ZuClassAttribute::packAt(char* to, int) const {
  to = packOpening(to, kOpening);
  if (isNull()) return put(to, kNull);
  return put(NSString::writeXmlSimpleEscaped(put(to, kMiddle), text()), kClosing);
}

bool ZuClassAttribute::isAttribute() const { return true; }

void ZuClassAttribute::encodeWithCoder(NSKeyedArchiver& coder) const {
  ZuClassElement::encodeWithCoder(coder);
  if (!isNull()) coder.encodeObjectForKey(std::string(text()), "Value");
}

std::string ZuClassAttribute::className() const { return "ZuClassAttribute"; }

std::shared_ptr<ZuClassAttribute> ZuClassAttribute::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClassAttribute>(decodeName(coder));
  result->setValue(coder.decodeObjectOfClassForKey<std::string>("Value"));
  return result;
}
