#pragma once
// ZuMapApiUpdateProcessor: the app's handler of the connection library's
// events. It turns server events into app actions: a published document asks
// the screens to open it (a banner while the app is active), a pushed one
// comes into the inbox or leaves it, a rule-engine message shows as a
// drop-down banner, device-support events reload location messages or remind
// of pending surveys, and notification events refresh the notification list.
// It also mirrors every library trace into the device log and records the
// library's failed requests as traces.
//
//   auto processor = ZuMapApiUpdateProcessor::initWithMapLibraryManagerNarrowCastManagerLogManager(
//       library, library->narrowcasts, logManager);   // registers itself with both
//
// Event data is the server's XML text: an "Xml" root holding a "Class" of
// "Attribute" elements, each named by its "Name"; anything else is ignored.
// The other stores it acts on are its neighbours, which the app's builder
// hands over once it has made them (setNeighbours); one that is absent makes
// the event do nothing. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "library/MapNarrowcastingUpdateHandler.h"
#include "library/MapUpdateHandler.h"

class MapLibraryManager;
class MapNarrowcastManager;
class ZuDocumentManager;
class ZuLogManager;
class ZuLokariBeaconManager;
class ZuLokariFolderDocumentManager;
class ZuLokariManager;
class ZuNotificationManager;

class ZuMapApiUpdateProcessor : public MapUpdateHandler,
                                public MapNarrowcastingUpdateHandler,
                                public std::enable_shared_from_this<ZuMapApiUpdateProcessor> {
  struct Passkey {};

 public:
  // A published document older than this is not opened any more.
  static constexpr double kPublishedEventMaximumAgeSeconds = 7200.0;
  // The language of an event that names none.
  static constexpr std::int32_t kNoLanguage = 99999;

  // The stores the events act on, held weakly: the composition root keeps them.
  struct Neighbours {
    std::weak_ptr<ZuLokariManager> lokariManager;
    std::weak_ptr<ZuLokariBeaconManager> beaconManager;
    std::weak_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager;
    std::weak_ptr<ZuDocumentManager> documentManager;
    std::weak_ptr<ZuNotificationManager> notificationManager;
  };

  // Keeps the three managers and registers the new processor with the
  // library, then with its narrowcast module.
  static std::shared_ptr<ZuMapApiUpdateProcessor> initWithMapLibraryManagerNarrowCastManagerLogManager(
      std::shared_ptr<MapLibraryManager> mapLibraryManager, std::shared_ptr<MapNarrowcastManager> narrowCastManager,
      std::shared_ptr<ZuLogManager> logManager);

  ZuMapApiUpdateProcessor(Passkey, std::shared_ptr<MapLibraryManager> mapLibraryManager,
                          std::shared_ptr<MapNarrowcastManager> narrowCastManager,
                          std::shared_ptr<ZuLogManager> logManager);

  void setNeighbours(Neighbours neighbours) { neighbours_ = std::move(neighbours); }

  // One server event, dispatched by module code and event code.
  void onRemoteNotificationAtModuleCodeEventCodeEventData(std::chrono::system_clock::time_point at,
                                                          const std::string& moduleCode, const std::string& eventCode,
                                                          const std::optional<std::string>& eventData) override;
  // Into the device log, unchanged.
  void onTraceLogWithCodeSourceTextType(const std::string& code, const std::string& source, const std::string& text,
                                        std::int32_t type) override;
  // A failed request of the library or its narrowcast module, as a trace.
  void onErrorWithException(const std::string& code, const ZuException& exception) override;
  void onProfileModuleUpdateForModule(const std::shared_ptr<MapProfileModule>& module) override;

  // The three event kinds; called by the dispatch.
  void onDocumentPublishedWithEventData(const std::optional<std::string>& eventData);
  void onDocumentPushedWithEventData(const std::optional<std::string>& eventData);
  void onApplicationNotificationReceivedWithEventData(const std::optional<std::string>& eventData);

  std::shared_ptr<MapLibraryManager> mapLibraryManager() const { return mapLibraryManager_.lock(); }
  std::shared_ptr<MapNarrowcastManager> narrowCastManager() const { return narrowCastManager_.lock(); }
  const std::shared_ptr<ZuLogManager>& logManager() const { return logManager_; }

 private:
  // YES when the event names no language or one that is active now.
  bool isLanguageActive(std::int32_t language) const;

  std::shared_ptr<ZuLogManager> logManager_;
  // Weak: both hold the processor among their handlers.
  std::weak_ptr<MapLibraryManager> mapLibraryManager_;
  std::weak_ptr<MapNarrowcastManager> narrowCastManager_;
  Neighbours neighbours_;
};
