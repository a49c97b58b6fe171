/*
 * Checks how a manager turns a gateway list and a random draw into a connection, and what it falls
 * back on when no gateway can be used. The fixture tests build a manager with makeManager; where a
 * list is needed, they hand it in through answerGateways and then read the connection the manager
 * picks. The clock is virtual and the transport is fake, so expiry and request counts are exact.
 * The last test uses a local demo server instead, where the list arrives as a real reply.
 */
#include "library/MapConnectionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapTrace.h"
#include "library/MapTraceManager.h"
#include "library/testing/MapStoredTraces.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

using std::chrono::seconds;

// The gateway choice on scripted gateway lists; ObtainGateways itself stays
// unanswered on the fake transport unless a test answers it.
class MapConnectionManagerTest : public ::testing::Test {
 protected:
  // Gives a manager whose own gateway request was refused, so it has no gateways until
  // answerGateways supplies some. Each call also replaces the trace manager that traceTexts reads.
  std::shared_ptr<MapConnectionManager> makeManager(std::optional<std::string> server = "default.example",
                                                    std::optional<std::string> connectionCode = "Services") {
    // The ObtainGateways of the construction fails at once, so that no
    // time-out of it empties a list that a test scripts later.
    http_.enqueueReply(ZuFakeHttpClient::Reply::withError(NSError("NSURLErrorDomain", -1004, "refused")));
    auto manager = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
        "Demo", std::move(server), std::move(connectionCode), std::nullopt);
    // The trace manager is built on the connection manager and then set on it, so the connection
    // manager has to exist first.
    traces_ = std::make_shared<MapTraceManager>(manager, "Demo");
    manager->setTraceManager(traces_);
    // Work queued by the construction runs here, before the test scripts a list.
    env_.runUntilIdle();
    return manager;
  }

  // Answers ObtainGateways with gateways "code@host" ("@host" and "code@"
  // leave the code or the host out).
  static void answerGateways(MapConnectionManager& manager, const std::vector<std::string>& gateways) {
    // The connection to "x" serves to create a reply object of the right type; this helper sends
    // nothing. The filled reply goes straight to the manager, as if a server had answered.
    auto reply = QuorvelConnection::initWithAddressApplicationCode("x", "Services")
                     ->ApplicationControlInterface()
                     ->createObtainGatewaysMessage();
    for (const std::string& gateway : gateways) {
      // Every entry needs an '@'. "A@ha" has it at index 1, which gives code "A" and host "ha";
      // "@nocode" has it at 0, so no code is set; in "B@" nothing follows it, so no host is set.
      auto at = gateway.find('@');
      auto record = reply->Gateways().append();
      if (at > 0) record.setProcessingAreaCode(gateway.substr(0, at));
      if (at + 1 < gateway.size()) record.setProcessingAreaHostName(gateway.substr(at + 1));
    }
    manager.processReplyWithMessage("obtainGateways", reply);
  }

  std::vector<std::string> traceTexts() const {
    std::vector<std::string> texts;
    for (const auto& trace : MapStoredTraces::of(*traces_)) {
      if (trace) texts.push_back(trace->text());
    }
    return texts;
  }

  // Members are destroyed in reverse order, so the fixture lets go of the trace manager before the
  // fake transport and the task environment end.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuFakeHttpClient http_;
  ZuFixedRandom random_;
  std::shared_ptr<MapTraceManager> traces_;
};

