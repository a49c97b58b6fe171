/*
 * Wires the managers for the server connection, traces, update handlers, configuration, geofences,
 * narrowcasts, events and positions into one object that the application talks to. The init
 * functions lead to build, which creates the parts in the order they depend on each other and
 * sends requests only after that. Requests go out in two ways: with a completion, whose lambdas
 * deliver the result, or with the manager as delegate, in which case the reply returns with its
 * transaction id and goes on to the registered update handlers. Successful logons of both kinds
 * end in logonCompletion. The logon state kept in the configuration decides whether traces,
 * positions and life cycle calls have an effect.
 */
#include "library/MapLibraryManager.h"

#include <charconv>
#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapBeaconManager.h"
#include "library/MapConnectionManager.h"
#include "library/MapEventDataProcessor.h"
#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapLocationManager.h"
#include "library/MapMovementScanConfig.h"
#include "library/MapNarrowcastManager.h"
#include "library/MapProfileModule.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "library/MapUser.h"
#include "library/MapUserProperty.h"
#include "library/ZuMapApiFunctions.h"
#include "library/MapUserRequests.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIDevice.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuMessage.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Source name for the traces written through trace; logged exceptions carry the name on the next
// line instead.
constexpr const char* kLibraryManagerSource = "MapLibraryManager";
constexpr const char* kFailureSource = "LibraryManager";
// These four go out as transaction ids and are compared again in
// processReplyWithMessageWithObject, so sender and receiver must share the same constant.
constexpr const char* kLogonAnonymous = "logonAnonymous";
constexpr const char* kLogonWithAccount = "logonWithAccount";
constexpr const char* kUnlinkDevice = "UnlinkDevice";
constexpr const char* kResetUserPassword = "ResetUserPassword";
// Registration always sends this as its user code.
constexpr const char* kRegistrationUserCode = "52719364";
// Folder kinds handed to ZuFiles. The stores live under the first; checkConfigStoreValidity fills
// an empty store from the folder of the same name under the second.
constexpr int kApplicationSupport = 4;
constexpr int kCaches = 1;
// The location type that keeps activation from restarting position updates.
constexpr std::int32_t kLocationTypeNoRestart = 2;

// Empty text counts as absent, which lets the shorter init functions pass "" for values they do
// not have.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

ZuException invalidState() { return ZuException("InvalidLibraryState", "Invalid library state for request."); }

// Copies entry by entry under the same name and leaves the source in place. A folder that yields
// no listing is treated as empty, so nothing is copied.
void copyStore(const ZuFiles& from, const ZuFiles& to) {
  for (const std::string& name : from.contentsOfFolder().value_or(std::vector<std::string>())) {
    to.archiveObjectToFile(from.unarchiveObjectFromFile(name), name);
  }
}

}  // namespace

// --- Construction ------------------------------------------------------------------

std::shared_ptr<MapLibraryManager> MapLibraryManager::
    initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
        const Text& deviceToken, const Text& applicationCode, const Text& server, const Text& connectionApplicationCode,
        const Text& encryptionKey, bool defaultProfileRequired,
        const std::optional<std::vector<std::string>>& moduleCodes, std::shared_ptr<MapAppConfig> appConfig) {
  // The code must be checked before it is dereferenced for the constructor below.
  if (!present(applicationCode)) {
    ZuException::throwExceptionWithNameReason("InvalidApplicationCode", "ApplicationCode can't be nil or empty");
  }
  // shouldStartLocationUpdates reads the application configuration without a null test, so a null
  // argument is replaced by the default one here.
  auto library = std::make_shared<MapLibraryManager>(Passkey{}, *applicationCode,
                                                     appConfig ? std::move(appConfig) : MapAppConfig::defaultConfig());
  // The wiring cannot happen in the constructor: build calls weak_from_this, which gives a working
  // pointer only once a shared_ptr owns the object.
  library->build(deviceToken, server, connectionApplicationCode, encryptionKey, defaultProfileRequired,
                 moduleCodes.value_or(std::vector<std::string>()));
  return library;
}

std::shared_ptr<MapLibraryManager> MapLibraryManager::initWithDeviceTokenApplicationCode(const Text& deviceToken,
                                                                                         const Text& applicationCode) {
  return initWithDeviceTokenApplicationCodeServer(deviceToken, applicationCode, "");
}

std::shared_ptr<MapLibraryManager> MapLibraryManager::initWithDeviceTokenApplicationCodeServer(
    const Text& deviceToken, const Text& applicationCode, const Text& server) {
  return initWithDeviceTokenApplicationCodeServerDefaultProfileRequired(deviceToken, applicationCode, server, false);
}

std::shared_ptr<MapLibraryManager> MapLibraryManager::initWithDeviceTokenApplicationCodeDefaultProfileRequired(
    const Text& deviceToken, const Text& applicationCode, bool defaultProfileRequired) {
  return initWithDeviceTokenApplicationCodeServerDefaultProfileRequired(deviceToken, applicationCode, "",
                                                                        defaultProfileRequired);
}

std::shared_ptr<MapLibraryManager> MapLibraryManager::initWithDeviceTokenApplicationCodeServerDefaultProfileRequired(
    const Text& deviceToken, const Text& applicationCode, const Text& server, bool defaultProfileRequired) {
  // The two "" arguments are the connection application code and the encryption key. The absent
  // module codes become an empty list, and the null configuration is replaced by the default.
  return initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
      deviceToken, applicationCode, server, "", "", defaultProfileRequired, std::nullopt, nullptr);
}

std::shared_ptr<MapLibraryManager> MapLibraryManager::initWithDeviceTokenApplicationCodeModuleCodes(
    const Text& deviceToken, const Text& applicationCode, const std::vector<std::string>& moduleCodes) {
  return initWithDeviceTokenApplicationCodeServerDefaultProfileRequiredModuleCodes(deviceToken, applicationCode, "",
                                                                                   false, moduleCodes);
}

std::shared_ptr<MapLibraryManager>
MapLibraryManager::initWithDeviceTokenApplicationCodeServerDefaultProfileRequiredModuleCodes(
    const Text& deviceToken, const Text& applicationCode, const Text& server, bool defaultProfileRequired,
    const std::vector<std::string>& moduleCodes) {
  return initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
      deviceToken, applicationCode, server, "", "", defaultProfileRequired, moduleCodes, nullptr);
}

// Sets only what needs no other manager. The connection, the configuration and the managers stay
// null until build has run, and the other methods dereference them without a test.
MapLibraryManager::MapLibraryManager(Passkey, std::string applicationCode, std::shared_ptr<MapAppConfig> appConfig)
    : applicationCode_(std::move(applicationCode)),
      appConfig_(std::move(appConfig)),
      configStore_("Config", kApplicationSupport),
      moduleStore_("ProfileModules", kApplicationSupport) {}

// Each store is judged on its own: if Config is empty but ProfileModules has entries, only Config
// is filled. A store that already holds something is left alone, so older copies cannot replace
// newer entries.
void MapLibraryManager::checkConfigStoreValidity() {
  if (configStore_.contentsOfFolder().value_or(std::vector<std::string>()).empty()) {
    copyStore(ZuFiles("Config", kCaches), configStore_);
  }
  if (!moduleStore_.contentsOfFolder().value_or(std::vector<std::string>()).empty()) return;
  copyStore(ZuFiles("ProfileModules", kCaches), moduleStore_);
}

