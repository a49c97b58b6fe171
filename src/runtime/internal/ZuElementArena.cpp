#include "runtime/internal/ZuElementArena.h"

#include <cstring>

#include "platform/foundation/ZuUTF8.h"

#include "runtime/ZuClassElement.h"

namespace {

// A standalone element's arena starts small; a reply's blocks double up to a
// size whose unused end is negligible against the tree.
constexpr std::size_t kFirstBlock = 512;
constexpr std::size_t kLargestBlock = 64 * 1024;
// Room before a block's items for the link to the next block.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

// A taken slot's control byte: the top seven bits of the low half of the
// hash, whose lowest bits place the name.
std::uint8_t controlOf(std::uint32_t hash) { return static_cast<std::uint8_t>(0x80 | (hash >> 25)); }

}  // namespace

ZuElementArena::ZuElementArena() : nextBlockSize_(kFirstBlock) {}

ZuElementArena::~ZuElementArena() {
  Children adopted;
  moveAdoptedTo(adopted);
  ZuClassElement::releaseChildren(std::move(adopted));
  for (Name* name : names_) name->~Name();
  while (blocks_ != nullptr) {
    void* block = blocks_;
    blocks_ = *static_cast<void**>(block);
    ::operator delete(block);
  }
}

void* ZuElementArena::allocateInNewBlock(std::size_t size, std::size_t alignment) {
  const bool text = alignment == 0;
  const std::size_t room = size + (text ? kTextTail : alignment) + kBlockHeader;
  // What would waste much of a block gets one of its own, and the block in
  // use stays.
  const bool own = room > nextBlockSize_ / 4;
  const std::size_t blockSize = own ? room : nextBlockSize_;
  char* block = static_cast<char*>(::operator new(blockSize));
  reservedBytes_ += blockSize;
  *reinterpret_cast<void**>(block) = blocks_;
  blocks_ = block;
  char* start = block + kBlockHeader;
  char* end = block + blockSize - kTextTail;
  if (!text) start = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + alignment - 1) & ~(alignment - 1));
  if (own) return text ? end - size : start;
  nextBlockSize_ = std::min(nextBlockSize_ * 2, kLargestBlock);
  next_ = text ? start : start + size;
  end_ = text ? end - size : end;
  return text ? end_ : start;
}

const ZuElementArena::Name& ZuElementArena::intern(std::string_view name) {
  const Name*& recent =
      recent_[(name.size() * 7 + (name.empty() ? 0u : static_cast<unsigned char>(name.back()))) % recent_.size()];
  if (recent == nullptr || recent->text != name) {
    const std::size_t hash = hashOf(name);
    recent = find(name, hash);
    if (recent == nullptr) recent = &add(name, hash);
  }
  return *recent;
}

const ZuElementArena::Name* ZuElementArena::find(std::string_view name, std::size_t hash) const {
  if (slotCount_ == 0) return nullptr;
  const auto low = static_cast<std::uint32_t>(hash);
  const std::uint8_t control = controlOf(low);
  const std::size_t mask = slotCount_ - 1;
  // A new name is written to its slot, a kept one read from it: fetching it
  // now overlaps its wait with the rest of the work.
  __builtin_prefetch(&slots_[low & mask], 1);
  for (std::size_t slot = low & mask; controls_[slot] != 0; slot = (slot + 1) & mask) {
    if (controls_[slot] != control || slots_[slot].hash != low) continue;
    const Name& kept = *names_[slots_[slot].position];
    if (kept.text == name) return &kept;
  }
  return nullptr;
}

const ZuElementArena::Name& ZuElementArena::add(std::string_view name, std::size_t hash) {
  if (2 * (names_.size() + 1) > slotCount_) {
    const std::size_t keptCount = slotCount_;
    const std::unique_ptr<std::uint8_t[]> keptControls = std::move(controls_);
    const std::unique_ptr<NameSlot[]> kept = std::move(slots_);
    slotCount_ = std::max<std::size_t>(16, 2 * keptCount);
    controls_ = std::make_unique<std::uint8_t[]>(slotCount_);
    slots_ = std::make_unique_for_overwrite<NameSlot[]>(slotCount_);
    for (std::size_t slot = 0; slot < keptCount; ++slot) {
      if (keptControls[slot] != 0) place(kept[slot]);
    }
  }
  char* quoted = allocateText(name.size() + 3);
  quoted[0] = '"';
  if (!name.empty()) std::memcpy(quoted + 1, name.data(), name.size());
  std::memcpy(quoted + 1 + name.size(), "\">", 2);
  const bool xmlAllowed = ZuUTF8::firstNonXmlCharacter(name) == std::string_view::npos;
  Name* added = make<Name>(Name{std::string(name), this, hash, quoted, xmlAllowed, 0, nullptr});
  place(NameSlot{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(names_.size())});
  names_.push_back(added);
  return *added;
}

void ZuElementArena::place(NameSlot name) {
  const std::size_t mask = slotCount_ - 1;
  std::size_t slot = name.hash & mask;
  while (controls_[slot] != 0) slot = (slot + 1) & mask;
  controls_[slot] = controlOf(name.hash);
  slots_[slot] = name;
}

bool ZuElementArena::isAdopted(const ZuClassElement* element) const {
  return &element->arena() != this || element == root_;
}

void ZuElementArena::adopt(const std::shared_ptr<ZuClassElement>& element) {
  auto [held, added] = adopted_.try_emplace(element.get(), Held{element, 0});
  ++held->second.count;
}

const std::shared_ptr<ZuClassElement>& ZuElementArena::adopted(const ZuClassElement* element) const {
  return adopted_.at(element).element;
}

void ZuElementArena::letGo(const ZuClassElement* element, Children& into) {
  auto held = adopted_.find(element);
  if (held == adopted_.end()) return;
  if (--held->second.count == 0) {
    into.push_back(std::move(held->second.element));
    adopted_.erase(held);
  }
}

void ZuElementArena::moveAdoptedTo(Children& into) {
  for (auto& [element, held] : adopted_) into.push_back(std::move(held.element));
  adopted_.clear();
}
