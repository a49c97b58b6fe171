#pragma once
// ZuClassElement: a named element of a request or reply tree.
//
// Three kinds derive from it: a class (ZuClass, ordered named children), an
// attribute (ZuClassAttribute, a text or null) and a class list (ZuClassList,
// items that all bear the list's name). The runtime packs a tree as the
// request's XML text and fills it in place from the reply.
//
//   auto request = std::make_shared<ZuClass>("Request");
//   request->attribute("DocumentCode")->setValue("D1");
//   std::string xml;
//   request->packToString(xml);
//
// Elements archive themselves (NSCoding) under the keys "Name", "Elements"
// (a class's children), "Value" (an attribute's value, absent when null) and
// "Items" (a list's items), so a whole tree can be stored and read back.
// Subclasses such as messages archive as the kind they derive from.
//
// Trees from outside (replies, requests, archives) nest at most kMaxDepth
// elements deep, the root counting as one: packing or reading a deeper tree
// raises "ElementTreeTooDeep". Freeing a tree of any depth is safe.
//
// An element made on its own (make_shared, or on the stack) starts a tree:
// the elements it makes for itself, its name and values live in that tree's
// arena (internal/ZuElementArena.h) and are handed out as shared pointers to
// the arena, so a child outlives the element it was found in. An element of
// another tree given to setElements or setItems is held as it is.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "runtime/ZuPackedText.h"
#include "runtime/internal/ZuElementArena.h"
#include "runtime/internal/ZuElementSlots.h"
#include "runtime/internal/ZuTextCopy.h"

class NSKeyedUnarchiver;

class ZuClassElement : public NSCoding {
 public:
  explicit ZuClassElement(std::string_view name) : ZuClassElement(name, ElementKind::kElement) {}
  virtual ~ZuClassElement();
  ZuClassElement(const ZuClassElement&) = delete;
  ZuClassElement& operator=(const ZuClassElement&) = delete;

  // Keeps the packers' recursion shallow; a tree this deep also fits the
  // keyed archive's nesting limit, at two archive levels per element.
  static constexpr int kMaxDepth = 200;

  // Raises "ElementTreeTooDeep" when `depth` is beyond kMaxDepth.
  static void checkDepth(int depth) {
    if (depth > kMaxDepth) raiseTooDeep();
  }

  const std::string& name() const { return kept().text; }

  // The bytes the element's tree keeps alive: its arena's blocks, also those
  // of values since replaced.
  std::size_t treeBytes() const { return arena().reservedBytes(); }

  // Empties the element; the base has nothing to empty.
  virtual void reset();

  // Appends the element's XML markup to `out`. Raises "ElementTreeTooDeep"
  // for a tree nested beyond kMaxDepth, leaving `out` as it was.
  virtual void packToString(std::string& out) const;
  // packToString into a text that is not zero-filled first, as a send packs.
  virtual void packToText(ZuPackedText& out) const;

  virtual bool isClass() const;
  virtual bool isAttribute() const;
  virtual bool isList() const;
  virtual bool isMessage() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuClassElement> initWithCoder(NSKeyedUnarchiver& coder);

 protected:
  friend class ZuElementArena;
  using Children = ZuElementArena::Children;

  // What an element is, for packing, which tells attributes, most of a
  // tree, from other elements without a virtual call.
  enum class ElementKind : std::uintptr_t { kElement = 0, kAttribute = 1 };

  ZuClassElement(std::string_view name, ElementKind kind);
  // An element placed in the arena of `name`, one of its names.
  explicit ZuClassElement(const ZuElementArena::Name& name, ElementKind kind = ElementKind::kElement)
      : name_(tagged(name, kind)) {}

  static ElementKind kindOf(const ZuClassElement& element) {
    return static_cast<ElementKind>(element.name_ & kKindBits);
  }

  ZuElementArena& arena() const { return *kept().arena; }

  // The name of `element` as its arena keeps it, with its hash.
  static const ZuElementArena::Name& keptName(const ZuClassElement& element) { return element.kept(); }

  // Hands out `child`, an element held in a slot of this element.
  template <typename Kind>
  std::shared_ptr<Kind> share(ZuClassElement* child) const {
    ZuElementArena& arena = this->arena();
    if (arena.isAdopted(child)) return std::static_pointer_cast<Kind>(arena.adopted(child));
    return std::shared_ptr<Kind>(arena.shared_from_this(), static_cast<Kind*>(child));
  }

