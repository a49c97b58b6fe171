// Posting answers and the outbox against the demo organisation on loopback:
// the Post's fields, entries sent oldest first one at a time with the
// signature each was added with, failures recorded and retried on the
// virtual clock, entries surviving a restart.
#include "documents/internal/ZuDocumentOutbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuHistoricDocument.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

using Answers = ZuDocumentManager::InputAnswers;
using namespace std::chrono_literals;

// Ids of documents for which the demo organisation accepts a Post; with "{unknown}" the first test
// gets a fault instead.
const char* const kIncident = "{00000000-0000-0000-0001-000000000004}";
const char* const kWelcome = "{00000000-0000-0000-0001-000000000001}";

// A value of nullopt means no value at all, an empty text means a value that is blank. The Post
// leaves both out, but record values keep a blank one inside a list item, so tests must choose
// between them with care.
std::shared_ptr<ZuDocumentElementInputAnswer> answer(std::string code, std::optional<std::string> value,
                                                     ZuDocumentElementInputAnswer::Answers values = {}) {
  auto made = std::make_shared<ZuDocumentElementInputAnswer>(std::move(code), 1, 0, 0, 5, "", nullptr, nullptr);
  made->setInputAnswerValue(std::move(value));
  made->setInputAnswerValues(std::move(values));
  return made;
}

// A video answer changed on the device: its bytes wait for the record.
std::shared_ptr<ZuDocumentElementInputAnswer> clip() {
  auto made = std::make_shared<ZuDocumentElementInputAnswer>("Clip", 1, 0, 0, 13, "", nullptr, nullptr);
  made->setInputAnswerValueAsData(Bytes{'m', 'p', '4'});
  // The descriptor must fit the bytes above: binarysize 3 is the length of "mp4". Its id {c1}
  // turns up in the upload without braces.
  made->setInputAnswerBinaryValue("binaryid:{c1},binarysize:3,binaryversion:1");
  made->setInputAnswerBinaryIsDirty(true);
  return made;
}

// A list answer with two items, each holding answers.
std::shared_ptr<ZuDocumentElementInputAnswer> parts() {
  // The item codes I1 and I2 do not reach the server, which gets the items' numbers instead. The
  // blank "Empty" answer is there to show where blanks are dropped and where they are kept.
  return answer("Parts", std::nullopt,
                {answer("I1", std::nullopt, {answer("Part", "Wheel"), answer("Empty", "")}),
                 answer("I2", std::nullopt, {answer("Part", "Bell")})});
}

// The record id decides the route through the outbox: left empty, the answers go out as a Post
// that makes a new record; with an id such as "{B2}" they go out as a Set that changes that
// record.
std::shared_ptr<ZuDocument> form(std::string folderDocumentId, std::string recordId = "") {
  auto document = std::make_shared<ZuDocument>(std::move(folderDocumentId), "INCIDENT", "{F1}", "", "Incident", "Form",
                                               3, std::chrono::system_clock::time_point{},
                                               std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 2);
  document->setFolderDocumentObjectId(std::move(recordId));
  return document;
}

// Gives nullopt both when the element is missing and when it has no value, so a test using this
// cannot tell the two apart.
std::optional<std::string> field(ZuClass& record, const char* name) {
  if (!record.hasElement(name)) return std::nullopt;
  auto value = record.attribute(name)->optionalValue();
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// "code=value{...}" of a property value list, as the server received it.
std::string entriesOf(ZuClass& owner) {
  std::string out;
  // An owner without the list ends the recursion with an empty text, which is also what a Post
  // without answers gives.
  if (!owner.hasElement("DocumentPropertyValues")) return out;
  for (const auto& entry : owner.list("DocumentPropertyValues")->items()) {
    if (!out.empty()) out += " ";
    // A "?" marks an entry that arrived without a code, so that it shows in the comparison. Two
    // list items with one answer each read "Parts{0{Part=Wheel} 1{Part=Bell}}".
    out += field(*entry, "DocumentPropertyCode").value_or("?");
    if (auto value = field(*entry, "DocumentPropertyValue")) out += "=" + *value;
    std::string nested = entriesOf(*entry);
    if (!nested.empty()) out += "{" + nested + "}";
  }
  return out;
}

// Writes the app's own values in the notation of entriesOf, so the two can be compared by eye. A
// value that is present but blank still gets its "=", which is why a list reads "Parts={...}" here
// and "Parts{...}" as the server received it.
std::string valuesOf(const ZuDocumentManager::PropertyValues& values) {
  std::string out;
  for (const auto& value : values) {
    if (!out.empty()) out += " ";
    out += value->documentPropertyCode();
    if (value->documentPropertyValue()) out += "=" + *value->documentPropertyValue();
    if (!value->documentPropertyValues().empty()) out += "{" + valuesOf(value->documentPropertyValues()) + "}";
  }
  return out;
}

// Observes RefreshInboxOutboxDrafts. The tests use the count to tell a failure that changed an
// entry on disk from a repeated one that did not.
struct Counter {
  void heard(const NSNotification&) { ++count; }
  int count = 0;
};

class ZuDocumentOutboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo has to run before its address is read for the library on the next line; a start
    // that returns 0 ends the set-up here.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    // The store gets no file manager; the outbox tests do without one.
    store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
    // A request that starts to wait wakes the loop, so that runUntil sees it.
    demo_.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
    NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(refreshes_, &Counter::heard,
                                                                         "RefreshInboxOutboxDrafts");
  }

  // Built anew from everything received since the test began, so indexes count from the first
  // Post. Refused and dropped Posts are in the list too, which makes its size the number of
  // attempts, not of deliveries.
  std::vector<std::shared_ptr<ZuClass>> posts() const {
    std::vector<std::shared_ptr<ZuClass>> found;
    for (const auto& request : demo_.received()) {
      if (request.operation == "Post") found.push_back(request.message);
    }
    return found;
  }
  // The folder document ids of the posts received, in order.
  std::string postedIds() const {
    std::string ids;
    for (const auto& post : posts()) ids += (ids.empty() ? "" : ",") + field(*post, "FolderDocumentId").value_or("");
    return ids;
  }
  // Waits until the outbox has nothing in flight.
  bool idle() {
    // Nothing in flight does not mean nothing left: an entry that failed and waits for its retry
    // counts as idle too. Tests that need an empty outbox check getOutboxDocuments as well.
    return env_.runUntil([&] { return !store_->outboxSending(); });
  }

  // Members are destroyed in reverse order, so the store goes first and the library, the demo, the
  // home folder and the task environment outlive it. Keep the environment at the top.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> store_;
  std::shared_ptr<Counter> refreshes_ = std::make_shared<Counter>();
};

