/*
 * Exercises the registry with recording handlers: the progress arithmetic, the order and failure
 * of deliveries, and refresh with and without a connection. The fixture joins a real connection
 * monitor to the registry inside a task environment. A change of network status reaches the
 * monitor only when the environment runs its pending tasks, so the refresh test controls that
 * moment with runUntilIdle.
 */
#include "content/ZuLokariUpdateManager.h"

#include <gtest/gtest.h>

#include "app/ZuInternetConnection.h"
#include "platform/foundation/ZuDeviceNetwork.h"
#include "platform/foundation/ZuException.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestFailure.h"

namespace {

// Writes events to a log as "name:event " and keeps progress values apart as numbers, so that a
// test can compare text exactly and floats with a tolerance.
class Recorder : public ZuLokariUpdateHandler {
 public:
  explicit Recorder(std::string name, bool raises = false) : name_(std::move(name)), raises_(raises) {}
  void onLoadingFailed() override { log += name_ + ":failed "; }
  void onLokariFilesLoaded() override {
    log += name_ + ":files ";
    // Thrown after the log entry, so the log still proves that the failing handler was called.
    if (raises_) throw ZuException("Broken", "handler failed");
  }
  void onFinishedLoading() override { log += name_ + ":finished "; }
  void onProgressUpdate(float progress) override { progress_.push_back(progress); }

  std::string log;
  std::vector<float> progress_;

 private:
  std::string name_;
  bool raises_;
};

class ZuLokariUpdateManagerTest : public testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the environment exists before the
  // monitor and the registry and outlives them both.
  ZuTaskEnvironment env_;
  std::shared_ptr<ZuInternetConnection> connection_ = std::make_shared<ZuInternetConnection>();
  ZuLokariUpdateManager registry{connection_};
};

TEST_F(ZuLokariUpdateManagerTest, ProgressOfADocumentLoad) {
  auto handler = std::make_shared<Recorder>("a");
  registry.registerUpdateHandler(handler);
  registry.onQueryDocumentTypesReady();
  registry.onQueryDocumentsReadyDocumentCount(10);
  registry.onLoadDocumentReady();
  registry.onLoadDocumentReady();
  registry.onDocumentLoadingFinishedForOrganisationWithCode("ORG");
  // Two steps of 0.02 give 0.04, two document events of 0.46 / 10 * 5 = 0.23 give 0.27 and 0.50,
  // and the finish sends 1.0.
  const std::vector<float> expected{0.02F, 0.04F, 0.27F, 0.50F, 1.0F};
  ASSERT_EQ(handler->progress_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(handler->progress_[i], expected[i], 1e-6) << i;
  EXPECT_EQ(handler->log, "a:finished ");
  EXPECT_TRUE(registry.documentsLoaded());
  EXPECT_NEAR(registry.progress(), 0.50F, 1e-6) << "the finish does not change the estimate";
}

TEST_F(ZuLokariUpdateManagerTest, LoadEventsWithoutADocumentCountAreSkipped) {
  auto handler = std::make_shared<Recorder>("a");
  registry.registerUpdateHandler(handler);
  // No count has arrived yet, so this event adds nothing.
  registry.onLoadDocumentReady();
  // The count event adds its own 0.02 even for a count of 0; the document event after it is
  // skipped again, which leaves a single recorded value.
  registry.onQueryDocumentsReadyDocumentCount(0);
  registry.onLoadDocumentReady();
  EXPECT_EQ(handler->progress_, std::vector<float>{0.02F});
}

TEST_F(ZuLokariUpdateManagerTest, RegistrationAndAFailingHandler) {
  auto first = std::make_shared<Recorder>("first", true);
  auto second = std::make_shared<Recorder>("second");
  registry.registerUpdateHandler(first);
  // The same handler is registered twice on purpose; its single log entry below shows that it was
  // kept once.
  registry.registerUpdateHandler(first);
  registry.registerUpdateHandler(second);
  EXPECT_EQ(ZuTestFailure::nameAndReasonOf([&] { registry.registerUpdateHandler(nullptr); }),
            "ZuLokariUpdateHandlerRequired: The target handler must implement the ZuLokariUpdateHandler protocol.");
  registry.fireLokariFilesLoaded();
  EXPECT_EQ(first->log, "first:files ") << "called once";
  EXPECT_EQ(second->log, "") << "the failure ended that delivery";
  registry.fireFinishedLoading();
  EXPECT_EQ(second->log, "second:finished ") << "the next event reaches everyone";
  registry.unregisterUpdateHandler(first);
  // Removing a handler that is already gone has to pass without an exception.
  registry.unregisterUpdateHandler(first);
  registry.fireLokariFilesLoaded();
  EXPECT_EQ(second->log, "second:finished second:files ");
  EXPECT_FALSE(registry.checkForUpdates());
}

TEST_F(ZuLokariUpdateManagerTest, RefreshFailsWithoutAnInternetConnection) {
  auto handler = std::make_shared<Recorder>("a");
  registry.registerUpdateHandler(handler);
  registry.onQueryDocumentTypesReady();
  ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kNotReachable);
  // The status has changed but the pending tasks have not run, so the monitor still reports a
  // connection and refresh takes the estimate from 0.02 back to 0.
  registry.refresh();
  EXPECT_EQ(handler->log, "") << "connected until the monitor's first notice";
  EXPECT_EQ(registry.progress(), 0);

  // Gives the estimate a value other than 0, so that the check after the failed refresh can tell
  // "unchanged" from "reset".
  registry.onQueryDocumentTypesReady();
  env_.runUntilIdle();
  registry.refresh();
  EXPECT_EQ(handler->log, "a:failed ");
  EXPECT_NEAR(registry.progress(), 0.02F, 1e-6) << "the estimate stays";

  ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kReachableViaWWAN);
  env_.runUntilIdle();
  // Back online, refresh adds no second failure to the log and resets the estimate.
  registry.refresh();
  EXPECT_EQ(handler->log, "a:failed ");
  EXPECT_EQ(registry.progress(), 0);
}

}  // namespace
