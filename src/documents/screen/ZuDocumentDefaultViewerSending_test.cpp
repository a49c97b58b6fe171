// The document screen's checks, its send (through the outbox or at once, to
// the demo organisation on loopback), its close, its input buttons bar and
// its back guard, as a person meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <set>
#include <typeinfo>
#include <utility>
#include <string>

#include "app/ZuVapraDocumentActionButtonState.h"
#include "app/ZuVapraStateManager.h"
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
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "documents/screen/ZuDocumentSystemButtonAction.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/coretelephony/CTCarrier.h"
#include "platform/coretelephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuViewController.h"

namespace {

using Answer = std::shared_ptr<ZuDocumentElementInputAnswer>;

// form() gives this id to the documents it builds, so successive forms in one test share one
// draft, one outbox place and one answer store. A test that shows a second form has to clear what
// the first left, or it opens with the old answers.
const char* const kIncident = "{00000000-0000-0000-0001-000000000004}";

// Builds an input element that carries one property. The defaults give a mandatory (requirement 1)
// string input (kind 5). The settings string is the XML some kinds read their rules from, such as
// a minimum length.
std::shared_ptr<ZuDocumentElement> field(std::string code, std::string name, std::int32_t kind = 5,
                                         std::int32_t requirement = 1, std::string settings = "") {
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
          ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code),
                                     .documentPropertyName = std::move(name),
                                     .documentPropertyRequirementType = requirement,
                                     .documentPropertyType = kind,
                                     .documentPropertyValue = std::move(settings)})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

std::shared_ptr<ZuDocumentTopic> page(std::string name, ZuDocumentTopic::Elements elements) {
  return std::make_shared<ZuDocumentTopic>(std::move(name), "", 0, "", std::move(elements), ZuDocumentTopic::Links{},
                                           0, ZuDocumentTopic::Expressions{});
}

// Tests that look at the buttons bar or at inputSendButton() pass 3 as headerViewMode; the default
// of 4 serves the forms that bring their own buttons or are checked through the sender and the
// validation.
std::shared_ptr<ZuDocument> form(ZuDocument::Topics topics, std::int32_t headerViewMode = 4) {
  return std::make_shared<ZuDocument>(kIncident, "INCIDENT", "{folder}", "ORG", "Form", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), std::move(topics), 0, 1, 0, "", "",
                                      headerViewMode, "");
}

// Turns answers into one comparable text. The set sorts the entries, so the store's own order does
// not matter: Town=Utrecht and FirstName=Ann give "FirstName=Ann Town=Utrecht". An empty store
// gives "".
std::string answersText(const ZuDocumentAnswerStore::Answers& answers) {
  std::set<std::string> sorted;
  for (const auto& answer : answers) {
    // Answers without a value are left out, so a field that was shown but not filled in does not
    // appear as "Code=".
    if (answer->hasValue()) sorted.insert(answer->inputAnswerTypeCode() + "=" + answer->getValueAsString().value_or(""));
  }
  std::string out;
  for (const auto& entry : sorted) out += (out.empty() ? "" : " ") + entry;
  return out;
}

// A host that closes the document itself.
class ClosingHost : public ZuViewController, public ZuDocumentScreenHost {
 public:
  // The screen asks this before it closes itself. Answering true hands the closing to the host,
  // which here just counts the calls and stays where it is, so a test can tell whether the screen
  // popped it all the same.
  bool respondsToOnCloseDocument() const override { return true; }
  void onCloseDocument() override { ++closes; }
  int closes = 0;
};

// Closes as a screen that goes away does: its document viewer lets go of
// its document and style at once.
class ReleasingHost : public ZuViewController, public ZuDocumentScreenHost {
 public:
  bool respondsToOnCloseDocument() const override { return true; }
  void onCloseDocument() override {
    // Runs inside the close call, while the sender is still busy with the send. Whatever the
    // sender needs afterwards, such as the document's id for its report, it must have taken before
    // this point.
    if (auto shown = viewer.lock()) shown->resetForRefresh(false);
  }
  // Weak, so the host does not keep the screen alive; once the screen is gone, lock() gives null
  // and closing does nothing. The test fills it in after the form is shown, because the screen
  // does not exist earlier.
  std::weak_ptr<ZuDocumentDefaultViewer> viewer;
};

// The app as it runs: a window whose navigation shows a list and, above it,
// the document's screen, talking to the demo organisation.
class ZuDocumentDefaultViewerSendingTest : public ZuDemoFormScreenTest {
 protected:
  // Supplies the button colour and the arrow images of the bar before a screen is built. Each
  // image is 28 by 46 pixels of four bytes, 5152 bytes of 0xff, which makes it plain white.
  ZuDocumentDefaultViewerSendingTest() {
    bundle_.setObjectForInfoDictionaryKey("DocumentViewerButtonBackgroundColor", "1d5c8c");
    for (const char* arrow : {"IconDocumentInputButtonArrowLeft", "IconDocumentInputButtonArrowRight"}) {
      catalog_->setImageNamed(arrow, UIImage(28, 46, Bytes(28 * 46 * 4, 0xff), 2));
    }
  }

  // Shows the form above the list, as tapping it in a folder does.
  std::shared_ptr<ZuDocumentDefaultViewer> show(std::shared_ptr<ZuDocument> shown, std::int32_t postType = 0,
                                                std::shared_ptr<UIViewController> host = nullptr) {
    auto screen = showForm(std::move(shown), ZuDocumentViewerStyle::defaultStyle(), std::move(host));
    // Set after the screen is built and before a send can start. 0 sends through the outbox, 1
    // posts at once to the server and waits for the reply.
    screen->sender().setDocumentPostType(postType);
    return screen;
  }

