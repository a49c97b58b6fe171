// The notification store against the demo organisation: what a reply keeps,
// replaces and deletes, the time of the last fetch, search and order, and the
// retry after a failure.
#include "conversations/ZuNotificationManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuHostileIds.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using std::chrono::seconds;

// One update record as notifications.xml holds it.
std::string updateRecord(const std::string& id, const std::string& name, int type, int updateType,
                         const std::string& updateTime, const std::string& extra = "") {
  // One updateTime fills both the update time and the timestamp. `extra` takes whole Attribute
  // elements, placed just before the record closes.
  return "<Class Name=\"NotificationUpdates\"><Attribute Name=\"NotificationId\">" + id +
         "</Attribute><Attribute Name=\"NotificationName\">" + name +
         "</Attribute><Attribute Name=\"NotificationType\">" + std::to_string(type) +
         "</Attribute><Attribute Name=\"NotificationUpdateType\">" + std::to_string(updateType) +
         "</Attribute><Attribute Name=\"NotificationUpdateTime\">" + updateTime +
         "</Attribute><Attribute Name=\"NotificationUpdateTimestamp\">" + updateTime + "</Attribute>" + extra +
         "</Class>";
}

std::string updates(const std::vector<std::string>& records) {
  std::string xml = "<Class Name=\"Notifications\"><ClassList Name=\"NotificationUpdates\">";
  for (const auto& record : records) xml += record;
  return xml + "</ClassList></Class>";
}

// Each stored notification as "id name type/updateType", newest first.
std::string stored(const ZuNotificationManager::Notifications& notifications) {
  // For example "{N6} Six 102/1, {N5} Five 0/0"; an empty list gives "". One string lets a single
  // comparison check ids, names, mapped types and order together.
  std::string out;
  for (const auto& n : notifications) {
    out += (out.empty() ? "" : ", ") + n->notificationId() + " " + n->notificationName() + " " +
           std::to_string(n->notificationType()) + "/" + std::to_string(n->notificationUpdateType());
  }
  return out;
}

// Counts successes and failures apart, so a test can tell which outcome a fetch had as well as how
// many there were.
struct ZuHeardNotificationUpdates : ZuNotificationsUpdateHandler {
  void onNotificationUpdate() override { ++updates; }
  void onNotificationUpdateFailed() override { ++failures; }
  int updates = 0;
  int failures = 0;
};

class ZuNotificationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start() of 0 counts as failure and ends the test here, before a library is made on an
    // address that does not answer.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
  }

  // A new manager, which fetches at once, with the handler registered.
  std::shared_ptr<ZuNotificationManager> make() {
    auto manager = ZuNotificationManager::initWithMapLibraryManager(library_);
    // The fetch is already under way at this point, but its answer is delivered on the loop, which
    // does not run until the test waits, so the handler misses nothing.
    manager->registerUpdateHandler(heard_);
    return manager;
  }

  // Runs until the handler heard `count` outcomes in all.
  void waitForOutcomes(int count) {
    // The count is a running total for the whole test, not the number of new outcomes: after the
    // first fetch has been waited for with 1, the next one needs 2.
    env_.runUntil([&] { return heard_->updates + heard_->failures >= count; });
  }

  // Later members are destroyed first, so the library and the handler go before the demo server,
  // and the task environment goes last.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuHeardNotificationUpdates> heard_ = std::make_shared<ZuHeardNotificationUpdates>();
};

