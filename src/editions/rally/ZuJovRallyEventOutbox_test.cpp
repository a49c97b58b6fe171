// Rally events on their way to the document outbox when the process ends,
// or the disk is full, at any change the file layer makes: each event that
// was kept reaches the demo organisation exactly once, whole.
#include "editions/rally/ZuJovRallyEventOutbox.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocumentManager.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// One life of the app: a fresh home, demo organisation, document store and event outbox.
struct RallyLife {
  RallyLife() {
    EXPECT_NE(demo.start(), 0);
    library = MapDemoLibrary::on(demo.server().address());
    build();
  }
  void build() {
    store = std::make_shared<ZuDocumentManager>(library, nullptr, "DEMO");
    events = std::make_shared<ZuJovRallyEventOutbox>(store, [this] { return rootFolderId; });
  }
  // The app ends where it is and starts again from what is on disk.
  void restart() {
    events.reset();
    store.reset();
    ZuEnvironment::current()->fileFaults.set(nullptr);
    build();
    store->scheduleFirstOutboxCheck();
    events->deliver();
  }
  // "code=value;" of each creation received, codes in order.
  std::vector<std::string> posts() const {
    std::vector<std::string> found;
    for (const auto& request : demo.received()) {
      if (request.operation != "Create") continue;
      std::string text;
      for (const auto& [code, value] : receivedValues(*request.message)) text += code + "=" + value + ";";
      found.push_back(text);
    }
    return found;
  }

  ZuTestHome home;
  ZuDemoOrganisation demo{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library;
  std::shared_ptr<ZuDocumentManager> store;
  std::shared_ptr<ZuJovRallyEventOutbox> events;
  std::string rootFolderId = kRallyRootFolderId;
};

enum class Route { kSend, kSendOnceTheDocumentIsThere, kSendBehindARejectedEvent };

const char* routeName(Route route) {
  switch (route) {
    case Route::kSend:
      return "send";
    case Route::kSendOnceTheDocumentIsThere:
      return "send once the document is there";
    case Route::kSendBehindARejectedEvent:
      return "send behind a rejected event";
  }
  return "";
}

// The caches outside the library's own folders ("Map..."), which it writes
// when its replies arrive.
bool appStoresOnly(const std::string& path) {
  const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
  return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map");
}

// The event as the demo receives it (its empty participant id is not sent).
std::string postedText(const std::string& data, const std::string& timestamp) {
  return "RallyEventData=" + data + ";RallyEventScore=25;RallyEventTimestamp=" + timestamp +
         ";RallyEventType=0;RallyId={R1};RouteNodeId={N1};";
}

// One route per test, so that the routes' many lives spread over the cores.
class ZuJovRallyEventOutboxFaultTest : public ::testing::TestWithParam<Route> {
 protected:
  // An event made now, and noted as a whole event the demo may receive.
  ZuJovRallyEventOutbox::Values event(const std::string& data) {
    whole_.insert(postedText(data, NSDate::toDateTime(env_.wallNow())));
    return ZuJovRallyManager::eventValues("", "{N1}", 0, 25, data, "{R1}");
  }

  // Runs the route with `faults` installed once the event is about to be
  // taken; answers whether the event was kept on disk.
  bool runRoute(Route route, RallyLife& life, const std::shared_ptr<ZuFileFaults>& faults) {
    life.store->setDocumentFolderId(sendDocument(), kRallyRootFolderId);
    if (route == Route::kSendBehindARejectedEvent) {
      life.demo.failNext("Create", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
      life.events->addEventWithPropertyValues(event("earlier"));
      EXPECT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
    }
    if (route == Route::kSendOnceTheDocumentIsThere) {
      life.rootFolderId = "";
      EXPECT_TRUE(life.events->addEventWithPropertyValues(event("typed")));
      life.rootFolderId = kRallyRootFolderId;
      ZuEnvironment::current()->fileFaults.set(faults);
      life.events->deliver();
      EXPECT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
      return true;
    }
    ZuEnvironment::current()->fileFaults.set(faults);
    const bool kept = life.events->addEventWithPropertyValues(event("typed"));
    EXPECT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
    return kept;
  }
  // The outbox's files are written on the background queue, which a slow
  // machine may still be writing when the last reply is in: each round
  // waits for it too.
  void drain(RallyLife& life) {
    env_.runUntilIdle();
    for (int round = 0;
         round < 6 && (life.events->waitingEventCount() > 0 || !life.store->getOutboxDocuments().empty()); ++round) {
      env_.fastForwardBy(300s);
      ASSERT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
      env_.runUntilIdle();
    }
    EXPECT_EQ(life.events->waitingEventCount(), 0u);
    EXPECT_TRUE(life.store->getOutboxDocuments().empty());
  }

  ZuTaskEnvironment env_;
  std::set<std::string> whole_;
};

TEST_P(ZuJovRallyEventOutboxFaultTest, AnEventIsNeverLostNorSentTwiceNorInPart) {
  const Route route = GetParam();
  std::int64_t changes = 0;
  {
    RallyLife life;
    auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail, appStoresOnly);
    runRoute(route, life, counter);
    changes = counter->changeCount();
    ZuEnvironment::current()->fileFaults.set(nullptr);
  }
  ASSERT_GE(changes, 4) << routeName(route);
  for (std::int64_t k = 1; k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE(std::string(routeName(route)) + (fault == ZuFileFaults::Fault::kStop ? ", ended" : ", full") +
                   " at change " + std::to_string(k) + " of " + std::to_string(changes));
      RallyLife life;
      auto faults = std::make_shared<ZuFileFaults>(k, fault, appStoresOnly);
      const bool kept = runRoute(route, life, faults);
      const auto paths = faults->changedPaths();
      SCOPED_TRACE("the change: " + (static_cast<std::size_t>(k) <= paths.size()
                                         ? paths[static_cast<std::size_t>(k - 1)]
                                         : std::string("none, the route made fewer")));
      std::size_t postsBeforeRestart = 0;
      if (fault == ZuFileFaults::Fault::kFail) {
        // The app goes on after the full disk.
        ZuEnvironment::current()->fileFaults.set(nullptr);
        drain(life);
        postsBeforeRestart = life.posts().size();
      }
      life.restart();
      drain(life);
      if (fault == ZuFileFaults::Fault::kFail) {
        EXPECT_EQ(life.posts().size(), postsBeforeRestart) << "nothing was left for the restart";
      }
      const std::size_t expected = route == Route::kSendBehindARejectedEvent ? 2 : 1;
      const std::size_t records = life.demo.createdRecordCount();
      EXPECT_LE(records, expected) << "received once";
      if (kept || fault == ZuFileFaults::Fault::kFail) {
        EXPECT_EQ(records, expected) << "never lost";
      }
      for (const auto& post : life.posts()) {
        EXPECT_EQ(whole_.count(post), 1u) << "whole: " << post;
      }
      EXPECT_FALSE(ZuFiles(ZuJovRallyEventOutbox::kFolderName, 1).hasAnyFile()) << "no event file is left";
    }
  }
}

// Each route's name in words, run together: "SendOnceTheDocumentIsThere".
std::string testNameOf(const ::testing::TestParamInfo<Route>& info) {
  std::string name;
  bool wordStarts = true;
  for (const char c : std::string(routeName(info.param))) {
    if (c == ' ') {
      wordStarts = true;
      continue;
    }
    name += wordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStarts = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Routes, ZuJovRallyEventOutboxFaultTest,
                         ::testing::Values(Route::kSend, Route::kSendOnceTheDocumentIsThere,
                                           Route::kSendBehindARejectedEvent),
                         testNameOf);

}  // namespace
