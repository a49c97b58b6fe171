// The document screen's life in its host: covered by another screen and
// back, its pages rebuilt while a person types, and left, against the demo
// organisation: what was answered is kept, stored once and asked about.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/ZuUIDriver.h"
#include "ui/ZuViewController.h"

namespace {

const char* const kLifeCycleForm = "{00000000-0000-0000-0001-000000000004}";

// A text input of the code: kind 5 a text field, 6 a text view.
std::shared_ptr<ZuDocumentElement> lifeCycleInput(std::string code, std::int32_t kind = 5) {
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = code, .documentPropertyName = code, .documentPropertyType = kind})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

std::shared_ptr<ZuDocument> lifeCycleForm() {
  auto page = std::make_shared<ZuDocumentTopic>(
      "Report", "", 0, "",
      ZuDocumentTopic::Elements{lifeCycleInput("Town"), lifeCycleInput("FirstName"), lifeCycleInput("Remark", 6)},
      ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(kLifeCycleForm, "INCIDENT", "{folder}", "ORG", "Form", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{page}, 0, 1, 0, "", "",
                                      4, "");
}

// A host that hands the screen every appearance and disappearance, asks it
// before the back button pops, and resets it once it has left for good, as
// the organisation's and the side menu's document screens do.
class ForwardingHost : public ZuViewController {
 public:
  void viewWillAppear(bool animated) override {
    ZuViewController::viewWillAppear(animated);
    if (auto shown = screen.lock()) shown->viewWillAppear();
  }
  void viewWillDisappear(bool animated) override {
    ZuViewController::viewWillDisappear(animated);
    auto shown = screen.lock();
    if (!shown) return;
    shown->viewWillDisappear();
    if (!parentViewController()) shown->reset();
  }
  bool navigationShouldPopOnBackButton() override {
    auto shown = screen.lock();
    return !shown || shown->navigationShouldPopOnBackButton();
  }
  std::weak_ptr<ZuDocumentDefaultViewer> screen;
};

class ZuDocumentDefaultViewerLifeCycleTest : public ZuDemoFormScreenTest {
 protected:
  std::shared_ptr<ZuDocumentDefaultViewer> showInForwardingHost() {
    auto host = std::make_shared<ForwardingHost>();
    auto screen = showForm(lifeCycleForm(), ZuDocumentViewerStyle::defaultStyle(), host);
    host->screen = screen;
    return screen;
  }

  static std::shared_ptr<ZuDocumentInputUnit> editorOf(const ZuDocumentDefaultViewer& screen, const std::string& code) {
    for (const auto& units : screen.topicSubviews()) {
      for (const auto& unit : units) {
        auto editor = std::dynamic_pointer_cast<ZuDocumentInputUnit>(unit);
        if (editor && editor->inputPropertyCode() == code) return editor;
      }
    }
    return nullptr;
  }

  // Taps the input of the code and types, leaving the field with "\n".
  void typeInto(const ZuDocumentDefaultViewer& screen, const std::string& code, const std::string& text) {
    auto editor = editorOf(screen, code);
    ASSERT_TRUE(editor) << code;
    ASSERT_TRUE(ZuUIDriver::tap(editor->control()));
    ASSERT_TRUE(ZuUIDriver::typeText(editor->control(), text));
    env_.runUntilIdle();
  }

  static std::string shownText(const ZuDocumentDefaultViewer& screen, const std::string& code) {
    auto editor = editorOf(screen, code);
    if (!editor) return "(no editor)";
    if (auto field = std::dynamic_pointer_cast<UITextField>(editor->control())) return field->text();
    if (auto view = std::dynamic_pointer_cast<UITextView>(editor->control())) return view->text();
    return "(not a text input)";
  }

  // Covers the host with another screen and comes back to it.
  void coverAndReturn(const std::string& how) {
    auto cover = std::make_shared<ZuViewController>();
    if (how == "pushed") {
      navigation_->pushViewControllerAnimated(cover, true);
      env_.fastForwardBy(std::chrono::seconds(1));
      navigation_->popViewControllerAnimated(true);
    } else {
      host_->presentViewControllerAnimatedCompletion(cover, true, nullptr);
      env_.fastForwardBy(std::chrono::seconds(1));
      cover->dismissViewControllerAnimatedCompletion(true, nullptr);
    }
    env_.fastForwardBy(std::chrono::seconds(1));
  }

  // The back button, and "DVSave" when the screen asks about its answers.
  void leaveKeepingTheAnswers() {
    ASSERT_TRUE(ZuUIDriver::goBack()) << ZuUIDriver::screenText();
    // The question comes once the answers the disk refused are written again.
    env_.runUntilIdle();
    auto alert = ZuUIDriver::presentedAlert();
    if (alert && alert->view()->tag() == ZuDocumentAnswerSender::kUnsavedAnswersAlertTag) {
      ASSERT_TRUE(ZuUIDriver::tapAlertButton("DVSave"));
    }
    env_.fastForwardBy(std::chrono::seconds(1));
  }

  std::shared_ptr<ZuDocumentAnswerStore> draft() const {
    return ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
        kLifeCycleForm, std::nullopt, store_);
  }

  std::string draftText() const {
    std::set<std::string> sorted;
    for (const auto& answer : draft()->getAnswers()) {
      if (answer->hasValue()) {
        sorted.insert(answer->inputAnswerTypeCode() + "=" + answer->getValueAsString().value_or(""));
      }
    }
    std::string out;
    for (const auto& entry : sorted) out += (out.empty() ? "" : " ") + entry;
    return out;
  }

  std::optional<Bytes> storedTown() const {
    auto answer = draft()->getAnswerWithPropertyTypeCode("Town");
    if (!answer || !answer->inputAnswerValue()) return std::nullopt;
    return Bytes(answer->inputAnswerValue()->begin(), answer->inputAnswerValue()->end());
  }

  // The form, once the banner of the last round's send has gone.
  std::shared_ptr<ZuDocumentDefaultViewer> showAfterTheLastBanner() {
    env_.fastForwardBy(std::chrono::seconds(6));
    return showInForwardingHost();
  }

  static bool isUtrecht(const Bytes& town) { return std::string(town.begin(), town.end()) == "Utrecht"; }

  bool onTop() const { return navigation_->topViewController() == host_; }
};

