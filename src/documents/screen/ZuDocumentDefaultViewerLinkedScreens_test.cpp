// The document screen's buttons that open another screen, against the demo
// organisation: the linked document, the conversation of a rule or of the
// shown record, the sign-in screen, and the log-off question.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "conversations/screens/ZuChat.h"
#include "devserver/ZuDevServer.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "ui/ZuFAB.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

// Shows small forms in the document screen, sets off a button's action and checks which screen,
// alert or service call comes of it. beforeStore puts fakes in place of the application services,
// and these write into made_, login_ and logoffs_; conversations are asked of the demo server,
// whose request counts are compared. A button test builds its page with showWith, runs the action
// with tapTheButton, looks at the navigation stack and then reads the alerts, which alertsShown
// closes as it reads. The last test instead lays out pages under the floating route button and
// compares rectangles.
const char* const kLinkedScreensForm = "{00000000-0000-0000-0001-000000000004}";
const char* const kSupportConversation = "{00000000-0000-0000-0010-000000000001}";

// A button element of those properties; "PopupType" 1 shows the completion.
std::shared_ptr<ZuDocumentElement> linkedScreenButton(std::vector<std::pair<std::string, std::string>> values) {
  // Every button made here carries a completion, so alerts without "[Done] finished" mean that the
  // action ended without completing, not that nothing was set up to show.
  values.insert(values.end(), {{"PopupType", "1"}, {"PopupTitle", "Done"}, {"PopupDescription", "finished"}});
  ZuDocumentElement::Properties properties;
  // The strings are moved out of the by-value parameter, so a caller's own list keeps its
  // contents.
  for (auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
        .documentPropertyCode = std::move(code), .documentPropertyValue = std::move(value)}));
  }
  // The first number is the element's kind and the second its location, as the element lambda of
  // the last test names them. Kind 20 gives the ZuDocumentButtonUnit that tapTheButton looks for.
  return std::make_shared<ZuDocumentElement>(20, 1, std::move(properties), std::nullopt,
                                             ZuDocumentTopic::Expressions{});
}

// An optional text input of that code.
std::shared_ptr<ZuDocumentElement> linkedScreenText(std::string code) {
  // The code serves as the name too, so it is copied into both fields rather than moved.
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = code, .documentPropertyName = code, .documentPropertyType = 5})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

