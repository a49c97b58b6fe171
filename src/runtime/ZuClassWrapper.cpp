/*
 * Casts the target back unchecked, since the constructor accepts only a class.
 */
#include "runtime/ZuClassWrapper.h"

#include <utility>

ZuClassWrapper::ZuClassWrapper(std::shared_ptr<ZuClass> target) : ZuClassElementWrapper(std::move(target)) {}

std::shared_ptr<ZuClass> ZuClassWrapper::classTarget() const { return std::static_pointer_cast<ZuClass>(target()); }
