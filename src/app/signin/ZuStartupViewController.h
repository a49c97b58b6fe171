#pragma once
// ZuStartupViewController: the first screen of a code-built start. It shows
// the launch image, waits for the composition root's library (checking every
// 0.25 s) and starts the app as "LoginType" says: an anonymous logon, the
// login screen or onboarding. Screens are pushed only once this screen has
// appeared; a decision taken earlier waits for that.
//
//   ZuFlowManager::showStartupViewController();   // makes and shows it
//
// Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIInterfaceOrientation.h"
#include "ui/ZuViewController.h"

class ZuStartupViewController : public ZuViewController {
 public:
  // What to show once the screen has appeared.
  enum ShowState : std::int32_t { kNone = 0, kMenu = 1, kOnboarding = 2, kLogin = 3 };

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  const std::shared_ptr<UIImageView>& loadingImageView() const { return loadingImageView_; }
  bool didAppear() const { return viewDidAppear_; }
  std::int32_t startupShowState() const { return startupShowState_; }

  // The bundle's launch image for the main screen in that orientation: the
  // first entry of "UILaunchImages" of the screen's size and orientation.
  static std::optional<std::string> getSplashImageNameForOrientation(UIInterfaceOrientation orientation);

 private:
  void setupView();
  void showLaunchImage();
  void initMapLibraryManager();
  void showConnectionRequired();
  void checkLoginType();
  void logonAnonymous();
  void goOnAfterLogon();
  void showMenu();
  void showOnboarding();
  void showLogin();
  // Records the step while the screen has not appeared; YES when it may run.
  bool mayShow(ShowState state);

  std::shared_ptr<UIImageView> loadingImageView_;
  bool viewDidAppear_ = false;
  bool toldNoApplicationCode_ = false;
  bool toldNoMenu_ = false;
  std::int32_t startupShowState_ = kNone;
};
