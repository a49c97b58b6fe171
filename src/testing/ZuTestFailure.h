#pragma once
// ZuTestFailure: the name of the named failure that an action raises.
//
//   EXPECT_EQ(ZuTestFailure::nameOf([&] { attribute.value(); }), "ElementIsNull");

#include <functional>
#include <string>

namespace ZuTestFailure {

// The name of the ZuException that `action` raised, or "" when it raised none.
std::string nameOf(const std::function<void()>& action);

}  // namespace ZuTestFailure