  // Lists the post requests that arrived, in order, including those the server refused or whose
  // reply was lost. It counts attempts from the start of the test; the number of records made
  // comes from postedRecordCount().
  std::vector<std::shared_ptr<ZuClass>> posts() const {
    std::vector<std::shared_ptr<ZuClass>> found;
    for (const auto& request : demo_.received()) {
      if (request.operation == "Post") found.push_back(request.message);
    }
    return found;
  }
  // Counts rounds across the whole test, so each round types a town of its own ("Town 1", "Town
  // 2", ...) and a post can be traced to the round that made it.
  int rounds_ = 0;
  // Gives "[title] message", so an alert without a title reads "[] message", and "none" when no
  // alert is shown. Tests compare the whole string and so catch a wrong title as well as a wrong
  // text.
  std::string alertText() const {
    auto alert = ZuUIDriver::presentedAlert();
    return alert ? "[" + alert->title().value_or("") + "] " + alert->message().value_or("") : "none";
  }
  // Taps the alert's button and lets it go away.
  void answerAlert(const std::string& button) {
    // A failed ASSERT leaves this helper but not the calling test. The second that follows gives
    // the alert's dismissal time to finish, so the next question about a presented alert does not
    // find this one.
    ASSERT_TRUE(ZuUIDriver::tapAlertButton(button));
    env_.fastForwardBy(std::chrono::seconds(1));
  }
  // Tells whether the form's host is still the top screen; false means the form was closed and the
  // list shows again.
  bool onTop() const { return navigation_->topViewController() == host_; }
  bool sendDone(ZuDocumentDefaultViewer& screen) {
    return env_.runUntil([&] { return !store_->outboxSending() && screen.inputSendButton()->isEnabled(); });
  }
  // What reached the server since a count of records taken before: how
  // many records its posts made (a post sent again is the same record) and
  // whether one carried the town.
  struct Reached {
    // Comes from the server's own count, where a repeated post with the same signature adds
    // nothing.
    std::size_t records = 0;
    // Comes from the posts that arrived, so it can be true while records is 0, for instance when
    // the server refused the post.
    bool town = false;
  };
  // The caller must take recordsBefore from the same server earlier in the test. The subtraction
  // is unsigned and relies on the count not falling in between.
  Reached reachedSince(std::size_t recordsBefore, const std::string& town) const {
    Reached reached{demo_.postedRecordCount() - recordsBefore, false};
    // Searches the posts of the whole test, which works because towns are numbered upwards.
    // "Town=Town 1" is also the start of "Town=Town 10", but round 10 comes after round 1 has been
    // judged, and a search for "Town 10" does not match the earlier "Town 1".
    for (const auto& post : posts()) reached.town |= sentValues(*post).find("Town=" + town) != std::string::npos;
    return reached;
  }
  // Taps the send button and waits until the form closed or may be sent
  // again, and the outbox is quiet.
  void send(ZuDocumentDefaultViewer& screen) {
    screen.sender().sendInputAnswers();
    // The send button is disabled while a send runs. So this ends either with the form closed, a
    // success, or with the button enabled again on a form that stayed, a refusal or a failure.
    env_.runUntil([&] { return !onTop() || screen.inputSendButton()->isEnabled(); });
    // Comes second on purpose: the outbox is quiet until the form has handed its answers over, so
    // waiting for it first could end before the sending began.
    env_.runUntil([&] { return !store_->outboxSending(); });
    env_.runUntilIdle();
  }
  // The app starts again from disk, its outbox sends what waits; then the
  // form, opened afresh, sends what its draft kept, unless the town reached
  // the server already or waits in the outbox. The town is on the server
  // in one record at most, and once it was kept (returned: whether it was
  // found anywhere).
  bool restartAndSendWhatWasKept(std::int32_t postType, std::size_t recordsBefore, const std::string& town) {
    // The form goes first, and its remaining tasks run on the old manager before that is replaced.
    // Callers also drop their own pointer to the screen beforehand, so that it does not live on
    // beside the restarted store.
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
    // A new manager over the same library stands for the restarted app: it knows what is on disk
    // and nothing of what the previous one held in memory.
    store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
    // Starts the sending of waiting entries. The wait after it must finish before the records are
    // counted, or a post still on its way would be missed and the town sent from the draft as
    // well.
    store_->checkOutboxQueue();
    env_.runUntil([&] { return !store_->outboxSending(); });
    EXPECT_LE(reachedSince(recordsBefore, town).records, 1u) << "never twice";
    // Opened on the same document id, so its fields fill from the draft that survived. The town in
    // the editor is therefore the proof that the draft kept it.
    auto again = show(form({page("Report", {field("Town", "Town")})}, 3), postType);
    const bool kept = shownText(*again, "Town") == town;
    // Sends from the draft just when the town is neither on the server nor waiting in the outbox.
    // Without the last two conditions this helper would itself cause the second record it is meant
    // to rule out.
    if (kept && !reachedSince(recordsBefore, town).town && store_->getOutboxDocuments().empty()) {
      send(*again);
      // For an outbox send the form closes before the post arrives, so the record has to be waited
      // for separately. A direct post normally has its record by now and the wait ends at once.
      env_.runUntil([&] { return reachedSince(recordsBefore, town).records > 0 && !store_->outboxSending(); });
      const Reached reached = reachedSince(recordsBefore, town);
      EXPECT_EQ(reached.records, 1u) << "the kept town is sent once";
      EXPECT_TRUE(reached.town);
    }
    // Read again, because the send above may have changed it. The result is true if the town was
    // in the draft, reached the server or still waits in the outbox; false means it was lost.
    const Reached reached = reachedSince(recordsBefore, town);
    return kept || reached.town || !store_->getOutboxDocuments().empty();
  }
  // The next round starts from an empty form, no alert, the list on top.
  void clearForm() {
    while (ZuUIDriver::presentedAlert()) answerAlert("OK");
    // The form leaves and its queued work runs out before the stored data is removed. In the other
    // order a late write could put the old town back into the draft of the next round.
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
    // What a round leaves can sit in three places: the outbox, the list of drafts and the draft's
    // answers. All three are emptied, since the next round types into the same document id and
    // counts its changes from a clean start.
    for (const auto& entry : store_->getOutboxDocuments()) store_->removeFromOutboxWithFileName(entry->answerStoreIdentifier());
    store_->removeFromDraftsWithFolderDocumentId(kIncident);
    // Without an answer store identifier (nullopt) this opens the draft's answers of the document;
    // an outbox entry has an identifier of its own.
    ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(kIncident, std::nullopt,
                                                                                             store_)
        ->removeAllAnswers();
  }
  // The place of the town's first write among the changes to stored data,
  // counted from 1.
  static std::int64_t townWrite(const ZuFileFaults& faults) {
    // The paths stand in the order the changes were made, so a position here can be compared with
    // the change number k at which a fault strikes.
    const auto paths = faults.changedPaths();
    const auto written = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
      return path.find("_Draft_Answers/Town") != std::string::npos;
    });
    EXPECT_NE(written, paths.end()) << "the town is written to the draft";
    // If the town's path is the third in the list, this gives 3. If it is absent, the expectation
    // above fails and the result is one past the last change, so no round counts as coming after
    // the write.
    return written - paths.begin() + 1;
  }
  // One round of a road that starts by typing a town into a fresh form.
  struct Round {
    // Check steps that restart the app reset this first, so the old screen does not outlive its
    // manager.
    std::shared_ptr<ZuDocumentDefaultViewer> screen;
    std::shared_ptr<UIView> control;  // the town's editor
    std::string town;
    bool ended = false;  // the app ended at the change; else the disk was full
    // Decides what may be demanded of a round in which the app ended: before the town's write it
    // was nowhere on disk and may be gone, after it the town has to turn up.
    bool afterTownWrite = false;  // the change came after the town's first write
    // Taken once the form is open and before typing, as the starting point for reachedSince().
    std::size_t recordsBefore = 0;
  };
  // Types a new town into the form `open` shows (with the return key or
  // not) and runs `step`, once to count the changes to stored data, then
  // once for each change as a full disk and as the app's end; `check` sees
  // the outcome with the faults gone. Each round starts from an empty form.
  void eachStoredChangeAfterTypingATown(const std::string& name, bool returnKey,
                                        const std::function<std::shared_ptr<ZuDocumentDefaultViewer>()>& open,
                                        const std::function<void(Round&)>& step,
                                        const std::function<void(Round&)>& check) {
    // Both numbers are unknown until round 0 has run the step undisturbed; the loop condition
    // reads changes again on every pass and so grows with it.
    std::int64_t changes = 0;
    std::int64_t townStored = 0;
    // Round 0 runs because of the k == 0 test, with changes still 0. If it counts 3 changes, the
    // rounds are 0, then 1, 2 and 3 with both faults, seven in total.
    for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
      for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
        // The counting round strikes no change, as changes count from 1, so one run is enough. It
        // runs as kFail, which leaves round.ended false, and the check therefore demands the full
        // outcome of it.
        if (k == 0 && fault == ZuFileFaults::Fault::kStop) continue;
        Round round;
        round.ended = fault == ZuFileFaults::Fault::kStop;
        SCOPED_TRACE(name + (round.ended ? ", ended" : ", full") + " at change " + std::to_string(k) + " of " +
                     std::to_string(changes));
        round.town = "Town " + std::to_string(++rounds_);
        // The form opens before the faults are in place, so changes made by opening are neither
        // counted nor struck; the count covers the typing and the step.
        round.screen = open();
        round.recordsBefore = demo_.postedRecordCount();
        // The filter keeps the fault to the document store. Changes to other files neither fail
        // nor shift the numbering of k.
        auto faults = std::make_shared<ZuFileFaults>(k, fault, documentStoreOnly);
        ZuEnvironment::current()->fileFaults.set(faults);
        round.control = editor(*round.screen, "Town")->control();
        ASSERT_TRUE(ZuUIDriver::tap(round.control));
        // The return key ends the entry and writes the answer right away. Without it the field is
        // still being edited, and the step itself has to bring the text into the draft.
        ASSERT_TRUE(ZuUIDriver::typeText(round.control, returnKey ? round.town + "\n" : round.town));
        step(round);
        // Taken before the faults are lifted and before the check, whose restart makes changes of
        // its own that do not belong to the step.
        if (k == 0) {
          changes = faults->changeCount();
          townStored = townWrite(*faults);
        }
        // Lifted before the check, which restarts the app, sends what was kept and must be able to
        // write again.
        ZuEnvironment::current()->fileFaults.set(nullptr);
        // Strictly after: if the town is written at change 2 of 5, rounds 3, 4 and 5 count as
        // after it. In round 2 it is the town's own write that is struck, so nothing is promised.
        // Round 0 gives false.
        round.afterTownWrite = k > townStored;
        check(round);
        clearForm();
      }
    }
    // If the step made no stored change, just the counting round would have run and the test would
    // pass without having tried a single fault.
    EXPECT_GT(changes, 0);
  }
  // Accepts files under the caches directory whose path there does not begin with "Map". Files
  // elsewhere, and those with that prefix, stay out of both the counting and the faults.
  static bool documentStoreOnly(const std::string& path) {
    const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
    return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map");
  }

};

// The optional Remark stays empty in both cases and must not be named. The alert takes the
// property names in lower case ("First Name" becomes "first name"), and two missing fields use the
// plural wording.
TEST_F(ZuDocumentDefaultViewerSendingTest, MissingFieldsAreNamedInOneAlertAndNothingIsSent) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> typed;
    const char* alert;
  };
  for (const Case& c : {Case{"both missing", {}, "[] DVTheFields first name, town DVAreMandatory"},
                        Case{"one missing", {{"Town", "Utrecht"}}, "[] DVTheField first name DVIsMandatory"}}) {
    SCOPED_TRACE(c.name);
    auto screen = show(form({page("Report", {field("FirstName", "First Name"), field("Town", "Town"),
                                             field("Remark", "Remark", 5, 0)})},
                            3));
    for (const auto& [code, text] : c.typed) type(*screen, code, text);
    screen->sender().sendInputAnswers();
    env_.runUntilIdle();
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_TRUE(screen->inputSendButton()->isEnabled());
    // A refused check must leave the form usable: the button enabled, the loading view hidden,
    // nothing in the outbox.
    EXPECT_TRUE(screen->loadingView()->isHidden());
    EXPECT_TRUE(onTop()) << "the form stays";
    EXPECT_TRUE(store_->getOutboxDocuments().empty());
    answerAlert("OK");
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
    // The cases share one document id, so a town typed in one would still be filled in for the
    // next one and change which fields are missing.
    screen->answerStore()->removeAllAnswers();
  }
}

