// Routes, route nodes and quiz questions: maximum scores, intervals as
// durations, the start node, the pictures and what an archive keeps.
#include "editions/rally/ZuJovRoute.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "editions/rally/ZuJovPictureStore.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/ZuJovRouteQuestion.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using namespace ZuJovRallyTesting;

// Nodes are built from record items by the rally builder instead of being filled by hand, so these
// tests also cover the property codes and the text conversions on the way.
class ZuJovRouteTest : public ::testing::Test {
 protected:
  // The nodes the rally builder makes of the items.
  std::vector<std::shared_ptr<ZuJovRouteNode>> nodesOf(const Values& items) {
    return ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({}, items))->route->routeNodes;
  }

  ZuTestLocale locale_{"Europe/Amsterdam", "nl_NL"};
  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

// A quiz counts the best answer of each question and ignores the node's own score and bonus,
// whereas other nodes count score plus bonus.
TEST_F(ZuJovRouteTest, MaximumScoresOfQuizzesAndOtherNodes) {
  struct Case {
    const char* name;
    Value item;
    std::int64_t maximum;
  };
  const std::vector<Case> cases = {
      {"quiz (10, 0, -5, 0) and (-1, -2, -3, -4)",
       nodeItem({{"RouteNodeType", "2"}, {"RouteNodeScore", "99"}, {"RouteNodeBonus", "7"}},
                {{{"RouteQuestionAnswerScore1", "10"}, {"RouteQuestionAnswerScore2", "0"},
                  {"RouteQuestionAnswerScore3", "-5"}, {"RouteQuestionAnswerScore4", "0"}},
                 {{"RouteQuestionAnswerScore1", "-1"}, {"RouteQuestionAnswerScore2", "-2"},
                  {"RouteQuestionAnswerScore3", "-3"}, {"RouteQuestionAnswerScore4", "-4"}}}),
       10},
      {"quiz without questions", nodeItem({{"RouteNodeType", "2"}, {"RouteNodeScore", "99"}}), 0},
      {"photo point 20 + 5", nodeItem({{"RouteNodeType", "1"}, {"RouteNodeScore", "20"}, {"RouteNodeBonus", "5"}}),
       25},
      {"landmark, delay bonuses left out",
       nodeItem({{"RouteNodeType", "7"}, {"RouteNodeScore", "20"}, {"RouteNodeBonus", "5"},
                 {"RouteNodeDelayBonus1", "50"}}),
       25},
  };
  // Grows to 10 + 0 + 25 + 25 = 60 while the same items are collected for one rally.
  std::int64_t total = 0;
  Values items;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nodesOf({c.item}).front()->getMaximumScore(), c.maximum);
    total += c.maximum;
    items.push_back(c.item);
  }
  // The maximum the builder stores on the rally has to equal the sum over its nodes.
  EXPECT_EQ(ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({}, items))->rallyMaximumScore, total);
}

// Scores come from the server whole: sums of the largest and smallest stop
// at the ends of the range.
TEST_F(ZuJovRouteTest, MaximumScoresAtTheEndsOfTheRangeStayThere) {
  // Written as text because the limits have to survive the conversion of the record value before
  // any sum is made.
  const char* const kLargest = "9223372036854775807";
  const char* const kSmallest = "-9223372036854775808";
  const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  const std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
  // One scored answer is enough, as the other three keep their default of 0.
  auto question = [](const char* score) { return Pairs{{"RouteQuestionAnswerScore1", score}}; };
  struct Case {
    const char* name;
    Value item;
    std::int64_t maximum;
  };
  const std::vector<Case> cases = {
      {"photo point, largest + 1", nodeItem({{"RouteNodeType", "1"}, {"RouteNodeScore", kLargest}, {"RouteNodeBonus", "1"}}),
       largest},
      {"photo point, smallest - 1",
       nodeItem({{"RouteNodeType", "1"}, {"RouteNodeScore", kSmallest}, {"RouteNodeBonus", "-1"}}), smallest},
      {"quiz of two largest", nodeItem({{"RouteNodeType", "2"}}, {question(kLargest), question(kLargest)}), largest},
  };
  Values items;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nodesOf({c.item}).front()->getMaximumScore(), c.maximum);
    items.push_back(c.item);
  }
  // Only the two items at the upper end are taken. The one at the smallest value would cancel a
  // largest, since their sum is -1, and the clamp of the rally total would go untested.
  EXPECT_EQ(ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({}, {items[0], items[2]}))->rallyMaximumScore,
            largest)
      << "a rally of two largest";
}

