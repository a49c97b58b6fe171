/*
 * Records handler calls, outgoing requests and completions in one log, so that a test can compare
 * their order as a plain list of words. Requests enter it through the fake transport and events
 * through a registered update handler. Replies are built by hand and passed straight to the
 * processor. The threshold test moves a virtual clock and counts the fetches that result.
 */
#include "library/MapEventDataProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "library/MapConnectionManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using std::chrono::seconds;

// The order of handler calls and requests, on the fake transport, where a
// request is recorded the moment it is sent.
class MapEventDataProcessorTest : public ::testing::Test {
 protected:
  class Handler : public MapUpdateHandler {
   public:
    // Keeps a reference to the fixture's log, so the log must outlive the handler. It is declared
    // before the update manager and is therefore destroyed after it.
    explicit Handler(std::vector<std::string>& log) : log_(log) {}
    void onRemoteNotificationAtModuleCodeEventCodeEventData(std::chrono::system_clock::time_point, const std::string&,
                                                            const std::string& eventCode,
                                                            const std::optional<std::string>&) override {
      log_.push_back(eventCode);
    }

   private:
    std::vector<std::string>& log_;
  };

  void SetUp() override {
    // Small requests travel as plain text, so the operation can be read.
    http_.setHandler([this](const NSURLRequest& request) -> std::optional<ZuFakeHttpClient::Reply> {
      std::string body(request.HTTPBody().begin(), request.HTTPBody().end());
      for (const char* operation : {"ObtainEventData", "ClearEventBatch"}) {
        if (body.find(operation) != std::string::npos) log_.push_back(operation);
      }
      // No reply is scripted, so a test decides itself when an answer reaches the processor.
      return std::nullopt;
    });
    connection_ = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
        "Demo", "server.example", "Services", std::nullopt);
    traces_ = std::make_shared<MapTraceManager>(connection_, "Demo");
    updates_ = std::make_shared<MapUpdateManager>(traces_);
    updates_->registerUpdateHandler(std::make_shared<Handler>(log_));
    config_ = std::make_shared<MapLibraryConfig>();
    config_->setDeviceIdentifier("device-1");
    // Any state but 0 will do: at 0 a start is refused before a request is sent.
    config_->setState(1);
    // The geofence and narrowcast managers are left empty, so events meant for them would reach
    // the update handler alone.
    processor_ = std::make_shared<MapEventDataProcessor>(connection_, "Demo", updates_, traces_, config_,
                                                         std::weak_ptr<MapGeofenceManager>(),
                                                         std::weak_ptr<MapNarrowcastManager>());
    // Each test starts with an empty log, whatever the setup recorded.
    log_.clear();
  }

  // A reply of batches, each given by its events' codes.
  static std::shared_ptr<ApplicationControl_ObtainEventDataMessage> reply(
      const std::vector<std::vector<std::string>>& batches) {
    // The connection is needed just to create a message of the type that the processor casts to.
    auto message = QuorvelConnection::initWithAddressApplicationCode("x", "Services")
                       ->ApplicationControlInterface()
                       ->createObtainEventDataMessage();
    int id = 0;
    for (const auto& codes : batches) {
      auto batch = message->EventBatches().append();
      // Ids count from 1, as "batch-1" and "batch-2". Without an id the processor would skip the
      // acknowledgement and no ClearEventBatch would appear in the log.
      batch.attribute("EventBatchId")->setValue("batch-" + std::to_string(++id));
      for (const auto& code : codes) {
        auto event = batch.Events().append();
        // This module and the codes used here match none of the library's own events, so each
        // event does no more than reach the handler.
        event.attribute("ModuleCode")->setValue("Lokari.App");
        event.attribute("EventCode")->setValue(code);
      }
    }
    return message;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuFakeHttpClient http_;
  std::vector<std::string> log_;
  std::shared_ptr<MapConnectionManager> connection_;
  std::shared_ptr<MapTraceManager> traces_;
  std::shared_ptr<MapUpdateManager> updates_;
  std::shared_ptr<MapLibraryConfig> config_;
  std::shared_ptr<MapEventDataProcessor> processor_;
};

TEST_F(MapEventDataProcessorTest, EachBatchIsClearedRightAfterItsEventsThenTheCompletionRuns) {
  processor_->startProcessingWithOnFinishedProcessingEventData(
      [this](const std::optional<ZuException>& failure) { log_.push_back(failure ? failure->name() : "done"); });
  // The request is logged during the start itself, and the completion has not run yet.
  ASSERT_EQ(log_, std::vector<std::string>{"ObtainEventData"});
  log_.clear();
  // The acknowledgement of the first batch has to come before "b1". Acknowledging after the loop
  // would put both at the end, just before "done".
  processor_->processReplyWithMessage("ObtainEventData", reply({{"a1", "a2", "a3"}, {"b1", "b2", "b3"}}));
  EXPECT_EQ(log_, (std::vector<std::string>{"a1", "a2", "a3", "ClearEventBatch", "b1", "b2", "b3", "ClearEventBatch",
                                            "done"}));

  log_.clear();
  // A second reply with no batches leaves nothing to log except a completion, and the first reply
  // has already used that up.
  processor_->processReplyWithMessage("ObtainEventData", reply({}));
  EXPECT_TRUE(log_.empty()) << "a completion is called once";
}

TEST_F(MapEventDataProcessorTest, TheSystemLogHearsOfAClearedBatchAndOfAFailure) {
  ::testing::internal::CaptureStderr();
  // The id alone decides here: the processor returns before it looks at the type or content of the
  // message.
  processor_->processReplyWithMessage("ClearEventBatch", reply({}));
  // A null completion is allowed; the failure below is still logged, and nobody is called.
  processor_->startProcessingWithOnFinishedProcessingEventData(nullptr);
  processor_->processExceptionWithException("ObtainEventData", ZuException("ServerDown", "no answer"));
  // The log line carries the text "no answer" and not the name "ServerDown".
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Event batch cleared\n[MapEventDataProcessor] Process Exception: no answer\n");
}

TEST_F(MapEventDataProcessorTest, TheThresholdStartsAFetchAndAChangedOneCountsFromNow) {
  processor_->checkForUpdates();
  // The moment set at construction is now reached exactly, and the comparison asks for later.
  env_.fastForwardBy(seconds(604800));
  processor_->checkForUpdates();
  EXPECT_TRUE(log_.empty()) << "not yet later than seven days";
  env_.fastForwardBy(seconds(1));
  processor_->checkForUpdates();
  EXPECT_EQ(log_, std::vector<std::string>{"ObtainEventData"});

  config_->setIntervalUnit("S");
  // The threshold drops from 604800 to 100 seconds while the moment from the last fetch is still
  // days away.
  config_->setEventThreshold(100);
  // 200 seconds is more than the new threshold, yet this check merely moves the moment to now plus
  // 100.
  env_.fastForwardBy(seconds(200));
  processor_->checkForUpdates();
  EXPECT_EQ(log_.size(), 1u) << "the new threshold counts from now";
  // At 101 seconds that moment has passed, so the second fetch goes out.
  env_.fastForwardBy(seconds(101));
  processor_->checkForUpdates();
  EXPECT_EQ(log_.size(), 2u);
}

}  // namespace
