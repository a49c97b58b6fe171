#pragma once
// MapLibraryManager: the one entry object of the connection library. It
// builds and owns the library's managers (configuration, connection, traces,
// handler registry, event batches, narrowcasts, geofences with their beacon
// regions, movement tracking), keeps the device's logon state towards the
// server (0 logged off, 1 anonymous, 2 account) and runs logon, log-off, the
// user-account operations, the device link, the application's life-cycle
// hooks and the position updates that follow them.
//
//   auto library = MapLibraryManager::
//       initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
//           pushToken, "Demo", "demo.example", "Services", key, true, {"Lokari.App", "Device"},
//           MapAppConfig::defaultConfig());
//   library->registerUpdateHandler(root);                      // onLogon, onLogoff, events ...
//   library->logonWithAccountUserPasswordUserPropertiesOnLogon(
//       "demo", "secret", {}, [](bool ok, bool mustReset, const auto& failure) { ... });
//   auto connection = std::get<MapLibraryManager::ConnectionModule>(library->obtainModule("ServerConnection"));
//   ZuRequestCodes::setCodes(*request, library->applicationCode(), library->deviceIdentifier());
//
// Results reach a completion given to the operation, or, without one, every
// registered MapUpdateHandler. Position updates start after a logon (and at
// activation) when the options allow it, and stop at log-off, which also
// deletes the stored positions.
//
// Main loop only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "library/MapAppConfig.h"
#include "library/MapUpdateHandler.h"
#include "platform/foundation/ZuValue.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessageDelegate.h"

class CLRegion;
class MapConnectionManager;
class MapCoordinate;
class MapEventDataProcessor;
class MapGeofence;
class MapGeofenceManager;
class MapLibraryConfig;
class MapLocation;
class MapLocationManager;
class MapNarrowcastManager;
class MapProfileModule;
class MapTraceManager;
class MapUpdateManager;
class MapUser;
class MapUserProperty;
class QuorvelConnection;

