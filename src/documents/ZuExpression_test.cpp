// Visibility rules evaluated against insert properties and answers.

#include "documents/ZuExpression.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/ZuExpressionAnd.h"
#include "documents/ZuExpressionCompare.h"
#include "documents/ZuExpressionOr.h"
#include "testing/ZuTestLocale.h"

namespace {

using Stored = ZuDocumentVisibilityExpression;
using StoredList = Stored::Expressions;
using time_point = std::chrono::system_clock::time_point;

// Makes a stored comparison leaf: type 2 is what ZuExpressionList turns into a
// ZuExpressionCompare, which reads no children.
std::shared_ptr<Stored> compare(std::string code, std::int32_t op, std::string constant) {
  return std::make_shared<Stored>(op, std::move(code), std::move(constant), 2, StoredList{});
}

// Makes a stored parent. Code, constant and operator are fillers, since the list constructor reads
// only type and children for And and Or.
std::shared_ptr<Stored> node(std::int32_t type, StoredList children) {
  return std::make_shared<Stored>(Stored::kNoOperator, "", "", type, std::move(children));
}

// The kind selects the comparison branch; std::nullopt leaves the text unset, which differs from
// an empty text for the caller but not for most branches.
std::shared_ptr<ZuDocumentElementInputAnswer> answer(std::string code, std::int32_t kind,
                                                     std::optional<std::string> value) {
  auto made = std::make_shared<ZuDocumentElementInputAnswer>(std::move(code), 0, 0, 0, kind, "", nullptr, nullptr);
  made->setInputAnswerValue(std::move(value));
  return made;
}

// All rules in the list must hold, so a list with one comparison returns just that comparison's
// result.
bool evaluate(const StoredList& rules, const ZuExpression::InsertProperties& insert,
              const ZuExpression::Answers& answers) {
  return ZuExpressionAnd::expressionWithExpressionList(rules)->executeWithInsertPropertiesDocumentElementInputAnswers(
      insert, answers);
}

// 2024/01/05 in Amsterdam at the given local time.
time_point localTime(int hour, int minute, int second = 0) {
  // The base is 23:00 UTC on 4 January, midnight in Amsterdam at its winter offset of one hour;
  // 8:30 adds 30,600 seconds.
  return time_point(std::chrono::seconds(1'704'409'200 + hour * 3600 + minute * 60 + second));
}

TEST(ZuExpressionTest, AndOrAndUnknownNodes) {
  // "Visible" is decided by its constant alone, so these two leaves have fixed results and need no
  // inputs.
  const auto yes = compare("Visible", 0, "true");
  const auto no = compare("Visible", 0, "false");
  // Both nodes of "unknown type left out" carry a false rule, so the true result shows that they
  // were dropped and the outer And was left empty.
  struct Case {
    const char* name;
    StoredList rules;
    bool visible;
  } cases[] = {
      {"no rules", {}, true},
      {"empty and", {node(0, {})}, true},
      {"empty or", {node(1, {})}, true},
      {"and", {node(0, {yes, no})}, false},
      {"or", {node(1, {no, yes})}, true},
      {"or of false", {node(1, {no, no})}, false},
      {"nested", {node(1, {node(0, {yes, yes}), no}), yes}, true},
      {"unknown type left out", {node(7, {no}), std::make_shared<Stored>(0, "Visible", "false", 3, StoredList{})}, true},
      {"null node left out", {nullptr, yes}, true},
  };
  for (const auto& c : cases) {
    // The loop gives all cases the same source line, so the name tells which one failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(evaluate(c.rules, {}, {}), c.visible);
  }
  // One child per stored node of a known type; a bare node is false.
  EXPECT_EQ(ZuExpressionOr::expressionWithExpressionList({no, node(9, {}), yes})->expressions().size(), 2u);
  // The list constructor never creates a bare node, so its default result is checked directly.
  EXPECT_FALSE(ZuExpression().executeWithInsertPropertiesDocumentElementInputAnswers({}, {}));
}

TEST(ZuExpressionTest, ComparisonsByKind) {
  // The zone has to agree with localTime, because the comparison reads hours and minutes in the
  // device's zone.
  ZuTestLocale locale("Europe/Amsterdam", "nl_NL");
  // "Short" lacks a value and must be passed over, "State" is present but empty, and "Platform"
  // also has an answer below to show which one wins.
  const ZuExpression::InsertProperties insert = {
      {"OS", "IOS"}, {"Platform", "Phone"}, {"Short"}, {"Time", localTime(8, 31)}, {"State", ""}};
  // Kind 11 has no comparison branch and the text is unset, so only the data can make this answer
  // count as filled.
  auto data = answer("Photo", 11, std::nullopt);
  data->setInputAnswerValueAsData(Bytes{1});
  // Its own date makes this answer count as filled, yet "When" equal to "09:00" is false, because
  // the time branch reads only the insert property's date.
  auto date = answer("When", 8, std::nullopt);
  date->setInputAnswerValueAsDate(localTime(9, 0));
  // "Count", "NoColour" and "Level" are empty in three kinds that treat emptiness differently;
  // "Zero" has text, but kind 0 never compares.
  const ZuExpression::Answers answers = {
      answer("Agree", 7, "false"),   answer("Unset", 7, std::nullopt), answer("City", 5, "Amsterdam"),
      answer("Colours", 2, "3,7"),   answer("NoColour", 2, ""),        answer("Weight", 4, "2,5"),
      answer("Count", 1, ""),        answer("Five", 1, "5"),           answer("Level", 3, ""),
      answer("Other", 1, "7"),       answer("Yes", 7, "Y"),            answer("Note", 6, "b"),
      answer("Platform", 5, "Tablet"), answer("Zero", 0, "x"),         data, date,
  };
  // "Five" 13 "Nobody" is true because the missing second answer reads as 0 and 5 > 0, while
  // "Note" 13 "Nobody" is false because missing text orders as neither side. "Yes" 11 "Agree" sets
  // true against false.
  struct Case {
    const char* code;
    std::int32_t op;
    const char* constant;
    bool result;
  } cases[] = {
      {"TopicHasActiveInputProperties", 999, "", true},
      {"visible", 5, "TRUE", true},
      {"VISIBLE", 0, "yes", false},
      {"Missing", 0, "", false},
      {"Missing", 1, "", false},
      {"Zero", 0, "x", false},
      // Empty constants test for a value.
      {"Agree", 0, "", true},
      {"Agree", 1, "", false},
      {"Unset", 0, "", false},
      {"Unset", 1, "", false},
      {"City", 1, "", true},
      {"City", 2, "", false},
      {"Photo", 1, "", true},
      {"When", 1, "", true},
      {"OS", 0, "", true},
      {"State", 1, "", false},
      // Texts, lower-cased; an answer before an insert property.
      {"City", 0, "amsterdam", true},
      {"City", 2, "b", true},
      {"City", 3, "b", false},
      {"City", 4, "amsterdam", true},
      {"City", 7, "amsterdam", false},
      {"OS", 0, "ios", true},
      {"Platform", 0, "phone", false},
      {"Platform", 0, "tablet", true},
      {"Note", 10, "City", false},
      {"Note", 13, "City", true},
      {"Note", 10, "Nobody", false},
      {"Note", 11, "Nobody", true},
      {"Note", 12, "Nobody", false},
      {"Note", 13, "Nobody", false},
      {"Note", 14, "Nobody", true},
      {"Note", 15, "Nobody", true},
      {"Note", 999, "b", false},
      // Multiple selects.
      {"Colours", 0, "7", true},
      {"Colours", 0, "5", false},
      {"Colours", 3, "5", true},
      {"Colours", 1, "-1", false},
      {"Colours", 3, "-1", false},
      {"NoColour", 1, "3", false},
      {"Colours", 999, "7", false},
      {"Colours", 10, "Other", true},
      // Floats with a decimal comma.
      {"Weight", 5, "2.5", true},
      {"Weight", 0, "2,5", true},
      {"Weight", 2, "2,4", false},
      // Integers: an empty answer reads 0 but does not order.
      {"Count", 0, "0", true},
      {"Count", 2, "1", false},
      {"Five", 12, "Nobody", false},
      {"Five", 13, "Nobody", true},
      {"Five", 12, "Other", true},
      {"Five", 6, "5", false},
      // Ranges order even when empty.
      {"Level", 2, "1", true},
      // Booleans.
      {"Agree", 0, "FALSE", true},
      {"Yes", 0, "true", true},
      {"Yes", 11, "Agree", true},
      {"Yes", 2, "true", false},
      // The time of day of "Time"; dates otherwise compare false.
      {"Time", 3, "08:30", true},
      {"Time", 0, "08:31", true},
      {"Time", 2, "8:30", false},
      {"Time", 3, "half past", false},
      {"When", 0, "09:00", false},
      {"Photo", 0, "x", false},
  };
  for (const auto& c : cases) {
    // Rows have no names, so code, operator and constant together identify a failing one.
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.op) + " " + c.constant);
    EXPECT_EQ(evaluate({compare(c.code, c.op, c.constant)}, insert, answers), c.result);
  }
}

// Pins the comparison to whole minutes: at 08:30:59 it is 510 > 510, false, and at 08:31 it is 511
// > 510, true.
TEST(ZuExpressionTest, TheTimeRuleTurnsAtTheMinute) {
  ZuTestLocale locale("Europe/Amsterdam", "nl_NL");
  const auto rule = StoredList{compare("Time", 3, "08:30")};
  EXPECT_FALSE(evaluate(rule, {{"Time", localTime(8, 30, 59)}}, {}));
  EXPECT_TRUE(evaluate(rule, {{"Time", localTime(8, 31)}}, {}));
  // The rule stays true up to the last minute, 23 * 60 + 59 = 1439; midnight would start again at
  // 0.
  EXPECT_TRUE(evaluate(rule, {{"Time", localTime(23, 59)}}, {}));
}

}  // namespace
