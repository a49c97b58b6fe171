#pragma once
// KemLumoChatOverviewViewController: the fourth tab of the workforce
// shell: seven placeholder conversations, each with the time since its
// latest message, and a round "+" button 15 points from the right and 100
// from the bottom of the screen, 60 by 60, that stays while the list
// scrolls. Neither a row nor the button opens anything yet.
//
//   auto chats = std::make_shared<KemLumoChatOverviewViewController>();

#include <memory>

#include "editions/workforce/screens/KemLumoListViewController.h"

class ZuFAB;

class KemLumoChatOverviewViewController : public KemLumoListViewController {
 public:
  const std::shared_ptr<ZuFAB>& createChatButton() const { return createChatButton_; }

 protected:
  Settings settings() const override {
    return {.titleKey = "LumoTitleNavigationChatOverview",
            .cellName = "KemLumoChatOverviewTableViewCell",
            .hasPeriodFilter = false,
            .alwaysShowsRows = true,
            .cellHasDatePanel = false};
  }
  void configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) override;
  void setupMemberViews() override;

 private:
  std::shared_ptr<ZuFAB> createChatButton_;
};
