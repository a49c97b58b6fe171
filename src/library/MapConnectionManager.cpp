/*
 * Hands out server connections and keeps the gateway list they are drawn from. The list is fetched
 * asynchronously over connection_ with the manager as delegate; a reply replaces the list and
 * draws a connection at once, a failure empties it. Callers ask getConnection, which checks two
 * dates against the clock, and report a failed request to checkForRetryWithException, which marks
 * the current gateway and sets gatewayRefreshRequired_ so that the next getConnection draws again.
 * The constructor sets connection_ first, since the first fetch already needs it.
 */
#include "library/MapConnectionManager.h"

#include <utility>

#include "api/requests/ZuRequestCodes.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTraceManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuRandomSource.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr const char* kSource = "MapConnectionManager";
// Serves as trace code and also as the transaction id by which both callbacks recognise their own
// request.
constexpr const char* kObtainGateways = "obtainGateways";

bool isPresent(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

bool MapConnectionManager::Gateway::isSameGateway(const Gateway& other) const {
  // Two absent optionals compare equal, so presence is tested first on this side; the comparison
  // then rules out an absent other side.
  return processingAreaCode && processingAreaHostName && processingAreaCode == other.processingAreaCode &&
         processingAreaHostName == other.processingAreaHostName;
}

std::shared_ptr<MapConnectionManager>
MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
    std::optional<std::string> applicationCode, std::optional<std::string> server,
    std::optional<std::string> connectionApplicationCode, std::optional<std::string> encryptionKey) {
  auto manager = std::make_shared<MapConnectionManager>(Passkey{}, std::move(applicationCode), std::move(server),
                                                        std::move(connectionApplicationCode),
                                                        std::move(encryptionKey));
  // Sent here and not in the constructor, because shared_from_this works only once a shared_ptr
  // owns the manager.
  manager->obtainGateways();
  return manager;
}

MapConnectionManager::MapConnectionManager(Passkey, std::optional<std::string> applicationCode,
                                           std::optional<std::string> server,
                                           std::optional<std::string> connectionApplicationCode,
                                           std::optional<std::string> encryptionKey)
    : applicationCode_(std::move(applicationCode)),
      server_(std::move(server)),
      connectionApplicationCode_(isPresent(connectionApplicationCode) ? *connectionApplicationCode : "Services"),
      encryptionKey_(std::move(encryptionKey)),
      connectionDate_(now()),
      gatewaysDate_(connectionDate_) {
  connection_ = getDefaultConnection();
}

MapConnectionManager::Date MapConnectionManager::now() { return NSRunLoop::mainRunLoop()->wallNow(); }

std::shared_ptr<QuorvelConnection> MapConnectionManager::getConnection() {
  // After construction only a reply moves gatewaysDate_. The call does not wait for that reply and
  // goes on with the list it has.
  if (now() > gatewaysDate_ + kGatewaysLifetime) obtainGateways();
  if (now() > connectionDate_ + kConnectionLifetime || gatewayRefreshRequired_) connection_ = getRandomConnection();
  return connection_;
}

std::shared_ptr<QuorvelConnection> MapConnectionManager::getDefaultConnection() const {
  std::optional<std::string> host = isPresent(server_) ? server_ : ZuVapraSettings::getDevelopmentServerUrl();
  if (!isPresent(host)) {
    // When called from the constructor no trace log is set yet, so this line is dropped.
    trace("getDefaultConnection", "No server address configured", 2);
    host = "";
  }
  return QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(*host, connectionApplicationCode_,
                                                                       encryptionKey_);
}