TEST_F(MapConnectionManagerTest, TheDrawSplitsAHundredAmongTheAvailableGateways) {
  struct Case {
    int gateways;
    std::uint32_t draw;
    const char* host;
  };
  // The share of a gateway is 100 / n in whole numbers, and gateway i takes the draws up to and
  // including i times that share. With 3 gateways the share is 33: 33 still falls to h1, 34 to h2
  // and 67 to h3. With 6 it is 16, so h6 ends at 96 and the draws 97 to 99 go to the default
  // server. A draw of 100 or more wraps round: 134 counts as 34 and gives h2.
  for (const Case& c : {Case{3, 0, "h1"}, Case{3, 33, "h1"}, Case{3, 34, "h2"}, Case{3, 66, "h2"}, Case{3, 67, "h3"},
                        Case{3, 99, "h3"}, Case{3, 134, "h2"}, Case{6, 96, "h6"}, Case{6, 97, "default.example"},
                        Case{6, 99, "default.example"}, Case{1, 0, "h1"}, Case{1, 99, "h1"}}) {
    SCOPED_TRACE(std::to_string(c.gateways) + " gateways, draw " + std::to_string(c.draw));
    // A new manager for each case, because a pick is kept for an hour and would hide the next
    // draw.
    auto manager = makeManager();
    std::vector<std::string> gateways;
    for (int i = 1; i <= c.gateways; ++i) gateways.push_back("G" + std::to_string(i) + "@h" + std::to_string(i));
    // The draw is set before the list is handed in, since the arrival of a list can already pick a
    // gateway.
    random_.setValue(c.draw);
    answerGateways(*manager, gateways);
    auto connection = manager->getConnection();
    EXPECT_EQ(connection->serverAddress(), c.host);
    // The default connection is left out here, as it is not made from the list. For a gateway the
    // count includes the picked host itself.
    if (std::string(c.host) != "default.example") {
      EXPECT_EQ(connection->availableServerAddresses()->size(), static_cast<std::size_t>(c.gateways))
          << "the others are its fail-over hosts";
    }
  }
}

TEST_F(MapConnectionManagerTest, APickLastsAnHourAndTheListADayOnTheVirtualClock) {
  auto manager = makeManager();
  ASSERT_EQ(http_.requests().size(), 1u) << "ObtainGateways at construction";
  // With two gateways the share is 50, so draw 0 gives ha and draw 99 gives hb.
  random_.setValue(0);
  answerGateways(*manager, {"A@ha", "B@hb"});
  auto first = manager->getConnection();
  EXPECT_EQ(first->serverAddress(), "ha");

  // From here a new draw would give hb, so getting the same connection back proves that nothing
  // was drawn.
  random_.setValue(99);
  env_.fastForwardBy(seconds(3600));
  EXPECT_EQ(manager->getConnection(), first) << "an hour is not yet later than an hour";
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(manager->getConnection()->serverAddress(), "hb");
  // The second pick came from the list already held, without another request.
  EXPECT_EQ(http_.requests().size(), 1u);

  // The list is now 90001 seconds old, more than a day. Each of the two calls below sends a
  // request, which brings the count from 1 to 3.
  env_.fastForwardBy(seconds(86400));
  manager->getConnection();
  manager->getConnection();
  EXPECT_EQ(http_.requests().size(), 3u) << "every call asks again until a list arrives";
  // A fresh list ends the asking: the next call leaves the count at 3.
  answerGateways(*manager, {"A@ha"});
  manager->getConnection();
  EXPECT_EQ(http_.requests().size(), 3u);
}

TEST_F(MapConnectionManagerTest, CommunicationFailuresMakeTheGatewayUnavailableUntilTheNextList) {
  auto manager = makeManager();
  random_.setValue(0);
  answerGateways(*manager, {"A@ha", "B@hb"});
  auto first = manager->getConnection();

  EXPECT_FALSE(manager->checkForRetryWithException(ZuException("ElementIsNull", "x")));
  EXPECT_TRUE(manager->unavailableGateways().empty());
  EXPECT_EQ(manager->getConnection(), first) << "other failures leave the choice alone";

  // This kind of failure marks the gateway in use, ha, as unavailable. The draw is still 0, but
  // with ha left out it lands on hb.
  EXPECT_TRUE(manager->checkForRetryWithException(ZuException("CommunicationError", "down")));
  auto second = manager->getConnection();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->serverAddress(), "hb") << "the failed gateway is not drawn";
  EXPECT_EQ(manager->getConnection(), second) << "picked once, then kept";
  // This code counts as a communication failure too. It takes out hb, the last gateway, so the
  // default server is what remains.
  EXPECT_TRUE(manager->checkForRetryWithException(ZuException("KaUnknownArea", "gone")));
  EXPECT_EQ(manager->getConnection()->serverAddress(), "default.example");
  EXPECT_FALSE(manager->checkForRetryWithException(ZuException("CommunicationError", "down")))
      << "more failures than gateways";

  answerGateways(*manager, {"A@ha", "B@hb"});
  EXPECT_TRUE(manager->unavailableGateways().empty());
}

