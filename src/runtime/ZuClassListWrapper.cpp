/*
 * Reaches the list by an unchecked cast, which holds because the constructor accepts only a list,
 * and removes a record by its target's identity.
 */
#include "runtime/ZuClassListWrapper.h"

#include <utility>

#include "runtime/ZuClassWrapper.h"

ZuClassListWrapper::ZuClassListWrapper(std::shared_ptr<ZuClassList> target)
    : ZuClassElementWrapper(std::move(target)) {}

std::shared_ptr<ZuClassList> ZuClassListWrapper::listTarget() const {
  return std::static_pointer_cast<ZuClassList>(target());
}

void ZuClassListWrapper::removeObject(const ZuClassWrapper& view) const { listRef().removeObject(view.classTarget()); }