TEST_F(ZuDocumentOutboxTest, PostsTheAnswersWithValuesAndItsHeader) {
  std::optional<std::string> recordId;
  std::optional<ZuException> failure;
  bool answered = false;
  // Covers the cases a value can be in: filled, blank, absent, and a list with items. The callback
  // writes to locals by reference, so the test has to wait for it before it ends.
  store_->setDocumentElementInputAnswersWithAnswersFolderDocumentIdOnSetDocumentElementInputAnswers(
      {answer("Name", "Ann"), answer("Blank", ""), answer("None", std::nullopt), parts()}, kIncident,
      [&](const auto& id, const auto& error) {
        recordId = id;
        failure = error;
        answered = true;
      });
  ASSERT_TRUE(env_.runUntil([&] { return answered; }));
  EXPECT_FALSE(failure);
  ASSERT_TRUE(recordId);
  EXPECT_EQ(recordId->rfind("{post-", 0), 0u);
  ASSERT_EQ(posts().size(), 1u);
  ZuClass& post = *posts().front();
  EXPECT_EQ(entriesOf(post), "Name=Ann Parts{0{Part=Wheel} 1{Part=Bell}}")
      << "empty answers are left out; items are numbered from 0";
  EXPECT_EQ(field(post, "OrganisationCode"), "DEMO");
  EXPECT_FALSE(field(post, "FolderDocumentObjectSignature").value_or("").empty());
  // A missing field is read as "nan", which equals nothing, so the check fails instead of passing
  // for a latitude that was never sent.
  EXPECT_EQ(std::stod(field(post, "LocationLatitude").value_or("nan")), 0.0) << "no location";

  // The same answers as record values number the items from 1.
  EXPECT_EQ(valuesOf(ZuDocumentManager::getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(
                {answer("Name", "Ann"), answer("Blank", ""), parts()})),
            "Name=Ann Parts={1{Part=Wheel Empty=} 2{Part=Bell}}");

  // Must be reset, or the wait below would end at once on the first answer's true and the checks
  // would look at its results. The callback overwrites both the id and the error, so the old
  // record id is cleared too.
  answered = false;
  store_->setDocumentElementInputAnswersWithAnswersFolderDocumentIdOnSetDocumentElementInputAnswers(
      {}, "{unknown}", [&](const auto& id, const auto& error) {
        recordId = id;
        failure = error;
        answered = true;
      });
  ASSERT_TRUE(env_.runUntil([&] { return answered; }));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->name(), "UnknownFolderDocument");
  EXPECT_FALSE(recordId);
  EXPECT_EQ(entriesOf(*posts().back()), "") << "a post without answers still goes out";
}

TEST_F(ZuDocumentOutboxTest, EntriesWithoutFailureGoFirstThenTheFailed) {
  // Only the first Post is refused; from the second on the demo accepts them.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
  auto older = form(kWelcome);
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann")}, older);
  ASSERT_TRUE(idle());
  ASSERT_EQ(store_->getOutboxDocuments().size(), 1u);
  EXPECT_EQ(store_->getOutboxDocuments().front()->sendException()->name(), "Rejected");
  // The one refresh belongs to the failure recorded on the entry.
  EXPECT_EQ(refreshes_->count, 1);

  // Moves the clock so that the second entry is clearly newer than the first. Its going first is
  // then due to the other's failure and not to age.
  env_.advanceClock(1s);
  demo_.holdReplies();
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Bob")}, form(kIncident));
  // By the Post itself: the library's own requests may be held beside it.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("Post") == 2; }));
  store_->checkOutboxQueue();  // in flight: nothing more is sent
  demo_.releaseReplies();
  // The clock is not moved here, so the failed entry follows straight after the newer one is
  // delivered and does not wait for its 300 second retry. The three Posts are Ann refused, Bob,
  // then Ann again.
  ASSERT_TRUE(env_.runUntil([&] { return posts().size() == 3 && !store_->outboxSending(); }));
  EXPECT_EQ(postedIds(), std::string(kWelcome) + "," + kIncident + "," + kWelcome)
      << "the newer entry without failure first, then the failed one";
  EXPECT_EQ(entriesOf(*posts()[1]), "Name=Bob");
  EXPECT_TRUE(store_->getOutboxDocuments().empty());
  EXPECT_EQ(ZuDocumentManager::getOutboxDocumentCount(), 0u);
  // A folder that cannot be listed is read as one holding "left", so that it fails the check
  // instead of passing for an empty one.
  EXPECT_FALSE(ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(older->answerStoreIdentifier())
                   .contentsOfFolder()
                   .value_or(std::vector<std::string>{"left"})
                   .size())
      << "a delivered entry's answers go with it";
}

