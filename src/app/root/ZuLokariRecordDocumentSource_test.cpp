// The record manager's preload and unread count through the root's document
// source, against the demo organisation: its incidents point to the Forms
// folder's incident form.
#include "app/root/internal/ZuLokariRecordDocumentSource.h"

#include <gtest/gtest.h>

#include "app/root/testing/ZuSignInTest.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"

namespace {

const char* const kIncidentFormId = "{00000000-0000-0000-0001-000000000004}";
const char* const kWetFloorId = "{00000000-0000-0000-0005-000000000002}";

// Each test starts signed in anonymously. logOnAnonymously returns true only once the root has its
// managers, so documents() and records() can be used without null checks after SetUp.
class ZuLokariRecordDocumentSourceTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
  }

  static std::shared_ptr<ZuDocumentManager> documents() { return ZuStatic::lokari()->getDocumentManager(); }
  static std::shared_ptr<ZuFolderDocumentObjectManager> records() {
    return ZuStatic::lokari()->getFolderDocumentObjectManager();
  }

  // Turns the callback query into a plain return value by running the loop until the answer
  // arrives. The callback writes to locals by reference, which works because this frame stays
  // alive while it waits. With no answer the list comes back empty and the caller's size check
  // stops the test.
  ZuFolderDocumentObjectManager::Records incidents() {
    ZuFolderDocumentObjectManager::Records found;
    bool answered = false;
    records()->queryByRulePropertiesOnQueriedByRule("QueryIncidents", std::nullopt,
                                                    [&](const std::string&, const auto& got, auto, bool, const auto&) {
                                                      found = got;
                                                      answered = true;
                                                    });
    EXPECT_TRUE(waitFor([&] { return answered; }));
    return found;
  }

  // The optional tells an answer of 0 apart from no answer yet. If nothing arrives, -1 is
  // returned, which matches neither count the test expects, 3 or 0.
  std::int64_t unreadIncidents() {
    std::optional<std::int64_t> count;
    records()->getUnreadDocumentCountWithRuleCodeOnGetUnreadDocumentCount("QueryIncidents",
                                                                          [&](std::int64_t n) { count = n; });
    EXPECT_TRUE(waitFor([&] { return count.has_value(); }));
    return count.value_or(-1);
  }
};

TEST_F(ZuLokariRecordDocumentSourceTest, APreloadBringsTheFormAndTakesEachIncidentIntoItsAnswers) {
  // This source looks into the same document store as the root, so it sees what the record
  // manager's preload brings there.
  ZuLokariRecordDocumentSource source(documents());
  auto list = incidents();
  ASSERT_EQ(list.size(), 3u);
  // The demo's incidents carry no value the form asks; one of them here does.
  list[1] = std::make_shared<ZuFolderDocumentObject>(
      kIncidentFormId, kWetFloorId, std::chrono::system_clock::time_point{},
      ZuFolderDocumentObject::Values{
          std::make_shared<ZuFolderDocumentObjectPropertyValue>("IncidentDescription", "Water by the door")});
  records()->preloadMediaWithFolderDocumentObjects(list);
  // Having a value means the form is held, whether or not it was opened. Waiting for true instead
  // would never end here, since nobody has opened the form yet.
  ASSERT_TRUE(waitFor([&] { return source.documentUserOpenedWithFolderDocumentId(kIncidentFormId).has_value(); }))
      << "the form is loaded first";
  // A second wait is needed because the values are taken separately from the form's load. The
  // lookup uses the same form, record and empty store identifier as the source does when it takes
  // values, so both reach the same answers. The answer may still be null on early rounds.
  ASSERT_TRUE(waitFor([&] {
    auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
        kIncidentFormId, kWetFloorId, std::nullopt, documents());
    auto description = answers->getAnswerWithPropertyTypeCode("IncidentDescription");
    return description && description->inputAnswerValue() == std::optional<std::string>("Water by the door");
  })) << "the record's values are its form's answers";

  // Held and not opened: every incident counts; opened: none does.
  EXPECT_EQ(source.documentUserOpenedWithFolderDocumentId(kIncidentFormId), std::optional<bool>(false));
  // The incidents all point to one form, so the mark belongs to the form and not to the record:
  // while it is false all 3 count, and setting it once brings the count to 0.
  EXPECT_EQ(unreadIncidents(), 3);
  auto form = documents()->getDocumentWithFolderDocumentId(kIncidentFormId);
  ASSERT_TRUE(form);
  documents()->setUserOpenedForDocument(form);
  EXPECT_EQ(source.documentUserOpenedWithFolderDocumentId(kIncidentFormId), std::optional<bool>(true));
  EXPECT_EQ(unreadIncidents(), 0);
}

TEST_F(ZuLokariRecordDocumentSourceTest, WithoutTheDocumentStoreNothingIsHeldAndEveryCallStillAnswers) {
  std::shared_ptr<ZuLokariRecordDocumentSource> source;
  {
    // The source keeps only a weak pointer, so the store dies at the end of this block and the
    // source outlives it. Every call below therefore takes the path without a store.
    auto gone = std::make_shared<ZuDocumentManager>(library(), nullptr, "");
    source = std::make_shared<ZuLokariRecordDocumentSource>(gone);
  }
  EXPECT_EQ(source->documentUserOpenedWithFolderDocumentId(kIncidentFormId), std::nullopt);
  // An optional again, so that a callback that never ran differs from one that reported false.
  std::optional<bool> failed;
  source->loadDocumentsWithFolderDocumentIdsOnLoaded({kIncidentFormId}, [&](bool f) { failed = f; });
  bool taken = false;
  source->takeValuesWithFolderDocumentIdFolderDocumentObjectIdValuesOnTaken(kIncidentFormId, kWetFloorId, {},
                                                                           [&] { taken = true; });
  // Both callbacks are posted to the main run loop, so neither may have run before the loop does.
  EXPECT_FALSE(failed.has_value() || taken) << "never during the call";
  env_.runUntilIdle();
  // The load reports failure, while the taking has no outcome to report and merely ends.
  EXPECT_EQ(failed, std::optional<bool>(true));
  EXPECT_TRUE(taken);
}

}  // namespace
