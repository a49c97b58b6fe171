/*
 * Strips null markers from a list at every depth, copying the rest into a new list. Nested lists
 * recurse here, while nested dictionaries go to the dictionary counterpart.
 */
#include "runtime/NSArray.h"

#include "runtime/NSDictionary.h"

namespace NSArray {

ZuValue::Array arrayByRemovingNullObjects(const ZuValue::Array& array) {
  ZuValue::Array cleaned;
  cleaned.reserve(array.size());
  for (const ZuValue& value : array) {
    if (value.isNull()) continue;
    if (const auto* list = std::get_if<ZuValue::Array>(&value.storage())) {
      // A nested list that held only nulls stays in the result as an empty list.
      cleaned.emplace_back(arrayByRemovingNullObjects(*list));
    } else if (const auto* dictionary = std::get_if<ZuValue::Dictionary>(&value.storage())) {
      cleaned.emplace_back(NSDictionary::dictionaryByRemovingNullObjects(*dictionary));
    } else {
      cleaned.push_back(value);
    }
  }
  return cleaned;
}

}  // namespace NSArray
