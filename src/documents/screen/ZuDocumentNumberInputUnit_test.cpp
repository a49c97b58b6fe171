/*
 * Builds number inputs through the factory against a test context and checks what the field shows,
 * what the answer store holds and which reports reach the screen. Inputs made within one test
 * share the context and so its answers: a later input can start with the text an earlier one
 * stored. Tests that type put the input in a key window first, and let queued work finish before
 * they look at the results of an edit.
 */
#include "documents/screen/ZuDocumentNumberInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentAutocompleteControl.h"
#include "documents/components/ZuDocumentAutocompleteView.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Both elements are written every time; a maximum left out becomes an empty element, which the
// tests expect to read as no limit.
std::string minimumSettings(const std::string& kind, const std::string& minimum, const std::string& maximum = "") {
  return "<Class><" + kind + "><" + kind + "MinimumValue>" + minimum + "</" + kind + "MinimumValue><" + kind +
         "MaximumValue>" + maximum + "</" + kind + "MaximumValue></" + kind + "></Class>";
}

// The store is opened once the members exist. The context is declared last, so it is destroyed
// before the home and the task environment.
class ZuDocumentNumberInputUnitTest : public ::testing::Test {
 protected:
  ZuDocumentNumberInputUnitTest() { context_.openAnswerStore(); }

