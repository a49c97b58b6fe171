// The document screen's buttons that reach outside services: the payment
// (against the demo organisation's stand-in of the provider), the LinkedIn
// sign-in and the calendar item.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ZuPayNLManager.h"
#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "documents/screen/ZuDocumentButtonTaps.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "ui/ZuDropdownNotification.h"
#include "devserver/ZuDemoPaymentsArea.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuCalendarManager.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "platform/eventkit/EKEvent.h"
#include "platform/eventkit/EKEventStore.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/SFSafariViewController.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "runtime/NSString.h"

namespace {

// The demo's workshop booking, which its server knows.
const char* const kPayForm = "{00000000-0000-0000-0029-000000000101}";
// Written the way alertText() renders an alert: the title in brackets, then the message. The
// viewer's alerts have an empty title, hence the leading "[]".
const char* const kAlreadyActive = "[] Er is al een transactie in gang gezet. Probeer het later nogmaals.";
const char* const kNotStarted = "[] Het is niet gelukt om een transactie te maken. Probeer het later nogmaals.";

using ServiceValues = std::vector<std::pair<std::string, std::string>>;

// Only the code and the value are set; the other fields keep their defaults, which is enough for
// settings and button properties.
std::shared_ptr<ZuDocumentProperty> serviceProperty(std::string code, std::string value) {
  return std::make_shared<ZuDocumentProperty>(
      ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code), .documentPropertyValue = std::move(value)});
}

// Turns code and value pairs into an element of the given kind. The tests use kind 20 for a button
// and kind 8 for the document's settings.
std::shared_ptr<ZuDocumentElement> serviceElement(std::int32_t kind, const ServiceValues& values) {
  ZuDocumentElement::Properties properties;
  for (const auto& [code, value] : values) properties.push_back(serviceProperty(code, value));
  return std::make_shared<ZuDocumentElement>(kind, 1, std::move(properties), std::nullopt,
                                             ZuDocumentTopic::Expressions{});
}

// A text input whose code doubles as its name. Requirement 1 makes it mandatory, so an empty field
// stops the LinkedIn button; the default 0 lets the page pass unanswered.
std::shared_ptr<ZuDocumentElement> serviceTextInput(std::string code, std::int32_t requirement = 0) {
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
          ZuDocumentProperty::Fields{.documentPropertyCode = code,
                                     .documentPropertyName = code,
                                     .documentPropertyRequirementType = requirement,
                                     .documentPropertyType = 5})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

