/*
 * Builds string inputs from settings texts and checks what they show, what they store and which
 * screens they open. The fixture's context stands in for the page: it holds the answer store,
 * collects reports of visibility and rule runs, and supplies the host and the search source.
 * Inputs made in one test share that store, so an answer left by an earlier input is still there
 * for a later one with the same code, unless the test removes it. Editing, scanning and searching
 * are driven by taps and typing in a key window, with the task environment's clock moved on so
 * that transitions can finish before the result is read.
 */
#include "documents/screen/ZuDocumentStringInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentAutocompleteControl.h"
#include "documents/components/ZuDocumentAutocompleteView.h"
#include "documents/components/ZuDocumentQueryByRuleSearchController.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/components/testing/ZuScriptedSearchItemSource.h"
#include "documents/media/ZuDocumentBarcodeScannerViewController.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// The children go in as they are, without escaping, so callers pass complete tags:
// "<StringTypeConstraint>5</StringTypeConstraint>" ends up inside StringType, which sits inside
// Class.
std::string stringSettings(const std::string& children) {
  return "<Class><StringType>" + children + "</StringType></Class>";
}

// The answer store is opened in the constructor, before a test body can make an input, because the
// inputs store and look up their answers there.
class ZuDocumentStringInputUnitTest : public ::testing::Test {
 protected:
  ZuDocumentStringInputUnitTest() { context_.openAnswerStore(); }

  // Forces property type 5 whatever the caller passes and falls back to the code "Name", which is
  // why several tests look up "Name" without setting it. Each input is made 320 wide; the frames
  // expected further down are worked out from that width.
  std::shared_ptr<ZuDocumentStringInputUnit> stringInput(ZuDocumentProperty::Fields fields) {
    fields.documentPropertyType = 5;
    if (fields.documentPropertyCode.empty()) fields.documentPropertyCode = "Name";
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    return ZuDocumentStringInputUnit::addInputStringToViewElementProperty(
        element, element->documentProperties().front(), context_, 320);
  }

  // Members are built in this order and destroyed in reverse, so the task environment and the home
  // directory exist before the context and outlive it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentStringInputUnitTest, CharacterLimitsBecomeAWholeTextPattern) {
  // The spread counts only when the maximum lies below the minimum; an empty pattern stands for a
  // case without limits.
  struct Case {
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t spread;
    const char* pattern;
  };
  // With 5 and -1 the maximum is below the minimum, so it becomes 5 + 100 = 105; 8 and 4 give 108
  // the same way. With -1 and 10 the minimum counts as 0 and the maximum stays. In 0 and -5
  // neither bound is set, so there is no limit at all. The last case adds 100 to the largest
  // 32-bit value, and 2147483747 comes out right only because the bounds are kept in 64 bits.
  for (const Case& c :
       {Case{5, -1, 100, "^.{5,105}$"}, Case{-1, 10, 100, "^.{0,10}$"}, Case{8, 4, 100, "^.{8,108}$"},
        Case{20, -1, 10000, "^.{20,10020}$"}, Case{6, -1, 100, "^.{6,106}$"}, Case{0, 0, 100, ""},
        Case{-1, -1, 100, ""}, Case{0, -5, 100, ""}, Case{2147483647, -1, 100, "^.{2147483647,2147483747}$"}}) {
    SCOPED_TRACE(std::to_string(c.minimum) + " " + std::to_string(c.maximum));
    const auto limits = ZuDocumentStringInputUnit::characterLimits(c.minimum, c.maximum, c.spread);
    // Absent limits are compared as an empty text, so the cases with "" check that nothing was
    // returned.
    EXPECT_EQ(limits ? limits->pattern() : "", c.pattern);
  }
}