TEST_F(ZuDocumentDefaultViewerSendingTest, EachInputKindIsCompleteByItsOwnRule) {
  // The form is needed for its validation object; the elements checked below are made apart from
  // it and are not on the page.
  auto screen = show(form({page("Report", {field("Town", "Town")})}));
  // Makes an answer of the given kind, mandatory unless told otherwise. Passing nullopt leaves it
  // without a value, which differs from the empty text "".
  auto answer = [](std::int32_t kind, std::optional<std::string> value, std::int32_t requirement = 1) {
    auto made = std::make_shared<ZuDocumentElementInputAnswer>("Code", 0, 0, requirement, kind, "Code", nullptr, nullptr);
    made->setInputAnswerValue(std::move(value));
    return made;
  };
  // A choice answer (kind 2) holds its choices as one text separated by commas, so "a,b" is two
  // choices. The minimum and maximum are set on the answer itself, not on the element.
  auto counted = [&](std::optional<std::string> value, std::int32_t minimum, std::int32_t maximum) {
    auto made = answer(2, std::move(value));
    made->setInputAnswerMinimumCount(minimum);
    made->setInputAnswerMaximumCount(maximum);
    return made;
  };
  // An image answer (kind 11) keeps the current picture and the one it started with, which lets
  // the check tell a replaced picture from an untouched one.
  auto image = [&](std::optional<Bytes> data, std::optional<Bytes> original) {
    auto made = answer(11, std::nullopt);
    made->setInputAnswerValueAsData(std::move(data));
    made->setInputAnswerOriginalValueAsData(std::move(original));
    return made;
  };
  // A date answer needs a real date. The case with the text "2026" and no date must fail, although
  // it does have a value.
  auto dated = answer(9, std::nullopt);
  dated->setInputAnswerValueAsDate(NSRunLoop::mainRunLoop()->wallNow());
  // With input mode 1 the picture has to differ from the original: photo against photo fails, {9}
  // against photo passes. Without the mode the unchanged photo is good enough.
  const std::string modeOne = "<Class><ImageType><ImageTypeInputMode>1</ImageTypeInputMode></ImageType></Class>";
  const Bytes photo{1, 2, 3};
  struct Case {
    const char* name;
    std::shared_ptr<ZuDocumentElement> element;
    Answer answer;
    bool valid;
  };
  auto plain = field("Code", "Code");
  auto modeOneImage = field("Code", "Code", 11, 1, modeOne);
  // Some rows go against expectation. A mandatory input without any answer object passes, and so
  // does a missing video, while a missing file fails. A bool must be true, so "false" counts as
  // not filled in. For 2 to 3 choices both limits are included: "a,b" and "a,b,c" pass, "a" and
  // "a,b,c,d" do not.
  for (const Case& c : {
           Case{"never answered", plain, nullptr, true},
           Case{"not mandatory and empty", plain, answer(5, std::nullopt, 0), true},
           Case{"empty text", plain, answer(5, ""), false},
           Case{"a text", plain, answer(5, "x"), true},
           Case{"bool true", plain, answer(7, "true"), true},
           Case{"bool false", plain, answer(7, "false"), false},
           Case{"bool without value", plain, answer(7, std::nullopt), false},
           Case{"date without date", plain, answer(9, "2026"), false},
           Case{"date with date", plain, dated, true},
           Case{"range empty", plain, answer(3, ""), false},
           Case{"choices 2..3, one", plain, counted("a", 2, 3), false},
           Case{"choices 2..3, two", plain, counted("a,b", 2, 3), true},
           Case{"choices 2..3, three", plain, counted("a,b,c", 2, 3), true},
           Case{"choices 2..3, four", plain, counted("a,b,c,d", 2, 3), false},
           Case{"choices without counts, one", plain, counted("a", 0, 3), true},
           Case{"choices without counts, none", plain, counted("", 0, 3), false},
           Case{"image still the record's", modeOneImage, image(photo, photo), false},
           Case{"image replaced", modeOneImage, image(Bytes{9}, photo), true},
           Case{"image mode 1 without image", modeOneImage, image(std::nullopt, photo), true},
           Case{"image without mode", plain, image(photo, photo), true},
           Case{"image missing", plain, image(std::nullopt, std::nullopt), false},
           Case{"file missing", plain, answer(12, std::nullopt), false},
           Case{"video missing", plain, answer(13, std::nullopt), true},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(screen->validation().hasValidInputAnswersWithElementInputAnswerTopicIndex(*c.element, c.answer, -1), c.valid);
  }
  // The check of a single element must stay silent; naming the missing fields in an alert belongs
  // to the check of the whole form.
  EXPECT_EQ(alertText(), "none") << "the element check shows nothing";
}

// Town on the second page stays empty throughout. Modes 0 and 1 pass all the same while the first
// page is in view; hasValidInputAnswers() switches to mode 2 by itself, looks at both pages and
// names the town.
TEST_F(ZuDocumentDefaultViewerSendingTest, TheModeChoosesWhatIsChecked) {
  auto screen = show(form({page("One", {field("FirstName", "First Name")}), page("Two", {field("Town", "Town")})}, 3));
  type(*screen, "FirstName", "Ann");
  screen->validation().setButtonValidationMode(0);
  EXPECT_TRUE(screen->validation().hasValidInputAnswersForTopicWithIndex(-1));
  screen->validation().setButtonValidationMode(1);
  EXPECT_TRUE(screen->validation().hasValidInputAnswersForTopicWithIndex(-1)) << "the first page is complete";
  EXPECT_EQ(alertText(), "none");
  EXPECT_FALSE(screen->validation().hasValidInputAnswers()) << "the second is not";
  EXPECT_EQ(screen->validation().buttonValidationMode(), 2);
  EXPECT_EQ(alertText(), "[] DVTheField town DVIsMandatory");
}

TEST_F(ZuDocumentDefaultViewerSendingTest, TheOutboxSendWaitsForTheLastEditAndCloses) {
  auto screen = show(form({page("Report", {field("FirstName", "First Name"), field("Town", "Town")})}, 3));
  type(*screen, "FirstName", "Ann");
  // An edit still queued when send is pressed is part of what is sent.
  screen->answerStore()->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Utrecht", "Town", std::nullopt,
                                                                                       nullptr);
  screen->sender().sendInputAnswers();
  ASSERT_TRUE(env_.runUntil([&] { return !onTop(); })) << "closed";
  // Both conditions are needed: the post has arrived before its reply is handled, and the outbox
  // entry is removed after that. Looking at the outbox earlier could still find the entry.
  ASSERT_TRUE(env_.runUntil([&] { return posts().size() == 1 && !store_->outboxSending(); }));
  EXPECT_EQ(sentValues(*posts().front()), "FirstName=Ann Town=Utrecht");
  EXPECT_EQ(attributeText(*posts().front(), "FolderDocumentId"), kIncident);
  EXPECT_TRUE(store_->getOutboxDocuments().empty()) << "delivered";
  // Opens the draft's answers anew through the manager instead of asking the screen, since what
  // counts is what the next form for this document would find.
  EXPECT_EQ(answersText(ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
                            kIncident, std::nullopt, store_)
                            ->getAnswers()),
            "")
      << "the draft went with the outbox entry";
}

TEST_F(ZuDocumentDefaultViewerSendingTest, AFailedDirectPostKeepsTheAnswersAndASuccessCloses) {
  auto screen = show(form({page("Report", {field("Town", "Town")})}, 3), 1);
  type(*screen, "Town", "Utrecht");
  // Lets the next post arrive and answers it with a fault, once. The second send below meets a
  // normal server.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
  screen->sender().sendInputAnswers();
  // Checked before the loop runs, so the button must be disabled within the call itself; otherwise
  // a quick second tap could start another post.
  EXPECT_FALSE(screen->inputSendButton()->isEnabled()) << "while it posts";
  ASSERT_TRUE(env_.runUntil([&] { return screen->inputSendButton()->isEnabled(); }));
  EXPECT_EQ(alertText(), "[] DVInputDocumentDirectSendFailed");
  EXPECT_TRUE(onTop());
  // A failed direct post must leave the answers alone, because no outbox entry holds a second copy
  // of them. They are removed after the server has confirmed.
  EXPECT_EQ(answersText(screen->answerStore()->getAnswers()), "Town=Utrecht") << "kept";
  answerAlert("OK");

  screen->sender().sendInputAnswers();
  ASSERT_TRUE(env_.runUntil([&] { return !onTop(); }));
  EXPECT_EQ(alertText(), "[] DVInputDocumentDirectSendSuccess");
  // Two, since the refused attempt arrived as well and is in the list.
  ASSERT_EQ(posts().size(), 2u);
  EXPECT_EQ(sentValues(*posts().back()), "Town=Utrecht");
  EXPECT_EQ(answersText(ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
                            kIncident, std::nullopt, store_)
                            ->getAnswers()),
            "")
      << "removed once the server took them";
}

