// The document screen's record editor on a record of the demo organisation:
// its values read into the answers, written back as the record's Set (or a Create), refresh
// rules, failures, and the back guard of a screen that shows a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "devserver/ZuDemoOrganisation.h"
#include "devserver/ZuDevServer.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentButtonLine.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentScreenCompletionStates.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "platform/foundation/ZuHttpClient.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuCompletionState.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuViewController.h"

namespace {

using RecordValues = ZuDocumentRecordEditor::PropertyValues;

// The form id that both document builders below use. Drafts are stored under it, so forms of
// different tests and rounds meet the same stored answers unless these are cleared.
const char* const kIncidentForm = "{00000000-0000-0000-0001-000000000004}";
// A record of the demo organisation that starts with Title "Broken window" and Location "Main
// office". Expected texts in the tests build on these two values, and a test that saves changes
// them for its later steps.
const char* const kBrokenWindow = "{00000000-0000-0000-0005-000000000001}";

// Builds an input element around a single property. The code also serves as the name, so it is
// copied twice and only the refresh rule is moved. The defaults give an optional text input
// without rule; requirement 1 makes it mandatory, as the held-back leave relies on.
std::shared_ptr<ZuDocumentElement> recordInput(std::string code, std::int32_t kind = 5, std::string refreshRule = "",
                                               std::int32_t requirement = 0) {
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
          ZuDocumentProperty::Fields{.documentPropertyCode = code,
                                     .documentPropertyName = code,
                                     .documentPropertyRequirementType = requirement,
                                     .documentPropertyType = kind,
                                     .documentPropertyRefreshRuleCode = std::move(refreshRule)})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

// Builds a document with one topic holding the given elements. The 0 after the topics is the
// completion mode, so forms built here ask for no completion states; the completion test builds
// its own document for that.
std::shared_ptr<ZuDocument> recordForm(ZuDocumentTopic::Elements elements) {
  auto topic = std::make_shared<ZuDocumentTopic>("Incident", "", 0, "", std::move(elements), ZuDocumentTopic::Links{},
                                                 0, ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(kIncidentForm, "INCIDENT", "{folder}", "DEMO", "Incident", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{topic}, 0, 1, 0, "", "",
                                      3, "");
}

// A text of nullopt and an empty text are different inputs here: the editor is expected to write a
// value without text back as an empty one.
std::shared_ptr<ZuFolderDocumentObjectPropertyValue> recordValueOf(std::string code, std::optional<std::string> text,
                                                                   RecordValues nested = {}) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::move(code), std::move(text), std::move(nested));
}

// "code=text" of each value, its nested values in brackets.
std::string valuesText(const RecordValues& values) {
  std::string out;
  for (const auto& entry : values) {
    out += (out.empty() ? "" : " ") + entry->documentPropertyCode();
    // The equals sign appears only when there is a text, even an empty one. So a list value with
    // empty text prints as "Items=[...]", while a numbered row without text prints as "1[Item=a]".
    if (entry->documentPropertyValue()) out += "=" + *entry->documentPropertyValue();
    if (!entry->documentPropertyValues().empty()) out += "[" + valuesText(entry->documentPropertyValues()) + "]";
  }
  return out;
}

// Puts a record manager under the demo form screen, so that screens opened here read from and
// write to the demo server. The helpers open a form, wait for it to come to rest, type into it and
// read what it shows.
class ZuDocumentRecordEditorTest : public ZuDemoFormScreenTest {
 protected:
  void beforeStore() override {
    // The same manager is kept in the fixture and handed to the global Lokari. Tests can then ask
    // it directly for a completion state, or replace it to play a restart of the app.
    records_ = std::make_shared<ZuFolderDocumentObjectManager>(library_, "DEMO");
    ZuStatic::setLokari(std::make_shared<ZuTestLokari>(library_, records_));
  }

  // The style of a form on the record.
  static std::shared_ptr<ZuDocumentViewerStyle> onRecord(const std::string& recordId) {
    // The record id in the style is what makes show wait for values; a plain default style has an
    // empty id and skips that wait.
    auto style = ZuDocumentViewerStyle::defaultStyle();
    style->setFolderDocumentObjectId(recordId);
    return style;
  }

  // Shows the form above the list and, on a record, waits until its values
  // are shown (or the form has closed).
  std::shared_ptr<ZuDocumentDefaultViewer> show(std::shared_ptr<ZuDocument> document,
                                                std::shared_ptr<ZuDocumentViewerStyle> style) {
    // Read before the style is moved into showForm on the next line; afterwards the pointer would
    // be empty.
    const bool onRecord = !style->folderDocumentObjectId().empty();
    auto screen = showForm(std::move(document), std::move(style));
    if (onRecord) {
      // The wait also ends when the form has left the top. A record that no longer exists never
      // delivers values, so waiting for them alone would not end by itself.
      env_.runUntil([&] { return !screen->recordEditor().folderDocumentObjectPropertyValues().empty() || !onTop(); });
    }
    // A form that has closed itself is returned as it is, since there is no loading to wait for.
    if (onTop()) settle(*screen);
    return screen;
  }
  // Waits until the loading view is hidden, or was never made, and then runs the work still
  // queued. Tests call it after a save because the editor reads the record again behind the
  // loading view.
  void settle(const ZuDocumentDefaultViewer& screen) {
    env_.runUntil([&] { return !screen.loadingView() || screen.loadingView()->isHidden(); });
    env_.runUntilIdle();
  }

