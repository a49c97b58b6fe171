#pragma once
// MapNarrowcastManager: the server's messages to this device, kept on the
// device one file per message, fetched when the library starts and after a
// failure (QueryMessages), taken in from server events, and deleted on the
// server when the user removes one (DeleteMessage).
//
//   auto narrowcasts = MapNarrowcastManager::initWithConnectionApplicationCodeConfigTraceManager(
//       connection, "Demo", config, traces);                    // fetches at once
//   narrowcasts->registerUpdateHandler(list);                   // onNarrowcastRefresh(...)
//   narrowcasts->deleteMessageWithMessageId("M-1");
//
// Messages live in "MapNarrowcasts" of the temporary directory as
// "<id>.message"; deletions the server has not confirmed live in
// "MapNarrowcastsDeletedMessageIds", one file per id, and are sent again with
// every later deletion until confirmed. An id that is no usable file name
// (it holds "/", or is "." or "..") is neither stored nor tracked.
//
// A failed request is retried after the configuration's communication
// threshold: a failed QueryMessages by a new fetch, a failed DeleteMessage by
// sending every pending deletion again. There is at most one pending retry of
// each kind, however many requests fail meanwhile. Called on the main loop.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "library/MapNarrowcastingUpdateHandler.h"
#include "platform/foundation/ZuHandlerList.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessageDelegate.h"

class MapConnectionManager;
class MapLibraryConfig;
class MapNarrowcast;
class MapTraceManager;
class NSTimer;

class MapNarrowcastManager : public ZuMessageReplyDelegate, public std::enable_shared_from_this<MapNarrowcastManager> {
  struct Passkey {};

 public:
  using Narrowcasts = MapNarrowcastingUpdateHandler::Narrowcasts;

  static constexpr const char* kQueryMessages = "queryMessages";
  static constexpr const char* kDeleteMessage = "deleteMessage";

  // Raises "MapNarrowcastManager" when a collaborator is missing; otherwise
  // opens both folders and sends QueryMessages.
  static std::shared_ptr<MapNarrowcastManager> initWithConnectionApplicationCodeConfigTraceManager(
      const std::shared_ptr<MapConnectionManager>& connection, const std::optional<std::string>& applicationCode,
      const std::shared_ptr<MapLibraryConfig>& config, const std::shared_ptr<MapTraceManager>& traceManager);

  MapNarrowcastManager(Passkey, std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
                       std::weak_ptr<MapLibraryConfig> config, std::weak_ptr<MapTraceManager> traceManager);

  // The stored messages, newest first; none until the first rebuild (a
  // reply, an event or a deletion).
  std::optional<Narrowcasts> narrowcasts() const;

  void refreshNarrowcasts() { queryMessages(); }
  void queryMessages();
  // Removes the message here and asks the server to delete it, together with
  // every deletion still unconfirmed.
  void deleteMessageWithMessageId(const std::string& messageId);
  // Sends DeleteMessage for every unconfirmed deletion.
  void deleteMessages();
  // Deletes every stored message (log-off); the list and the pending
  // deletions stay as they are.
  void removeAllNarrowcasts();
  // Takes in the data of a "MessageAdded" or "MessageDeleted" event.
  void receivedNarrowcastEventData(const std::string& eventData);

  // Raises "MapNarrowcastingUpdateHandlerRequired" for no handler; a handler
  // already registered stays once.
  void registerUpdateHandler(const std::shared_ptr<MapNarrowcastingUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<MapNarrowcastingUpdateHandler>& handler);

  // Rebuilds the list from the store.
  void setNarrowcasts();
  void fireNarrowcastRefresh();
  void fireNarrowcastReceived(const std::shared_ptr<MapNarrowcast>& narrowcast);

  const ZuFiles& narrowcastStore() const { return narrowcastStore_; }
  const ZuFiles& deletedMessageIds() const { return deletedMessageIds_; }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

 private:
  static std::string fileNameForMessageId(const std::string& messageId);
  void storeNarrowcast(const MapNarrowcast& narrowcast);
  void removeNarrowcast(const std::string& messageId);
  // Schedules the retry of that kind unless one is pending.
  void scheduleRetry(const std::string& transactionId);
  template <class Call>
  void fanOut(const char* source, const Call& call) const;

  std::weak_ptr<MapConnectionManager> connection_;
  std::weak_ptr<MapLibraryConfig> config_;
  std::weak_ptr<MapTraceManager> traceManager_;
  std::string applicationCode_;
  ZuFiles narrowcastStore_;
  ZuFiles deletedMessageIds_;
  mutable std::mutex mutex_;  // the list and the store's bulk removal
  std::optional<Narrowcasts> narrowcasts_;
  ZuHandlerList<MapNarrowcastingUpdateHandler> updateHandlers_{"MapNarrowcastingUpdateHandlerRequired",
                                                               "MapNarrowcastingUpdateHandler"};
  std::shared_ptr<NSTimer> queryRetry_;
  std::shared_ptr<NSTimer> deleteRetry_;
};
