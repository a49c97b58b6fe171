#pragma once
// ZuOrganisationTabBarController: the selected organisation's own tab bar:
// its home page, its news, its shared files and its ads, each a scene of the
// storyboard "Main" ("ZuOrganisationHome", "ZuOrganisationNews",
// "ZuOrganisationFiles", "ZuOrganisationAds", or the "ZuCustom..." ones)
// installed in that order when the organisation has that kind of content
// and the storyboard gives a page for it. A pending tab index
// (ZuVariables::getOrganisationTabIndexToOpen) is selected and cleared once
// it names an installed tab other than the first. The bar's title is the
// selected page's, so that it changes with the tab.
//
//   auto tabs = main->instantiateViewControllerWithIdentifier("customOrganisationTabBar");
//   std::static_pointer_cast<ZuOrganisationTabBarController>(tabs)->setUseCustomOrganisationViews(true);
//   navigation->pushViewControllerAnimated(tabs, false);
//
// The tabs are built once, when the view loads. Main loop only.

#include <cstdint>
#include <memory>

#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITabBarControllerDelegate.h"

class ZuOrganisationTabBarController : public UITabBarController, public UITabBarControllerDelegate {
 public:
  // The build's custom pages instead of the standard ones; set before the
  // view loads.
  void setUseCustomOrganisationViews(bool useCustom) { useCustomOrganisationViews_ = useCustom; }
  bool useCustomOrganisationViews() const { return useCustomOrganisationViews_; }

  void viewDidLoad() override;
  void setActiveViewControllers();

  // Badges of the news and ads tabs: a count above 0 as its text, else none.
  void setNewsBadgeCount(std::int32_t count);
  void setAdsBadgeCount(std::int32_t count);

  // A tapped tab's page titles the bar.
  void tabBarControllerDidSelectViewController(UITabBarController& tabBarController,
                                               const std::shared_ptr<UIViewController>& screen) override;

  // The edition's autorotation; every orientation while it is on, else
  // portrait only.
  bool shouldAutorotate() const override;
  std::uint32_t supportedInterfaceOrientations() const override;

 private:
  void setBadgeCountOfTab(std::size_t index, std::int32_t count);
  void showTitleOfPage(const std::shared_ptr<UIViewController>& page);

  bool useCustomOrganisationViews_ = false;
};