// A direct post whose reply never came may have made its record: sent
// again, the same answers carry the same signature, and the server keeps
// one record. Once confirmed, the signature goes with the draft: the next
// form with the same answers is a record of its own.
TEST_F(ZuDocumentDefaultViewerSendingTest, ADirectPostSentAgainAfterALostReplyMakesOneRecord) {
  // The signature is how the server recognises a repeated post. It travels as an attribute of the
  // message, beside the values.
  const auto signatureOf = [](ZuClass& post) { return attributeText(post, "FolderDocumentObjectSignature"); };
  const std::size_t recordsBefore = demo_.postedRecordCount();
  auto screen = show(form({page("Report", {field("Town", "Town")})}, 3), 1);
  type(*screen, "Town", "Utrecht");
  // The server handles the post and makes the record, but the app hears nothing and has to treat
  // it as a failure. This is the case where sending again could make a duplicate.
  demo_.loseNextReplies("Post", 1);
  send(*screen);
  EXPECT_EQ(alertText(), "[] DVInputDocumentDirectSendFailed");
  EXPECT_EQ(demo_.postedRecordCount() - recordsBefore, 1u) << "the server made the record";
  answerAlert("OK");
  send(*screen);
  EXPECT_FALSE(onTop());
  EXPECT_EQ(alertText(), "[] DVInputDocumentDirectSendSuccess");
  ASSERT_EQ(posts().size(), 2u);
  // Guards the comparison below: two posts without a signature would also be equal and prove
  // nothing.
  EXPECT_FALSE(signatureOf(*posts()[0]).empty());
  EXPECT_EQ(signatureOf(*posts()[1]), signatureOf(*posts()[0])) << "the same answers, the same signature";
  EXPECT_EQ(demo_.postedRecordCount() - recordsBefore, 1u) << "one record";
  answerAlert("OK");

  auto next = show(form({page("Report", {field("Town", "Town")})}, 3), 1);
  type(*next, "Town", "Utrecht");
  send(*next);
  ASSERT_EQ(posts().size(), 3u);
  // The same town from a new form must carry another signature. If the old one lived on, the
  // server would take a separate report for a repeat and drop it, and the count would stay at 1.
  EXPECT_NE(signatureOf(*posts()[2]), signatureOf(*posts()[0]));
  EXPECT_EQ(demo_.postedRecordCount() - recordsBefore, 2u) << "a new form of the same answers is a new record";
}

TEST_F(ZuDocumentDefaultViewerSendingTest, AHostThatClosesItselfIsNeitherPoppedNorSentHome) {
  auto host = std::make_shared<ClosingHost>();
  auto screen = show(form({page("Report", {field("Town", "Town")})}, 3), 1, host);
  type(*screen, "Town", "Utrecht");
  screen->sender().sendInputAnswers();
  ASSERT_TRUE(env_.runUntil([&] { return host->closes == 1; }));
  // The host said that it closes itself and then merely counted the call, so still being on top
  // shows that the screen left the navigation alone.
  EXPECT_TRUE(onTop());
  EXPECT_EQ(alertText(), "[] DVInputDocumentDirectSendSuccess");
}

TEST_F(ZuDocumentDefaultViewerSendingTest, AQueuedSendIsReportedAfterTheScreenLetGoOfItsDocument) {
  auto host = std::make_shared<ReleasingHost>();
  auto style = ZuDocumentViewerStyle::defaultStyle();
  std::vector<std::string> reported;
  // Registered on the style, which the screen lets go of during the close. The report can arrive
  // just if the sender took hold of the callback and the id beforehand.
  style->setOnDidSendDocumentPropertyValues(
      [&](const std::string& folderDocumentId, const std::optional<std::string>&) { reported.push_back(folderDocumentId); });
  // Calls showForm() directly, because show() would make a style of its own without the callback.
  // The post type is left as it is, and the send goes through the outbox.
  auto screen = showForm(form({page("Report", {field("Town", "Town")})}, 3), style, host);
  host->viewer = screen;
  type(*screen, "Town", "Utrecht");
  screen->sender().sendInputAnswers();
  ASSERT_TRUE(env_.runUntil([&] { return !reported.empty(); }));
  // Comparing the whole list checks both things at once: a second report would make it longer, and
  // an id read after the release would differ.
  EXPECT_EQ(reported, std::vector<std::string>{kIncident}) << "once, with the document's id";
  ASSERT_TRUE(env_.runUntil([&] { return posts().size() == 1 && !store_->outboxSending(); }));
}

// Every change the send makes to stored data may fail (a full disk) or be
// the last before the app ends: the answers then reach the server once, or
// wait whole in the draft or the outbox.
TEST_F(ZuDocumentDefaultViewerSendingTest, ASendNeverLosesTheAnswersAtAnyStoredChange) {
  // Hides the fixture's function of the same name and applies the same rule: the caches directory
  // without paths that begin with "Map".
  const auto documentStoreOnly = [](const std::string& path) {
    const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
    return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map");
  };
  for (std::int32_t postType : {0, 1}) {
    std::int64_t changes = 0;
    // Works like the loop in eachStoredChangeAfterTypingATown(): round 0 counts, then each change
    // is struck by both faults. The town is typed before the faults are set here, so the changes
    // are those of the send alone.
    for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
      for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
        if (k == 0 && fault == ZuFileFaults::Fault::kStop) continue;
        SCOPED_TRACE(std::string(postType == 1 ? "direct" : "outbox") +
                     (fault == ZuFileFaults::Fault::kStop ? ", ended" : ", full") + " at change " +
                     std::to_string(k) + " of " + std::to_string(changes));
        const std::size_t recordsBefore = demo_.postedRecordCount();
        auto screen = show(form({page("Report", {field("Town", "Town")})}, 3), postType);
        type(*screen, "Town", "Utrecht");
        // Lets the typed town reach the disk before the faults are in place. The draft is
        // therefore whole when the send begins, which is why the answers may not be lost in any
        // round.
        env_.runUntilIdle();
        auto faults = std::make_shared<ZuFileFaults>(k, fault, documentStoreOnly);
        ZuEnvironment::current()->fileFaults.set(faults);
        screen->sender().sendInputAnswers();
        env_.runUntil([&] { return !onTop() || screen->inputSendButton()->isEnabled(); });
        env_.runUntil([&] { return !store_->outboxSending(); });
        // Read before the restart below adds changes of its own.
        if (k == 0) changes = faults->changeCount();
        ZuEnvironment::current()->fileFaults.set(nullptr);

        // The app starts again from disk and its outbox sends what waits.
        store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
        store_->checkOutboxQueue();
        env_.runUntil([&] { return !store_->outboxSending(); });
        const std::size_t received = demo_.postedRecordCount() - recordsBefore;
        EXPECT_LE(received, 1u) << "never twice";
        // The town is the same in every round, so the value alone does not tell which round a post
        // came from. That is why the record count is taken per round and the last post looked at
        // just when it rose by one.
        if (received == 1) {
          EXPECT_EQ(sentValues(*posts().back()), "Town=Utrecht");
        }
        auto draft = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
            kIncident, std::nullopt, store_);
        if (received == 0) {
          const bool waits = !store_->getOutboxDocuments().empty();
          // With no record made, one of the two places has to hold the town. It may still wait in
          // the outbox if the entry was written but not delivered, or in the draft if the handover
          // did not get that far.
          EXPECT_TRUE(waits || answersText(draft->getAnswers()) == "Town=Utrecht") << "whole in the draft or outbox";
        }
        // The next round starts from an empty form.
        for (const auto& entry : store_->getOutboxDocuments()) store_->removeFromOutboxWithFileName(entry->answerStoreIdentifier());
        draft->removeAllAnswers();
        while (ZuUIDriver::presentedAlert()) answerAlert("OK");
        navigation_->popToRootViewControllerAnimated(false);
        env_.runUntilIdle();
      }
    }
    // Keeps the test from passing without a fault tried, should the send stop touching the files
    // that the filter accepts.
    EXPECT_GE(changes, 1) << "the send changes stored data";
  }
}