// The incident form's id with one page of those elements.
std::shared_ptr<ZuDocument> linkedScreensForm(ZuDocumentTopic::Elements elements) {
  // There is a single page, which is why tapTheButton can look at index 0 of the screen's
  // subviews.
  auto topic = std::make_shared<ZuDocumentTopic>("One", "", 0, "", std::move(elements), ZuDocumentTopic::Links{}, 0,
                                                 ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(kLinkedScreensForm, "INCIDENT", "{folder}", "ORG", "Form", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{topic}, 0, 1, 0, "", "",
                                      4, "");
}

// What the linked document maker was asked to make.
struct MadeLinkedDocument {
  // beforeStore fills these fields by position. The two strings, like the two flags, share a type,
  // so swapping their order here would still compile and mix up the recorded values.
  std::string folderDocumentId;
  std::string linkName;
  bool fullWidthImages = false;
  bool autoRefresh = false;
  std::shared_ptr<ZuDocumentViewerStyle> style;
  std::shared_ptr<ZuDocumentManager> documentManager;
};

class ZuDocumentDefaultViewerLinkedScreensTest : public ZuDemoFormScreenTest {
 protected:
  void beforeStore() override {
    installThreadManager();
    auto services = ZuFakeAppServices::install();
    services->onPrepareDocumentScreen = [this](const ZuDocumentScreenRequest& request) {
      // The request is recorded when the screen asks for a maker, not when the maker runs. An
      // entry in made_ therefore does not prove that anything was shown, and the test checks the
      // navigation stack separately.
      made_.push_back({request.folderDocumentId, request.documentLinkName, request.fullWidthImages, request.autoRefresh,
                       request.style, request.documentManager});
      // The linked document is a bare controller, so nothing of the target is loaded and an id
      // such as "{D2}" need not exist.
      return ZuAppServices::DocumentScreenMaker([] { return std::make_shared<ZuViewController>(); });
    };
    services->onMakeLoginScreen = [this]() -> std::shared_ptr<UIViewController> {
      // The controller handed out is kept, so that a test can compare it by identity with the top
      // of the stack.
      login_ = std::make_shared<ZuViewController>();
      return login_;
    };
    services->onLogoff = [this] { ++logoffs_; };
  }

  // Shows the form with a record of those values when given.
  std::shared_ptr<ZuDocumentDefaultViewer> showWith(
      ZuDocumentTopic::Elements elements,
      std::optional<std::vector<std::pair<std::string, std::string>>> recordValues = std::nullopt,
      bool loggedIn = false) {
    auto style = ZuDocumentViewerStyle::defaultStyle();
    style->setIsLoggedIn(loggedIn);
    // An absent list and an empty one differ: without a list the style keeps its own settings and
    // the record editor gets no id.
    if (recordValues) {
      std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>> values;
      for (const auto& [code, value] : *recordValues) {
        values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
      }
      style->setFolderDocumentObjectPropertyValues(values);
      // The values come from the test through the style, so getting the record is disallowed along
      // with setting them.
      style->setDisallowFolderDocumentObjectGet(true);
    }
    // This is the same object the screen was given, not a copy. A test can change it after the
    // form is shown and can tell it apart from the style handed to a linked document.
    style_ = style;
    auto screen = showForm(linkedScreensForm(std::move(elements)), style);
    if (recordValues) screen->recordEditor().setFolderDocumentObjectId("{R1}");
    env_.runUntilIdle();
    return screen;
  }

  // Taps the page's only button and lets its action run.
  std::shared_ptr<UIButton> tapTheButton(const ZuDocumentDefaultViewer& screen) {
    std::shared_ptr<UIButton> control;
    for (const auto& unit : screen.topicSubviews().at(0)) {
      // Units of other kinds, such as the text input beside the button, fail the cast and are
      // passed over. With several buttons the last would win.
      if (auto button = std::dynamic_pointer_cast<ZuDocumentButtonUnit>(unit)) control = button->control();
    }
    EXPECT_TRUE(control);
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // so the check is an EXPECT followed by an explicit return.
    if (!control) return nullptr;
    // The event goes straight to the control without a hit test, so the button's place on the page
    // does not matter.
    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Gives the action time to start and disable the button. Without it the wait below could end
    // at once on a button that is still enabled from before the tap.
    env_.fastForwardBy(std::chrono::milliseconds(50));
    // The action ends by enabling the button or by asking.
    env_.runUntil([&] { return control->isEnabled() || ZuUIDriver::presentedAlert() != nullptr; });
    env_.runUntilIdle();
    return control;
  }

  // The alerts shown, the frontmost first, answered with OK, as "[title]
  // message; ..."; the chat's own notice to a person not signed in is left out.
  std::string alertsShown() {
    std::string shown;
    while (auto alert = ZuUIDriver::presentedAlert()) {
      const std::string message = alert->message().value_or("");
      // The notice is left out of the text but still answered below, so the loop reaches the
      // alerts behind it.
      if (!message.starts_with("Op dit scherm kunt u berichten uitwisselen")) {
        // An alert without a title gives empty brackets. A completion in front of an untitled
        // message reads "[Done] finished; [] DVObtainThreadByRuleEmptyThreadId".
        shown += (shown.empty() ? "" : "; ") + ("[" + alert->title().value_or("") + "] " + message);
      }
      // An alert without an OK button, such as the log-off question with Yes and No, would stay
      // presented and keep the loop running for ever, so reading stops there.
      if (!ZuUIDriver::tapAlertButton("OK")) break;
      // Lets the dismissal finish, so that the next round finds the alert behind and not the same
      // one again.
      env_.fastForwardBy(std::chrono::seconds(1));
    }
    return shown.empty() ? "none" : shown;
  }

  // The conversation on top as "thread begin-time minutes style", "none" without.
  std::string chatOnTop() const {
    auto chat = std::dynamic_pointer_cast<ZuChat>(navigation_->topViewController());
    if (!chat) return "none";
    // The begin time is reported just as present or not. A record's thread with a begin time and
    // 30 minutes reads "{T9} begins 30 5"; one opened by rule, with neither, reads "{T9} - -1 5"
    // for the same id.
    return chat->threadId() + " " + (chat->threadBeginTime() ? "begins" : "-") + " " +
           std::to_string(chat->threadMaximumDuration()) + " " + std::to_string(chat->threadItemCellStyle());
  }

  std::shared_ptr<ZuDocumentViewerStyle> style_;
  std::vector<MadeLinkedDocument> made_;
  std::shared_ptr<UIViewController> login_;
  int logoffs_ = 0;
};

TEST_F(ZuDocumentDefaultViewerLinkedScreensTest, ALinkedDocumentOpensItsTargetOrTheAnsweredIdElseNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> button;
    // Null leaves the "Pick" input untouched.
    const char* typed;
    // Null means that no document may be requested and no completion shown.
    const char* opened;
    const char* recordId;
  };
  // An empty target counts as none, so the typed "{D3}" opens when the button names "Pick".
  // Without a property code the same typed answer is ignored. In the last case the target stays
  // "{D2}" and the property value names the record value "SiteId", whose "{SITE-7}" travels along
  // as the record id.
  for (const Case& c : {
           Case{"no answer of its property code", {{"DocumentPropertyCode", "Pick"}}, nullptr, nullptr, ""},
           Case{"its target", {{"TargetFolderDocumentId", "{D2}"}}, nullptr, "{D2}", ""},
           Case{"the answer of its property code",
                {{"TargetFolderDocumentId", ""}, {"DocumentPropertyCode", "Pick"}},
                "{D3}",
                "{D3}",
                ""},
           Case{"neither target nor property code", {}, "{D3}", nullptr, ""},
           Case{"the record value the property value names",
                {{"TargetFolderDocumentId", "{D2}"},
                 {"DocumentPropertyCode", "FolderDocumentObjectId"},
                 {"DocumentPropertyValue", "SiteId"}},
                nullptr,
                "{D2}",
                "{SITE-7}"},
       }) {
    SCOPED_TRACE(c.name);
    // made_ grows over the life of the fixture, so it is emptied for the count of one below to
    // belong to this case.
    made_.clear();
    navigation_->popToRootViewControllerAnimated(false);
    auto settings = c.button;
    settings.insert(settings.begin(), {{"Action", "2"}, {"Name", "Hours"}});
    // Every case has the record, though one alone names its value. The empty record ids expected
    // elsewhere thus show that "{SITE-7}" is not passed on unasked.
    auto screen = showWith({linkedScreenText("Pick"), linkedScreenButton(settings)},
                           std::vector<std::pair<std::string, std::string>>{{"SiteId", "{SITE-7}"}});
    // Sharing is allowed with three files on the screen's style, the opposite of what the linked
    // style must hold. The checks below can then tell a changed copy from a change to the shared
    // object.
    style_->setDisallowFileSharing(false);
    style_->setFileSharingFileCount(3);
    // The answer has to be there before the tap, since the action picks its target from it.
    if (c.typed) type(*screen, "Pick", c.typed);
    auto control = tapTheButton(*screen);
    EXPECT_TRUE(control && control->isEnabled());
    if (!c.opened) {
      EXPECT_TRUE(made_.empty());
      EXPECT_EQ(alertsShown(), "none") << "released, without the completion";
      // Leaves before made_.front(), which must not be called on an empty vector.
      continue;
    }
    ASSERT_EQ(made_.size(), 1u);
    const auto& made = made_.front();
    EXPECT_EQ(made.folderDocumentId, c.opened);
    EXPECT_EQ(made.linkName, "Hours");
    EXPECT_TRUE(made.fullWidthImages && made.autoRefresh);
    EXPECT_EQ(made.documentManager, store_);
    ASSERT_TRUE(made.style);
    EXPECT_NE(made.style, style_) << "the screen's own style stays as it is";
    EXPECT_EQ(made.style->folderDocumentObjectId(), c.recordId);
    EXPECT_TRUE(made.style->disallowFileSharing());
    EXPECT_EQ(made.style->fileSharingFileCount(), 0);
    EXPECT_FALSE(style_->disallowFileSharing());
    EXPECT_EQ(style_->fileSharingFileCount(), 3);
    // A pushed controller belongs to this navigation controller itself, which tells it from one
    // merely presented over the form.
    EXPECT_EQ(navigation_->topViewController()->navigationController(), navigation_) << "pushed";
    EXPECT_NE(navigation_->topViewController(), host_);
    EXPECT_EQ(alertsShown(), "[Done] finished");
  }
}

