#pragma once
// ZuStatic: class-level access to what the whole app shares: the fixed
// services connection, the side menu, the push token, the first-run,
// onboarding, tour and manual-registration flags, the one-time cache wipe
// and the document viewer style of the build.
//
//   if (ZuStatic::clearCaches()) ...   // YES once per installation
//   auto connection = ZuStatic::quorvelConnection();
//
// The flags and the token live in user defaults and survive launches; the
// connection and the side menu live in the process (ZuAppState). Main
// thread only.

#include <memory>
#include <optional>
#include <string>

class QuorvelConnection;
class UIViewController;
class ZuDocumentViewerStyle;
class ZuLokari;

class ZuStatic {
 public:
  ZuStatic() = delete;

  // The composition root, started on the first call (none installed:
  // nothing). A call made while the root is still building its managers
  // returns that same root.
  static std::shared_ptr<ZuLokari> lokari();
  // YES once the root has been started.
  static bool hasActiveLokari();
  // YES once a root is installed, started or not.
  static bool hasLokari();
  // Installs the process's root, unstarted; the app's top makes it at
  // start-up.
  static void setLokari(std::shared_ptr<ZuLokari> root);

  // The connection to the bundle's "DefaultServer" with the application code
  // "Services" and the services encryption key; made on the first call.
  static std::shared_ptr<QuorvelConnection> quorvelConnection();

  // The side-menu screen once it has registered itself; held weakly.
  static std::shared_ptr<UIViewController> getSideMenu();
  static void setSideMenu(const std::shared_ptr<UIViewController>& sideMenu);

  // "PushNotificationToken"; storing nothing removes it.
  static std::optional<std::string> getPushNotificationtoken();
  static void setPushNotificationToken(const std::optional<std::string>& token);

  // "FIRSTRUN": stored as YES by the first read when absent.
  static bool getIsFirstRun();
  static void setIsFirstRun(bool isFirstRun);

  // NO when absent.
  static bool hasFinishedOnboarding();
  static void setHasFinishedOnboarding(bool finished);
  static bool hasFinishedTour();
  static void setHasFinishedTour(bool finished);
  static bool hasFinishedManualRegistration();
  static void setHasFinishedManualRegistration(bool finished);

  // YES, and remembered under "CLEARED_CACHES_0", when the caches have not
  // been wiped on this installation yet; NO ever after.
  static bool clearCaches();

  // A new default style with the bundle's viewer colours that are present
  // ("DocumentViewerBackgroundColor", "DocumentViewerTopicSliderBackgroundColor",
  // "DocumentViewerSliderTintColor", "DocumentViewerTintColor"; a text that
  // is no colour sets none), archiving when "ArchiveEnabled" is YES, and
  // logged in exactly when the library's logon state is 2 (account). Each
  // call makes a new style for the caller to change.
  static std::shared_ptr<ZuDocumentViewerStyle> getDocumentViewerStyle();
};
