#include "runtime/internal/ZuElementArena.h"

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
  while (blocks_ != nullptr) {
    void* block = blocks_;
    blocks_ = *static_cast<void**>(block);
    ::operator delete(block);
  }
}

void* ZuElementArena::allocateInNewBlock(std::size_t size, std::size_t alignment) {
  const bool text = alignment == 0;
  const std::size_t room = size + (text ? 0 : alignment) + kBlockHeader;
  // What would waste much of a block gets one of its own, and the block in
  // use stays.
  const bool own = room > nextBlockSize_ / 4;
  const std::size_t blockSize = own ? room : nextBlockSize_;
  char* block = static_cast<char*>(::operator new(blockSize));
  *reinterpret_cast<void**>(block) = blocks_;
  blocks_ = block;
  char* start = block + kBlockHeader;
  char* end = block + blockSize;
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
  if (recent != nullptr && recent->text == name) return *recent;
  auto found = names_.find(name);
  if (found == names_.end()) found = names_.insert(Name{std::string(name), this}).first;
  recent = &*found;
  return *found;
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