TEST_F(ZuDocumentDefaultViewerLinkedScreensTest, AConversationOpensByItsRuleOnceAskedOrByTheRecordsValues) {
  // The demo's support conversation belongs to the incident form's rule.
  auto screen = showWith({linkedScreenButton({{"Action", "5"}, {"RuleCode", "IncidentThread"}})});
  auto control = tapTheButton(*screen);
  // The count is taken again after the second tap and must still be 1, which shows that the answer
  // to the first request was kept by the screen.
  EXPECT_EQ(demo_.receivedCount("ObtainThreadByRule"), 1u);
  EXPECT_EQ(chatOnTop(), std::string(kSupportConversation) + " - -1 5");
  EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(alertsShown(), "[Done] finished");
  // Returns to the same form rather than a new one, because the second tap is about what this
  // screen remembers.
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  tapTheButton(*screen);
  EXPECT_EQ(chatOnTop(), std::string(kSupportConversation) + " - -1 5") << "known now: opened at once";
  EXPECT_EQ(demo_.receivedCount("ObtainThreadByRule"), 1u);
  // Called for its effect: it closes the completion of the second tap before the next form is
  // shown.
  alertsShown();

  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> button;
    std::optional<std::vector<std::pair<std::string, std::string>>> record;
    // Whether the server is asked, and fails.
    bool asks;
    bool failing;
    const char* chat;
    const char* alerts;
  };
  // The button names "ChatThread" alone; the begin time and the 30 minutes are taken from the
  // record's values under their own codes.
  const std::vector<std::pair<std::string, std::string>> values = {
      {"ChatThread", "{T9}"}, {"ThreadBeginTime", "2026/03/02 10:00:00:000"}, {"ThreadMaximumDuration", "30"}};
  // A rule that yields no conversation still completes, with its message behind the completion,
  // while a failed request shows its message alone. An empty rule code counts as none, so the
  // record's thread opens without a request. A value the record lacks, or a button with neither
  // setting, ends silently with the button enabled.
  for (const Case& c : {
           Case{"a rule without a conversation",
                {{"RuleCode", "Other"}},
                std::nullopt,
                true,
                false,
                "none",
                "[Done] finished; [] DVObtainThreadByRuleEmptyThreadId"},
           Case{"a failed request", {{"RuleCode", "Other"}}, std::nullopt, true, true, "none",
                "[] The conversation could not be opened. Please try again."},
           Case{"the record's thread",
                {{"DocumentPropertyCode", "Thread"}, {"DocumentPropertyValue", "ChatThread"}},
                values,
                false,
                false,
                "{T9} begins 30 5",
                "[Done] finished"},
           Case{"an empty rule and the record's thread",
                {{"RuleCode", ""}, {"DocumentPropertyCode", "Thread"}, {"DocumentPropertyValue", "ChatThread"}},
                values,
                false,
                false,
                "{T9} begins 30 5",
                "[Done] finished"},
           Case{"a record without that value",
                {{"DocumentPropertyCode", "Thread"}, {"DocumentPropertyValue", "OtherThread"}},
                values,
                false,
                false,
                "none",
                "none"},
           Case{"neither rule nor property", {}, values, false, false, "none", "none"},
       }) {
    SCOPED_TRACE(c.name);
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
    auto settings = c.button;
    settings.insert(settings.begin(), {"Action", "5"});
    auto shown = showWith({linkedScreenButton(settings)}, c.record);
    if (c.failing) {
      // Set after the form has settled and right before the tap, so that the single failure meets
      // the button's own request.
      demo_.failNext("ObtainThreadByRule", 1,
                     ZuDevServer::Response::fault("Busy", "ThreadControl", "The desk is busy"));
    }
    // The server's count runs on through all cases, so each compares with the count just before
    // its tap.
    const std::size_t asked = demo_.receivedCount("ObtainThreadByRule");
    auto tapped = tapTheButton(*shown);
    EXPECT_EQ(demo_.receivedCount("ObtainThreadByRule"), asked + (c.asks ? 1 : 0));
    EXPECT_EQ(chatOnTop(), c.chat);
    EXPECT_TRUE(tapped->isEnabled());
    EXPECT_EQ(alertsShown(), c.alerts);
  }
}

