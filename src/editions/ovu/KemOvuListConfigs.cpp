/*
 * Builds the configs of the edition's record lists. Each consists of one or more segments, and a
 * segment joins a name, a rule code, a text for the empty list, an optional document type to
 * create and a row layout. Layouts are lists of slots that name the property codes to show, with
 * gray_ for the secondary texts. Each getter makes new objects at every call, but the segments
 * within one list share a single layout.
 */
#include "editions/ovu/KemOvuListConfigs.h"

#include "editions/dashboard/KemRecordRowSlots.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/KemColor.h"

namespace {

using Item = ZuFolderDocumentObjectsTableViewConfigItem;
using CellConfig = std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig>;

// The layout is held by pointer, so segments given the same one share it, and a change made
// through one shows in the others. An absent createDocumentTypeCode leaves the segment with no
// type to create.
std::shared_ptr<Item> segment(const char* name, const char* ruleCode, const char* emptyText,
                              std::optional<std::string> createDocumentTypeCode, const CellConfig& cellConfig) {
  auto item = Item::configItem();
  item->configItemDisplayName = name;
  item->ruleCode = ruleCode;
  item->emptyTableViewText = emptyText;
  item->createDocumentTypeCode = std::move(createDocumentTypeCode);
  item->cellConfig = cellConfig;
  return item;
}

// The rows of the transportation requests, and of the deliveries without
// their amount.
CellConfig transportationCellConfig(const std::shared_ptr<UIColor>& gray, bool withAmount) {
  // Formats repeat the property codes by name, as in "From: FromAddress\nTo: ToAddress", so a code
  // has to be changed in both places at once.
  auto config = KemRecordRowSlots::cellConfig({
      {.slot = 0, .codes = {"PackageName"}},
      {.slot = 1, .codes = {"TransportationOrderNumber"}, .format = "Order number: TransportationOrderNumber",
       .colour = gray},
      {.slot = 2, .codes = {"FromAddress", "ToAddress"}, .format = "From: FromAddress\nTo: ToAddress", .lines = 2,
       .colour = gray},
      {.slot = 4, .codes = {"WorkflowClassStateName"}, .fontSize = 12, .colour = gray},
      {.slot = 5, .codes = {"TransportationOrderItemCount"}, .format = "Amount: TransportationOrderItemCount",
       .fontSize = 12, .colour = gray},
      {.slot = 6, .type = 5, .codes = {"TransportationOrderCreateTime"}, .fontSize = 12, .colour = gray},
  });
  // Index 4 is a position, not a slot number: it is the fifth entry, slot 5 with the item count,
  // because slot 3 isn't used here. Adding, removing or moving an entry before it means changing
  // this index.
  if (!withAmount) config->configItems.erase(config->configItems.begin() + 4);
  return config;
}

}  // namespace

KemOvuListConfigs::Config KemOvuListConfigs::getProductsConfig() const {
  // The price sits in slot 4 with type 3, the same pair that the orders use for their total.
  auto cell = KemRecordRowSlots::cellConfig({
      {.slot = 3, .codes = {"RegionProductImage"}, .size = {68, 150}, .imageContentMode = 0},
      {.slot = 0, .codes = {"RegionProductName"}, .lines = 2},
      {.slot = 1, .codes = {"RegionProductText"}, .lines = 6, .colour = gray_},
      {.slot = 4, .type = 3, .codes = {"RegionProductPrice"}},
  });
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems(
      {segment("Products", "AppCustomerProducts", "No products found.", std::nullopt, cell)});
}

KemOvuListConfigs::Config KemOvuListConfigs::getOrdersConfig() const {
  // Shows two prices: the order's own in slot 4, and the product's in slot 6, smaller and gray.
  auto cell = KemRecordRowSlots::cellConfig({
      {.slot = 3, .codes = {"RegionProductImage"}, .size = {68, 105}, .imageContentMode = 1},
      {.slot = 0, .codes = {"RegionProductName"}, .lines = 2},
      {.slot = 1, .codes = {"RegionProductText"}, .lines = 3, .colour = gray_},
      {.slot = 4, .type = 3, .codes = {"CustomerOrderPriceIncVat"}},
      {.slot = 6, .type = 3, .codes = {"RegionProductPrice"}, .fontSize = 12, .colour = gray_},
      {.slot = 9, .type = 1, .codes = {"CustomerOrderItemCount"}, .colour = gray_,
       .background = KemColor::appBackgroundColor()},
      {.slot = 2, .codes = {"WorkflowClassStateName"}, .fontSize = 12, .colour = gray_},
  });
  // Orders name the same document type to create as the outstanding material deliveries do, while
  // products name none.
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({segment(
      "Orders", "AppCustomerOrders", "There aren't any orders at the moment.", "AppDeliveryAction", cell)});
}

KemOvuListConfigs::Config KemOvuListConfigs::getProductionOrderRequestsConfig() const {
  // One layout serves all four segments, so a request's row looks the same whichever state it is
  // in.
  auto cell = KemRecordRowSlots::cellConfig({
      {.slot = 0, .codes = {"ProductName"}, .lines = 2},
      {.slot = 1, .codes = {"ProductionOrderNumber"}, .format = "Order number: ProductionOrderNumber", .colour = gray_},
      {.slot = 2, .type = 5, .codes = {"ProductionOrderCreateTime"}, .colour = gray_},
  });
  // With several segments the list gets a title of its own, and the segment names tell the states
  // apart.
  return ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems(
      "Production order requests",
      {segment("New", "AppFactoryProductionNewRequests",
               "There aren't any new production order requests at the moment.", std::nullopt, cell),
       segment("Pending", "AppFactoryProductionPendingRequests",
               "There aren't any pending production order requests at the moment.", std::nullopt, cell),
       segment("Won", "AppFactoryProductionWonRequests",
               "There aren't any won production order requests at the moment.", std::nullopt, cell),
       segment("Lost", "AppFactoryProductionLostRequests",
               "There aren't any lost production order requests at the moment.", std::nullopt, cell)});
}

KemOvuListConfigs::Config KemOvuListConfigs::getTransportationOrderRequestsConfig() const {
  // Keeps the amount, which the material deliveries leave out.
  auto cell = transportationCellConfig(gray_, true);
  // Spelled as the server's texts are.
  const char* empty = "There aren't any transporation order requests in this state at the moment.";
  // Only Collect names a document type to create; the other four segments pass none. All five
  // share the layout and the empty text.
  return ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems(
      "Transportation order requests",
      {segment("New", "AppTransportationNewRequests", empty, std::nullopt, cell),
       segment("Pending", "AppTransportationPendingRequests", empty, std::nullopt, cell),
       segment("Collect", "AppTransportationCollectRequests", empty, "AppTransportationAction", cell),
       segment("Transit", "AppTransportationInTransitRequests", empty, std::nullopt, cell),
       segment("Lost", "AppTransportationLostRequests", empty, std::nullopt, cell)});
}

KemOvuListConfigs::Config KemOvuListConfigs::getOutstandingMaterialDeliveriesConfig() const {
  // Reuses the transportation rows without the amount. The helper makes a new layout at each call,
  // so the entry removed for this list is still there in the transportation requests.
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems(
      {segment("Outstanding material deliveries", "AppOutstandingMaterialDeliveries",
               "There aren't any outstanding material deliveries at the moment.", "AppDeliveryAction",
               transportationCellConfig(gray_, false))});
}
