#include "runtime/ZuClassElement.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/internal/ZuElementArena.h"

namespace {

const NSKeyedUnarchiver::Registration kZuClassElementRegistration("ZuClassElement", &ZuClassElement::initWithCoder);

}  // namespace

namespace {

// A fresh arena held by `root`, with `name` kept in it.
const ZuElementArena::Name& startArena(const ZuClassElement* root, std::string_view name) {
  auto arena = std::make_shared<ZuElementArena>();
  const ZuElementArena::Name& kept = arena->intern(name);
  ZuElementArena::heldBy(arena, root);
  return kept;
}

}  // namespace

ZuClassElement::ZuClassElement(std::string_view name, ElementKind kind) : name_(tagged(startArena(this, name), kind)) {}

ZuClassElement::~ZuClassElement() {
  // Only an element made on its own is ever destroyed; it lets its arena go.
  ZuElementArena& arena = this->arena();
  if (arena.root() == this) arena.releasedByRoot();
}

ZuClassElement* ZuClassElement::adopt(const std::shared_ptr<ZuClassElement>& element) const {
  ZuElementArena& arena = this->arena();
  // Elements placed in this arena hold no count on it, or it would never go.
  if (arena.isAdopted(element.get())) arena.adopt(element);
  return element.get();
}

void ZuClassElement::letGo(const ZuElementSlots& children, Children& into) const {
  ZuElementArena& arena = this->arena();
  // Without elements of elsewhere there is nothing to let go of.
  if (!arena.adoptsAny()) return;
  for (ZuClassElement* child : children) {
    if (arena.isAdopted(child)) arena.letGo(child, into);
  }
}

void ZuClassElement::rename(std::string_view name) { setName(arena().intern(name)); }

std::shared_ptr<ZuElementArena> ZuClassElement::renewArena() {
  ZuElementArena& old = arena();
  if (old.root() != this) return nullptr;
  setName(startArena(this, kept().text));
  return old.releasedByRoot();
}

void ZuClassElement::reset() {}

void ZuClassElement::raiseTooDeep() {
  ZuException::throwExceptionWithNameReason("ElementTreeTooDeep", "The element tree nests deeper than " +
                                                                      std::to_string(kMaxDepth) + " levels");
}

void ZuClassElement::packToString(std::string& out) const {
  ZuPackedText text;
  packToText(text);
  out.append(text.view());
}

void ZuClassElement::packToText(ZuPackedText& out) const { out.setEnd(packAt(out, out.end(), 1)); }

char* ZuClassElement::packAt(ZuPackedText&, char* to, int depth) const {
  checkDepth(depth);
  return to;
}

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
  ZuElementArena& arena = this->arena();
  // The arena goes with the element when nothing else holds a part of it.
  if (arena.root() == this && arena.holders() == 1) arena.moveAdoptedTo(held);
  releaseChildren(std::move(held));
}

void ZuClassElement::handOverBeforeRelease(Children& into) {
  ZuElementArena& arena = this->arena();
  if (arena.root() == this) {
    // The last count on an element made on its own.
    moveChildrenTo(into);
    if (arena.holders() == 1) arena.moveAdoptedTo(into);
  } else {
    // The last count on an element placed in an arena is one on the arena.
    arena.moveAdoptedTo(into);
  }
}

bool ZuClassElement::isClass() const { return false; }
bool ZuClassElement::isAttribute() const { return false; }
bool ZuClassElement::isList() const { return false; }
bool ZuClassElement::isMessage() const { return false; }

void ZuClassElement::encodeWithCoder(NSKeyedArchiver& coder) const { coder.encodeObjectForKey(kept().text, "Name"); }

std::string ZuClassElement::className() const { return "ZuClassElement"; }

std::string ZuClassElement::decodeName(NSKeyedUnarchiver& coder) {
  return coder.decodeObjectOfClassForKey<std::string>("Name").value_or("");
}

std::shared_ptr<ZuClassElement> ZuClassElement::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuClassElement>(decodeName(coder));
}
