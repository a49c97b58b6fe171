/*
 * Checks the typed list view with survey topics: appending, walking and removing items. Each test
 * starts from an empty list named "Topics". The helper codes walks the list with a range-for and
 * joins the topic codes, so most checks of content and order also exercise the iterator.
 */
#include "api/data/ZuTypedListWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/data/SurveyGenericReplyTopicClass.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassList.h"

namespace {

// The codes of the topics in order: "a b c".
std::string codes(const SurveyGenericReplyTopicClassList& topics) {
  std::string out;
  for (const SurveyGenericReplyTopicClass topic : topics) {
    if (!out.empty()) out += ' ';
    out += topic.SurveyTopicTypeCode();
  }
  return out;
}

class ZuTypedListWrapperTest : public ::testing::Test {
 protected:
  SurveyGenericReplyTopicClassList topics_{std::make_shared<ZuClassList>("Topics")};
};

TEST_F(ZuTypedListWrapperTest, AppendNamesItemsLikeTheList) {
  SurveyGenericReplyTopicClass topic = topics_.append();
  topic.setSurveyTopicTypeCode("T1");
  // Both calls of Answers view the same list, so the second append adds an item beside the first.
  topic.Answers().append().setSurveyAnswerValue("4");
  topic.Answers().append().setSurveyAnswerValue("5");

  EXPECT_EQ(topic.name(), "Topics");
  ASSERT_EQ(topic.Answers().count(), 2u);
  for (const auto& answer : topic.Answers().items()) EXPECT_EQ(answer->name(), "Answers");

  std::string packed;
  topics_.packToString(packed);
  EXPECT_EQ(packed,
            R"(<ClassList Name="Topics"><Class Name="Topics">)"
            R"(<Attribute Name="SurveyTopicTypeCode">T1</Attribute>)"
            R"(<ClassList Name="Answers">)"
            R"(<Class Name="Answers"><Attribute Name="SurveyAnswerValue">4</Attribute></Class>)"
            R"(<Class Name="Answers"><Attribute Name="SurveyAnswerValue">5</Attribute></Class>)"
            R"(</ClassList></Class></ClassList>)");
}

TEST_F(ZuTypedListWrapperTest, EnumerationYieldsViewsInOrder) {
  EXPECT_EQ(codes(topics_), "");
  for (const char* code : {"a", "b", "c"}) topics_.append().setSurveyTopicTypeCode(code);
  EXPECT_EQ(codes(topics_), "a b c");

  const auto items = topics_.items();
  ASSERT_EQ(items.size(), 3u);
  auto it = topics_.begin();
  // Dereferencing makes a new view each time, so the test compares the classes behind the views.
  EXPECT_EQ((*it).target(), items[0]);
  ++it;
  // The postfix step yields the old position, so this still reads item 1 and leaves the iterator
  // at item 2.
  EXPECT_EQ((*it++).target(), items[1]);
  EXPECT_EQ((*it).target(), items[2]);
}

TEST_F(ZuTypedListWrapperTest, EnumerationSeesItemsAppendedDuringTheWalk) {
  topics_.append().setSurveyTopicTypeCode("a");
  int visited = 0;
  for (const SurveyGenericReplyTopicClass topic : topics_) {
    // Visit 1 appends "a+" and visit 2 appends "a++". Visit 3 appends nothing, so the position
    // then reaches the count of 3 and the walk ends.
    if (++visited < 3) topics_.append().setSurveyTopicTypeCode(topic.SurveyTopicTypeCode() + "+");
  }
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(codes(topics_), "a a+ a++");
}

TEST_F(ZuTypedListWrapperTest, RemoveObjectTakesAViewOrAClass) {
  for (const char* code : {"a", "b", "c", "d"}) topics_.append().setSurveyTopicTypeCode(code);
  // Taken before any removal, so items[3] still means "d" after "b" has left the list.
  const auto items = topics_.items();
  topics_.removeObject(SurveyGenericReplyTopicClass(items[1]));
  topics_.removeObject(items[3]);
  EXPECT_EQ(codes(topics_), "a c");
  EXPECT_EQ(items.size(), 4u);  // a snapshot
  topics_.removeAllObjects();
  EXPECT_EQ(codes(topics_), "");
}

}  // namespace
