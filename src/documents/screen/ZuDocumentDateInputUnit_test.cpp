/*
 * Checks how a date input shows its answer, which picker its button asks for, and what a value
 * from the user defaults does to the stored answer. The cases share one property code, "When": an
 * answer is filed through the fixture's context, a new input is built over the same context, and
 * the test reads the text field, the context's reports or the stored answer.
 */
#include "documents/screen/ZuDocumentDateInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuDocumentDateInputUnitTest : public ::testing::Test {
 protected:
  ZuDocumentDateInputUnitTest() { context_.openAnswerStore(); }

  // The kind decides the format and the picker: 10 is a time, 9 a date, 8 both. Display mode 1
  // makes the field read-only.
  std::shared_ptr<ZuDocumentDateInputUnit> dateInput(std::int32_t kind, std::int32_t displayMode = 0) {
    auto element = ZuDocumentTestUnitContext::inputElement(
        {.documentPropertyCode = "When", .documentPropertyType = kind, .documentPropertyDisplayMode = displayMode});
    return ZuDocumentDateInputUnit::addInputDateToViewElementPropertyIsDateTimeIsTime(
        element, element->documentProperties().front(), context_, 320);
  }
  // Inputs built after this call find the date, because the answer is filed under the code they
  // look up.
  void fileDate(std::chrono::system_clock::time_point date) {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("When", 1, 0, 0, 10, "When", nullptr, nullptr);
    answer->setInputAnswerValueAsDate(date);
    context_.answerStore()->addAnswer(answer);
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentDateInputUnitTest, EachKindShowsTheAnswersDateInItsFormat) {
  EXPECT_EQ(dateInput(9)->textField()->text(), "") << "no answer";
  // Building the input has already filed an answer, so the lookup succeeds although no date was
  // set.
  auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("When");
  ASSERT_TRUE(answer) << "filed without a value";
  EXPECT_FALSE(answer->inputAnswerValueAsDate());

  const auto date = NSString::toDateTime("2024/01/05 14:05:00:000");
  ASSERT_TRUE(date);
  fileDate(*date);
  struct Case {
    std::int32_t kind;
    const char* shown;
  };
  for (const Case& c : {Case{10, "14:05"}, Case{9, "05-01-2024"}, Case{8, "05-01-2024 14:05"}}) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(dateInput(c.kind)->textField()->text(), c.shown);
  }
}

TEST_F(ZuDocumentDateInputUnitTest, TheButtonOffersThePickerOfTheKindAtTheAnswersDate) {
  auto input = dateInput(10);
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->addSubview(input);
  window->makeKeyAndVisible();
  EXPECT_EQ(input->control()->width(), input->textField()->width() - 30) << "the error mark stays uncovered";
  ASSERT_TRUE(ZuUIDriver::tap(input->control()));
  // The date is filed between the two taps, which is why only the second report ends in "dated".
  fileDate(*NSString::toTime("09:30:00"));
  auto dated = dateInput(8);
  window->addSubview(dated);
  dated->setOriginY(100);
  ASSERT_TRUE(ZuUIDriver::tap(dated->control()));
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"picker 1 When 1", "picker 2 When 2 dated"}));

  auto readOnly = dateInput(9, 1);
  EXPECT_EQ(readOnly->control(), readOnly->textField()) << "no picker button";
  EXPECT_FALSE(readOnly->textField()->isEnabled());
}

TEST_F(ZuDocumentDateInputUnitTest, AnUnreadableUserDefaultsValueLeavesTheAnswerAlone) {
  const auto date = *NSString::toDateTime("2024/01/05 14:05:00:000");
  fileDate(date);
  auto defaults =
      std::make_shared<ZuDocument>("U", "User", "Info", 1, NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{});
  defaults->setFolderDocumentObjectPropertyValues(
      {std::make_shared<ZuFolderDocumentObjectPropertyValue>("When", "soon")});
  context_.setUserDefaultsDocument(defaults);
  EXPECT_EQ(dateInput(9)->textField()->text(), "");
  // Queued work runs before the store is read, so a late write to the answer would show here.
  env_.runUntilIdle();
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("When")->inputAnswerValueAsDate(), date);

  // The same defaults document gets a readable value, and the next input takes it over the date
  // filed earlier: 2025/03/02 shows as 02-03-2025 and is stored.
  defaults->setFolderDocumentObjectPropertyValues(
      {std::make_shared<ZuFolderDocumentObjectPropertyValue>("When", "2025/03/02")});
  EXPECT_EQ(dateInput(9)->textField()->text(), "02-03-2025");
  env_.runUntilIdle();
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("When")->inputAnswerValueAsDate(),
            NSString::toDate("2025/03/02"));
}

}  // namespace