// A token is looked for in a fixed order: the argument, the one kept in the user defaults, then a
// new one. A token given as argument is not written to the defaults.
std::string MapLibraryManager::resolveDeviceToken(const Text& deviceToken) {
  if (present(deviceToken)) return *deviceToken;
  auto defaults = NSUserDefaults::standardUserDefaults();
  if (auto stored = defaults->stringForKey(kDeviceTokenKey); present(stored)) return *stored;
  // The result is the prefix followed by a GUID in lower case. It is stored so that the next start
  // finds the same token; a new one each time would make build relink the device at every start.
  std::string token = "zuw:" + NSString::lowercaseString(NSString::createGUID());
  defaults->setObjectForKey(token, kDeviceTokenKey);
  return token;
}

void MapLibraryManager::build(const Text& deviceToken, const Text& server, const Text& connectionApplicationCode,
                              const Text& encryptionKey, bool defaultProfileRequired,
                              const std::vector<std::string>& moduleCodes) {
  // Has to run before the configuration is read from the store below, or entries still lying in
  // the caches folder would be missed.
  checkConfigStoreValidity();
  connection_ = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
      applicationCode_, server, connectionApplicationCode, encryptionKey);
  traceManager_ = std::make_shared<MapTraceManager>(connection_, applicationCode_);
  // The trace manager needs the connection to be created, and the connection needs the trace
  // manager, so this setter closes the circle. The update manager gets the same treatment further
  // down.
  connection_->setTraceManager(traceManager_);
  updateManager_ = std::make_shared<MapUpdateManager>(traceManager_);
  std::string token = resolveDeviceToken(deviceToken);

  // A null result, as on a first start, leads to a new configuration in the else branch.
  config_ = configStore_.unarchiveObjectFromFile(MapLibraryConfig::kFileName).objectOfClass<MapLibraryConfig>();
  bool relink = false;
  if (config_) {
    // With "A" stored and "B" resolved, relink becomes true and "B" replaces "A" at once; the
    // request to the server waits until the end of the wiring. A newly made configuration leaves
    // relink false.
    relink = config_->deviceToken() != token;
    if (relink) config_->setDeviceToken(token);
  } else {
    config_ = std::make_shared<MapLibraryConfig>();
    config_->setDeviceIdentifier(UIDevice::uniqueDeviceId());
    config_->setDeviceToken(token);
    config_->setApplicationCode(applicationCode_);
    // The argument counts only when no configuration was stored. A loaded one keeps its own
    // refresh flag.
    config_->setRefreshRequired(defaultProfileRequired);
  }
  // Without a server argument, a loaded configuration keeps the server it was stored with.
  if (present(server)) config_->setServer(server);
  // From here on the settings apply to loaded and new configurations alike, since the stores and
  // managers belong to this run.
  config_->setStore(configStore_);
  config_->setModuleStore(moduleStore_);
  config_->setMapTraceManager(traceManager_);
  config_->setLocationUpdatesAllowed(true);
  if (const auto& scan = config_->movementScanConfig()) scan->setConfig(config_);
  config_->setModuleCodes(moduleCodes);
  // The manager owns the configuration, so the callback holds it weakly; a strong pointer would
  // form a cycle and neither would be released.
  config_->setOnProfileModuleUpdateForModule(
      [weak = weak_from_this()](const std::shared_ptr<MapProfileModule>& module) {
        if (auto self = weak.lock()) self->onProfileModuleUpdateForModule(module);
      });
  // The link waits for the connection and configuration to be wired.
  geofenceManager_ = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
      connection_, applicationCode_, traceManager_, updateManager_, config_);
  // The overrides of the geofences the device is in reach every setting.
  config_->setGeofencePropertySource([weak = std::weak_ptr<MapGeofenceManager>(geofenceManager_)](
                                         const std::string& module, const std::string& function,
                                         const std::string& property) -> std::optional<std::string> {
    // The geofence manager was itself given the configuration, hence the weak pointer back. Once
    // it is gone the lookup gives no override.
    auto geofences = weak.lock();
    return geofences ? geofences->propertyValueOfEnteredGeofence(module, function, property) : std::nullopt;
  });
  narrowcastManager_ = MapNarrowcastManager::initWithConnectionApplicationCodeConfigTraceManager(
      connection_, applicationCode_, config_, traceManager_);
  eventDataProcessor_ = std::make_shared<MapEventDataProcessor>(
      connection_, applicationCode_, updateManager_, traceManager_, config_, geofenceManager_, narrowcastManager_);
  // Created last among the managers because it takes the event data processor and the geofence
  // manager as arguments.
  locationManager_ = MapLocationManager::
      initWithConnectionApplicationCodeUpdateManagerTraceManagerConfigEventDataProcessorGeofenceManager(
          connection_, applicationCode_, updateManager_, traceManager_, config_, eventDataProcessor_, geofenceManager_);
  traceManager_->setUpdateManager(updateManager_);
  // Configuration and connection learn of each other here, before the first requests below. Calls
  // that need both must stay after these two lines.
  config_->setConnection(connection_);
  connection_->setMapLibraryConfig(config_);
  // Does nothing unless a user code is stored, so a changed token on a device without a user is
  // only kept in the configuration.
  if (relink) linkDeviceWithPushNotificationToken(token);
  config_->checkForUpdates();
  eventDataProcessor_->startProcessing();
  ZuSystemLog::write(std::string("[MapLibrary] v") + kVersion + " (c) " +
                     std::to_string(NSDate::getYear(NSRunLoop::mainRunLoop()->wallNow())));
  // The state comes from the stored configuration, so someone who was logged on in the last run
  // gets position updates and log uploads again without a new logon.
  if (config_->state() != kLoggedOff) {
    // The order of the test matters: shouldStartLocationUpdates may ask for permission, so it is
    // reached only when updates are not already active.
    if (!config_->updateLocationActive() && shouldStartLocationUpdates()) locationManager_->startUpdatingLocation();
    trace("Start", std::string("[MapLibrary] v") + kVersion);
    uploadLogs();
  }
}

// --- Modules, handlers, traces ---------------------------------------------------------

std::shared_ptr<QuorvelConnection> MapLibraryManager::connection() const { return connection_->getConnection(); }

// Names are compared exactly, including case. An unknown name gives the empty monostate
// alternative and no exception, so callers have to check which alternative they hold.
MapLibraryManager::Module MapLibraryManager::obtainModule(const std::string& name) {
  if (name == "ServerConnection") return connection();
  if (name == "NarrowcastManager") return narrowcastManager_;
  return std::monostate();
}

void MapLibraryManager::registerUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler) {
  updateManager_->registerUpdateHandler(handler);
}

void MapLibraryManager::unregisterUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler) {
  updateManager_->unregisterUpdateHandler(handler);
}

void MapLibraryManager::logTraceWithCodeSourceText(const std::string& code, const std::string& source,
                                                   const std::string& text) {
  logTraceWithCodeSourceTextType(code, source, text, 0);
}