  // A kind of 0 and an empty code count as not given and become a float input named "Weight", the
  // code that storedWeight looks up.
  std::shared_ptr<ZuDocumentNumberInputUnit> numberInput(ZuDocumentProperty::Fields fields) {
    if (fields.documentPropertyType == 0) fields.documentPropertyType = 4;
    if (fields.documentPropertyCode.empty()) fields.documentPropertyCode = "Weight";
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    return ZuDocumentNumberInputUnit::addInputIntegerToViewElementProperty(
        element, element->documentProperties().front(), context_, 320);
  }
  // Tells two states apart: nullopt is an answer without a value, while "(no answer)" means that
  // the store has none.
  std::optional<std::string> storedWeight() {
    auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("Weight");
    return answer ? answer->inputAnswerValue() : std::optional<std::string>("(no answer)");
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentNumberInputUnitTest, LimitsAreWholeNumbersOfOneOrMore) {
  struct Case {
    std::int32_t kind;
    const char* minimum;
    const char* maximum;
    std::int32_t minValue;
    std::int32_t maxValue;
  };
  // A limit of 2.5 is cut to 2, and 0, -3 and "x" leave the field at -1, its value for no limit.
  // The two limits are not checked against each other: a minimum of 5 stays beside a maximum of 1.
  for (const Case& c : {Case{4, "2.5", "", 2, -1}, Case{4, "0", "0", -1, -1}, Case{4, "-3", "10", -1, 10},
                        Case{1, "5", "1", 5, 1}, Case{1, "x", "", -1, -1}}) {
    SCOPED_TRACE(std::string(c.minimum) + " " + c.maximum);
    const std::string kind = c.kind == 4 ? "FloatType" : "IntegerType";
    auto input = numberInput(
        {.documentPropertyType = c.kind, .documentPropertyValue = minimumSettings(kind, c.minimum, c.maximum)});
    EXPECT_EQ(input->textField()->minValue(), c.minValue);
    EXPECT_EQ(input->textField()->maxValue(), c.maxValue);
  }
}

TEST_F(ZuDocumentNumberInputUnitTest, WithMinimumFiveSmallPositiveNumbersFail) {
  auto input = numberInput({.documentPropertyValue = minimumSettings("FloatType", "5")});
  auto field = input->textField();
  struct Case {
    const char* text;
    bool valid;
  };
  // Only numbers above 0 and below 5 fail; zero, negative numbers and an empty text pass. The
  // decimal sign here is a comma, so "3,5" is read as a number below 5.
  for (const Case& c : {Case{"3", false}, Case{"3,5", false}, Case{"0", true}, Case{"-3", true}, Case{"5", true},
                        Case{"7,25", true}, Case{"", true}}) {
    SCOPED_TRACE(c.text);
    field->setText(c.text);
    EXPECT_EQ(field->validate(), c.valid);
  }
}

TEST_F(ZuDocumentNumberInputUnitTest, TheDefaultValueIsShownAndStoredWithoutAnAnswer) {
  auto withDefault = numberInput({.documentPropertyDefaultValue = "1,5"});
  EXPECT_EQ(withDefault->textField()->text(), "1,5");
  EXPECT_EQ(storedWeight(), "1,5");
  // Without this the next input would find the stored "1,5" and show that.
  context_.answerStore()->removeAllAnswers();
  numberInput({});
  EXPECT_EQ(storedWeight(), std::nullopt) << "an answer without a value";

  // The answer has to be in the store before the input is made, because the constructor picks the
  // starting text. Its "72,5" then wins over the default "1".
  auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Weight", 1, 0, 0, 4, "Weight", nullptr, nullptr);
  answer->setInputAnswerValue("72,5");
  context_.answerStore()->addAnswer(answer);
  EXPECT_EQ(numberInput({.documentPropertyDefaultValue = "1"})->textField()->text(), "72,5");
}

TEST_F(ZuDocumentNumberInputUnitTest, RowsAndKeyboardsOfTheTwoKinds) {
  auto number = numberInput({.documentPropertyType = 4});
  EXPECT_EQ(number->height(), 44);
  EXPECT_EQ(number->subviews().front()->height(), 47) << "a float row reaches 3 points below its wrapper";
  EXPECT_EQ(number->textField()->inputTraits().keyboardType, UIKeyboardType::DecimalPad);
  auto integer = numberInput({.documentPropertyType = 1});
  EXPECT_EQ(integer->subviews().front()->height(), 44);
  EXPECT_EQ(integer->textField()->inputTraits().keyboardType, UIKeyboardType::NumberPad);
  // The width of 320 less 15 on each side gives 290; the info button below takes another 35, which
  // leaves 255.
  EXPECT_EQ(integer->textField()->frame(), (CGRect{15, 1, 290, 42}));
  auto withInfo = numberInput({.documentPropertyInfoText = "Kilograms"});
  EXPECT_EQ(withInfo->textField()->width(), 255);
}

TEST_F(ZuDocumentNumberInputUnitTest, APlaceholderFromTheHintOrForAMandatoryInput) {
  EXPECT_EQ(numberInput({.documentPropertyHint = "kg"})->textField()->placeholder(), "kg");
  EXPECT_EQ(numberInput({.documentPropertyRequirementType = 1})->textField()->placeholder(), "DVMandatory");
  EXPECT_EQ(numberInput({})->textField()->placeholder(), std::nullopt);
}

TEST_F(ZuDocumentNumberInputUnitTest, EndingTheEditStoresTheTextThenTheRulesRunAgain) {
  auto input = numberInput({.documentPropertyRefreshRuleCode = "Total"});
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  // The field needs a window to become first responder, which typing into it depends on.
  window->addSubview(input);
  window->makeKeyAndVisible();
  ASSERT_TRUE(ZuUIDriver::typeText(input->textField(), "72,5"));
  EXPECT_TRUE(context_.answerStore()->hasUnsavedChanges());
  // Giving up first responder ends the edit; the value and the reports are checked only after the
  // queue has run empty.
  input->textField()->resignFirstResponder();
  env_.runUntilIdle();
  EXPECT_EQ(storedWeight(), "72,5");
  // The order matters: visibility is worked out before the refresh rule runs.
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility Weight", "rule Total"}));

  // A code of its own keeps this input away from the "Weight" answer stored above.
  auto readOnly = numberInput({.documentPropertyCode = "Fixed", .documentPropertyDisplayMode = 1});
  EXPECT_FALSE(readOnly->textField()->isEnabled());
}

TEST_F(ZuDocumentNumberInputUnitTest, NumbersTypedBeforeAreOfferedAboveTheKeyboard) {
  auto control = ZuDocumentAutocompleteControl::defaultControl();
  context_.setDocumentAutocompleteControl(control);
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  for (const char* text : {"72", "80"}) {
    auto input = numberInput({});
    window->addSubview(input);
    // The second input starts with the "72" that the first one stored, so the field is emptied
    // before "80" is typed.
    input->textField()->setText("");
    ASSERT_TRUE(ZuUIDriver::typeText(input->textField(), text));
    EXPECT_EQ(window->shownInputAccessoryView(), control->documentAutocompleteView());
    input->textField()->resignFirstResponder();
    env_.runUntilIdle();
    EXPECT_EQ(window->shownInputAccessoryView(), nullptr) << "the strip goes down with the keyboard";
    input->removeFromSuperview();
  }
  // This input starts with the stored "80", so the "72" at the end can only come from the option
  // picked.
  auto input = numberInput({});
  window->addSubview(input);
  ASSERT_TRUE(input->textField()->becomeFirstResponder());
  // The latest number comes first in the list, yet the left option is the older one, "72".
  EXPECT_EQ(control->documentAutocompleteView()->documentPropertyValues(), (std::vector<std::string>{"80", "72"}));
  control->documentAutocompleteView()->didSelectLeftOption();
  EXPECT_EQ(input->textField()->text(), "72");
}

}  // namespace
