#pragma once
// ZuClassWrapper: a view over a class; the base of every typed record.
//
//   DocumentGenericFolderClass folder(reply->class_("Folder"));
//   folder.attribute("FolderId");   // forwarded to the class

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

  std::shared_ptr<ZuClass> class_(std::string_view name) const { return classRef().class_(name); }
  std::shared_ptr<ZuClassAttribute> attribute(std::string_view name) const { return classRef().attribute(name); }
  std::shared_ptr<ZuClassList> list(std::string_view name) const { return classRef().list(name); }
  bool hasElement(std::string_view name) const { return classRef().hasElement(name); }
  void changeName(std::string name) const { classRef().changeName(std::move(name)); }

 private:
  ZuClass& classRef() const { return static_cast<ZuClass&>(*target()); }
};
