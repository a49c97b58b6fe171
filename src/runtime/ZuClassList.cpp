#include "runtime/ZuClassList.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuClass.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClassList", &ZuClassList::initWithCoder);

}  // namespace

ZuClassList::ZuClassList(std::string name) : ZuClassElement(std::move(name)) {}

std::shared_ptr<ZuClass> ZuClassList::append() {
  appendItem();
  return items_.back();
}

ZuClass& ZuClassList::appendItem() {
  auto item = std::make_shared<ZuClass>(name_);
  // Items are records of one kind: the last one tells how many fields to expect.
  if (!items_.empty()) item->elements_.reserve(items_.back()->elements_.size());
  items_.push_back(std::move(item));
  return *items_.back();
}

void ZuClassList::removeAllObjects() { items_.clear(); }

void ZuClassList::removeObject(const std::shared_ptr<ZuClass>& item) {
  auto found = std::find(items_.begin(), items_.end(), item);
  if (found != items_.end()) items_.erase(found);
}

void ZuClassList::setItems(Items items) { items_ = std::move(items); }

void ZuClassList::reset() { removeAllObjects(); }

int ZuClassList::heightUpTo(int limit) const { return heightAbove(items_, limit); }

void ZuClassList::moveChildrenTo(Children& into) {
  into.insert(into.end(), std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
  items_.clear();
}

void ZuClassList::packAtDepth(std::string& out, int depth) const {
  checkDepth(depth);
  packOpening(out, "<ClassList Name=\"");
  out.append("\">");
  for (const auto& item : items_) packChild(*item, out, depth + 1);
  out.append("</ClassList>");
}

bool ZuClassList::isList() const { return true; }

void ZuClassList::encodeWithCoder(NSKeyedArchiver& coder) const {
  // What could not be read back is not written.
  checkDepth(heightUpTo(kMaxDepth));
  ZuClassElement::encodeWithCoder(coder);
  coder.encodeObjectForKey(items_, "Items");
}

std::string ZuClassList::className() const { return "ZuClassList"; }

std::shared_ptr<ZuClassList> ZuClassList::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClassList>(decodeName(coder));
  result->setItems(coder.decodeArrayOfObjectsOfClassForKey<ZuClass>("Items"));
  // The children were checked as they were read, so this recursion is bounded.
  checkDepth(result->heightUpTo(kMaxDepth));
  return result;
}
