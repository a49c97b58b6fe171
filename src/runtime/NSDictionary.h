#pragma once
// Additions to the platform's dictionary type: free functions over
// dictionaries of parsed JSON or property-list values.
//
//   NSDictionary::dictionaryByRemovingNullObjects({{"a", 1}, {"b", ZuValue()}})   // {{"a", 1}}

#include "platform/foundation/ZuValue.h"

namespace NSDictionary {

// A copy without the entries whose value is the null marker, with nested
// lists and dictionaries cleaned the same way.
ZuValue::Dictionary dictionaryByRemovingNullObjects(const ZuValue::Dictionary& dictionary);

}  // namespace NSDictionary
