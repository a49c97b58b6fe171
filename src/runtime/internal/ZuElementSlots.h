#pragma once
// ZuElementSlots: the children of an element, in order, as plain pointers in
// the element's arena (its arena or adopted holds keep them).
//
//   slots.push(arena, child);
//   for (ZuClassElement* child : slots) ...

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/internal/ZuElementArena.h"

class ZuClassElement;

class ZuElementSlots {
 public:
  ZuClassElement* const* begin() const { return data_; }
  ZuClassElement* const* end() const { return data_ + size_; }
  std::uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ZuClassElement* operator[](std::size_t index) const { return data_[index]; }
  ZuClassElement* back() const { return data_[size_ - 1]; }

  // Room for `count` children in all.
  void reserve(ZuElementArena& arena, std::uint32_t count) {
    if (count <= capacity_) return;
    auto* data = arena.allocateArray<ZuClassElement*>(count);
    if (size_ != 0) std::memcpy(data, data_, size_ * sizeof(ZuClassElement*));
    data_ = data;
    capacity_ = count;
  }

  void push(ZuElementArena& arena, ZuClassElement* child) {
    // Records hold several fields: skip the first doublings.
    if (size_ == capacity_) reserve(arena, std::max<std::uint32_t>(8, 2 * capacity_));
    data_[size_++] = child;
  }

  void erase(std::size_t index) {
    std::copy(data_ + index + 1, data_ + size_, data_ + index);
    --size_;
  }

  // Forgets the children and keeps the room.
  void clear() { size_ = 0; }
  // Forgets the children and the room, for an element moving to another arena.
  void forget() { *this = ZuElementSlots(); }

 private:
  ZuClassElement** data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};