// Traces are dropped while logged off. Types 1 to 4 are kept and others fall back to 0, so 3 stays
// 3 while 5 and -1 both become 0.
void MapLibraryManager::logTraceWithCodeSourceTextType(const std::string& code, const std::string& source,
                                                       const std::string& text, std::int32_t type) {
  if (state() == kLoggedOff) return;
  traceManager_->logTraceWithCodeSourceTextType(code, source, text, type >= 1 && type <= 4 ? type : 0);
}

// Unlike logTraceWithCodeSourceTextType, this writes in any state. The life cycle methods
// therefore test the state before they call it.
void MapLibraryManager::trace(const std::string& code, const std::string& text) const {
  traceManager_->logTraceWithCodeSourceTextType(code, kLibraryManagerSource, text, 0);
}

// --- Logon state ------------------------------------------------------------------------

std::int32_t MapLibraryManager::state() const { return config_->state(); }
MapLibraryManager::Text MapLibraryManager::userCode() const { return config_->userCode(); }
std::int32_t MapLibraryManager::loginType() const { return config_->loginType(); }
bool MapLibraryManager::verboseLogging() const { return config_->verboseLogging(); }
bool MapLibraryManager::hasUserCode() const { return present(config_->userCode()); }

// Saved right away, so the value does not depend on a later logon or logoff to reach the store.
void MapLibraryManager::setLoginType(std::int32_t loginType) {
  config_->setLoginType(loginType);
  config_->persistState();
}

// Reading the identifier writes a trace while verbose logging is on. Code inside this class reads
// it from the configuration directly and so avoids that trace.
MapLibraryManager::Text MapLibraryManager::deviceIdentifier() const {
  if (verboseLogging()) {
    trace("deviceIdentifier", "DeviceIdentifier: " + config_->deviceIdentifier().value_or(""));
  }
  return config_->deviceIdentifier();
}

// The hash covers application code, device identifier and password joined in this order: "app",
// "dev" and "pw" give the hash of "appdevpw". Changing the order or a part would make the hashes
// already stored stop matching.
std::string MapLibraryManager::passwordHash(const std::string& password) const {
  return NSString::calculateMD5Hash(applicationCode_ + config_->deviceIdentifier().value_or("") + password)
      .value_or("");
}

// Compares with the stored hash and sends no request; verifyUserWithPasswordOnVerifyUser is the
// form that asks the server. Without a stored hash, as after a logoff, the answer is false. An
// empty hash counts as none, so the empty fallback of passwordHash can never match.
bool MapLibraryManager::isVerifiedPassword(const std::string& password) const {
  return present(config_->hashedPassword()) && *config_->hashedPassword() == passwordHash(password);
}

// Changes only the local hash.
// changeUserPasswordWithUserCodeOldPasswordNewPasswordOnChangeUserPassword calls it once the
// server has accepted the new password.
void MapLibraryManager::updatePassword(const std::string& password) {
  config_->setHashedPassword(passwordHash(password));
  config_->persistState();
}

// A template, because the logon and registration messages are filled through setters of the same
// names. It sends the configured token; linkDeviceWithPushNotificationToken fills its message
// itself because its token is an argument.
template <class Message>
void MapLibraryManager::fillDeviceData(Message& message) const {
  std::string model = UIDevice::model();
  message.setDeviceCode(config_->deviceIdentifier());
  message.setDeviceModelName(model);
  message.setDeviceName(UIDevice::name());
  message.setDeviceType(ZuMapApiFunctions::getDeviceTypeForModelWithName(model));
  message.setDevicePushNotificationToken(config_->deviceToken());
}

// Throws to the caller directly and not through a completion. Callers run it first, so a refused
// logon leaves the stored user code and hash unchanged.
void MapLibraryManager::requireLoggedOff() const {
  if (state() != kLoggedOff) throw invalidState();
}

// Keeps the state in the configuration and in the user defaults together, so the two stay equal.
// It does not save the configuration; the caller follows with persistState.
void MapLibraryManager::setStateAndPublish(std::int32_t state) {
  config_->setState(state);
  NSUserDefaults::standardUserDefaults()->setIntegerForKey(state, kStateKey);
}

void MapLibraryManager::logonAnonymous() { logonAnonymousWithOnLogon(nullptr); }

// The old user code is cleared and saved before the request, and logonCompletion later stores the
// code from the reply.
void MapLibraryManager::logonAnonymousWithOnLogon(OnLogon onLogon) {
  requireLoggedOff();
  config_->setUserCode(std::nullopt);
  config_->persistState();
  sendAnonymousLogon(std::nullopt, std::move(onLogon));
}

// Clears the password hash as well as the user code. With no completion to call, the outcome
// reaches the application through the update handlers.
void MapLibraryManager::logonWithToken(const std::string& userAssociationToken) {
  requireLoggedOff();
  config_->setHashedPassword(std::nullopt);
  config_->setUserCode(std::nullopt);
  config_->persistState();
  sendAnonymousLogon(userAssociationToken, nullptr);
}

// Shared by the plain and the token logon. An absent token leaves that field of the message unset.
void MapLibraryManager::sendAnonymousLogon(const Text& userAssociationToken, OnLogon onLogon) {
  auto message = connection()->ApplicationControlInterface()->createRegisterAnonymousUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  if (userAssociationToken) message->setUserAssociationToken(userAssociationToken);
  fillDeviceData(*message);
  // Without a completion the manager is the delegate, and the reply is matched by transaction id
  // in processReplyWithMessageWithObject.
  if (!onLogon) {
    message->asyncSendWithAsyncDelegate(kLogonAnonymous, shared_from_this());
    return;
  }
  // The lambdas hold the manager weakly so that a pending request does not keep it alive. If it is
  // gone when a success arrives, there is nothing left to log on and the completion is not called.
  std::weak_ptr<MapLibraryManager> weak = weak_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      kLogonAnonymous, nullptr,
      [weak, onLogon](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        auto self = weak.lock();
        if (!self) return;
        Text userCode;
        // The value is read only when the attribute is not null; otherwise the logon completes
        // with no user code.
        if (!reply->attribute("UserCode")->isNull()) userCode = reply->attribute("UserCode")->value();
        self->logonCompletion(kAnonymous, std::nullopt, userCode, false, onLogon);
      },
      [weak, onLogon](const auto&, const ZuException& exception) {
        // Logging needs the manager, but the completion does not, so a failure is reported even
        // after the manager is gone.
        if (auto self = weak.lock()) self->traceManager_->logExceptionSource(exception, kFailureSource);
        onLogon(false, false, exception);
      });
}

void MapLibraryManager::logonWithAccountUserPassword(const std::string& userCode, const std::string& userPassword) {
  logonWithAccountUserPasswordUserPropertiesOnLogon(userCode, userPassword, {}, nullptr);
}

void MapLibraryManager::logonWithAccountUserPasswordUserProperties(const std::string& userCode,
                                                                   const std::string& userPassword,
                                                                   const UserProperties& userProperties) {
  logonWithAccountUserPasswordUserPropertiesOnLogon(userCode, userPassword, userProperties, nullptr);
}

