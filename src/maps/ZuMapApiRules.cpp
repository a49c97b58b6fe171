/*
 * Keeps a list of handlers and passes replies and failures on to them, and offers two static
 * helpers that need no registry: one finds the library's server connection, the other writes a
 * failure to its trace log. The constructor and the failure path use these helpers too. Answers go
 * to a copy of the list, so a handler may change the registrations while it is being called.
 */
#include "maps/ZuMapApiRules.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "api/requests/QuorvelConnection.h"
#include "app/ZuMapApiDelegate.h"
#include "library/MapLibraryManager.h"

// The connection is taken from m_Library because the parameter has been moved from. This needs
// m_Library to be declared before m_Connection in the class, as members are initialised in
// declaration order.
ZuMapApiRules::ZuMapApiRules(std::shared_ptr<MapLibraryManager> library)
    : m_Library(std::move(library)), m_Connection(serverConnectionOf(m_Library)) {}

std::shared_ptr<QuorvelConnection> ZuMapApiRules::serverConnectionOf(const std::shared_ptr<MapLibraryManager>& library) {
  if (!library) return nullptr;
  auto module = library->obtainModule("ServerConnection");
  // The module is a variant, and get_if gives null when it holds another alternative, so such a
  // module counts as no connection.
  auto* connection = std::get_if<MapLibraryManager::ConnectionModule>(&module);
  return connection ? *connection : nullptr;
}

void ZuMapApiRules::traceFailure(const std::shared_ptr<MapLibraryManager>& library,
                                 const std::optional<std::string>& transactionId, const ZuException& exception) {
  if (library) library->logTraceWithCodeSourceText(transactionId.value_or(""), exception.name(), exception.reason());
}

void ZuMapApiRules::registerUpdateHandler(const std::shared_ptr<ZuMapApiDelegate>& handler) {
  if (!handler) {
    throw ZuException("ZuMapApiDelegateRequired", "The target handler must implement the ZuMapApiDelegate protocol.");
  }
  // Handlers are compared by pointer: two separate objects are both added, even if they behave
  // alike.
  if (std::find(m_UpdateHandlers.begin(), m_UpdateHandlers.end(), handler) == m_UpdateHandlers.end()) {
    m_UpdateHandlers.push_back(handler);
  }
}

void ZuMapApiRules::unregisterUpdateHandler(const std::shared_ptr<ZuMapApiDelegate>& handler) {
  // Removing a handler that is not registered changes nothing.
  std::erase(m_UpdateHandlers, handler);
}

void ZuMapApiRules::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                            const std::shared_ptr<ZuMessage>& message) {
  // A handler removed during this loop still receives the current answer, and one added during it
  // waits for the next.
  for (const auto& handler : std::vector(m_UpdateHandlers)) handler->onSuccessWithMessage(transactionId.value_or(""), message);
}

void ZuMapApiRules::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                  const ZuException& exception) {
  // Traced once per failure, however many handlers there are, and also when there are none.
  traceFailure(m_Library, transactionId, exception);
  for (const auto& handler : std::vector(m_UpdateHandlers)) {
    handler->onFailureWithException(transactionId.value_or(""), exception);
  }
}
