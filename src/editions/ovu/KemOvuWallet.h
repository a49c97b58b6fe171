#pragma once
// KemOvuWallet: the Ovu wallet's parts: the account record that heads it
// (made on the device from the "AppAccountInfo" values, under the null
// folder document id), the header with the actor's name, account number and
// balance, the transaction rows with an image per transaction type, and the
// list of "AppAccountTransactions", newest first.
//
//   auto account = KemOvuWallet::accountRecord(actorId, now, values);
//   auto config = KemOvuWallet::walletConfig(account, gray, refreshAccount);
//
// Plain values; every call makes new objects.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/ZuFolderDocumentObjectPropertyValue.h"

class UIColor;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsHeaderViewConfig;
class ZuFolderDocumentObjectsTableView;
class ZuFolderDocumentObjectsTableViewConfig;

class KemOvuWallet {
 public:
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using OnWillLoad = std::function<void(ZuFolderDocumentObjectsTableView& list)>;

  static constexpr const char* kNullFolderDocumentId = "{00000000-0000-0000-0000-000000000000}";

  // Without values when the account could not be read.
  static std::shared_ptr<ZuFolderDocumentObject> accountRecord(const std::string& workflowActorId,
                                                               std::chrono::system_clock::time_point createTime,
                                                               const std::optional<Values>& values);
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> getWalletHeaderViewConfig();
  // The transactions under the account, which `onWillLoad` refreshes
  // before each later load.
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> walletConfig(
      std::shared_ptr<ZuFolderDocumentObject> account, const std::shared_ptr<UIColor>& gray, OnWillLoad onWillLoad);
};