TEST_F(ZuNotificationManagerTest, AFetchKeepsEachNotificationNewestFirstAndSearchesByName) {
  auto manager = make();
  waitForOutcomes(1);
  ASSERT_EQ(heard_->updates, 1);
  EXPECT_EQ(stored(manager->getNotifications()),
            "{00000000-0000-0000-0012-000000000002} Office closed on Monday 100/1, "
            "{00000000-0000-0000-0012-000000000001} Road works on the canal 1/1");
  auto road = manager->getNotificationWithId("{00000000-0000-0000-0012-000000000001}");
  ASSERT_TRUE(road);
  ASSERT_TRUE(road->notificationLocation());
  EXPECT_DOUBLE_EQ(road->notificationLocation()->latitude(), 52.3731);
  EXPECT_EQ(road->notificationText(), "The road along the canal desk is closed until Friday.");
  EXPECT_FALSE(manager->getNotificationWithId("{missing}"));

  struct Case {
    const char* search;
    std::size_t found;
  };
  // The search looks at the name as one piece of text: "ROAD" finds "Road works on the canal"
  // whatever its case, and "closed on", space included, finds "Office closed on Monday".
  for (const Case& c : {Case{"", 2}, Case{"ROAD", 1}, Case{"closed on", 1}, Case{"nothing", 0}}) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(manager->getNotificationsWithName(c.search).size(), c.found);
  }
}

TEST_F(ZuNotificationManagerTest, UpdateTypeTwoDeletesAndUnknownTypesAreStoredAsZero) {
  auto manager = make();
  waitForOutcomes(1);
  // One reply covers four paths: {...01} is stored and gets deleted, {N5} has types 7 and 5 that
  // both become 0, {N6} keeps 102/1, and {N7} is a deletion of something never stored, which must
  // do no harm.
  demo_.setNotificationUpdates(updates({
      updateRecord("{00000000-0000-0000-0012-000000000001}", "Road works", 1, 2, "2030/01/01 10:00:00:000"),
      updateRecord("{N5}", "Five", 7, 5, "2030/01/01 10:00:00:000",
                   "<Attribute Name=\"NotificationLatitude\" IsNull=\"True\"></Attribute>"
                   "<Attribute Name=\"NotificationLongitude\">4.9</Attribute>"),
      updateRecord("{N6}", "Six", 102, 1, "2030/01/01 11:00:00:000"),
      updateRecord("{N7}", "Gone before it came", 1, 2, "2030/01/01 10:00:00:000"),
  }));
  manager->refreshNotifications();
  waitForOutcomes(2);
  // {N6} leads because its time is 11:00 against 10:00 for {N5}. The office notice is not in this
  // reply and still stays, because even a full fetch only changes the ids it names.
  EXPECT_EQ(stored(manager->getNotifications()),
            "{N6} Six 102/1, {N5} Five 0/0, {00000000-0000-0000-0012-000000000002} Office closed on Monday 100/1");
  // The record does carry a longitude of 4.9, so this shows that one coordinate alone is not
  // enough.
  EXPECT_FALSE(manager->getNotificationWithId("{N5}")->notificationLocation()) << "a null latitude: no location";
  EXPECT_EQ(ZuNotificationManager::getNotificationTypeForType(101), 101);
  EXPECT_EQ(ZuNotificationManager::getNotificationUpdateTypeForType(1), 1);
}

TEST_F(ZuNotificationManagerTest, IdsUnsafeAsFileNamesAreRefused) {
  auto manager = make();
  waitForOutcomes(1);
  ZuHostileIds hostile(home_.path());
  std::vector<std::string> records;
  // Each id is sent twice, once to be stored and once with update type 2, so that both writing and
  // removing a file are tried with it.
  for (const auto& [label, id] : hostile.ids()) {
    if (id.find('\0') != std::string::npos) continue;  // no XML text holds one
    records.push_back(updateRecord(id, "Hostile", 1, 1, "2030/01/01 10:00:00:000"));
    records.push_back(updateRecord(id, "Hostile", 1, 2, "2030/01/01 10:00:00:000"));
  }
  demo_.setNotificationUpdates(updates(records));
  manager->refreshNotifications();
  waitForOutcomes(2);
  EXPECT_EQ(hostile.lostTargets(), "");
  EXPECT_EQ(manager->getNotifications().size(), 2u) << "only the demo's two";
  // Reading by id applies the same check, so a path out of the folder gives null.
  EXPECT_FALSE(manager->getNotificationWithId("../../Library/Caches"));
}