  // Types at the end of what the field already shows: " fixed" on "Broken window" gives "Broken
  // window fixed". The added return key writes the answer, and the helper returns only once the
  // store has finished saving, so the next step sees it stored.
  void type(const ZuDocumentDefaultViewer& screen, const std::string& code, const std::string& text) {
    auto found = editor(screen, code);
    ASSERT_TRUE(found) << code;
    ASSERT_TRUE(ZuUIDriver::tap(found->control()));
    ASSERT_TRUE(ZuUIDriver::typeText(found->control(), text + "\n"));
    env_.runUntil([&] { return !screen.answerStore()->isSaving(); });
    env_.runUntilIdle();
  }
  // Runs a write or a creation and waits for its completion.
  bool finishes(const std::function<void(std::function<void()>)>& start) {
    // The flag is set by the completion the caller passes on to the editor, and the result tells
    // whether it ran. It covers completions that run at once as well as those that follow a reply.
    bool finished = false;
    start([&] { finished = true; });
    return env_.runUntil([&] { return finished; });
  }
  // Joins title and message as "[title] message". A missing title leaves empty brackets, so the
  // editor's alerts read "[] text", and "none" stands for no alert at all.
  std::string alertText() const {
    auto alert = ZuUIDriver::presentedAlert();
    return alert ? "[" + alert->title().value_or("") + "] " + alert->message().value_or("") : "none";
  }
  // Moves time on by a second after the tap, so that the alert and whatever its button starts can
  // finish before the next check.
  void answerAlert(const std::string& button) {
    ASSERT_TRUE(ZuUIDriver::tapAlertButton(button));
    env_.fastForwardBy(std::chrono::seconds(1));
  }
  // Turns false once the form has closed, which is how the tests tell a leave that went through
  // from one that was held back.
  bool onTop() const { return navigation_->topViewController() == host_; }
  // Reads the title through a newly opened form rather than from the screen that saved it, so the
  // result does not depend on what that screen still holds.
  std::string recordTitle(const std::string& recordId) {
    auto fresh = show(recordForm({recordInput("Title")}), onRecord(recordId));
    std::string title = shownText(*fresh, "Title");
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
    return title;
  }

  // Replaced together with the Lokari and the document store when a test plays a restart, so that
  // nothing kept in memory carries over.
  std::shared_ptr<ZuFolderDocumentObjectManager> records_;
};

// Follows one edit all the way round: read into the answers, written as a Set, read again by the
// same screen, and read once more by a new one.
TEST_F(ZuDocumentRecordEditorTest, ARecordsValuesAreShownWrittenBackAndReadAgain) {
  auto style = onRecord(kBrokenWindow);
  // Naming a parent adds a value that neither the record nor the form has; the Set below must
  // carry it in front of the others.
  style->setFolderDocumentObjectParentId("{parent}");
  auto screen = show(recordForm({recordInput("Title"), recordInput("Remark")}), style);
  EXPECT_EQ(shownText(*screen, "Title"), "Broken window");
  type(*screen, "Title", " fixed");
  type(*screen, "Remark", "Glass ordered");
  // This form of the save passes no topic and does not close the document, so the screen is still
  // there for the second read.
  ASSERT_TRUE(finishes([&](auto done) {
    screen->recordEditor().setFolderDocumentObjectPropertyValuesWithRuleCodeOnFinished(std::nullopt, done);
  }));
  auto set = demo_.lastReceived("Set");
  ASSERT_TRUE(set);
  EXPECT_EQ(attributeText(*set, "FolderDocumentObjectId"), kBrokenWindow);
  // Location has no input on this form but must still be sent, because the record's own values are
  // written back as well. Remark has an input but no record value, so it comes last.
  EXPECT_EQ(sentValues(*set),
            "FolderDocumentObjectParentId={parent} Title=Broken window fixed Location=Main office Remark=Glass ordered")
      << "the parent first, the record's values, then the inputs it lacked";
  // The completion can run before the second read has ended, so the checks on the shown title wait
  // for the loading view first.
  settle(*screen);
  EXPECT_TRUE(onTop()) << "a plain save stays on the form";
  EXPECT_EQ(shownText(*screen, "Title"), "Broken window fixed") << "read again after the save";
  EXPECT_EQ(alertText(), "none");
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_EQ(recordTitle(kBrokenWindow), "Broken window fixed");
}