std::shared_ptr<QuorvelConnection> MapConnectionManager::getRandomConnection() {
  trace("getRandomConnection", "Getting random connection");
  // Reset before the outcome is known, so a fallback to the default connection also counts as a
  // pick and lasts the hour.
  connectionDate_ = now();
  gatewayRefreshRequired_ = false;

  std::vector<Gateway> available;
  for (const Gateway& gateway : gateways_) {
    bool unavailable = false;
    for (const Gateway& failed : unavailableGateways_) unavailable = unavailable || gateway.isSameGateway(failed);
    if (!unavailable) available.push_back(gateway);
  }
  if (available.empty()) {
    trace("getRandomConnection", "No available gateways, get default connection");
    return getDefaultConnection();
  }

  // Equal shares of 0..99; a boundary draw belongs to the lower gateway, and
  // a draw past the last share (when the count does not divide 100) picks
  // none.
  std::uint32_t draw = ZuRandomSource::shared()->random32() % 100;
  // The list is not empty here, so there is no division by zero. Six gateways give a step of 16:
  // draws 0 to 16 go to the first, 17 to 32 to the second, and 97 to 99 to none.
  std::uint32_t step = 100 / static_cast<std::uint32_t>(available.size());
  for (std::size_t k = 1; k <= available.size(); ++k) {
    if (draw < (k - 1) * step || draw > k * step) continue;
    currentGateway_ = available[k - 1];
    const std::string& host = *currentGateway_.processingAreaHostName;
    auto connection =
        QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(host, connectionApplicationCode_, encryptionKey_);
    trace("getRandomConnection", "Found available gateway with HostName: " + host);
    auto config = config_.lock();
    auto traces = traceManager_.lock();
    if (config && traces && config->verboseLogging()) {
      connection->registerTraceHandler(traces);
    } else {
      connection->unregisterTraceHandler();
    }
    std::vector<std::string> hosts;
    // The drawn host is in this list too, at its place in the gateway order.
    for (const Gateway& gateway : available) hosts.push_back(*gateway.processingAreaHostName);
    connection->setHostNames(std::move(hosts));
    return connection;
  }
  return getDefaultConnection();
}

void MapConnectionManager::obtainGateways() {
  trace(kObtainGateways, "Obtain gateways [Started]");
  auto message = connection_->ApplicationControlInterface()->createObtainGatewaysMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->asyncSendWithAsyncDelegate(kObtainGateways, shared_from_this());
}

void MapConnectionManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                   const std::shared_ptr<ZuMessage>& message) {
  auto* reply = dynamic_cast<ApplicationControl_ObtainGatewaysMessage*>(message.get());
  if (transactionId != kObtainGateways || !reply) return;
  trace(kObtainGateways, "Obtain gateways [Finished]");
  // The whole list is read before the old one goes; a record without a code
  // or a host cannot be used and is left out.
  std::vector<Gateway> gateways;
  int skipped = 0;
  for (ApplicationGenericGatewayClass record : reply->Gateways()) {
    // An empty code passes but an empty host does not, since the host becomes the connection's
    // address.
    if (record.isNullProcessingAreaCode() || record.isNullProcessingAreaHostName() ||
        record.ProcessingAreaHostName().empty()) {
      ++skipped;
      continue;
    }
    gateways.push_back({record.ProcessingAreaCode(), record.ProcessingAreaHostName()});
  }
  if (skipped > 0) trace(kObtainGateways, "Skipped " + std::to_string(skipped) + " incomplete gateway records", 1);
  gateways_ = std::move(gateways);
  // Gateways that failed before get another chance with the new list.
  unavailableGateways_.clear();
  gatewaysDate_ = now();
  connection_ = getRandomConnection();
}

void MapConnectionManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                         const ZuException&) {
  if (transactionId != kObtainGateways) return;
  trace(kObtainGateways, "Obtain gateways [Failed]");
  // connection_ and gatewaysDate_ stay as they are: the current connection serves until the next
  // draw, which falls back to the default one if no new list has come by then.
  gateways_.clear();
  unavailableGateways_.clear();
}

bool MapConnectionManager::checkForRetryWithException(const ZuException& exception) {
  if (exception.name() != "CommunicationError" && exception.name() != "KaUnknownArea") return false;
  unavailableGateways_.push_back(currentGateway_);
  // Bounds the retries. With two gateways the first two failures return true, the second leading
  // to the default connection as no gateway is left; a third makes three marks against two
  // gateways and returns false. With an empty list the first failure already does.
  if (unavailableGateways_.size() > gateways_.size()) return false;
  gatewayRefreshRequired_ = true;
  return true;
}

void MapConnectionManager::trace(const std::string& code, const std::string& text, std::int32_t type) const {
  // Without a trace log, not yet set or already gone, the text is dropped.
  if (auto traces = traceManager_.lock()) traces->logTraceWithCodeSourceTextType(code, kSource, text, type);
}
