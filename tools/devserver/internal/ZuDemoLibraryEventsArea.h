#pragma once
// ZuDemoLibraryEventsArea: what a signed-in library exchanges in the
// background. The event batches queued per device, server messages, traces,
// positions and their statistics configuration, and geofences. Loads
// statistics-config.xml, messages.xml and geofences.xml.
//
//   ZuDemoLibraryEventsArea events(folder, state);
//   events.serveOn(serve);
//   std::string id = events.addEventBatch("device-1", {{"Lokari.App", "NewDocument", "DOC-1"}});

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "devserver/internal/ZuDemoArea.h"

class ZuClassList;

class ZuDemoLibraryEventsArea : public ZuDemoArea {
 public:
  ZuDemoLibraryEventsArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

  // Queues a batch for the device; returns its id.
  std::string addEventBatch(const std::string& deviceCode, const std::vector<ZuDemoOrganisation::Event>& events);
  // Pending batches of the device.
  std::size_t pendingEventBatchCount(const std::string& deviceCode) const;
  // Replaces the geofences with the Geofences list of `geofences`.
  void setGeofences(ZuClass& geofences);

 private:
  Response obtainEventData(const Request& request);
  Response clearEventBatch(const Request& request);
  // Traces, positions and statistics, taken and forgotten.
  Response acknowledge(const Request& request);
  Response getStatisticsConfig(const Request& request);
  Response queryMessages(const Request& request);
  Response deleteMessage(const Request& request);
  Response obtainGeofences(const Request& request);
  Response triggerGeofence(const Request& request);

  std::map<std::string, Items> eventBatches_;  // by device code
  std::shared_ptr<ZuClass> statisticsConfig_;
  Items messages_;
  std::map<std::string, std::vector<std::string>> deletedMessages_;  // message ids by device code
  std::shared_ptr<ZuClassList> geofences_;
};
