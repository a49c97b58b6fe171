#pragma once
// ZuClassWrapper: a view over a class; the base of every typed record.
//
//   DocumentGenericFolderClass folder(reply->class_("Folder"));
//   folder.attribute("FolderId");   // forwarded to the class
//
// The accessors of a generated record (and of a generated message, which is
// a class itself) are named after the wire names of its fields. Per value
// field F: isNullF() tests the attribute F for null, resetF() makes it null,
// F() reads its text as the field's type (raises "ElementIsNull" when null)
// and setF(v) writes it, as api/data/ZuFieldValue.h converts; each appends F
// as a null attribute when the class lacks it. A nested getter views the
// child class or list F, appending it empty when absent. Readers are const
// on a record, which is a view; writers are not.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/ZuClass.h"
#include "runtime/ZuClassElementWrapper.h"

class ZuClassAttribute;
class ZuClassList;

class ZuClassWrapper : public ZuClassElementWrapper {
 public:
  // Only valid with a non-empty target.
  explicit ZuClassWrapper(std::shared_ptr<ZuClass> target);

  // The target as a class.
  std::shared_ptr<ZuClass> classTarget() const;
  ZuClass& classRef() const { return static_cast<ZuClass&>(*target()); }

  std::shared_ptr<ZuClass> class_(std::string_view name) const { return classRef().class_(name); }
  std::shared_ptr<ZuClassAttribute> attribute(std::string_view name) const { return classRef().attribute(name); }
  std::shared_ptr<ZuClassList> list(std::string_view name) const { return classRef().list(name); }
  bool hasElement(std::string_view name) const { return classRef().hasElement(name); }
  void changeName(std::string name) const { classRef().changeName(std::move(name)); }
};
