#pragma once
// ZuTabBarController: the configured tab bar that a build with "TabBarItems"
// shows after the organisation has loaded ("toTabBar"). Each item becomes a
// tab, in the configuration's order: a content overview of the folders of
// its types (action 0) or of one folder (1), one document (2; a user
// property sheet opens on the signed-in user's own record of it), or a
// search toggle (3) that shows or hides the search bar of the tab on
// screen and never switches tabs. An item whose folders or document the
// organisation does not have gets no tab. The tabs are built once, when the
// screen loads, after the documents of the document tabs are fetched when
// the store does not hold them yet, and the user's records when a property
// sheet is among them. The bar's title is the selected tab's, unless the
// edition's logo stands there; its left button opens the settings, with
// the log-off, as no side menu does here.
//
//   main->addSceneWithIdentifier("ZuTabBarController", [] { return std::make_shared<ZuTabBarController>(); });
//
// Main loop only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITabBarControllerDelegate.h"

class ZuOrganisation;
struct ZuVapraTabBar;
struct ZuVapraTabBarItem;

class ZuTabBarController : public UITabBarController, public UITabBarControllerDelegate {
 public:
  static constexpr CGFloat kLogoHeight = 22;

  void viewDidLoad() override;
  void setupView();
  void loadTabBarConfig();
  void loadViewControllers();
  // The user's own records of the property sheets among the document tabs,
  // then the tabs.
  void loadUserRecordsOfPropertySheets(const std::vector<std::string>& propertySheetIds);
  // The bar's settings button: the storyboard's "SBDefaultSettings" scene,
  // pushed without its menu button; nothing when the storyboard has none.
  void showSettings();
  // At most one folder id per code, in the codes' order: the first custom
  // folder of that type with an id.
  std::vector<std::string> getFolderIdsWithFolderTypeCodes(const std::vector<std::string>& folderTypeCodes) const;

  bool tabBarControllerShouldSelectViewController(UITabBarController& tabBarController,
                                                  const std::shared_ptr<UIViewController>& screen) override;
  void tabBarControllerDidSelectViewController(UITabBarController& tabBarController,
                                               const std::shared_ptr<UIViewController>& screen) override;

  const std::vector<std::shared_ptr<ZuVapraTabBarItem>>& availableTabBarItems() const { return availableTabBarItems_; }
  std::size_t selectedTabBarItemIndex() const { return selectedTabBarItemIndex_; }
  // The logo's size in the bar: 22 high, as wide as its proportions say.
  static CGSize logoSizeForImageSize(CGSize imageSize);

 private:
  void showTitleOfSelectedTab();

  std::shared_ptr<ZuOrganisation> organisation_;
  std::shared_ptr<ZuVapraTabBar> vapraTabBar_;
  std::vector<std::shared_ptr<ZuVapraTabBarItem>> availableTabBarItems_;
  std::size_t selectedTabBarItemIndex_ = 0;
};
