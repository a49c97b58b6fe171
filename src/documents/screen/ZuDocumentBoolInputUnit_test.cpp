/*
 * Checks how the switch's starting state and the stored text follow from answers, defaults and
 * user defaults, then what a tap writes and how the row is measured. The editors of a test share
 * one context and its answer store, so what one editor files is seen by the next. Writes are
 * queued, so the task environment must run before the result of a flip is read.
 */
#include "documents/screen/ZuDocumentBoolInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuSwitch.h"

namespace {

class ZuDocumentBoolInputUnitTest : public ::testing::Test {
 protected:
  // The store must be open before an editor is built, as the constructor already files an answer.
  ZuDocumentBoolInputUnitTest() { context_.openAnswerStore(); }

  std::shared_ptr<ZuDocumentBoolInputUnit> boolInput(ZuDocumentProperty::Fields fields) {
    fields.documentPropertyType = 7;
    // The fallback is the code that fileAnswer and storedValue use, so an editor made without a
    // code meets the filed answer.
    if (fields.documentPropertyCode.empty()) fields.documentPropertyCode = "Agree";
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    return std::make_shared<ZuDocumentBoolInputUnit>(element, element->documentProperties().front(), context_, 320);
  }
  void fileAnswer(const std::string& value) {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Agree", 1, 0, 0, 7, "Agree", nullptr, nullptr);
    answer->setInputAnswerValue(value);
    context_.answerStore()->addAnswer(answer);
  }
  std::string storedValue() {
    auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("Agree");
    // Tells an answer without a value from no answer at all.
    return answer ? answer->inputAnswerValue().value_or("(none)") : "(no answer)";
  }
  bool isOn(const ZuDocumentBoolInputUnit& input) {
    return std::static_pointer_cast<ZuSwitch>(input.control())->isOn();
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentBoolInputUnitTest, AnswersCompareExactlyAndDefaultsInAnyCase) {
  EXPECT_FALSE(isOn(*boolInput({})));
  EXPECT_EQ(storedValue(), "false") << "no answer and no default: \"false\" is stored at once";
  // The first editor filed "false", which would win over the default value in the next one.
  context_.answerStore()->removeAllAnswers();
  EXPECT_TRUE(isOn(*boolInput({.documentPropertyDefaultValue = "TRUE"})));
  EXPECT_EQ(storedValue(), "true");
  struct Case {
    const char* answer;
    bool on;
  };
  for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{"yes", false}}) {
    SCOPED_TRACE(c.answer);
    fileAnswer(c.answer);
    // The default is "true" throughout, so an off switch for "True" or "yes" can come from the
    // answer alone.
    EXPECT_EQ(isOn(*boolInput({.documentPropertyDefaultValue = "true"})), c.on);
    EXPECT_EQ(storedValue(), c.answer) << "an existing answer keeps its text";
  }
}

TEST_F(ZuDocumentBoolInputUnitTest, AUserDefaultsValueReplacesTheAnswer) {
  auto defaults =
      std::make_shared<ZuDocument>("U", "User", "Info", 1, NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{});
  defaults->setFolderDocumentObjectPropertyValues(
      {std::make_shared<ZuFolderDocumentObjectPropertyValue>("Agree", "True")});
  context_.setUserDefaultsDocument(defaults);
  fileAnswer("false");
  EXPECT_TRUE(isOn(*boolInput({})));
  // Replacing the filed "false" is a queued write, so it shows in the store once the loop has run.
  env_.runUntilIdle();
  EXPECT_EQ(storedValue(), "true");
}

TEST_F(ZuDocumentBoolInputUnitTest, AFlipIsStoredThenTheRulesRunAgain) {
  auto input = boolInput({.documentPropertyRefreshRuleCode = "Recalc"});
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->addSubview(input);
  window->makeKeyAndVisible();
  ASSERT_TRUE(ZuUIDriver::tap(input->control()));
  EXPECT_TRUE(context_.reports().empty()) << "the write is queued";
  env_.runUntilIdle();
  EXPECT_EQ(storedValue(), "true");
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility Agree", "rule Recalc"}));

  // A code of its own keeps this input from picking up the "true" just stored for "Agree".
  auto readOnly = boolInput({.documentPropertyCode = "Locked", .documentPropertyDisplayMode = 1});
  window->addSubview(readOnly);
  // Moved down so that the two rows do not lie over each other in the window.
  readOnly->setOriginY(100);
  EXPECT_FALSE(std::static_pointer_cast<UIControl>(readOnly->control())->isEnabled());
  (void)ZuUIDriver::tap(readOnly->control());
  EXPECT_FALSE(isOn(*readOnly));
}

TEST_F(ZuDocumentBoolInputUnitTest, TheRowIsSixHigherThanItsName) {
  // The screen's text view of the name: lines of 25 points, no insets.
  auto shortName = boolInput({.documentPropertyName = "Agree"});
  // One line of 25 is not above 38, so the fixed height applies.
  EXPECT_EQ(shortName->height(), 44) << "one line leaves the row its least height";
  auto longName = boolInput({.documentPropertyName = "Agree to every one of the terms and conditions written above"});
  // Three lines of 25 make 75, and the 6 added for a tall name make 81.
  EXPECT_EQ(longName->height(), 81) << "three lines at the maximum width less 20";
  const CGRect toggle = longName->control()->frame();
  // No info text is set, so the 35 for an info button is not taken off.
  EXPECT_EQ(toggle.origin.x, 320 - toggle.width() - 15);
  EXPECT_EQ(toggle.origin.y, (longName->height() - toggle.height()) / 2) << "centred in its row";
}

}  // namespace
