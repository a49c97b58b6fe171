// The rally manager against the demo organisation on loopback: the stores,
// votes and times, the load queue, the public-ranking check, and the rally
// events it hands to the document outbox, one entry per event.
#include "editions/rally/ZuJovRallyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocumentManager.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyEventOutbox.h"
#include "editions/rally/ZuJovRoute.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// The demo's listed rallies (AppParticipantRallies), as the rallies list shows them.
const char* const kSpringRun = "{00000000-0000-0000-0078-000000000201}";
const char* const kSpringRunRecord = "{00000000-0000-0000-0078-000000000301}";

// Carries only an id and the name "listed", so any other name on a stored rally must have come
// from the server.
std::shared_ptr<ZuFolderDocumentObject> listed(const std::string& rallyId, const std::string& recordId) {
  return std::make_shared<ZuFolderDocumentObject>("{00000000-0000-0000-0078-000000000102}", recordId,
                                                  std::chrono::system_clock::time_point{},
                                                  values({{"RallyId", rallyId}, {"RallyName", "listed"}}));
}

// The event's seven values as the demo received them; an empty one is not sent.
std::map<std::string, std::string> postedValues(ZuClass& post) {
  std::map<std::string, std::string> found = receivedValues(post);
  for (const char* code : {"ParticipantId", "RouteNodeId", "RallyEventType", "RallyEventScore", "RallyEventTimestamp",
                           "RallyEventData", "RallyId"}) {
    // Adds "" only for codes that are absent, so the tests can use at() on all seven without an
    // exception.
    found.try_emplace(code, "");
  }
  return found;
}

// The text whose UTF-16 units the hex text spells, for ASCII.
std::string fromHex(const std::string& hex) {
  std::string text;
  // Reads two digits per character, so "5072" gives "Pr". A single digit left at the end is
  // ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return text;
}

// The code of an invalid-code event's XML.
std::string invalidCodeOf(const std::string& xml) {
  const std::string before = "InvalidRouteNodeCode</PropertyCode><PropertyValue>";
  const auto at = xml.find(before);
  if (at == std::string::npos) return "";
  // Takes the text up to the next '<', so a value of X1 before its closing tag gives "X1". A '<'
  // inside the code cannot end it early, because the XML holds it escaped.
  return xml.substr(at + before.size(), xml.find('<', at + before.size()) - at - before.size());
}

// Runs a manager against a demo server, with a test clock and a test home. The members are
// destroyed in reverse order, so the document and record managers go before the library and the
// server they were set up on.
class ZuJovRallyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library is built from the server's address, so nothing after this makes sense unless the
    // server has started.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    documents_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
    records_ = std::make_shared<ZuFolderDocumentObjectManager>(library_, "DEMO");
    demo_.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
  }
  // A second call builds a new manager over the same home and the same documents_, which is how a
  // test plays a restart. The root folder is read from the fixture at each request, so a test can
  // change it after the manager is made.
  std::shared_ptr<ZuJovRallyManager> makeManager() {
    return std::make_shared<ZuJovRallyManager>(documents_, records_, [this] { return rootFolderId_; });
  }
  // Events can leave the manager's outbox only once this document is stored. A test that leaves
  // the call out, or delays it, keeps them waiting.
  void storeSendDocument() { documents_->setDocumentFolderId(sendDocument(), kRallyRootFolderId); }
  // Lists the Create requests in the order the server received them. For the number of records
  // really made, the tests ask createdRecordCount.
  std::vector<std::map<std::string, std::string>> posts() const {
    std::vector<std::map<std::string, std::string>> found;
    for (const auto& request : demo_.received()) {
      if (request.operation == "Create") found.push_back(postedValues(*request.message));
    }
    return found;
  }
  bool outboxIdle() {
    // Idle means that nothing is being sent at this moment. Entries that failed may still be in
    // the outbox, waiting for their next try.
    return env_.runUntil([&] { return !documents_->outboxSending(); });
  }

  // Fixes the time zone, since voting times such as 13:00 and 15:45 are local times of day.
  ZuTestLocale locale_{"Europe/Amsterdam", "nl_NL"};
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> documents_;
  std::shared_ptr<ZuFolderDocumentObjectManager> records_;
  std::string rootFolderId_ = kRallyRootFolderId;
};

