#pragma once
// ZuTestRecord: a record of a form made of code and value pairs, in order,
// for the tests of what shows records.
//
//   auto task = ZuTestRecord::recordWithValues({{"InspectionItemCode", "K12"}});

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ZuFolderDocumentObject;

class ZuTestRecord {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  ZuTestRecord() = delete;

  static std::shared_ptr<ZuFolderDocumentObject> recordWithValues(const Pairs& pairs, const std::string& id = "{R1}");
};
