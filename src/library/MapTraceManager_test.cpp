// The trace log: its files, and its uploads to the demo organisation.
#include "library/MapTraceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapConnectionManager.h"
#include "library/MapTrace.h"
#include "library/MapUpdateManager.h"
#include "library/testing/MapStoredTraces.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Keeps the code and text of each trace it hears, in order of arrival, and leaves out source and
// type. A trace without code shows as an empty part before the bar, such as "|No text".
class TraceUpdateHandler : public MapUpdateHandler {
 public:
  void onTraceLogWithCodeSourceTextType(const std::string& code, const std::string&, const std::string& text,
                                        std::int32_t) override {
    heard.push_back(code + "|" + text);
  }
  std::vector<std::string> heard;
};

class MapTraceManagerTest : public ::testing::Test {
 protected:
  // Runs before each test. The order matters: the demo must be listening before the connection is
  // made, and the wait lasts until the current gateway has a processing area code, so that uploads
  // have a gateway to go to. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
        "Demo", demo_.server().address(), "Services", std::nullopt);
    ASSERT_TRUE(env_.runUntil([&] { return connection_->currentGateway().processingAreaCode.has_value(); }));
    traces_ = std::make_shared<MapTraceManager>(connection_, "Demo");
    // The trace manager and the update manager hold each other only weakly, so the fixture's own
    // pointers are what keep both alive during a test.
    updates_ = std::make_shared<MapUpdateManager>(traces_);
    traces_->setUpdateManager(updates_);
    updates_->registerUpdateHandler(handler_);
  }

  // "code|source|text|type" of every stored trace, oldest first.
  std::vector<std::string> stored() const {
    std::vector<std::string> lines;
    // A null entry shows as "unreadable" instead of being skipped, so a damaged file makes a
    // comparison fail rather than pass unnoticed.
    for (const auto& t : MapStoredTraces::of(*traces_)) {
      lines.push_back(t ? t->code().value_or("-") + "|" + t->source() + "|" + t->text() + "|" +
                              std::to_string(t->type())
                        : "unreadable");
    }
    return lines;
  }

  // The Log requests the demo received, each as its records "code|text|type".
  std::vector<std::vector<std::string>> uploads() const {
    // One inner list per request keeps the batch boundaries visible; requests for other operations
    // are left out.
    std::vector<std::vector<std::string>> requests;
    for (const auto& request : demo_.received()) {
      if (request.operation != "Log") continue;
      auto& records = requests.emplace_back();
      auto list = request.message->list("Traces");
      for (std::size_t i = 0; i < list->count(); ++i) {
        auto& record = *list->itemAt(i);
        // A record without the TraceCode attribute gives "-", which tells a missing code from an
        // empty one.
        std::string code(record.hasElement("TraceCode") ? record.attribute("TraceCode")->value() : "-");
        records.push_back(code + "|" + std::string(record.attribute("TraceText")->value()) + "|" +
                          std::string(record.attribute("TraceType")->value()));
      }
    }
    return requests;
  }

  // Waits for the whole upload, all its batches included, and then runs whatever is still queued
  // on the main loop, so that stored() and uploads() can be compared at once.
  void upload() {
    traces_->uploadTracesWithDeviceCode("device-1");
    env_.runUntil([&] { return !traces_->uploadInProgress(); });
    env_.runUntilIdle();
  }

  // Members are destroyed in reverse order, so the managers and the connection go before the demo,
  // the test home and the task environment they work with.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapConnectionManager> connection_;
  std::shared_ptr<MapTraceManager> traces_;
  std::shared_ptr<MapUpdateManager> updates_;
  std::shared_ptr<TraceUpdateHandler> handler_ = std::make_shared<TraceUpdateHandler>();
};

// Depends on the clock standing still between the three calls: only then do the later names take a
// suffix.
TEST_F(MapTraceManagerTest, TracesOfTheSameInstantEachKeepTheirFile) {
  traces_->logTraceWithCodeSourceTextType("{G1}", "Geofence.{Circle}", "entered", 4);
  traces_->logTraceWithSourceTextType("App", "", 0);
  traces_->logExceptionSource(ZuException("Broken", "it broke"), "LibraryManager");

  auto names = traces_->traceStore().contentsOfFolder().value_or(std::vector<std::string>());
  ASSERT_EQ(names.size(), 3u);
  // Ten digits, a point, six decimals and ".trace" make 23 characters.
  EXPECT_EQ(names[0].size(), std::string("1234567890.123456.trace").size()) << names[0];
  // Cutting the last 6 characters removes ".trace". In the sorted folder "." comes before "_", so
  // the name without suffix stays first.
  EXPECT_EQ(names[1], names[0].substr(0, names[0].size() - 6) + "_0001.trace");
  // The stored code and source have lost their braces, and the failure is stored as type 2 with
  // its name and reason joined by a colon.
  EXPECT_EQ(stored(), (std::vector<std::string>{"G1|Geofence.Circle|entered|4", "-|App|No text|0",
                                                "-|LibraryManager|Broken: it broke|2"}));
  EXPECT_EQ(handler_->heard, (std::vector<std::string>{"{G1}|entered", "|No text"}))
      << "handlers get the braces, and no failure record";
}