// The send writes the town just typed, then hands the answers on. Each change
// that road makes to stored data may fail (a full disk) or be the app's
// last: the town then reaches the server once, or the person is told and
// stays with it, or it waits on disk for the next send.
TEST_F(ZuDocumentDefaultViewerSendingTest, ATypedAnswerIsSentOnceOrKeptAtAnyStoredChange) {
  struct Road {
    const char* name;
    std::int32_t postType;
    bool returnKey;            // the return key writes the answer, and so does the end of editing
    std::int32_t requirement;  // 1: the town is mandatory, so the check reads it first
  };
  // Four roads instead of all eight combinations, chosen so that each pair of settings still
  // occurs: both post types meet both ways of ending the edit and both requirements, and the
  // return key meets a mandatory and an optional town.
  for (const Road& road : {Road{"outbox, return key, mandatory", 0, true, 1},
                           Road{"outbox, end of editing by the send, optional", 0, false, 0},
                           Road{"direct, return key, optional", 1, true, 0},
                           Road{"direct, end of editing by the send, mandatory", 1, false, 1}}) {
    eachStoredChangeAfterTypingATown(
        road.name, road.returnKey,
        [&] { return show(form({page("Report", {field("Town", "Town", 5, road.requirement)})}, 3), road.postType); },
        [&](Round& round) {
          send(*round.screen);
          // Told, the person stays with the town and sends again without
          // touching the field: the refused town is written again.
          for (int told = 0; onTop() && ZuUIDriver::presentedAlert() && told < 2; ++told) {
            // After the app's end no promise is made about what the old screen shows, so the alert
            // and the field are looked at in the full disk rounds alone.
            if (!round.ended) {
              EXPECT_EQ(alertText(), road.postType == 1 ? "[] DVInputDocumentDirectSendFailed"
                                                        : "[] DVInputDocumentOutboxFailed");
              // The alert has to leave the typed text in the field, since the refused write means
              // the draft may not have it; the next send takes it from there.
              EXPECT_EQ(shownText(*round.screen, "Town"), round.town) << "the form stays with the town";
            }
            answerAlert("OK");
            send(*round.screen);
          }
          if (!round.ended) {
            // The form can close while the outbox is still posting. Without this wait the check
            // could count before the record is made.
            env_.runUntil([&] {
              return reachedSince(round.recordsBefore, round.town).records > 0 && !store_->outboxSending();
            });
          }
        },
        [&](Round& round) {
          // On a full disk the app goes on, so the retry must end in exactly one record with the
          // town and a closed form.
          if (!round.ended) {
            EXPECT_FALSE(onTop()) << "the send ends";
            const Reached reached = reachedSince(round.recordsBefore, round.town);
            EXPECT_EQ(reached.records, 1u) << "sent once";
            EXPECT_TRUE(reached.town) << "with the town";
            return;
          }
          // The old screen has to go before the restart; its answers in memory would not survive
          // the end of a real app.
          round.screen.reset();
          const bool found = restartAndSendWhatWasKept(road.postType, round.recordsBefore, round.town);
          // If the app ended before or at the town's write, losing it is allowed. The restart
          // still ran and checked that the server did not get it twice.
          if (round.afterTownWrite) {
            EXPECT_TRUE(found) << "kept";
          }
        });
  }
}

// A direct post's reply is lost, and the person, told, sends again. Each
// change that road makes to stored data may fail (a full disk) or be the
// app's last, after which the form, opened afresh, sends what its draft
// kept: the town reaches the server in one record, or stays in the draft.
TEST_F(ZuDocumentDefaultViewerSendingTest, ADirectPostSentAgainAfterALostReplyIsOneRecordAtAnyStoredChange) {
  // Makes a new document on each call, as the form is opened once in the round and again after the
  // restart.
  const auto report = [] { return form({page("Report", {field("Town", "Town")})}, 3); };
  // Sends and, told of a failure, sends again, a few times at most.
  const auto sendUntilDone = [&](ZuDocumentDefaultViewer& screen) {
    send(screen);
    // One retry answers the lost reply and another the struck change; the limit of three leaves
    // one to spare and still ends a send that keeps failing.
    for (int told = 0; onTop() && ZuUIDriver::presentedAlert() && told < 3; ++told) {
      answerAlert("OK");
      send(screen);
    }
  };
  eachStoredChangeAfterTypingATown(
      "direct, lost reply", true, [&] { return show(report(), 1); },
      [&](Round& round) {
        demo_.loseNextReplies("Post", 1);
        sendUntilDone(*round.screen);
        // A round that ended before its post leaves the loss unused. Cleared here, or it would hit
        // the first post after the restart.
        demo_.loseNextReplies("Post", 0);
      },
      [&](Round& round) {
        round.screen.reset();
        while (ZuUIDriver::presentedAlert()) answerAlert("OK");
        navigation_->popToRootViewControllerAnimated(false);
        env_.runUntilIdle();
        // The restarted app has just the draft to go on, including the signature of a post whose
        // reply was lost. Sending again with that signature is what keeps the count at one.
        store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
        auto again = show(report(), 1);
        // False when the town was confirmed and its draft removed, or when it was not written
        // before the app ended. In both cases there is nothing to send again.
        const bool kept = shownText(*again, "Town") == round.town;
        if (kept) sendUntilDone(*again);
        const Reached reached = reachedSince(round.recordsBefore, round.town);
        EXPECT_LE(reached.records, 1u) << "never twice";
        // Exactly one record is demanded when the disk was merely full or the town was already
        // written. In the remaining rounds the app ended too early, and zero is allowed.
        if (!round.ended || round.afterTownWrite) {
          EXPECT_EQ(reached.records, 1u) << "sent once";
          EXPECT_TRUE(reached.town);
        }
      });
}

// Leaving a form without a record writes the town just typed, then asks
// whether to keep the answers as a draft. Each change that road makes to
// stored data may fail or be the app's last: the town is then kept for the
// next send (which sends it once), or the person is told and stays with it.
TEST_F(ZuDocumentDefaultViewerSendingTest, ALeftFormKeepsItsTypedAnswerAtAnyStoredChange) {
  // Covers both ways the text can reach the draft: already written by the return key, or written
  // because leaving ends the edit.
  for (const bool returnKey : {true, false}) {
    eachStoredChangeAfterTypingATown(
        returnKey ? "return key" : "end of editing by the back tap", returnKey,
        [&] { return show(form({page("Report", {field("Town", "Town")})}, 3)); },
        [&](Round& round) {
          // A back tap, and what it leads to: an alert, or the screen closes.
          const auto leave = [&] {
            // The guard has to refuse the pop at once, because the write runs later and its
            // outcome is unknown at that moment. The screen then closes itself or shows an alert,
            // and the wait below takes whichever comes first.
            EXPECT_FALSE(round.screen->navigationShouldPopOnBackButton()) << "the town is written first";
            env_.runUntil([&] { return !onTop() || ZuUIDriver::presentedAlert(); });
            env_.runUntilIdle();
          };
          leave();
          // A failed write shows its own alert and the form stays. The second back tap writes the
          // town again, now past the struck change, and leads on to the question about the draft.
          for (int told = 0; onTop() && alertText() == "[] DVSetFolderDocumentObjectFailed" && told < 2; ++told) {
            if (!round.ended) {
              EXPECT_EQ(shownText(*round.screen, "Town"), round.town) << "the person stays with the town";
            }
            answerAlert("OK");
            leave();
          }
          // Keeping the answers is the choice under test. DVDelete would remove the town on
          // purpose and leave nothing to look for.
          if (onTop() && alertText() == "[] DVUnsavedAnswers") answerAlert("DVSave");
          env_.runUntil([&] { return !onTop(); });
        },
        [&](Round& round) {
          if (!round.ended) {
            EXPECT_FALSE(onTop()) << "the leave ends";
          }
          round.screen.reset();
          // Post type 0, so the restarted form sends the draft through the outbox. Leaving a form
          // does not send by itself, and the town should be found in the draft.
          const bool found = restartAndSendWhatWasKept(0, round.recordsBefore, round.town);
          if (!round.ended || round.afterTownWrite) {
            EXPECT_TRUE(found) << "kept";
          }
        });
  }
}

TEST_F(ZuDocumentDefaultViewerSendingTest, BackWithUnsavedAnswersAsksToKeepThemAsADraft) {
  struct Case {
    const char* button;
    const char* answersAfter;
    bool drafted;
  };
  // Both answers close the form. DVSave leaves the town in the store and lists the document among
  // the drafts; DVDelete leaves neither.
  for (const Case& c : {Case{"DVSave", "Town=Utrecht", true}, Case{"DVDelete", "", false}}) {
    SCOPED_TRACE(c.button);
    auto screen = show(form({page("Report", {field("Town", "Town")})}, 3));
    type(*screen, "Town", "Utrecht");
    env_.runUntilIdle();
    // False stops the navigation from popping, so the form stays while the person answers the
    // alert.
    EXPECT_FALSE(screen->navigationShouldPopOnBackButton());
    ASSERT_TRUE(ZuUIDriver::presentedAlert());
    EXPECT_EQ(ZuUIDriver::presentedAlert()->view()->tag(), ZuDocumentAnswerSender::kUnsavedAnswersAlertTag);
    EXPECT_EQ(alertText(), "[] DVUnsavedAnswers");
    answerAlert(c.button);
    ASSERT_TRUE(env_.runUntil([&] { return !onTop(); })) << "closed";
    // The screen pointer is still held here, so its store can be asked after the form has left the
    // navigation.
    EXPECT_EQ(answersText(screen->answerStore()->getAnswers()), c.answersAfter);
    const auto drafts = store_->getDraftFolderDocumentIds();
    EXPECT_EQ(std::find(drafts.begin(), drafts.end(), kIncident) != drafts.end(), c.drafted);
    screen->answerStore()->removeAllAnswers();
    store_->removeFromDraftsWithFolderDocumentId(kIncident);
  }
}

// "previous|next|send i/n" of a page's bar, with its buttons' frames.
std::string bar(const ZuDocumentDefaultViewer& screen, std::size_t topic) {
  for (const auto& unit : screen.topicSubviews().at(topic)) {
    // Location 2 marks the unit that holds the input buttons; the page's other units are passed
    // over.
    if (unit->documentElementLocation() != 2) continue;
    std::string out;
    for (const auto& view : unit->subviews()) {
      if (auto button = std::dynamic_pointer_cast<UIButton>(view)) {
        // The frame is cut to whole points, so a button at 182.5 would read as 182. Each button
        // ends with a space and the counter label does not, which leaves a trailing space on a bar
        // without a counter.
        const CGRect f = button->frame();
        out += button->titleForState(UIControlStateNormal).value_or("?") + "@" + std::to_string(int(f.origin.x)) +
               "," + std::to_string(int(f.origin.y)) + "," + std::to_string(int(f.width())) + "x" +
               std::to_string(int(f.height())) + " ";
      } else if (auto label = std::dynamic_pointer_cast<UILabel>(view)) {
        out += label->text();
      }
    }
    return out;
  }
  return "no bar";
}