TEST_F(ZuDocumentOutboxTest, EntriesAddedOfflineGoOldestFirstEachWithOneSignature) {
  // Two drops cover Ann's first attempt and the one that adding Bob sets off. Ten seconds later
  // Ann gets through and Bob follows, four Posts in all. A lost connection, unlike a rejection,
  // does not put an entry behind those without failure.
  demo_.failNext("Post", 2, ZuDevServer::Response::drop());
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann")}, form(kWelcome));
  ASSERT_TRUE(idle());
  env_.advanceClock(1s);
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Bob")}, form(kIncident));
  ASSERT_TRUE(idle());
  env_.fastForwardBy(10s);
  ASSERT_TRUE(env_.runUntil([&] { return store_->getOutboxDocuments().empty() && !store_->outboxSending(); }));
  EXPECT_EQ(postedIds(), std::string(kWelcome) + "," + kWelcome + "," + kWelcome + "," + kIncident)
      << "the older entry is tried again before the newer one";
  // Four Posts carry two signatures: one shared by Ann's three attempts and one for Bob. An
  // attempt signed afresh would make the set larger.
  std::set<std::string> signatures;
  for (const auto& post : posts()) signatures.insert(field(*post, "FolderDocumentObjectSignature").value_or(""));
  EXPECT_EQ(signatures.size(), 2u) << "every attempt of an entry carries the signature it was added with";
}

