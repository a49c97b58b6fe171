#include "platform/foundation/NSPropertyListSerialization.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

std::uint64_t readBigEndian(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes[i];
  return value;
}

// The object table of a binary property list, read far enough to follow the
// references of its containers; every position is checked against the data.
class BinaryPlistLayout {
 public:
  explicit BinaryPlistLayout(std::span<const std::uint8_t> data) : data_(data) {}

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
  // references it holds. False when the object lies outside the data.
  bool references(std::uint64_t index, bool& isContainer, std::vector<std::uint64_t>& out) const {
    out.clear();
    std::uint64_t offset = readBigEndian(data_.data() + table_ + index * offsetSize_, offsetSize_);
    if (offset < kHeaderSize || offset >= end_) return false;
    std::uint8_t marker = data_[offset];
    std::uint8_t type = marker >> 4;
    bool isArray = type == 0xA || type == 0xB || type == 0xC;
    isContainer = isArray || type == 0xD;
    if (!isContainer) return true;
    std::uint64_t position = offset + 1;
    std::uint64_t entries = marker & 0x0F;
    if (entries == 0x0F) {
      if (position >= end_) return false;
      std::uint8_t sizeMarker = data_[position];
      if ((sizeMarker >> 4) != 0x1 || (sizeMarker & 0x0F) > 3) return false;
      std::uint64_t size = std::uint64_t{1} << (sizeMarker & 0x0F);
      if (size > end_ - position - 1) return false;
      entries = readBigEndian(data_.data() + position + 1, size);
      position += 1 + size;
    }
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

 private:
  std::span<const std::uint8_t> data_;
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
bool nestingWithin(const BinaryPlistLayout& layout, int maxNesting) {
  constexpr int kUnseen = -1;
  constexpr int kOpen = -2;
  // The height of each finished object: 0 for a value, 1 + the highest
  // child for a container.
  std::vector<int> height(layout.count(), kUnseen);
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
    if (!layout.references(object, isContainer, children)) return false;
    if (!isContainer) {
      height[object] = 0;
      return true;
    }
    if (static_cast<int>(stack.size()) >= maxNesting) return false;
    height[object] = kOpen;
    stack.push_back(Frame{object, children});
    return true;
  };
  if (!push(layout.top())) return false;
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

}  // namespace

PlistNode NSPropertyListSerialization::propertyListWithBinaryData(std::span<const std::uint8_t> data,
                                                                  int maxNesting) {
  BinaryPlistLayout layout(data);
  if (data.size() > UINT32_MAX || !layout.read() || !nestingWithin(layout, maxNesting)) return nullptr;
  plist_t list = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &list);
  return PlistNode(list);
}
