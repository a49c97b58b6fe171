#pragma once
// ZuGorloProjectsViewController: the Gorlo edition's project drill-down: a
// host of one record list over the project tree the server keeps: projects,
// their objects (buildings), their sections, then the products of a
// section, each product with its own form, pictures and sub-products, six
// product levels deep, where a sub-product opens its form.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuGorloProjectsViewController>(), true);
//
// The configuration tree is built once, when the view loads; every level is
// one shared configuration that each tap prepares anew. Main loop only.

#include <cstdint>
#include <memory>

#include "records/list/ZuFolderDocumentObjectsHostViewController.h"

class ZuFolderDocumentObjectsHeaderViewConfig;

class ZuGorloProjectsViewController : public ZuFolderDocumentObjectsHostViewController {
 public:
  // Product levels below the first one.
  static constexpr std::int64_t kProductsMaximumRecurrenceCount = 5;

  // Each builder makes a new configuration and the levels below it.
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getProjectsConfig();
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getProjectObjectsConfig();
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getProjectObjectSectionsConfig();
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getProductsConfig();
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getProductConfig();
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> getProjectHeaderViewConfig();
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> getProjectObjectHeaderViewConfig();
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> getProjectObjectSectionHeaderViewConfig();
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> getProjectObjectSectionProductHeaderViewConfig();

  std::int64_t productsCurrentRecurrenceCount() const { return productsCurrentRecurrenceCount_; }

 protected:
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> makeConfig() override;

 private:
  std::int64_t productsMaximumRecurrenceCount_ = kProductsMaximumRecurrenceCount;
  std::int64_t productsCurrentRecurrenceCount_ = 0;
};
