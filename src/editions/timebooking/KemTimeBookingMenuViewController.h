#pragma once
// KemTimeBookingMenuViewController: the dashboard of the time-booking
// editions (Pendra, Astrel): the edition's logo over four tiles: the time
// bookings, the declarations, the booking overview (one fixed document of
// every organisation) and the relations.
//
//   auto menu = std::make_shared<KemPendraMenuViewController>();
//
// One tile opens at a time. Main loop only.

#include <string>

#include "editions/dashboard/KemDashboardMenuViewController.h"
#include "editions/timebooking/KemTimeBookingLists.h"

class KemTimeBookingMenuViewController : public KemDashboardMenuViewController, public KemTimeBookingLists {
 public:
  // The document the booking-overview tile opens, in every organisation.
  static constexpr const char* kBookingOverviewFolderDocumentId = "{99248cd9-275a-488e-be0f-216c0d3cb6c1}";

  Items getDashboardItems() const override;
  // Pushes the document's screen.
  void showFolderDocumentWithFolderDocumentId(const std::string& folderDocumentId);
  // Pushes the one document of that type in the folders of that type (of
  // several, the one of the user's language); frees the tile guard when
  // there is none.
  void showFolderDocumentWithFolderTypeCodeDocumentTypeCode(const std::string& folderTypeCode,
                                                            const std::string& documentTypeCode);
  // Pushes the record list of the configuration.
  void showFolderDocumentObjectTableViewWithConfig(const Config& config);

 protected:
  void openDashboardItem(const KemDashboardItem& item) override;
  // The logo "logo-astrel" in both editions, and no header picture.
  void setupHeader() override;

  // The secondary lines keep the row's own colour.
  KemTimeBookingListConfigs listConfigs() const override {
    return KemTimeBookingListConfigs(KemTimeBookingListConfigs::astrelPlaceholders(), nullptr);
  }
};