TEST_F(ZuDocumentOutboxTest, RejectionsAreRetriedTwiceAfter300Seconds) {
  demo_.failNext("Post", 3, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann")}, form(kIncident));
  ASSERT_TRUE(idle());
  // The count goes up by 2 with each rejection in this test: 2 after the first, then 4, then 6, at
  // which no further retry is set.
  EXPECT_EQ(store_->outboxTryCount(), 2);
  for (int attempt = 2; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    env_.fastForwardBy(299s);
    EXPECT_EQ(posts().size(), static_cast<std::size_t>(attempt - 1)) << "not before 300 s";
    env_.fastForwardBy(1s);
    // The retry starts on the virtual clock, but the Post itself travels over loopback, so moving
    // the clock is not enough and the test has to wait for it to arrive.
    ASSERT_TRUE(env_.runUntil([&] { return posts().size() == static_cast<std::size_t>(attempt); }));
    ASSERT_TRUE(idle());
  }
  EXPECT_EQ(store_->outboxTryCount(), 6);
  // Three times the retry interval, enough for a retry left by mistake to show.
  env_.fastForwardBy(900s);
  EXPECT_EQ(posts().size(), 3u) << "no retry after the third rejection";
  EXPECT_EQ(store_->getOutboxDocuments().size(), 1u) << "the entry stays until a later check";

  store_->checkOutboxQueue();  // as the return to the foreground does
  ASSERT_TRUE(env_.runUntil([&] { return posts().size() == 4 && !store_->outboxSending(); }));
  EXPECT_TRUE(store_->getOutboxDocuments().empty());
  // The delivery sets the count back, so a later entry starts with its full number of retries.
  EXPECT_EQ(store_->outboxTryCount(), 0);
}

TEST_F(ZuDocumentOutboxTest, ConnectionFailuresAreRetriedAfter10SecondsWithoutEnd) {
  constexpr int kDrops = 4;  // more than the three attempts a rejection gets
  demo_.failNext("Post", kDrops, ZuDevServer::Response::drop());
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann")}, form(kIncident));
  ASSERT_TRUE(idle());
  // Attempts 2 to 4 are dropped again and the fifth is delivered, so the checks at the top of the
  // loop always find the entry still there.
  for (int attempt = 2; attempt <= kDrops + 1; ++attempt) {
    SCOPED_TRACE(attempt);
    auto entry = store_->getOutboxDocuments().front();
    EXPECT_TRUE(entry->isSendExceptionRelatedToConnectionIssues()) << "recorded on disk";
    // Lost connections do not count as tries, which is why these retries have no end. If they did,
    // a long time offline would use up the attempts meant for rejections.
    EXPECT_EQ(store_->outboxTryCount(), 0);
    env_.fastForwardBy(9900ms);
    EXPECT_EQ(posts().size(), static_cast<std::size_t>(attempt - 1));
    env_.fastForwardBy(100ms);
    ASSERT_TRUE(env_.runUntil([&] { return posts().size() == static_cast<std::size_t>(attempt); }));
    ASSERT_TRUE(idle());
  }
  EXPECT_TRUE(store_->getOutboxDocuments().empty());
}

TEST_F(ZuDocumentOutboxTest, OfflineTheOutboxKeepsOneRetryHoweverManyEntriesWait) {
  // More drops than the test can use up, so the demo stays unreachable until the count is set to 0
  // further down.
  demo_.failNext("Post", 1000, ZuDevServer::Response::drop());
  // A form every 3 s, each send failing before the next form: each new
  // entry tries the oldest at once.
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", name)}, form(kIncident));
    ASSERT_TRUE(idle());
    env_.fastForwardBy(3s);
  }
  ASSERT_EQ(posts().size(), 5u) << "one attempt per form added";
  // The later failures repeat what the oldest entry already has on record. Writing it again would
  // refresh the lists at each attempt while offline.
  EXPECT_EQ(refreshes_->count, 1) << "only the first failure changed an entry on disk";
  // One round every 10 s from the last attempt, each trying the oldest
  // entry only.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    // The last form was added at 12 s and the loop above ended at 15 s. The retry is due 10 s
    // after that attempt, at 22 s: 6.9 s more gives 21.9, and 0.1 s reaches it. The 3 s at the end
    // of a round restore the same distance for the next one.
    env_.fastForwardBy(6900ms);
    EXPECT_EQ(posts().size(), static_cast<std::size_t>(4 + round));
    env_.fastForwardBy(100ms);
    ASSERT_TRUE(env_.runUntil([&] { return posts().size() == static_cast<std::size_t>(5 + round); }));
    ASSERT_TRUE(idle());
    env_.fastForwardBy(3s);
  }
  for (const auto& post : posts()) EXPECT_EQ(entriesOf(*post), "Name=A") << "the oldest goes first, alone";

  // Back online, the next round delivers them all in order, one after another.
  demo_.failNext("Post", 0, ZuDevServer::Response::drop());
  // Three of the ten seconds since the last attempt passed at the end of the last round, so 7 s
  // reach the next retry.
  env_.fastForwardBy(7s);
  ASSERT_TRUE(env_.runUntil([&] { return store_->getOutboxDocuments().empty() && !store_->outboxSending(); }));
  std::string sent;
  // The first eight Posts are dropped attempts, five from adding and three from the rounds. The
  // last five are the deliveries.
  for (std::size_t each = posts().size() - 5; each < posts().size(); ++each) sent += entriesOf(*posts()[each]) + ",";
  EXPECT_EQ(sent, "Name=A,Name=B,Name=C,Name=D,Name=E,");
  // The dropped Posts made no record at the demo, so the count is that of the forms and not of the
  // attempts.
  EXPECT_EQ(demo_.postedRecordCount(), 5u);
  const std::size_t delivered = posts().size();
  env_.fastForwardBy(600s);
  EXPECT_EQ(posts().size(), delivered) << "no retry is left over";
}

TEST_F(ZuDocumentOutboxTest, EntriesSurviveARestartAndAreSentTenSecondsAfterTheStoreIsBuilt) {
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
  auto document = form(kIncident);
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann")}, document);
  ASSERT_TRUE(idle());
  // The old store must be gone before the new one is built, or two stores would work on the same
  // outbox folder and the first one's 300 second retry would still be running.
  store_.reset();  // the app ends; its retry timer goes with the store

  store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
  auto entries = store_->getOutboxDocuments();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front()->sendException()->name(), "Rejected") << "the recorded failure is kept";
  store_->scheduleFirstOutboxCheck();
  // The first check after a start comes after 10 s even though the entry's recorded failure is a
  // rejection, for which a running store waits 300 s.
  env_.fastForwardBy(9900ms);
  EXPECT_EQ(posts().size(), 1u);
  env_.fastForwardBy(100ms);
  ASSERT_TRUE(env_.runUntil([&] { return store_->getOutboxDocuments().empty(); }));
  EXPECT_EQ(entriesOf(*posts().back()), "Name=Ann");
}

TEST_F(ZuDocumentOutboxTest, AddingAnOutboxedDocumentAgainReplacesItsEntry) {
  // Held replies keep Ann's entry in the outbox; were it delivered, the second add would have
  // nothing to replace.
  demo_.holdReplies();
  // An answer store without an identifier is the form's draft; with an identifier, as near the end
  // of this test, it holds the answers of one outbox entry.
  auto draft = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      kWelcome, std::nullopt, store_);
  draft->addAnswer(answer("Draft", "x"));
  auto document = form(kWelcome);
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann")}, document);
  EXPECT_TRUE(draft->getAnswers().empty()) << "the draft answers went to the outbox";
  // Copied, because the next add gives the same document a new identifier. It begins with the
  // folder document's id without braces and an underscore; for a changed record the record's id
  // follows.
  const std::string first = document->answerStoreIdentifier();
  EXPECT_EQ(first.rfind("00000000-0000-0000-0001-000000000001_", 0), 0u);

  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Bob")}, document);
  const std::string second = document->answerStoreIdentifier();
  EXPECT_NE(second, first);
  auto entries = store_->getOutboxDocuments();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front()->answerStoreIdentifier(), second);
  // The answers of the replaced entry go together with it. Left behind, they would stay on disk
  // with no entry pointing to them.
  EXPECT_TRUE(ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(first).contentsOfFolder()->empty());
  auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      kWelcome, second, store_);
  ASSERT_EQ(answers->getAnswers().size(), 1u);
  EXPECT_EQ(answers->getAnswers().front()->inputAnswerValue(), "Bob");
  demo_.releaseReplies();
}