void MapLibraryManager::logonWithAccountUserPasswordOnLogon(const std::string& userCode,
                                                            const std::string& userPassword, OnLogon onLogon) {
  logonWithAccountUserPasswordUserPropertiesOnLogon(userCode, userPassword, {}, std::move(onLogon));
}

void MapLibraryManager::logonWithAccountUserPasswordUserPropertiesOnLogon(const std::string& userCode,
                                                                          const std::string& userPassword,
                                                                          const UserProperties& userProperties,
                                                                          OnLogon onLogon) {
  // Someone already logged on is logged off first. The new logon starts when the unlink request
  // has ended, whether it succeeded or failed, because the local logoff is done by then.
  if (state() == kLoggedOff) {
    logonWithUserCodeUserPasswordUserPropertiesOnLogon(userCode, userPassword, userProperties, std::move(onLogon));
    return;
  }
  // Logging off with a completion of its own keeps onLogoff from the handlers.
  logoffWithOnLogoff([weak = weak_from_this(), userCode, userPassword, userProperties, onLogon](bool, const Failure&) {
    // Logoff clears the user code and the hash, so the new user code may be stored only from here
    // and not before the logoff.
    if (auto self = weak.lock()) {
      self->logonWithUserCodeUserPasswordUserPropertiesOnLogon(userCode, userPassword, userProperties, onLogon);
    }
  });
}

void MapLibraryManager::logonWithUserCodeUserPasswordUserPropertiesOnLogon(const std::string& userCode,
                                                                           const std::string& userPassword,
                                                                           const UserProperties& userProperties,
                                                                           OnLogon onLogon) {
  // The user code is stored when the request is sent, not when it succeeds. A stored user code
  // alone therefore does not prove a completed logon; the state does.
  config_->setUserCode(userCode);
  config_->persistState();
  auto message = connection()->ApplicationControlInterface()->createActivateUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  fillDeviceData(*message);
  message->setUserCode(userCode);
  message->setUserPassword(userPassword);
  auto properties = message->Properties();
  for (const auto& property : userProperties) {
    // Null entries and properties without a value are left out of the request, whereas
    // registration leaves out only the null ones.
    if (!property || !present(property->userPropertyValue())) continue;
    auto record = properties.append();
    record.setPropertyCode(property->userPropertyCode());
    record.setPropertyValue(property->userPropertyValue());
  }
  if (!onLogon) {
    // The password travels with the request so that its reply can store the hash.
    message->asyncSendWithAsyncDelegateWithInputObject(kLogonWithAccount, shared_from_this(), userPassword);
    return;
  }
  std::weak_ptr<MapLibraryManager> weak = weak_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      kLogonWithAccount, nullptr,
      [weak, onLogon, userPassword](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        auto self = weak.lock();
        if (!self) return;
        auto* activated = dynamic_cast<ApplicationControl_ActivateUserMessage*>(reply.get());
        // A reply of another type, or one with a null field, counts as no forced reset. The null
        // test has to come before the value is read.
        bool reset = activated && !activated->isNullUserForcePasswordReset() && activated->UserForcePasswordReset();
        self->logonCompletion(kAccount, userPassword, std::nullopt, reset, onLogon);
      },
      [onLogon](const auto&, const ZuException& exception) { onLogon(false, false, exception); });
}

// Common end of both kinds of logon, with or without a completion. State and user code are saved
// before the update check and before the handlers are told, so whatever they read already belongs
// to the new logon.
void MapLibraryManager::logonCompletion(std::int32_t state, const Text& password, const Text& replyUserCode,
                                        bool forcePasswordReset, const OnLogon& onLogon) {
  // An account logon without a password at hand leaves the stored hash as it is, and so does an
  // anonymous one.
  if (state == kAccount && password) config_->setHashedPassword(passwordHash(*password));
  config_->setState(state);
  // Only an anonymous logon takes its user code from the reply. For an account the code was stored
  // when the request was sent, and replyUserCode is absent.
  if (state == kAnonymous) config_->setUserCode(replyUserCode);
  setStateAndPublish(state);
  config_->persistState();
  // The flag has to be set before checkForUpdates is called on the next line, so that this check
  // already sees it.
  config_->setRefreshRequired(true);
  config_->checkForUpdates();
  updateManager_->fireLogon();
  if (shouldStartLocationUpdates()) locationManager_->startUpdatingLocation();
  geofenceManager_->beaconManager()->startBeaconManager();
  trace("Start", state == kAnonymous ? "Anonymous logon succeeded with activation of location monitoring"
                                     : "Logon with account succeeded with activation of location monitoring");
  // Called last, so the application finds the handlers informed and the position and beacon
  // managers already dealt with.
  if (onLogon) onLogon(true, forcePasswordReset, std::nullopt);
}

void MapLibraryManager::logoff() { logoffWithOnLogoff(nullptr); }

// Local data and state are cleared without waiting for the server, so the device counts as logged
// off even if the unlink request fails.
void MapLibraryManager::logoffWithOnLogoff(OnLogoff onLogoff) {
  trace("LogOff", "User did logoff");
  // The upload has to come before the removal, or there would be nothing left to send. The trace
  // written just above is meant to go along with it.
  traceManager_->uploadTracesWithDeviceCode(config_->deviceIdentifier());
  traceManager_->removeAllTraces();
  locationManager_->removeAllLocations();
  narrowcastManager_->removeAllNarrowcasts();
  locationManager_->stopUpdatingLocation();
  locationManager_->stopRegionMonitoring();
  // From here on the methods that test the state return early, even though the server has not
  // answered yet.
  setStateAndPublish(kLoggedOff);

  auto message = connection()->ApplicationControlInterface()->createUnlinkDeviceMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  // Has to be read before the user code is cleared at the end of this method, because the request
  // names the user to unlink.
  message->setUserCode(config_->userCode());
  message->setDeviceCode(config_->deviceIdentifier());
  // With a completion only that completion learns of the result. Without one, the reply comes back
  // to this object and fires the logoff handlers.
  if (onLogoff) {
    message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
        kUnlinkDevice, nullptr, [onLogoff](const auto&, const auto&) { onLogoff(true, std::nullopt); },
        [onLogoff](const auto&, const ZuException& exception) { onLogoff(false, exception); });
  } else {
    message->asyncSendWithAsyncDelegate(kUnlinkDevice, shared_from_this());
  }
  // Cleared only now that the message carries the user code. Removing the hash makes
  // isVerifiedPassword answer false until a password is stored again.
  config_->setUserCode(std::nullopt);
  config_->setHashedPassword(std::nullopt);
  config_->persistState();
}

// --- Replies of the requests sent without a completion ------------------------------------

void MapLibraryManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                const std::shared_ptr<ZuMessage>& message) {
  // Replies without an input object get an empty any, from which the pointer casts below yield
  // null.
  processReplyWithMessageWithObject(transactionId, message, {});
}

void MapLibraryManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                      const ZuException& exception) {
  processExceptionWithExceptionWithObject(transactionId, exception, {});
}

