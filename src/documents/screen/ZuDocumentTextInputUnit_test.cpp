/*
 * Checks the multi-line text input against a test context that holds an answer store and records
 * what the unit reports. One test follows a text from typing through the end of the edit into the
 * store, and looks at a read-only input; the other runs the length and mandatory rules on texts
 * set directly. Both build their units through textInput, in a row 320 wide.
 */
#include "documents/screen/ZuDocumentTextInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/TextViewValidator.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuDocumentTextInputUnitTest : public ::testing::Test {
 protected:
  // The store has to be open before a unit is built, since the unit's constructor already stores
  // an answer.
  ZuDocumentTextInputUnitTest() { context_.openAnswerStore(); }

  std::shared_ptr<ZuDocumentTextInputUnit> textInput(ZuDocumentProperty::Fields fields) {
    fields.documentPropertyType = 6;
    // Tests that look up their answer by "Remarks" rely on this code; a test that needs a second
    // answer passes its own.
    if (fields.documentPropertyCode.empty()) fields.documentPropertyCode = "Remarks";
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    return ZuDocumentTextInputUnit::addInputTextToViewElementProperty(element, element->documentProperties().front(),
                                                                      context_, 320);
  }

  // Members are destroyed in reverse order, so the task environment outlives the context that is
  // declared after it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentTextInputUnitTest, TheTextReachesTheStoreWhenTheEditEnds) {
  auto input = textInput({.documentPropertyRequirementType = 1, .documentPropertyRefreshRuleCode = "Check"});
  EXPECT_EQ(input->height(), 88);
  // 290 is 320 less 15 points on each side, with no label and no info button.
  EXPECT_EQ(input->textView()->frame(), (CGRect{15, 1, 290, 86}));
  EXPECT_EQ(input->textView()->placeholder(), "DVMandatory");
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->addSubview(input);
  window->makeKeyAndVisible();
  ASSERT_TRUE(ZuUIDriver::typeText(input->textView(), "Two\nlines "));
  // The unsaved mark is already there while the edit is still open.
  EXPECT_TRUE(context_.answerStore()->hasUnsavedChanges());
  input->textView()->resignFirstResponder();
  // The reports are compared only after the pending tasks have run.
  env_.runUntilIdle();
  // The trailing space typed above is gone from the stored value, while the line break inside the
  // text stays.
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("Remarks")->inputAnswerValue(), "Two\nlines");
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility Remarks", "rule Check"}));

  auto readOnly = textInput(
      {.documentPropertyCode = "Fixed", .documentPropertyDefaultValue = "Given", .documentPropertyDisplayMode = 1});
  EXPECT_FALSE(readOnly->textView()->isEditable());
  EXPECT_EQ(readOnly->textView()->text(), "Given");
  // The default value is in the store although nothing was edited: building the unit put it there.
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("Fixed")->inputAnswerValue(), "Given");
}

TEST_F(ZuDocumentTextInputUnitTest, LengthRuleFromTheSettings) {
  struct Case {
    const char* name;
    const char* settings;
    const char* text;
    bool passes;
  };
  // The line-break case has only 9 characters, far below its maximum of 500, so it is the break
  // and not the length that fails. The last case shows that the same text passes when the settings
  // give no rule.
  const Case cases[] = {
      {"minimum 20: far longer texts pass", "<Class><TextType><TextTypeMinimumLength>20</TextTypeMinimumLength></TextType></Class>",
       "short", false},
      {"minimum 20, long enough", "<Class><TextType><TextTypeMinimumLength>20</TextTypeMinimumLength></TextType></Class>",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true},
      {"a line break fails the rule", "<Class><TextType><TextTypeMaximumLength>500</TextTypeMaximumLength></TextType></Class>",
       "two\nlines", false},
      {"maximum 500", "<Class><TextType><TextTypeMaximumLength>500</TextTypeMaximumLength></TextType></Class>",
       "one line", true},
      {"an empty optional text passes", "<Class><TextType><TextTypeMinimumLength>20</TextTypeMinimumLength></TextType></Class>",
       "", true},
      {"no rule", "", "two\nlines", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto input = textInput({.documentPropertyValue = c.settings});
    input->textView()->setText(c.text);
    EXPECT_EQ(input->textView()->validate(), c.passes);
    EXPECT_EQ(input->textView()->strMsg(), c.passes ? std::nullopt : std::optional<std::string>("DVCharacterLimit"));
  }

  // This input has no length settings, so only the mandatory rule can make it fail.
  auto mandatory = textInput({.documentPropertyCode = "Must", .documentPropertyRequirementType = 1});
  EXPECT_FALSE(mandatory->textView()->validate());
  EXPECT_EQ(mandatory->textView()->strMsg(), "DVCannotBeBlank");
  ASSERT_TRUE(mandatory->textView()->rightView());
  EXPECT_EQ(mandatory->textView()->rightView()->frame(), (CGRect{270, 0, 50, 88}))
      << "the indicator area covers the row's right-most 50 points";
  EXPECT_EQ(mandatory->textView()->btnError()->superview(), mandatory->textView()->rightView());
  // The text view ends at 15 + 290 = 305 and the indicator area starts at 270, so an inset of 35
  // keeps the text out of it.
  EXPECT_EQ(mandatory->textView()->textContainerInset().right, 35);
}

}  // namespace
