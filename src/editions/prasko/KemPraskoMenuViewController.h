#pragma once
// KemPraskoMenuViewController: the Prasko edition's dashboard menu: the
// community's timeline, the user's connections and crossed matches, each a
// record list of its server rule in the edition's own rows.
//
//   auto menu = std::make_shared<KemPraskoMenuViewController>();
//
// The tiles show no badge. One tile opens at a time. Main loop only.

#include <cstdint>
#include <memory>

#include "editions/dashboard/KemDashboardMenuViewController.h"

class ZuFolderDocumentObjectsTableViewConfig;

class KemPraskoMenuViewController : public KemDashboardMenuViewController {
 public:
  Items getDashboardItems() const override;

  // The list of a tile: its rule and row type; none for another tile type.
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> listConfigWithDashboardItemType(std::int64_t type);

 protected:
  bool hasHeader() const override { return false; }
  void openDashboardItem(const KemDashboardItem& item) override;
};