// Chooses the follow-up by transaction id. An absent id matches no branch, and neither does an id
// such as "LinkDevice", whose success needs no further step.
void MapLibraryManager::processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                                          const std::shared_ptr<ZuMessage>& message,
                                                          const std::any& inputObject) {
  if (transactionId == kLogonWithAccount) {
    // The pointer form of any_cast returns null for an empty or differently typed object, where
    // the value form would throw. A null here means that no hash is stored.
    const auto* password = std::any_cast<std::string>(&inputObject);
    auto* reply = dynamic_cast<ApplicationControl_ActivateUserMessage*>(message.get());
    bool reset = reply && !reply->isNullUserForcePasswordReset() && reply->UserForcePasswordReset();
    logonCompletion(kAccount, password ? Text(*password) : std::nullopt, std::nullopt, reset, nullptr);
  } else if (transactionId == kLogonAnonymous) {
    Text userCode;
    if (!message->attribute("UserCode")->isNull()) userCode = message->attribute("UserCode")->value();
    logonCompletion(kAnonymous, std::nullopt, userCode, false, nullptr);
  } else if (transactionId == kUnlinkDevice) {
    updateManager_->fireLogoff();
  } else if (transactionId == MapUserRequests::kObtainUser) {
    // The user code travels as input object because the user built from the reply is given the
    // code that was asked for.
    const auto* userCode = std::any_cast<std::string>(&inputObject);
    updateManager_->fireObtainedUser(MapUserRequests::userFromReply(userCode ? *userCode : std::string(), *message));
  } else if (transactionId == kResetUserPassword) {
    updateManager_->fireResetPassword(true);
  }
}

// Failures of the requests that have handlers of their own are reported there first, and then as a
// general exception as well.
void MapLibraryManager::processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                                                const ZuException& exception, const std::any&) {
  if (transactionId == kUnlinkDevice) {
    // A failed unlink fires the same handlers as a successful one, because the local logoff was
    // finished before the request was sent.
    updateManager_->fireLogoff();
  } else if (transactionId == MapUserRequests::kObtainUser) {
    updateManager_->fireObtainedUser(nullptr);
  } else if (transactionId == kResetUserPassword) {
    updateManager_->fireResetPassword(false);
  }
  // Stands outside the branches so that failed logons and device links, which have no branch
  // above, reach the exception handlers too.
  reportFailure(transactionId, exception);
}

// An absent transaction id is passed to the handlers as an empty text.
void MapLibraryManager::reportFailure(const std::optional<std::string>& transactionId, const ZuException& exception) {
  updateManager_->fireExceptionWithException(transactionId.value_or(""), exception);
  traceManager_->logExceptionSource(exception, kFailureSource);
}

// --- User accounts ------------------------------------------------------------------------

void MapLibraryManager::registerUserWithEmailAddressFirstNameLastName(const Text& emailAddress, const Text& firstName,
                                                                      const Text& lastName) {
  registerUserWithEmailAddressFirstNameLastNamePasswordUserProperties(emailAddress, firstName, lastName, std::nullopt,
                                                                      {});
}

void MapLibraryManager::registerUserWithEmailAddressFirstNameLastNamePassword(const Text& emailAddress,
                                                                              const Text& firstName,
                                                                              const Text& lastName,
                                                                              const Text& password) {
  registerUserWithEmailAddressFirstNameLastNamePasswordUserProperties(emailAddress, firstName, lastName, password, {});
}

// The result goes to the update handlers, as there is no completion to pass. Registering is
// refused only during an account logon; anonymous and logged-off devices may register.
void MapLibraryManager::registerUserWithEmailAddressFirstNameLastNamePasswordUserProperties(
    const Text& emailAddress, const Text& firstName, const Text& lastName, const Text& password,
    const UserProperties& userProperties) {
  if (state() == kAccount) throw invalidState();
  // Fixed before sending because the same text is handed to the handlers with the result. A caller
  // who gave no password learns in this way which default was used.
  std::string sent = present(password) ? *password : ZuVapraSettings::getRegistrationDefaultPassword();
  auto message = connection()->ApplicationControlInterface()->createRegisterUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  fillDeviceData(*message);
  if (present(emailAddress)) message->setUserEMailAddress(emailAddress);
  if (present(firstName)) message->setUserGivenName(firstName);
  if (present(lastName)) message->setUserFamilyName(lastName);
  // The display name needs both parts: "Ann" and "Lee" give "Ann Lee", while "Ann" alone leaves
  // the field unset.
  if (present(firstName) && present(lastName)) message->setUserDisplayName(*firstName + " " + *lastName);
  message->setUserCode(kRegistrationUserCode);
  message->setUserPassword(sent);
  auto properties = message->Properties();
  for (const auto& property : userProperties) {
    // Only null entries are skipped; a property with an empty value is still sent.
    if (!property) continue;
    auto record = properties.append();
    record.setPropertyCode(property->userPropertyCode());
    record.setPropertyValue(property->userPropertyValue());
  }
  // The reply needs only the update manager, so that is what the lambdas hold, and weakly. If it
  // is gone, the result is dropped.
  std::weak_ptr<MapUpdateManager> updates = updateManager_;
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "RegisterUser", nullptr,
      [updates, sent](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        if (auto manager = updates.lock()) {
          manager->fireRegisteredUserPasswordException(MapUserRequests::textField(*reply, "UserCode"), sent,
                                                       std::nullopt);
        }
      },
      [updates, sent](const auto&, const ZuException& exception) {
        // A failure is told by the exception and the empty user code; the password is passed in
        // this case as well.
        if (auto manager = updates.lock()) manager->fireRegisteredUserPasswordException("", sent, exception);
      });
}

// Uses the stored user code. If there is none, the longer form reports it through the completion.
void MapLibraryManager::verifyUserWithPasswordOnVerifyUser(const Text& password, OnFailure onVerifyUser) {
  verifyUserWithUserCodePasswordOnVerifyUser(config_->userCode(), password, std::move(onVerifyUser));
}

void MapLibraryManager::verifyUserWithUserCodePasswordOnVerifyUser(const Text& userCode, const Text& password,
                                                                   OnFailure onVerifyUser) {
  // The answer could go nowhere without a completion, so no request is made.
  if (!onVerifyUser) return;
  // Missing input is reported through the completion before this call returns, without contacting
  // the server.
  if (!present(userCode) || !present(password)) {
    onVerifyUser(ZuException("", "UserCode and Password are mandatory"));
    return;
  }
  auto message = connection()->ApplicationControlInterface()->createVerifyUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  message->setUserPassword(password);
  // An absent failure means that the server accepted the pair of user code and password.
  MapUserRequests::sendWithBlock(
      message, "VerifyUser", onVerifyUser, [](const OnFailure& block, ZuMessage&) { block(std::nullopt); },
      [](const OnFailure& block, const ZuException& exception) { block(exception); });
}

