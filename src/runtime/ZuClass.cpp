#include "runtime/ZuClass.h"

#include <type_traits>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuUTF8.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuParser.h"
#include "runtime/internal/ZuAttributeMarkup.h"
#include "runtime/internal/ZuElementArena.h"

namespace {

const NSKeyedUnarchiver::Registration kZuClassRegistration("ZuClass", &ZuClass::initWithCoder);

// Up to this many children a linear search of their names is the faster.
constexpr std::size_t kIndexFrom = 16;

const char* const kNoClass = "ElementIsNoClass";
const char* const kNoClassReason = "Element found is not a class";
const char* const kNoAttribute = "ElementIsNoAttribute";
const char* const kNoAttributeReason = "Element found is not an attribute";
const char* const kNoList = "ElementIsNoList";
const char* const kNoListReason = "Element found is not a list";

constexpr ZuTextCopy::Literal kClassOpening("<Class Name=");
constexpr ZuTextCopy::Literal kClassClosing("</Class>");
constexpr std::string_view kRequestOpening = "<KaRequest ComponentPath=\"";
constexpr std::string_view kRequestInterface = "\" InterfaceName=\"";
constexpr std::string_view kRequestOutputOnly = "\" ReturnOutputOnly=\"true";
constexpr ZuTextCopy::Literal kMessageOpening("\"><Message Name=");
constexpr std::string_view kMessageClosing = "</Message></KaRequest>";

// Each slot of the index is two words: position + 1 of the child (0 for a
// free slot) and the high half of its name's hash, so that a probe reads
// the child's name only when the hashes agree. The index's first words are
// its number of slots and of children in it.
std::uint32_t tagOf(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

ZuClass::ZuClass(std::string_view name) : ZuClassElement(name) {}

ZuClass::ZuClass(const ZuElementArena::Name& name) : ZuClassElement(name) {}

ZuClass::~ZuClass() { releaseHeldChildren(); }

std::shared_ptr<ZuClass> ZuClass::initFromXmlString(std::string_view xml) {
  auto result = std::make_shared<ZuClass>("Class");
  ZuParser parser(result);
  parser.unpackFromXmlString(xml);
  return result;
}

ZuClassElement* ZuClass::find(std::string_view name) const {
  auto named = [name](const ZuClassElement& element) { return element.name() == name; };
  if (elements_.size() < kIndexFrom) return findListed(named);
  const std::size_t hash = ZuElementArena::hashOf(name);
  const ZuElementArena::Name* kept = arena().find(name, hash);
  if (ZuClassElement* linked = kept != nullptr ? linkedChild(*kept) : nullptr) return linked;
  return index_ != nullptr ? findIndexed(hash, named) : nullptr;
}

bool ZuClass::hasName(const ZuClassElement& element, const ZuElementArena::Name& name) {
  // An arena keeps one copy of each name, so within it the copies compare;
  // a child of elsewhere keeps its name in its own arena.
  const ZuElementArena::Name& kept = keptName(element);
  return &kept == &name || (kept.arena != name.arena && kept.text == name.text);
}

ZuClassElement* ZuClass::findInterned(const ZuElementArena::Name& name) const {
  auto named = [&name](const ZuClassElement& element) { return hasName(element, name); };
  if (elements_.size() < kIndexFrom) return findListed(named);
  if (ZuClassElement* linked = linkedChild(name)) return linked;
  return index_ != nullptr ? findIndexed(name.hash, named) : nullptr;
}

ZuClassElement* ZuClass::linkedChild(const ZuElementArena::Name& name) const {
  if (name.holder != this || name.position >= elements_.size()) return nullptr;
  // A child renamed since, or a slot filled again after a reset, bears
  // another name.
  ZuClassElement* child = elements_[name.position];
  return &keptName(*child) == &name ? child : nullptr;
}

bool ZuClass::isLinked(std::uint32_t position) const {
  const ZuElementArena::Name& name = keptName(*elements_[position]);
  return name.holder == this && name.position == position;
}

template <typename Named>
ZuClassElement* ZuClass::findListed(Named named) const {
  for (ZuClassElement* element : elements_) {
    if (named(*element)) return element;
  }
  return nullptr;
}

template <typename Named>
ZuClassElement* ZuClass::findIndexed(std::size_t hash, Named named) const {
  const std::uint32_t tag = tagOf(hash);
  const std::size_t mask = index_[0] - 1;
  const std::uint32_t* slots = index_ + 2;
  for (std::size_t slot = hash & mask; slots[2 * slot] != 0; slot = (slot + 1) & mask) {
    if (slots[2 * slot + 1] != tag) continue;
    ZuClassElement* element = elements_[slots[2 * slot] - 1];
    if (named(*element)) return element;
  }
  return nullptr;
}

void ZuClass::indexChild(std::uint32_t position) {
  // At most half full, so probes stay short: a fuller index moves to one
  // twice its size, which reads only the children in it.
  if (index_ == nullptr || 2 * (index_[1] + 1) > index_[0]) {
    const std::uint32_t* old = index_;
    startIndex(old == nullptr ? 4 * kIndexFrom : 2 * std::size_t{old[0]});
    for (std::uint32_t slot = 0; old != nullptr && slot < old[0]; ++slot) {
      if (old[2 + 2 * slot] != 0) placeInIndex(old[2 + 2 * slot] - 1);
    }
  }
  placeInIndex(position);
}

void ZuClass::startIndex(std::size_t size) {
  index_ = arena().allocateArray<std::uint32_t>(2 + 2 * size);
  std::fill_n(index_, 2 + 2 * size, 0u);
  index_[0] = static_cast<std::uint32_t>(size);
}

void ZuClass::placeInIndex(std::uint32_t position) {
  // Children of elsewhere know their hash from their own arena; the hash of
  // a text is the same in every arena.
  const std::size_t hash = keptName(*elements_[position]).hash;
  const std::size_t mask = index_[0] - 1;
  std::uint32_t* slots = index_ + 2;
  std::size_t slot = hash & mask;
  while (slots[2 * slot] != 0) slot = (slot + 1) & mask;
  slots[2 * slot] = position + 1;
  slots[2 * slot + 1] = tagOf(hash);
  ++index_[1];
}

void ZuClass::rebuildIndex() {
  index_ = nullptr;
  if (elements_.size() < kIndexFrom) return;
  // Children found through their name's link need no place in it.
  std::uint32_t count = 0;
  for (std::uint32_t position = 0; position < elements_.size(); ++position) count += isLinked(position) ? 0 : 1;
  if (count == 0) return;
  std::size_t size = 4 * kIndexFrom;
  while (size < 4 * count) size *= 2;
  startIndex(size);
  for (std::uint32_t position = 0; position < elements_.size(); ++position) {
    if (isLinked(position)) continue;
    const ZuClassElement& child = *elements_[position];
    // Of children that share a name, the first one is found.
    const std::string& text = child.name();
    auto named = [&text](const ZuClassElement& element) { return element.name() == text; };
    if (findIndexed(keptName(child).hash, named) == nullptr) placeInIndex(position);
  }
}

template <typename Kind>
Kind& ZuClass::findOrAppend(std::string_view name, const char* wrongKindName, const char* wrongKindReason) {
  // The name is interned first, so that children are told by their name's
  // copy rather than by its text; a child appended takes that copy.
  ZuElementArena& arena = this->arena();
  const ZuElementArena::Name* interned;
  if (elements_.size() < kIndexFrom) {
    interned = &arena.intern(name);
  } else {
    // Among many children the name's one lookup decides: a name new to the
    // arena is no child's, unless a child of elsewhere bears it.
    const std::size_t hash = ZuElementArena::hashOf(name);
    interned = arena.find(name, hash);
    if (interned == nullptr) {
      interned = &arena.add(name, hash);
      if (!arena.adoptsAny()) return appendNamed<Kind>(*interned);
    }
  }
  if (ZuClassElement* found = findInterned(*interned)) {
    // A message found under a class name is still a class.
    auto* kind = dynamic_cast<Kind*>(found);
    if (kind == nullptr) ZuException::throwExceptionWithNameReason(wrongKindName, wrongKindReason);
    return *kind;
  }
  return appendNamed<Kind>(*interned);
}

template <typename Kind>
Kind& ZuClass::appendNamed(const ZuElementArena::Name& name) {
  ZuElementArena& arena = this->arena();
  // The first class to hold the name finds the child through it; another
  // one, among many children, through its index.
  const bool linked = name.holder == nullptr || (name.holder == this && linkedChild(name) == nullptr);
  if (linked) {
    name.holder = this;
    name.position = elements_.size();
  }
  Kind* element = arena.make<Kind>(name);
  elements_.push(arena, element);
  if (elements_.size() == kIndexFrom) {
    rebuildIndex();
  } else if (elements_.size() > kIndexFrom && !linked) {
    indexChild(elements_.size() - 1);
  }
  return *element;
}

template <typename Kind>
Kind* ZuClass::appendFollowing(const ZuClass& model, std::string_view name) {
  const std::uint32_t position = elements_.size();
  if (position >= model.elements_.size()) return nullptr;
  const ZuClassElement& next = *model.elements_[position];
  const ZuElementArena::Name& kept = keptName(next);
  // A model of elsewhere keeps its names in its own arena.
  if (kept.arena != &arena() || kept.text != name) return nullptr;
  bool sameKind;
  if constexpr (std::is_same_v<Kind, ZuClassAttribute>) {
    sameKind = kindOf(next) == ElementKind::kAttribute;
  } else {
    sameKind = dynamic_cast<const Kind*>(&next) != nullptr;
  }
  return sameKind ? &appendNamed<Kind>(kept) : nullptr;
}

template ZuClass* ZuClass::appendFollowing<ZuClass>(const ZuClass&, std::string_view);
template ZuClassAttribute* ZuClass::appendFollowing<ZuClassAttribute>(const ZuClass&, std::string_view);
template ZuClassList* ZuClass::appendFollowing<ZuClassList>(const ZuClass&, std::string_view);

ZuClass& ZuClass::findOrAppendClass(std::string_view name) {
  return findOrAppend<ZuClass>(name, kNoClass, kNoClassReason);
}

ZuClassAttribute& ZuClass::findOrAppendAttribute(std::string_view name) {
  return findOrAppend<ZuClassAttribute>(name, kNoAttribute, kNoAttributeReason);
}

ZuClassList& ZuClass::findOrAppendList(std::string_view name) {
  return findOrAppend<ZuClassList>(name, kNoList, kNoListReason);
}

std::shared_ptr<ZuClass> ZuClass::class_(std::string_view name) { return share<ZuClass>(&findOrAppendClass(name)); }

std::shared_ptr<ZuClassAttribute> ZuClass::attribute(std::string_view name) {
  return share<ZuClassAttribute>(&findOrAppendAttribute(name));
}

std::shared_ptr<ZuClassList> ZuClass::list(std::string_view name) {
  return share<ZuClassList>(&findOrAppendList(name));
}

bool ZuClass::hasElement(std::string_view name) const { return find(name) != nullptr; }

void ZuClass::changeName(std::string_view name) { rename(name); }

ZuClass::Elements ZuClass::elements() const {
  Elements elements;
  elements.reserve(elements_.size());
  for (ZuClassElement* element : elements_) elements.push_back(share<ZuClassElement>(element));
  return elements;
}

void ZuClass::setElements(const Elements& elements) {
  // The new children are held first: `elements` may hold this class's own.
  ZuElementSlots slots;
  slots.reserve(arena(), static_cast<std::uint32_t>(elements.size()));
  for (const auto& element : elements) slots.push(arena(), adopt(element));
  Children held;
  moveChildrenTo(held);
  elements_ = slots;
  // A link left to this class would name a child by a position that now
  // holds another: these children are found through the index.
  for (const ZuClassElement* element : elements_) {
    const ZuElementArena::Name& name = keptName(*element);
    if (name.holder == this) name.holder = nullptr;
  }
  rebuildIndex();
  releaseChildren(std::move(held));
}

void ZuClass::reset() {
  const bool filled = !elements_.empty();
  Children held;
  moveChildrenTo(held);
  std::shared_ptr<ZuElementArena> old;
  if (filled && (old = renewArena())) elements_.forget();
  releaseChildren(std::move(held));
}

int ZuClass::heightUpTo(int limit) const { return heightAbove(elements_, limit); }

void ZuClass::moveChildrenTo(Children& into) {
  letGo(elements_, into);
  elements_.clear();
  index_ = nullptr;
}

char* ZuClass::packAt(ZuPackedText& out, char* to, int depth) const {
  checkDepth(depth);
  to = packStartTag(out, out.room(to, startTagSize(kClassOpening)), kClassOpening);
  return put(out.room(packElements(out, to, depth), kClassClosing.size), kClassClosing);
}

inline __attribute__((always_inline)) char* ZuClass::packElements(ZuPackedText& out, char* to, int depth) const {
  if (elements_.empty()) return to;
  checkDepth(depth + 1);
  for (const ZuClassElement* element : elements_) {
    const ZuClassElement& child = *element;
    // Attributes, most of a tree, are packed inline.
    if (kindOf(child) == ElementKind::kAttribute) {
      to = static_cast<const ZuClassAttribute&>(child).packMarkup(out, to);
    } else {
      to = packChild(child, out, to, depth + 1);
    }
  }
  return to;
}

void ZuClass::packAsMessage(ZuPackedText& out, std::string_view componentPath, std::string_view interfaceName,
                            bool returnOutputOnly) const {
  const std::string_view outputOnly = returnOutputOnly ? kRequestOutputOnly : std::string_view();
  if (ZuUTF8::firstNonXmlCharacter(componentPath) != std::string_view::npos ||
      ZuUTF8::firstNonXmlCharacter(interfaceName) != std::string_view::npos) {
    out.noteUncheckedPart();
  }
  char* to = out.room(out.end(), kRequestOpening.size() + componentPath.size() + kRequestInterface.size() +
                                     interfaceName.size() + outputOnly.size() + startTagSize(kMessageOpening));
  to = put(put(put(to, kRequestOpening), componentPath), kRequestInterface);
  to = put(put(to, interfaceName), outputOnly);
  to = packStartTag(out, to, kMessageOpening);
  out.setEnd(put(out.room(packElements(out, to, 1), kMessageClosing.size()), kMessageClosing));
}

void ZuClass::packAsMessage(std::string& out, std::string_view componentPath, std::string_view interfaceName,
                            bool returnOutputOnly) const {
  ZuPackedText text;
  packAsMessage(text, componentPath, interfaceName, returnOutputOnly);
  out.append(text.view());
}

bool ZuClass::isClass() const { return true; }

void ZuClass::encodeWithCoder(NSKeyedArchiver& coder) const {
  // What could not be read back is not written.
  checkDepth(heightUpTo(kMaxDepth));
  ZuClassElement::encodeWithCoder(coder);
  coder.encodeObjectForKey(elements(), "Elements");
}

std::string ZuClass::className() const { return "ZuClass"; }

std::shared_ptr<ZuClass> ZuClass::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClass>(decodeName(coder));
  result->setElements(coder.decodeArrayOfObjectsOfClassForKey<ZuClassElement>("Elements"));
  // The children were checked as they were read, so this recursion is bounded.
  checkDepth(result->heightUpTo(kMaxDepth));
  return result;
}
