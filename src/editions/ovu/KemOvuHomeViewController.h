#pragma once
// KemOvuHomeViewController: the Ovu edition's first screen. It reads the
// user's role from the property sheet ("WorkflowActorClassCode": customer,
// factory operator or transporter) and shows that role's row tiles: the
// products and orders, the production and transportation requests, the
// outstanding deliveries, the notifications (the user's own conversation,
// with its unread count), the wallet, the profile and the role's
// instructions folder.
//
//   ovu->addSceneWithIdentifier("KemOvuHomeViewController",
//                               [] { return std::make_shared<KemOvuHomeViewController>(); });
//
// Without the property sheet the home shows an alert and no tiles. The
// conversation and the instructions folder arrive after the tiles may show.
// Main loop only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editions/dashboard/KemRowTileHomeViewController.h"
#include "platform/foundation/ZuException.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class ZuFolderDocumentObject;

class KemOvuHomeViewController final : public KemRowTileHomeViewController {
 public:
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using OnGetFolderDocumentObjectPropertyValues =
      std::function<void(const std::optional<Values>& values, const std::optional<ZuException>& error, bool fromServer)>;

  // 0 none, 1 customer, 2 factory operator, 3 transporter.
  static constexpr std::int64_t kCustomer = 1;
  static constexpr std::int64_t kFactoryOperator = 2;
  static constexpr std::int64_t kTransporter = 3;

  // The tiles' types, whatever the role.
  enum Tile : std::int64_t {
    kProductsTile = 0,
    kProductionRequestsTile = 1,
    kTransportRequestsTile = 2,
    kOrdersTile = 3,
    kNotificationsTile = 4,
    kWalletTile = 5,
    kProfileTile = 6,
    kInstructionsTile = 7,
    kMaterialDeliveriesTile = 8,
  };

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The role and the actor from the property sheet, then the tiles.
  void preloadData() override;

  Items getDashboardItems() const override;
  static Items getCustomerDashboardItems();
  static Items getFactoryOperatorDashboardItems();
  static Items getTransporterDashboardItems();
  static Items getDefaultDashboardItems();
  // The role of a "WorkflowActorClassCode" value, in any letter case.
  static std::int64_t userTypeWithRole(const std::string& role);

  void updateDashboardViewUnreadItemCounts();
  void obtainUserThread();
  void showUserThread();
  void obtainInstructionsFolderId();
  void showInstructions();

  void showProducts();
  void showOrders();
  void showProductionOrderRequests();
  void showTransportationOrderRequests();
  void showOutstandingMaterialDeliveries();
  // Reads the account, then shows the wallet headed by it.
  void showWallet();
  // The account's values under "AppAccountInfo"; a failure at once without
  // a workflow actor.
  void getWalletParentFolderDocumentObjectWithOnGetFolderDocumentObjectPropertyValues(
      OnGetFolderDocumentObjectPropertyValues onGet);

  std::int64_t userType() const { return userType_; }
  const std::optional<std::string>& workflowActorId() const { return workflowActorId_; }
  const std::optional<std::string>& userThreadId() const { return userThreadId_; }
  const std::optional<std::string>& instructionsFolderId() const { return instructionsFolderId_; }
  const std::shared_ptr<ZuFolderDocumentObject>& walletParentFolderDocumentObject() const {
    return walletParentFolderDocumentObject_;
  }

 protected:
  void openDashboardItem(const KemDashboardItem& item) override;
  std::string logoImageName() const override { return "logo-menu"; }
  CGSize logoSize() const override { return {120, 120}; }
  CGFloat logoTop() const override { return 45; }
  bool looksInEveryFolderOfType() const override { return false; }

 private:
  void showList(const std::shared_ptr<class ZuFolderDocumentObjectsTableViewConfig>& config);
  void refreshWalletAccount(class ZuFolderDocumentObjectsTableView& list);

  std::int64_t userType_ = 0;
  std::optional<std::string> workflowActorId_;
  std::optional<std::string> userThreadId_;
  std::optional<std::string> instructionsFolderId_;
  std::shared_ptr<ZuFolderDocumentObject> walletParentFolderDocumentObject_;
};