TEST_F(ZuDocumentDefaultViewerLinkedScreensTest, TheSignInScreenOpensAndLoggingOffAsksFirst) {
  auto screen = showWith({linkedScreenButton({{"Action", "7"}})});
  auto control = tapTheButton(*screen);
  ASSERT_TRUE(login_);
  EXPECT_EQ(navigation_->topViewController(), login_);
  EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(alertsShown(), "[Done] finished");

  navigation_->popToRootViewControllerAnimated(false);
  // The third argument marks the person as signed in; the record stays absent.
  auto signedIn = showWith({linkedScreenButton({{"Action", "39"}})}, std::nullopt, true);
  // The wait ends here because an alert is presented, not because the button is enabled again.
  control = tapTheButton(*signedIn);
  ASSERT_TRUE(ZuUIDriver::presentedAlert());
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message().value_or(""), "LogoffConfirmationDescription");
  EXPECT_FALSE(control->isEnabled()) << "until answered";
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("No"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(logoffs_, 0);
  // Tapping the same screen again shows that answering No leaves the button usable and that the
  // question is put anew.
  control = tapTheButton(*signedIn);
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Yes"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(logoffs_, 1);
  // The button does have a completion set, like every button from linkedScreenButton, so "none"
  // shows that logging off skips it.
  EXPECT_EQ(alertsShown(), "none") << "no completion";
}

