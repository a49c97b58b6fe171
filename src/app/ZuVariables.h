#pragma once
// ZuVariables: run-time values the screens share, which start empty, zero or
// NO at every launch: the sign-in attempt in progress, the selected
// organisation, narrowcast and tab choices and a few flags. Each setter replaces the value.
//
//   ZuVariables::setLoggingIn(true);
//   if (ZuVariables::getLoggingIn()) ...
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

class ZuOrganisation;

class ZuVariables {
 public:
  ZuVariables() = delete;

  static std::int32_t getSelectedNarrowcastIndex();
  static void setSelectedNarrowcastIndexWithIndex(std::int32_t index);
  // Open the newest narrowcast when the narrowcast screen shows.
  static bool getViewLatestNarrowcast();
  static void setViewLatestNarrowcast(bool view);
  // A sign-in screen is at work: log-off leaves the user's stores alone.
  static bool getLoggingIn();
  static void setLoggingIn(bool loggingIn);
  // The user code and password of the current sign-in attempt.
  static std::string getUserCode();
  static void setUserCode(std::string userCode);
  static std::string getUserPassword();
  static void setUserPassword(std::string password);
  static bool getUserTriedToLogin();
  static void setUserTriedToLogin(bool tried);
  // The organisation whose content the app shows; none until chosen.
  static std::shared_ptr<ZuOrganisation> getSelectedOrganisation();
  static void setSelectedOrganisation(std::shared_ptr<ZuOrganisation> organisation);
  static std::int32_t getOrganisationTabIndexToOpen();
  static void setOrganisationTabIndexToOpen(std::int32_t index);
  static bool showStartupAdvertisement();
  static void setShowStartupAdvertisement(bool show);
  // 0 active, 1 inactive, 2 background.
  static std::int32_t getApplicationStateUponReceivingNotification();
  static void setApplicationStateUponReceivingNotification(std::int32_t state);
};
