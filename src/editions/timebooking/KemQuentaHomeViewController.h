#pragma once
// KemQuentaHomeViewController: the Quenta edition's first screen: its logo
// and settings button over four row tiles: the time bookings, the
// declarations, the booking overview (one fixed document of every
// organisation) and the user's profile.
//
//   quenta->addSceneWithIdentifier("KemQuentaHomeViewController",
//                                  [] { return std::make_shared<KemQuentaHomeViewController>(); });
//
// Its lists show their secondary lines in dark grey. Main loop only.

#include "editions/dashboard/KemRowTileHomeViewController.h"
#include "editions/timebooking/KemTimeBookingLists.h"

class KemQuentaHomeViewController final : public KemRowTileHomeViewController, public KemTimeBookingLists {
 public:
  void viewDidLoad() override;
  Items getDashboardItems() const override;

  void showTime();
  void showCost();
  void showRelations();

 protected:
  void openDashboardItem(const KemDashboardItem& item) override;
  std::string logoImageName() const override { return "logo-orvanta"; }
  CGSize logoSize() const override { return {214, 64}; }
  CGFloat logoTop() const override { return 80; }
  KemTimeBookingListConfigs listConfigs() const override {
    return KemTimeBookingListConfigs(KemTimeBookingListConfigs::quentaPlaceholders(), defaultGrayColor());
  }

 private:
  void showList(const Config& config);
};