TEST_F(ZuNotificationManagerTest, TheNextUpdateSendsTheDevicesTimeOfTheLastReplyAndARefreshNone) {
  auto manager = make();
  // Only holds before the loop runs: the request has been sent, but its reply has not been
  // processed.
  EXPECT_FALSE(manager->lastUpdateTimeStamp()) << "answered on the loop";
  waitForOutcomes(1);
  auto first = demo_.lastReceived("ObtainNotificationUpdates");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->attribute("LastUpdateTimestamp")->isNull()) << "nothing stored yet";
  const auto fetched = manager->lastUpdateTimeStamp();
  ASSERT_TRUE(fetched);
  EXPECT_LE(*fetched, env_.wallNow());
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey(ZuNotificationManager::kLastUpdateTimeKey),
            ZuValue(*fetched));

  // Moves the clock away from the stored time. Without this step the check below could not tell
  // the time of the last reply from the time of the new request.
  env_.fastForwardBy(seconds(60));
  // A manager made later, on the same device, starts from the stored time.
  auto later = ZuNotificationManager::initWithMapLibraryManager(library_);
  later->registerUpdateHandler(heard_);
  // Both managers report to the same handler, so the later manager's first fetch is the second
  // outcome.
  waitForOutcomes(2);
  EXPECT_EQ(demo_.lastReceived("ObtainNotificationUpdates")->attribute("LastUpdateTimestamp")->value(),
            NSDate::toDateTime(*fetched));
  later->refreshNotifications();
  waitForOutcomes(3);
  EXPECT_TRUE(demo_.lastReceived("ObtainNotificationUpdates")->attribute("LastUpdateTimestamp")->isNull());
}

TEST_F(ZuNotificationManagerTest, AFailedFetchKeepsTheStoreAndTriesAgainAfterFiveMinutes) {
  auto manager = make();
  waitForOutcomes(1);
  const auto fetched = manager->lastUpdateTimeStamp();
  // Two failures are queued: one for the update below and one for its first retry. The second
  // retry is answered.
  demo_.failNext("ObtainNotificationUpdates", 2, ZuDevServer::Response::fault("Busy", "Demo", "Try later"));
  manager->updateNotifications();
  waitForOutcomes(2);
  EXPECT_EQ(heard_->failures, 1);
  EXPECT_EQ(manager->getNotifications().size(), 2u);
  // The time must not move on a failure, or the changes made since the last answered fetch would
  // be left out of the next request.
  EXPECT_EQ(manager->lastUpdateTimeStamp(), fetched);

  // Checks the delay from both sides: nothing more is sent after 299 s, and one second later, at
  // 300 s, the retry goes out.
  const auto sent = demo_.receivedCount("ObtainNotificationUpdates");
  env_.fastForwardBy(seconds(299));
  EXPECT_EQ(demo_.receivedCount("ObtainNotificationUpdates"), sent);
  env_.fastForwardBy(seconds(1));
  waitForOutcomes(3);
  EXPECT_EQ(heard_->failures, 2) << "failed again";
  env_.fastForwardBy(seconds(300));
  waitForOutcomes(4);
  // The two updates are the first fetch and the second retry, with the two failures between them.
  EXPECT_EQ(heard_->updates, 2) << "then answered";
}

TEST_F(ZuNotificationManagerTest, AHandlerIsRequiredAndRegisteredOnce) {
  // The registry is used on its own here, without a manager or a fetch, so the counts come from
  // the direct calls below.
  ZuNotificationUpdateManager registry;
  try {
    registry.registerUpdateHandler(nullptr);
    FAIL() << "no handler";
  } catch (const ZuException& exception) {
    EXPECT_EQ(exception.name(), "ZuNotificationsUpdateHandlerRequired");
  }
  registry.registerUpdateHandler(heard_);
  registry.registerUpdateHandler(heard_);
  registry.fireNotificationUpdate();
  // Registered twice but told once, so a repeated registration does not double the reports.
  EXPECT_EQ(heard_->updates, 1);
  registry.unregisterUpdateHandler(heard_);
  // After a single unregister the handler hears nothing, so the second registration left no entry
  // behind.
  registry.fireNotificationUpdateFailed();
  EXPECT_EQ(heard_->failures, 0);
}

}  // namespace
