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
  if (recent == nullptr || recent->text != name) recent = &intern(name, hashOf(name));
  return *recent;
}

const ZuElementArena::Name& ZuElementArena::intern(std::string_view name, std::size_t hash) {
  const auto low = static_cast<std::uint32_t>(hash);
  if (!slots_.empty()) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = low & mask; slots_[slot].position != 0; slot = (slot + 1) & mask) {
      if (slots_[slot].hash != low) continue;
      const Name& kept = *names_[slots_[slot].position - 1];
      if (kept.text == name) return kept;
    }
  }
  if (2 * (names_.size() + 1) > slots_.size()) {
    std::vector<NameSlot> kept = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, 2 * kept.size()), NameSlot{});
    for (const NameSlot& each : kept) {
      if (each.position != 0) place(each);
    }
  }
  char* quoted = allocateText(name.size() + 3);
  quoted[0] = '"';
  if (!name.empty()) std::memcpy(quoted + 1, name.data(), name.size());
  std::memcpy(quoted + 1 + name.size(), "\">", 2);
  Name* added = make<Name>(
      Name{std::string(name), this, hash, quoted, ZuUTF8::firstNonXmlCharacter(name) == std::string_view::npos});
  names_.push_back(added);
  place(NameSlot{low, static_cast<std::uint32_t>(names_.size())});
  return *added;
}

void ZuElementArena::place(NameSlot name) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = name.hash & mask;
  while (slots_[slot].position != 0) slot = (slot + 1) & mask;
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
