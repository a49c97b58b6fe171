#include "documents/screen/ZuDocumentTextInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuTextView.h"

namespace {

class ZuDocumentTextInputUnitTest : public ::testing::Test {
 protected:
  ZuDocumentTextInputUnitTest() { context_.openAnswerStore(); }

  std::shared_ptr<ZuDocumentTextInputUnit> textInput(ZuDocumentProperty::Fields fields) {
    fields.documentPropertyType = 6;
    if (fields.documentPropertyCode.empty()) fields.documentPropertyCode = "Remarks";
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    return ZuDocumentTextInputUnit::unitWithElementPropertyContextWidth(element, element->documentProperties().front(),
                                                                        context_, 320);
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentTextInputUnitTest, TheTextReachesTheStoreWhenTheEditEnds) {
  auto input = textInput({.documentPropertyRequirementType = 1, .documentPropertyRefreshRuleCode = "Check"});
  EXPECT_EQ(input->height(), 88);
  EXPECT_EQ(input->textView()->frame(), (CGRect{15, 1, 290, 86}));
  EXPECT_EQ(input->textView()->placeholder(), "DVMandatory");
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->addSubview(input);
  window->makeKeyAndVisible();
  ASSERT_TRUE(ZuUIDriver::typeText(input->textView(), "Two\nlines "));
  EXPECT_TRUE(context_.answerStore()->hasUnsavedChanges());
  input->textView()->resignFirstResponder();
  env_.runUntilIdle();
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("Remarks")->inputAnswerValue(), "Two\nlines");
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility Remarks", "rule Check"}));

  auto readOnly = textInput(
      {.documentPropertyCode = "Fixed", .documentPropertyDefaultValue = "Given", .documentPropertyDisplayMode = 1});
  EXPECT_FALSE(readOnly->textView()->isEditable());
  EXPECT_EQ(readOnly->textView()->text(), "Given");
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("Fixed")->inputAnswerValue(), "Given");
}

}  // namespace