TEST_F(ZuDocumentStringInputUnitTest, ConstraintsCheckTheirPatterns) {
  struct Case {
    const char* constraint;
    const char* text;
    bool valid;
  };
  // A postal code may have a space before its letters but may not start with 0. Constraint "3"
  // takes free text, which shows that a constraint does not by itself bring a pattern.
  for (const Case& c : {Case{"5", "ann@example.org", true}, Case{"5", "ann@", false}, Case{"1", "1234 AB", true},
                        Case{"1", "0234AB", false}, Case{"6", "0612345678", true}, Case{"6", "12345", false},
                        Case{"3", "anything", true}}) {
    SCOPED_TRACE(std::string(c.constraint) + " " + c.text);
    auto input = stringInput({.documentPropertyValue = stringSettings(std::string("<StringTypeConstraint>") +
                                                                      c.constraint + "</StringTypeConstraint>")});
    // The text is set directly, without an edit, so validation has to be asked for in the next
    // step.
    input->textField()->setText(c.text);
    EXPECT_EQ(input->textField()->validate(), c.valid);
  }
  // A property's own error text must be the message of a failed pattern check. The message is read
  // after validate() has returned false.
  auto withErrorText =
      stringInput({.documentPropertyErrorText = "Not an address",
                   .documentPropertyValue = stringSettings("<StringTypeConstraint>5</StringTypeConstraint>")});
  withErrorText->textField()->setText("nope");
  EXPECT_FALSE(withErrorText->textField()->validate());
  EXPECT_EQ(withErrorText->textField()->strMsg(), "Not an address");
  auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("Name");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->inputAnswerStringTypeConstraint(), "5") << "the new answer keeps its constraint";
}

TEST_F(ZuDocumentStringInputUnitTest, AGeneratedCodeHasTheMinimumsDigits) {
  // Without a minimum length the code has four digits; with a minimum of 6, as below, it has six.
  auto four = stringInput({.documentPropertyValue = stringSettings("<StringTypeConstraint>14</StringTypeConstraint>")});
  EXPECT_EQ(four->textField()->text().size(), 4u);
  // Both inputs use the code "Name", so the four digits stored for the first are removed before
  // the second is built.
  context_.answerStore()->removeAllAnswers();
  auto six =
      stringInput({.documentPropertyValue = stringSettings("<StringTypeConstraint>14</StringTypeConstraint>"
                                                           "<StringTypeMinimumLength>6</StringTypeMinimumLength>")});
  const std::string code = six->textField()->text();
  EXPECT_EQ(code.size(), 6u);
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
  // A minimum of 6 without a maximum allows 6 to 106 characters, so the generated code has to pass
  // the limits that come from its own settings.
  EXPECT_TRUE(six->textField()->validate()) << "six digits meet ^.{6,106}$";
  // Nothing was typed, so this shows that building the input already stores the generated code as
  // the answer.
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("Name")->inputAnswerValue(), code);
}

TEST_F(ZuDocumentStringInputUnitTest, AScannedCodeHasACameraButtonBesideItsField) {
  auto scanned = stringInput({.documentPropertyValue = stringSettings("<StringTypeConstraint>8</StringTypeConstraint>")});
  ASSERT_TRUE(scanned->scanButton());
  // The button runs from 268 to 312, which leaves 8 points to the right edge of 320. The field
  // runs from 15 to 15 + 246 = 261 and so ends 7 points before the camera.
  EXPECT_EQ(scanned->scanButton()->frame(), (CGRect{268, 0, 44, 44}));
  // Insets of 7 on each side leave 30 by 30 points of the 44 by 44 button for the image; the whole
  // square still takes taps.
  EXPECT_EQ(scanned->scanButton()->imageEdgeInsets(), (UIEdgeInsets{7, 7, 7, 7}));
  EXPECT_EQ(scanned->scanButton()->tag(), scanned->textField()->tag());
  EXPECT_EQ(scanned->textField()->frame(), (CGRect{15, 1, 246, 42}));

  // An info text adds a second button to the row. The order from left to right must then be field,
  // camera, info button, without overlap.
  auto withInfo =
      stringInput({.documentPropertyCode = "Code", .documentPropertyInfoText = "On the label",
                   .documentPropertyValue = stringSettings("<StringTypeConstraint>8</StringTypeConstraint>")});
  const CGRect camera = withInfo->scanButton()->frame();
  EXPECT_LE(withInfo->textField()->frame().maxX(), camera.minX());
  // The info button is not exposed by the unit, so it is looked for by type among the camera's
  // siblings. Whatever other button is found must start at or beyond the camera's right edge.
  for (const auto& view : withInfo->scanButton()->superview()->subviews()) {
    if (view != withInfo->scanButton() && std::dynamic_pointer_cast<UIButton>(view)) {
      EXPECT_LE(camera.maxX(), view->frame().minX()) << "the info button stays clear";
    }
  }
  EXPECT_FALSE(stringInput({.documentPropertyCode = "Plain"})->scanButton());
}

