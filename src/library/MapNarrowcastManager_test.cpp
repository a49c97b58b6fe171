/*
 * Runs the message manager against a local demo server and compares what a handler hears, what the
 * folders hold and how many requests the server counts. The fixture starts the server, builds the
 * manager and waits for the first refresh, so each test starts with one stored message already
 * heard. Tests then feed replies or events in directly, or make the server fail requests and move
 * time forward to reach the retry.
 */
#include "library/MapNarrowcastManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapConnectionManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapNarrowcast.h"
#include "library/MapTraceManager.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using std::chrono::seconds;

// Turns each callback into one line of text, so a test can compare the kind, order and content of
// the calls at once; the refresh line keeps the order of the list.
class NarrowcastManagerHandler : public MapNarrowcastingUpdateHandler {
public:
  void onNarrowcastRefresh(const Narrowcasts &all) override {
    std::string line = "refresh";
    for (const auto &n : all)
      line += " " + n->messageId() + ":" + std::to_string(n->messageLevel());
    heard.push_back(line);
  }
  void onNarrowcastReceived(const std::shared_ptr<MapNarrowcast> &n) override {
    heard.push_back("received " + n->messageId() + " " + n->messageName());
  }
  void onErrorWithException(const std::string &transactionId,
                            const ZuException &e) override {
    heard.push_back("error " + transactionId + " " + e.name());
  }
  std::vector<std::string> heard;
};

class MapNarrowcastManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ = MapConnectionManager::
        initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
            "Demo", demo_.server().address(), "Services", std::nullopt);
    traces_ = std::make_shared<MapTraceManager>(connection_, "Demo");
    config_ = std::make_shared<MapLibraryConfig>();
    config_->setDeviceIdentifier("device-1");
    config_->setIntervalUnit("S");
    // The retry test moves time forward by the same 30 seconds.
    config_->setCommunicationThreshold(30);
    manager_ = MapNarrowcastManager::
        initWithConnectionApplicationCodeConfigTraceManager(connection_, "Demo",
                                                            config_, traces_);
    // The query is already on its way, but its reply is handled when the loop runs, so a handler
    // registered here still hears the first refresh.
    manager_->registerUpdateHandler(handler_);
    waitUntil([&] { return !handler_->heard.empty(); });
  }

  void waitUntil(const std::function<bool()> &condition) {
    // A failed assertion leaves only this helper, not the test that called it. Running until idle
    // afterwards lets late calls arrive, so exact counts can be checked.
    ASSERT_TRUE(env_.runUntil(condition));
    env_.runUntilIdle();
  }

  std::size_t sent(const std::string &operation) const {
    return demo_.receivedCount(operation);
  }

  // Event data as the server sends it: one Attribute per field.
  static std::string
  eventData(const std::vector<std::pair<std::string, std::string>> &fields) {
    std::string xml = "<Xml><Class Name=\"Message\">";
    // Values go in unescaped, so tests must pass text without markup characters.
    for (const auto &[name, value] : fields)
      xml += "<Attribute Name=\"" + name + "\">" + value + "</Attribute>";
    return xml + "</Class></Xml>";
  }

  // Members are destroyed in reverse order, so the manager and its connection go before the demo
  // server and the task environment they run on.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapConnectionManager> connection_;
  std::shared_ptr<MapTraceManager> traces_;
  std::shared_ptr<MapLibraryConfig> config_;
  std::shared_ptr<MapNarrowcastManager> manager_;
  std::shared_ptr<NarrowcastManagerHandler> handler_ = std::make_shared<NarrowcastManagerHandler>();
};

TEST_F(MapNarrowcastManagerTest,
       FetchedMessagesAreStoredNewestFirstWithKnownLevels) {
  EXPECT_EQ(handler_->heard,
            std::vector<std::string>{
                "refresh {00000000-0000-0000-0003-000000000001}:0"});

  // This message serves only as a container for records and is never sent, so its address "x" need
  // not exist.
  auto reply =
      QuorvelConnection::initWithAddressApplicationCode("x", "Services")
          ->MessageControlInterface()
          ->createQueryMessagesMessage();
  for (auto [id, time, level] :
       {std::tuple{"M-10", "2026/01/06 10:00:00:000", "5"},
        std::tuple{"M-11", "2026/01/06 11:00:00:000", "2"}}) {
    auto record = reply->Messages().append();
    record.attribute("MessageId")->setValue(id);
    record.attribute("MessageCreateTime")->setValue(time);
    record.attribute("MessageName")->setValue("Name");
    record.attribute("MessageText")->setValue("Text");
    record.attribute("MessageLevel")->setValue(level);
  }
  // Of the two new messages M-11 is an hour later and leads; the demo message from the first fetch
  // closes the list.
  manager_->processReplyWithMessage("queryMessages", reply);
  EXPECT_EQ(handler_->heard.back(),
            "refresh M-11:2 M-10:0 {00000000-0000-0000-0003-000000000001}:0")
      << "level 5 reads as 0; the message the reply leaves out stays";
}

