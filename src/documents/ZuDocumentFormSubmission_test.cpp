// A form's send without its screen, against the demo organisation on
// loopback: the invalid inputs named, the outbox and the direct post with
// their inbox and draft clean-up, and every stored change of either road
// failing or ending the app.
#include "documents/ZuDocumentFormSubmission.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuHistoricDocument.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

using Outcome = ZuDocumentFormSubmission::Outcome;

const char* const kReportForm = "{00000000-0000-0000-0001-000000000004}";

std::shared_ptr<ZuDocumentElement> requiredField(std::string code, std::string name) {
  return std::make_shared<ZuDocumentElement>(10, 1,
                                             ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
                                                 ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code),
                                                                            .documentPropertyName = std::move(name),
                                                                            .documentPropertyRequirementType = 1,
                                                                            .documentPropertyType = 5})},
                                             std::nullopt, ZuDocumentTopic::Expressions{});
}

std::shared_ptr<ZuDocument> incidentForm() {
  ZuDocumentTopic::Elements elements{requiredField("Town", "Town"), requiredField("Street", "Street"),
                                     requiredField("Name", "Name")};
  auto topic = std::make_shared<ZuDocumentTopic>("Report", "", 0, "", std::move(elements), ZuDocumentTopic::Links{}, 0,
                                                 ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(kReportForm, "INCIDENT", "{folder}", "ORG", "Form", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{topic}, 0, 1, 0, "", "",
                                      4, "");
}

std::shared_ptr<ZuDocumentElementInputAnswer> submittedAnswer(std::string code, std::string value) {
  auto made = std::make_shared<ZuDocumentElementInputAnswer>(code, 1, 0, 1, 5, code, nullptr, nullptr);
  made->setInputAnswerValue(std::move(value));
  return made;
}

std::string keptAnswersText(const ZuDocumentAnswerStore::Answers& answers) {
  std::set<std::string> sorted;
  for (const auto& kept : answers) {
    if (kept->hasValue()) sorted.insert(kept->inputAnswerTypeCode() + "=" + kept->getValueAsString().value_or(""));
  }
  std::string out;
  for (const auto& entry : sorted) out += (out.empty() ? "" : " ") + entry;
  return out;
}

class ZuDocumentFormSubmissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
    demo_.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
  }

  // The form's draft, as the screen keeps it while the person types.
  std::shared_ptr<ZuDocumentAnswerStore> draft() const {
    return ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
        kReportForm, std::nullopt, store_);
  }
  std::shared_ptr<ZuDocumentFormSubmission> submission(const std::shared_ptr<ZuDocument>& document,
                                                       std::int32_t postType) const {
    auto made =
        std::make_shared<ZuDocumentFormSubmission>(document, store_, nullptr, nullptr);
    made->setDocumentPostType(postType);
    return made;
  }
  std::size_t posted() const { return demo_.postedRecordCount(); }
  // The person leaves the form and keeps it as a draft, as the screen does.
  void keepDraft() {
    draft()->addAnswer(submittedAnswer("Town", "Utrecht"));
    env_.runUntilIdle();
    submission(incidentForm(), 0)->keepDraftWithFolderDocumentObjectIdAnswers(std::nullopt, draft()->getAnswers());
  }
  // Sends the draft's answers by the post type as the screen does (the
  // history kept once the server took them) until the road has settled.
  void sendDraft(std::int32_t postType) {
    bool done = false;
    auto sending = submission(incidentForm(), postType);
    const auto answers = draft()->getAnswers();
    sending->sendInputAnswersWithFolderDocumentObjectIdOnOutcome(
        answers, std::nullopt, [&](Outcome outcome, const std::optional<std::string>& recordId) {
          if (outcome == Outcome::kPosted)
            sending->storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(1, recordId, answers);
          done = outcome != Outcome::kPosting;
        });
    env_.runUntil([&] { return done && !store_->outboxSending(); });
  }
  // Every change `step` makes to the document store may fail (a full disk)
  // or be the last before the app ends: runs it once to count them, then
  // once with each failing and once ending there; the app then starts again
  // from disk and its outbox sends what waits before `check` (told whether
  // the round ran unhurt).
  void atEachStoredChange(const std::string& road, const std::function<void()>& prepare,
                          const std::function<void()>& step, const std::function<void(bool unhurt)>& check) {
    const auto documentStoreOnly = [](const std::string& path) {
      const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
      return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map");
    };
    std::int64_t changes = 0;
    for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
      for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
        if (k == 0 && fault == ZuFileFaults::Fault::kStop) continue;
        SCOPED_TRACE(road + (fault == ZuFileFaults::Fault::kStop ? ", ended" : ", full") + " at change " +
                     std::to_string(k) + " of " + std::to_string(changes));
        prepare();
        auto faults = std::make_shared<ZuFileFaults>(k, fault, documentStoreOnly);
        ZuEnvironment::current()->fileFaults.set(faults);
        step();
        if (k == 0) changes = faults->changeCount();
        ZuEnvironment::current()->fileFaults.set(nullptr);
        store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
        store_->checkOutboxQueue();
        env_.runUntil([&] { return !store_->outboxSending(); });
        check(k == 0);
      }
    }
    EXPECT_GE(changes, 1) << "the step changes stored data";
  }
  // After a round: the server has the answers at most once, or they wait
  // whole in the draft or the outbox.
  void expectSentOnceOrWaitingWhole(std::size_t before) const {
    const std::size_t received = posted() - before;
    EXPECT_LE(received, 1u) << "never twice";
    if (received == 0) {
      EXPECT_TRUE(!store_->getOutboxDocuments().empty() || keptAnswersText(draft()->getAnswers()) == "Town=Utrecht")
          << "whole in the draft or outbox";
    }
  }
  // The history's entries by state, in name order.
  std::string historyText() const {
    std::multiset<std::string> states;
    for (const auto& record : store_->getHistoricDocuments())
      states.insert(record->state() == ZuHistoricDocument::kSent ? "Sent" : "Draft");
    std::string out;
    for (const auto& state : states) out += (out.empty() ? "" : " ") + state;
    return out;
  }
  void forgetHistory() const {
    for (const auto& record : store_->getHistoricDocuments())
      store_->removeHistoricDocumentWithHistoricDocumentId(record->historicDocumentId());
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> store_;
};