TEST_F(ZuDocumentStringInputUnitTest, ABarcodesCameraOpensTheScannerWhoseCodeBecomesTheAnswer) {
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto host = std::make_shared<UIViewController>();
  auto navigation = std::make_shared<UINavigationController>(host);
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  // The unit reaches the navigation through this host, which is the navigation's root; the end of
  // the test takes it away again.
  context_.reporter().host = host;
  // Puts the input on screen, taps its camera and returns the scanner, or null when something else
  // is on top. Reports are cleared just before the tap, so a later check sees only what this scan
  // caused.
  const auto scan = [&](const std::shared_ptr<ZuDocumentStringInputUnit>& input) {
    // Below the navigation bar.
    input->setFrame({0, 100, input->width(), input->height()});
    host->view()->addSubview(input);
    context_.reports().clear();
    EXPECT_TRUE(ZuUIDriver::tap(input->scanButton()));
    // Gives the push animation time to finish before the top controller is read.
    env_.fastForwardBy(std::chrono::seconds(1));
    return std::dynamic_pointer_cast<ZuDocumentBarcodeScannerViewController>(navigation->topViewController());
  };
  // Tells a missing answer, "(none)", from an answer that has no value, "(empty)".
  const auto stored = [&](const std::string& code) {
    auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode(code);
    return answer ? answer->inputAnswerValue().value_or("(empty)") : "(none)";
  };
  const std::string barcode = stringSettings("<StringTypeConstraint>12</StringTypeConstraint>");

  struct Case {
    const char* name;
    std::int32_t displayMode;
  };
  // "Locked" has display mode 1, which makes it read-only: its field cannot be edited, yet a scan
  // must still fill it.
  for (const Case& c : {Case{"Parcel", 0}, Case{"Locked", 1}}) {
    SCOPED_TRACE(c.name);
    auto input = stringInput({.documentPropertyCode = c.name, .documentPropertyValue = barcode,
                              .documentPropertyDisplayMode = c.displayMode, .documentPropertyRefreshRuleCode = "Lookup"});
    auto scanner = scan(input);
    ASSERT_TRUE(scanner) << "the camera pushes the scanner, also for a read-only input";
    // Two codes are recognised at once, and only the first may become the text.
    scanner->scanner()->recognise({"8712345678906", "second"});
    env_.fastForwardBy(std::chrono::seconds(1));
    EXPECT_EQ(navigation->topViewController(), host) << "the scanner closes after its code";
    EXPECT_EQ(input->textField()->text(), "8712345678906");
    EXPECT_EQ(stored(c.name), "8712345678906");
    // The whole list is compared, so one scan must report the visibility once and then the refresh
    // rule once, in that order.
    EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility " + std::string(c.name), "rule Lookup"}));
    // The next input gets the same frame, so this one has to go or the two would lie over each
    // other.
    input->removeFromSuperview();
  }

  // A scanner that cannot start tells why and leaves the answer as it was.
  ZuDeviceMedia::shared()->setHasCamera(false);
  // This input uses "Parcel" again, so the code scanned in the loop is still its answer. That is
  // the value the failed scan must leave alone.
  auto input = stringInput({.documentPropertyCode = "Parcel", .documentPropertyValue = barcode});
  ASSERT_TRUE(scan(input));
  ASSERT_TRUE(ZuUIDriver::presentedAlert());
  EXPECT_EQ(ZuUIDriver::presentedAlert()->title().value_or(""), "");
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message().value_or(""), "The device has no camera.");
  EXPECT_EQ(stored("Parcel"), "8712345678906");
  // A failed scan changes no answer, so neither the visibility nor a rule may be run.
  EXPECT_TRUE(context_.reports().empty());
  // The media object is shared by the whole process, so the camera is switched back on for
  // whatever runs next.
  ZuDeviceMedia::shared()->setHasCamera(true);
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  // The scanner was still on top when scan returned. It is popped here, because the last check
  // would otherwise find this old scanner and take it for a new one.
  navigation->popViewControllerAnimated(false);
  input->removeFromSuperview();
  env_.fastForwardBy(std::chrono::seconds(1));

  context_.reporter().host.reset();
  auto unhosted = stringInput({.documentPropertyCode = "Free", .documentPropertyValue = barcode});
  // The camera button is still there and takes the tap, as scan checks; only the push does not
  // happen.
  EXPECT_FALSE(scan(unhosted)) << "without a host there is nothing to push the scanner on";
}