TEST_F(ZuDocumentOutboxTest, TheOrderKeptBetweenSendsFollowsAddsFailuresAndRemovals) {
  // A is refused once, so it starts as a failed entry behind the four added next.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "A")}, form(kIncident));
  ASSERT_TRUE(idle());
  demo_.holdReplies();
  std::vector<std::string> identifiers;
  for (const char* name : {"B", "C", "D", "E"}) {
    env_.advanceClock(1s);
    auto document = form(kIncident);
    store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", name)}, document);
    // B has index 0, C 1, D 2 and E 3; A is not in this list. The two removals below therefore hit
    // C and D.
    identifiers.push_back(document->answerStoreIdentifier());
  }
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("Post") == 2; }));
  // While B is in flight, C is deleted from the list and D's file goes
  // behind the store's back.
  ASSERT_TRUE(store_->removeFromOutboxWithAnswersFileName(identifiers[1]));
  // Removed straight from the folder, so the store's order between sends can still name D. The
  // send must pass over an entry whose file is gone and go on to E.
  ASSERT_TRUE(ZuFiles("OutboxDocuments", 1).removeFile(identifiers[2]));
  demo_.releaseReplies();
  ASSERT_TRUE(env_.runUntil([&] { return posts().size() == 4 && !store_->outboxSending(); }));
  std::string sent;
  for (const auto& post : posts()) sent += (sent.empty() ? "" : ",") + entriesOf(*post);
  // A's first attempt is refused, B was in flight when the others were removed, E is the one left
  // without failure, and A gets its second attempt last.
  EXPECT_EQ(sent, "Name=A,Name=B,Name=E,Name=A")
      << "the failed entry goes once none without failure is left; removed entries never";
  EXPECT_TRUE(store_->getOutboxDocuments().empty());
}

TEST_F(ZuDocumentOutboxTest, RecordEntriesChangeTheRecordWithTheNewestWinning) {
  // Three refusals use up the attempts, so that the same limit can be seen for Set as for Post.
  demo_.failNext("Set", 3, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann"), parts()},
                                                                    form(kIncident, "{B2}"));
  // Checked before the loop runs: the entry, with the record's id in its identifier, is on disk by
  // the time the add returns.
  EXPECT_EQ(store_->getOutboxDocuments().front()->answerStoreIdentifier().find("00000000-0000-0000-0001-000000000004_B2_"),
            0u);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(posts().empty()) << "a record is changed, not posted";
  auto set = demo_.lastReceived("Set");
  ASSERT_TRUE(set);
  EXPECT_EQ(field(*set, "FolderDocumentObjectId"), "{B2}");
  EXPECT_FALSE(field(*set, "DocumentVersionNumber")) << "version -1: no version, the newest change wins";
  EXPECT_EQ(entriesOf(*set), "Name=Ann Parts{1{Part=Wheel} 2{Part=Bell}}") << "items numbered from 1";
  EXPECT_EQ(store_->outboxTryCount(), 2);
  // The try count shows the attempts here, since posts() does not list Set requests. It stays at 2
  // and then at 4 until the full 300 s have passed.
  for (int counter : {4, 6}) {
    SCOPED_TRACE(counter);
    env_.fastForwardBy(299s);
    EXPECT_EQ(store_->outboxTryCount(), counter - 2) << "not before 300 s";
    env_.fastForwardBy(1s);
    ASSERT_TRUE(idle());
    EXPECT_EQ(store_->outboxTryCount(), counter);
  }
  env_.fastForwardBy(900s);
  EXPECT_EQ(store_->outboxTryCount(), 6) << "no retry after the third rejection";
  ASSERT_EQ(store_->getOutboxDocuments().size(), 1u);
  EXPECT_EQ(store_->getOutboxDocuments().front()->sendException()->name(), "Rejected");
}

TEST_F(ZuDocumentOutboxTest, ADeliveredFormIsKeptInTheHistoryWhenTheBuildSaysSo) {
  ZuTestBundle bundle;
  bundle.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"}, true);
  // A form opened from the history carries the record's id and answer folder.
  auto saved =
      store_
          ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
              std::nullopt, ZuHistoricDocument::kSaved, form(kIncident), std::nullopt, {answer("Name", "Draft")});
  // The id of the history record and the identifier of its answers tie this form to the saved one,
  // and the delivery then updates that record. The form for kWelcome below has neither and gets a
  // new record.
  auto reopened = form(kIncident);
  reopened->setHistoricDocumentId(saved->historicDocumentId());
  reopened->setAnswerStoreIdentifier(saved->answerStoreIdentifier());
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Sent")}, reopened);
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "New")}, form(kWelcome));
  ASSERT_TRUE(env_.runUntil([&] { return store_->getOutboxDocuments().empty() && !store_->outboxSending(); }));

  auto history = store_->getHistoricDocuments();
  ASSERT_EQ(history.size(), 2u) << "the reopened record updated, one new record";
  auto updated = store_->getHistoricDocumentWithHistoricDocumentId(saved->historicDocumentId());
  EXPECT_EQ(updated->state(), ZuHistoricDocument::kSent);
  EXPECT_EQ(updated->folderDocumentObjectId().value_or("").rfind("{post-", 0), 0u) << "the record the post made";
  // The record's answers are now those that were sent; the "Draft" value saved with it earlier has
  // been replaced.
  auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      kIncident, updated->answerStoreIdentifier(), store_);
  ASSERT_EQ(answers->getAnswers().size(), 1u);
  EXPECT_EQ(answers->getAnswers().front()->inputAnswerValue(), "Sent");
}