// The server decides first. The local hash is replaced only on success, so after a failure the old
// password still passes isVerifiedPassword.
void MapLibraryManager::changeUserPasswordWithUserCodeOldPasswordNewPasswordOnChangeUserPassword(
    const Text& userCode, const Text& oldPassword, const Text& newPassword, OnFailure onChangeUserPassword) {
  auto message = connection()->ApplicationControlInterface()->createChangeUserPasswordMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  message->setUserPassword(oldPassword);
  message->setNewUserPassword(newPassword);
  std::weak_ptr<MapLibraryManager> weak = weak_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "ChangeUserPassword", nullptr,
      [weak, newPassword, onChangeUserPassword](const auto&, const auto&) {
        if (auto self = weak.lock()) self->updatePassword(newPassword.value_or(""));
        // The completion is optional here: the hash is updated even when nobody asked for the
        // result.
        if (onChangeUserPassword) onChangeUserPassword(std::nullopt);
      },
      [onChangeUserPassword](const auto&, const ZuException& exception) {
        if (onChangeUserPassword) onChangeUserPassword(exception);
      });
}

void MapLibraryManager::checkUserEmailAddressOnCheckUserEmailAddress(const Text& emailAddress,
                                                                     OnCheckUserEmailAddress onCheckUserEmailAddress) {
  checkUserEmailAddressUserPasswordOnCheckUserEmailAddress(emailAddress, std::nullopt,
                                                           std::move(onCheckUserEmailAddress));
}

void MapLibraryManager::checkUserEmailAddressUserPasswordOnCheckUserEmailAddress(
    const Text& emailAddress, const Text& userPassword, OnCheckUserEmailAddress onCheckUserEmailAddress) {
  auto message = connection()->ApplicationControlInterface()->createCheckUserEMailAddressMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserEMailAddress(emailAddress);
  // Sent only when it is not empty, so the form without a password checks the address alone.
  if (present(userPassword)) message->setUserPassword(userPassword);
  MapUserRequests::sendWithBlock(
      message, "CheckUserEmailAddress", onCheckUserEmailAddress,
      [](const OnCheckUserEmailAddress& block, ZuMessage& reply) {
        auto attribute = reply.attribute("UserCode");
        // A null user code is passed on as an absent code with no failure. The password reset
        // relies on this to tell an unknown address from a failed request.
        block(attribute->isNull() ? Text() : Text(attribute->value()), std::nullopt);
      },
      [](const OnCheckUserEmailAddress& block, const ZuException& exception) { block(std::nullopt, exception); });
}

// Every failed check carries kUserCodeStateUnknown together with an exception, so a caller can
// tell it from a state the server really sent.
void MapLibraryManager::checkUserCodeWithOnCheckUserCode(OnCheckUserCode onCheckUserCode) {
  if (!onCheckUserCode) return;
  if (!hasUserCode()) {
    onCheckUserCode(kUserCodeStateUnknown,
                    ZuException("UserCodeIsMandatory", "User must be logged in to check its state"));
    return;
  }
  auto message = connection()->ApplicationControlInterface()->createCheckUserCodeMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(config_->userCode());
  MapUserRequests::sendWithBlock(
      message, "CheckUserCode", onCheckUserCode,
      [](const OnCheckUserCode& block, ZuMessage& reply) {
        // The type is tested before the null flag, and both before the value is read. If either
        // does not fit, the check ends as failed.
        auto* checked = dynamic_cast<ApplicationControl_CheckUserCodeMessage*>(&reply);
        if (!checked || checked->isNullUserCodeState()) {
          block(kUserCodeStateUnknown, ZuException("ElementIsNull", "Trying to read from a null value"));
          return;
        }
        // A state that is no number would read as 0, which logs the person
        // off: such a reply is a failed check instead.
        const std::string text(checked->attribute("UserCodeState")->value());
        std::int32_t state = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), state);
        // The whole text must be one number in range. "12" gives 12, "12x" stops before its end
        // and is refused, a leading space is refused because from_chars skips none, and a number
        // too large for the type sets the error.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
          block(kUserCodeStateUnknown,
                ZuException("InvalidReply", "The server's UserCodeState \"" + text + "\" is not a number"));
          return;
        }
        block(state, std::nullopt);
      },
      [](const OnCheckUserCode& block, const ZuException& exception) { block(kUserCodeStateUnknown, exception); });
}

void MapLibraryManager::obtainUserWithUserCode(const std::string& userCode) {
  obtainUserWithUserCodeOnObtainedUser(userCode, nullptr);
}

// With a completion the result goes there alone; without one it comes back through the delegate
// and fires the handlers, with a null user after a failure.
void MapLibraryManager::obtainUserWithUserCodeOnObtainedUser(const std::string& userCode,
                                                             OnObtainedUser onObtainedUser) {
  if (onObtainedUser)
    return MapUserRequests(connection(), applicationCode_).obtainUser(userCode, std::move(onObtainedUser));
  MapUserRequests(connection(), applicationCode_)
      .obtainUserMessage(userCode)
      ->asyncSendWithAsyncDelegateWithInputObject(MapUserRequests::kObtainUser, shared_from_this(), userCode);
}

// Serves the stored user only. Without one, the completion gets an empty name and an exception at
// once, and no request is sent.
void MapLibraryManager::obtainUserDisplayName(OnObtainedUserDisplayName onObtainedUserDisplayName) {
  if (!onObtainedUserDisplayName) return;
  if (!hasUserCode()) {
    onObtainedUserDisplayName("",
                              ZuException("UserCodeIsMandatory", "User must be logged in to obtain a display name"));
    return;
  }
  obtainUserDisplayNameWithUserCodeOnObtainedUserDisplayName(config_->userCode(), std::move(onObtainedUserDisplayName));
}

// Takes the user code from the caller, so it also serves for users other than the one stored here.
void MapLibraryManager::obtainUserDisplayNameWithUserCodeOnObtainedUserDisplayName(
    const Text& userCode, OnObtainedUserDisplayName onObtainedUserDisplayName) {
  MapUserRequests(connection(), applicationCode_).obtainUserDisplayName(userCode, std::move(onObtainedUserDisplayName));
}

void MapLibraryManager::obtainUserPicture(OnObtainedUserPicture onObtainedUserPicture) {
  MapUserRequests(connection(), applicationCode_)
      .obtainUserPicture(config_->userCode(), std::move(onObtainedUserPicture));
}

void MapLibraryManager::modifyUserPictureOnModifiedUserPicture(const std::optional<Bytes>& picture,
                                                               OnFailure onModifiedUserPicture) {
  MapUserRequests(connection(), applicationCode_)
      .modifyUserPicture(config_->userCode(), picture, std::move(onModifiedUserPicture));
}

void MapLibraryManager::resetUserPasswordWithEmailAddressOnResetUserPassword(const Text& emailAddress,
                                                                             OnResetUserPassword onResetUserPassword) {
  resetUserPasswordWithEmailAddressUserCodeOnResetUserPassword(emailAddress, std::nullopt,
                                                               std::move(onResetUserPassword));
}

void MapLibraryManager::resetUserPasswordWithUserCodeOnResetUserPassword(const Text& userCode,
                                                                         OnResetUserPassword onResetUserPassword) {
  resetUserPasswordWithEmailAddressUserCodeOnResetUserPassword(std::nullopt, userCode, std::move(onResetUserPassword));
}