TEST_F(ZuJovRallyManagerTest, WithoutAStoredRallyVotingOpensAt13AndTheRankingIsAvailable) {
  auto manager = makeManager();
  ASSERT_TRUE(manager->getVotingAvailableTimeWithRallyId("{NONE}"));
  // The expected text takes its date from the test clock and ends in milliseconds, so this also
  // checks that seconds and milliseconds were cleared.
  EXPECT_EQ(NSDate::toDateTime(*manager->getVotingAvailableTimeWithRallyId("{NONE}")),
            NSDate::toDate(env_.wallNow()) + " 13:00:00:000");
  EXPECT_TRUE(manager->isRankingAvailableWithRallyId("{NONE}"));
  EXPECT_FALSE(manager->hasVotedWithRallyId("{NONE}"));
  EXPECT_EQ(manager->getTotalRallyScore(), 0);

  // A stored rally answers for itself.
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(
      *rallyRecord({{"RallyId", "{R1}"}, {"RallyVotingStartTime", "15:45:00"}}, {landmark("L1", 10)}));
  // Set on the object after it was built, so the answers below can only be right if setRally
  // archived both fields.
  rally->rallyIsRankingAvailable = false;
  rally->rallyCurrentScore = 40;
  ASSERT_TRUE(manager->setRally(rally));
  auto other = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({{"RallyId", "{R2}"}}, {}));
  other->rallyCurrentScore = 2;
  ASSERT_TRUE(manager->setRally(other));
  // A single byte is no archive. The file is listed in the store but yields no rally, and the
  // total must pass over it.
  EXPECT_TRUE(manager->getRallyStore().writeDataToFile(Bytes{'x'}, "{R3}")) << "an unreadable file is skipped";
  EXPECT_EQ(NSDate::toDateTime(*manager->getVotingAvailableTimeWithRallyId("{R1}")),
            NSDate::toDate(env_.wallNow()) + " 15:45:00:000");
  EXPECT_FALSE(manager->isRankingAvailableWithRallyId("{R1}"));
  // 40 from {R1} and 2 from {R2}; {R3} adds nothing.
  EXPECT_EQ(manager->getTotalRallyScore(), 42);

  manager->didVoteWithRallyId("{R1}");
  EXPECT_TRUE(manager->hasVotedWithRallyId("{R1}"));
  EXPECT_FALSE(manager->hasVotedWithRallyId("{R2}"));
  // Removes the rally and the vote of {R1} together, while {R2} has to stay.
  manager->deleteRallyWithId("{R1}");
  EXPECT_FALSE(manager->hasVotedWithRallyId("{R1}")) << "the reset forgets the vote";
  EXPECT_FALSE(manager->getRallyWithId("{R1}"));
  EXPECT_TRUE(manager->getRallyWithId("{R2}"));
  // An id that cannot be a file name is never stored.
  EXPECT_FALSE(manager->setRally(ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({{"RallyId", "../x"}}, {}))));
}

