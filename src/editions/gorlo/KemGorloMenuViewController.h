#pragma once
// KemGorloMenuViewController: the Gorlo edition's dashboard menu: projects
// first, then the inbox, outbox and drafts that the server profile enables,
// then the organisation's contact document, two to a row.
//
//   auto menu = std::make_shared<KemGorloMenuViewController>();
//
// The tiles show no badge. One tile opens at a time. Main loop only.

#include "editions/dashboard/KemDashboardMenuViewController.h"

class KemGorloMenuViewController : public KemDashboardMenuViewController {
 public:
  // The tiles' types.
  enum Tile : std::int64_t { kProjectsTile = 0, kInboxTile = 1, kOutboxTile = 2, kDraftsTile = 3, kContactTile = 4 };

  Items getDashboardItems() const override;

 protected:
  // The tiles alone.
  bool hasHeader() const override { return false; }
  void openDashboardItem(const KemDashboardItem& item) override;
};
