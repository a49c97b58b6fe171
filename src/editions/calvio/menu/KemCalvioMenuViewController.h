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
#include <optional>
#include <string>
#include <vector>

#include "navigation/KemDashboardItem.h"
#include "ui/ZuViewController.h"

class KemCalvioDashboardItemView;
class UIImageView;
class UIScrollView;
class ZuOrganisation;

class KemCalvioMenuViewController : public ZuViewController {
 public:
  using Items = std::vector<std::shared_ptr<KemDashboardItem>>;

  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kTileHeight = 90;
  static constexpr CGFloat kHeaderHeight = 160;

  std::int32_t menuType() const { return menuType_; }
  // 0 the client menu, 1 the consultant menu; set before the view loads.
  void setMenuType(std::int32_t menuType) { menuType_ = menuType; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // The tiles of the menu type and the application code, new on each call.
  Items getDashboardItems() const;
  static Items getConsultantDashboardItems();
  static Items getBasicConsultantDashboardItems();
  static Items getDefaultDashboardItems();
  static Items getTervoldDashboardItems();
  static Items getPlimburyDashboardItems();
  static Items getDruvenhalDashboardItems();
  // "SideMenuRowActivities" for "VXB", else "SideMenuRowGatherings", localised.
  static std::string getGatheringsDescription();

  // Runs the tile's action, unless a tile is already opening.
  void didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item);
  void updateUnreadCountBadges();

  void openChatWithChatType(std::int32_t chatType);
  void openFolderWithFolderTypeCode(const std::string& folderTypeCode);
  void openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
      const std::string& folderTypeCode, const std::optional<std::string>& filterDocumentTypeCode,
      const std::optional<std::string>& documentLabelsDocumentTypeCode,
      const std::optional<std::string>& documentTagsDocumentTypeCode, const std::optional<std::string>& folderSectionTitle,
      const std::optional<std::string>& documentSectionTitle);
  void openFileSharingWithFolderTypeCode(const std::string& folderTypeCode);
  void openQueryByRuleWithViewTitleRuleCode(const std::string& viewTitle, const std::string& ruleCode);
  void openFolderDocumentWithFolderTypeCodeDocumentCode(const std::string& folderTypeCode,
                                                        const std::string& documentCode);
  void openUserPropertySheet();

  bool hasSelectedDashboardItem() const { return hasSelectedDashboardItem_; }
  const std::vector<std::shared_ptr<KemCalvioDashboardItemView>>& dashboardViews() const { return dashboardViews_; }
  const std::shared_ptr<UIImageView>& headerBackgroundImageView() const { return headerBackgroundImageView_; }
  const std::shared_ptr<UIImageView>& headerLogoImageView() const { return headerLogoImageView_; }
  const std::shared_ptr<UIScrollView>& menuItemsScrollView() const { return menuItemsScrollView_; }
  const std::shared_ptr<UIView>& menuItemsView() const { return menuItemsView_; }

 private:
  void setupView();
  // Pushes the screen, or frees the guard when there is none.
  void push(const std::shared_ptr<UIViewController>& screen);
  // A new screen of that scene of the storyboard "Main", or none.
  static std::shared_ptr<UIViewController> mainScene(const std::string& identifier);

  std::int32_t menuType_ = 0;
  std::shared_ptr<ZuOrganisation> organisation_;
  std::vector<std::shared_ptr<KemCalvioDashboardItemView>> dashboardViews_;
  bool hasSelectedDashboardItem_ = false;
  std::shared_ptr<UIImageView> headerBackgroundImageView_;
  std::shared_ptr<UIView> headerBackgroundOverlayView_;
  std::shared_ptr<UIImageView> headerLogoImageView_;
  std::shared_ptr<UIScrollView> menuItemsScrollView_;
  std::shared_ptr<UIView> menuItemsView_;
};
