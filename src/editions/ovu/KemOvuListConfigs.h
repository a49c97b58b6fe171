#pragma once
// KemOvuListConfigs: the Ovu edition's record lists: the customer's products
// and orders, the factory's production order requests and outstanding
// material deliveries, and the transporter's transportation order requests.
// Each call builds a new configuration, so that no segment or search of an
// earlier visit carries over.
//
//   KemOvuListConfigs lists(KemColor::darkGrayTextColor());
//   push(std::make_shared<ZuFolderDocumentObjectsViewController>(lists.getTransportationOrderRequestsConfig()));
//
// The segments of a list share one row layout.

#include <memory>

class UIColor;
class ZuFolderDocumentObjectsTableViewConfig;

class KemOvuListConfigs {
 public:
  using Config = std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>;

  explicit KemOvuListConfigs(std::shared_ptr<UIColor> grayColor) : gray_(std::move(grayColor)) {}

  Config getProductsConfig() const;
  // New orders are made with the documents of the type "AppDeliveryAction".
  Config getOrdersConfig() const;
  Config getProductionOrderRequestsConfig() const;
  // Only the "Collect" segment makes new records.
  Config getTransportationOrderRequestsConfig() const;
  Config getOutstandingMaterialDeliveriesConfig() const;

 private:
  std::shared_ptr<UIColor> gray_;
};