TEST_F(ZuDocumentRecordEditorTest, TheValuesToWriteFollowTheRecordTheAnswersAndTheKindAsked) {
  auto style = ZuDocumentViewerStyle::defaultStyle();
  style->setFolderDocumentObjectId("{record}");
  // With the read forbidden and values present in the style, these values are taken at once and
  // the invented record id is never looked up.
  style->setDisallowFolderDocumentObjectGet(true);
  style->setFolderDocumentObjectParentId("{parent}");
  // Four cases in one list: a value that an answer replaces, one without text and without answer,
  // one that an input list fills, and one without a code, which must be missing from the result.
  style->setFolderDocumentObjectPropertyValues(
      RecordValues{recordValueOf("Title", "Old"), recordValueOf("Kept", std::nullopt),
                   recordValueOf("Items", std::nullopt), recordValueOf("", "no code")});
  // Title appears as two inputs on purpose: it must be written once only. Plan and Count have
  // other kinds, so that the filter by kind has something to leave out.
  auto screen =
      show(recordForm({recordInput("Title"), recordInput("Title"), recordInput("Plan", 12), recordInput("Count", 4)}),
           style);
  auto answers = screen->answerStore();
  for (auto [code, text] :
       {std::pair{"Title", "New"}, {"Plan", "plan.pdf"}, {"Plan_FileName", "Plan A.pdf"}, {"Count", "3"}}) {
    // The answers are set in the store directly, without typing. This also allows "Plan_FileName",
    // which has no input of its own and is written only as the companion of Plan.
    answers->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(text, code, std::nullopt, nullptr);
  }
  // An input list holds rows, and each row holds cells. The rows carry no code here; the editor
  // numbers them by position, so a, b and c end up under "1", "2" and "3".
  auto list = std::make_shared<ZuDocumentElementInputAnswer>("Items", 0, 0, 0, 0, "Items", nullptr, nullptr);
  for (const char* item : {"a", "b", "c"}) {
    auto row = std::make_shared<ZuDocumentElementInputAnswer>("", 0, 0, 0, 0, "", nullptr, nullptr);
    auto cell = std::make_shared<ZuDocumentElementInputAnswer>("Item", 0, 0, 0, 5, "Item", nullptr, nullptr);
    cell->setInputAnswerValue(item);
    row->addInputAnswer(cell);
    list->addInputAnswer(row);
  }
  answers->addAnswer(list);
  bool written = false;
  // The store writes in the background; the values are compared only after it reports that the
  // writes are done.
  answers->checkSavingStateWithOnFinishedSaving([&] { written = true; });
  env_.runUntil([&] { return written; });
  struct Case {
    std::int32_t kind;
    const char* values;
  };
  // With every kind asked for, the record's order comes first and the inputs it lacks follow. With
  // kind 5 or 4, only the parent and the inputs of that kind remain: Kept and Items drop out
  // because no input of that kind shows them.
  for (const Case& c :
       {Case{ZuDocumentRecordEditor::kAllInputKinds,
             "FolderDocumentObjectParentId={parent} Title=New Kept= Items=[1[Item=a] 2[Item=b] 3[Item=c]] "
             "Plan=plan.pdf Plan_FileName=Plan A.pdf Count=3"},
        Case{5, "FolderDocumentObjectParentId={parent} Title=New"},
        Case{4, "FolderDocumentObjectParentId={parent} Count=3"}}) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(
        valuesText(screen->recordEditor().getAllFolderDocumentObjectPropertyValuesWithDocumentPropertyType(c.kind)),
        c.values);
  }
}

