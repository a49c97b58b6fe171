/*
 * Runs ZuThreadManager against a demo server and checks both its answers and the requests that
 * reached the server. The fixture starts the server, points a library at it and builds the manager
 * on that library. Answers may come during a call or later, so helpers store them in an optional
 * and run the task environment until it is filled. Tests that claim an immediate answer leave that
 * wait out. Items, user infos, loaded-to numbers and active thread ids outlive single calls, so
 * the order of steps within a test matters.
 */
#include "conversations/ZuThreadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "conversations/ZuThreadInfo.h"
#include "conversations/ZuThreadItem.h"
#include "conversations/ZuThreadUserInfo.h"
#include "conversations/testing/ZuDemoThreads.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/uikit/UIColor.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuIdStoreName.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuHostileIds.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using ZuDemoThreads::kSupport;
using ZuDemoThreads::kQuiet;
using ZuDemoThreads::kDana;
using ZuDemoThreads::kSam;

// The folder document id for the by-rule lookups. With the rule "IncidentThread" and no object id
// it leads to the support thread.
const char* const kIncidentForm = "{00000000-0000-0000-0001-000000000004}";

using Items = ZuThreadManager::Items;

// "first..last" of the items' numbers (each with "+" when it has its user
// info), "none" on failure, "" for an empty list.
std::string numbers(const std::optional<Items>& items) {
  if (!items) return "none";
  std::string out;
  for (const auto& item : *items) {
    // Item 1 with user info followed by item 2 without it gives "1+ 2".
    out += (out.empty() ? "" : " ") + std::to_string(item->threadItemNumber()) + (item->threadItemUserInfo() ? "+" : "");
  }
  return out;
}

class ZuThreadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure leaves SetUp at once and GoogleTest then skips the test body, so no test
    // runs with a null library_ or manager_.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    // This code is what the server later sees as the OrganisationCode of a LoadItems request.
    manager_ = std::make_shared<ZuThreadManager>(library_, "DEMO");
  }

  // The logon finishes later, so the environment has to run until the library reports the account
  // state.
  void signIn() {
    library_->logonWithAccountUserPassword("demo", "demo-password");
    env_.runUntil([&] { return library_->state() == MapLibraryManager::kAccount; });
  }

  // Adds `count` items by the demo user to the quiet thread.
  void addItems(int count, const char* user = kDana) {
    // Items are stamped from the environment's clock, the same one that advanceClock moves.
    for (int i = 0; i < count; ++i) demo_.addThreadItem(kQuiet, user, "item", env_.wallNow());
  }

  // "numbers | count" or "failed Name".
  std::string loaded(const std::optional<Items>& items, std::int32_t count, const ZuThreadManager::Error& error) {
    // An error hides the items and the count, so a test expecting "failed Name" says nothing about
    // what else came with it.
    if (error) return "failed " + error->name();
    return numbers(items) + " | " + std::to_string(count);
  }

  // Works for cached and fetched ranges alike: the callback may fill heard before the wait starts.
  // If it never does, "no answer" makes the comparison fail with a readable text.
  std::string loadRange(const std::optional<std::string>& thread, std::int32_t from, std::int32_t to) {
    std::optional<std::string> heard;
    manager_->loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(
        thread, from, to, [&](const auto& items, std::int32_t count, const auto& error) {
          heard = loaded(items, count, error);
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  std::string loadNew(const std::optional<std::string>& thread) {
    std::optional<std::string> heard;
    manager_->loadNewItemsWithThreadIdOnLoadItems(
        thread, [&](const auto& items, std::int32_t count, const auto& error) { heard = loaded(items, count, error); });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // "From..To" of the newest LoadItems request.
  std::string lastRange() {
    // Reads the bounds that were really sent, which can differ from those the test passed in: a
    // call with 0 and 0 shows up as "1..1".
    auto sent = demo_.lastReceived("LoadItems");
    if (!sent) return "none";
    return std::string(sent->attribute("ThreadItemNumberFrom")->value()) + ".." +
           std::string(sent->attribute("ThreadItemNumberTo")->value());
  }

  // Members are destroyed in reverse order, so the fixture lets go of the manager and the library
  // before the demo server and the test home go away.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuThreadManager> manager_;
};

TEST_F(ZuThreadManagerTest, ARangeIsRaisedToOneAndServedFromTheCacheOnceWhole) {
  // Both bounds are raised here, 0..0 becoming 1..1. The count 3 is the size of the whole thread,
  // not the number of items returned.
  EXPECT_EQ(loadRange(kSupport, 0, 0), "1+ | 3");
  EXPECT_EQ(lastRange(), "1..1");
  auto sent = demo_.lastReceived("LoadItems");
  EXPECT_EQ(sent->attribute("OrganisationCode")->value(), "DEMO");
  EXPECT_EQ(loadRange(kSupport, -5, 3), "1+ 2+ 3+ | 3");
  EXPECT_EQ(lastRange(), "1..3");

  // Whole in the cache: answered before the call returns, without a request.
  const auto requests = demo_.receivedCount("LoadItems");
  // There is no runUntil after this call, so heard is filled only if the callback runs inside it.
  std::optional<std::string> heard;
  manager_->loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(
      kSupport, 1, 3, [&](const auto& items, std::int32_t count, const auto& error) {
        heard = loaded(items, count, error);
      });
  // An answer from the cache reports -1 in place of the thread's count, which the server's answers
  // gave as 3.
  EXPECT_EQ(heard, "1+ 2+ 3+ | -1");
  EXPECT_EQ(demo_.receivedCount("LoadItems"), requests);

  // One file missing in the middle: the whole range comes from the server.
  auto store = ZuThreadManager::getThreadItemStoreWithThreadId(kSupport);
  ASSERT_TRUE(store);
  // Each item has its own file, named by its number, so this takes out item 2 and leaves 1 and 3.
  store->removeFile("2");
  EXPECT_EQ(loadRange(kSupport, 1, 3), "1+ 2+ 3+ | 3");
  EXPECT_EQ(demo_.receivedCount("LoadItems"), requests + 1);
  EXPECT_TRUE(store->hasFile("2"));
  // Reads the file back to show that the text and the user info were archived with the item, not
  // just handed to the callback.
  auto item = store->unarchiveObjectFromFile("1").objectOfClass<ZuThreadItem>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "Welcome to the support conversation. Ask us anything.");
  EXPECT_EQ(item->threadItemUserInfo()->userDisplayName(), "Sam Support");

  EXPECT_EQ(loadRange(std::nullopt, 1, 3), "failed MissingThreadId");
  EXPECT_EQ(loadRange("{unknown}", 1, 3), "failed UnknownThread");
}

TEST_F(ZuThreadManagerTest, NewItemsRunFromTheLoadedToNumberToTheThreadsCount) {
  EXPECT_EQ(loadNew(kQuiet), " | 0") << "no items, nothing to load";
  EXPECT_EQ(demo_.receivedCount("LoadItems"), 0u);
  addItems(50);
  // The 50 items exist only on the server so far. This method looks in the cache alone and finds
  // nothing.
  EXPECT_EQ(manager_->loadLastCachedItemsWithThreadIdItemCount(kQuiet, 20).size(), 0u);
  std::string first = loadNew(kQuiet);
  // With nothing loaded yet the range does not start at 1 but 20 below the count: 50 - 20 = 30,
  // which makes 21 items.
  EXPECT_EQ(lastRange(), "30..50");
  // Compares only the ends of the long text: the first 8 characters hold items 30 and 31, the last
  // 12 hold items 49 and 50 and the count.
  EXPECT_EQ(first.substr(0, 8) + "..." + first.substr(first.size() - 12), "30+ 31+ ...49+ 50+ | 50");
  EXPECT_EQ(manager_->getLoadedToNumberWithThreadId(kQuiet), 50);

  addItems(3);
  // The loaded-to number is now 50, so loading resumes at 51 and runs to the new count, 53.
  EXPECT_EQ(loadNew(kQuiet), "51+ 52+ 53+ | 53");
  EXPECT_EQ(lastRange(), "51..53");
  EXPECT_EQ(manager_->getLoadedToNumberWithThreadId(kQuiet), 53);
  const auto requests = demo_.receivedCount("LoadItems");
  EXPECT_EQ(loadNew(kQuiet), " | 53");
  EXPECT_EQ(demo_.receivedCount("LoadItems"), requests) << "nothing new: no LoadItems";
  // The chat's first page: up to 21 cached items below the loaded-to number.
  auto cached = manager_->loadLastCachedItemsWithThreadIdItemCount(kQuiet, 20);
  ASSERT_EQ(cached.size(), 21u);
  // 53 - 20 = 33, and both ends are included, hence 21 items for an item count of 20.
  EXPECT_EQ(cached.front()->threadItemNumber(), 33);
  EXPECT_EQ(cached.back()->threadItemNumber(), 53);

  // A loaded-to number beyond the count asks from above it and settles on the count.
  manager_->setLoadedToNumberWithThreadIdLoadedTo(kQuiet, 60);
  EXPECT_EQ(loadNew(kQuiet), " | 53");
  // The request goes out although its range runs backwards, whereas a loaded-to number equal to
  // the count sent nothing above.
  EXPECT_EQ(lastRange(), "61..53");
  EXPECT_EQ(manager_->getLoadedToNumberWithThreadId(kQuiet), 53);

  demo_.failNext("LoadItems", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  // Needed to reach the planned failure: with the count and the loaded-to number both at 53 no
  // LoadItems would be sent.
  addItems(1);
  EXPECT_EQ(loadNew(kQuiet), "failed Unavailable");
  EXPECT_EQ(manager_->getLoadedToNumberWithThreadId(kQuiet), 53) << "a failed load keeps the number";
  EXPECT_EQ(loadNew(std::nullopt), "failed MissingThreadId");
}

TEST_F(ZuThreadManagerTest, APollIntervalFollowsTheAgeOfTheNewestItem) {
  // Each lower edge belongs to the slower band: under 15 minutes gives 3 seconds, from 15 gives
  // 10, from 60 gives 30 and from 240 gives 60. An item dated 5 minutes ahead counts as fresh.
  struct Case {
    double minutes;
    float seconds;
  } cases[] = {{239.9, 30.0f}, {240, 60.0f}, {14, 3.0f}, {15, 10.0f}, {59.9, 10.0f}, {60, 30.0f}, {-5, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    const auto age = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(c.minutes * 60.0));
    // Items of earlier cases stay in the thread. The 15 minute case follows the 14 minute one and
    // still expects 10 seconds, so the item added last decides, not the one with the latest time.
    demo_.addThreadItem(kQuiet, kSam, "newest", env_.wallNow() - age);
    std::optional<float> heard;
    manager_->getTimerIntervalWithThreadIdOnGetTimerInterval(kQuiet, [&](float seconds, const auto& error) {
      EXPECT_FALSE(error);
      heard = seconds;
    });
    env_.runUntil([&] { return heard.has_value(); });
    EXPECT_EQ(heard, c.seconds);
  }
  std::optional<std::string> failed;
  demo_.failNext("ObtainThreadStates", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  manager_->getTimerIntervalWithThreadIdOnGetTimerInterval(kQuiet, [&](float seconds, const auto& error) {
    // A failure still brings a usable interval of 60 seconds beside the error. std::to_string
    // prints a float with six decimals, hence "60.000000".
    failed = std::to_string(seconds) + (error ? " " + error->name() : "");
  });
  env_.runUntil([&] { return failed.has_value(); });
  EXPECT_EQ(failed, "60.000000 Unavailable");
}

TEST_F(ZuThreadManagerTest, AUserInfoServesADayAndAFailedOneLeavesTheRestUncached) {
  auto obtain = [&](const std::string& user) {
    std::shared_ptr<ZuThreadUserInfo> heard;
    // Kept apart from heard because an answer may carry no info. Waiting on heard alone would take
    // such an answer for none.
    bool answered = false;
    manager_->obtainUserInfoWithThreadUserIdOnObtainedUserInfo(user, [&](const auto& info, const auto&) {
      heard = info;
      answered = true;
    });
    env_.runUntil([&] { return answered; });
    return heard;
  };
  auto first = obtain(kSam);
  ASSERT_TRUE(first);
  EXPECT_EQ(demo_.receivedCount("ObtainUserInfo"), 1u);
  env_.advanceClock(std::chrono::seconds(86400));
  EXPECT_EQ(obtain(kSam)->objectCreateTime(), first->objectCreateTime()) << "a day old: still used";
  EXPECT_EQ(demo_.receivedCount("ObtainUserInfo"), 1u);
  env_.advanceClock(std::chrono::seconds(1));
  EXPECT_GT(obtain(kSam)->objectCreateTime(), first->objectCreateTime()) << "a second older: fetched again";
  EXPECT_EQ(demo_.receivedCount("ObtainUserInfo"), 2u);

  // Items by Dana, Dana, Sam, Sam and Dana; Sam's info is stale and cannot be had.
  addItems(2);
  // These become items 3 and 4, between Dana's 1 and 2 before them and her 5 after.
  addItems(2, kSam);
  addItems(1);
  // Makes every info obtained so far too old. Dana's is then renewed on the next line, which
  // leaves Sam's as the one that must be fetched.
  env_.advanceClock(std::chrono::seconds(86401));
  ASSERT_TRUE(obtain(kDana));
  // Has to come after Dana's info is renewed, or her request would use up the single failure.
  demo_.failNext("ObtainUserInfo", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  std::optional<std::string> heard;
  // A second manager, without an organisation code, still finds the info that the first one
  // obtained for Dana, so user infos are not held per manager.
  auto shared = std::make_shared<ZuThreadManager>(library_, std::nullopt);
  shared->loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(
      kQuiet, 1, 5, [&](const auto& items, std::int32_t count, const auto& error) {
        heard = loaded(items, count, error);
      });
  env_.runUntil([&] { return heard.has_value(); });
  // Item 5 is Dana's, whose info is at hand, yet it comes without: after the first failed info the
  // remaining items are passed on as they are.
  EXPECT_EQ(heard, "1+ 2+ 3 4 5 | 5") << "no error, the rest without user info";
  auto store = ZuThreadManager::getThreadItemStoreWithThreadId(kQuiet);
  EXPECT_TRUE(store->hasFile("2"));
  // Leaving item 3 out of the store keeps the range from being whole in the cache, so a later load
  // asks the server again.
  EXPECT_FALSE(store->hasFile("3"));
}

TEST_F(ZuThreadManagerTest, InfosStatesPostsAndUnreadCounts) {
  signIn();
  // The getter reads the cache and sends nothing. It finds the info once obtainThreadInfo has
  // stored it.
  EXPECT_FALSE(manager_->getThreadInfoWithThreadId(kSupport));
  std::shared_ptr<ZuThreadInfo> info;
  manager_->obtainThreadInfoWithThreadIdOnObtainedThreadInfo(kSupport, [&](const auto& obtained, const auto&) {
    info = obtained;
  });
  env_.runUntil([&] { return info != nullptr; });
  auto cached = manager_->getThreadInfoWithThreadId(kSupport);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->threadName(), "Support");
  EXPECT_EQ(cached->threadUserId(), kDana);
  EXPECT_EQ(cached->threadItemCount(), 3);

  // The chat's message: only what differs from the defaults goes out.
  auto text = std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
      .documentPropertyCode = "Text", .documentPropertyCompletionMode = 3, .documentPropertyType = 6,
      .documentPropertyValue = "Hello", .documentPropertyDisplayMode = 1, .documentPropertyRefreshRuleCode = ""});
  auto element = std::make_shared<ZuDocumentElement>(1, 1, ZuDocumentElement::Properties{text}, std::nullopt,
                                                     ZuDocumentElement::Expressions{});
  std::optional<std::int32_t> posted;
  manager_->postThreadElementWithThreadIdThreadElementOnPostThreadElement(
      kSupport, element, [&](std::int32_t count, const auto& error) { posted = error ? -1 : count; });
  env_.runUntil([&] { return posted.has_value(); });
  // The answer is the thread's new count, the 3 items from before plus this one.
  EXPECT_EQ(posted, 4);
  auto sent = demo_.lastReceived("Post");
  auto property = sent->list("ThreadElements")->items().at(0)->list("Properties")->items().at(0);
  std::string fields;
  for (const auto& child : property->elements()) fields += child->name() + " ";
  // Completion mode 3, display mode 1 and the empty refresh rule code were set above but are not
  // sent. The comparison also fixes the order of the elements.
  EXPECT_EQ(fields, "DocumentPropertyCode DocumentPropertyType DocumentPropertyValue ");

  // Unread: the count beyond the loaded-to number, over the active threads.
  auto unread = [&](auto call) {
    std::optional<std::int32_t> count;
    call([&](std::int32_t n) { count = n; });
    env_.runUntil([&] { return count.has_value(); });
    return count.value_or(-99);
  };
  EXPECT_EQ(unread([&](auto cb) { manager_->getUnreadThreadItemCountWithOnGetUnreadThreadItemCount(cb); }), 0);
  manager_->setActiveThreadIds(std::vector<std::string>{kSupport, kQuiet});
  addItems(2);
  manager_->setLoadedToNumberWithThreadIdLoadedTo(kSupport, 1);
  // The support thread has 4 items and is loaded to 1, giving 3. The quiet thread has 2 and no
  // loaded-to number, giving 2.
  EXPECT_EQ(unread([&](auto cb) { manager_->getUnreadThreadItemCountWithOnGetUnreadThreadItemCount(cb); }), 5);
  // 12 lies beyond the 4 items. The difference of -8 is reported as 0, not as a negative count.
  manager_->setLoadedToNumberWithThreadIdLoadedTo(kSupport, 12);
  EXPECT_EQ(unread([&](auto cb) { manager_->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(kSupport, cb); }), 0);
  std::optional<std::int32_t> atOnce;
  manager_->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount("", [&](std::int32_t n) { atOnce = n; });
  EXPECT_EQ(atOnce, 0);
  // Without active threads the total is 0, although the quiet thread still has 2 unread items.
  manager_->setActiveThreadIds(std::nullopt);
  EXPECT_EQ(unread([&](auto cb) { manager_->getUnreadThreadItemCountWithOnGetUnreadThreadItemCount(cb); }), 0);
}

TEST_F(ZuThreadManagerTest, BadInputIsAnsweredAtOnceWithoutARequest) {
  std::vector<std::string> heard;
  auto name = [&](const ZuThreadManager::Error& error) { heard.push_back(error ? error->name() : "none"); };
  manager_->obtainThreadInfoWithThreadIdOnObtainedThreadInfo("", [&](const auto&, const auto& e) { name(e); });
  // An empty list reports "MissingThreadId" here, while stopMonitoring reports "MissingThreadIds"
  // for one.
  manager_->obtainThreadStatesWithThreadIdsOnObtainedThreadStates({}, [&](const auto&, const auto& e) { name(e); });
  manager_->obtainUserInfoWithThreadUserIdOnObtainedUserInfo(std::nullopt, [&](const auto&, const auto& e) { name(e); });
  manager_->postThreadElementsWithThreadIdThreadElementsOnPostThreadElements("", {}, [&](auto, const auto& e) { name(e); });
  manager_->stopMonitoringWithThreadIdsOnStoppedMonitoring({}, [&](const auto& e) { name(e); });
  // The rule code is given, so the empty folder document id is enough to be refused.
  manager_->obtainThreadByRuleWithRuleCodeFolderDocumentIdFolderDocumentObjectIdOnDidObtainThreadId(
      "Rule", "", std::nullopt, [&](const auto&, const auto& e) { name(e); });
  // Nothing has run the environment since the calls, so every entry was added inside its own call.
  // The comparison also proves one answer per call, in call order.
  EXPECT_EQ(heard, (std::vector<std::string>{"MissingThreadId", "MissingThreadId", "MissingThreadUserId",
                                             "MissingThreadId", "MissingThreadIds", "MissingValues"}));
  // The library may still be saying hello to the server; no thread operation went.
  for (const char* operation : {"ObtainThreadInfo", "ObtainThreadStates", "ObtainUserInfo", "Post", "StopMonitoring",
                                "ObtainThreadByRule"}) {
    EXPECT_EQ(demo_.receivedCount(operation), 0u) << operation;
  }
}

// An absent object id is written as "(null)" in the key, which keeps the form's own thread apart
// from those of its records.
TEST_F(ZuThreadManagerTest, AThreadByRuleIsKeptUnderItsKeyUnlessNone) {
  EXPECT_EQ(ZuThreadManager::getThreadByRuleKeyWithRuleCodeFolderDocumentIdFolderDocumentObjectId("R", "{F}", std::nullopt),
            "ThreadByRule_R_{F}_(null)");
  EXPECT_EQ(ZuThreadManager::getThreadByRuleKeyWithRuleCodeFolderDocumentIdFolderDocumentObjectId("R", "{F}", "{O}"),
            "ThreadByRule_R_{F}_{O}");
  auto obtain = [&](const std::optional<std::string>& record) {
    std::optional<std::string> heard;
    // Three outcomes stay distinguishable: "failed" for an error, "none" for an absent id,
    // otherwise the id itself.
    manager_->obtainThreadByRuleWithRuleCodeFolderDocumentIdFolderDocumentObjectIdOnDidObtainThreadId(
        "IncidentThread", kIncidentForm, record,
        [&](const auto& id, const auto& error) { heard = error ? "failed" : id.value_or("none"); });
    env_.runUntil([&] { return heard.has_value(); });
    return *heard;
  };
  EXPECT_EQ(obtain(std::nullopt), kSupport);
  EXPECT_EQ(manager_->getThreadIdWithRuleCodeFolderDocumentIdFolderDocumentObjectId("IncidentThread", kIncidentForm,
                                                                                   std::nullopt),
            kSupport);
  // An absent object id is left out of the request altogether, not sent as an empty element.
  EXPECT_FALSE(demo_.lastReceived("ObtainThreadByRule")->hasElement("FolderDocumentObjectId"));
  EXPECT_EQ(obtain("{R1}"), "") << "a null id comes back empty";
  // The empty answer was not stored, so the getter has no id for this record.
  EXPECT_FALSE(manager_->getThreadIdWithRuleCodeFolderDocumentIdFolderDocumentObjectId("IncidentThread",
                                                                                      kIncidentForm, "{R1}"));
}

TEST_F(ZuThreadManagerTest, InitialsAndColours) {
  // Several words give the first letters of the first and last word, so "Jan van der Berg" becomes
  // "JB". A single word gives up to two letters. Tabs and line breaks separate words too, and the
  // last case needs upper-casing by character, as its first letter takes two bytes.
  struct Case {
    std::optional<std::string> name;
    const char* initials;
  } cases[] = {{"john smith", "JS"}, {"  Anna  ", "AN"}, {"X", "X"}, {"Jan van der Berg", "JB"},
               {"a\tb c", "AC"},     {" \t\n ", ""},     {std::nullopt, ""}, {"\xC3\xA9mile zola", "\xC3\x89Z"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.value_or("(none)"));
    EXPECT_EQ(ZuThreadManager::getThreadUserInitialsWithUserDisplayName(c.name), c.initials);
  }

  ZuFixedRandom random;
  random.setValue(9);  // blue
  auto first = ZuThreadManager::getThreadColorWithId(kSam);
  // Changes what a new draw would return before asking again. The draw count of 1 below shows that
  // none was made.
  random.setValue(0);
  auto again = ZuThreadManager::getThreadColorWithId(kSam);
  ASSERT_TRUE(first && again);
  EXPECT_TRUE(first->isEqual(*again)) << "picked once, kept";
  EXPECT_TRUE(first->isEqual(*UIColor::colorWithRedGreenBlueAlpha(0, 122 / 255.0, 1, 1)));
  EXPECT_EQ(random.drawCount(), 1);
  ZuThreadManager::getThreadColorWithId(std::nullopt);
  ZuThreadManager::getThreadColorWithId(std::nullopt);
  // The one draw for Sam plus one for each of the two calls without an id.
  EXPECT_EQ(random.drawCount(), 3) << "no id: a fresh pick each time";
}

// Ids unsafe as file names never name a file; log-off empties every store.
TEST_F(ZuThreadManagerTest, UnsafeIdsAreNotStoredAndLogOffEmptiesTheStores) {
  ZuHostileIds hostile(home_.path());
  for (const auto& [label, id] : hostile.ids()) {
    SCOPED_TRACE(label);
    // An app store's name is a safe id: its item folder is prefixed.
    const bool safe = ZuIdStoreName::isSafeId(id);
    EXPECT_EQ(ZuThreadManager::getThreadItemStoreWithThreadId(id).has_value(), safe);
    manager_->setLoadedToNumberWithThreadIdLoadedTo(id, 5);
    // For an unsafe id the setter keeps nothing, so the getter falls back to 0, the same as for a
    // thread never loaded.
    EXPECT_EQ(manager_->getLoadedToNumberWithThreadId(id), safe ? 5 : 0);
    manager_->addActiveThreadId(id);
    ZuThreadManager::getThreadColorWithId(id);
    // Whether the load succeeds is left open; it must only call back, so no id may leave the
    // caller waiting.
    EXPECT_NE(loadRange(id, 1, 1), "no answer");
  }
  // Checked after the loop, so it covers the effects of all the calls for all the ids.
  EXPECT_EQ(hostile.lostTargets(), "");

  signIn();
  // Fills the item files, the user infos and the loaded-to number first; otherwise the checks for
  // empty stores below would prove little.
  EXPECT_EQ(loadNew(kSupport), "1+ 2+ 3+ | 3");
  manager_->addActiveThreadId(kSupport);
  // A static call, yet the existing manager sees the result at once: its loaded-to number is back
  // at 0 and its cached items are gone.
  ZuThreadManager::removeThreadStores();
  EXPECT_EQ(manager_->getLoadedToNumberWithThreadId(kSupport), 0);
  EXPECT_TRUE(manager_->loadLastCachedItemsWithThreadIdItemCount(kSupport, 20).empty());
  EXPECT_FALSE(ZuThreadManager::getThreadItemStoreWithThreadId(kSupport)->hasAnyFile());
  EXPECT_FALSE(ZuFiles("ActiveThreadIds", 1).hasAnyFile());
  EXPECT_FALSE(ZuFiles("ThreadUserInfo", 1).hasAnyFile());
}

}  // namespace
