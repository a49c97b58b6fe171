#pragma once
// ZuClass: an element holding an ordered list of uniquely named children.
//
// Children are found by exact name and appended when absent (find-or-append),
// so reading a field of a request adds it, and the packed request lists the
// fields in the order they were first touched.
//
//   auto request = std::make_shared<ZuClass>("Request");
//   request->attribute("FolderId")->setValue("{...}");
//   request->list("Documents")->append()->attribute("Code")->setValue("A");
//   request->hasElement("Other");                  // false, adds nothing
//
// A class with many children finds a child by its name's one lookup in the
// tree's arena: the arena's copy of a name keeps where the first class to
// hold it keeps that child, and the class indexes only its other children.
// So finding a child costs the same whatever its position, and a name new to
// the tree costs that one lookup.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ZuClassElement.h"

class ZuClassAttribute;
class ZuClassList;

class ZuClass : public ZuClassElement {
 public:
  using Elements = std::vector<std::shared_ptr<ZuClassElement>>;

  // A new class without children.
  explicit ZuClass(std::string_view name);
  ~ZuClass() override;

  // A class filled from the XML text of one Class element, named after it.
  // Raises "InvalidXml" (and the other reply failures) on malformed text.
  static std::shared_ptr<ZuClass> initFromXmlString(std::string_view xml);

  // Find-or-append a child of each kind. Raise "ElementIsNoClass",
  // "ElementIsNoAttribute" or "ElementIsNoList" when the name belongs to a
  // child of another kind; the children are then left as they were.
  std::shared_ptr<ZuClass> class_(std::string_view name);
  std::shared_ptr<ZuClassAttribute> attribute(std::string_view name);
  std::shared_ptr<ZuClassList> list(std::string_view name);

  // Whether a child of any kind has the name; adds nothing.
  bool hasElement(std::string_view name) const;

  // Renames the class. A class renamed while it is another class's child
  // with many children is still found there under its earlier name.
  void changeName(std::string_view name);

  // The children in order; later changes do not show in it.
  Elements elements() const;
  void setElements(const Elements& elements);

  // Removes every child.
  void reset() override;

  bool isClass() const override;

  // Archives the name and the children ("Elements"), in order.
  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuClass> initWithCoder(NSKeyedUnarchiver& coder);

 protected:
  // `<Class Name="n">children</Class>`; final, so that lists call it
  // directly for their items.
  char* packAt(ZuPackedText& out, char* to, int depth) const final;
  int heightUpTo(int limit) const override;
  void moveChildrenTo(Children& into) override;

  // The markup of every child, in order, for a class at `depth`.
  char* packElements(ZuPackedText& out, char* to, int depth) const;

  // Appends the request envelope of a message with this class's name and
  // children: `<KaRequest ComponentPath="p" InterfaceName="i"
  // [ReturnOutputOnly="true"]><Message Name="n">children</Message></KaRequest>`.
  void packAsMessage(ZuPackedText& out, std::string_view componentPath, std::string_view interfaceName,
                     bool returnOutputOnly) const;
  void packAsMessage(std::string& out, std::string_view componentPath, std::string_view interfaceName,
                     bool returnOutputOnly) const;

 private:
  friend class ZuElementArena;
  explicit ZuClass(const ZuElementArena::Name& name);

  // The child of that name, or null.
  ZuClassElement* find(std::string_view name) const;
  // The same for a name kept by this class's arena, told by its copy.
  ZuClassElement* findInterned(const ZuElementArena::Name& name) const;
  static bool hasName(const ZuClassElement& element, const ZuElementArena::Name& name);
  // The child that `name` links to this class, or null; whether the child
  // at `position` is the one its name links to this class.
  ZuClassElement* linkedChild(const ZuElementArena::Name& name) const;
  bool isLinked(std::uint32_t position) const;
  // The first child `named` accepts, by a walk of the children or through
  // the index, for a name of that hash.
  template <typename Named>
  ZuClassElement* findListed(Named named) const;
  template <typename Named>
  ZuClassElement* findIndexed(std::size_t hash, Named named) const;
  // Adds the child at `position` to the index, which grows as it fills.
  void indexChild(std::uint32_t position);
  void startIndex(std::size_t size);
  void placeInIndex(std::uint32_t position);
  void rebuildIndex();

  // Lists size their new items after the previous ones; the reply parser
  // fills the tree without taking a reference to every element.
  friend class ZuClassList;
  friend class ZuParser;

  // The child of that name, appended when absent, known to be a Kind.
  template <typename Kind>
  Kind& findOrAppend(std::string_view name, const char* wrongKindName, const char* wrongKindReason);
  ZuClass& findOrAppendClass(std::string_view name);
  ZuClassAttribute& findOrAppendAttribute(std::string_view name);
  ZuClassList& findOrAppendList(std::string_view name);

  // A new child of that name, known to be absent.
  template <typename Kind>
  Kind& appendNamed(const ZuElementArena::Name& name);
  // The child appended when `model`, whose children bear distinct names and
  // whose first ones bear the names of this class's children in order, has
  // a Kind named `name` next; null, adding nothing, when it has not. A
  // list's items repeat the fields of the item before them, so the parser
  // appends them without looking for a name the item cannot hold yet.
  template <typename Kind>
  Kind* appendFollowing(const ZuClass& model, std::string_view name);

  ZuElementSlots elements_;
  // Open addressing by the hash of a child's name, in the arena: the number
  // of slots and of children in it, then per slot position + 1 of the child
  // (0 when free) and a tag of the name's hash. It holds the children that
  // their name does not link to this class (ZuElementArena::Name::holder);
  // none while a linear search is cheaper or every child is linked.
  std::uint32_t* index_ = nullptr;
};
