/*
 * Keeps the addresses of one server endpoint, picks fail-over hosts by random draw and lends out a
 * reusable text for packing requests. The draw runs over the hosts that were set and are not
 * marked unavailable, and its pick becomes the current address. Marking acts on that current
 * address, so a failed host has to be marked before another pick replaces it. Only the packing
 * text is guarded by a mutex; the host state relies on use from one thread.
 */
#include "runtime/ZuConnection.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuRandomSource.h"
#include "runtime/ZuBlowfish.h"
#include "runtime/ZuInterface.h"
#include "runtime/ZuMessagingTraceHandler.h"
#include "runtime/ZuPackedText.h"
#include "runtime/ZuWireFrame.h"

ZuConnection::ZuConnection(std::string address, std::optional<std::string> applicationCode)
    : ZuConnection(std::move(address), std::move(applicationCode), std::nullopt) {}

// The address parameter is moved from first, so currentServerAddress_ copies the member instead.
// This relies on serverAddress_ being declared before it, as members are initialised in
// declaration order.
ZuConnection::ZuConnection(std::string address, std::optional<std::string> applicationCode,
                           const std::optional<std::string>& encryptionKey)
    : serverAddress_(std::move(address)),
      applicationCode_(std::move(applicationCode)),
      currentServerAddress_(serverAddress_),
      maximumReplySize_(ZuWireFrame::kDefaultMaximumReplySize) {
  if (encryptionKey && !encryptionKey->empty()) encryptor_ = std::make_shared<ZuBlowfish>(*encryptionKey);
}

// Defined here because the unique_ptr member needs the complete ZuPackedText to delete it, and the
// header only declares that class.
ZuConnection::~ZuConnection() = default;

void ZuConnection::packIntoKeptText(const std::function<void(ZuPackedText&)>& pack) {
  // Tries the lock without waiting, and holds it while `pack` runs, so the kept text has one user
  // at a time.
  std::unique_lock<std::mutex> lock(packedTextMutex_, std::try_to_lock);
  if (!lock.owns_lock()) {
    ZuPackedText own;
    pack(own);
    return;
  }
  if (!packedText_) packedText_ = std::make_unique<ZuPackedText>();
  // Emptied before use rather than after, so text left by a `pack` that threw is dropped too.
  packedText_->clear();
  pack(*packedText_);
  if (packedText_->size() > kKeptPackedTextSize) packedText_.reset();
}

void ZuConnection::setHostNames(std::vector<std::string> hostNames) {
  // Traced before the move below, while hostNames still holds its count.
  trace("setHostNames", "Setting hostnames. Host count: " + std::to_string(hostNames.size()) +
                            ". Also resetting unavailable host names.");
  availableServerAddresses_ = std::move(hostNames);
  unavailableServerAddresses_.clear();
}

// Draws r from 0 to 99 and gives each candidate a band of 100 / n draws. With three hosts the step
// is 33: 0 to 33 pick the first, 34 to 66 the second and 67 to 99 the third. When none is picked,
// the current address stays as it was.
std::string ZuConnection::failOverAddress() {
  std::vector<const std::string*> candidates;
  if (availableServerAddresses_) {
    for (const auto& host : *availableServerAddresses_) {
      if (std::find(unavailableServerAddresses_.begin(), unavailableServerAddresses_.end(), host) ==
          unavailableServerAddresses_.end()) {
        candidates.push_back(&host);
      }
    }
  }
  // Returning before the draw leaves the random source untouched and keeps n above zero for the
  // division.
  if (candidates.empty()) return {};

  std::uint32_t r = ZuRandomSource::shared()->random32() % 100;
  std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(candidates.size(), UINT32_MAX));
  std::uint32_t step = 100 / n;
  // Candidate k takes the draws from (k - 1) * step to k * step; at a shared
  // boundary the earlier one wins, and draws above n * step pick none.
  for (std::uint32_t k = 1; k <= n; ++k) {
    if (static_cast<std::uint64_t>(k - 1) * step <= r && r <= static_cast<std::uint64_t>(k) * step) {
      std::string host = *candidates[k - 1];
      currentServerAddress_ = host;
      trace("failOverAddress", "Found failover hostname: " + host);
      return host;
    }
  }
  return {};
}

// When this returns true, the chosen host is in currentServerAddress(); calling failOverAddress()
// afterwards draws again and may give another one.
bool ZuConnection::hasFailOverAddress() {
  bool available = !failOverAddress().empty();
  trace("hasFailOverAddress", std::string("Failover hostname is ") + (available ? "available" : "UNAVAILABLE"));
  return available;
}

void ZuConnection::setUnavailableHostName() {
  trace("setUnavailableHostName", "Added " + currentServerAddress_ + " to the unavailable hosts");
  unavailableServerAddresses_.push_back(currentServerAddress_);
}

std::shared_ptr<ZuInterface> ZuConnection::createInterfaceComponentPath(std::string interfaceName,
                                                                        std::string componentPath) {
  // shared_from_this() needs the connection to be owned by a shared_ptr already; on one made on
  // the stack it throws std::bad_weak_ptr.
  return std::make_shared<ZuInterface>(std::move(interfaceName), std::move(componentPath), shared_from_this());
}

void ZuConnection::registerTraceHandler(const std::shared_ptr<ZuMessagingTraceHandler>& handler) {
  if (!handler) {
    ZuException::throwExceptionWithNameReason(
        "ZuMessagingTraceHandlerRequired", "The target handler must implement the ZuMessagingTraceHandler protocol.");
  }
  traceHandler_ = handler;
}

void ZuConnection::unregisterTraceHandler() { traceHandler_.reset(); }

void ZuConnection::trace(const std::string& source, const std::string& text) const {
  // Locking the weak pointer keeps the handler alive for the length of the call; once the handler
  // is gone, texts are dropped silently.
  if (auto handler = traceHandler_.lock()) handler->onLogInformationWithCodeSourceText("ZuConnection", source, text);
}