// A screen pushed or presented over the host is a picker, a zoom, a linked
// document or a chat: the form comes back with its answers, takes more,
// and asks about all of them when it is left.
TEST_F(ZuDocumentDefaultViewerLifeCycleTest, AFormCoveredInsideItsHostKeepsTakingAnswersAndAsksAboutThemOnLeaving) {
  for (const char* how : {"pushed", "presented"}) {
    SCOPED_TRACE(how);
    auto screen = showInForwardingHost();
    typeInto(*screen, "Town", "Utrecht\n");
    coverAndReturn(how);
    ASSERT_TRUE(onTop());
    EXPECT_TRUE(screen->answerStore()) << "the screen keeps its answers";
    typeInto(*screen, "FirstName", "Ann\n");
    typeInto(*screen, "Remark", "Slippery stairs");
    EXPECT_EQ(draftText(), "FirstName=Ann Town=Utrecht") << "the field still stores its edits";

    ASSERT_TRUE(ZuUIDriver::goBack());
    // The question comes once the remark the back tap ended is written.
    env_.runUntil([] { return ZuUIDriver::presentedAlert() != nullptr; });
    ASSERT_TRUE(ZuUIDriver::presentedAlert()) << "asked about the unsaved answers";
    EXPECT_EQ(ZuUIDriver::presentedAlert()->view()->tag(), ZuDocumentAnswerSender::kUnsavedAnswersAlertTag);
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("DVSave"));
    env_.fastForwardBy(std::chrono::seconds(1));
    EXPECT_FALSE(onTop()) << "closed";
    EXPECT_FALSE(screen->answerStore()) << "left for good, the screen lets its answers go";
    EXPECT_EQ(draftText(), "FirstName=Ann Remark=Slippery stairs Town=Utrecht");
    const auto drafts = store_->getDraftFolderDocumentIds();
    EXPECT_NE(std::find(drafts.begin(), drafts.end(), kLifeCycleForm), drafts.end());

    draft()->removeAllAnswers();
    store_->removeFromDraftsWithFolderDocumentId(kLifeCycleForm);
  }
}