TEST_F(ZuDocumentRecordEditorTest, AFailedWriteOrCreationTellsWhyAndKeepsTheAnswers) {
  // One way for the server to refuse, and the alert it must lead to. The flag chooses between
  // creating a record and saving an existing one.
  struct Case {
    const char* name;
    bool create;
    ZuDevServer::Response fault;
    const char* alert;
  };
  // A rule exception carries a reason meant for the person, so its own message is shown. For other
  // faults the message "down" must not appear: a save shows the fixed text, a creation the text
  // from the style.
  for (const Case& c : {
           Case{"rule refuses the save", false,
                ZuDevServer::Response::fault("Tarvix.Rule.Generic.RuleException", "Rule", "The title is taken"),
                "[] The title is taken"},
           Case{"save fails", false, ZuDevServer::Response::fault("Unavailable", "Demo", "down"),
                "[] DVSetFolderDocumentObjectFailed"},
           Case{"rule refuses the creation", true,
                ZuDevServer::Response::fault("Tarvix.Rule.Generic.RuleException", "Rule", "Not today"), "[] Not today"},
           Case{"creation fails", true, ZuDevServer::Response::fault("Unavailable", "Demo", "down"),
                "[] Could not create the incident"},
       }) {
    SCOPED_TRACE(c.name);
    auto style = c.create ? ZuDocumentViewerStyle::defaultStyle() : onRecord(kBrokenWindow);
    // Set for the saves too, where it must have no effect: the second case still expects the fixed
    // text of a failed save.
    style->setCreateObjectFailedDescription("Could not create the incident");
    auto screen = show(recordForm({recordInput("Title")}), style);
    type(*screen, "Title", "Typed");
    // Armed after the form is open and the title typed, and for a single request, so that only the
    // save or creation under test is refused.
    demo_.failNext(c.create ? "Create" : "Set", 1, c.fault);
    ASSERT_TRUE(finishes([&](auto done) {
      if (c.create) {
        screen->recordEditor().createFolderDocumentObjectWithRuleCodeElementNameOnFinished("CreateIncident", "Create",
                                                                                           done);
      } else {
        // The closing form of the save is used deliberately: that the screen is still on top
        // afterwards shows that a failure cancels the close.
        screen->recordEditor().setFolderDocumentObjectPropertyValuesAndCloseDocumentWithRuleCodeOnFinished(std::nullopt,
                                                                                                           done);
      }
    }));
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(screen->loadingView()->isHidden());
    auto kept = screen->answerStore()->getAnswerWithPropertyTypeCode("Title");
    ASSERT_TRUE(kept);
    // Searches instead of comparing, because on the record the typed text follows the old title
    // ("Broken windowTyped"), while on a new form it stands alone.
    EXPECT_NE(kept->getValueAsString().value_or("").find("Typed"), std::string::npos);
    answerAlert("OK");
    // The failure kept the answers, and the next case opens the same form. Without this the typed
    // text would already be in its field.
    screen->answerStore()->removeAllAnswers();
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

// Covers two ends of the record id: none at all, where the write finishes without a request, and
// one the server no longer knows, where the form closes.
TEST_F(ZuDocumentRecordEditorTest, AWriteWithoutRecordSendsNothingAndAGoneRecordClosesTheForm) {
  auto plain = show(recordForm({recordInput("Title")}), ZuDocumentViewerStyle::defaultStyle());
  bool finished = false;
  plain->recordEditor().setFolderDocumentObjectPropertyValuesWithRuleCodeOnFinished(std::nullopt,
                                                                                    [&] { finished = true; });
  // Checked before the run loop gets a turn, so a completion that was merely queued would fail
  // here. The count of Sets is taken after the loop has run, to catch a late request.
  EXPECT_TRUE(finished) << "at once";
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("Set"), 0u);
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // This particular fault code means that the record is gone and closes the form. Other failures
  // of the read are not expected to do so.
  demo_.failNext(
      "Get", 1, ZuDevServer::Response::fault("Moltrix.Document.File.FolderDocumentObjectDoesNotExist", "Demo", "gone"));
  show(recordForm({recordInput("Title")}), onRecord("{00000000-0000-0000-0005-000000000099}"));
  EXPECT_FALSE(onTop()) << "the form of a record that is gone closes";
}

TEST_F(ZuDocumentRecordEditorTest, ARefreshRuleFillsItsValuesAndAFailedOneLeavesTheEditsAlone) {
  // Only Title carries a rule. Location can therefore be edited without a request, and Priority is
  // there to show what the rule computes, since the record has no value for it.
  auto screen =
      show(recordForm({recordInput("Title", 5, "RefreshIncident"), recordInput("Location"), recordInput("Priority")}),
           onRecord(kBrokenWindow));
  // Opening the form may already have sent refreshes. This count is also the index of the first
  // request that comes after it, which is used further down to pick out the title's.
  const std::size_t refreshesBefore = demo_.receivedCount("Refresh");
  // Edited before the title, so that the title's request must carry it; afterwards it shows that
  // the rule's answer does not undo an edit the rule did not ask for.
  type(*screen, "Location", " annex");
  type(*screen, "Title", " again");
  env_.runUntil([&] { return shownText(*screen, "Priority") == "High"; });
  EXPECT_EQ(shownText(*screen, "Priority"), "High");
  EXPECT_EQ(shownText(*screen, "Title"), "Broken window again") << "the rule's values join the edits";
  EXPECT_EQ(shownText(*screen, "Location"), "Main office annex");
  // The typed title's request; the values the rule fills may ask again.
  std::vector<std::shared_ptr<ZuClass>> refreshes;
  for (const auto& request : demo_.received()) {
    if (request.operation == "Refresh") refreshes.push_back(request.message);
  }
  ASSERT_GT(refreshes.size(), refreshesBefore);
  // The whole set of values goes to the rule, not only the field that changed. Priority is missing
  // because it has no value yet when the request is built.
  EXPECT_EQ(sentValues(*refreshes[refreshesBefore]), "Title=Broken window again Location=Main office annex");

  // Every rule's request answered and its values shown, those the values
  // themselves asked for too: the server answers on several threads, so a
  // later request can come back before a rule's.
  const auto answered = [&] {
    // Showing a reply can start another request, so one wait is not enough: the loop repeats until
    // running the queued work leaves no transfer behind.
    do {
      ASSERT_TRUE(env_.runUntil([] { return ZuHttpClient::shared()->transferCount() == 0; }));
      env_.runUntilIdle();
    } while (ZuHttpClient::shared()->transferCount() != 0);
  };
  answered();
  const std::size_t asked = demo_.receivedCount("Refresh");
  // A count far above the requests expected here, so that follow-up refreshes fail as well and
  // none of them can fill in values.
  demo_.failNext("Refresh", 100, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  // Turns "High" into "High!". Had a later rule been applied, Priority would read "High" again, so
  // the exclamation mark shows that the failed rule changed nothing.
  type(*screen, "Priority", "!");
  type(*screen, "Title", "!");
  answered();
  EXPECT_GT(demo_.receivedCount("Refresh"), asked);
  EXPECT_EQ(shownText(*screen, "Title"), "Broken window again!");
  EXPECT_EQ(shownText(*screen, "Priority"), "High!");
  EXPECT_EQ(alertText(), "none") << "a failed rule is not shown";

  const std::size_t before = demo_.receivedCount("Refresh");
  screen->recordEditor().performRefreshRuleWithRefreshRuleCode("");
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("Refresh"), before) << "an empty rule code sends nothing";
}

// The three parts work on the same record and the same server, so the Set counts run on: 1 after
// the first part, 3 after the second with its refused save, and still 3 after the last.
TEST_F(ZuDocumentRecordEditorTest, LeavingARecordSavesItOrAsksAboutTheHistory) {
  {
    SCOPED_TRACE("saved in the background with a description");
    auto style = onRecord(kBrokenWindow);
    style->setSaveObjectOnClose(true);
    // The description is what lets the save run in the background: the guard answers yes at once.
    // The second part leaves it out and has to wait for the reply.
    style->setSavingObjectDescription("Saving the incident");
    auto screen = show(recordForm({recordInput("Title")}), style);
    type(*screen, "Title", " (1)");
    EXPECT_TRUE(screen->navigationShouldPopOnBackButton()) << "leaves at once";
    env_.runUntil([&] { return demo_.receivedCount("Set") == 1; });
    EXPECT_EQ(sentValues(*demo_.lastReceived("Set")), "Title=Broken window (1) Location=Main office");
    // The test calls the guard itself and no navigation bar acts on its answer, so the pop has to
    // be done here.
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
  {
    SCOPED_TRACE("saved in the foreground, refused once");
    auto style = onRecord(kBrokenWindow);
    style->setSaveObjectOnClose(true);
    auto screen = show(recordForm({recordInput("Title")}), style);
    type(*screen, "Title", " (2)");
    demo_.failNext("Set", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
    EXPECT_FALSE(screen->navigationShouldPopOnBackButton());
    // While the save is on its way the screen remembers that it should close, and both the loading
    // view and the locked navigation bar keep the person from acting in between.
    EXPECT_TRUE(screen->recordEditor().closeDocumentAfterSave());
    EXPECT_FALSE(screen->loadingView()->isHidden());
    EXPECT_FALSE(navigation_->navigationBar()->isUserInteractionEnabled());
    env_.runUntil([&] { return alertText() != "none"; });
    env_.runUntilIdle();
    // One Set from the first part and the refused one from this part; the server counts requests
    // it refuses too.
    EXPECT_EQ(demo_.receivedCount("Set"), 2u);
    EXPECT_TRUE(onTop()) << "a refused save keeps the form";
    // Were the flag still set after the refusal, a later save could close the screen without
    // anyone asking to leave. The second back tap has to start the leave anew.
    EXPECT_FALSE(screen->recordEditor().closeDocumentAfterSave()) << "nothing waits to close it";
    EXPECT_EQ(alertText(), "[] DVSetFolderDocumentObjectFailed");
    EXPECT_TRUE(navigation_->navigationBar()->isUserInteractionEnabled());
    answerAlert("OK");
    EXPECT_FALSE(screen->navigationShouldPopOnBackButton());
    env_.runUntil([&] { return !onTop(); });
    EXPECT_FALSE(onTop()) << "closes once saved";
    EXPECT_EQ(demo_.receivedCount("Set"), 3u);
  }
  {
    SCOPED_TRACE("not saved: the history question");
    // The question is asked only because this setting is on and the style does not save on close.
    // Answering "No" leaves without writing the record.
    bundle_.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"}, true);
    auto screen = show(recordForm({recordInput("Title")}), onRecord(kBrokenWindow));
    type(*screen, "Title", " (3)");
    EXPECT_FALSE(screen->navigationShouldPopOnBackButton());
    EXPECT_EQ(alertText(), "[] DVSaveToHistoricDocuments");
    answerAlert("No");
    EXPECT_FALSE(onTop());
    EXPECT_EQ(demo_.receivedCount("Set"), 3u) << "nothing more sent";
  }
}

// A leave can be stopped before anything is sent. The wish to close then stays set, and the next
// stored answer that makes the form complete sends the save and closes the screen.
TEST_F(ZuDocumentRecordEditorTest, ALeaveHeldBackByAMissingAnswerFollowsOnceThatAnswerIsWritten) {
  auto style = onRecord(kBrokenWindow);
  style->setSaveObjectOnClose(true);
  auto screen = show(recordForm({recordInput("Title"), recordInput("Cause", 5, "", 1)}), style);
  const std::size_t setsBefore = demo_.receivedCount("Set");
  EXPECT_FALSE(screen->navigationShouldPopOnBackButton()) << "the mandatory cause is missing";
  // Unlike after a refused save, the flag stays set here, because the leave is only waiting for
  // the missing answer.
  EXPECT_TRUE(screen->recordEditor().closeDocumentAfterSave());
  while (ZuUIDriver::presentedAlert()) answerAlert("OK");
  EXPECT_EQ(demo_.receivedCount("Set"), setsBefore);
  EXPECT_TRUE(onTop());

  // No second back tap follows: storing this answer is what sets the held-back leave going again.
  type(*screen, "Cause", "Storm");
  env_.runUntil([&] { return !onTop(); });
  EXPECT_FALSE(onTop()) << "the written answer lets the held-back leave finish";
  // Exactly one more, since the stored answer and the waiting leave must not each send a save.
  ASSERT_EQ(demo_.receivedCount("Set"), setsBefore + 1);
  EXPECT_EQ(sentValues(*demo_.lastReceived("Set")), "Title=Broken window Location=Main office Cause=Storm");
}

TEST_F(ZuDocumentRecordEditorTest, TheConstraintCheckLooksOnlyAtFilledTextFields) {
  // Built by hand because the constraint sits in the XML of the property's value, which
  // recordInput cannot set. The input is also mandatory, to show that an empty one still passes
  // this check.
  auto email = std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = "Mail",
          .documentPropertyName = "Mail",
          .documentPropertyRequirementType = 1,
          .documentPropertyType = 5,
          .documentPropertyValue =
              "<Class><StringType><StringTypeConstraint>5</StringTypeConstraint></StringType></Class>"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  auto screen = show(recordForm({email, recordInput("Title", 5, "", 1)}), ZuDocumentViewerStyle::defaultStyle());
  EXPECT_TRUE(screen->recordEditor().hasValidConstraints()) << "empty mandatory inputs are not its business";
  type(*screen, "Mail", "not-an-address");
  EXPECT_FALSE(screen->recordEditor().hasValidConstraints());
  EXPECT_EQ(alertText(), "none");
  type(*screen, "Mail", "@example.org");
  EXPECT_TRUE(screen->recordEditor().hasValidConstraints());
}

// A creation is sent once, and its answers are dropped only once the server
// took it, whatever the disk does meanwhile.
TEST_F(ZuDocumentRecordEditorTest, ACreationUnderDiskFaultsIsSentOnceOrKeptWhole) {
  // Limits the counted and failing changes to files of the draft answers, so that k numbers the
  // changes of the creation's answers and nothing else.
  const auto draftOnly = [](const std::string& path) { return path.find("_Draft_Answers") != std::string::npos; };
  std::int64_t changes = 0;
  // Round 0 runs without a fault and counts the changes; rounds 1 up to that count then repeat the
  // creation with the k-th change hit. With three changes this gives one plain round and six with
  // a fault.
  for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      // In round 0 no change is hit, so both kinds of fault would run the same thing; one pass is
      // enough to count.
      if (k == 0 && fault == ZuFileFaults::Fault::kStop) continue;
      SCOPED_TRACE(std::string(fault == ZuFileFaults::Fault::kStop ? "ended" : "full") + " at change " +
                   std::to_string(k) + " of " + std::to_string(changes));
      const std::size_t before = demo_.receivedCount("Create");
      auto style = ZuDocumentViewerStyle::defaultStyle();
      style->setCreateObjectOnSave(true);
      auto screen = show(recordForm({recordInput("Title")}), style);
      type(*screen, "Title", "Flooded cellar");
      auto faults = std::make_shared<ZuFileFaults>(k, fault, draftOnly);
      // Installed after the title has been typed and stored, so only changes made by the creation
      // itself are counted and disturbed.
      ZuEnvironment::current()->fileFaults.set(faults);
      bool finished = false;
      screen->recordEditor().createFolderDocumentObjectWithRuleCodeElementNameOnFinished(std::nullopt, "Create",
                                                                                         [&] { finished = true; });
      env_.runUntil([&] { return finished; });
      env_.runUntilIdle();
      // Taken only in round 0, where nothing is cut short; later rounds could see fewer changes
      // than a full run makes.
      if (k == 0) changes = faults->changeCount();
      ZuEnvironment::current()->fileFaults.set(nullptr);
      EXPECT_EQ(demo_.receivedCount("Create") - before, 1u) << "sent exactly once";
      EXPECT_EQ(sentValues(*demo_.lastReceived("Create")), "Title=Flooded cellar");
      if (onTop()) navigation_->popViewControllerAnimated(false);
      env_.runUntilIdle();
      // A fault may have left answers on disk although the record was created. The draft is
      // emptied through a store of its own, so that the next round starts from an empty title.
      auto draft = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
          kIncidentForm, std::nullopt, store_);
      draft->removeAllAnswers();
    }
  }
  // Guards against an empty test: with no counted change, the rounds with faults would never have
  // run.
  EXPECT_GT(changes, 0);
}

