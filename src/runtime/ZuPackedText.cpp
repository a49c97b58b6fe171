/*
 * Grows a packed text's room, and scans the text only when a part was noted as unchecked.
 */
#include "runtime/ZuPackedText.h"

#include <algorithm>
#include <new>

#include "platform/foundation/ZuUTF8.h"

namespace {

constexpr std::size_t kFirstRoom = 4096;

}  // namespace

char* ZuPackedText::grow(char* to, std::size_t size) {
  // Taken first, because realloc may move the block and leave `to` dangling.
  const std::size_t used = static_cast<std::size_t>(to - data_.get());
  if (size > static_cast<std::size_t>(-1) / 2 - used) throw std::bad_alloc();
  const auto capacity = std::max({used + size, 2 * static_cast<std::size_t>(roomEnd_ - data_.get()), kFirstRoom});
  // realloc grows a large block by remapping or in place, without a copy.
  char* data = static_cast<char*>(std::realloc(data_.get(), capacity));
  if (data == nullptr) throw std::bad_alloc();
  // realloc already took the old block, so reset must not free it again; on failure data_ still
  // owns it.
  static_cast<void>(data_.release());
  data_.reset(data);
  roomEnd_ = data + capacity;
  return data + used;
}

std::size_t ZuPackedText::firstNonXmlCharacter() const {
  return unchecked_ ? ZuUTF8::firstNonXmlCharacter(view()) : std::string_view::npos;
}
