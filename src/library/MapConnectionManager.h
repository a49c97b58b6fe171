#pragma once
// MapConnectionManager: the library's one source of server connections.
//
// The server can be reached through several gateways. The manager fetches
// their list (ObtainGateways), picks one at random among those not known to
// be unreachable, keeps that choice for an hour, fetches the list again once
// a day, and picks anew after a request failed with a communication error.
// Without a usable gateway it hands out a connection to the configured server
// address. Both marks are tested whenever a connection is asked for, on the
// run loop's clock; nothing is stored on the device.
//
//   auto manager = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
//       "Demo", "demo.example", "Services", key);    // sends ObtainGateways
//   auto connection = manager->getConnection();
//   ...
//   if (manager->checkForRetryWithException(failure)) send again;
//
// With no server address the default connection goes to the edition's
// development server setting, and with neither it has no address, so that
// its requests fail as "NoServerAddress" instead of reaching any built-in
// host. Called on the main loop.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "runtime/ZuMessageDelegate.h"

class MapLibraryConfig;
class MapTraceManager;

class MapConnectionManager : public ZuMessageReplyDelegate,
                             public std::enable_shared_from_this<MapConnectionManager> {
  struct Passkey {};

 public:
  // One gateway of the list. Two are the same gateway when both their codes
  // and their host names are present and equal, so the empty one of a new
  // manager equals no listed gateway.
  struct Gateway {
    std::optional<std::string> processingAreaCode;
    std::optional<std::string> processingAreaHostName;
    bool isSameGateway(const Gateway& other) const;
  };

  static constexpr std::chrono::seconds kConnectionLifetime{3600};
  static constexpr std::chrono::seconds kGatewaysLifetime{86400};

  // Builds the manager and sends ObtainGateways at once. An absent or empty
  // connection application code means "Services". The configuration and the
  // trace log are handed over later, as they come to exist; until then
  // nothing is traced and verbose logging is off.
  static std::shared_ptr<MapConnectionManager> initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
      std::optional<std::string> applicationCode, std::optional<std::string> server,
      std::optional<std::string> connectionApplicationCode, std::optional<std::string> encryptionKey);

  MapConnectionManager(Passkey, std::optional<std::string> applicationCode, std::optional<std::string> server,
                       std::optional<std::string> connectionApplicationCode, std::optional<std::string> encryptionKey);

  void setMapLibraryConfig(std::weak_ptr<MapLibraryConfig> config) { config_ = std::move(config); }
  void setTraceManager(std::weak_ptr<MapTraceManager> traceManager) { traceManager_ = std::move(traceManager); }

  // The connection for the next request; never empty. Sends ObtainGateways
  // once the list is a day old (until a list arrives), and picks a gateway
  // once the pick is an hour old or a retry asked for it.
  std::shared_ptr<QuorvelConnection> getConnection();
  // A new connection to the configured server.
  std::shared_ptr<QuorvelConnection> getDefaultConnection() const;
  // A new connection to a randomly drawn available gateway, with the others
  // as its fail-over hosts; the default connection when none is available
  // or the draw falls past the last gateway.
  std::shared_ptr<QuorvelConnection> getRandomConnection();
  void obtainGateways();

  // After a failed request: YES when the failure means the gateway is
  // unreachable ("CommunicationError", "KaUnknownArea") and another may be
  // tried, in which case the next getConnection picks anew.
  bool checkForRetryWithException(const ZuException& exception);

  const Gateway& currentGateway() const { return currentGateway_; }
  const std::vector<Gateway>& gateways() const { return gateways_; }
  const std::vector<Gateway>& unavailableGateways() const { return unavailableGateways_; }
  void setUnavailableGateways(std::vector<Gateway> gateways) { unavailableGateways_ = std::move(gateways); }
  const std::string& connectionApplicationCode() const { return connectionApplicationCode_; }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

 private:
  using Date = std::chrono::system_clock::time_point;
  static Date now();
  void trace(const std::string& code, const std::string& text, std::int32_t type = 0) const;

  std::optional<std::string> applicationCode_;
  std::optional<std::string> server_;
  std::string connectionApplicationCode_;
  std::optional<std::string> encryptionKey_;
  std::shared_ptr<QuorvelConnection> connection_;
  Date connectionDate_;
  Date gatewaysDate_;
  std::vector<Gateway> gateways_;
  std::vector<Gateway> unavailableGateways_;
  Gateway currentGateway_;
  bool gatewayRefreshRequired_ = false;
  std::weak_ptr<MapLibraryConfig> config_;
  std::weak_ptr<MapTraceManager> traceManager_;
};
