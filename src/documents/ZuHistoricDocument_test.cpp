/*
 * Checks history records through the document manager that saves, finds, lists and deletes them.
 * Each test saves with the manager's one long setter, then compares the returned record, the
 * record found again by its id, and the answers read straight from the record's answer folder. The
 * custom title is set beforehand through the user defaults, since the setter takes no title. Time
 * comes from the test environment, so a test moves the clock itself when two saves must differ.
 */
#include "documents/ZuHistoricDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using namespace std::chrono_literals;

// Only the code and the value matter to these tests; the code also becomes the name of the
// answer's file.
std::shared_ptr<ZuDocumentElementInputAnswer> historicAnswer(std::string code, std::string value) {
  auto made = std::make_shared<ZuDocumentElementInputAnswer>(std::move(code), 1, 0, 0, 5, "", nullptr, nullptr);
  made->setInputAnswerValue(std::move(value));
  return made;
}

// Every form shares the same folder document id and has no topics, so the tests tell forms apart
// by code alone.
std::shared_ptr<ZuDocument> historicForm(std::string code) {
  return std::make_shared<ZuDocument>("{A1}", std::move(code), "{F1}", "", "Form", "Form", 1,
                                      std::chrono::system_clock::time_point{},
                                      std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 2);
}

// "code=value" of the answers in the record's folder.
std::string answersOf(const ZuHistoricDocument& record) {
  std::string out;
  // Opens the folder through the record's own identifier, so a wrong identifier shows up as
  // missing answers. The text follows the store's order, which does not matter here because each
  // comparison expects a single answer.
  auto store = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      "{A1}", record.answerStoreIdentifier(), nullptr);
  for (const auto& stored : store->getAnswers()) {
    out += (out.empty() ? "" : " ") + stored->inputAnswerTypeCode() + "=" + stored->inputAnswerValue().value_or("");
  }
  return out;
}

class ZuHistoricDocumentTest : public testing::Test {
 protected:
  // Members are destroyed in reverse order, so the manager goes before the home and the
  // environment it was made in.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::shared_ptr<ZuDocumentManager> store_ = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
};

TEST_F(ZuHistoricDocumentTest, ANewRecordAndItsArchive) {
  // Has to come before the save: the record found again below is expected to carry this title.
  ZuHistoricDocument::setHistoricDocumentCustomTitleForAll("K-12 - Main Street 1");
  auto record =
      store_
          ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
              std::nullopt, ZuHistoricDocument::kSaved, historicForm("INCIDENT"), "{B2}", {historicAnswer("Name", "Ann")});
  ASSERT_TRUE(record);
  EXPECT_EQ(record->state(), 0);
  // 32 hexadecimal digits and 4 hyphens make 36 characters, so the id carries no braces, unlike
  // the other ids in this test.
  EXPECT_EQ(record->historicDocumentId().size(), 36u);
  EXPECT_EQ(record->answerStoreIdentifier(), "HistoricDocumentInputAnswers_" + record->historicDocumentId());
  // Compared exactly, as the clock has not been advanced since the save.
  EXPECT_EQ(record->lastUpdateTime(), env_.wallNow());

  auto back = store_->getHistoricDocumentWithHistoricDocumentId(record->historicDocumentId());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->historicDocumentCustomTitle(), "K-12 - Main Street 1");
  EXPECT_EQ(back->folderDocumentObjectId(), "{B2}");
  EXPECT_EQ(back->document()->documentCode(), "INCIDENT");
  EXPECT_EQ(back->lastUpdateTime(), record->lastUpdateTime());
  EXPECT_EQ(answersOf(*back), "Name=Ann");

  // Sets an empty title rather than none, which leaves the key in the user defaults with an empty
  // value.
  ZuHistoricDocument::setHistoricDocumentCustomTitleForAll("");
  auto untitled =
      store_
          ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
              "", ZuHistoricDocument::kSent, historicForm("OTHER"), std::nullopt, {});
  // Accepts both none and an empty string, so the test does not fix which of the two an empty
  // title becomes. An empty record id, passed where the first save passed none, still has to yield
  // a record.
  EXPECT_EQ(untitled->historicDocumentCustomTitle().value_or(""), "");
}

TEST_F(ZuHistoricDocumentTest, SavingAgainUpdatesTheRecordAndReplacesItsAnswers) {
  auto record =
      store_
          ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
              std::nullopt, ZuHistoricDocument::kSaved, historicForm("INCIDENT"), std::nullopt,
              {historicAnswer("Name", "Ann"), historicAnswer("Remark", "old")});
  // Without this step the second save would carry the same time as the first, and the check of
  // lastUpdateTime could not tell an update from a record left as it was.
  env_.advanceClock(60s);
  auto again =
      store_
          ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
              record->historicDocumentId(), ZuHistoricDocument::kSent, historicForm("INCIDENT"), "{B2}",
              {historicAnswer("Name", "Bob")});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->state(), 1);
  EXPECT_EQ(again->folderDocumentObjectId(), "{B2}");
  EXPECT_EQ(again->lastUpdateTime(), env_.wallNow());
  // Name is in both sets and takes the new value; Remark is only in the first, so its file has to
  // be gone.
  EXPECT_EQ(answersOf(*again), "Name=Bob") << "only the second set stays";

  // The variable `again` still holds the record in memory after this, and with it the identifier
  // that the last check needs to open the folder.
  store_->removeHistoricDocumentWithHistoricDocumentId(record->historicDocumentId());
  // The id is given but names no record any more, so the setter returns null instead of making a
  // new record under it.
  EXPECT_FALSE(
      store_
          ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
              record->historicDocumentId(), ZuHistoricDocument::kSent, historicForm("INCIDENT"), std::nullopt, {}))
      << "a deleted record is not saved again";
  EXPECT_EQ(answersOf(*again), "Name=Bob") << "the answer folder stays";
}

TEST_F(ZuHistoricDocumentTest, TheHistoryKeepsTheNewest50) {
  std::string oldest;
  // Saves F0 to F50, one record more than the history keeps, so exactly F0 has to fall out.
  for (int i = 0; i < 51; ++i) {
    auto record =
        store_
            ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
                std::nullopt, ZuHistoricDocument::kSent, historicForm("F" + std::to_string(i)), std::nullopt, {});
    if (i == 0) oldest = record->historicDocumentId();
    // Gives each record a time of its own, one second after the one before, so that newest first
    // is a definite order.
    env_.advanceClock(1s);
  }
  auto history = store_->getHistoricDocuments();
  ASSERT_EQ(history.size(), 50u);
  EXPECT_EQ(history.front()->document()->documentCode(), "F50") << "newest first";
  // Looks the record up by id as well, since a shorter list alone would not show that the record
  // itself is gone.
  EXPECT_FALSE(store_->getHistoricDocumentWithHistoricDocumentId(oldest)) << "the oldest record's file is deleted";
}

}  // namespace
