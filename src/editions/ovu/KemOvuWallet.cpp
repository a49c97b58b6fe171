#include "editions/ovu/KemOvuWallet.h"

#include "editions/dashboard/KemRecordRowSlots.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

using HeaderItem = ZuFolderDocumentObjectsHeaderViewConfigItem;

std::shared_ptr<HeaderItem> headerLine(std::int64_t sequence, ZuFolderDocumentObjectsHeaderViewConfigItemType type,
                                       ZuFolderDocumentObjectsHeaderViewConfigItemSubType subType, const char* code,
                                       std::optional<std::string> format) {
  auto line = HeaderItem::configItem();
  line->sequenceNumber = sequence;
  line->type = type;
  line->subType = subType;
  line->documentPropertyCode = code;
  line->documentPropertyValueFormat = std::move(format);
  return line;
}

}  // namespace

std::shared_ptr<ZuFolderDocumentObject> KemOvuWallet::accountRecord(const std::string& workflowActorId,
                                                                     std::chrono::system_clock::time_point createTime,
                                                                     const std::optional<Values>& values) {
  return std::make_shared<ZuFolderDocumentObject>(kNullFolderDocumentId, workflowActorId, createTime,
                                                  values.value_or(Values{}));
}

std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> KemOvuWallet::getWalletHeaderViewConfig() {
  using Type = ZuFolderDocumentObjectsHeaderViewConfigItemType;
  using SubType = ZuFolderDocumentObjectsHeaderViewConfigItemSubType;
  auto header = ZuFolderDocumentObjectsHeaderViewConfig::configWithConfigItems(
      {headerLine(1, Type::Title, SubType::None, "WorkflowActorName", std::nullopt),
       headerLine(2, Type::Detail, SubType::None, "WorkflowActorNumber", "Account number: WorkflowActorNumber"),
       headerLine(4, Type::Detail, SubType::Currency, "WorkflowAccountBalanceAmount", "WorkflowAccountBalanceAmount")});
  header->showCreateDocumentButton = true;
  return header;
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> KemOvuWallet::walletConfig(
    std::shared_ptr<ZuFolderDocumentObject> account, const std::shared_ptr<UIColor>& gray, OnWillLoad onWillLoad) {
  auto item = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  item->configItemDisplayName = ZuVapraSettings::localizedString("OVUWallet");
  item->ruleCode = "AppAccountTransactions";
  item->createDocumentTypeCode = "AppWorkflowTransaction";
  item->sortedByDocumentPropertyCode = "WorkflowTransactionCreateTime";
  item->sortDirection = 1;
  item->emptyTableViewText = "You haven't made any transactions yet.";
  item->hasSearch = false;
  item->onWillLoadFolderDocumentObjects = std::move(onWillLoad);
  item->cellConfig = KemRecordRowSlots::cellConfig({
      {.slot = 3, .type = 4, .codes = {"WorkflowTransactionType"},
       .imageNames = std::map<std::string, std::string>{{"0", "list-image-wallet-default"},
                                                        {"1", "list-image-deposit"},
                                                        {"2", "list-image-withdraw"},
                                                        {"3", "list-image-transfer-to"},
                                                        {"4", "list-image-transfer-from"},
                                                        {"9", "list-image-wallet-default"}},
       .cornerRadius = 34},
      {.slot = 0, .codes = {"WorkflowTransactionDescription"}, .lines = 2, .colour = KemColor::blackTextColor()},
      {.slot = 2, .codes = {"WorkflowTransactionTransferActorName"},
       .format = "Transferred WorkflowTransactionTransferActorName", .colour = gray},
      {.slot = 4, .type = 3, .codes = {"WorkflowTransactionAmount"}, .fontSize = 16,
       .colour = KemColor::blackTextColor()},
      {.slot = 6, .type = 5, .codes = {"WorkflowTransactionCreateTime"}, .fontSize = 12, .colour = gray},
  });
  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
  config->headerViewConfig = getWalletHeaderViewConfig();
  config->parentFolderDocumentObject = std::move(account);
  return config;
}