// An interval arrives as a time of day and is read as the seconds since midnight: "01:15:30" is
// 3600 + 900 + 30 = 4530. A fourth group after the seconds adds nothing, and text that is no time
// counts as 0.
TEST_F(ZuJovRouteTest, IntervalsAreDurationsOfTheirTimeOfDay) {
  struct Case {
    const char* text;
    std::int64_t seconds;
  };
  for (const Case& c : std::vector<Case>{{"01:15:30", 4530},
                                         {"00:30:00", 1800},
                                         {"23:59:59", 86399},
                                         {"00:00:10:500", 10},
                                         {"soon", 0},
                                         {"", 0}}) {
    SCOPED_TRACE(c.text);
    // The same text goes into the node's own interval and into delay band 8, so both getters are
    // held to one expected value.
    auto node = nodesOf({nodeItem({{"RouteNodeInterval", c.text}, {"RouteNodeDelayInterval8", c.text}})}).front();
    EXPECT_EQ(node->getIntervalInSeconds(), c.seconds);
    EXPECT_EQ(node->getDelayIntervalInSeconds(8), c.seconds);
    // Band 1 is absent from the record and has to read as 0, which also shows that band 8 did not
    // land in the wrong place.
    EXPECT_EQ(node->getDelayIntervalInSeconds(1), 0);
  }
}

// The node of type 0 in front must be passed over, and S1 wins over S2 by position alone. A route
// without nodes answers null, which callers have to expect.
TEST_F(ZuJovRouteTest, TheStartNodeIsTheFirstOfItsTypeInRouteOrder) {
  auto route = ZuJovRally::rallyWithFolderDocumentObject(
      *rallyRecord({}, {nodeItem({{"RouteNodeType", "0"}}), nodeItem({{"RouteNodeType", "3"}, {"RouteNodeId", "S1"}}),
                        nodeItem({{"RouteNodeType", "3"}, {"RouteNodeId", "S2"}})}))->route;
  ASSERT_TRUE(route->getStartRallyRouteNode());
  EXPECT_EQ(route->getStartRallyRouteNode()->routeNodeId, "S1");
  EXPECT_EQ(ZuJovRoute::route()->getStartRallyRouteNode(), nullptr);
}

// Mixes codes that have a field with codes that have none. The refused ones must leave the node as
// it was and not stop the rest from being applied.
TEST_F(ZuJovRouteTest, RecordCodesFillTheNodeAndItsQuestions) {
  auto node = nodesOf({nodeItem({{"RouteNodeType", "6"},
                                 {"RouteNodeAssistLatitude", "52.123456"},
                                 {"RouteNodeAssistLongitude", "abc"},
                                 {"RouteNodeTextNL", "Links"},
                                 {"RouteNodeTextXX", "skipped"},
                                 {"routenodescore", "5"},
                                 {"RouteNodeScore", "+12 points"},
                                 {"RouteNodeDelayBonus9", "1"}},
                                {{{"RouteQuestionAnswerText3FR", "trois"}, {"RouteQuestionTextDE", "Frage"},
                                  {"RouteQuestionId", "Q1"}}})})
                  .front();
  EXPECT_EQ(node->routeNodeType, ZuJovRouteNode::kDrivingChallenge);
  EXPECT_EQ(node->routeNodeAssistLatitude, 52.123456f) << "single precision";
  // Widening the float to double keeps its rounding error, so it differs from the double literal.
  // This would fail if the field were changed to double.
  EXPECT_NE(static_cast<double>(node->routeNodeAssistLatitude), 52.123456);
  EXPECT_EQ(node->routeNodeAssistLongitude, 0.0f);
  EXPECT_EQ(node->routeNodeText.nl, "Links");
  // The unknown suffix XX must not fall back to the text without a language.
  EXPECT_FALSE(node->routeNodeText.text);
  EXPECT_EQ(node->routeNodeScore, 12) << "codes compare exactly; leading digits after a sign";
  // The builder keeps the questions of any node, as the size check below shows, but hasQuestions()
  // also asks for the quiz type.
  EXPECT_FALSE(node->hasQuestions()) << "questions on a node that is no quiz";
  ASSERT_EQ(node->routeQuestions.size(), 1u);
  // Answer 3 of the code is index 2 of the array.
  EXPECT_EQ(node->routeQuestions[0]->routeQuestionAnswerText[2].fr, "trois");
  EXPECT_EQ(node->routeQuestions[0]->routeQuestionText.de, "Frage");
  EXPECT_EQ(node->routeQuestions[0]->routeQuestionSequenceNumber, 0);
}

