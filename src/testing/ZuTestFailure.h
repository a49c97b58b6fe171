#pragma once
// ZuTestFailure: the named failure that an action raises.
//
//   EXPECT_EQ(ZuTestFailure::nameOf([&] { attribute.value(); }), "ElementIsNull");
//   EXPECT_EQ(ZuTestFailure::nameAndReasonOf([&] { parser.unpackFromXmlString(xml); }),
//             "InvalidXml: Excpected a 'Message' node");

#include <functional>
#include <string>

namespace ZuTestFailure {

// The name of the ZuException that `action` raised, or "" when it raised none.
std::string nameOf(const std::function<void()>& action);

// "name: reason" of the ZuException that `action` raised, or "" when it
// raised none.
std::string nameAndReasonOf(const std::function<void()>& action);

}  // namespace ZuTestFailure