TEST_F(ZuDocumentFormSubmissionTest, NamesTheInvalidInputsOfTheShownTopics) {
  auto document = incidentForm();
  auto answers = draft();
  answers->addAnswer(submittedAnswer("Town", ""));
  answers->addAnswer(submittedAnswer("Street", "Main"));
  answers->addAnswer(submittedAnswer("Name", ""));
  auto sending = submission(document, 0);
  auto invalid = sending->invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(-1, answers, {}, {});
  EXPECT_EQ(invalid.count, 2);
  EXPECT_EQ(invalid.names, "Town, Name");

  // The field's own check refuses a text the requirement accepts.
  ZuDocumentFormSubmission::InputChecks checks;
  checks.textPasses = [](std::int32_t, const std::string& code, std::int32_t, const std::string& text) {
    return code != "Street" || text.size() > 5;
  };
  invalid = sending->invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(-1, answers, {}, checks);
  EXPECT_EQ(invalid.count, 3);
  EXPECT_EQ(invalid.names, "Town, Street, Name");
  EXPECT_EQ(sending->invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(-1, nullptr, {}, checks).count, 0)
      << "nothing to check without answers";
}

TEST_F(ZuDocumentFormSubmissionTest, EachRoadTakesTheFormOutOfTheInboxAndTheDraftWhenItMay) {
  for (std::int32_t postType : {0, 1}) {
    for (bool refused : {true, false}) {
      SCOPED_TRACE(std::string(postType == 1 ? "direct" : "outbox") + (refused ? ", refused" : ", taken"));
      auto document = incidentForm();
      store_->addToInboxWithDocument(document);
      auto answers = draft();
      answers->addAnswer(submittedAnswer("Town", "Utrecht"));
      store_->addToDraftsWithFolderDocumentId(kReportForm);
      const std::size_t before = posted();
      if (refused) demo_.failNext("Post", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
      std::vector<Outcome> outcomes;
      auto sending = submission(document, postType);
      sending->sendInputAnswersWithFolderDocumentObjectIdOnOutcome(
          answers->getAnswers(), std::nullopt,
          [&](Outcome outcome, const std::optional<std::string>&) { outcomes.push_back(outcome); });
      ASSERT_FALSE(outcomes.empty()) << "the road's start is told at once";
      EXPECT_EQ(outcomes.front(), postType == 1 ? Outcome::kPosting : Outcome::kQueued);
      EXPECT_TRUE(store_->getInboxFolderDocumentIds().empty()) << "out of the inbox once on its road";
      ASSERT_TRUE(env_.runUntil(
          [&] { return outcomes.size() == std::size_t(postType == 1 ? 2 : 1) && !store_->outboxSending(); }));
      if (postType == 1) {
        EXPECT_EQ(outcomes.back(), refused ? Outcome::kPostFailed : Outcome::kPosted);
      }
      const bool kept = postType == 1 && refused;
      EXPECT_EQ(keptAnswersText(draft()->getAnswers()), kept ? "Town=Utrecht" : "") << "the draft goes once it is safe";
      EXPECT_EQ(store_->getDraftFolderDocumentIds().empty(), !kept);
      EXPECT_EQ(posted() - before, refused ? 0u : 1u);
      // The next round starts from an empty form.
      for (const auto& entry : store_->getOutboxDocuments())
        store_->removeFromOutboxWithFileName(entry->answerStoreIdentifier());
      store_->removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(kReportForm, std::nullopt);
    }
  }
}

// Every change either road makes to stored data may fail (a full disk) or
// be the last before the app ends: the answers then reach the server once,
// or wait whole in the draft or the outbox.
TEST_F(ZuDocumentFormSubmissionTest, ASendNeverLosesTheAnswersAtAnyStoredChange) {
  for (std::int32_t postType : {0, 1}) {
    std::size_t before = 0;
    atEachStoredChange(
        postType == 1 ? "direct" : "outbox",
        [&] {
          before = posted();
          draft()->addAnswer(submittedAnswer("Town", "Utrecht"));
          env_.runUntilIdle();
        },
        [&] { sendDraft(postType); },
        [&](bool) {
          expectSentOnceOrWaitingWhole(before);
          for (const auto& entry : store_->getOutboxDocuments())
            store_->removeFromOutboxWithFileName(entry->answerStoreIdentifier());
          draft()->removeAllAnswers();
        });
  }
}

// A draft opened from the drafts list carries no history id: the draft
// itself remembers its record, so keeping it again or sending it updates
// that entry rather than leaving a "Draft" beside the sent one.
TEST_F(ZuDocumentFormSubmissionTest, ASentDraftUpdatesItsOwnHistoryEntry) {
  ZuTestBundle bundle;
  bundle.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"}, true);
  for (std::int32_t postType : {0, 1}) {
    SCOPED_TRACE(postType == 1 ? "direct" : "outbox");
    keepDraft();
    keepDraft();
    EXPECT_EQ(historyText(), "Draft") << "kept twice, one entry";
    sendDraft(postType);
    ASSERT_TRUE(store_->getOutboxDocuments().empty()) << "delivered";
    EXPECT_EQ(historyText(), "Sent");

    // A deleted draft's entry stays as it was; the next draft makes its own.
    keepDraft();
    store_->removeFromDraftsWithFolderDocumentId(kReportForm);
    keepDraft();
    EXPECT_EQ(historyText(), "Draft Draft Sent");
    store_->removeFromDraftsWithFolderDocumentId(kReportForm);
    forgetHistory();
  }
}

// The send of a kept draft failing or ending at each stored change: the
// answers reach the server once or wait whole, and the history never holds
// the form twice.
TEST_F(ZuDocumentFormSubmissionTest, ASentDraftNeverLeavesTwoHistoryEntriesAtAnyStoredChange) {
  ZuTestBundle bundle;
  bundle.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"}, true);
  for (std::int32_t postType : {0, 1}) {
    std::size_t before = 0;
    atEachStoredChange(
        postType == 1 ? "direct" : "outbox",
        [&] {
          before = posted();
          keepDraft();
        },
        [&] { sendDraft(postType); },
        [&](bool unhurt) {
          expectSentOnceOrWaitingWhole(before);
          const std::string history = historyText();
          EXPECT_TRUE(history == "Draft" || history == "Sent") << history;
          if (unhurt) {
            EXPECT_EQ(history, "Sent");
          }
          for (const auto& entry : store_->getOutboxDocuments())
            store_->removeFromOutboxWithFileName(entry->answerStoreIdentifier());
          store_->removeFromDraftsWithFolderDocumentId(kReportForm);
          forgetHistory();
        });
  }
}

}  // namespace