// A host that swaps the screen for another while it stays on its stack (a
// record list's next document) resets it with an edit still queued.
TEST_F(ZuDocumentDefaultViewerLifeCycleTest, AnEditQueuedWhenTheHostLetsGoOfTheScreenIsStillStored) {
  auto screen = showInForwardingHost();
  typeInto(*screen, "Town", "Utrecht");
  screen->endEditing(true);
  ASSERT_TRUE(screen->answerStore()->isSaving());
  screen->viewWillDisappear();
  screen->reset();
  env_.runUntilIdle();
  EXPECT_EQ(draftText(), "Town=Utrecht");
}

// A rebuild (new record values, a rule's answer, a file's new version) while
// a person types: the text is stored by the field's own end of editing, the
// new field shows it, and the form still asks about it when left.
TEST_F(ZuDocumentDefaultViewerLifeCycleTest, TextBeingTypedWhenThePagesAreRebuiltIsStoredAndShownAgain) {
  struct Case {
    const char* code;
    const char* input;
  };
  for (const Case& c : {Case{"Town", "text field"}, Case{"Remark", "text view"}}) {
    SCOPED_TRACE(c.input);
    auto screen = showInForwardingHost();
    typeInto(*screen, c.code, "Utre");
    screen->refreshPages(true);
    EXPECT_EQ(shownText(*screen, c.code), "Utre");
    env_.runUntilIdle();
    EXPECT_EQ(draftText(), std::string(c.code) + "=Utre");

    typeInto(*screen, c.code, "cht");
    screen->endEditing(true);
    env_.runUntilIdle();
    EXPECT_EQ(draftText(), std::string(c.code) + "=Utrecht") << "typing goes on from the text shown";

    ASSERT_TRUE(ZuUIDriver::goBack());
    ASSERT_TRUE(ZuUIDriver::presentedAlert()) << "the rebuild kept the mark of unsaved answers";
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("DVDelete"));
    env_.fastForwardBy(std::chrono::seconds(1));
    EXPECT_FALSE(onTop()) << "closed";
    EXPECT_EQ(draftText(), "");
  }
}

// Every change the stores make on these roads may fail (a full disk) or be
// the app's last: the answer is then whole in the draft or absent, and sent
// once.
TEST_F(ZuDocumentDefaultViewerLifeCycleTest, ACoveredOrRebuiltFormKeepsItsAnswerWholeOrNotAtAllAtAnyStoredChange) {
  {
    SCOPED_TRACE("covered, then answered and left");
    expectEachStoredChangeKeepsTheAnswerWholeOrNotAtAll(
        kLifeCycleForm, [this] { return showAfterTheLastBanner(); },
        [this](ZuDocumentDefaultViewer& screen) {
          coverAndReturn("pushed");
          typeInto(screen, "Town", "Utrecht\n");
          leaveKeepingTheAnswers();
        },
        [this] { return storedTown(); }, isUtrecht);
  }
  {
    SCOPED_TRACE("rebuilt while typed, then left");
    expectEachStoredChangeKeepsTheAnswerWholeOrNotAtAll(
        kLifeCycleForm, [this] { return showAfterTheLastBanner(); },
        [this](ZuDocumentDefaultViewer& screen) {
          typeInto(screen, "Town", "Utrecht");
          screen.refreshPages(true);
          env_.runUntilIdle();
          leaveKeepingTheAnswers();
        },
        [this] { return storedTown(); }, isUtrecht);
  }
}

}  // namespace
