#pragma once
// ZuElementArena: the memory of one element tree.
//
// The elements a tree makes for itself (children found or appended, list
// items, the reply parser's elements), their names, values and child slots
// are placed in the tree's arena and go with it at once, without a free per
// element. Elements are handed out as shared pointers to the arena, so any of
// them keeps the whole arena, never one element, alive. Names are kept once
// per arena. Memory of replaced values and dropped elements comes back only
// with the arena.
//
//   auto arena = std::make_shared<ZuElementArena>();
//   auto* item = arena->make<ZuClass>(*arena, arena->intern("Documents"));
//
// An element in the arena that holds elements of elsewhere (adopted through
// setElements or setItems) is registered with adoptsChildren, so that it lets
// them go when the arena goes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

class ZuClassElement;

class ZuElementArena : public std::enable_shared_from_this<ZuElementArena> {
 public:
  ZuElementArena();
  ~ZuElementArena();
  ZuElementArena(const ZuElementArena&) = delete;
  ZuElementArena& operator=(const ZuElementArena&) = delete;

  // Room for `size` bytes of text; no alignment.
  char* allocateText(std::size_t size) { return static_cast<char*>(memory_.allocate(size, 1)); }

  // The arena's one copy of `name`, kept as long as the arena.
  const std::string& intern(std::string_view name);

  // An element of kind T placed in the arena; it is never destroyed unless
  // registered with adoptsChildren.
  template <typename T, typename... Args>
  T* make(Args&&... args) {
    return new (memory_.allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  // Room for `count` zeroed words.
  std::uint32_t* allocateWords(std::size_t count) {
    auto* words = static_cast<std::uint32_t*>(memory_.allocate(count * sizeof(std::uint32_t), alignof(std::uint32_t)));
    std::fill_n(words, count, 0u);
    return words;
  }

  // Destroys `element` (an element placed in this arena) when the arena goes.
  void adoptsChildren(ZuClassElement* element) { adopters_.push_back(element); }

  // Moves the adopted children of every registered element to `into`; used
  // to free chains of trees without recursion.
  void moveAdoptedChildrenTo(std::vector<std::shared_ptr<ZuClassElement>>& into);

  // Places a container's items in the arena. A container given another
  // allocator takes it over, so an element can move to a fresh arena.
  template <typename T>
  struct Allocator {
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit Allocator(ZuElementArena& arena) : arena(&arena) {}
    template <typename U>
    Allocator(const Allocator<U>& other) : arena(other.arena) {}

    T* allocate(std::size_t count) { return static_cast<T*>(arena->memory_.allocate(count * sizeof(T), alignof(T))); }
    // Memory comes back with the arena.
    void deallocate(T*, std::size_t) {}
    template <typename U>
    bool operator==(const Allocator<U>& other) const {
      return arena == other.arena;
    }

    ZuElementArena* arena;
  };

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::pmr::monotonic_buffer_resource memory_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
  // Names met lately, by length and last character: the fields of a list's
  // items are found here without hashing.
  std::array<const std::string*, 64> recent_{};
  std::vector<ZuClassElement*> adopters_;
};
