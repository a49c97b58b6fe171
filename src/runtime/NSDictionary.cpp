#include "runtime/NSDictionary.h"

#include "runtime/NSArray.h"

namespace NSDictionary {

ZuValue::Dictionary dictionaryByRemovingNullObjects(const ZuValue::Dictionary& dictionary) {
  ZuValue::Dictionary cleaned;
  for (const auto& [key, value] : dictionary) {
    // A list of the one value comes back empty for the null marker and
    // holds the cleaned value otherwise.
    ZuValue::Array one = NSArray::arrayByRemovingNullObjects({value});
    if (!one.empty()) cleaned.emplace(key, std::move(one.front()));
  }
  return cleaned;
}

}  // namespace NSDictionary
