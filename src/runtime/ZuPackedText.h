#pragma once
// ZuPackedText: the text an element tree is packed into, in one walk.
//
// Its room is never zero-filled and grows in place where the heap allows
// (realloc), so packing writes every byte of the markup once; a text kept
// across packs keeps its room. Packers may store whole vectors past what
// they write (kSlack bytes), so short parts are copied without branching on
// their length.
//
// Packers note each part they write that is not known to hold only
// characters XML allows (texts are checked once, as they are set or kept),
// so that a text of known parts is not read again before it is sent.
//
//   ZuPackedText text;
//   request->packToText(text);
//   if (text.firstNonXmlCharacter() == std::string_view::npos) send(text.view());

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

class ZuPackedText {
 public:
  ZuPackedText() = default;
  ZuPackedText(const ZuPackedText&) = delete;
  ZuPackedText& operator=(const ZuPackedText&) = delete;

  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }

  // Forgets the text, keeping its room.
  void clear() {
    size_ = 0;
    unchecked_ = false;
  }

  // Where the first character that XML 1.0 does not allow starts, or the
  // first ill-formed part (ZuUTF8::firstNonXmlCharacter); npos when there is
  // none. Only a text with an unchecked part is read.
  std::size_t firstNonXmlCharacter() const;

  // Ends the text with a zero byte, as the wire's request text is sent, and
  // answers all its bytes, the zero included, where they stand.
  std::span<const std::uint8_t> bytesWithClosingZero() {
    char* zero = room(end(), 1);
    *zero = 0;
    setEnd(zero + 1);
    return {reinterpret_cast<const std::uint8_t*>(data_.get()), size_};
  }

  // What a packer may overwrite after the end of what it writes.
  static constexpr std::size_t kSlack = 16;

  // For packers: a write starts at end(), makes room before each part and
  // ends with setEnd. A write given up before setEnd leaves the text as it
  // was.
  char* end() { return data_.get() + size_; }
  // `to`, or where it moved to, with room for `size` more bytes after it
  // and kSlack beyond.
  char* room(char* to, std::size_t size) {
    if (static_cast<std::size_t>(roomEnd_ - to) >= size + kSlack) return to;
    return grow(to, size + kSlack);
  }
  void setEnd(const char* to) { size_ = static_cast<std::size_t>(to - data_.get()); }
  // A part was written that may hold a character XML does not allow.
  void noteUncheckedPart() { unchecked_ = true; }

 private:
  char* grow(char* to, std::size_t size);

  struct Free {
    void operator()(char* data) const { std::free(data); }
  };
  std::unique_ptr<char, Free> data_;
  std::size_t size_ = 0;
  // The end of the room, kept as a pointer for the packers' checks.
  char* roomEnd_ = nullptr;
  bool unchecked_ = false;
};
