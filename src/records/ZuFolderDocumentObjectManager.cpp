#include "records/ZuFolderDocumentObjectManager.h"

#include <utility>
#include <variant>

#include "api/requests/FolderDocumentObjectControlInterface.h"
#include "api/requests/FolderDocumentObjectControl_QueryByRuleMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "library/MapLibraryManager.h"
#include "records/ZuFolderDocumentObject.h"

ZuFolderDocumentObjectManager::ZuFolderDocumentObjectManager(std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                                             std::optional<std::string> organisationCode)
    : mapLibraryManager_(std::move(mapLibraryManager)), organisationCode_(std::move(organisationCode)) {}

namespace {

ZuFolderDocumentObjectManager::Records recordsOf(FolderDocumentObjectControl_QueryByRuleMessage& reply) {
  ZuFolderDocumentObjectManager::Records records;
  for (const auto& record : reply.FolderDocumentObjects()) {
    std::vector<ZuFolderDocumentObjectPropertyValue> values;
    for (const auto& value : record.DocumentPropertyValues()) {
      values.push_back({value.isNullDocumentPropertyCode() ? "" : value.DocumentPropertyCode(),
                        value.isNullDocumentPropertyValue() ? "" : value.DocumentPropertyValue()});
    }
    std::optional<std::string> id;
    if (!record.isNullFolderDocumentObjectId()) id = record.FolderDocumentObjectId();
    records.push_back(std::make_shared<ZuFolderDocumentObject>(
        record.isNullFolderDocumentId() ? "" : record.FolderDocumentId(), std::move(id), std::move(values)));
  }
  return records;
}

}  // namespace

void ZuFolderDocumentObjectManager::queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
    const std::optional<std::string>& ruleCode,
    const std::optional<std::vector<ZuFolderDocumentObjectPropertyValue>>& properties, std::int64_t maxRowCount,
    std::int64_t skipRowCount, OnQueriedByRule onQueriedByRule) {
  const std::string rule = ruleCode.value_or("");
  if (rule.empty()) {
    onQueriedByRule(rule, {}, 0, false, ZuException("RuleCodeMandatory", "ruleCode is mandatory"));
    return;
  }
  std::shared_ptr<QuorvelConnection> connection;
  if (mapLibraryManager_) {
    auto module = mapLibraryManager_->obtainModule("ServerConnection");
    if (auto* found = std::get_if<MapLibraryManager::ConnectionModule>(&module)) connection = *found;
  }
  if (!connection) {
    onQueriedByRule(rule, {}, 0, false, ZuException("NoServerConnection", "The library has no server connection"));
    return;
  }
  auto message = connection->FolderDocumentObjectControlInterface()->createQueryByRuleMessage();
  message->setApplicationCode(mapLibraryManager_->applicationCode());
  message->setDeviceCode(mapLibraryManager_->deviceIdentifier());
  message->setRuleCode(rule);
  if (organisationCode_ && !organisationCode_->empty()) message->setOrganisationCode(organisationCode_);
  if (maxRowCount > 0) message->setMaxRowCount(maxRowCount);
  if (skipRowCount > 0) message->setSkipRowCount(skipRowCount);
  if (properties) {
    auto list = message->Properties();
    for (const auto& property : *properties) {
      auto item = list.append();
      item.setPropertyCode(property.documentPropertyCode());
      item.setPropertyValue(property.documentPropertyValue());
    }
  }
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      FolderDocumentObjectControl_QueryByRuleMessage::kTransactionFolderDocumentObjectQueryByRule, nullptr,
      [rule, onQueriedByRule](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        auto* queried = dynamic_cast<FolderDocumentObjectControl_QueryByRuleMessage*>(reply.get());
        if (!queried) {
          onQueriedByRule(rule, {}, 0, false, std::nullopt);
          return;
        }
        onQueriedByRule(rule, recordsOf(*queried), queried->isNullAvailableRowCount() ? 0 : queried->AvailableRowCount(),
                        !queried->isNullIsReadOnly() && queried->IsReadOnly(), std::nullopt);
      },
      [rule, onQueriedByRule](const auto&, const ZuException& exception) {
        onQueriedByRule(rule, {}, 0, false, exception);
      });
}