TEST_F(ZuDocumentOutboxTest, ADeliveredVideoKeepsItsBytesUntilTheServerTookTheUpload) {
  ZuTestBundle bundle;
  bundle.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
  bundle.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"}, true);
  // The Post succeeds and the upload of the video fails once, which leaves a form that is
  // delivered but not finished.
  demo_.failNext("PutWebDocument", 1, ZuDevServer::Response::httpStatus(500, "busy"));
  store_->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer("Name", "Ann"), clip()}, form(kIncident));
  ASSERT_TRUE(idle());
  ASSERT_EQ(posts().size(), 1u);
  auto upload = demo_.lastReceived("PutWebDocument");
  ASSERT_TRUE(upload) << "one upload for the delivered entry";
  EXPECT_EQ(field(*upload, "ApplicationCode"), library_->applicationCode());
  // The upload names the record that the Post made, without braces, so it cannot start before the
  // Post has been answered.
  EXPECT_EQ(field(*upload, "FolderDocumentObjectId"), "post-1") << "the record the post made";
  EXPECT_EQ(field(*upload, "FolderDocumentObjectBinaryId"), "c1");
  EXPECT_EQ(field(*upload, "FolderDocumentObjectBinaryCode"), "Clip");
  EXPECT_TRUE(demo_.uploads().empty()) << "refused with status 500";

  auto pending = store_->getOutboxDocuments();
  ASSERT_EQ(pending.size(), 1u) << "the entry waits for its upload";
  // This mark lets the retry do the upload alone. Without it the entry would look unsent and the
  // form would be posted a second time.
  EXPECT_TRUE(pending.front()->outboxDelivered());
  EXPECT_EQ(pending.front()->sendException()->name(), "UploadFailed");
  auto kept = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
                  kIncident, pending.front()->answerStoreIdentifier(), store_)
                  ->getAnswerWithPropertyTypeCode("Clip");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->inputAnswerValueAsData(), (Bytes{'m', 'p', '4'})) << "the bytes are still on disk";
  EXPECT_TRUE(store_->getHistoricDocuments().empty()) << "not Sent before the upload";

  env_.fastForwardBy(299s);
  EXPECT_TRUE(demo_.uploads().empty()) << "retried as a refused send is, after 300 s";
  env_.fastForwardBy(1s);
  ASSERT_TRUE(env_.runUntil([&] { return store_->getOutboxDocuments().empty() && !store_->outboxSending(); }));
  ASSERT_EQ(demo_.uploads().size(), 1u);
  EXPECT_EQ(demo_.uploads().front().contentType, "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(demo_.uploads().front().data, (Bytes{'m', 'p', '4'}));
  EXPECT_EQ(posts().size(), 1u) << "the form is not posted again";
  // The record appears in the history once the upload is through, already in the state Sent.
  auto history = store_->getHistoricDocuments();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.front()->state(), ZuHistoricDocument::kSent);
}

// ---- Crashes and full disks
//
// Each row ends the process (or fails the write as a full disk does) at the
// k-th change the file layer makes while a form is sent, then restarts: the
// stores are built again from disk and the outbox runs until it is empty.
// The form must then be complete in its draft, or received by the demo
// exactly once with all its values; never "{}", never part, never twice.

// One life of the app: a fresh home, a fresh demo organisation and stores.
struct AppLife {
  AppLife() {
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // start is recorded and the set-up goes on.
    EXPECT_NE(demo.start(), 0);
    library = MapDemoLibrary::on(demo.server().address());
    store = std::make_shared<ZuDocumentManager>(library, nullptr, "DEMO");
  }
  // The app ends where it is and starts again from what is on disk.
  void restart() {
    // The old store goes while the faults are still in place, so whatever it does while ending
    // meets them too. They are lifted before the new store reads the disk. The demo and the home
    // folder stay, which is what lets a test count deliveries across the restart.
    store.reset();
    ZuEnvironment::current()->fileFaults.set(nullptr);
    store = std::make_shared<ZuDocumentManager>(library, nullptr, "DEMO");
    store->scheduleFirstOutboxCheck();
  }
  // Holds the Posts from before and after a restart, since the demo lives through it.
  std::vector<std::shared_ptr<ZuClass>> posts() const {
    std::vector<std::shared_ptr<ZuClass>> found;
    for (const auto& request : demo.received()) {
      if (request.operation == "Post") found.push_back(request.message);
    }
    return found;
  }

