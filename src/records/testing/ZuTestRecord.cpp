/*
 * Builds a record from code and value pairs: each pair becomes one property value, in the order
 * given and with repeated codes kept, while only the id varies besides.
 */
#include "records/testing/ZuTestRecord.h"

#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

std::shared_ptr<ZuFolderDocumentObject> ZuTestRecord::recordWithValues(const Pairs& pairs, const std::string& id) {
  ZuFolderDocumentObject::Values values;
  for (const auto& [code, value] : pairs) {
    values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return std::make_shared<ZuFolderDocumentObject>("{D1}", id, std::chrono::system_clock::time_point{}, values);
}