TEST_F(ZuDocumentDefaultViewerSendingTest, TheBarLeadsThroughThePagesToTheSendButton) {
  auto screen = show(form({page("One", {field("FirstName", "First Name")}), page("Two", {field("Town", "Town")}),
                           page("Three", {field("Remark", "Remark", 5, 0)})},
                          3));
  // The first page has no Previous, the last has Send in the place of Next, and Next keeps its
  // place whether or not Previous is there.
  EXPECT_EQ(bar(*screen, 0), "Next@182,3,130x44 1/3");
  EXPECT_EQ(bar(*screen, 1), "Previous@8,3,130x44 Next@182,3,130x44 2/3");
  EXPECT_EQ(bar(*screen, 2), "Previous@8,3,130x44 Send@182,3,130x44 3/3");

  auto next = [&](std::size_t topic) {
    // Takes the bar as the last unit of the page, so it relies on the bar being added after the
    // fields. Gives null if the page has no Next button.
    for (const auto& view : screen->topicSubviews()[topic].back()->subviews()) {
      auto button = std::dynamic_pointer_cast<UIButton>(view);
      if (button && button->titleForState(UIControlStateNormal) == "Next") return button;
    }
    return std::shared_ptr<UIButton>();
  };
  // First name is mandatory and still empty, so Next checks the page in view and refuses to move.
  // currentVisibleTopicIndex() counts from 1, whereas the topic passed to next() counts from 0.
  next(0)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  env_.runUntilIdle();
  EXPECT_EQ(screen->paging().currentVisibleTopicIndex(), 1) << "the first page is not complete";
  EXPECT_EQ(alertText(), "[] DVTheField first name DVIsMandatory");
  answerAlert("OK");
  type(*screen, "FirstName", "Ann");
  next(0)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // A whole second, so that the move to the second page is finished before the index is read.
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(screen->paging().currentVisibleTopicIndex(), 2);

  window_->layoutIfNeeded();
  ZuScreenRenderer renderer;
  EXPECT_TRUE(renderer.writePNGOfViewToFile(*window_, std::string(ZU_PICTURES_DIR) + "/document-input-bar.png"));
  // An empty text means that the layout check found nothing to report in the window.
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");

  auto single = show(form({page("Only", {field("Town", "Town")})}, 3));
  EXPECT_EQ(bar(*single, 0), "Send@182,3,130x44 ") << "one page: send alone, no counter";
}

}  // namespace

namespace {

// Takes the list by value, because the codes and values are moved out of it into the properties.
// The code "Action" carries the number that selects what the button does.
std::shared_ptr<ZuDocumentElement> button(std::vector<std::pair<std::string, std::string>> values) {
  ZuDocumentElement::Properties properties;
  for (auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code), .documentPropertyValue = std::move(value)}));
  }
  return std::make_shared<ZuDocumentElement>(20, 1, std::move(properties), std::nullopt, ZuDocumentTopic::Expressions{});
}

// The button units of a built page.
std::vector<std::shared_ptr<ZuDocumentButtonUnit>> buttonsOf(const ZuDocumentDefaultViewer& screen, std::size_t topic) {
  std::vector<std::shared_ptr<ZuDocumentButtonUnit>> found;
  for (const auto& unit : screen.topicSubviews().at(topic)) {
    // Keeps the button units in page order and skips the others. A button that the document does
    // not offer has no unit, so indexes into this list count what is shown, not what the page
    // declares.
    if (auto button = std::dynamic_pointer_cast<ZuDocumentButtonUnit>(unit)) found.push_back(button);
  }
  return found;
}

TEST_F(ZuDocumentDefaultViewerSendingTest, WhichActionsADocumentOffers) {
  auto style = ZuDocumentViewerStyle::defaultStyle();
  struct Case {
    std::int32_t direction;
    bool loggedIn;
    const char* calendarStart;
    const char* shown;
  };
  // Across the rows, 39 shows when logged in, 11 for direction 1, 60 when the calendar item starts
  // in the future, and 7 in the first row alone. The button without an action and the one that
  // steps -1 are missing from all four.
  for (const Case& c : {Case{1, false, "2099/01/01 10:00:00:000", "0 7 11 60 4"},
                        Case{1, true, "2000/01/01 10:00:00:000", "0 11 39 4"}, Case{2, false, "", "0 4"},
                        Case{2, true, "2099/01/01 10:00:00:000", "0 39 60 4"}}) {
    SCOPED_TRACE(std::to_string(c.direction) + (c.loggedIn ? " logged in " : " ") + c.calendarStart);
    style->setIsLoggedIn(c.loggedIn);
    // The start date is not on the button but in a settings element, on a second topic of the kind
    // "config".
    auto settings = std::make_shared<ZuDocumentElement>(
        8, 1,
        ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
            .documentPropertyCode = "CalendarItemStartDate", .documentPropertyValue = c.calendarStart})},
        std::nullopt, ZuDocumentTopic::Expressions{});
    ZuDocument::Topics topics = {
        page("One", {button({{"Name", "No action"}}), button({{"Action", "0"}, {"Name", "Next"}}),
                     button({{"Action", "7"}}), button({{"Action", "11"}}), button({{"Action", "39"}}),
                     button({{"Action", "60"}}),
                     button({{"Action", "4"}, {"DocumentPropertyCode", "Count"}, {"DocumentPropertyValue", "-1"}}),
                     button({{"Action", "4"}, {"DocumentPropertyCode", "Count"}, {"DocumentPropertyValue", "1"}})}),
        std::make_shared<ZuDocumentTopic>("Settings", "config", 0, "", ZuDocumentTopic::Elements{settings},
                                          ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{})};
    auto document = std::make_shared<ZuDocument>(kIncident, "INCIDENT", "{folder}", "ORG", "Form", "Form", 1,
                                                 NSRunLoop::mainRunLoop()->wallNow(), topics, 0, c.direction, 0, "",
                                                 "", 4, "");
    // Built directly and without a window, since just the units made for the page are read and
    // nothing is tapped.
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(CGRect{0, 0, 320, 480}, document, true, true, false, true,
                                                            ZuDocumentDefaultViewer::InsertProperties{}, 0, nullptr,
                                                            store_, style);
    std::string actions;
    for (const auto& unit : buttonsOf(*screen, 0)) {
      actions += (actions.empty() ? "" : " ") + std::to_string(unit->settings().buttonAction);
    }
    EXPECT_EQ(actions, c.shown);
  }
}

// A host that signs in: what the document's sign-in buttons hand over.
class SigningInHost : public ZuViewController, public ZuDocumentScreenHost {
 public:
  bool respondsToOnLogonWithEmailAddress() const override { return true; }
  void onLogonWithEmailAddress(const ZuValue::Dictionary& values) override { handed.push_back(values); }
  bool respondsToOnRegisterEmailAddress() const override { return true; }
  void onRegisterEmailAddress(const ZuValue::Dictionary& values) override { handed.push_back(values); }
  bool respondsToOnResetUserPassword() const override { return true; }
  void onResetUserPassword(const ZuValue::Dictionary& values) override { handed.push_back(values); }
  bool respondsToOnLoggedOnFacebook() const override { return true; }
  void onLoggedOnFacebook() override { ++facebookLogons; }
  // Sign-in, registration and password reset add to the same list, so the tests read it by the
  // order of the taps.
  std::vector<ZuValue::Dictionary> handed;
  int facebookLogons = 0;
};

// An optional text input of a sign-in kind: "5" e-mail address, "10" password, "15" user code.
std::shared_ptr<ZuDocumentElement> signInText(const char* code, const char* constraint) {
  // Optional on purpose: a missing address or password must then be reported by the button's own
  // action and not by the check for mandatory fields.
  return field(code, code, 5, 0,
               std::string("<Class><StringType><StringTypeConstraint>") + constraint +
                   "</StringTypeConstraint></StringType></Class>");
}

TEST_F(ZuDocumentDefaultViewerSendingTest, SignInButtonsHandThePagesAddressAndPasswordsToTheHost) {
  auto string = signInText;
  auto host = std::make_shared<SigningInHost>();
  auto screen = show(form({page("Sign in", {string("Mail", "5"), string("Code", "15"), string("PasswordA", "10"),
                                            string("PasswordB", "10"), button({{"Action", "30"}, {"Name", "Sign in"}}),
                                            button({{"Action", "40"}, {"Name", "Register"}})})}),
                     0, host);
  auto units = buttonsOf(*screen, 0);
  ASSERT_EQ(units.size(), 2u);
  auto tap = [&](std::size_t i) {
    // Sends the touch event straight to the control and gives the action 50 milliseconds, enough
    // for it to reach the host or show its alert.
    units[i]->control()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    env_.fastForwardBy(std::chrono::milliseconds(50));
  };
  tap(0);
  EXPECT_EQ(alertText(), "[] DVMissingFields") << "no password yet";
  answerAlert("OK");
  EXPECT_TRUE(host->handed.empty());
  // The mail address is still empty at the first successful sign-in, so the host gets the user
  // code and no "email" entry. It is typed afterwards, for the registration.
  type(*screen, "Code", "demo");
  type(*screen, "PasswordA", "first-secret");
  type(*screen, "PasswordB", "other-secret");
  tap(0);
  type(*screen, "Mail", "demo@example.org");
  tap(1);
  ASSERT_EQ(host->handed.size(), 2u);
  // With two password fields on the page, signing in takes the value of the last one. Registering
  // uses both, in page order: the first as "password" and the last as "passwordRepeat".
  EXPECT_EQ(host->handed[0], (ZuValue::Dictionary{{"userCode", "demo"}, {"password", "other-secret"}}))
      << "the last password answer signs in";
  EXPECT_EQ(host->handed[1], (ZuValue::Dictionary{{"email", "demo@example.org"}, {"password", "first-secret"},
                                                  {"passwordRepeat", "other-secret"}}));
}