  // The home folder and the demo are declared before the library and the store and so outlive
  // them. A new AppLife therefore starts with no entries and no records from the run before.
  ZuTestHome home;
  ZuDemoOrganisation demo{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library;
  std::shared_ptr<ZuDocumentManager> store;
};

// The ways a form can leave the app, each with its own series of file changes. Whether a history
// is kept is not set by the route's run but by the test, from the route's value, before it starts.
enum class Route {
  kSend,
  kSendWithHistory,
  kReAddOfRejected,
  kVideoSend,
  kVideoSendFirstUploadRefused,
  kSendAfterTwoConnectionLosses
};

const char* routeName(Route route) {
  switch (route) {
    case Route::kSend:
      return "send";
    case Route::kSendWithHistory:
      return "send with history";
    case Route::kReAddOfRejected:
      return "re-add of a rejected entry";
    case Route::kVideoSend:
      return "video send and upload";
    case Route::kVideoSendFirstUploadRefused:
      return "video send, upload refused once";
    case Route::kSendAfterTwoConnectionLosses:
      return "send after two connection losses";
  }
  return "";
}

bool hasVideo(Route route) { return route == Route::kVideoSend || route == Route::kVideoSendFirstUploadRefused; }

// "code=value" of each answer; a video's bytes as "code=<bytes>".
std::string answersText(const Answers& answers) {
  std::string out;
  for (const auto& each : answers) {
    std::string value = each->inputAnswerValue().value_or("");
    // The bytes take the place of the descriptor, so a draft that kept the descriptor but lost the
    // bytes differs from a whole one, which reads "Clip=<mp4>".
    if (const auto& data = each->inputAnswerValueAsData()) value = "<" + std::string(data->begin(), data->end()) + ">";
    out += (out.empty() ? "" : " ") + each->inputAnswerTypeCode() + "=" + value;
  }
  return out;
}

// The document store's folders in the caches: not the library's ("Map..."),
// which it writes when its own replies arrive.
bool documentStoreOnly(const std::string& path) {
  // The filter keeps the numbering of changes the same from run to run: change k must be the same
  // write in the counting run and in the run that breaks it. The test for the prefix comes first,
  // so substr is not reached with a shorter path.
  const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
  return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map");
}

class ZuDocumentOutboxFaultTest : public ::testing::Test {
 protected:
  // Runs the route in `life` with `faults` installed once the form is ready
  // to go.
  void runRoute(Route route, AppLife& life, const std::shared_ptr<ZuFileFaults>& faults) {
    // The draft is written before the faults are installed, so its own changes are not counted and
    // a route always starts from a whole form.
    auto draft = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
        kIncident, std::nullopt, life.store);
    draft->addAnswer(answer("Name", "Ann"));
    draft->addAnswer(answer("Weight", "72"));
    if (hasVideo(route)) {
      draft->addAnswer(clip());
      bundle_.setObjectForInfoDictionaryKey("DefaultServer", life.demo.server().address());
    }
    if (route == Route::kVideoSendFirstUploadRefused) {
      life.demo.failNext("PutWebDocument", 1, ZuDevServer::Response::httpStatus(500, "busy"));
    }
    // The second loss repeats the failure the first recorded.
    if (route == Route::kSendAfterTwoConnectionLosses) life.demo.failNext("Post", 2, ZuDevServer::Response::drop());
    std::shared_ptr<ZuDocument> document = form(kIncident);
    Answers answers = draft->getAnswers();
    if (route == Route::kReAddOfRejected) {
      life.demo.failNext("Post", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
      life.store->addDocumentElementInputAnswersToOutboxWithAnswersDocument(answers, document);
      EXPECT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
      // Taken from the outbox, the document carries its entry's identifier, and the add below
      // replaces that entry. The first add had to be refused for there to be one. The new answers
      // let a Post of the replacement be told from the old one.
      document = life.store->getOutboxDocuments().front();
      answers = {answer("Name", "Bob"), answer("Weight", "80")};
    }
    // From here on changes are counted, so change 1 is the first one made by the add itself.
    ZuEnvironment::current()->fileFaults.set(faults);
    life.store->addDocumentElementInputAnswersToOutboxWithAnswersDocument(answers, document);
    EXPECT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
    // The retries, the delivery among them, under the faults too.
    for (int round = 0; route == Route::kSendAfterTwoConnectionLosses && round < 2; ++round) {
      // Two rounds of 10 s: the first retry meets the second drop, the next one delivers the form.
      env_.fastForwardBy(10s);
      EXPECT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
    }
  }

