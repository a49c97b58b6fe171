#include "runtime/internal/ZuElementArena.h"

#include "runtime/ZuClassElement.h"

namespace {

// A standalone element's arena starts small; a reply's grows by half each time.
constexpr std::size_t kFirstBlock = 512;

}  // namespace

ZuElementArena::ZuElementArena() : memory_(kFirstBlock) {}

ZuElementArena::~ZuElementArena() {
  std::vector<std::shared_ptr<ZuClassElement>> adopted;
  moveAdoptedChildrenTo(adopted);
  ZuClassElement::releaseChildren(std::move(adopted));
  for (ZuClassElement* element : adopters_) element->~ZuClassElement();
}

const std::string& ZuElementArena::intern(std::string_view name) {
  const std::string*& recent =
      recent_[(name.size() * 7 + (name.empty() ? 0u : static_cast<unsigned char>(name.back()))) % recent_.size()];
  if (recent != nullptr && *recent == name) return *recent;
  auto found = names_.find(name);
  if (found == names_.end()) found = names_.emplace(name).first;
  recent = &*found;
  return *found;
}

void ZuElementArena::moveAdoptedChildrenTo(std::vector<std::shared_ptr<ZuClassElement>>& into) {
  for (ZuClassElement* element : adopters_) element->moveChildrenTo(into);
}