TEST_F(ZuJovRallyManagerTest, PreloadingLoadsTheListedRalliesOneAfterTheOtherInListOrder) {
  auto manager = makeManager();
  // The ids are deliberately out of sorted order (203, 201, 202), so the requests can show that
  // the list's order was kept.
  const std::vector<std::pair<std::string, std::string>> rallies = {
      {"{00000000-0000-0000-0078-000000000203}", "{00000000-0000-0000-0078-000000000303}"},
      {kSpringRun, kSpringRunRecord},
      {"{00000000-0000-0000-0078-000000000202}", "{00000000-0000-0000-0078-000000000302}"}};
  ZuJovRallyManager::Records list;
  for (const auto& [rallyId, recordId] : rallies) list.push_back(listed(rallyId, recordId));
  // A record without a rally id, which preloading has to pass over.
  list.push_back(listed("", "{EMPTY}"));
  manager->preloadFolderDocumentObjects(list);
  // Loaded again meanwhile: each id is queued a second time.
  manager->preloadFolderDocumentObjects(list);
  // Three ids queued twice make six. The first load is already running, but its id leaves the
  // queue only when that load finishes, and the loop has not run yet.
  EXPECT_EQ(manager->queuedRallyIds().size(), 6u) << "an empty id is never queued";
  // Both conditions are needed: between two loads the flag is already false while ids are still
  // queued.
  ASSERT_TRUE(env_.runUntil([&] { return manager->queuedRallyIds().empty() && !manager->isLoadingRally(); }));

  std::vector<std::string> gets;
  for (const auto& request : demo_.received()) {
    if (request.operation != "Get") continue;
    // The request names the record, not the rally, so the comparison below uses the second id of
    // each pair.
    gets.push_back(std::string(request.message->attribute("FolderDocumentObjectId")->optionalValue().value_or("")));
    EXPECT_EQ(request.message->attribute("RuleCode")->optionalValue().value_or(""), "AppRally");
  }
  // The second pass of each id finds no record file and moves on.
  EXPECT_EQ(gets, (std::vector<std::string>{rallies[0].second, rallies[1].second, rallies[2].second}));
  auto spring = manager->getRallyWithId(kSpringRun);
  ASSERT_TRUE(spring);
  // The listed record said "listed", so this name shows that the fetched values replaced it before
  // the rally was built.
  EXPECT_EQ(spring->rallyName, "Spring run") << "the whole rally of AppRally";
  EXPECT_EQ(spring->route->routeNodes.size(), 11u);
  // Each finished pass removes its record file, so an empty queue leaves none behind.
  EXPECT_FALSE(manager->getRallyFolderDocumentObjectsStore().hasAnyFile());

  // A stored rally is never queued again, also when the server's copy changed.
  manager->preloadFolderDocumentObjects({listed(kSpringRun, kSpringRunRecord)});
  // Can be checked without running the loop, because a stored id is turned away before it is
  // queued.
  EXPECT_TRUE(manager->queuedRallyIds().empty());
}

TEST_F(ZuJovRallyManagerTest, AFailedLoadLeavesTheQueueAndTheNextPreloadTriesAgain) {
  auto manager = makeManager();
  // Only one Get fails, so the second preload below meets a working server.
  demo_.failNext("Get", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "Not now"));
  manager->preloadFolderDocumentObjects({listed(kSpringRun, kSpringRunRecord)});
  ASSERT_TRUE(env_.runUntil([&] { return manager->queuedRallyIds().empty() && !manager->isLoadingRally(); }));
  // The failed load stored nothing. That is why the same listed record passes the stored-rally
  // check and is queued again.
  EXPECT_FALSE(manager->getRallyWithId(kSpringRun));
  manager->preloadFolderDocumentObjects({listed(kSpringRun, kSpringRunRecord)});
  ASSERT_TRUE(env_.runUntil([&] { return manager->queuedRallyIds().empty() && !manager->isLoadingRally(); }));
  EXPECT_TRUE(manager->getRallyWithId(kSpringRun));
}

TEST_F(ZuJovRallyManagerTest, ThePublicRankingFollowsTheLastRecordAndAFailureGivesNo) {
  auto manager = makeManager();
  struct Case {
    const char* name;
    bool fail;
  };
  // Both cases must give false, for different reasons. In the first the server returns true and
  // then false, so an answer built from any true record, or from the first one, would be wrong.
  for (const Case& c : std::vector<Case>{{"records true then false", false}, {"a failed query", true}}) {
    SCOPED_TRACE(c.name);
    if (c.fail) demo_.failNext("QueryByRule", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "Not now"));
    // Empty until the callback runs, which keeps "no answer yet" apart from the answer false.
    std::optional<bool> visible;
    manager->checkPublicRankingVisibilityWithRallyIdOnDidCheckPublicRankingVisibility(
        kSpringRun, [&](bool answer) { visible = answer; });
    // The callback writes to a local variable, so the answer has to arrive before this round of
    // the loop ends.
    ASSERT_TRUE(env_.runUntil([&] { return visible.has_value(); }));
    EXPECT_FALSE(*visible);
  }
  auto query = demo_.lastReceived("QueryByRule");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->attribute("RuleCode")->optionalValue().value_or(""), "AppCheckPublicRankingVisibility");
}