// The hex text may hold spaces between the bytes. The node keeps only the id, and the bytes are
// read back through it.
TEST_F(ZuJovRouteTest, PicturesAreStoredUnderNewIdsAndReadBack) {
  auto node = nodesOf({nodeItem({{"RouteNodeImage", "89 50 4e 47"}})}).front();
  ASSERT_TRUE(node->routeNodeImageId);
  EXPECT_EQ(node->routeNodeImageId->size(), 36u);
  EXPECT_EQ(*node->routeNodeImageId, [&] {
    std::string lower = *node->routeNodeImageId;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
  }());
  EXPECT_EQ(node->getImageData(), (Bytes{0x89, 0x50, 0x4e, 0x47}));
  // Copied before the second save, which replaces the id in the node.
  const std::string first = *node->routeNodeImageId;
  node->saveImageWithHexString("00");
  EXPECT_NE(*node->routeNodeImageId, first) << "a new id each time";

  auto question = ZuJovRouteQuestion::routeQuestion();
  question->saveImageWithHexString("");
  EXPECT_TRUE(question->routeQuestionImageId) << "the id is made all the same";
  // An id is therefore no proof of a picture: empty hex text leaves an id with nothing to read
  // behind it.
  EXPECT_FALSE(question->getImageData());
  question->saveImageWithHexString("ff");
  EXPECT_EQ(question->getImageData(), (Bytes{0xff}));
  // Clears the files through a store object obtained separately, so the question has to find its
  // picture gone although its id is still set.
  EXPECT_TRUE(ZuJovRouteQuestion::getRouteQuestionImageStore().files().removeAllFiles());
  EXPECT_FALSE(question->getImageData()) << "the caches were emptied";
  // A new question has no id at all, and this too has to read as no picture.
  EXPECT_FALSE(ZuJovRouteQuestion::routeQuestion()->getImageData());
}

// Sends a whole route through the archiver and back, so the nested nodes, questions and language
// texts have to survive along with the plain fields.
TEST_F(ZuJovRouteTest, AnArchiveKeepsEveryFieldUnderItsName) {
  auto route = ZuJovRally::rallyWithFolderDocumentObject(
      *rallyRecord({{"RouteName", "Veluwe"}, {"RegionName", "Gelderland"}},
                   {nodeItem({{"RouteNodeType", "2"}, {"RouteNodeCode", "Q"}, {"RouteNodeInterval", "00:10:00"},
                              {"RouteNodeDelayInterval2", "00:20:00"}, {"RouteNodeDelayBonus2", "4"},
                              {"RouteNodeAssistLatitude", "52.123456"}, {"RouteNodeQuizDuration", "90"}},
                             {{{"RouteQuestionAnswerScore4", "3"}, {"RouteQuestionAnswerText1EN", "One"}}})}))
                   ->route;
  // Set by hand because no record code fills this field.
  route->routeNodes[0]->routeNodeHasUsedAssistance = true;
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(ZuValue(route)))
                  .objectOfClass<ZuJovRoute>();
  // Stops here if the archive yields no route, as the lines below dereference it.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->routeName, "Veluwe");
  EXPECT_EQ(back->regionName, "Gelderland");
  ASSERT_EQ(back->routeNodes.size(), 1u);
  const auto& node = *back->routeNodes[0];
  EXPECT_EQ(node.routeNodeCode, "Q");
  EXPECT_EQ(node.getIntervalInSeconds(), 600);
  // The getter takes the band number 2, whereas the bonus array below is read at index 1 for the
  // same band.
  EXPECT_EQ(node.getDelayIntervalInSeconds(2), 1200);
  EXPECT_EQ(node.routeNodeDelayBonus[1], 4);
  EXPECT_EQ(node.routeNodeAssistLatitude, 52.123456f);
  EXPECT_EQ(node.routeNodeQuizDuration, 90);
  EXPECT_TRUE(node.routeNodeHasUsedAssistance);
  EXPECT_TRUE(node.hasQuestions());
  EXPECT_EQ(node.routeQuestions[0]->routeQuestionAnswerScore[3], 3);
  EXPECT_EQ(node.routeQuestions[0]->routeQuestionAnswerText[0].en, "One");
}

}  // namespace