TEST_F(MapTraceManagerTest, OneUploadSendsTheStoredTracesAndKeepsThoseWrittenMeanwhile) {
  traces_->logTraceWithSourceTextType("App", "without code", 0);
  traces_->logTraceWithCodeSourceTextType("{D1}", "Document", "viewed", 4);
  traces_->logTraceWithCodeSourceTextType("C", "App", "third", 1);
  auto loop = NSRunLoop::mainRunLoop();
  // The empty task gives the main loop something to run when a reply is held, so that runUntil
  // looks at its condition again. The loop is captured by value because the demo keeps this
  // callback after the local variable is gone.
  demo_.setOnHeld([loop] { loop->postTask([] {}); });
  demo_.holdReplies();

  traces_->uploadTracesWithDeviceCode("device-1");
  // From here the first request has reached the demo but its reply has not come back, so the
  // upload is certainly in flight.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.heldCount() == 1; }));
  traces_->logTraceWithSourceTextType("App", "written meanwhile", 0);
  traces_->uploadTracesWithDeviceCode("device-1");  // one is in flight: nothing
  EXPECT_TRUE(traces_->uploadInProgress());
  demo_.releaseReplies();
  ASSERT_TRUE(env_.runUntil([&] { return !traces_->uploadInProgress(); }));

  // Exactly one request: neither the second upload call nor the trace written meanwhile caused
  // another.
  EXPECT_EQ(uploads(), (std::vector<std::vector<std::string>>{{"-|without code|0", "D1|viewed|4", "C|third|1"}}));
  EXPECT_EQ(stored(), std::vector<std::string>{"-|App|written meanwhile|0"});
}

// The flag is checked before the loop runs, so an empty log must end the upload within the call
// itself; running until idle then shows that nothing was queued for later.
TEST_F(MapTraceManagerTest, AnEmptyLogSendsNothing) {
  traces_->uploadTracesWithDeviceCode("device-1");
  EXPECT_FALSE(traces_->uploadInProgress());
  env_.runUntilIdle();
  EXPECT_TRUE(uploads().empty());
}

TEST_F(MapTraceManagerTest, TheLogDropsItsOldestBeyondItsLimitAndUploadsInBatches) {
  // Room for 5 traces, 2 per request. Of the 7 written, t1 and t2 are dropped and t3 to t7 remain.
  traces_->setLimits(5, 2);
  for (int i = 1; i <= 7; ++i) traces_->logTraceWithSourceTextType("App", "t" + std::to_string(i), 0);
  ASSERT_EQ(stored().size(), 5u);
  EXPECT_EQ(stored()[0], "-|App|t3|0");

  upload();

  // Five traces at two per request make three requests, the last with a single trace.
  EXPECT_EQ(uploads(), (std::vector<std::vector<std::string>>{{"-|t3|0", "-|t4|0"}, {"-|t5|0", "-|t6|0"}, {"-|t7|0"}}));
  EXPECT_TRUE(stored().empty());
}

TEST_F(MapTraceManagerTest, TracesDroppedByTheLimitDuringAnUploadAreNotSent) {
  // With one trace per request, t1 is in flight while t2 and t3 wait, so the limit can hit a file
  // in either state.
  traces_->setLimits(3, 1);
  for (int i = 1; i <= 3; ++i) traces_->logTraceWithSourceTextType("App", "t" + std::to_string(i), 0);
  auto loop = NSRunLoop::mainRunLoop();
  demo_.setOnHeld([loop] { loop->postTask([] {}); });
  demo_.holdReplies();
  traces_->uploadTracesWithDeviceCode("device-1");
  ASSERT_TRUE(env_.runUntil([&] { return demo_.heldCount() == 1; }));
  traces_->logTraceWithSourceTextType("App", "t4", 0);  // drops t1, in flight
  traces_->logTraceWithSourceTextType("App", "t5", 0);  // drops t2, still to send
  demo_.releaseReplies();
  ASSERT_TRUE(env_.runUntil([&] { return !traces_->uploadInProgress(); }));

  // The demo already had t1 when its file was dropped. The file of t2 was gone before its turn, so
  // it is passed over without an empty request, and the upload goes on with t3.
  EXPECT_EQ(uploads(), (std::vector<std::vector<std::string>>{{"-|t1|0"}, {"-|t3|0"}}));
  EXPECT_EQ(stored(), (std::vector<std::string>{"-|App|t4|0", "-|App|t5|0"}));
}

TEST_F(MapTraceManagerTest, AFailedUploadKeepsEveryTraceAndRecordsOneMore) {
  traces_->logTraceWithSourceTextType("App", "kept", 0);
  // Only the next Log request fails, so the second upload below goes through.
  demo_.failNext("Log", 1, ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));

  upload();

  EXPECT_EQ(stored(), (std::vector<std::string>{"-|App|kept|0", "-|MapTraceManager|ServerBusy: Try later|2"}));
  // Sends the kept trace and the record of the failure together, which leaves the store empty.
  upload();
  EXPECT_TRUE(stored().empty());
}

}  // namespace