TEST_F(ZuDocumentStringInputUnitTest, TypingReachesTheStoreWhenTheEditEnds) {
  auto input = stringInput({.documentPropertyRequirementType = 1, .documentPropertyRefreshRuleCode = "Lookup"});
  EXPECT_EQ(input->textField()->placeholder(), "DVMandatory");
  EXPECT_EQ(input->width(), 320) << "the default style has no margins";
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->addSubview(input);
  window->makeKeyAndVisible();
  // The newline ends the edit, which is what sends the text to the store. The spaces around "Ann"
  // are gone from the stored answer.
  ASSERT_TRUE(ZuUIDriver::typeText(input->textField(), "  Ann \n"));
  env_.runUntilIdle();
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("Name")->inputAnswerValue(), "Ann");
  // Guards the two index reads below. Further reports are allowed, but the visibility must come
  // first and the rule second.
  ASSERT_GE(context_.reports().size(), 2u);
  EXPECT_EQ(context_.reports()[0], "visibility Name");
  EXPECT_EQ(context_.reports()[1], "rule Lookup");

  auto readOnly = stringInput({.documentPropertyCode = "Fixed", .documentPropertyDisplayMode = 1});
  EXPECT_FALSE(readOnly->textField()->isEnabled());
}

TEST_F(ZuDocumentStringInputUnitTest, TypedValuesAreOfferedAgainButNeverAPassword) {
  auto control = ZuDocumentAutocompleteControl::defaultControl();
  context_.setDocumentAutocompleteControl(control);
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  struct Case {
    const char* name;
    const char* constraint;
    // The values expected at the end, newest first. An empty list also says that the strip must
    // not appear for this input.
    std::vector<std::string> kept;
  };
  // Four letters are typed but three are kept: after "D" the oldest, "A", has dropped out.
  // Constraint "10" is the password, for which nothing is kept.
  for (const Case& c : {Case{"a street", "", {"D", "C", "B"}}, Case{"a password", "10", {}}}) {
    SCOPED_TRACE(c.name);
    auto input = stringInput({.documentPropertyCode = std::string("Code ") + c.name,
                              .documentPropertyValue = stringSettings(std::string("<StringTypeConstraint>") +
                                                                      c.constraint + "</StringTypeConstraint>")});
    window->addSubview(input);
    for (const char* text : {"A", "B", "C", "D"}) {
      // Starts from an empty field so that each entry is a single letter.
      input->textField()->setText("");
      ASSERT_TRUE(ZuUIDriver::typeText(input->textField(), text));
      // Both sides are yes-or-no values: the control must follow this code when values are
      // expected and must not follow it for the password.
      EXPECT_EQ(control->documentPropertyCode() == std::string("Code ") + c.name, c.kept.size() > 0)
          << "the strip follows the input being edited, never a password's";
      EXPECT_EQ(window->shownInputAccessoryView() == control->documentAutocompleteView(), c.kept.size() > 0)
          << "the strip rides on the keyboard";
      // Each edit has to end before the next letter, so that the letters count as four separate
      // values.
      input->textField()->resignFirstResponder();
      env_.runUntilIdle();
    }
    // The code is selected by hand because the control never followed the password input; without
    // this the values read next could belong to the other code.
    control->setSelectedDocumentPropertyCodeDocumentPropertyView(std::string("Code ") + c.name, input->textField());
    EXPECT_EQ(control->getDocumentPropertyValues(), c.kept);
    input->removeFromSuperview();
  }
}

