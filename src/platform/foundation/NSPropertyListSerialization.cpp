#include "platform/foundation/NSPropertyListSerialization.h"

#include <plist/plist.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/foundation/ZuPropertyListWriter.h"
#include "platform/foundation/ZuUTF8.h"

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

// Values copied out of shared objects may take at most this many bytes for
// each byte of the list (our own archives take about ten), counting each
// value as kValueCost bytes plus its text or bytes.
constexpr std::uint64_t kExpansionPerByte = 64;
constexpr std::uint64_t kValueCost = 16;

// Dates beyond this many seconds from the reference date do not fit the
// clock's nanoseconds.
constexpr double kMaxDateSeconds = 8e9;

std::uint64_t readBigEndian(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes[i];
  return value;
}

// A binary property list read from its object table; every position is
// checked against the data.
class BinaryPlist {
 public:
  // `budget`: how many bytes the values built may take.
  BinaryPlist(std::span<const std::uint8_t> data, std::uint64_t budget) : data_(data), budget_(budget) {}

  // Reads the trailer; false when it does not describe a usable table.
  bool read() {
    if (data_.size() < kHeaderSize + kTrailerSize || std::memcmp(data_.data(), "bplist00", kHeaderSize) != 0) {
      return false;
    }
    end_ = data_.size() - kTrailerSize;
    const std::uint8_t* trailer = data_.data() + end_;
    offsetSize_ = trailer[6];
    refSize_ = trailer[7];
    count_ = readBigEndian(trailer + 8, 8);
    top_ = readBigEndian(trailer + 16, 8);
    table_ = readBigEndian(trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
    if (count_ == 0 || top_ >= count_ || table_ < kHeaderSize || table_ > end_) return false;
    return count_ <= (end_ - table_) / offsetSize_;
  }

  std::uint64_t count() const { return count_; }
  std::uint64_t top() const { return top_; }

  // Reads object `index`: whether it is a container and, when it is, the
  // references it holds (keys first for a dictionary). False when the object
  // lies outside the data.
  bool references(std::uint64_t index, bool& isContainer, std::vector<std::uint64_t>& out) const {
    out.clear();
    std::uint64_t offset = 0;
    if (!objectAt(index, offset)) return false;
    std::uint8_t type = data_[offset] >> 4;
    bool isArray = type == 0xA || type == 0xB || type == 0xC;
    isContainer = isArray || type == 0xD;
    if (!isContainer) return true;
    std::uint64_t entries = 0;
    std::uint64_t position = 0;
    if (!countAt(offset, entries, position)) return false;
    std::uint64_t perEntry = isArray ? refSize_ : 2 * std::uint64_t{refSize_};
    if (entries > (end_ - position) / perEntry) return false;
    std::uint64_t refs = isArray ? entries : 2 * entries;
    out.reserve(refs);
    for (std::uint64_t i = 0; i < refs; ++i) {
      std::uint64_t ref = readBigEndian(data_.data() + position + i * refSize_, refSize_);
      if (ref >= count_) return false;
      out.push_back(ref);
    }
    return true;
  }

  // The value of object `index`. Only valid once nestingWithin has accepted
  // the list: containers recurse as deep as they nest.
  std::optional<ZuValue> valueAt(std::uint64_t index) {
    std::uint64_t offset = 0;
    if (!objectAt(index, offset) || !spend(kValueCost)) return std::nullopt;
    const std::uint8_t marker = data_[offset];
    const std::uint8_t* bytes = data_.data() + offset + 1;
    const std::uint64_t left = end_ - offset - 1;
    switch (marker >> 4) {
      case 0x0:
        if (marker == 0x00) return ZuValue();
        if (marker == 0x08 || marker == 0x09) return ZuValue(marker == 0x09);
        return std::nullopt;
      case 0x1: {
        // Sixteen-byte integers carry a 64-bit one in their low half.
        const std::uint64_t width = std::uint64_t{1} << (marker & 0x0F);
        if (width > 16 || width > left) return std::nullopt;
        const std::uint64_t low = width > 8 ? width - 8 : 0;
        return ZuValue(static_cast<std::int64_t>(readBigEndian(bytes + low, width - low)));
      }
      case 0x2:
        if (marker == 0x22 && left >= 4) {
          return ZuValue(double{std::bit_cast<float>(static_cast<std::uint32_t>(readBigEndian(bytes, 4)))});
        }
        if (marker == 0x23 && left >= 8) return ZuValue(std::bit_cast<double>(readBigEndian(bytes, 8)));
        return std::nullopt;
      case 0x3:
        if (marker != 0x33 || left < 8) return std::nullopt;
        return dateOf(std::bit_cast<double>(readBigEndian(bytes, 8)));
      case 0x4: {
        std::string_view raw;
        if (!payloadAt(offset, 1, raw)) return std::nullopt;
        return ZuValue(Bytes(raw.begin(), raw.end()));
      }
      case 0x5:
      case 0x6: {
        std::optional<std::string> text = textAt(offset);
        if (!text) return std::nullopt;
        return ZuValue(std::move(*text));
      }
      case 0x8: {
        const std::uint64_t width = (marker & 0x0F) + 1;
        if (width > 8 || width > left) return std::nullopt;
        return ZuValue(ZuValue::Uid{readBigEndian(bytes, width)});
      }
      case 0xA:
      case 0xB:
      case 0xC:
      case 0xD:
        return containerAt(index, (marker >> 4) == 0xD);
      default:
        return std::nullopt;
    }
  }

 private:
  bool objectAt(std::uint64_t index, std::uint64_t& offset) const {
    offset = readBigEndian(data_.data() + table_ + index * offsetSize_, offsetSize_);
    return offset >= kHeaderSize && offset < end_;
  }

  // The count of the object at `offset`: in the marker's low half, or after
  // it as an integer object; `position` is where its content starts.
  bool countAt(std::uint64_t offset, std::uint64_t& count, std::uint64_t& position) const {
    position = offset + 1;
    count = data_[offset] & 0x0F;
    if (count != 0x0F) return true;
    if (position >= end_) return false;
    const std::uint8_t sizeMarker = data_[position];
    if ((sizeMarker >> 4) != 0x1 || (sizeMarker & 0x0F) > 3) return false;
    const std::uint64_t size = std::uint64_t{1} << (sizeMarker & 0x0F);
    if (size > end_ - position - 1) return false;
    count = readBigEndian(data_.data() + position + 1, size);
    position += 1 + size;
    return true;
  }

  // The `count` units of `unitSize` bytes of the object at `offset`.
  bool payloadAt(std::uint64_t offset, std::uint64_t unitSize, std::string_view& out) {
    std::uint64_t count = 0;
    std::uint64_t position = 0;
    if (!countAt(offset, count, position) || count > (end_ - position) / unitSize) return false;
    if (!spend(count * unitSize)) return false;
    out = {reinterpret_cast<const char*>(data_.data() + position), static_cast<std::size_t>(count * unitSize)};
    return true;
  }

  std::optional<std::string> textAt(std::uint64_t offset) {
    const bool utf16 = (data_[offset] >> 4) == 0x6;
    std::string_view raw;
    if (!payloadAt(offset, utf16 ? 2 : 1, raw)) return std::nullopt;
    if (!utf16) {
      // An ASCII string holds ASCII only: other bytes are damage, and no text.
      if (std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; })) {
        return std::nullopt;
      }
      return std::string(raw);
    }
    std::string text;
    text.reserve(raw.size());
    const auto unit = [&](std::size_t i) {
      return static_cast<char32_t>(static_cast<std::uint8_t>(raw[2 * i]) << 8 |
                                   static_cast<std::uint8_t>(raw[2 * i + 1]));
    };
    const std::size_t units = raw.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
      char32_t c = unit(i);
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (unit(++i) - 0xDC00);
      } else if (c >= 0xD800 && c <= 0xDFFF) {
        c = ZuUTF8::kReplacementCharacter;
      }
      ZuUTF8::append(text, c);
    }
    return text;
  }

  // Dates keep microseconds: a double of seconds since 2001 holds no more.
  static std::optional<ZuValue> dateOf(double sinceReference) {
    if (!std::isfinite(sinceReference) || std::fabs(sinceReference) > kMaxDateSeconds) return std::nullopt;
    const auto sinceReferenceDate = std::chrono::round<std::chrono::microseconds>(
        std::chrono::duration<double>(sinceReference));
    return ZuValue(ZuValue::Date(std::chrono::seconds(ZuPropertyListWriter::kReferenceDateSince1970)) +
                   sinceReferenceDate);
  }

  std::optional<ZuValue> containerAt(std::uint64_t index, bool isDictionary) {
    bool isContainer = false;
    std::vector<std::uint64_t> refs;
    if (!references(index, isContainer, refs)) return std::nullopt;
    if (!isDictionary) {
      ZuValue::Array items;
      items.reserve(refs.size());
      for (std::uint64_t ref : refs) {
        std::optional<ZuValue> item = valueAt(ref);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
      }
      return ZuValue(std::move(items));
    }
    ZuValue::Dictionary entries;
    const std::size_t half = refs.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
      std::uint64_t keyOffset = 0;
      if (!objectAt(refs[i], keyOffset)) return std::nullopt;
      const std::uint8_t keyType = data_[keyOffset] >> 4;
      std::optional<std::string> key = keyType == 0x5 || keyType == 0x6 ? textAt(keyOffset) : std::nullopt;
      std::optional<ZuValue> value = key ? valueAt(refs[half + i]) : std::nullopt;
      if (!value) return std::nullopt;
      entries.insert_or_assign(std::move(*key), std::move(*value));
    }
    return ZuValue(std::move(entries));
  }

  bool spend(std::uint64_t cost) {
    if (cost > budget_) return false;
    budget_ -= cost;
    return true;
  }

  std::span<const std::uint8_t> data_;
  std::uint64_t budget_;
  std::uint64_t end_ = 0;
  std::uint64_t offsetSize_ = 0;
  std::uint64_t refSize_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t top_ = 0;
  std::uint64_t table_ = 0;
};