class MapLibraryManager : public ZuMessageReplyDelegate,
                          public ZuMessageObjectReplyDelegate,
                          public std::enable_shared_from_this<MapLibraryManager> {
  struct Passkey {};

 public:
  using Text = std::optional<std::string>;
  using Failure = std::optional<ZuException>;
  using UserProperties = std::vector<std::shared_ptr<MapUserProperty>>;
  // (success, force a password reset, failure)
  using OnLogon = std::function<void(bool, bool, const Failure&)>;
  // (success, failure)
  using OnLogoff = std::function<void(bool, const Failure&)>;
  using OnFailure = std::function<void(const Failure&)>;
  using OnCheckUserEmailAddress = std::function<void(const Text& userCode, const Failure&)>;
  using OnCheckUserCode = std::function<void(std::int32_t state, const Failure&)>;
  using OnObtainedUser = std::function<void(const std::shared_ptr<MapUser>&, const Failure&)>;
  using OnObtainedUserDisplayName = std::function<void(const std::string&, const Failure&)>;
  using OnObtainedUserPicture = std::function<void(const std::optional<Bytes>&, const Failure&)>;
  using OnResetUserPassword = std::function<void(bool, const Failure&)>;
  using ConnectionModule = std::shared_ptr<QuorvelConnection>;
  using NarrowcastModule = std::shared_ptr<MapNarrowcastManager>;
  using Module = std::variant<std::monostate, ConnectionModule, NarrowcastModule>;

  static constexpr std::int32_t kLoggedOff = 0;
  static constexpr std::int32_t kAnonymous = 1;
  static constexpr std::int32_t kAccount = 2;
  // The user-code state that the library reports itself for no user or a
  // failed check.
  static constexpr std::int32_t kUserCodeStateUnknown = 3;
  static constexpr const char* kVersion = "2.3.2";
  static constexpr const char* kDeviceTokenKey = "MapLibraryDeviceToken";
  static constexpr const char* kStateKey = "ZuMapLibraryState";

  // --- Construction ---------------------------------------------------------------

  // Raises "InvalidApplicationCode" for an absent or empty application code.
  // Builds the library, loads or creates its configuration, fetches the
  // gateways, the profile, the narrowcasts and the pending events.
  static std::shared_ptr<MapLibraryManager>
  initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
      const Text& deviceToken, const Text& applicationCode, const Text& server, const Text& connectionApplicationCode,
      const Text& encryptionKey, bool defaultProfileRequired,
      const std::optional<std::vector<std::string>>& moduleCodes, std::shared_ptr<MapAppConfig> appConfig);
  // The shorter forms: no server, connection application code or key
  // (empty), no profile before logon, no module codes, default options.
  static std::shared_ptr<MapLibraryManager> initWithDeviceTokenApplicationCode(const Text& deviceToken,
                                                                               const Text& applicationCode);
  static std::shared_ptr<MapLibraryManager> initWithDeviceTokenApplicationCodeServer(const Text& deviceToken,
                                                                                     const Text& applicationCode,
                                                                                     const Text& server);
  static std::shared_ptr<MapLibraryManager> initWithDeviceTokenApplicationCodeDefaultProfileRequired(
      const Text& deviceToken, const Text& applicationCode, bool defaultProfileRequired);
  static std::shared_ptr<MapLibraryManager> initWithDeviceTokenApplicationCodeServerDefaultProfileRequired(
      const Text& deviceToken, const Text& applicationCode, const Text& server, bool defaultProfileRequired);
  static std::shared_ptr<MapLibraryManager> initWithDeviceTokenApplicationCodeModuleCodes(
      const Text& deviceToken, const Text& applicationCode, const std::vector<std::string>& moduleCodes);
  static std::shared_ptr<MapLibraryManager> initWithDeviceTokenApplicationCodeServerDefaultProfileRequiredModuleCodes(
      const Text& deviceToken, const Text& applicationCode, const Text& server, bool defaultProfileRequired,
      const std::vector<std::string>& moduleCodes);

  MapLibraryManager(Passkey, std::string applicationCode, std::shared_ptr<MapAppConfig> appConfig);

  // --- Modules, handlers, traces ------------------------------------------------------

  // "ServerConnection": the current server connection (the gateway choice
  // may renew it on this call); "NarrowcastManager": the narrowcasts; any
  // other name, letter case included: nothing.
  Module obtainModule(const std::string& name);
  // Raises "MapUpdateHandlerRequired" for no handler; a handler stays once.
  void registerUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler);
  // The app's traces; recorded only while logged on. A type outside 1 to 4
  // is recorded as 0.
  void logTraceWithCodeSourceText(const std::string& code, const std::string& source, const std::string& text);
  void logTraceWithCodeSourceTextType(const std::string& code, const std::string& source, const std::string& text,
                                      std::int32_t type);

  // --- Logon state ------------------------------------------------------------------

  // Raise "InvalidLibraryState" unless logged off.
  void logonAnonymous();
  void logonAnonymousWithOnLogon(OnLogon onLogon);
  void logonWithToken(const std::string& userAssociationToken);
  // Log off first when logged on (the handlers hear no onLogoff then).
  void logonWithAccountUserPassword(const std::string& userCode, const std::string& userPassword);
  void logonWithAccountUserPasswordUserProperties(const std::string& userCode, const std::string& userPassword,
                                                  const UserProperties& userProperties);
  void logonWithAccountUserPasswordOnLogon(const std::string& userCode, const std::string& userPassword,
                                           OnLogon onLogon);
  void logonWithAccountUserPasswordUserPropertiesOnLogon(const std::string& userCode, const std::string& userPassword,
                                                         const UserProperties& userProperties, OnLogon onLogon);
  // ActivateUser at once, whatever the state.
  void logonWithUserCodeUserPasswordUserPropertiesOnLogon(const std::string& userCode, const std::string& userPassword,
                                                          const UserProperties& userProperties, OnLogon onLogon);
  // Logged off at once on the device; UnlinkDevice tells the server.
  void logoff();
  void logoffWithOnLogoff(OnLogoff onLogoff);

  std::int32_t state() const;
  Text userCode() const;
  std::int32_t loginType() const;
  void setLoginType(std::int32_t loginType);
  const std::string& applicationCode() const { return applicationCode_; }
  bool verboseLogging() const;
  // The DeviceCode of every request.
  Text deviceIdentifier() const;
  bool isVerifiedPassword(const std::string& password) const;
  void updatePassword(const std::string& password);
  // Lower-case hexadecimal MD5 of application code, device identifier and
  // password, joined.
  std::string passwordHash(const std::string& password) const;

  // --- User accounts ----------------------------------------------------------------

  // Raise "InvalidLibraryState" while logged on with an account. Without a
  // password the registration setting's password is sent.
  void registerUserWithEmailAddressFirstNameLastName(const Text& emailAddress, const Text& firstName,
                                                     const Text& lastName);
  void registerUserWithEmailAddressFirstNameLastNamePassword(const Text& emailAddress, const Text& firstName,
                                                             const Text& lastName, const Text& password);
  void registerUserWithEmailAddressFirstNameLastNamePasswordUserProperties(const Text& emailAddress,
                                                                           const Text& firstName, const Text& lastName,
                                                                           const Text& password,
                                                                           const UserProperties& userProperties);
  void verifyUserWithPasswordOnVerifyUser(const Text& password, OnFailure onVerifyUser);
  void verifyUserWithUserCodePasswordOnVerifyUser(const Text& userCode, const Text& password, OnFailure onVerifyUser);
  void changeUserPasswordWithUserCodeOldPasswordNewPasswordOnChangeUserPassword(const Text& userCode,
                                                                                const Text& oldPassword,
                                                                                const Text& newPassword,
                                                                                OnFailure onChangeUserPassword);
  void checkUserEmailAddressOnCheckUserEmailAddress(const Text& emailAddress,
                                                    OnCheckUserEmailAddress onCheckUserEmailAddress);
  void checkUserEmailAddressUserPasswordOnCheckUserEmailAddress(const Text& emailAddress, const Text& userPassword,
                                                                OnCheckUserEmailAddress onCheckUserEmailAddress);
  void checkUserCodeWithOnCheckUserCode(OnCheckUserCode onCheckUserCode);
  void obtainUserWithUserCode(const std::string& userCode);
  void obtainUserWithUserCodeOnObtainedUser(const std::string& userCode, OnObtainedUser onObtainedUser);
  void obtainUserDisplayName(OnObtainedUserDisplayName onObtainedUserDisplayName);
  void obtainUserDisplayNameWithUserCodeOnObtainedUserDisplayName(const Text& userCode,
                                                                  OnObtainedUserDisplayName onObtainedUserDisplayName);
  void obtainUserPicture(OnObtainedUserPicture onObtainedUserPicture);
  void modifyUserPictureOnModifiedUserPicture(const std::optional<Bytes>& picture, OnFailure onModifiedUserPicture);
  void resetUserPasswordWithEmailAddressOnResetUserPassword(const Text& emailAddress,
                                                            OnResetUserPassword onResetUserPassword);
  void resetUserPasswordWithUserCodeOnResetUserPassword(const Text& userCode, OnResetUserPassword onResetUserPassword);
  void resetUserPasswordWithEmailAddressUserCodeOnResetUserPassword(const Text& emailAddress, const Text& userCode,
                                                                    OnResetUserPassword onResetUserPassword);
  void resetUserPasswordWithUserCode(const std::string& userCode);
  void resetUserPasswordWithUserCodeUserPasswordMode(const std::string& userCode, std::int32_t userPasswordMode);

  // --- Device, push, events, life cycle -----------------------------------------------

  // Only with a stored user code and a new token: keeps it and links the
  // device with it.
  void updatePushNotificationToken(const std::string& token);
  // LinkDevice, only with a stored user code.
  void linkDeviceWithPushNotificationToken(const Text& token);
  // TouchDevice, unless one succeeded today.
  void touchDevice();
  // While logged on: queues the payload's "EventBatchId" and fetches the
  // pending event batches.
  void processRemoteNotification(const ZuValue::Dictionary& payload);
  void processEventDataWithOnFinishedProcessingEventData(OnFailure onFinished);
  void applicationWillResignActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationDidBecomeActive();
  void applicationWillTerminate();
  // While logged on: sends the stored traces and positions.
  void uploadLogs();

  // --- Positions and permission ---------------------------------------------------------

  // With the option to start location updates: asks for permission and
  // answers yes; otherwise whether updates are permitted, without asking.
  bool shouldStartLocationUpdates();
  // Forces the position interval (seconds) until reset.
  void setLocationUpdateInterval(std::int32_t seconds);
  std::int32_t getLocationUpdateInterval() const;
  void resetLocationUpdateInterval();
  void requestAuthorizationForLocationUpdates();
  bool isAuthorizedForLocationUpdates() const;
  // The newest position; empty before the first.
  std::shared_ptr<MapCoordinate> currentLocation() const;
  std::shared_ptr<MapLocation> currentMapLocation() const;

  // --- Geofences and beacons --------------------------------------------------------------

  std::vector<std::shared_ptr<MapGeofence>> getGeofences() const;
  std::shared_ptr<MapGeofence> getGeofenceWithCode(const std::string& code) const;
  // The codes of the beacon geofences the device is in.
  std::vector<std::string> getEnteredBeaconGeofenceCodes() const;
  void addTriggerWithGeofenceCodeTriggerTypeGeofenceType(const std::string& geofenceCode, std::int32_t triggerType,
                                                         std::int32_t geofenceType);
  void addEnteredRegion(const std::shared_ptr<CLRegion>& region);
  void removeEnteredRegion(const std::shared_ptr<CLRegion>& region);
  void requestStateForActiveBeacons();
  void startBeaconMonitoring();
  void startBeaconRanging();
  std::int32_t getGeofenceTriggerCooldown() const;

  // --- Profile ----------------------------------------------------------------------

  // The stored module whose name matches the code, letter case ignored.
  std::shared_ptr<MapProfileModule> obtainProfileModuleWithModuleCode(const std::string& moduleCode) const;
  bool isFunctionEnabledWithFunctionCode(const std::string& functionCode) const;
  bool isInboxEnabled() const { return isFunctionEnabledWithFunctionCode("InboxFolderVisible"); }
  bool isOutboxEnabled() const { return isFunctionEnabledWithFunctionCode("OutboxFolderVisible"); }
  bool isDraftEnabled() const { return isFunctionEnabledWithFunctionCode("DraftFolderVisible"); }
  void onProfileModuleUpdateForModule(const std::shared_ptr<MapProfileModule>& module);

  // --- The library's parts, for the app root and tests --------------------------------

  const std::shared_ptr<MapLibraryConfig>& config() const { return config_; }
  const std::shared_ptr<MapTraceManager>& traceManager() const { return traceManager_; }
  const std::shared_ptr<MapEventDataProcessor>& eventDataProcessor() const { return eventDataProcessor_; }
  const std::shared_ptr<MapNarrowcastManager>& narrowcastManager() const { return narrowcastManager_; }
  const std::shared_ptr<MapGeofenceManager>& geofenceManager() const { return geofenceManager_; }
  const std::shared_ptr<MapLocationManager>& locationManager() const { return locationManager_; }

  // --- Replies of the requests sent without a completion --------------------------------

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;
  void processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                         const std::shared_ptr<ZuMessage>& message,
                                         const std::any& inputObject) override;
  void processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                               const ZuException& exception, const std::any& inputObject) override;

 private:
  void build(const Text& deviceToken, const Text& server, const Text& connectionApplicationCode,
             const Text& encryptionKey, bool defaultProfileRequired, const std::vector<std::string>& moduleCodes);
  void checkConfigStoreValidity();
  static std::string resolveDeviceToken(const Text& deviceToken);
  std::shared_ptr<QuorvelConnection> connection() const;
  template <class Message>
  void fillDeviceData(Message& message) const;
  void requireLoggedOff() const;
  void sendAnonymousLogon(const Text& userAssociationToken, OnLogon onLogon);
  void logonCompletion(std::int32_t state, const Text& password, const Text& replyUserCode, bool forcePasswordReset,
                       const OnLogon& onLogon);
  void setStateAndPublish(std::int32_t state);
  void trace(const std::string& code, const std::string& text) const;
  void reportFailure(const std::optional<std::string>& transactionId, const ZuException& exception);
  bool hasUserCode() const;
  // Unless the location type keeps them off.
  void startLocationUpdatesAtActivation();

  std::string applicationCode_;
  std::shared_ptr<MapAppConfig> appConfig_;
  ZuFiles configStore_;
  ZuFiles moduleStore_;
  std::shared_ptr<MapLibraryConfig> config_;
  std::shared_ptr<MapTraceManager> traceManager_;
  std::shared_ptr<MapEventDataProcessor> eventDataProcessor_;
  std::shared_ptr<MapUpdateManager> updateManager_;
  std::shared_ptr<MapConnectionManager> connection_;
  std::shared_ptr<MapNarrowcastManager> narrowcastManager_;
  std::shared_ptr<MapGeofenceManager> geofenceManager_;
  std::shared_ptr<MapLocationManager> locationManager_;
};
