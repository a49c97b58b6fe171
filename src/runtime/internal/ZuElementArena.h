#pragma once
// ZuElementArena: the memory of one element tree.
//
// The elements a tree makes for itself (children found or appended, list
// items, the reply parser's elements), their names, values and child slots
// are placed in the tree's arena and go with it at once, without a free per
// element. Elements are handed out as shared pointers to the arena, so any of
// them keeps the whole arena, never one element, alive. Names are kept once
// per arena and know it, so an element reaches its arena through its name.
// Memory of replaced values and dropped elements comes back only with the
// arena.
//
//   auto arena = std::make_shared<ZuElementArena>();
//   auto* item = arena->make<ZuClass>(arena->intern("Documents"));
//
// The element made on its own that started the tree (its root) holds the
// arena; elements of elsewhere that the tree's elements hold (adopted through
// setElements or setItems) are held counted by the arena.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/internal/ZuTextCopy.h"

class ZuClassElement;

class ZuElementArena : public std::enable_shared_from_this<ZuElementArena> {
 public:
  using Children = std::vector<std::shared_ptr<ZuClassElement>>;

  // A name kept by an arena, with its hash.
  struct Name {
    std::string text;
    ZuElementArena* arena;
    std::size_t hash;
    // The name as a start tag's Name attribute ends, `"name">`, as a text
    // of the arena (followed by kTextTail readable bytes), so that packing
    // moves it a vector at a time.
    const char* quoted;
    // Whether the name holds only characters XML allows, so that packing
    // need not read it again.
    bool xmlAllowed;
    // The position of the child so named in `holder`, the first class to
    // hold one, which finds it here, in the name's own lookup, and not in an
    // index of its own; ZuClass keeps them and checks them as it reads them.
    mutable std::uint32_t position = 0;
    mutable const ZuClassElement* holder = nullptr;
  };

  static std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

  ZuElementArena();
  ~ZuElementArena();
  ZuElementArena(const ZuElementArena&) = delete;
  ZuElementArena& operator=(const ZuElementArena&) = delete;

  // `size` bytes aligned to `alignment`, kept as long as the arena.
  void* allocate(std::size_t size, std::size_t alignment) {
    auto at = (reinterpret_cast<std::uintptr_t>(next_) + alignment - 1) & ~(alignment - 1);
    if (at + size > reinterpret_cast<std::uintptr_t>(end_) || next_ == nullptr) return allocateInNewBlock(size, alignment);
    next_ = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<void*>(at);
  }

  // Readable bytes that follow every text in its block (a later text's or
  // the block's reserved end), so that packing reads texts a vector at a time.
  static constexpr std::size_t kTextTail = 16;

  // Room for `size` bytes of text, unaligned, followed by kTextTail readable
  // bytes. Texts fill a block from its end, so that they leave no gaps between
  // aligned elements.
  char* allocateText(std::size_t size) {
    if (size > static_cast<std::size_t>(end_ - next_) || next_ == nullptr) return static_cast<char*>(allocateInNewBlock(size, 0));
    end_ -= size;
    return end_;
  }

  // Grows `text`, of `size` bytes, by `more` bytes at its end where it is
  // the last text given out and its block has the room: it moves down over
  // the free room, keeping its end. Returns where it now starts, or null,
  // leaving it as it was.
  char* growLastText(char* text, std::size_t size, std::size_t more) {
    if (text != end_ || more > static_cast<std::size_t>(end_ - next_)) return nullptr;
    end_ -= more;
    ZuTextCopy::move(end_, text, size);
    return end_;
  }

  // Room for `count` items of T, uninitialised.
  template <typename T>
  T* allocateArray(std::size_t count) {
    return static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
  }

  // The arena's one copy of `name`, kept as long as the arena; it hashes
  // only a name not met lately.
  const Name& intern(std::string_view name);
  // The arena's copy of `name`, of that hashOf, or null while it has none.
  const Name* find(std::string_view name, std::size_t hash) const;
  // A copy of `name`, of that hashOf, which the arena does not keep yet.
  const Name& add(std::string_view name, std::size_t hash);

  // An element of kind T placed in the arena; it is never destroyed.
  template <typename T, typename... Args>
  T* make(Args&&... args) {
    return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  // The element made on its own that holds the arena, if it still does.
  const ZuClassElement* root() const { return root_; }
  // Makes `root` the holder of the new `arena`.
  static void heldBy(const std::shared_ptr<ZuElementArena>& arena, const ZuClassElement* root) {
    arena->root_ = root;
    arena->rootHold_ = arena;
  }
  // The root lets the arena go: returns the count it held, so that the
  // caller decides when the arena may go.
  std::shared_ptr<ZuElementArena> releasedByRoot() {
    root_ = nullptr;
    return std::move(rootHold_);
  }

  // How many hold the arena (its root and every element handed out).
  long holders() const { return weak_from_this().use_count(); }

  // Whether `element`, a child of an element of this arena, is of elsewhere
  // and so held counted.
  bool isAdopted(const ZuClassElement* element) const;

  // Whether an element of elsewhere is held: only such a child bears a name
  // that is not this arena's.
  bool adoptsAny() const { return !adopted_.empty(); }
  // Holds `element` once more for a child slot of an element of this arena.
  void adopt(const std::shared_ptr<ZuClassElement>& element);
  // The count held for an adopted element.
  const std::shared_ptr<ZuClassElement>& adopted(const ZuClassElement* element) const;
  // Drops one hold of an adopted element; the last one moves to `into`.
  void letGo(const ZuClassElement* element, Children& into);
  // Moves every held element to `into`; used to free chains of trees without
  // recursion.
  void moveAdoptedTo(Children& into);

  // The bytes of the blocks the arena holds: what the tree keeps alive.
  std::size_t reservedBytes() const { return reservedBytes_; }

 private:
  struct Held {
    std::shared_ptr<ZuClassElement> element;
    std::size_t count;
  };

  // A taken slot of the table of names: the low half of the name's hash,
  // which places it, and its position in names_.
  struct NameSlot {
    std::uint32_t hash;
    std::uint32_t position;
  };

  // Puts `name`, not yet in the table of names, in a free slot of it.
  void place(NameSlot name);

  // A new block for `size` bytes aligned to `alignment`, or taken from the
  // block's end for a text when `alignment` is 0.
  void* allocateInNewBlock(std::size_t size, std::size_t alignment);

  // Blocks are chained through their first word.
  char* next_ = nullptr;
  char* end_ = nullptr;
  void* blocks_ = nullptr;
  std::size_t nextBlockSize_;
  std::size_t reservedBytes_ = 0;

  // The table of names, by open addressing: a power of two of slots, at
  // most half of them taken. A slot's control byte is 0 while it is free,
  // else seven more bits of its name's hash with the top bit set, so that a
  // probe reads a byte a slot, and the slot only where they agree: the
  // control bytes of a reply with very many names stay in the caches.
  std::size_t slotCount_ = 0;
  std::unique_ptr<std::uint8_t[]> controls_;
  std::unique_ptr<NameSlot[]> slots_;
  // The names in the order kept; they lie in the arena.
  std::vector<Name*> names_;
  // Names met lately, by length and last character: the fields of a list's
  // items are found here without hashing.
  std::array<const Name*, 32> recent_{};

  const ZuClassElement* root_ = nullptr;
  std::shared_ptr<ZuElementArena> rootHold_;
  std::unordered_map<const ZuClassElement*, Held> adopted_;
};
