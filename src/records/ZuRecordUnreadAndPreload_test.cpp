// The record manager's unread count and media preload, through a document
// source that the test plays: which documents are held and opened, loads
// that bring them or not, and values taken one record after the other.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuRecordDocumentSource.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// The document store as the record manager sees it. Every answer comes
// later on the main loop, as the real one's do.
class PlayedDocumentSource : public ZuRecordDocumentSource {
 public:
  std::optional<bool> documentUserOpenedWithFolderDocumentId(const std::string& id) const override {
    auto held = opened.find(id);
    if (held == opened.end()) return std::nullopt;
    return held->second;
  }
  void loadDocumentsWithFolderDocumentIdsOnLoaded(const std::vector<std::string>& ids,
                                                  std::function<void(bool failed)> onLoaded) override {
    for (const auto& id : ids) log += "load " + id + "; ";
    for (const auto& id : ids) {
      if (id != neverLoaded) opened[id] = false;
    }
    NSRunLoop::mainRunLoop()->postTask([this, onLoaded] { onLoaded(loadFails); });
  }
  void takeValuesWithFolderDocumentIdFolderDocumentObjectIdValuesOnTaken(const std::string& folderDocumentId,
                                                                         const std::string& recordId,
                                                                         const Values& values,
                                                                         std::function<void()> onTaken) override {
    log += "take " + recordId + " of " + folderDocumentId + " (" + std::to_string(values.size()) + " values); ";
    if (++taking > 1) log += "two at once; ";
    NSRunLoop::mainRunLoop()->postTask([this, onTaken] {
      --taking;
      onTaken();
    });
  }

  std::map<std::string, bool> opened;
  std::string neverLoaded;  // a document no load brings
  bool loadFails = false;
  std::string log;
  int taking = 0;
};

std::shared_ptr<ZuFolderDocumentObject> recordOf(const std::string& folderDocumentId, const std::string& id) {
  ZuFolderDocumentObject::Values values{std::make_shared<ZuFolderDocumentObjectPropertyValue>("Title", id)};
  return std::make_shared<ZuFolderDocumentObject>(folderDocumentId, id, std::chrono::system_clock::time_point{},
                                                  values);
}

// A QueryByRule reply with one record per folder document id given.
std::string rulePointingTo(const std::vector<std::string>& folderDocumentIds) {
  std::string records;
  int n = 0;
  for (const auto& id : folderDocumentIds) {
    records += "<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">" + id +
               "</Attribute><Attribute Name=\"FolderDocumentObjectId\">{R" + std::to_string(++n) +
               "}</Attribute><Attribute Name=\"FolderDocumentObjectCreateTime\">2026/02/02 08:30:00:000</Attribute>"
               "<ClassList Name=\"DocumentPropertyValues\"></ClassList></Class>";
  }
  return "<KaReply><Xml><Message Name=\"QueryByRule\"><ClassList Name=\"FolderDocumentObjects\">" + records +
         "</ClassList></Message></Xml></KaReply>";
}

class ZuRecordUnreadAndPreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    library_->logonAnonymous();
    env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; });
    manager_ = std::make_shared<ZuFolderDocumentObjectManager>(library_, std::nullopt);
    manager_->setDocumentSource(source_);
  }

  std::optional<std::int64_t> unreadCount() {
    std::optional<std::int64_t> heard;
    manager_->getUnreadDocumentCountWithRuleCodeOnGetUnreadDocumentCount("QueryIncidents",
                                                                         [&](std::int64_t count) { heard = count; });
    env_.runUntil([&] { return heard.has_value(); });
    return heard;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<PlayedDocumentSource> source_ = std::make_shared<PlayedDocumentSource>();
  std::shared_ptr<ZuFolderDocumentObjectManager> manager_;
};

TEST_F(ZuRecordUnreadAndPreloadTest, UnreadCountsRecordsWhoseDocumentIsNotHeldOrNotOpened) {
  source_->opened = {{"{Opened}", true}, {"{Unread}", false}};
  demo_.failNext("QueryByRule", 1,
                 ZuDevServer::Response::reply(rulePointingTo({"{Opened}", "{Unread}", "{NotHeld}", "{Opened}"})));
  EXPECT_EQ(unreadCount(), 2);
  auto sent = demo_.lastReceived("QueryByRule");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->attribute("MaxRowCount")->value(), "999");
  EXPECT_FALSE(sent->hasElement("SkipRowCount"));

  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(rulePointingTo({"{Opened}", "{Opened}"})));
  EXPECT_EQ(unreadCount(), 0) << "every document opened";
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  EXPECT_EQ(unreadCount(), 0) << "a failed query";
}

TEST_F(ZuRecordUnreadAndPreloadTest, APreloadLoadsMissingDocumentsThenTakesEachRecordInTurn) {
  source_->opened = {{"{D1}", true}};
  manager_->preloadMediaWithFolderDocumentObjects(
      {recordOf("{D1}", "{R1}"), recordOf("{D2}", "{R2}"), recordOf("{D2}", "{R3}"), recordOf("", "{R4}")});
  env_.runUntilIdle();
  EXPECT_EQ(source_->log,
            "load {D2}; take {R1} of {D1} (1 values); take {R2} of {D2} (1 values); take {R3} of {D2} (1 values); ")
      << "each missing document asked once; a record without one is passed over";

  source_->log.clear();
  manager_->preloadMediaWithFolderDocumentObjects({});
  env_.runUntilIdle();
  EXPECT_EQ(source_->log, "");
}

TEST_F(ZuRecordUnreadAndPreloadTest, ADocumentThatNeverComesIsAskedTwiceThenItsRecordsArePassedOver) {
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "the load fails" : "the load brings nothing");
    source_->opened = {{"{D1}", true}};
    source_->neverLoaded = "{Gone}";
    source_->loadFails = failing;
    source_->log.clear();
    manager_->preloadMediaWithFolderDocumentObjects({recordOf("{Gone}", "{R1}"), recordOf("{D1}", "{R2}")});
    env_.runUntilIdle();
    EXPECT_EQ(source_->log, "load {Gone}; load {Gone}; take {R2} of {D1} (1 values); ");
    // Nothing is left to try again later. (The loop may still hold a reply of
    // the library's own from the demo's server thread, so its tasks are not
    // counted.)
    env_.fastForwardBy(std::chrono::hours(1));
    EXPECT_EQ(source_->log, "load {Gone}; load {Gone}; take {R2} of {D1} (1 values); ");
  }
}

TEST_F(ZuRecordUnreadAndPreloadTest, OneRecordsPreloadCallsBackAlsoWithoutASourceOrDocument) {
  bool heard = false;
  manager_->preloadMediaWithFolderDocumentObjectOnPreloadedMedia(recordOf("{D1}", "{R1}"), [&] { heard = true; });
  EXPECT_FALSE(heard) << "never during the call";
  env_.runUntilIdle();
  EXPECT_TRUE(heard);
  EXPECT_EQ(source_->log, "take {R1} of {D1} (1 values); ");

  heard = false;
  manager_->preloadMediaWithFolderDocumentObjectOnPreloadedMedia(recordOf("", "{R2}"), [&] { heard = true; });
  env_.runUntilIdle();
  EXPECT_TRUE(heard);
  ZuFolderDocumentObjectManager bare(library_, std::nullopt);
  heard = false;
  bare.preloadMediaWithFolderDocumentObjectOnPreloadedMedia(recordOf("{D1}", "{R3}"), [&] { heard = true; });
  env_.runUntilIdle();
  EXPECT_TRUE(heard);
}

}  // namespace
