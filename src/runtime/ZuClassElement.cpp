#include "runtime/ZuClassElement.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/internal/ZuElementArena.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClassElement", &ZuClassElement::initWithCoder);

}  // namespace

ZuClassElement::ZuClassElement(std::string_view name)
    : arena_(std::make_shared<ZuElementArena>()), name_(&arena_->intern(name)) {}

ZuClassElement::ZuClassElement(ZuElementArena& arena, const std::string& name)
    : arena_(std::shared_ptr<ZuElementArena>(), &arena), name_(&name) {}

ZuClassElement::~ZuClassElement() = default;

std::shared_ptr<ZuClassElement> ZuClassElement::sharedInArena(ZuClassElement* element) const {
  return std::shared_ptr<ZuClassElement>(arena_.use_count() != 0 ? arena_ : arena_->shared_from_this(), element);
}

std::shared_ptr<ZuClassElement> ZuClassElement::slotFor(std::shared_ptr<ZuClassElement> element) {
  // Elements placed in this arena hold no count on it, or it would never go.
  if (element->arena_.get() == arena_.get() && element->arena_.use_count() == 0) {
    return std::shared_ptr<ZuClassElement>(std::shared_ptr<ZuClassElement>(), element.get());
  }
  holdsAdoptedChildren();
  return element;
}

void ZuClassElement::holdsAdoptedChildren() {
  // An element made on its own lets its children go itself.
  if (arena_.use_count() != 0 || adopting_) return;
  adopting_ = true;
  arena_->adoptsChildren(this);
}

void ZuClassElement::rename(std::string_view name) { name_ = &arena_->intern(name); }

std::shared_ptr<ZuElementArena> ZuClassElement::renewArena() {
  if (arena_.use_count() == 0) return nullptr;
  auto old = std::exchange(arena_, std::make_shared<ZuElementArena>());
  name_ = &arena_->intern(*name_);
  adopting_ = false;
  return old;
}

void ZuClassElement::reset() {}

void ZuClassElement::checkDepth(int depth) {
  if (depth > kMaxDepth) {
    ZuException::throwExceptionWithNameReason("ElementTreeTooDeep", "The element tree nests deeper than " +
                                                                        std::to_string(kMaxDepth) + " levels");
  }
}

void ZuClassElement::packToString(std::string& out) const {
  const std::size_t size = packedSizeAt(1);
  const std::size_t start = out.size();
  out.resize(start + size);
  packAt(out.data() + start, 1);
}

std::size_t ZuClassElement::packedSizeAt(int depth) const {
  checkDepth(depth);
  return 0;
}

char* ZuClassElement::packAt(char* to, int) const { return to; }

int ZuClassElement::heightUpTo(int) const { return 1; }

void ZuClassElement::moveChildrenTo(Children&) {}

void ZuClassElement::releaseChildren(Children children) {
  while (!children.empty()) {
    std::shared_ptr<ZuClassElement> child = std::move(children.back());
    children.pop_back();
    if (child.use_count() == 1) child->handOverBeforeRelease(children);
  }
}

void ZuClassElement::releaseHeldChildren() {
  Children held;
  moveChildrenTo(held);
  if (arena_.use_count() == 1) arena_->moveAdoptedChildrenTo(held);
  releaseChildren(std::move(held));
}

void ZuClassElement::handOverBeforeRelease(Children& into) {
  if (arena_.use_count() != 0) {
    moveChildrenTo(into);
    // The arena goes with the element when nothing else holds a part of it.
    if (arena_.use_count() == 1) arena_->moveAdoptedChildrenTo(into);
  } else {
    // The last count on an element placed in an arena is one on the arena.
    arena_->moveAdoptedChildrenTo(into);
  }
}

bool ZuClassElement::isClass() const { return false; }
bool ZuClassElement::isAttribute() const { return false; }
bool ZuClassElement::isList() const { return false; }
bool ZuClassElement::isMessage() const { return false; }

void ZuClassElement::encodeWithCoder(NSKeyedArchiver& coder) const { coder.encodeObjectForKey(*name_, "Name"); }

std::string ZuClassElement::className() const { return "ZuClassElement"; }

std::string ZuClassElement::decodeName(NSKeyedUnarchiver& coder) {
  return coder.decodeObjectOfClassForKey<std::string>("Name").value_or("");
}

std::shared_ptr<ZuClassElement> ZuClassElement::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuClassElement>(decodeName(coder));
}
