#pragma once
// KemCalvioMenuViewController: the Calvio edition's dashboard: a header
// image with the edition's logo over a scrolling grid of tiles, two to a
// row. The client menu (type 0) and the consultant menu (type 1) list the
// tiles of their type and of the bundle's "ApplicationCode"; a tile opens a
// vacancy tab bar, a rule's records, a custom folder of the organisation,
// one document of its "Root" folder, a chat overview, the profile or the
// shared files, pushed onto the menu's navigation controller.
//
//   auto menu = std::make_shared<KemCalvioMenuViewController>();
//   menu->setMenuType(1);   // before it loads
//
// One tile opens at a time: a tap holds the others until the menu is shown
// again, or at once when it opened nothing. Main loop only.

#include <cstdint>
#include <memory>
#include <string>

#include "editions/dashboard/KemDashboardMenuViewController.h"

struct NSNotification;

class KemCalvioMenuViewController : public KemDashboardMenuViewController {
 public:
  std::int32_t menuType() const { return menuType_; }
  // 0 the client menu, 1 the consultant menu; set before the view loads.
  void setMenuType(std::int32_t menuType) { menuType_ = menuType; }

  // The tiles of the menu type and the application code, new on each call.
  Items getDashboardItems() const override;
  static Items getConsultantDashboardItems();
  static Items getBasicConsultantDashboardItems();
  static Items getDefaultDashboardItems();
  static Items getTervoldDashboardItems();
  static Items getPlimburyDashboardItems();
  static Items getDruvenhalDashboardItems();
  // "SideMenuRowActivities" for "VXB", else "SideMenuRowGatherings", localised.
  static std::string getGatheringsDescription();

  void openChatWithChatType(std::int32_t chatType);
  void openQueryByRuleWithViewTitleRuleCode(const std::string& viewTitle, const std::string& ruleCode);

  // Counts on "refreshMenu" too: the folders a count needs may come after
  // the menu was built (a log-off selects the organisation without them).
  void viewDidLoad() override;

 protected:
  void openDashboardItem(const KemDashboardItem& item) override;
  // The Calvio tiles, which count their unread items.
  std::shared_ptr<KemDashboardItemView> makeDashboardItemView(const std::shared_ptr<KemDashboardItem>& item,
                                                              KemDashboardTileView::OnSelected onSelected) const override;

 private:
  void onRefreshMenu(const NSNotification& notification);

  std::int32_t menuType_ = 0;
};