// A given user code is used directly and takes precedence, so with both values the address is not
// looked up. With an address alone, the first request finds the user code and a second one resets
// the password.
void MapLibraryManager::resetUserPasswordWithEmailAddressUserCodeOnResetUserPassword(
    const Text& emailAddress, const Text& userCode, OnResetUserPassword onResetUserPassword) {
  // Wraps the optional completion once, so the branches below can report without testing it each
  // time.
  auto report = [onResetUserPassword](bool success, const Failure& failure) {
    if (onResetUserPassword) onResetUserPassword(success, failure);
  };
  // May run only after the address lookup has answered, so it holds the manager weakly and ends
  // without a report if the manager is gone by then.
  auto reset = [weak = weak_from_this(), report](const std::string& code) {
    auto self = weak.lock();
    if (!self) return;
    auto message = self->connection()->ApplicationControlInterface()->createResetUserPasswordMessage();
    ZuRequestCodes::setApplicationCode(*message, self->applicationCode_);
    message->setUserCode(code);
    message->setUserPasswordMode(0);
    message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
        kResetUserPassword, nullptr, [report](const auto&, const auto&) { report(true, std::nullopt); },
        [report](const auto&, const ZuException& exception) { report(false, exception); });
  };
  if (present(userCode)) {
    reset(*userCode);
  } else if (present(emailAddress)) {
    checkUserEmailAddressOnCheckUserEmailAddress(emailAddress, [report, reset, emailAddress](const Text& foundUserCode,
                                                                                             const Failure& failure) {
      // The failure is tested first because a failed lookup also brings no user code and would
      // otherwise be reported as an unknown address.
      if (failure) {
        report(false, failure);
      } else if (!present(foundUserCode)) {
        // Dereferencing the address is valid because this lookup is started only when an address
        // is present.
        report(false, ZuException("EmailDoesntExist", "A user with the email '" + *emailAddress + "' doesn't exist"));
      } else {
        reset(*foundUserCode);
      }
    });
  } else {
    report(false,
           ZuException("MissingRequiredProperty", "An email or usercode is required to reset the user password"));
  }
}

// Uses mode 0, the same mode the forms with a completion send.
void MapLibraryManager::resetUserPasswordWithUserCode(const std::string& userCode) {
  resetUserPasswordWithUserCodeUserPasswordMode(userCode, 0);
}

// The outcome reaches the application as true or false through the reset password handlers, and a
// failure also as a general exception.
void MapLibraryManager::resetUserPasswordWithUserCodeUserPasswordMode(const std::string& userCode,
                                                                      std::int32_t userPasswordMode) {
  auto message = connection()->ApplicationControlInterface()->createResetUserPasswordMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  message->setUserPasswordMode(userPasswordMode);
  message->asyncSendWithAsyncDelegate(kResetUserPassword, shared_from_this());
}

// --- Device, push, events, life cycle ---------------------------------------------------------

void MapLibraryManager::updatePushNotificationToken(const std::string& token) {
  // Without a user code, or with an unchanged token, nothing is stored or sent. This makes
  // repeated calls with the same token cheap.
  if (!hasUserCode() || config_->deviceToken() == token) return;
  config_->setDeviceToken(token);
  linkDeviceWithPushNotificationToken(token);
}

// Takes the token as argument and does not store it; both callers have put it into the
// configuration before. A success needs no follow-up, while a failure reaches the exception
// handlers.
void MapLibraryManager::linkDeviceWithPushNotificationToken(const Text& token) {
  if (!hasUserCode()) return;
  std::string model = UIDevice::model();
  auto message = connection()->ApplicationControlInterface()->createLinkDeviceMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(config_->userCode());
  message->setDeviceCode(config_->deviceIdentifier());
  message->setDevicePushNotificationToken(token);
  message->setDeviceType(ZuMapApiFunctions::getDeviceTypeForModelWithName(model));
  message->setDeviceModelName(model);
  message->setDeviceName(UIDevice::name());
  message->asyncSendWithAsyncDelegate("LinkDevice", shared_from_this());
}

// Reports the device once for each calendar day after a success, not once in 24 hours: touches at
// 23:50 and at 00:10 the next day both go out.
void MapLibraryManager::touchDevice() {
  auto now = NSRunLoop::mainRunLoop()->wallNow();
  // The day number alone would not do, since 5 March and 5 April share it. Without a stored date
  // the request is sent.
  if (const auto& last = config_->lastTouchDeviceDate(); last && NSDate::getDay(*last) == NSDate::getDay(now) &&
                                                         NSDate::getMonth(*last) == NSDate::getMonth(now) &&
                                                         NSDate::getYear(*last) == NSDate::getYear(now)) {
    return;
  }
  auto message = connection()->ApplicationControlInterface()->createTouchDeviceMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(config_->userCode());
  message->setDeviceCode(config_->deviceIdentifier());
  // The reply only has to store a date, so the lambda holds the configuration and not the manager,
  // again weakly.
  std::weak_ptr<MapLibraryConfig> config = config_;
  // A failed touch leaves the date, so the next activation tries again.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "TouchDevice", nullptr,
      [config](const auto&, const auto&) {
        if (auto stored = config.lock()) {
          // Takes the time of the reply. A request sent just before midnight and answered after it
          // therefore counts for the new day.
          stored->setLastTouchDeviceDate(NSRunLoop::mainRunLoop()->wallNow());
          stored->persistState();
        }
      },
      [](const auto&, const ZuException& failure) {
        ZuSystemLog::write("[MapLibraryManager] Failed to touch device with exception: " +
                           ZuMessage::describeFailure(failure));
      });
}

// The notification works as a signal to fetch events. A usable batch id is queued first, so the
// processing started at the end can include it.
void MapLibraryManager::processRemoteNotification(const ZuValue::Dictionary& payload) {
  if (state() == kLoggedOff) return;
  if (auto batch = payload.find("EventBatchId"); batch != payload.end()) {
    // A payload is outside input: an id that is neither text nor a number is dropped.
    std::optional<std::string> id;
    if (const auto* text = batch->second.getIf<std::string>()) {
      id = *text;
    } else if (const auto* number = batch->second.getIf<std::int64_t>()) {
      // A number is turned into text because batches are queued by text: 42 is added as "42".
      id = std::to_string(*number);
    }
    if (id) {
      eventDataProcessor_->addEventBatch(*id);
      if (verboseLogging()) trace("processRemoteNotification", "Remote notification with EventBatchId: " + *id);
    }
  }
  // Runs with or without a batch id, so a payload that lacks one or has an unusable one still
  // starts processing.
  eventDataProcessor_->startProcessing();
}

void MapLibraryManager::processEventDataWithOnFinishedProcessingEventData(OnFailure onFinished) {
  eventDataProcessor_->startProcessingWithOnFinishedProcessingEventData(std::move(onFinished));
}

void MapLibraryManager::applicationWillResignActive() {}

void MapLibraryManager::applicationDidEnterBackground() {
  if (state() == kLoggedOff) return;
  if (verboseLogging()) trace("applicationDidEnterBackground", "Application Entered Background");
  locationManager_->checkForegroundDetectionMode();
}