// The choice of a workshop; its names carry their price in cents after "^".
std::shared_ptr<ZuDocumentElement> servicePriceChoice() {
  // The answer is the value, and the price follows from its name: answering "1" picks "Canal
  // walk^1250" and a total of 1250, while "2" picks a total of 0, which the provider refuses.
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = "Price",
          .documentPropertyName = "Workshop",
          .documentPropertyType = 2,
          .documentPropertyValue = "<Class><SelectType><SelectTypeValues>"
                                   "<SelectTypeValue><SelectTypeValue>1</SelectTypeValue>"
                                   "<SelectTypeName>Canal walk^1250</SelectTypeName></SelectTypeValue>"
                                   "<SelectTypeValue><SelectTypeValue>2</SelectTypeValue>"
                                   "<SelectTypeName>Open house^0</SelectTypeName></SelectTypeValue>"
                                   "</SelectTypeValues></SelectType></Class>"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

// The type code sets the settings topic apart with "Config"; ordinary pages leave it empty.
std::shared_ptr<ZuDocumentTopic> servicePage(std::string name, ZuDocumentTopic::Elements elements,
                                      std::string typeCode = "") {
  return std::make_shared<ZuDocumentTopic>(std::move(name), std::move(typeCode), 0, "", std::move(elements),
                                           ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
}

// A form of an order page with its price and a button of `action`, a thank-you
// page after it, and its settings.
std::shared_ptr<ZuDocument> serviceForm(const std::string& name, ZuDocument::Topics topics, const ServiceValues& settings) {
  // The settings go in as the last topic, so the pages keep their places and the first one is
  // still at index 0.
  topics.push_back(servicePage("Settings", {serviceElement(8, settings)}, "Config"));
  // The forms share one id, and so one stored draft. A test that shows several forms has to clear
  // the answers in between, or the next form opens with them.
  return std::make_shared<ZuDocument>(kPayForm, "PAY", "{folder}", "ORG", name, "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), std::move(topics), 0, 1, 0, "", "", 4, "");
}

// A host that signs in with what the LinkedIn sign-in gives.
class LinkingInHost : public ZuViewController, public ZuDocumentScreenHost {
 public:
  // Both questions are answered with yes, so the viewer hands over the app's token as well as the
  // web sign-in's profile.
  bool respondsToOnLoggedOnLinkedInWithAccessToken() const override { return true; }
  void onLoggedOnLinkedInWithAccessToken(const std::string& accessToken) override { heard.push_back("token " + accessToken); }
  bool respondsToOnLoggedOnLinkedInWithUserInfo() const override { return true; }
  void onLoggedOnLinkedInWithUserInfo(const std::string& userInfo) override { heard.push_back("profile " + userInfo); }
  // The prefix of an entry, "token " or "profile ", tells which of the two calls brought it.
  std::vector<std::string> heard;
};

// Connects the form screen to a payment manager the tests can look into and to the demo server in
// the provider's place. The helpers play the person: they answer, tap pay, come back from the
// provider and dismiss alerts. They share the screen's navigation and the server's count of posted
// records, so tests with several cases compare counts and pop the screen between cases.
class ZuDocumentDefaultViewerServiceActionsTest : public ZuDemoFormScreenTest {
 protected:
  void beforeStore() override {
    // The viewer puts the transaction path behind this address. With the setting empty it would
    // release the button without starting a payment.
    bundle_.setObjectForInfoDictionaryKey("PayNLServiceAddress", "http://" + demo_.server().address());
    bundle_.setObjectForInfoDictionaryKey("PayNLToken", "tok");
    bundle_.setObjectForInfoDictionaryKey("PayNLServiceId", "SL-1");
    bundle_.setObjectForInfoDictionaryKey("PayNLURLScheme", "zupay");
    // The viewer reaches the payment manager through the app root, so the fixture's own manager is
    // placed there; the tests can then read its transaction and its page.
    auto root = std::make_shared<ZuTestLokari>(library_);
    root->setPayNLManager(payNL_);
    ZuStatic::setLokari(root);
  }

  // The order form: its price input and a button of the action that goes
  // one topic on.
  std::shared_ptr<ZuDocumentDefaultViewer> showOrder(std::int32_t action) {
    // The settings name Price as the PaymentTotalPrice, which the start address asks for, so the
    // chosen workshop decides the amount.
    auto screen = showForm(serviceForm("Workshop", {servicePage("Order", {servicePriceChoice(),
                                                           serviceElement(20, {{"Action", std::to_string(action)},
                                                                          {"Name", "Pay"},
                                                                          {"DocumentPropertyCode", "Count"},
                                                                          {"DocumentPropertyValue", "1"}})}),
                                             servicePage("Thanks", {})},
                                {{"PaymentTotalPrice", "Price"}}));
    env_.runUntilIdle();
    return screen;
  }
  void answer(ZuDocumentDefaultViewer& screen, const std::string& code, const std::string& text) {
    // The answer goes straight into the store, without the input on the page. The loop then runs
    // idle so that what the change sets off is done before the test goes on.
    screen.answerStore()->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(text, code, std::nullopt,
                                                                                        nullptr);
    env_.runUntilIdle();
  }
  // The first button of the first page.
  std::shared_ptr<UIButton> payButton(const ZuDocumentDefaultViewer& screen) {
    // Only the first topic is searched. A page without a button gives null, which the callers
    // check where they depend on it.
    for (const auto& unit : screen.topicSubviews().at(0)) {
      if (auto button = std::dynamic_pointer_cast<ZuDocumentButtonUnit>(unit)) return button->control();
    }
    return nullptr;
  }
  // Taps pay and waits for the provider's page or the button's release.
  void tapPay(ZuDocumentDefaultViewer& screen) {
    auto button = payButton(screen);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The wait that follows also ends on an enabled button, so some time passes first to let the
    // tap take effect.
    env_.fastForwardBy(std::chrono::milliseconds(50));
    // Ends both ways a start can go: the provider's page is there, or the start failed and the
    // button was released.
    env_.runUntil([&] { return payNL_->safariViewController() || button->isEnabled(); });
  }
  // The provider sends the person back with the status.
  void returnFromProvider(std::int32_t status) {
    // The address below reads the id, so there must be a running transaction first.
    ASSERT_TRUE(payNL_->transactionId());
    // The address uses the "zupay" scheme set in beforeStore and carries the id of the running
    // transaction with the status, -90 for a cancelled one.
    payNL_->receivedFinishUrl("zupay://finish_url?orderId=" + *payNL_->transactionId() +
                              "&orderStatusId=" + std::to_string(status));
    env_.runUntilIdle();
  }
  std::string alertText() const {
    // Gives "[title] message", or "none" when no alert is showing, so one comparison covers both
    // the text and its absence.
    auto alert = ZuUIDriver::presentedAlert();
    return alert ? "[" + alert->title().value_or("") + "] " + alert->message().value_or("") : "none";
  }
  void answerAlert() {
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    // Gives the alert time to go away before the next step looks for one.
    env_.fastForwardBy(std::chrono::seconds(1));
  }
  // The host is on top as long as the form is open; closing the viewer takes it off.
  bool onTop() const { return navigation_->topViewController() == host_; }
  // The count runs on through a test, so cases in a loop compare it with the value from before.
  std::size_t posted() const { return demo_.postedRecordCount(); }
  std::string insertProperty(const ZuDocumentDefaultViewer& screen, const std::string& code) const {
    // Returns the value of the first pair with this code, "?" if that value is not a string and
    // "none" if the code is absent. The size is checked before the second item is read.
    for (const auto& pair : screen.insertProperties()) {
      const auto* name = pair.size() == 2 ? pair[0].getIf<std::string>() : nullptr;
      if (name && *name == code) return pair[1].getIf<std::string>() ? *pair[1].getIf<std::string>() : "?";
    }
    return "none";
  }
  // Runs the action directly; "finished" when its completion was called.
  std::string perform(ZuDocumentDefaultViewer& screen, std::int32_t action, const std::shared_ptr<UIButton>& button) {
    // The completion may run during the call or later while the loop empties, so the flag is read
    // only after the loop is idle.
    bool finished = false;
    // Disabled beforehand, as during a tap, so that "enabled" in the result shows that the action
    // itself released the button.
    button->setEnabled(false);
    screen.buttonTaps()
        .performButtonActionWithButtonButtonActionButtonNameButtonUrlButtonRuleCodeButtonTargetFolderDocumentIdButtonValidationModeButtonPropertyCodeButtonPropertyValueButtonTopicCountOnFinished(
            button, action, "", std::nullopt, std::nullopt, std::nullopt, 2, std::nullopt, std::nullopt, 0,
            [&] { finished = true; });
    env_.runUntilIdle();
    return std::string(button->isEnabled() ? "enabled" : "disabled") + (finished ? ", finished" : "");
  }

  // GoogleTest makes a new fixture for each test, so no transaction carries over from one test to
  // another.
  std::shared_ptr<ZuPayNLManager> payNL_ = std::make_shared<ZuPayNLManager>();
};

// Crosses both payment actions with a paid and a cancelled status. Sending depends on the status
// alone, closing on action and status together, and moving on by topic count on the action alone.
TEST_F(ZuDocumentDefaultViewerServiceActionsTest, APaymentQueuesTheAnswersUnlessCancelledAndStepFifteenMovesOn) {
  struct Case {
    std::int32_t action;
    std::int32_t status;
    bool queued;
    bool closed;
  };
  // Reads as action, status, queued, closed: only 14 with 100 closes the screen, and -90 queues
  // nothing for either action.
  for (const Case& c : {Case{14, 100, true, true}, Case{14, -90, false, false}, Case{15, 100, true, false},
                        Case{15, -90, false, false}}) {
    SCOPED_TRACE("action " + std::to_string(c.action) + ", status " + std::to_string(c.status));
    const std::size_t before = posted();
    auto screen = showOrder(c.action);
    answer(*screen, "Price", "1");
    tapPay(*screen);
    ASSERT_TRUE(payNL_->safariViewController()) << alertText();
    EXPECT_EQ(host_->presentedViewController(), payNL_->safariViewController()) << "the provider's page shows";
    // The button stays disabled from the tap until the provider's answer, which prevents a second
    // start meanwhile.
    EXPECT_FALSE(payButton(*screen)->isEnabled()) << "while the person pays";
    auto start = demo_.lastReceived(ZuDemoPaymentsArea::kTransactionStartPath);
    ASSERT_TRUE(start);
    // Answer "1" stands for "Canal walk^1250", so the command in the path has become 1250.
    EXPECT_EQ(ZuDemoArea::text(*start, "amount"), "1250") << "the document's total";

    returnFromProvider(c.status);
    EXPECT_TRUE(payButton(*screen)->isEnabled());
    // The status is recorded before it is judged, so a cancelled payment leaves "-90" here.
    EXPECT_EQ(insertProperty(*screen, "TransactionStatusId"), std::to_string(c.status));
    EXPECT_EQ(onTop(), !c.closed);
    if (c.action == 15) {
      // The form opens on topic 1 and the button counts one on, which makes 2.
      EXPECT_EQ(screen->paging().currentVisibleTopicIndex(), 2) << "the counted topic, whatever the status";
      // Queueing clears the mark for unsaved changes, so going back is allowed at once. After a
      // cancelled payment the answers are still unsaved and going back is held up; the loop below
      // cancels the alert this may bring.
      EXPECT_EQ(screen->navigationShouldPopOnBackButton(), c.queued) << "queued answers are no draft to keep";
      while (ZuUIDriver::presentedAlert()) ASSERT_TRUE(ZuUIDriver::tapAlertButton("Cancel"));
    }
    // Only queued answers are sent: the others would leave nothing to wait for.
    if (c.queued) {
      // An idle outbox alone could mean that sending has not begun, so the wait also asks for a
      // new record.
      ASSERT_TRUE(env_.runUntil([&] { return !store_->outboxSending() && posted() > before; }));
    }
    // Waits in the cancelled cases too, so that a count of 0 is not merely a record still under
    // way.
    env_.runUntil([&] { return !store_->outboxSending(); });
    EXPECT_EQ(posted() - before, c.queued ? 1u : 0u);
    // The draft is opened anew from the store rather than through the screen, so this sees what
    // was really kept.
    const std::string kept = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
                                 kPayForm, std::nullopt, store_)
                                 ->getAnswerWithPropertyTypeCode("Price")
                                 ? "draft"
                                 : "none";
    EXPECT_EQ(kept, c.queued ? "none" : "draft") << "queued answers leave the drafts";
    // The next case shows a form with the same id and would otherwise start with this draft.
    ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(kPayForm, std::nullopt,
                                                                                               store_)
        ->removeAllAnswers();
    // Closes the screens that stayed open; for action 14 with status 100 the form has already
    // gone.
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

// Passes the topic count as an argument, which differs from the button's own count of 1 in the
// first round.
TEST_F(ZuDocumentDefaultViewerServiceActionsTest, AnActionRunByItsArgumentsGoesByTheTopicCountItIsGiven) {
  // The screen's button counts one topic on; the count handed over wins.
  auto screen = showOrder(3);
  auto button = payButton(*screen);
  // The order matters because both rounds use one screen. Count 0 stays on topic 1, then count 1
  // goes to topic 2; the other way round, count 0 would find the screen on topic 2 already.
  for (std::int32_t count : {0, 1}) {
    SCOPED_TRACE("topic count " + std::to_string(count));
    bool finished = false;
    button->setEnabled(false);
    screen->buttonTaps()
        .performButtonActionWithButtonButtonActionButtonNameButtonUrlButtonRuleCodeButtonTargetFolderDocumentIdButtonValidationModeButtonPropertyCodeButtonPropertyValueButtonTopicCountOnFinished(
            button, 3, "Pay", std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, count,
            [&] { finished = true; });
    env_.runUntilIdle();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(button->isEnabled());
    // The first topic is 1, so the expected topic is 1 plus the count.
    EXPECT_EQ(screen->paging().currentVisibleTopicIndex(), 1 + count);
  }
}

// Goes through the three failure texts on a single screen. After each one the button has to be
// enabled again, since the next step taps it.
TEST_F(ZuDocumentDefaultViewerServiceActionsTest, APaymentThatCannotStartSaysWhyAndFreesTheButton) {
  auto screen = showOrder(14);
  answer(*screen, "Price", "1");
  // Another payment is running.
  payNL_->startTransactionWithUrlStringOnTransactionSuccessOnTransactionFailed("http://" + demo_.server().address() +
                                                                              "/v5/Transaction/start/json?amount=1",
                                                                          nullptr, nullptr);
  // Answered before the next step, whose failing start it must not take.
  ASSERT_TRUE(env_.runUntil([&] { return payNL_->transactionId().has_value(); }));
  // The viewer's start meets the transaction begun above and fails as already active.
  tapPay(*screen);
  EXPECT_EQ(alertText(), kAlreadyActive);
  EXPECT_TRUE(payButton(*screen)->isEnabled());
  answerAlert();
  // The first transaction has to end here, or the next tap would again be told that one is
  // running.
  payNL_->stopTransaction();

  // The transport fails: the failure's own reason.
  demo_.failNext(ZuDemoPaymentsArea::kTransactionStartPath, 1, ZuDevServer::Response::drop());
  tapPay(*screen);
  // The wording comes from the failure itself, so the check only rules out no alert, the two fixed
  // texts and an empty reason.
  const std::string failed = alertText();
  EXPECT_TRUE(failed != "none" && failed != kAlreadyActive && failed != kNotStarted && failed != "[] ") << failed;
  EXPECT_TRUE(payButton(*screen)->isEnabled());
  answerAlert();

  // The provider refuses a total of nothing: no page to pay on.
  answer(*screen, "Price", "2");
  // Answer "2" is "Open house^0", so the request asks for an amount of 0.
  tapPay(*screen);
  EXPECT_EQ(alertText(), kNotStarted);
  EXPECT_TRUE(payButton(*screen)->isEnabled());
  answerAlert();
  // After all three failures the form is still open and no answers have been sent.
  EXPECT_TRUE(onTop());
  EXPECT_EQ(demo_.postedRecordCount(), 0u);
}

// Every change the queueing after a payment makes to stored data may fail
// (a full disk) or be the app's last: the answers then reach the server
// once, or wait whole in the draft or the outbox.
TEST_F(ZuDocumentDefaultViewerServiceActionsTest, APaidFormNeverLosesNorDoublesItsAnswersAtAnyStoredChange) {
  // Limits the faults to files below the caches directory and leaves out those whose name there
  // begins with "Map", so that k counts changes to the document store only.
  const auto documentStoreOnly = [](const std::string& path) {
    const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
    return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map");
  };
  std::int64_t changes = 0;
  // Round 0 lets everything succeed and counts the changes; the rounds after it break change 1, 2
  // and so on, in two ways each. With 5 changes that makes 1 + 2 * 5 = 11 runs. The bound is read
  // anew each time, so the count found in round 0 takes effect.
  for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      // The counting round breaks nothing, so running it for one of the two faults is enough.
      if (k == 0 && fault == ZuFileFaults::Fault::kStop) continue;
      SCOPED_TRACE(std::string(fault == ZuFileFaults::Fault::kStop ? "ended" : "full") + " at change " +
                   std::to_string(k) + " of " + std::to_string(changes));
      // Taken anew in each run, because the server keeps the records of earlier runs.
      const std::size_t before = posted();
      auto screen = showOrder(14);
      answer(*screen, "Price", "1");
      tapPay(*screen);
      ASSERT_TRUE(payNL_->transactionId());
      auto faults = std::make_shared<ZuFileFaults>(k, fault, documentStoreOnly);
      // Set only once the payment is running, so the count starts with what happens on the
      // person's return and not with saving the answer.
      ZuEnvironment::current()->fileFaults.set(faults);
      returnFromProvider(100);
      env_.runUntil([&] { return !store_->outboxSending(); });
      // Only the faultless round gives the full count; a run broken halfway may make fewer
      // changes.
      if (k == 0) changes = faults->changeCount();
      ZuEnvironment::current()->fileFaults.set(nullptr);

      // The app starts again from disk and its outbox sends what waits.
      store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
      // Sends what the broken run left in the outbox, as a fresh start of the app would.
      store_->checkOutboxQueue();
      env_.runUntil([&] { return !store_->outboxSending(); });
      // Covers sending both before and after the restart, so answers sent once in each would show
      // up as 2.
      const std::size_t received = posted() - before;
      EXPECT_LE(received, 1u) << "never twice";
      auto draft = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
          kPayForm, std::nullopt, store_);
      const auto price = draft->getAnswerWithPropertyTypeCode("Price");
      // With nothing received the answers must still be somewhere: an entry in the outbox, or the
      // draft with Price still "1". When they did arrive, a leftover is not checked here, only
      // that they came once.
      if (received == 0) {
        const bool waits = !store_->getOutboxDocuments().empty();
        EXPECT_TRUE(waits || (price && price->getValueAsString() == "1")) << "whole in the draft or the outbox";
      }
      // An entry left behind would be sent in the next run and counted there.
      for (const auto& entry : store_->getOutboxDocuments()) {
        store_->removeFromOutboxWithFileName(entry->answerStoreIdentifier());
      }
      // The draft goes as well, since the next run opens a form with the same id.
      draft->removeAllAnswers();
      while (ZuUIDriver::presentedAlert()) answerAlert();
      navigation_->popToRootViewControllerAnimated(false);
      env_.runUntilIdle();
    }
  }
  // With no changes counted the loop would stop after round 0 and no fault would ever have been
  // tried.
  EXPECT_GE(changes, 1) << "queueing changes stored data";
}

// Follows the LinkedIn button from an incomplete page through the app's sign-in to the web. The
// social networks object is primed with an answer before each attempt, and the host notes what
// reaches it.
TEST_F(ZuDocumentDefaultViewerServiceActionsTest, LinkedInSignsInThroughTheAppOrElseOnTheWeb) {
  // The web sign-in reads these two settings, and the request checked at the end has to carry
  // them.
  bundle_.setVapraSetting({"SocialMediaSettings", "LinkedIn", "ClientId"}, "client-1");
  bundle_.setVapraSetting({"SocialMediaSettings", "LinkedIn", "ClientSecret"}, "secret-1");
  auto host = std::make_shared<LinkingInHost>();
  // The mandatory Mail field gives the page something to be incomplete about; action 33 is the
  // LinkedIn sign-in.
  auto screen = showForm(serviceForm("Sign in",
                                     {servicePage("Sign in", {serviceTextInput("Mail", 1),
                                                              serviceElement(20, {{"Action", "33"}, {"Name", "LinkedIn"}})})},
                                     {}),
                         ZuDocumentViewerStyle::defaultStyle(), host);
  env_.runUntilIdle();
  auto social = ZuSocialNetworks::current();
  auto button = payButton(*screen);
  ASSERT_TRUE(button);
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  env_.fastForwardBy(std::chrono::milliseconds(50));
  // The texts appear as their keys here, with the field's name in lower case between them.
  EXPECT_EQ(alertText(), "[] DVTheField mail DVIsMandatory");
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(social->requestedLinkedInPermissions().empty()) << "nothing is asked while the page is incomplete";
  while (ZuUIDriver::presentedAlert()) answerAlert();
  answer(*screen, "Mail", "ann@example.org");

  // From here the app answers with a token and no error, the one combination the viewer takes as
  // success.
  social->setLinkedInSignInAnswer("token-1", std::nullopt);
  // The result lacks "finished" because onFinished belongs to the web sign-in alone.
  EXPECT_EQ(perform(*screen, 33, button), "enabled") << "the app's sign-in calls no completion";
  EXPECT_EQ(social->requestedLinkedInPermissions(), (std::vector<std::string>{"r_basicprofile", "r_emailaddress"}));
  EXPECT_EQ(host->heard, (std::vector<std::string>{"token token-1"}));

  struct Case {
    int code;
    bool webSucceeds;
    const char* outcome;
    const char* alert;
    const char* heard;
  };
  // Error 1 ends with the alert, while 3 and 6 lead on to the web. With 6 the web fails as well,
  // which shows the alert yet still calls the completion.
  for (const Case& c : {Case{1, true, "enabled", "[] DVLinkedInLoginFailed", ""},
                        Case{3, true, "enabled, finished", "none", "profile {\"id\":\"li-1\"}"},
                        Case{6, false, "enabled, finished", "[] DVLinkedInLoginFailed", ""}}) {
    SCOPED_TRACE("error " + std::to_string(c.code));
    // The host is shared with the token check above and between the cases, so its notes are
    // emptied first.
    host->heard.clear();
    social->setLinkedInSignInAnswer(std::nullopt, NSError(ZuSocialNetworks::kLinkedInErrorDomain, c.code, "failed"));
    // Exactly one of profile and error is given, matching a web sign-in that succeeds or is broken
    // off.
    social->setLinkedInWebSignInAnswer(c.webSucceeds ? std::optional<std::string>(R"({"id":"li-1"})") : std::nullopt,
                                       c.webSucceeds ? std::nullopt
                                                     : std::optional<NSError>(NSError("Web", 2, "cancelled")));
    EXPECT_EQ(perform(*screen, 33, button), c.outcome);
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_EQ(host->heard.empty() ? "" : host->heard.front(), std::string(c.heard));
    const auto web = social->requestedLinkedInWebSignIn();
    // The case with error 1 comes first, before a web request has been made, so a request found
    // here could not be left from another case.
    if (c.code == 1) {
      EXPECT_FALSE(web) << "no web sign-in for other errors";
    } else {
      ASSERT_TRUE(web);
      EXPECT_EQ(web->clientId + " " + web->clientSecret + " " + web->redirectAddress, "client-1 secret-1 https://localhost/oauth");
      EXPECT_EQ(web->permissions, (std::vector<std::string>{"r_basicprofile", "r_emailaddress"}));
      // The rest of the state is the time of the request, so only its beginning is compared.
      EXPECT_TRUE(web->state.starts_with("linkedin")) << web->state;
      EXPECT_EQ(web->cancelTitle, "Close");
    }
    while (ZuUIDriver::presentedAlert()) answerAlert();
  }
}

// Tries the sources for title and start in turn: settings, answers and the document's name. It
// checks the saved event, or the alert when something required is missing.
TEST_F(ZuDocumentDefaultViewerServiceActionsTest, ACalendarItemTakesTheDocumentsDataAndAsksForAccess) {
  auto store = ZuCalendarManager::sharedManager()->eventStore();
  // Parsed by the same function the viewer uses, so the comparison does not depend on how the text
  // is read as a time.
  const auto start = *NSString::toDateTime("2099/01/01 10:00:00:000");
  struct Case {
    const char* name;
    std::string documentName;
    ServiceValues settings;
    ServiceValues answers;
    std::string outcome;
    std::string alert;
    std::string event;
  };
  // The last field is the title with the length in seconds: 10:00 to 12:00 gives 7200, and a
  // missing end gives the default 3600. An empty one means that no event may be saved.
  const std::vector<Case> cases = {
      {"no end: one hour", "Workshop", {{"CalendarItemTitle", "Open day"}, {"CalendarItemStartDate", "2099/01/01 10:00:00:000"}}, {},
       "enabled, finished", "none", "Open day 3600"},
      {"no title: the document's name", "Workshop", {{"CalendarItemStartDate", "2099/01/01 10:00:00:000"},
                                                     {"CalendarItemEndDate", "2099/01/01 12:00:00:000"}}, {},
       "enabled, finished", "none", "Workshop 7200"},
      {"from the answers", "Workshop", {}, {{"CalendarItemTitle", "Visit"}, {"CalendarItemStartDate", "2099/01/01 10:00:00:000"}},
       "enabled, finished", "none", "Visit 3600"},
      {"no start", "Workshop", {{"CalendarItemTitle", "Open day"}}, {}, "enabled", "[] DVMissingCalendarData", ""},
      {"no title, no name", "", {{"CalendarItemStartDate", "2099/01/01 10:00:00:000"}}, {}, "enabled",
       "[] DVMissingCalendarData", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The calendar's event store is shared by the cases, so its list grows and only the difference
    // counts.
    const std::size_t saved = store->savedEvents().size();
    // The page has inputs for title and start in every case, so that the answers can supply them
    // where the settings do not.
    ZuDocument::Topics topics{servicePage("Page", {serviceTextInput("CalendarItemTitle"), serviceTextInput("CalendarItemStartDate")})};
    auto screen = showForm(serviceForm(c.documentName, topics, c.settings));
    for (const auto& [code, text] : c.answers) answer(*screen, code, text);
    // The form has no button of its own; the action works on whichever button it is given, here a
    // new one. Action 60 is the calendar item.
    EXPECT_EQ(perform(*screen, 60, std::make_shared<UIButton>()), c.outcome);
    EXPECT_EQ(alertText(), c.alert);
    if (c.event.empty()) {
      EXPECT_EQ(store->savedEvents().size(), saved);
    } else {
      // An assertion that stops the test, because the last event is read right after it.
      ASSERT_EQ(store->savedEvents().size(), saved + 1);
      const auto& event = *store->savedEvents().back();
      EXPECT_EQ(event.startDate(), start);
      EXPECT_EQ(event.title() + " " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(event.endDate() - event.startDate()).count()),
                c.event);
      EXPECT_TRUE(ZuUIDriver::findViewOfType<ZuDropdownNotification>()) << "the banner says so";
    }
    while (ZuUIDriver::presentedAlert()) answerAlert();
    // The draft is shared through the form's id. Without this the start answered in "from the
    // answers" would turn up in "no start" and the missing date would go unnoticed.
    screen->answerStore()->removeAllAnswers();
    navigation_->popToRootViewControllerAnimated(false);
    // Gives the banner time to leave, so that the next case does not find this one's.
    env_.fastForwardBy(std::chrono::seconds(6));
  }
}

// Takes a calendar item whose data is complete through a refusal, an error on access and an error
// on saving. None of them may call the completion or add an event, and all must free the button.
TEST_F(ZuDocumentDefaultViewerServiceActionsTest, ARefusedOrFailedCalendarItemSaysWhyAndAddsNothing) {
  auto store = ZuCalendarManager::sharedManager()->eventStore();
  // The start is set and the title falls back to "Workshop", so the missing-data alert cannot get
  // in the way.
  auto screen = showForm(serviceForm("Workshop", {servicePage("Page", {})}, {{"CalendarItemStartDate", "2099/01/01 10:00:00:000"}}));
  auto button = std::make_shared<UIButton>();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* alert;
  };
  // A refusal without an error gets the app's own text, while an error speaks for itself.
  for (const Case& c : {Case{"refused", [&] { store->setAccessAnswer(false, std::nullopt); }, "[] DVCalendarAccessDenied"},
                        Case{"access error", [&] { store->setAccessAnswer(false, NSError("EKErrorDomain", 29, "No access")); },
                             "[] No access"},
                        Case{"save error",
                             [&] {
                               // The cases before this one set access to refused on the same
                               // store. It has to be granted again, or the save would never be
                               // reached.
                               store->setAccessAnswer(true, std::nullopt);
                               store->failNextSaveWithError(NSError("EKErrorDomain", 1, "Calendar is read-only"));
                             },
                             "[] Calendar is read-only"}}) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // The missing ", finished" matters as much as the word itself: the button is free but the
    // action did not complete.
    EXPECT_EQ(perform(*screen, 60, button), "enabled");
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_TRUE(store->savedEvents().empty());
    while (ZuUIDriver::presentedAlert()) answerAlert();
  }
}

}  // namespace
