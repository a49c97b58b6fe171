#pragma once
// ZuClassList: an element holding classes that all bear the list's name.
//
//   auto documents = reply->list("Documents");
//   auto item = documents->append();           // named "Documents"
//   for (const auto& d : documents->items()) ...

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ZuClassElement.h"

class ZuClass;

class ZuClassList : public ZuClassElement {
 public:
  using Items = std::vector<std::shared_ptr<ZuClass>>;

  // A new list without items.
  explicit ZuClassList(std::string_view name);
  ~ZuClassList() override;

  // Creates a class named like the list, adds it at the end and returns it.
  std::shared_ptr<ZuClass> append();

  // A snapshot of the items in order; later changes do not show in it.
  Items items() const;

  std::size_t count() const { return items_.size(); }

  // Only valid when index < count().
  std::shared_ptr<ZuClass> itemAt(std::size_t index) const { return share<ZuClass>(items_[index]); }

  void removeAllObjects();

  // Removes that item, compared by identity; anything else is ignored.
  void removeObject(const std::shared_ptr<ZuClass>& item);

  // Replaces the items as a whole (used when reading archives).
  void setItems(const Items& items);

  // Removes every item.
  void reset() override;

  bool isList() const override;

  // Archives the name and the items ("Items"), in order.
  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuClassList> initWithCoder(NSKeyedUnarchiver& coder);

 protected:
  // `<ClassList Name="n">items as classes</ClassList>`.
  char* packAt(ZuPackedText& out, char* to, int depth) const override;
  int heightUpTo(int limit) const override;
  void moveChildrenTo(Children& into) override;

 private:
  friend class ZuElementArena;
  friend class ZuParser;
  explicit ZuClassList(const ZuElementArena::Name& name);

  // As append, without handing out a reference.
  ZuClass& appendItem();

  // Each slot holds a ZuClass.
  ZuElementSlots items_;
};