TEST_F(ZuDocumentStringInputUnitTest, ARuleSearchFillsTheTextAndKeepsTheItemsIdBesideIt) {
  auto source = std::make_shared<ZuScriptedSearchItemSource>();
  // The search takes two steps: typing "mai" offers the word "main", and choosing that word offers
  // the item "Main office" with the id "LOC-1".
  source->words["mai"] = {"main"};
  source->items["main"] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-1", "Main office")};
  context_.setSearchItemSource(source);
  const std::string rule = stringSettings("<StringTypeSearchRuleCode>LOC</StringTypeSearchRuleCode>");
  auto input = stringInput({.documentPropertyValue = rule, .documentPropertyRefreshRuleCode = "Lookup"});
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto host = std::make_shared<UIViewController>();
  window->setRootViewController(host);
  window->makeKeyAndVisible();
  host->view()->addSubview(input);
  ASSERT_TRUE(input->searchButton());
  // Since the button lies over the whole row, a tap on the field opens the search instead of
  // starting an edit.
  EXPECT_EQ(input->searchButton()->frame(), (CGRect{0, 0, 320, 44})) << "the button covers the row";

  // Each pick goes through the modal screen as a person makes it.
  const auto pick = [&](const std::string& typed, bool chooseRow) {
    context_.reports().clear();
    ASSERT_TRUE(ZuUIDriver::tap(input->searchButton()));
    // The context only records the controller that the unit wants to present, so the test presents
    // it on a real host to be able to type and tap in it.
    auto search = std::dynamic_pointer_cast<ZuDocumentQueryByRuleSearchController>(context_.reporter().presented);
    ASSERT_TRUE(search);
    host->presentViewControllerAnimatedCompletion(search, true, nullptr);
    env_.fastForwardBy(std::chrono::seconds(1));
    ASSERT_TRUE(ZuUIDriver::typeText(search->searchBar()->searchTextField(), typed));
    // Lets the search for the typed text run before a row is chosen.
    env_.fastForwardBy(std::chrono::milliseconds(500));
    if (chooseRow) {
      // The first tap picks the word, after which the table shows its items; the second tap on the
      // same row picks the item.
      ASSERT_TRUE(ZuUIDriver::selectRow(search->tableView(), {0, 0}));
      env_.runUntilIdle();
      ASSERT_TRUE(ZuUIDriver::selectRow(search->tableView(), {0, 0}));
      env_.runUntilIdle();
    }
    ASSERT_TRUE(ZuUIDriver::tap(search->doneButton()));
    env_.fastForwardBy(std::chrono::seconds(1));
  };
  const auto stored = [&](const std::string& code) {
    auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode(code);
    return answer ? answer->inputAnswerValue().value_or("(empty)") : "(none)";
  };

  pick("mai", true);
  EXPECT_EQ(source->calls.front(), "words LOC mai") << "the string form finds words first";
  EXPECT_EQ(input->textField()->text(), "Main office");
  EXPECT_EQ(stored("Name"), "Main office");
  EXPECT_EQ(stored("Name.id"), "LOC-1");
  // Two answers change here, the name and the id, yet the visibility and the rule are each
  // reported once.
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"present", "visibility Name", "rule Lookup"}));

  // No row is chosen, so the typed text itself becomes the answer. "LOC-1" belonged to "Main
  // office" and must not stay beside "xyz".
  pick("xyz", false);
  EXPECT_EQ(input->textField()->text(), "xyz");
  EXPECT_EQ(stored("Name"), "xyz");
  EXPECT_EQ(stored("Name.id"), "(none)") << "a free text without id drops the old id";

  // The default value shows only without an answer, so the stored "xyz" has to go before "Depot"
  // can appear.
  context_.answerStore()->removeAllAnswers();
  auto readOnly = stringInput({.documentPropertyValue = rule, .documentPropertyDefaultValue = "Depot",
                               .documentPropertyDisplayMode = 1});
  EXPECT_FALSE(readOnly->searchButton()) << "a read-only search input cannot be searched";
  EXPECT_EQ(readOnly->textField()->text(), "Depot");
}

}  // namespace