TEST_F(ZuDocumentDefaultViewerSendingTest, SignInWaitsForThePasswordJustTypedToBeWrittenOnASlowDisk) {
  auto host = std::make_shared<SigningInHost>();
  auto screen = show(form({page("Sign in", {signInText("Mail", "5"), signInText("Password", "10"),
                                            button({{"Action", "30"}, {"Name", "Sign in"}})})}),
                     0, host);
  // As a person types: into each field in turn, then straight to the button.
  for (const auto& [code, text] : {std::pair{"Mail", "demo@example.org"}, std::pair{"Password", "demo-password"}}) {
    // Tapping the next field ends the edit of the previous one, but after the password no field
    // follows. Its text is still being edited when the sign-in button is pressed, which is the
    // situation under test.
    ASSERT_TRUE(ZuUIDriver::tap(editor(*screen, code)->control()));
    ASSERT_TRUE(ZuUIDriver::typeText(editor(*screen, code)->control(), text));
  }
  // A slow disk: the background queue is busy until released.
  std::promise<void> disk;
  std::shared_future<void> released = disk.get_future().share();
  // Occupies the background queue, so the password's write has to line up behind it and cannot
  // finish until the promise is fulfilled.
  NSRunLoop::mainRunLoop()->postBackgroundTask([released] { released.wait(); });
  bool opened = false;
  auto release = [&disk, &opened] {
    // std::exchange lets the promise be set once. A second set_value() would throw, and release()
    // does run twice: in the test and again from atEnd.
    if (!std::exchange(opened, true)) disk.set_value();
  };
  // Frees the background queue also when the test leaves early; otherwise the blocked task would
  // wait for ever. Declared after the screen and the host, it is destroyed before them.
  struct ReleaseAtEnd {
    std::function<void()> release;
    ~ReleaseAtEnd() { release(); }
  } atEnd{release};
  buttonsOf(*screen, 0).front()->control()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Ten steps of 20 milliseconds with the due tasks run by hand, 200 in total. Running until idle
  // is left for after the release, since the blocked background task cannot finish before it.
  for (int step = 0; step < 10; ++step) {
    env_.advanceClock(std::chrono::milliseconds(20));
    while (env_.loop().runDueTasks()) {
    }
  }
  // Reading the answer too early would find no password and show the alert for missing fields. The
  // action has to wait, neither refusing nor handing over an incomplete set.
  EXPECT_EQ(alertText(), "none") << "the password is not refused while it is being written";
  EXPECT_TRUE(host->handed.empty());
  release();
  env_.runUntilIdle();
  EXPECT_EQ(alertText(), "none");
  EXPECT_EQ(host->handed,
            (std::vector<ZuValue::Dictionary>{{{"email", "demo@example.org"}, {"password", "demo-password"}}}));
}

TEST_F(ZuDocumentDefaultViewerSendingTest, ResetAndFacebookButtonsReachTheHostOnceConfirmedOrLoggedIn) {
  auto host = std::make_shared<SigningInHost>();
  auto screen = show(form({page("Sign in", {signInText("Mail", "5"), button({{"Action", "41"}, {"Name", "Forgot"}}),
                                            button({{"Action", "31"}, {"Name", "Facebook"}})})}),
                     0, host);
  auto units = buttonsOf(*screen, 0);
  ASSERT_EQ(units.size(), 2u);
  auto tap = [&](std::size_t i) {
    units[i]->control()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    env_.fastForwardBy(std::chrono::milliseconds(50));
  };
  tap(0);
  EXPECT_EQ(alertText(), "[] DVMissingEmailAddress");
  answerAlert("OK");
  EXPECT_TRUE(units[0]->control()->isEnabled());
  type(*screen, "Mail", "demo@example.org");
  // Cancel comes first, so the list is still empty when the second confirmation appears and the
  // check inside the loop holds in both passes. Just DVReset hands over the address.
  for (const char* reply : {"Cancel", "DVReset"}) {
    SCOPED_TRACE(reply);
    tap(0);
    EXPECT_EQ(alertText(), "[] DVResetPassword");
    EXPECT_TRUE(host->handed.empty()) << "nothing before the confirmation";
    answerAlert(reply);
    EXPECT_TRUE(units[0]->control()->isEnabled());
  }
  EXPECT_EQ(host->handed, (std::vector<ZuValue::Dictionary>{{{"email", "demo@example.org"}}}));

  tap(1);
  EXPECT_EQ(alertText(), "[] Facebook hasn't been configured for this app");
  answerAlert("OK");
  // Set after the first tap, which had to be refused because the bundle named no Facebook app.
  bundle_.setObjectForInfoDictionaryKey("FacebookAppID", "1234");
  auto social = ZuSocialNetworks::current();
  ZuSocialNetworks::FacebookLogin cancelled;
  cancelled.cancelled = true;
  ZuSocialNetworks::FacebookLogin loggedIn;
  loggedIn.token = "fb-token";
  // The cancelled login comes first. A count of 1 after both shows that the host was told about
  // the second alone.
  for (const auto& login : {cancelled, loggedIn}) {
    social->setFacebookLoginAnswer(login);
    tap(1);
    env_.runUntilIdle();
  }
  EXPECT_EQ(social->requestedFacebookPermissions(), (std::vector<std::string>{"email", "public_profile"}));
  EXPECT_EQ(host->facebookLogons, 1) << "the cancelled login signs nobody in";
}

TEST_F(ZuDocumentDefaultViewerSendingTest, ButtonLooksFollowTheirSettings) {
  auto screen = show(form({page("One", {button({{"Action", "31"}, {"Name", "Facebook"}, {"BackgroundColor", "255"},
                                                {"TextColor", "0"}}),
                                        button({{"Action", "10"}, {"Name", "Close"}}),
                                        button({{"Action", "10"}, {"Name", "Close"}, {"BackgroundColor", "16711680"}}),
                                        button({{"Action", "0"}, {"Name", "Next"}, {"ViewMode", "1"}})})}));
  auto units = buttonsOf(*screen, 0);
  ASSERT_EQ(units.size(), 4u);
  // The coloured box of a look, inside its control.
  auto box = [&](std::size_t i) {
    for (const auto& view : units[i]->control()->subviews()) {
      const UIView& look = *view;
      // Compares the exact class, so labels and other subclasses of UIView are passed over and the
      // plain coloured box is found. The box is looked up by this because a look has no name or
      // tag to ask for here.
      if (typeid(look) == typeid(UIView)) return view;
    }
    return std::shared_ptr<UIView>();
  };
  // The button declares a background of 255 and a text colour of 0, and both are ignored: the
  // Facebook action has a fixed look.
  EXPECT_TRUE(box(0)->backgroundColor()->isEqual(*UIColor::colorFromHex("3B5998"))) << "whatever its colours say";
  auto title = std::dynamic_pointer_cast<UILabel>(box(0)->subviews().back());
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->textColor()->isEqual(*UIColor::whiteColor()));
  EXPECT_LT(box(1)->height(), 44) << "a clear button keeps its title's height plus 16";
  EXPECT_EQ(box(2)->height(), 44) << "a coloured one is at least 44 high";
  // 52 is the box of 44 plus the 8 below it. The flat button further down has no such space, and
  // its unit is exactly 44 high.
  EXPECT_EQ(units[2]->height(), 52) << "and keeps 8 below it";
  EXPECT_TRUE(units[3]->isFlatButton());
  EXPECT_EQ(units[3]->height(), 44);

  window_->layoutIfNeeded();
  ZuScreenRenderer renderer;
  EXPECT_TRUE(renderer.writePNGOfViewToFile(*window_, std::string(ZU_PICTURES_DIR) + "/document-buttons.png"));
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*window_), "");
}