// Whether the containers below the top object nest at most `maxNesting` deep
// and never contain themselves. Walks depth first without recursion; every
// object is expanded once.
bool nestingWithin(const BinaryPlist& list, int maxNesting) {
  constexpr int kUnseen = -1;
  constexpr int kOpen = -2;
  // The height of each finished object: 0 for a value, 1 + the highest
  // child for a container.
  std::vector<int> height(list.count(), kUnseen);
  struct Frame {
    std::uint64_t object;
    std::vector<std::uint64_t> children;
    std::size_t next = 0;
    int height = 1;
  };
  std::vector<Frame> stack;
  std::vector<std::uint64_t> children;
  // Starts on `object`; false when it is damaged or nests too deep.
  auto push = [&](std::uint64_t object) {
    bool isContainer = false;
    if (!list.references(object, isContainer, children)) return false;
    if (!isContainer) {
      height[object] = 0;
      return true;
    }
    if (static_cast<int>(stack.size()) >= maxNesting) return false;
    height[object] = kOpen;
    stack.push_back(Frame{object, children});
    return true;
  };
  if (!push(list.top())) return false;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.children.size()) {
      height[frame.object] = frame.height;
      int finished = frame.height;
      stack.pop_back();
      if (!stack.empty() && finished + 1 > stack.back().height) stack.back().height = finished + 1;
      continue;
    }
    std::uint64_t child = frame.children[frame.next++];
    if (height[child] == kOpen) return false;
    if (height[child] == kUnseen) {
      if (!push(child)) return false;
      continue;
    }
    if (static_cast<int>(stack.size()) + height[child] > maxNesting) return false;
    if (height[child] + 1 > frame.height) frame.height = height[child] + 1;
  }
  return true;
}