TEST_F(MapNarrowcastManagerTest, EventDataAddsOrRemovesAMessage) {
  handler_->heard.clear();
  manager_->receivedNarrowcastEventData(
      eventData({{"MessageId", "M-2"},
                 {"MessageCreateTime", "2026/02/01 08:00:00:000"},
                 {"MessageName", "News"},
                 {"MessageText", "Hello"},
                 {"MessageLevel", "1"}}));
  // The same id with no other field takes the removal branch, and the broken data after it adds no
  // line to the handler's record.
  manager_->receivedNarrowcastEventData(eventData({{"MessageId", "M-2"}}));
  manager_->receivedNarrowcastEventData("<Xml><Class>");
  EXPECT_EQ(handler_->heard,
            (std::vector<std::string>{
                "received M-2 News",
                "refresh {00000000-0000-0000-0003-000000000001}:0"}));
}

TEST_F(MapNarrowcastManagerTest,
       ADeletionResendsEveryPendingOneAndFailuresShareOneRetry) {
  auto pending = [&] {
    return manager_->deletedMessageIds().contentsOfFolder().value_or(
        std::vector<std::string>{});
  };
  // The four faults are used up in order: one by the first deletion, two by the second, which
  // resends M-1, and one by the third. Its other two requests succeed, leaving one id pending
  // after 1 + 2 + 3 = 6 requests.
  demo_.failNext(
      "DeleteMessage", 4,
      ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));
  manager_->deleteMessageWithMessageId("M-1");
  waitUntil([&] { return handler_->heard.size() == 2; });
  EXPECT_EQ(handler_->heard[1], "error deleteMessage ServerBusy");
  manager_->deleteMessageWithMessageId("M-2");
  waitUntil([&] { return handler_->heard.size() == 4; });
  ASSERT_EQ(pending().size(), 2u);

  manager_->deleteMessageWithMessageId("M-3");
  waitUntil(
      [&] { return handler_->heard.size() == 5 && pending().size() == 1; });
  EXPECT_EQ(sent("DeleteMessage"), 6u)
      << "one, two, then three with two pending";

  // Four failures, one retry: a single resend of the one deletion left.
  env_.fastForwardBy(seconds(30));
  waitUntil([&] { return pending().empty(); });
  EXPECT_EQ(sent("DeleteMessage"), 7u);
}

TEST_F(MapNarrowcastManagerTest, AHostileMessageIdStaysInsideTheFolder) {
  manager_->receivedNarrowcastEventData(
      eventData({{"MessageId", "../../escaped"},
                 {"MessageCreateTime", "2026/02/01 08:00:00:000"},
                 {"MessageName", "News"},
                 {"MessageText", "Hello"}}));
  manager_->deleteMessageWithMessageId("../../escaped");
  // From the message folder "../../" leads two parents up, so that is where a file would appear if
  // the id were used as a path.
  std::filesystem::path folder = manager_->narrowcastStore().rootFolderPath();
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path() /
                                       "escaped.message"));
  EXPECT_FALSE(
      std::filesystem::exists(folder.parent_path().parent_path() / "escaped"));
  EXPECT_TRUE(manager_->deletedMessageIds()
                  .contentsOfFolder()
                  .value_or(std::vector<std::string>{})
                  .empty());
}

TEST_F(MapNarrowcastManagerTest,
       ConstructionNeedsEveryCollaboratorAndHandlersTheProtocol) {
  try {
    MapNarrowcastManager::initWithConnectionApplicationCodeConfigTraceManager(
        connection_, "Demo", nullptr, traces_);
    // FAIL() returns from the test instead of throwing, so the catch below sees only what the call
    // itself raised.
    FAIL() << "no configuration";
  } catch (const ZuException &e) {
    EXPECT_EQ(e.name(), "MapNarrowcastManager");
  }
  try {
    manager_->registerUpdateHandler(nullptr);
    FAIL() << "no handler";
  } catch (const ZuException &e) {
    EXPECT_EQ(e.name(), "MapNarrowcastingUpdateHandlerRequired");
  }
}

} // namespace
