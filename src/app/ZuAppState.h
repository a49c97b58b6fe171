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
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QuorvelConnection;
class UIViewController;
class WovraIdleManager;
class ZuLokari;
class ZuOrganisation;
class ZuSocialMediaFacebookManager;

struct ZuAppState {
  // Hands a new composition root to ZuStatic before the root builds
  // anything.
  using AdoptLokari = std::function<void(std::shared_ptr<ZuLokari>)>;
  // Makes the composition root; installed by the layer that defines it.
  using LokariMaker = std::function<void(const AdoptLokari&)>;

  // The state of the installed environment.
  static ZuAppState& shared();

  LokariMaker lokariMaker;
  // Shows the code-built start of a build whose bundle names no main
  // storyboard; installed by the layer that defines it, absent until then.
  std::function<void()> showStartup;
  // Makes the forced password change for a user code and its temporary
  // password, which a password-reset link opens; installed by the layer
  // that defines it, absent until then.
  using MakePasswordReset =
      std::function<std::shared_ptr<UIViewController>(const std::string& userCode, const std::string& password)>;
  MakePasswordReset makePasswordReset;
  // Makes the onboarding screen that the code-built start pushes; installed
  // by the layer that defines it, absent until then.
  std::function<std::shared_ptr<UIViewController>()> makeOnboarding;
  // The document type code of the document screen shown last; installed by
  // the layer that defines that screen, absent until then.
  std::function<std::optional<std::string>()> currentDocumentType;
  std::shared_ptr<ZuLokari> lokari;
  // WovraIdleManager's shared instance.
  std::shared_ptr<WovraIdleManager> idleManager;
  // ZuSocialMediaFacebookManager's shared instance.
  std::shared_ptr<ZuSocialMediaFacebookManager> facebookManager;

  std::shared_ptr<QuorvelConnection> quorvelConnection;
  std::weak_ptr<UIViewController> sideMenu;
  // The library's logon state (0 logged off, 1 anonymous, 2 account), which
  // the composition root provides once it exists; logged off until then.
  std::function<int()> libraryState;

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
