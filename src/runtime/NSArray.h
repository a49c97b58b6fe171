#pragma once
// Additions to the platform's list type: free functions over lists of
// parsed JSON or property-list values.
//
//   NSArray::arrayByRemovingNullObjects({1, ZuValue(), ZuValue(), "a"})   // {1, "a"}

#include "platform/foundation/ZuValue.h"

namespace NSArray {

// A copy without the null markers, with nested lists and dictionaries
// cleaned the same way.
ZuValue::Array arrayByRemovingNullObjects(const ZuValue::Array& array);

}  // namespace NSArray