TEST_F(ZuJovRallyManagerTest, EventsCarryTheirSevenValuesAndTheInvalidCodeItsEscapedXmlInHex) {
  // Stored before the events are made, so they can go out without waiting.
  storeSendDocument();
  auto manager = makeManager();
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({{"RallyId", "{R1}"}}, {landmark("AB12", 10)}));
  auto node = rally->getRouteNodeWithCode("AB12");
  // The score is 60 when the event is made and becomes 99 before the loop has sent anything. The
  // event must still say 60.
  node->routeNodeObtainedScore = 60;
  const std::string quiz = "<Answers><Answer>1</Answer></Answers>";
  manager->sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml("", *rally, *node, 0, 12.5,
                                                                                        quiz);
  node->routeNodeObtainedScore = 99;
  // Passes no node, as for a code that matches none. The message holds all five characters that
  // need escaping in XML.
  manager->sendInvalidRouteNodeCodeWithParticipantIdRallyRouteNodeInvalidRouteNodeCodeErrorMessage(
      "P7", *rally, nullptr, "AB12", "Code \"AB12\" <unknown> & 'refused'");
  ASSERT_TRUE(outboxIdle());
  ASSERT_EQ(posts().size(), 2u);
  // The posts come in the order of the calls: the handled node first, the rejected code second.
  const auto nodeEvent = posts()[0];
  EXPECT_EQ(nodeEvent.at("ParticipantId"), "");
  EXPECT_EQ(nodeEvent.at("RouteNodeId"), "{N-AB12}");
  EXPECT_EQ(nodeEvent.at("RallyEventType"), "0");
  EXPECT_EQ(nodeEvent.at("RallyEventScore"), "60") << "the score at the moment of sending";
  EXPECT_EQ(nodeEvent.at("RallyEventData"), quiz) << "unchanged, not hex";
  // Holds because the test clock has not moved since the event was made; the time is taken then,
  // not on arrival.
  EXPECT_EQ(nodeEvent.at("RallyEventTimestamp"), NSDate::toDateTime(env_.wallNow()));
  EXPECT_EQ(nodeEvent.at("RallyId"), "{R1}");
  const auto invalid = posts()[1];
  EXPECT_EQ(invalid.at("ParticipantId"), "P7");
  EXPECT_EQ(invalid.at("RouteNodeId"), "") << "no node was found";
  EXPECT_EQ(invalid.at("RallyEventType"), "4");
  EXPECT_EQ(invalid.at("RallyEventScore"), "0");
  // Decoding the hex gives back the whole XML, with the code first and the message escaped.
  EXPECT_EQ(fromHex(invalid.at("RallyEventData")),
            "<PropertyValues><PropertyValue><PropertyCode>InvalidRouteNodeCode</PropertyCode><PropertyValue>AB12"
            "</PropertyValue></PropertyValue><PropertyValue><PropertyCode>ExceptionText</PropertyCode><PropertyValue>"
            "Code &quot;AB12&quot; &lt;unknown&gt; &amp; &#39;refused&#39;</PropertyValue></PropertyValue>"
            "</PropertyValues>");
  EXPECT_EQ(demo_.createdRecordCount(), 2u);
}

