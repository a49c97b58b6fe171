#pragma once
// ZuFolderDocumentObjectManager: the record manager: the only sender of the
// server's record interface. So far it pages through the records that a
// server rule selects.
//
//   manager->queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
//       "RULE", std::nullopt, 25, 0,
//       [](const std::string& rule, const auto& records, std::int64_t available, bool readOnly,
//          const std::optional<ZuException>& error) { ... });
//
// Requests go on the library's server connection with its application and
// device codes, and the organisation code when the manager has one. A
// completion runs once, on the main loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class MapLibraryManager;
class ZuFolderDocumentObject;

class ZuFolderDocumentObjectManager {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using OnQueriedByRule = std::function<void(const std::string& ruleCode, const Records& records,
                                             std::int64_t availableRowCount, bool isReadOnly,
                                             const std::optional<ZuException>& error)>;

  ZuFolderDocumentObjectManager(std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                std::optional<std::string> organisationCode);

  // "QueryByRule" with the rule's parameters (none: no parameters), the
  // page size and the skip count, each number sent only when above 0. An
  // absent or empty rule code answers "RuleCodeMandatory" at once; a reply
  // without a count counts 0 records available.
  void queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      const std::optional<std::string>& ruleCode,
      const std::optional<std::vector<ZuFolderDocumentObjectPropertyValue>>& properties, std::int64_t maxRowCount,
      std::int64_t skipRowCount, OnQueriedByRule onQueriedByRule);

 private:
  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::optional<std::string> organisationCode_;
};