TEST_F(ZuDocumentDefaultViewerSendingTest, ButtonActionsMoveSendOpenAndRememberThePressedButton) {
  // The second page is empty so that there is something to step over: from page 3 a step of -2
  // lands on page 1 and an ordinary step back on page 2.
  auto screen = show(form({page("One", {field("Town", "Town", 5, 0)}), page("Two", {}),
                           page("Three", {button({{"Action", "4"}, {"DocumentPropertyCode", "Count"},
                                                   {"DocumentPropertyValue", "-2"}}),
                                          button({{"Action", "50"}, {"DocumentPropertyValue", " x\n"}}),
                                          button({{"Action", "51"}, {"DocumentPropertyValue", "06 12"}}),
                                          button({{"Action", "1"}, {"Name", "Back"}, {"DocumentPropertyCode", "Status"},
                                                  {"DocumentPropertyValue", "Done"}}),
                                          button({{"Action", "10"}, {"Name", "Close"}, {"PopupType", "2"},
                                                  {"PopupTitle", "Close?"}, {"PopupDescription", "Sure?"}})})}));
  auto units = buttonsOf(*screen, 2);
  // The page declares five buttons and shows four. The one with action 4 and value -2 is not drawn
  // but changes what the back guard does, so the indexes below start at the mail button.
  ASSERT_EQ(units.size(), 4u) << "a step back draws nothing";
  auto tap = [&](std::size_t i) {
    units[i]->control()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Checked right after the touch and before time moves on: the button is disabled within the
    // event, which keeps a double tap from running the action twice.
    EXPECT_FALSE(units[i]->control()->isEnabled()) << "until its action ends";
    env_.fastForwardBy(std::chrono::milliseconds(50));
  };

  screen->paging().toTopicAtIndex(3);
  // False, because the guard used the back tap to move within the form and the navigation must not
  // pop as well.
  EXPECT_FALSE(screen->navigationShouldPopOnBackButton());
  EXPECT_EQ(screen->paging().currentVisibleTopicIndex(), 1) << "back goes two topics back";
  screen->paging().toTopicAtIndex(3);

  tap(0);
  tap(1);
  EXPECT_EQ(alertText(), "[] DVDeviceCantMakePhoneCall") << "a device without a SIM calls nobody";
  answerAlert("OK");
  CTTelephonyNetworkInfo::setSubscriberCellularProvider(std::make_shared<CTCarrier>("08"));
  tap(1);
  // The stored values are tidied before they become addresses: " x\n" loses its white space and
  // "06 12" its space. The refused call left nothing in this list.
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs(), (std::vector<std::string>{"mailto:x?subject=&body=",
                                                                                         "tel:0612"}));
  EXPECT_TRUE(units[0]->control()->isEnabled());
  EXPECT_TRUE(ZuVapraStateManager::getDocumentActionButtonState().isNull()) << "no code and value: no state";

  // Action 1 goes one page back, from 3 to 2, and this button also has a property code and value.
  // Those make it one whose press is remembered; the mail and phone buttons have a value but no
  // code.
  tap(2);
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(screen->paging().currentVisibleTopicIndex(), 2);
  auto state = ZuVapraStateManager::getDocumentActionButtonState().objectOfClass<ZuVapraDocumentActionButtonState>();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->buttonAction(), 1);
  EXPECT_EQ(state->documentPropertyCode() + "=" + state->documentPropertyValue(), "Status=Done");

  // PopupType 2 puts a question in front of the action, with the button's own title and
  // description. The form may close after Yes and not before.
  tap(3);
  EXPECT_EQ(alertText(), "[Close?] Sure?");
  EXPECT_TRUE(onTop()) << "nothing before Yes";
  answerAlert("Yes");
  EXPECT_TRUE(env_.runUntil([&] { return !onTop(); }));
}

TEST_F(ZuDocumentDefaultViewerSendingTest, APhoneCallNeedsTheTelephoneAndACarriersNetwork) {
  struct Case {
    const char* name;
    std::shared_ptr<CTCarrier> carrier;
    bool telephone;
    bool canCall;
  };
  // The carrier needs a network code that is present, not empty and not 65535, and the device must
  // also take the tel scheme. The row without a telephone stays last, because nothing in the loop
  // takes the refusal of the scheme back.
  for (const Case& c : {Case{"no SIM", nullptr, true, false},
                        Case{"no network code", std::make_shared<CTCarrier>(std::nullopt), true, false},
                        Case{"an empty code", std::make_shared<CTCarrier>(""), true, false},
                        Case{"the code of no network", std::make_shared<CTCarrier>("65535"), true, false},
                        Case{"a network", std::make_shared<CTCarrier>("08"), true, true},
                        Case{"a network without telephone", std::make_shared<CTCarrier>("08"), false, false}}) {
    SCOPED_TRACE(c.name);
    CTTelephonyNetworkInfo::setSubscriberCellularProvider(c.carrier);
    if (!c.telephone) UIApplication::sharedApplication()->refuseURLScheme("tel");
    EXPECT_EQ(ZuDocumentSystemButtonAction::canDeviceMakeAPhoneCall(), c.canCall);
  }
}

TEST_F(ZuDocumentDefaultViewerSendingTest, MailAndCallsOpenOnlyWhatAnAppOfTheDeviceTakes) {
  CTTelephonyNetworkInfo::setSubscriberCellularProvider(std::make_shared<CTCarrier>("08"));
  auto screen = show(form({page("One", {button({{"Action", "50"}, {"DocumentPropertyValue", "desk@example.org"}}),
                                        button({{"Action", "51"}, {"DocumentPropertyValue", "06 12"}})})}));
  auto units = buttonsOf(*screen, 0);
  ASSERT_EQ(units.size(), 2u);
  // Refuses mailto alone, so the two buttons tell apart a general failure to open addresses and
  // the check of the scheme in question.
  UIApplication::sharedApplication()->refuseURLScheme("mailto");
  for (const auto& unit : units) {
    unit->control()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    env_.fastForwardBy(std::chrono::milliseconds(50));
    // A button whose address could not be opened must become usable again too, even though its
    // action did nothing visible.
    EXPECT_TRUE(unit->control()->isEnabled());
  }
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs(), (std::vector<std::string>{"tel:0612"}))
      << "no mail app: the address stays unopened";
}

TEST_F(ZuDocumentDefaultViewerSendingTest, ATextFailingItsTextViewsRuleIsNamedThoughNotMandatory) {
  // "Too short" has 9 characters against a minimum of 20. Remark is optional and would pass if
  // left alone by the rule, so the alert can just come from the text view's validator.
  const std::string twenty = "<Class><TextType><TextTypeMinimumLength>20</TextTypeMinimumLength></TextType></Class>";
  auto screen = show(form({page("Report", {field("Remark", "Remark", 6, 0, twenty), field("Town", "Town", 5, 0)})}));
  // Kind 6 is edited in a text view and kind 5 in a text field, and each has its own lookup.
  // Asking for the wrong sort gives null instead of the other validator.
  auto remark = screen->validation().textViewValidatorWithDocumentPropertyCode("Remark");
  ASSERT_TRUE(remark);
  EXPECT_EQ(screen->validation().textViewValidatorWithDocumentPropertyCodeTopicIndex("Remark", 0), remark);
  EXPECT_FALSE(screen->validation().textFieldValidatorWithDocumentPropertyCode("Remark")) << "a text has no field";
  EXPECT_FALSE(screen->validation().textViewValidatorWithDocumentPropertyCode("Town")) << "a string has no text view";
  EXPECT_TRUE(screen->validation().textFieldValidatorWithDocumentPropertyCode("Town"));
  // The search through the subviews has to find the same object, as Remark is the one text view on
  // the form.
  EXPECT_EQ(ZuDocumentInputValidation::getTextViewValidatorInSubviews(screen->subviews()), remark);

  type(*screen, "Remark", "Too short");
  screen->sender().sendInputAnswers();
  ASSERT_TRUE(env_.runUntil([&] { return alertText() != "none"; }));
  EXPECT_EQ(alertText(), "[] DVTheField remark DVIsMandatory");
  EXPECT_TRUE(posts().empty());
}

TEST_F(ZuDocumentDefaultViewerSendingTest, ASendButtonPostsDirectlyAndItsHostCloses) {
  auto host = std::make_shared<ClosingHost>();
  // Shown with post type 0, so that the 1 seen at the end can come from the send button alone.
  auto screen = show(form({page("One", {field("Town", "Town"), button({{"Action", "13"}, {"Name", "Send"}})})}), 0,
                     host);
  auto send = buttonsOf(*screen, 0).at(0)->control();
  send->sendActionsForControlEvents(UIControlEventTouchUpInside);
  env_.fastForwardBy(std::chrono::milliseconds(50));
  // The page's own send button runs the same check for mandatory fields as the bar's, and it must
  // be enabled again after the refusal so that the person can retry.
  EXPECT_EQ(alertText(), "[] DVTheField town DVIsMandatory");
  EXPECT_TRUE(send->isEnabled());
  answerAlert("OK");

  type(*screen, "Town", "Utrecht");
  send->sendActionsForControlEvents(UIControlEventTouchUpInside);
  env_.fastForwardBy(std::chrono::milliseconds(50));
  // The host counts the close and stays on top, so its counter is what to wait for here; onTop()
  // would not change.
  ASSERT_TRUE(env_.runUntil([&] { return host->closes == 1; }));
  // Action 13 switches the sender to the direct post, whatever was set before. The success alert
  // and the single post below confirm that the answers did not take the road through the outbox.
  EXPECT_EQ(screen->sender().documentPostType(), 1);
  EXPECT_EQ(alertText(), "[] DVInputDocumentDirectSendSuccess");
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(sentValues(*posts().front()), "Town=Utrecht");
}

}  // namespace
