#pragma once
// ZuSlidingMenu: the sliding container of the storyboard's "ZuSlidingMenu"
// scene: the side menu in its left drawer and the organisation's first
// screen on top. Which screen comes first is decided once, when the
// container makes its screens from the storyboard: the organisation screen
// until onboarding and tour are finished (with "OnboardingEnabled"), else the
// project screen when "UseProjectFolder" and an organisation is selected,
// else the configured top screen when "OrganisationCode" is the empty text,
// else the organisation screen.
//
//   auto sliding = std::make_shared<ZuSlidingMenu>();
//   sliding->setTopViewControllerStoryboardId("Home");
//   sliding->setUnderLeftViewControllerStoryboardId("ZuSideMenu");
//   sliding->setOrganisationViewControllerStoryboardId("Organisation");
//
// Main loop only.

#include <string>

#include "platform/uikit/UISlidingViewController.h"

class ZuSlidingMenu : public UISlidingViewController {
 public:
  const std::string& organisationViewControllerStoryboardId() const { return organisationStoryboardId_; }
  void setOrganisationViewControllerStoryboardId(std::string identifier) {
    organisationStoryboardId_ = std::move(identifier);
  }

  // The storyboard identifier of the first top screen by the rule above;
  // "" when the storyboard sets no configured top screen.
  std::string firstTopViewControllerStoryboardId() const;

  // The app's colour shows above the side menu, under the status bar, as
  // the bars show it above the screens.
  void viewDidLoad() override;
  // The container's screens bring their own bars: the one of a navigation
  // stack it is pushed on hides.
  void viewWillAppear(bool animated) override;

 protected:
  void makeScreensFromStoryboard() override;

 private:
  std::string organisationStoryboardId_;
};
