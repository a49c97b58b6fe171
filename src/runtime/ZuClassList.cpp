/*
 * Keeps an ordered run of classes as bare pointers in slots whose storage lies in the tree's
 * arena. Items made here are placed in that arena, while items of other trees are held by it,
 * counted. Removing or replacing items moves the last holds of such foreign items into a local
 * Children, then updates the slots, and only then releases the holds, so no item is freed while a
 * slot still points at it.
 */
#include "runtime/ZuClassList.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuClass.h"
#include "runtime/internal/ZuElementArena.h"

namespace {

// Ties the name that className() returns to the function that rebuilds a list from its archive.
const NSKeyedUnarchiver::Registration kZuClassListRegistration("ZuClassList", &ZuClassList::initWithCoder);

constexpr ZuTextCopy::Literal kListOpening("<ClassList Name=");
constexpr ZuTextCopy::Literal kListClosing("</ClassList>");

}  // namespace

ZuClassList::ZuClassList(std::string_view name) : ZuClassElement(name) {}

ZuClassList::ZuClassList(const ZuElementArena::Name& name) : ZuClassElement(name) {}

ZuClassList::~ZuClassList() { releaseHeldChildren(); }

std::shared_ptr<ZuClass> ZuClassList::append() {
  appendItem();
  return itemAt(items_.size() - 1);
}

ZuClass& ZuClassList::appendItem() {
  ZuElementArena& arena = this->arena();
  // The item is given the list's own kept Name, which is how it comes to bear the list's name.
  auto* item = arena.make<ZuClass>(keptName(*this));
  // Items are records of one kind: the last one tells how many fields to expect.
  if (!items_.empty()) item->elements_.reserve(arena, static_cast<const ZuClass&>(*items_.back()).elements_.size());
  items_.push(arena, item);
  return *item;
}

ZuClassList::Items ZuClassList::items() const {
  Items items;
  items.reserve(items_.size());
  for (ZuClassElement* item : items_) items.push_back(share<ZuClass>(item));
  return items;
}

void ZuClassList::removeAllObjects() {
  const bool filled = !items_.empty();
  Children held;
  moveChildrenTo(held);
  std::shared_ptr<ZuElementArena> old;
  // The slots' storage lies in the old arena, so they must forget it once a fresh one is taken.
  // Keeping `old` in a local lets that arena outlive the release below. A list placed in another
  // element's arena gets null and keeps its storage.
  if (filled && (old = renewArena())) items_.forget();
  releaseChildren(std::move(held));
}

void ZuClassList::removeObject(const std::shared_ptr<ZuClass>& item) {
  auto found = std::find(items_.begin(), items_.end(), item.get());
  if (found == items_.end()) return;
  Children held;
  // Only an item of another tree has a hold to give up, and only one, even if it fills several
  // slots.
  if (arena().isAdopted(*found)) arena().letGo(*found, held);
  items_.erase(static_cast<std::size_t>(found - items_.begin()));
  releaseChildren(std::move(held));
}

void ZuClassList::setItems(const Items& items) {
  // The new items are held first: `items` may hold this list's own.
  ZuElementSlots slots;
  slots.reserve(arena(), static_cast<std::uint32_t>(items.size()));
  for (const auto& item : items) slots.push(arena(), adopt(item));
  Children held;
  moveChildrenTo(held);
  items_ = slots;
  releaseChildren(std::move(held));
}

void ZuClassList::reset() { removeAllObjects(); }

int ZuClassList::heightUpTo(int limit) const { return heightAbove(items_, limit); }

void ZuClassList::moveChildrenTo(Children& into) {
  letGo(items_, into);
  items_.clear();
}

char* ZuClassList::packAt(ZuPackedText& out, char* to, int depth) const {
  checkDepth(depth);
  // The opening takes 16 bytes, so for a list named "Two" the room is 16 + 3 + 3 = 22: two quotes
  // and the closing bracket make up the last 3.
  to = packStartTag(out, out.room(to, startTagSize(kListOpening)), kListOpening);
  for (const ZuClassElement* item : items_) to = static_cast<const ZuClass&>(*item).packAt(out, to, depth + 1);
  return put(out.room(to, kListClosing.size), kListClosing);
}

bool ZuClassList::isList() const { return true; }

void ZuClassList::encodeWithCoder(NSKeyedArchiver& coder) const {
  // What could not be read back is not written.
  checkDepth(heightUpTo(kMaxDepth));
  ZuClassElement::encodeWithCoder(coder);
  coder.encodeObjectForKey(items(), "Items");
}

std::string ZuClassList::className() const { return "ZuClassList"; }

std::shared_ptr<ZuClassList> ZuClassList::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClassList>(decodeName(coder));
  result->setItems(coder.decodeArrayOfObjectsOfClassForKey<ZuClass>("Items"));
  // The children were checked as they were read, so this recursion is bounded.
  checkDepth(result->heightUpTo(kMaxDepth));
  return result;
}