  // The slot for `element` as a child of this element: one of elsewhere is
  // held counted by the arena.
  ZuClassElement* adopt(const std::shared_ptr<ZuClassElement>& element) const;

  // Lets go of `children`, held in slots of this element: the last hold of
  // one of elsewhere moves to `into`.
  void letGo(const ZuElementSlots& children, Children& into) const;

  // The markup of an element that sits at `depth` in the tree being packed
  // (packToText packs at depth 1), written at `to` in `out` after making
  // room for it; returns the end of what it wrote. Raises
  // "ElementTreeTooDeep" beyond kMaxDepth.
  virtual char* packAt(ZuPackedText& out, char* to, int depth) const;
  static char* packChild(const ZuClassElement& child, ZuPackedText& out, char* to, int depth) {
    return child.packAt(out, to, depth);
  }

  // Copies `text` to `to` and returns the end of the copy.
  static char* put(char* to, std::string_view text) { return ZuTextCopy::put(to, text.data(), text.size()); }
  static char* put(char* to, const ZuTextCopy::Literal& literal) { return ZuTextCopy::put(to, literal); }

  // The number of levels of the tree under the element, itself included,
  // when it is at most `limit`; otherwise some number above `limit`. Recurses
  // at most `limit` levels.
  virtual int heightUpTo(int limit) const;
  // heightUpTo for an element with these children.
  template <typename Range>
  static int heightAbove(const Range& children, int limit) {
    if (children.empty()) return 1;
    if (limit <= 1) return 2;
    int below = 0;
    for (const auto& child : children) {
      below = std::max(below, static_cast<const ZuClassElement&>(*child).heightUpTo(limit - 1));
      if (below >= limit) break;
    }
    return 1 + below;
  }

  // Forgets every child; the last holds of those of elsewhere move to
  // `into`.
  virtual void moveChildrenTo(Children& into);

  // Drops `children` without recursion: a child whose last hold this is
  // hands over the elements of elsewhere that it, or its arena, holds
  // before it goes.
  static void releaseChildren(Children children);
  void handOverBeforeRelease(Children& into);
  // For the destructors of elements with children.
  void releaseHeldChildren();

  // Writes `opening`, a start tag up to the value of its Name attribute,
  // and the name in quotes, `"name`, at `to` in `out`; names are identifiers
  // and go unescaped. The text being packed has room for whole vectors after
  // each part.
  char* packOpening(ZuPackedText& out, char* to, const ZuTextCopy::Literal& opening) const {
    const ZuElementArena::Name& name = kept();
    if (!name.xmlAllowed) [[unlikely]]
      out.noteUncheckedPart();
    return ZuTextCopy::putVectors(put(to, opening), name.quoted, name.text.size() + 1);
  }
  // packOpening and the end of the start tag, `">`.
  char* packStartTag(ZuPackedText& out, char* to, const ZuTextCopy::Literal& opening) const {
    const ZuElementArena::Name& name = kept();
    if (!name.xmlAllowed) [[unlikely]]
      out.noteUncheckedPart();
    return ZuTextCopy::putVectors(put(to, opening), name.quoted, name.text.size() + 3);
  }
  std::size_t startTagSize(const ZuTextCopy::Literal& opening) const { return opening.size + kept().text.size() + 3; }

  [[noreturn]] static void raiseTooDeep();

  // The name read from an element's archive.
  static std::string decodeName(NSKeyedUnarchiver& coder);

  // Renames the element with a name of its arena.
  void rename(std::string_view name);

  // An element made on its own starts a fresh arena, so that a tree emptied
  // and filled again and again (a message sent again) does not grow; what
  // is still held of the old one keeps it. Returns the old arena, to be let
  // go once the element's children are, or null for an element placed in an
  // arena.
  std::shared_ptr<ZuElementArena> renewArena();

 private:
  // Names are aligned, so the low bits of their address hold the kind.
  static constexpr std::uintptr_t kKindBits = 1;
  static_assert(alignof(ZuElementArena::Name) > kKindBits);
  static std::uintptr_t tagged(const ZuElementArena::Name& name, ElementKind kind) {
    return reinterpret_cast<std::uintptr_t>(&name) | static_cast<std::uintptr_t>(kind);
  }
  const ZuElementArena::Name& kept() const {
    return *reinterpret_cast<const ZuElementArena::Name*>(name_ & ~kKindBits);
  }
  void setName(const ZuElementArena::Name& name) { name_ = tagged(name, kindOf(*this)); }

  // One of the names of the element's arena, with the element's kind.
  std::uintptr_t name_;
};