  // Lets the outbox run until it is empty.
  void drain(AppLife& life) {
    // Rounds long enough for a refused upload's retry.
    for (int round = 0; round < 6 && !life.store->getOutboxDocuments().empty(); ++round) {
      // Six rounds of 300 s at most, and fewer when the outbox empties sooner. 300 s is the wait
      // after a refusal, and longer than the 10 s after a lost connection.
      env_.fastForwardBy(300s);
      ASSERT_TRUE(env_.runUntil([&] { return !life.store->outboxSending(); }));
    }
    EXPECT_TRUE(life.store->getOutboxDocuments().empty());
  }
  void restartAndDrain(AppLife& life) {
    life.restart();
    drain(life);
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
};

TEST_F(ZuDocumentOutboxFaultTest, AFormIsNeverLostNorSentTwiceNorInPart) {
  // The texts a Post may have, for the first answers and for those of the re-add. The video's text
  // is added from the run without faults, since its descriptor is not spelled out here.
  std::set<std::string> complete = {"Name=Ann Weight=72", "Name=Bob Weight=80"};
  for (Route route : {Route::kSend, Route::kSendWithHistory, Route::kReAddOfRejected, Route::kVideoSend,
                      Route::kVideoSendFirstUploadRefused, Route::kSendAfterTwoConnectionLosses}) {
    bundle_.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"},
                            route != Route::kSend && route != Route::kReAddOfRejected);
    std::int64_t changes = 0;
    std::string drafted = "Name=Ann Weight=72";
    {
      AppLife life;
      // Changes are numbered from 1, so the 0 given here matches none and this run just counts
      // them.
      auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail, documentStoreOnly);
      runRoute(route, life, counter);
      changes = counter->changeCount();
      ZuEnvironment::current()->fileFaults.set(nullptr);
      // The form as a run without faults posts it (a video's descriptor).
      if (hasVideo(route)) {
        ASSERT_EQ(life.posts().size(), 1u);
        complete.insert(entriesOf(*life.posts().front()));
        // The draft gives its answers with Clip first, although it was added last, so the expected
        // text has it there.
        drafted = "Clip=<mp4> Name=Ann Weight=72";
      }
    }
    // Without this check a filter that matched no path would leave the loop below with nothing to
    // do, and the test would pass having tried nothing.
    ASSERT_GE(changes, 5) << routeName(route);
    for (std::int64_t k = 1; k <= changes; ++k) {
      for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
        SCOPED_TRACE(std::string(routeName(route)) + (fault == ZuFileFaults::Fault::kStop ? ", ended" : ", full") +
                     " at change " + std::to_string(k) + " of " + std::to_string(changes));
        AppLife life;
        // A new fault object for each run: its count starts at 0 and change k is the one that ends
        // the process or fails.
        auto faults = std::make_shared<ZuFileFaults>(k, fault, documentStoreOnly);
        runRoute(route, life, faults);
        const auto paths = faults->changedPaths();
        // Change k is at index k - 1. A run that is broken early can take another way and make
        // fewer changes than the counting run, so the index is checked first.
        SCOPED_TRACE("the change: " + (static_cast<std::size_t>(k) <= paths.size()
                                            ? paths[static_cast<std::size_t>(k - 1)]
                                            : std::string("none, the route made fewer")));
        std::size_t postsBeforeRestart = 0;
        if (fault == ZuFileFaults::Fault::kFail) {
          // The app goes on after the full disk: the outbox tries again from
          // the order it keeps between sends, with nothing left for a restart.
          ZuEnvironment::current()->fileFaults.set(nullptr);
          // Here the same store has to recover by itself. The number of Posts is kept so that the
          // restart can be shown to send nothing more.
          drain(life);
          postsBeforeRestart = life.posts().size();
        }
        // After kStop this is the first chance to send again; after kFail it must find an empty
        // outbox.
        restartAndDrain(life);
        if (fault == ZuFileFaults::Fault::kFail) {
          EXPECT_EQ(life.posts().size(), postsBeforeRestart) << "nothing was left for the restart";
        }

        // Counts the records the demo made, not the Posts it received: a route with dropped
        // connections posts several times and may still make one record.
        const std::size_t records = life.demo.postedRecordCount();
        EXPECT_LE(records, 1u) << "received once";
        for (const auto& post : life.posts()) {
          EXPECT_EQ(complete.count(entriesOf(*post)), 1u) << "never empty nor in part: " << entriesOf(*post);
        }
        auto draft = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
            kIncident, std::nullopt, life.store);
        const std::string left = answersText(draft->getAnswers());
        // No record is allowed if the fault came before the form reached the outbox, but then the
        // draft must still hold all its answers.
        if (records == 0) {
          EXPECT_EQ(left, drafted) << "not sent: the draft is whole";
        } else {
          // Opened and sent again, a draft in part would make a record in part.
          EXPECT_TRUE(left.empty() || left == drafted) << "sent: the draft is gone or whole: " << left;
        }
        if (hasVideo(route)) {
          // The bytes reached the server for the record the form made, or
          // they are still in the draft.
          const auto uploads = life.demo.uploads();
          // One upload for one record and none without: a video is neither lost after its form was
          // accepted nor uploaded twice.
          ASSERT_EQ(uploads.size(), records);
          if (records == 1) {
            EXPECT_EQ(uploads.front().binaryCode, "Clip");
            EXPECT_EQ(uploads.front().data, (Bytes{'m', 'p', '4'}));
          }
        }
        if (route != Route::kSend && route != Route::kReAddOfRejected) {
          // The routes left out run with the history setting off. For the others the history must
          // agree with the server: one record if the form was received, none if it is still a
          // draft.
          EXPECT_EQ(life.store->getHistoricDocuments().size(), records) << "one history record per form";
        }
      }
    }
  }
}

}  // namespace