TEST_F(MapConnectionManagerTest, AGatewayIsTheSameOnlyByBothCodeAndHost) {
  auto manager = makeManager();
  random_.setValue(0);
  answerGateways(*manager, {"A@ha", "B@hb"});
  // The first entry shares the code of a gateway but not its host, and the second has neither, so
  // ha can still be drawn. The test calls getRandomConnection because getConnection could return
  // the pick it already holds.
  manager->setUnavailableGateways({{"A", "elsewhere"}, {}});
  EXPECT_EQ(manager->getRandomConnection()->serverAddress(), "ha");
  manager->setUnavailableGateways({{"A", "ha"}});
  EXPECT_EQ(manager->getRandomConnection()->serverAddress(), "hb");
}

TEST_F(MapConnectionManagerTest, IncompleteGatewayRecordsAreLeftOutWithATrace) {
  auto manager = makeManager();
  // One complete record survives and its share is the full 100, so even draw 99 picks it.
  random_.setValue(99);
  answerGateways(*manager, {"@nocode", "A@ha", "B@"});
  ASSERT_EQ(manager->gateways().size(), 1u);
  EXPECT_EQ(manager->getConnection()->serverAddress(), "ha");
  auto texts = traceTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Skipped 2 incomplete gateway records"), texts.end());
}

TEST_F(MapConnectionManagerTest, ConnectionsUseServicesWithoutAConnectionApplicationCode) {
  for (std::optional<std::string> code : {std::optional<std::string>(), std::optional<std::string>("")}) {
    auto manager = makeManager("default.example", code);
    EXPECT_EQ(manager->getConnection()->applicationCode(), "Services");
    // The fallback code has to hold for a connection made from a gateway as well as for the
    // default one.
    answerGateways(*manager, {"A@ha"});
    EXPECT_EQ(manager->getConnection()->applicationCode(), "Services");
  }
  EXPECT_EQ(makeManager("default.example", "ServicesC")->getConnection()->applicationCode(), "ServicesC");
}

TEST_F(MapConnectionManagerTest, WithoutAServerAddressOnlyTheDevelopmentSettingIsUsed) {
  {
    auto manager = makeManager("");
    EXPECT_EQ(manager->getDefaultConnection()->serverAddress(), "");
    auto texts = traceTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No server address configured"), texts.end());

    // The connection is still handed out as an object; the missing address shows up as a failure
    // once a message is sent over it.
    auto connection = manager->getDefaultConnection();
    EXPECT_EQ(ZuTestOutcome::of(env_, connection->ApplicationControlInterface()->createObtainProfileMessage()),
              "NoServerAddress: The connection has no server address");
  }
  // The setting is made after the block above, so that the first manager is built without it.
  ZuTestBundle bundle;
  bundle.setVapraSetting({"ConnectionSettings", "DevelopmentServerUrl"}, "dev.example");
  EXPECT_EQ(makeManager(std::nullopt)->getConnection()->serverAddress(), "dev.example");
  // An address passed by the caller wins over the development setting.
  EXPECT_EQ(makeManager("given.example")->getConnection()->serverAddress(), "given.example");
}

TEST(MapConnectionManagerDemoTest, TheGatewayListComesFromTheServerAndAFailureEmptiesIt) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuDemoOrganisation demo(ZU_DEVSERVER_DEMO);
  ASSERT_NE(demo.start(), 0);
  // The fault is armed for one ObtainGateways, so the first manager to ask receives it.
  demo.failNext("ObtainGateways", 1, ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));
  auto failed = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
      "Demo", demo.server().address(), "", std::nullopt);
  auto traces = std::make_shared<MapTraceManager>(failed, "Demo");
  failed->setTraceManager(traces);
  // Waiting for the stored trace shows that the first manager has used up the fault before the
  // second one sends its request.
  ASSERT_TRUE(env.runUntil([&] { return traces->traceStore().contentsOfFolderWithExtension("trace").has_value(); }));
  auto manager = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
      "Demo", demo.server().address(), "", std::nullopt);
  // Nothing calls getConnection before this point, so the gateway is picked by the arriving list
  // itself.
  ASSERT_TRUE(env.runUntil([&] { return manager->currentGateway().processingAreaCode.has_value(); }));
  env.runUntilIdle();

  EXPECT_EQ(manager->currentGateway().processingAreaCode, "Demo");
  EXPECT_EQ(manager->getConnection()->serverAddress(), demo.server().address());
  EXPECT_TRUE(failed->gateways().empty());
  EXPECT_FALSE(failed->currentGateway().processingAreaCode);
  EXPECT_EQ(failed->getConnection()->serverAddress(), demo.server().address()) << "the default connection";
}

}  // namespace