// Leaving a record screen writes the typed answer, then sends the record's
// Set. Each change that road makes to stored data may fail (a full disk) or
// be the app's last: the edit then reaches the server once, or the person is
// told and stays with it, or it waits in the answers for the next leave.
TEST_F(ZuDocumentRecordEditorTest, ALeavesEditIsSentOnceOrKeptAtAnyStoredChange) {
  const auto cachesOnly = [](const std::string& path) {
    // The closing slash keeps a neighbouring folder whose name merely begins the same from
    // matching. Files whose name starts with "Map" are left out of the count.
    const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
    return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map");
  };
  // The Sets the server received from the `from`-th on, their values.
  const auto setsFrom = [&](std::size_t from) {
    std::vector<std::string> sets;
    std::size_t seen = 0;
    for (const auto& request : demo_.received()) {
      // The counter moves on Sets only, because the operation is compared first. With from = 2,
      // the first two Sets are skipped and the third is the first one returned.
      if (request.operation == "Set" && seen++ >= from) sets.push_back(sentValues(*request.message));
    }
    return sets;
  };
  const auto open = [&](bool background) {
    auto style = onRecord(kBrokenWindow);
    style->setSaveObjectOnClose(true);
    if (background) style->setSavingObjectDescription("Saving the incident");
    return show(recordForm({recordInput("Title"), recordInput("Remark")}), style);
  };
  // A back tap, and what it leads to: the screen closes or the person is told.
  const auto leave = [&](ZuDocumentDefaultViewer& screen) {
    // The guard says no even on the background road: the typed answer is not written yet, so the
    // screen cannot leave at once as it does when the answer was stored before the tap.
    EXPECT_FALSE(screen.navigationShouldPopOnBackButton()) << "the save runs first";
    env_.runUntil([&] { return !onTop() || alertText() != "none"; });
    env_.runUntilIdle();
  };
  struct Road {
    const char* name;
    bool returnKey;  // the return key writes the answer, and so does the end of editing
    bool refused;    // the server refuses the first save
    bool background;  // the screen closes at once and the save follows
  };
  // Makes each round's edit unique, so a value left on the record by an earlier round is not taken
  // for the current one. The number only rises, so an older text such as "Glass 9" cannot contain
  // "Glass 10".
  int round = 0;
  for (const Road& road : {Road{"return key and end of editing", true, false, false},
                           Road{"end of editing by the back tap", false, false, false},
                           Road{"a refused save, then a second leave", true, true, false},
                           Road{"saved in the background", false, false, true}}) {
    std::int64_t changes = 0;
    // The position, counting from 1, of the first change that touches the stored Remark. It is
    // found in the round without fault and tells the later rounds whether the edit had reached the
    // disk before the app ended.
    std::int64_t editStored = 0;
    for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
      for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
        if (k == 0 && fault == ZuFileFaults::Fault::kStop) continue;
        SCOPED_TRACE(std::string(road.name) + (fault == ZuFileFaults::Fault::kStop ? ", ended" : ", full") +
                     " at change " + std::to_string(k) + " of " + std::to_string(changes));
        const std::string edit = "Glass " + std::to_string(++round);
        auto screen = open(road.background);
        const std::size_t setsBefore = demo_.receivedCount("Set");
        auto faults = std::make_shared<ZuFileFaults>(k, fault, cachesOnly);
        // Installed before typing, unlike in the creation test, because writing the answer is part
        // of the road under test here.
        ZuEnvironment::current()->fileFaults.set(faults);
        const auto field = editor(*screen, "Remark")->control();
        ASSERT_TRUE(ZuUIDriver::tap(field));
        // Clears the Remark that an earlier round has saved to the record; the number of presses
        // only has to exceed the length of the text.
        ASSERT_TRUE(ZuUIDriver::pressDelete(field, 100));
        // With the return key the answer is written by the key and again when editing ends;
        // without it, only the end of editing caused by the back tap writes it. No wait follows,
        // so the tap meets an unwritten answer.
        ASSERT_TRUE(ZuUIDriver::typeText(field, road.returnKey ? edit + "\n" : edit));
        if (road.refused) demo_.failNext("Set", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
        // The back tap comes before the typed answer is written.
        leave(*screen);
        // Told, the person stays with the edit and leaves again without
        // touching the field: the refused edit is written again.
        const bool ended = fault == ZuFileFaults::Fault::kStop;
        // At most two further leaves: one answers the refused save and one the failed disk change,
        // which can both occur in the same round. The limit also ends the loop if the alert kept
        // coming back.
        for (int told = 0; onTop() && alertText() != "none" && told < 2; ++told) {
          EXPECT_EQ(alertText(), "[] DVSetFolderDocumentObjectFailed");
          answerAlert("OK");
          if (!ended) {
            EXPECT_EQ(shownText(*screen, "Remark"), edit) << "the person stays with the edit";
          }
          leave(*screen);
        }
        // After an ended app nothing can be said about the old screen. With a full disk the person
        // must be able to leave in the end.
        if (!ended) {
          EXPECT_FALSE(onTop()) << "the leave ends";
        }
        if (road.background && !onTop()) {
          // The save's reply and what it stores come after the close.
          env_.runUntil([&] { return demo_.receivedCount("Set") > setsBefore; });
          env_.runUntil([] { return ZuHttpClient::shared()->transferCount() == 0; });
          env_.runUntilIdle();
        }
        if (k == 0) {
          changes = faults->changeCount();
          const auto paths = faults->changedPaths();
          // Looks the file up by the code of the input, as the answers are stored under a path
          // that contains it. If it is the third changed path, editStored becomes 3.
          const auto written = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
            return path.find("_Draft_Answers/Remark") != std::string::npos;
          });
          ASSERT_NE(written, paths.end()) << "the edit is written to the answers";
          editStored = written - paths.begin() + 1;
        }
        // Removed before the checks and the restart, so that the new stores below can read and
        // write normally.
        ZuEnvironment::current()->fileFaults.set(nullptr);
        auto sets = setsFrom(setsBefore);
        // The server records the refused save as well. It is taken out, so that what remains are
        // the saves it accepted.
        if (road.refused && !sets.empty()) sets.erase(sets.begin());
        const auto carried = std::count_if(sets.begin(), sets.end(), [&](const std::string& values) {
          return values.find("Remark=" + edit) != std::string::npos;
        });
        // With a full disk the app lives on, so the strict outcome holds: one accepted save, and
        // it carries the edit.
        if (fault == ZuFileFaults::Fault::kFail) {
          EXPECT_EQ(sets.size(), 1u) << "one save taken";
          EXPECT_EQ(carried, 1) << "with the edit";
        } else {
          // When the app ended, the save may not have been sent at all, so none or one is right.
          // The restart below then finds out where the edit is.
          EXPECT_LE(sets.size(), 1u) << "never twice";
          // The app starts again from disk: the edit is on the server or in
          // the answers, unless the app ended before it was first written.
          screen.reset();
          navigation_->popToRootViewControllerAnimated(false);
          env_.runUntilIdle();
          // A new record manager, Lokari and document store over the same library and disk: only
          // what was written or sent before the end can show up in the next form.
          records_ = std::make_shared<ZuFolderDocumentObjectManager>(library_, "DEMO");
          ZuStatic::setLokari(std::make_shared<ZuTestLokari>(library_, records_));
          store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
          auto again = open(false);
          const std::string shown = shownText(*again, "Remark");
          // At k equal to editStored the app ends on the very change that stores the edit, so it
          // may be missing. From the next change on it must be shown, from the answers or from the
          // record.
          if (k > editStored) {
            EXPECT_EQ(shown, edit) << "kept";
          }
          // The edit is shown but no save carried it, so it came from the stored answers. The next
          // leave must then send it exactly once; if the server already has it, no further save is
          // asked for.
          if (shown == edit && carried == 0) {
            const std::size_t setsAfterRestart = demo_.receivedCount("Set");
            leave(*again);
            EXPECT_FALSE(onTop());
            const auto next = setsFrom(setsAfterRestart);
            ASSERT_EQ(next.size(), 1u) << "the next leave sends it once";
            EXPECT_NE(next.front().find("Remark=" + edit), std::string::npos);
          }
        }
        while (ZuUIDriver::presentedAlert()) answerAlert("OK");
        navigation_->popToRootViewControllerAnimated(false);
        env_.runUntilIdle();
        // Clears the stored answers for this form and record. The record on the server keeps its
        // Remark, which is why each round deletes the field's text first.
        ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
            kIncidentForm, kBrokenWindow, std::nullopt, store_)
            ->removeAllAnswers();
      }
    }
    EXPECT_GT(changes, 0);
  }
}