// The round route button floats over the page: scrolled to its end, the
// page's last element lies wholly above it, whether the page's body or its
// footer ends the page and whether the page fits the screen.
TEST_F(ZuDocumentDefaultViewerLinkedScreensTest, ScrolledToTheEndAPagesLastElementLiesClearOfTheRouteButton) {
  const auto element = [](std::int32_t kind, std::int32_t location, ZuDocumentProperty::Fields fields) {
    return std::make_shared<ZuDocumentElement>(
        kind, location, ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(std::move(fields))},
        std::nullopt, ZuDocumentTopic::Expressions{});
  };
  const struct {
    const char* name;
    int inputs;
    bool footer;
  } cases[] = {{"a long body", 14, false}, {"a long body and a footer", 14, true}, {"a short page's footer", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZuDocumentTopic::Elements elements;
    // Each input needs its own code; 14 inputs give Field0 to Field13.
    for (int n = 0; n < c.inputs; ++n) elements.push_back(linkedScreenText("Field" + std::to_string(n)));
    if (c.footer) {
      // Location 2 puts the input in the footer, where the others with location 1 belong to the
      // body.
      elements.push_back(element(
          10, 2, {.documentPropertyCode = "Remark", .documentPropertyName = "Remark", .documentPropertyType = 5}));
    }
    auto page = std::make_shared<ZuDocumentTopic>("One", "", 0, "", std::move(elements), ZuDocumentTopic::Links{}, 0,
                                                  ZuDocumentTopic::Expressions{});
    // This second page is never scrolled to. Its route element is there to make the screen offer
    // the button that floats over the first page.
    auto route = std::make_shared<ZuDocumentTopic>(
        "Route", "List", 0, "",
        ZuDocumentTopic::Elements{
            element(8, 1, {.documentPropertyCode = "RouteKML", .documentPropertyValue = "route.kml"})},
        ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
    auto screen = showForm(std::make_shared<ZuDocument>(kLinkedScreensForm, "INCIDENT", "{folder}", "ORG", "Form",
                                                        "Form", 1, NSRunLoop::mainRunLoop()->wallNow(),
                                                        ZuDocument::Topics{page, route}, 0, 1, 0, "", "", 4, ""));
    env_.runUntilIdle();
    const auto& button = screen->kmlRouteButton();
    ASSERT_TRUE(button);
    // With a footer the last unit is the "Remark" input, otherwise the last of the numbered
    // fields.
    const auto& last = screen->topicSubviews().at(0).back();
    auto body = std::dynamic_pointer_cast<UIScrollView>(last->superview());
    // A body element lies directly in the scroll view, whereas a footer element has a container in
    // between, so the scroll view is one level further up.
    if (c.footer) body = std::dynamic_pointer_cast<UIScrollView>(last->superview()->superview());
    ASSERT_TRUE(body);
    // The distance is far beyond the height of 14 inputs, so the page comes to rest at its end.
    ASSERT_TRUE(ZuUIDriver::scroll(body, {0, 100000}));
    // Converting to a null view gives window coordinates, which makes rectangles from different
    // parts of the view tree comparable.
    const CGRect end = last->convertRectToView(last->bounds(), nullptr);
    // A scroll view's bounds move with its content offset, so this is the part of the page in view
    // and not its whole content.
    const CGRect shown = body->convertRectToView(body->bounds(), nullptr);
    // Y grows downwards: the element's lower edge may touch the button's upper edge but not pass
    // it.
    EXPECT_LE(end.maxY(), button->convertRectToView(button->bounds(), nullptr).minY());
    EXPECT_LE(end.maxY(), shown.maxY()) << "the element is in view";
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

}  // namespace