// Catches up after time in the background: positions first, then the detection mode, pending
// events and the daily touch. While logged off nothing happens.
void MapLibraryManager::applicationWillEnterForeground() {
  if (state() == kLoggedOff) return;
  trace("applicationWillEnterForeground", "Application Entered Foreground");
  startLocationUpdatesAtActivation();
  locationManager_->setLocationStateEnteredForeground(MapLocationManager::kPreMovement, true);
  locationManager_->checkForegroundDetectionMode();
  eventDataProcessor_->startProcessing();
  touchDevice();
}

void MapLibraryManager::applicationDidBecomeActive() {
  if (state() == kLoggedOff) return;
  if (verboseLogging()) trace("applicationDidBecomeActive", "Application Did Become Active");
  startLocationUpdatesAtActivation();
  // Coming to the foreground may already have reported the device; the date stored by a successful
  // touch keeps this call from sending another on the same day.
  touchDevice();
}

void MapLibraryManager::applicationWillTerminate() {
  if (state() == kLoggedOff) return;
  if (verboseLogging()) trace("applicationWillTerminate", "Application Will Terminate");
}

// Sends traces and positions but removes nothing itself, unlike logoff, which clears both after
// its upload.
void MapLibraryManager::uploadLogs() {
  if (state() == kLoggedOff) return;
  traceManager_->uploadTracesWithDeviceCode(config_->deviceIdentifier());
  locationManager_->uploadLocationsWithDeviceCode(config_->deviceIdentifier());
}

void MapLibraryManager::startLocationUpdatesAtActivation() {
  // The type is tested first because shouldStartLocationUpdates may ask for permission, which
  // should not happen when no restart is wanted. The starts in build and logonCompletion do not
  // make this test.
  if (config_->locationType() != kLocationTypeNoRestart && shouldStartLocationUpdates()) {
    locationManager_->startUpdatingLocation();
  }
}

// --- Positions and permission -----------------------------------------------------------------

bool MapLibraryManager::shouldStartLocationUpdates() {
  // With automatic start off, the person is not asked, and updates start only if permission
  // already exists.
  if (!appConfig_->autoStartLocationManager()) return locationManager_->isAuthorizedForLocationUpdates();
  // The answer is not awaited: true is returned right after asking, so the caller starts the
  // updates while the permission may still be undecided.
  locationManager_->requestAuthorizationForLocationUpdates();
  return true;
}

void MapLibraryManager::setLocationUpdateInterval(std::int32_t seconds) {
  locationManager_->setLocationUpdateInterval(seconds);
}

std::int32_t MapLibraryManager::getLocationUpdateInterval() const {
  return locationManager_->getLocationUpdateInterval();
}

void MapLibraryManager::resetLocationUpdateInterval() { locationManager_->resetLocationUpdateInterval(); }

void MapLibraryManager::requestAuthorizationForLocationUpdates() {
  locationManager_->requestAuthorizationForLocationUpdates();
}

bool MapLibraryManager::isAuthorizedForLocationUpdates() const {
  return locationManager_->isAuthorizedForLocationUpdates();
}

std::shared_ptr<MapCoordinate> MapLibraryManager::currentLocation() const {
  return locationManager_->lastKnownLocation();
}

std::shared_ptr<MapLocation> MapLibraryManager::currentMapLocation() const {
  return locationManager_->lastKnownMapLocation();
}

// --- Geofences and beacons ------------------------------------------------------------------

std::vector<std::shared_ptr<MapGeofence>> MapLibraryManager::getGeofences() const {
  return geofenceManager_->getGeofences();
}

std::shared_ptr<MapGeofence> MapLibraryManager::getGeofenceWithCode(const std::string& code) const {
  return geofenceManager_->getGeofenceWithCode(code);
}

std::vector<std::string> MapLibraryManager::getEnteredBeaconGeofenceCodes() const {
  // The beacon manager is reached through the geofence manager here and in the methods below; this
  // class keeps no pointer to it.
  return geofenceManager_->beaconManager()->getEnteredBeaconGeofenceCodes();
}

void MapLibraryManager::addTriggerWithGeofenceCodeTriggerTypeGeofenceType(const std::string& geofenceCode,
                                                                          std::int32_t triggerType,
                                                                          std::int32_t geofenceType) {
  geofenceManager_->addTriggerWithGeofenceCodeTriggerTypeGeofenceType(geofenceCode, triggerType, geofenceType);
}

void MapLibraryManager::addEnteredRegion(const std::shared_ptr<CLRegion>& region) {
  geofenceManager_->beaconManager()->addEnteredRegion(region);
}

void MapLibraryManager::removeEnteredRegion(const std::shared_ptr<CLRegion>& region) {
  geofenceManager_->beaconManager()->removeEnteredRegion(region);
}

void MapLibraryManager::requestStateForActiveBeacons() {
  geofenceManager_->beaconManager()->requestStateForActiveBeacons();
}

void MapLibraryManager::startBeaconMonitoring() { geofenceManager_->beaconManager()->startMonitoring(); }

void MapLibraryManager::startBeaconRanging() { geofenceManager_->beaconManager()->startRanging(); }

std::int32_t MapLibraryManager::getGeofenceTriggerCooldown() const { return config_->geofenceTriggerCooldown(); }

// --- Profile ------------------------------------------------------------------------------

std::shared_ptr<MapProfileModule> MapLibraryManager::obtainProfileModuleWithModuleCode(
    const std::string& moduleCode) const {
  // Both names are lowered before comparing, so "device" finds an entry stored as "Device".
  std::string wanted = NSString::lowercaseString(moduleCode);
  for (const std::string& name : moduleStore_.contentsOfFolder().value_or(std::vector<std::string>())) {
    if (NSString::lowercaseString(name) == wanted) {
      // The module is read from the store at each call, so it reflects what was last saved there.
      // The first matching name decides, and callers have to expect null.
      return moduleStore_.unarchiveObjectFromFile(name).objectOfClass<MapProfileModule>();
    }
  }
  return nullptr;
}

// Looks in the stored "Device" module and answers false if that module or the function is missing.
// Only entries with state 0 count.
bool MapLibraryManager::isFunctionEnabledWithFunctionCode(const std::string& functionCode) const {
  auto module = obtainProfileModuleWithModuleCode("Device");
  if (!module) return false;
  bool enabled = false;
  for (const auto& function : module->moduleFunctions()) {
    if (!function || function->functionState() != 0 || function->functionCode() != functionCode) continue;
    // Each matching entry decides anew, so with duplicates the last one wins: an open entry
    // followed by one that needs a login gives false for an anonymous user, and the reverse order
    // gives true.
    enabled = true;
    for (const auto& property : function->functionProperties()) {
      // The value must be exactly "true". For such a function an account logon gives true, while
      // an anonymous or logged-off device gets false.
      if (property && property->propertyCode() == "LoginRequired" && property->propertyValue() == "true" &&
          state() != kAccount) {
        enabled = false;
      }
    }
  }
  return enabled;
}

// Reached through the callback that build sets on the configuration, and passes the changed module
// on to the registered handlers.
void MapLibraryManager::onProfileModuleUpdateForModule(const std::shared_ptr<MapProfileModule>& module) {
  updateManager_->fireProfileModuleUpdateForModule(module);
}
