#include "editions/ovu/KemOvuListConfigs.h"

#include <gtest/gtest.h>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/ovu/KemOvuWallet.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"
#include "records/list/ZuFolderDocumentObjectsHeaderView.h"
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/KemColor.h"
#include "testing/ZuTestLocale.h"

namespace {

using Cell = ZuFolderDocumentObjectDynamicTableViewCell;
using Values = std::vector<std::pair<std::string, std::string>>;

ZuFolderDocumentObject::Values propertyValues(const Values& values) {
  ZuFolderDocumentObject::Values properties;
  for (const auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return properties;
}

std::shared_ptr<Cell> row(const KemOvuListConfigs::Config& config, const Values& values) {
  auto cell = std::make_shared<Cell>("Row");
  cell->setFrame({0, 0, 375, 120});
  cell->setCellConfig(config->configItems.at(0)->cellConfig);
  cell->setFolderDocumentObject(std::make_shared<ZuFolderDocumentObject>(
      "{D}", "{R}", std::chrono::system_clock::time_point{}, propertyValues(values)));
  return cell;
}

class KemOvuListConfigsTest : public ZuSignInTest {
 protected:
  KemOvuListConfigs lists_{KemColor::darkGrayTextColor()};
};

TEST_F(KemOvuListConfigsTest, RowsLeaveOutWhatTheRecordLacks) {
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  // An order's count badge only with a count.
  EXPECT_TRUE(row(lists_.getOrdersConfig(), {{"RegionProductName", "Bricks"}})->secondaryViewBottom()->subviews().empty());
  EXPECT_EQ(row(lists_.getOrdersConfig(), {{"CustomerOrderItemCount", "3"}})->secondaryViewBottom()->subviews().size(),
            1u);

  struct Case {
    const char* name;
    Values values;
    std::string line;
  } addresses[] = {
      {"both addresses", {{"FromAddress", "Kade 1"}, {"ToAddress", "Dijk 2"}}, "From: Kade 1\nTo: Dijk 2"},
      {"only from", {{"FromAddress", "Kade 1"}}, "From: Kade 1\nTo:"},
      {"neither", {{"PackageName", "Pallet"}}, ""},
  };
  for (const auto& c : addresses) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(row(lists_.getTransportationOrderRequestsConfig(), c.values)->mainLabelBottom()->text(), c.line);
    EXPECT_EQ(row(lists_.getOutstandingMaterialDeliveriesConfig(), c.values)->mainLabelBottom()->text(), c.line);
  }
  auto production = row(lists_.getProductionOrderRequestsConfig(), {{"ProductName", "Frame"}});
  EXPECT_EQ(production->mainLabelCenter()->text(), "") << "no bare \"Order number: \"";
  EXPECT_EQ(row(lists_.getProductionOrderRequestsConfig(), {{"ProductionOrderNumber", "77"}})->mainLabelCenter()->text(),
            "Order number: 77");
  EXPECT_EQ(row(lists_.getProductsConfig(), {{"RegionProductPrice", "4.5"}})->secondaryLabelTop()->text(), "$4.50");
  // The deliveries leave the amount out.
  EXPECT_TRUE(row(lists_.getOutstandingMaterialDeliveriesConfig(), {{"TransportationOrderItemCount", "2"}})
                  ->secondaryLabelCenter()
                  ->isHidden());
}

TEST_F(KemOvuListConfigsTest, SegmentsShareTheirRowsAndOnlyCollectCreates) {
  const auto transport = lists_.getTransportationOrderRequestsConfig();
  EXPECT_EQ(transport->title, "Transportation order requests");
  std::string segments;
  for (const auto& item : transport->configItems) {
    segments += (segments.empty() ? "" : " ") + item->configItemDisplayName.value_or("") + ":" +
                item->createDocumentTypeCode.value_or("-");
    EXPECT_EQ(item->cellConfig, transport->configItems[0]->cellConfig);
    EXPECT_EQ(item->emptyTableViewText, transport->configItems[0]->emptyTableViewText);
    EXPECT_TRUE(item->hasSearch);
  }
  EXPECT_EQ(segments, "New:- Pending:- Collect:AppTransportationAction Transit:- Lost:-");
  const auto production = lists_.getProductionOrderRequestsConfig();
  ASSERT_EQ(production->configItems.size(), 4u);
  EXPECT_EQ(production->configItems[3]->ruleCode, "AppFactoryProductionLostRequests");
  EXPECT_EQ(production->configItems[3]->emptyTableViewText,
            "There aren't any lost production order requests at the moment.");
  EXPECT_EQ(lists_.getOrdersConfig()->configItems[0]->createDocumentTypeCode, "AppDeliveryAction");
  EXPECT_NE(lists_.getProductsConfig(), lists_.getProductsConfig()) << "a new configuration each time";
}

TEST_F(KemOvuListConfigsTest, TheWalletPicksImagesByTypeNewestFirstUnderItsAccount) {
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  for (const char* image : {"list-image-deposit", "list-image-wallet-default"}) {
    UIAssetCatalog::mainCatalog()->setImageNamed(image, UIImage(2, 2, Bytes(16, 0x80)));
  }
  auto account = KemOvuWallet::accountRecord(
      "{A}", std::chrono::system_clock::time_point{},
      propertyValues({{"WorkflowActorName", "Dock & Co"}, {"WorkflowAccountBalanceAmount", "1234.5"}}));
  auto config = KemOvuWallet::walletConfig(account, KemColor::darkGrayTextColor(), nullptr);
  const auto& item = *config->configItems[0];
  EXPECT_EQ(item.sortedByDocumentPropertyCode, "WorkflowTransactionCreateTime");
  EXPECT_EQ(item.sortDirection, 1);
  EXPECT_EQ(item.createDocumentTypeCode, "AppWorkflowTransaction");
  EXPECT_FALSE(item.hasSearch);
  EXPECT_EQ(config->parentFolderDocumentObject, account);
  EXPECT_EQ(account->folderDocumentId(), "{00000000-0000-0000-0000-000000000000}");

  const auto& images = *item.cellConfig->configItems[0]->documentPropertyValueImageNames;
  struct Case {
    const char* type;
    const char* image;
  } types[] = {{"1", "list-image-deposit"}, {"9", "list-image-wallet-default"}, {"7", nullptr}};
  for (const auto& c : types) {
    SCOPED_TRACE(c.type);
    auto found = images.find(c.type);
    EXPECT_EQ(found == images.end() ? "" : found->second, c.image ? c.image : "");
    EXPECT_EQ(row(config, {{"WorkflowTransactionType", c.type}})->mainImageView()->image() != nullptr, c.image != nullptr);
  }
  // A reused row of type "7" drops the deposit picture of the row before.
  auto reused = row(config, {{"WorkflowTransactionType", "1"}});
  reused->setFolderDocumentObject(std::make_shared<ZuFolderDocumentObject>(
      "{D}", "{R2}", std::chrono::system_clock::time_point{}, propertyValues({{"WorkflowTransactionType", "7"}})));
  EXPECT_FALSE(reused->mainImageView()->image());
  EXPECT_EQ(row(config, {{"WorkflowTransactionTransferActorName", "Mill"}})->mainLabelBottom()->text(),
            "Transferred Mill");
  EXPECT_EQ(row(config, {})->mainLabelBottom()->text(), "");

  // The header: name and balance; the missing account number leaves its line out.
  auto header = ZuFolderDocumentObjectsHeaderView::headerViewWithConfigFolderDocumentObject(
      KemOvuWallet::getWalletHeaderViewConfig(), account);
  header->setFrame({0, 0, 375, 10});
  header->layoutIfNeeded();
  std::string lines;
  for (const auto& line : header->lineViews()) {
    auto label = std::dynamic_pointer_cast<UILabel>(line);
    if (!label) label = ZuUIDriver::findViewOfType<UILabel>(line);
    lines += (lines.empty() ? "" : " | ") + (label ? label->text() : std::string("?"));
  }
  EXPECT_EQ(lines, "Dock & Co | $1,234.50");
}

}  // namespace
