#pragma once
// ZuAppState: what the app keeps in memory for the life of the process: the
// composition root, the fixed services connection, the side menu, the idle
// manager, the Facebook login manager and the run-time values of
// ZuVariables. ZuStatic, ZuVariables, WovraIdleManager and
// ZuSocialMediaFacebookManager read and write it; nothing else should.
//
// The environment (ZuEnvironment.h) holds it, so every launch, and every
// test environment, starts with it empty. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

class QuorvelConnection;
class UIViewController;
class WovraIdleManager;
class ZuLokari;
class ZuOrganisation;
class ZuSocialMediaFacebookManager;

struct ZuAppState {
  // The state of the installed environment.
  static ZuAppState& shared();

  // The composition root, installed unstarted by the app's top.
  std::shared_ptr<ZuLokari> lokari;
  // WovraIdleManager's shared instance.
  std::shared_ptr<WovraIdleManager> idleManager;
  // ZuSocialMediaFacebookManager's shared instance.
  std::shared_ptr<ZuSocialMediaFacebookManager> facebookManager;

  std::shared_ptr<QuorvelConnection> quorvelConnection;
  std::weak_ptr<UIViewController> sideMenu;

  std::int32_t selectedNarrowcastIndex = 0;
  bool viewLatestNarrowcast = false;
  bool loggingIn = false;
  std::string userCode;
  std::string userPassword;
  bool userTriedToLogin = false;
  std::shared_ptr<ZuOrganisation> selectedOrganisation;
  std::int32_t organisationTabIndexToOpen = 0;
  bool showStartupAdvertisement = false;
  std::int32_t applicationStateUponReceivingNotification = 0;
};