TEST_F(ZuJovRallyManagerTest, EventsWhileTheServerCannotBeReachedEachKeepAnEntryOfTheirOwn) {
  storeSendDocument();
  auto manager = makeManager();
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({{"RallyId", "{R1}"}}, {}));
  // Enough failures for the first try of each of the three events.
  demo_.failNext("Create", 3, ZuDevServer::Response::httpStatus(503, "busy"));
  for (const char* code : {"X1", "X2", "X3"}) {
    manager->sendInvalidRouteNodeCodeWithParticipantIdRallyRouteNodeInvalidRouteNodeCodeErrorMessage("", *rally, nullptr,
                                                                                                     code, "Unknown");
    // Each event finishes its try before the next is made, and the clock moves on a second so that
    // their timestamps differ.
    ASSERT_TRUE(outboxIdle());
    env_.advanceClock(1s);
  }
  EXPECT_EQ(documents_->getOutboxDocuments().size(), 3u) << "no event takes another's place";
  // At most five rounds of 300 seconds, 1500 in all, so an outbox that never empties fails the
  // check below instead of looping for ever.
  for (int round = 0; round < 5 && !documents_->getOutboxDocuments().empty(); ++round) {
    env_.fastForwardBy(300s);
    ASSERT_TRUE(outboxIdle());
  }
  EXPECT_TRUE(documents_->getOutboxDocuments().empty());
  EXPECT_EQ(demo_.createdRecordCount(), 3u);
  std::vector<std::string> codes;
  for (const auto& post : posts()) {
    // The code inside the XML tells the three events apart, as their other values are the same
    // except for the timestamp.
    if (post.count("RallyEventData")) codes.push_back(invalidCodeOf(fromHex(post.at("RallyEventData"))));
  }
  // Retries may arrive in another order and may post an event more than once. Sorting comes first
  // because std::unique removes only neighbouring duplicates.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"X1", "X2", "X3"}));
}

TEST_F(ZuJovRallyManagerTest, EventsWaitForTheSendDocumentAlsoOverARestart) {
  // No send document is stored yet, so the first event has nowhere to go.
  auto manager = makeManager();
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({{"RallyId", "{R1}"}}, {landmark("L1", 10)}));
  manager->sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml(
      "", *rally, *rally->getRouteNodeWithCode("L1"), 0, 0, "first");
  env_.fastForwardBy(2min);
  EXPECT_TRUE(posts().empty());
  // The event waits in the manager's own outbox and has not reached the document outbox.
  EXPECT_EQ(manager->eventOutbox()->waitingEventCount(), 1u);

  // The app restarts; the organisation's documents arrive later.
  manager.reset();
  // The new manager tries to deliver as soon as it is built. The document is still missing, so the
  // event it found from before the restart keeps waiting.
  manager = makeManager();
  EXPECT_EQ(manager->eventOutbox()->waitingEventCount(), 1u);
  storeSendDocument();
  manager->sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml(
      "", *rally, *rally->getRouteNodeWithCode("L1"), 0, 0, "second");
  // Making the second event delivers the first one with it, so both leave together.
  EXPECT_EQ(manager->eventOutbox()->waitingEventCount(), 0u) << "looked up again for the new event";
  ASSERT_TRUE(outboxIdle());
  env_.fastForwardBy(30s);
  ASSERT_TRUE(outboxIdle());
  ASSERT_EQ(posts().size(), 2u);
  // The event from before the restart goes ahead of the newer one.
  EXPECT_EQ(posts()[0].at("RallyEventData"), "first");
  EXPECT_EQ(posts()[1].at("RallyEventData"), "second");

  // A waiting event also goes once the document is there, without a new event.
  rootFolderId_ = "";
  // With an empty root folder the send document cannot be found, although it is stored, so this
  // event waits.
  manager->sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml(
      "", *rally, *rally->getRouteNodeWithCode("L1"), 0, 0, "third");
  EXPECT_EQ(manager->eventOutbox()->waitingEventCount(), 1u);
  rootFolderId_ = kRallyRootFolderId;
  // No new event is made here. Letting the retry interval pass is enough to make the outbox look
  // for the document again.
  env_.fastForwardBy(ZuDuration(std::chrono::seconds(ZuJovRallyEventOutbox::kSendDocumentRetrySeconds)));
  ASSERT_TRUE(outboxIdle());
  EXPECT_EQ(manager->eventOutbox()->waitingEventCount(), 0u);
  // A waiting count of 0 only says that the event was handed on, so the test still waits for the
  // server to receive it.
  ASSERT_TRUE(env_.runUntil([&] { return posts().size() == 3u; }));
  EXPECT_EQ(posts()[2].at("RallyEventData"), "third");
}

}  // namespace
