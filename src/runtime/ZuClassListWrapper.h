#pragma once
// ZuClassListWrapper: a view over a class list; the base of every typed list.
//
//   DocumentGenericFolderClassList folders(reply->list("Folders"));
//   folders.removeObject(folders.itemAt(1));   // a view or a plain class

#include <cstddef>
#include <memory>

#include "runtime/ZuClassElementWrapper.h"
#include "runtime/ZuClassList.h"

class ZuClass;
class ZuClassWrapper;

class ZuClassListWrapper : public ZuClassElementWrapper {
 public:
  // Only valid with a non-empty target.
  explicit ZuClassListWrapper(std::shared_ptr<ZuClassList> target);

  // The target as a list.
  std::shared_ptr<ZuClassList> listTarget() const;

  // The plain classes, not views.
  ZuClassList::Items items() const { return listRef().items(); }
  std::size_t count() const { return listRef().count(); }
  void removeAllObjects() const { listRef().removeAllObjects(); }

  // Removes the view's target, or the given class.
  void removeObject(const ZuClassWrapper& view) const;
  void removeObject(const std::shared_ptr<ZuClass>& item) const { listRef().removeObject(item); }

 private:
  ZuClassList& listRef() const { return static_cast<ZuClassList&>(*target()); }
};
