/*
 * Shares ownership of the element, so a view keeps its target alive.
 */
#include "runtime/ZuClassElementWrapper.h"

#include <utility>

ZuClassElementWrapper::ZuClassElementWrapper(std::shared_ptr<ZuClassElement> target) : target_(std::move(target)) {}

ZuClassElementWrapper::~ZuClassElementWrapper() = default;