std::optional<ZuValue> binaryPropertyList(std::span<const std::uint8_t> data, int maxNesting, std::uint64_t budget) {
  BinaryPlist list(data, budget);
  if (!list.read() || !nestingWithin(list, maxNesting)) return std::nullopt;
  return list.valueAt(list.top());
}

// How deep the XML's lists and dictionaries nest, at least: libplist parses
// and frees them by recursion. Comments, CDATA sections and declarations are
// skipped as its parser skips them.
int xmlNesting(std::string_view xml) {
  int depth = 0;
  int deepest = 0;
  for (std::size_t i = xml.find('<'); i != std::string_view::npos; i = xml.find('<', i + 1)) {
    std::string_view rest = xml.substr(i);
    std::string_view skipTo;
    if (rest.starts_with("<!--")) skipTo = "-->";
    else if (rest.starts_with("<![CDATA[")) skipTo = "]]>";
    else if (rest.starts_with("<!") || rest.starts_with("<?")) skipTo = ">";
    if (!skipTo.empty()) {
      std::size_t close = xml.find(skipTo, i + 2);
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    bool closing = rest.starts_with("</");
    std::string_view name = rest.substr(closing ? 2 : 1);
    if (!name.starts_with("dict") && !name.starts_with("array")) continue;
    std::size_t tagEnd = rest.find('>');
    if (!closing && tagEnd != std::string_view::npos && tagEnd > 0 && rest[tagEnd - 1] == '/') continue;
    // Stray closing tags never lower the count below the truth.
    depth = closing ? std::max(depth - 1, 0) : depth + 1;
    if (depth > deepest) deepest = depth;
  }
  return deepest;
}

std::optional<ZuValue> xmlPropertyList(std::span<const std::uint8_t> data, int maxNesting) {
  std::string_view xml(reinterpret_cast<const char*>(data.data()), data.size());
  // Texts are read as UTF-8: a list that is not is damaged.
  if (data.size() > UINT32_MAX || !ZuUTF8::isValid(xml) || xmlNesting(xml) > maxNesting) return std::nullopt;
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
  if (root == nullptr) return std::nullopt;
  std::unique_ptr<void, decltype(&plist_free)> owned(root, &plist_free);
  char* binary = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &binary, &length);
  if (binary == nullptr) return std::nullopt;
  std::unique_ptr<char, decltype(&plist_to_bin_free)> ownedBinary(binary, &plist_to_bin_free);
  // libplist's binary form shares equal objects, so the budget follows the
  // XML's size.
  return binaryPropertyList({reinterpret_cast<const std::uint8_t*>(binary), length}, maxNesting,
                            kExpansionPerByte * data.size());
}

}  // namespace

std::optional<ZuValue> NSPropertyListSerialization::propertyListWithData(std::span<const std::uint8_t> data,
                                                                          int maxNesting) {
  if (data.size() >= kHeaderSize && std::memcmp(data.data(), "bplist", 6) == 0) {
    return binaryPropertyList(data, maxNesting, kExpansionPerByte * data.size());
  }
  return xmlPropertyList(data, maxNesting);
}