// A record form whose document type asks for completion states: a band over
// each page with an input, a state icon on the flat row that leads to the
// second page, both following the answers.
TEST_F(ZuDocumentRecordEditorTest, CompletionStatesShowOnPageHeadersAndFlatRowsAndFollowTheAnswers) {
  // The completion mode belongs to the single input here. Title with mode 0 counts as completed
  // through the record's value, while Remark with mode 1 is reported as missing until it is
  // answered.
  const auto input = [](std::string code, std::int32_t completionMode) {
    return std::make_shared<ZuDocumentElement>(
        10, 1,
        ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
            ZuDocumentProperty::Fields{.documentPropertyCode = code,
                                       .documentPropertyCompletionMode = completionMode,
                                       .documentPropertyName = code,
                                       .documentPropertyType = 5})},
        std::nullopt, ZuDocumentTopic::Expressions{});
  };
  const auto setting = [](std::string code, std::string value) {
    return std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code), .documentPropertyValue = std::move(value)});
  };
  // A flat row takes its settings as a list of code and value pairs. The checks below expect it to
  // lead to visible topic 1, which is the second page when counting from zero.
  auto flatRow = std::make_shared<ZuDocumentElement>(
      20, 1,
      ZuDocumentElement::Properties{setting("Name", "Details"), setting("Action", "3"), setting("ViewMode", "1"),
                                    setting("DocumentPropertyCode", "Count"), setting("DocumentPropertyValue", "1")},
      std::nullopt, ZuDocumentTopic::Expressions{});
  const auto page = [](std::string name, ZuDocumentTopic::Elements elements) {
    return std::make_shared<ZuDocumentTopic>(std::move(name), "", 0, "", std::move(elements), ZuDocumentTopic::Links{},
                                             0, ZuDocumentTopic::Expressions{});
  };
  // Like recordForm, but with two pages and a chosen completion mode. Only the second page has an
  // open input, so the two bands must show different icons.
  const auto form = [&](std::int32_t completionMode) {
    return std::make_shared<ZuDocument>(
        kIncidentForm, "INCIDENT", "{folder}", "DEMO", "Incident", "Form", 1, NSRunLoop::mainRunLoop()->wallNow(),
        ZuDocument::Topics{page("Incident", {input("Title", 0), flatRow}), page("Details", {input("Remark", 1)})},
        completionMode, 1, 0, "", "", 3, "");
  };
  // The icon of the topmost drawing that shows one, "none" without.
  const auto stateIcon = [](const UIView& view) {
    // Subviews are ordered from back to front, so the last icon found is the one on top.
    // Overwriting the earlier ones is what picks it.
    std::string shown = "none";
    for (const auto& layer : view.subviews()) {
      auto icon = std::dynamic_pointer_cast<UIImageView>(layer);
      if (icon && !icon->imageName().empty()) shown = icon->imageName();
    }
    return shown;
  };

  auto screen = show(form(2), onRecord(kBrokenWindow));
  settle(*screen);
  const auto& headers = screen->completionStates().headerCompletionStateViews();
  ASSERT_EQ(headers.size(), 2u) << "one band over each page";
  EXPECT_EQ(stateIcon(*headers[0]), "IconDocumentTopicCompletionModeCompleted") << "the title is the record's";
  EXPECT_EQ(stateIcon(*headers[1]), "IconDocumentTopicCompletionModeMissingRequired");
  EXPECT_EQ(headers[0]->frame().size.height, 52);
  EXPECT_EQ(headers[0]->superview()->frame().size.height, 52) << "the band is the page's top area";
  // The band sits in an area of its own directly inside the page, with the same height of 52, so
  // it takes up room at the top of the page.
  EXPECT_EQ(headers[0]->superview()->superview(), screen->pageViewAt(0));
  ASSERT_EQ(screen->flatCompletionStateButtons().size(), 1u);
  const auto& button = screen->flatCompletionStateButtons().front();
  // The state icon before the arrow, or none.
  const auto flatIcon = [](const ZuDocumentButtonUnit& unit) -> std::shared_ptr<UIImageView> {
    // The right side holds the icon and the arrow when there is a state to show, and the icon
    // comes first. Any other number of items is read as no icon.
    const auto& items = unit.buttonLine()->rightItems();
    return items.size() == 2 ? std::static_pointer_cast<UIImageView>(items.front()) : nullptr;
  };
  EXPECT_EQ(button->completionStateFlatButtonSubview()->visibleTopicIndex(), 1);
  ASSERT_TRUE(flatIcon(*button));
  EXPECT_EQ(flatIcon(*button)->imageName(), "IconDocumentCompletionModeMissingRequired");
  EXPECT_EQ(flatIcon(*button)->frame().size.width, 27);
  // Drawing the screen has also stored the state in the record manager, under form, record and
  // visible topic, so a lookup finds it without working it out again.
  EXPECT_EQ(records_->getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
                kIncidentForm, kBrokenWindow, 1),
            ZuCompletionState::kMissingRequired)
      << "kept for the next lookup";

  // Paging is asked for 2 to reach the page that the flat row knows as visible topic 1. The page
  // has to be shown before its Remark field can be tapped.
  screen->paging().toTopicAtIndex(2);
  type(*screen, "Remark", "Glass ordered");
  settle(*screen);
  // Asked for again after the answer was stored, because each pass builds new bands; two rather
  // than four shows that the old ones were taken away.
  const auto& refreshed = screen->completionStates().headerCompletionStateViews();
  ASSERT_EQ(refreshed.size(), 2u) << "a pass replaces the bands, it does not add to them";
  EXPECT_EQ(stateIcon(*refreshed[1]), "IconDocumentTopicCompletionModeCompleted");
  ASSERT_TRUE(flatIcon(*button));
  EXPECT_EQ(flatIcon(*button)->imageName(), "IconDocumentCompletionModeCompleted");
  // Lays out first, because the new icon changes the room left for the row's title, and the checks
  // below measure frames.
  window_->layoutIfNeeded();
  // Both checks return a text describing what they find, so joined together they are empty only if
  // nothing overlaps and no text is cut.
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*window_) + ZuLayoutCheck::cutTexts(*window_), "")
      << "each band shows one drawing, and the row's title gives way to the icon";
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // Mode 1 keeps the flat row's state but draws no bands; mode 0 shows neither.
  for (std::int32_t mode : {1, 0}) {
    SCOPED_TRACE("completion mode " + std::to_string(mode));
    auto other = show(form(mode), onRecord(kBrokenWindow));
    settle(*other);
    EXPECT_TRUE(other->completionStates().headerCompletionStateViews().empty());
    ASSERT_EQ(other->flatCompletionStateButtons().size(), 1u);
    // The row is still listed as a completion state button in both modes, but its right side must
    // not show a state icon.
    EXPECT_FALSE(flatIcon(*other->flatCompletionStateButtons().front()));
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

}  // namespace
