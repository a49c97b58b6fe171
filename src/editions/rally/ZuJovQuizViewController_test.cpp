// The quiz screen: its countdown, the score of the chosen answers and the
// answers text, the end that comes once, and the run screen that scores
// the quiz's node once.
#include "editions/rally/ZuJovQuizViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyViewController.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// Three questions; answer n of question q scores what the table says.
std::shared_ptr<ZuJovRally> quizRally(const char* duration) {
  // Answer D has an empty text in every question, so its panel is hidden, yet it keeps its score.
  // The tests can still choose it by calling didPressAnswerD directly.
  auto question = [](const char* id, const char* a, const char* b, const char* c, const char* d) {
    return Pairs{{"RouteQuestionId", id},          {"RouteQuestionTextNL", std::string("Vraag ") + id},
                 {"RouteQuestionAnswerScore1", a}, {"RouteQuestionAnswerScore2", b},
                 {"RouteQuestionAnswerScore3", c}, {"RouteQuestionAnswerScore4", d},
                 {"RouteQuestionAnswerText1NL", "a"}, {"RouteQuestionAnswerText2NL", "b"},
                 {"RouteQuestionAnswerText3NL", "c"}, {"RouteQuestionAnswerText4NL", ""}};
  };
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord(
      {{"RallyId", "{RQ}"}, {"RallyName", "Quiz run"}},
      {nodeItem({{"RouteNodeType", "0"}}),
       nodeItem({{"RouteNodeType", "2"}, {"RouteNodeCode", "Q1"}, {"RouteNodeId", "{N-Q1}"},
                 {"RouteNodeQuizDuration", duration}},
                {question("{Q-1}", "1", "5", "0", "0"), question("{Q-2}", "0", "0", "0", "0"),
                 question("{Q-3}", "0", "0", "0", "-2")})}));
  rally->start();
  return rally;
}

// What the end callback last handed over, with a count of its calls so that a second end would
// show up.
struct Ended {
  std::int64_t score = 0;
  std::string answers;
  int calls = 0;
};

// Pushes the quiz on top of a plain controller, so that closing it has a screen to return to, and
// records its end in ended_.
class ZuJovQuizViewControllerTest : public ZuSignInTest {
 protected:
  std::shared_ptr<ZuJovQuizViewController> showQuiz(const char* duration) {
    rally_ = quizRally(duration);
    navigation_ = show(std::make_shared<ZuViewController>());
    auto quiz = std::make_shared<ZuJovQuizViewController>();
    // The node and the callback are set before the push because the quiz can end while its view
    // loads, as it does with a duration of 0.
    quiz->setRouteNode(rally_->getRouteNodeWithCode("Q1"));
    quiz->setOnDidFinishQuiz([this](const auto&, std::int64_t score, const std::string& answers) {
      ended_.score = score;
      ended_.answers = answers;
      ++ended_.calls;
    });
    navigation_->pushViewControllerAnimated(quiz, false);
    env_.runUntilIdle();
    return quiz;
  }

  std::shared_ptr<ZuJovRally> rally_;
  std::shared_ptr<UINavigationController> navigation_;
  Ended ended_;
};

TEST_F(ZuJovQuizViewControllerTest, AnHourLongQuizShowsMinutesAndSecondsOnly) {
  auto quiz = showQuiz("3600");
  // 3600 seconds is 60 minutes less one whole hour, so the label starts at 00:00; one tick later
  // 3599 seconds gives 59:59.
  EXPECT_EQ(quiz->routeQuestionTimeLabel()->text(), "JovTime: 00:00");
  env_.fastForwardBy(1s);
  EXPECT_EQ(quiz->routeQuestionTimeLabel()->text(), "JovTime: 59:59");
  EXPECT_EQ(quiz->routeQuestionIndexLabel()->text(), "1/3");
  EXPECT_EQ(quiz->routeQuestionLabel()->text(), "Vraag {Q-1}");
  EXPECT_TRUE(quiz->answerViews()[3]->isHidden()) << "answer D has no text";
  EXPECT_FALSE(quiz->answerViews()[2]->isHidden());
  ASSERT_TRUE(picture("rally-quiz"));
}

TEST_F(ZuJovQuizViewControllerTest, TheChosenAnswersGiveTheScoreAndTheAnswersText) {
  auto quiz = showQuiz("120");
  EXPECT_EQ(quiz->routeQuestionTimeLabel()->text(), "JovTime: 02:00");
  quiz->didPressAnswerB();
  quiz->didPressAnswerA();
  quiz->didPressAnswerD();
  env_.runUntilIdle();
  EXPECT_EQ(ended_.calls, 1);
  // B of the first question gives 5, A of the second 0 and D of the third -2, which makes 3.
  EXPECT_EQ(ended_.score, 3);
  EXPECT_EQ(ended_.answers,
            "<RouteQuestionAnswers>"
            "<RouteQuestionAnswer><RouteQuestionId>{Q-1}</RouteQuestionId><RouteQuestionAnswerNumber>2"
            "</RouteQuestionAnswerNumber></RouteQuestionAnswer>"
            "<RouteQuestionAnswer><RouteQuestionId>{Q-2}</RouteQuestionId><RouteQuestionAnswerNumber>1"
            "</RouteQuestionAnswerNumber></RouteQuestionAnswer>"
            "<RouteQuestionAnswer><RouteQuestionId>{Q-3}</RouteQuestionId><RouteQuestionAnswerNumber>4"
            "</RouteQuestionAnswerNumber></RouteQuestionAnswer>"
            "</RouteQuestionAnswers>");
  EXPECT_NE(navigation_->topViewController(), quiz) << "the quiz closes";
  // Both ways of ending again are tried: another answer, and more time than the 120 seconds the
  // quiz had.
  quiz->didPressAnswerA();
  env_.fastForwardBy(200s);
  EXPECT_EQ(ended_.calls, 1) << "it ends once";
}

TEST_F(ZuJovQuizViewControllerTest, TheCountdownEndsTheQuizWithTheAnswersGiven) {
  auto quiz = showQuiz("120");
  quiz->didPressAnswerB();
  // After 119 ticks one second is left and the quiz still runs; the next tick reaches zero and
  // ends it with the 5 points of the single answer.
  env_.fastForwardBy(119s);
  EXPECT_EQ(ended_.calls, 0);
  EXPECT_EQ(quiz->routeQuestionTimeLabel()->text(), "JovTime: 00:01");
  env_.fastForwardBy(1s);
  EXPECT_EQ(ended_.calls, 1);
  EXPECT_EQ(ended_.score, 5);
  EXPECT_EQ(ended_.answers.find("{Q-2}"), std::string::npos) << "only the answered question";
}

// The duration comes from the server whole: the largest counts down as any
// other, a second at a time.
TEST_F(ZuJovQuizViewControllerTest, TheLargestDurationCountsDown) {
  auto quiz = showQuiz("9223372036854775807");
  // This duration is 30:07 once whole hours are removed. The extra second added at load cannot
  // raise the largest 64-bit value, so the sum stays there and the first updateTimer call brings
  // the label to 30:06 instead of wrapping to a negative number and ending the quiz.
  EXPECT_EQ(quiz->routeQuestionTimeLabel()->text(), "JovTime: 30:06");
  env_.fastForwardBy(2s);
  EXPECT_EQ(ended_.calls, 0);
  EXPECT_EQ(quiz->routeQuestionTimeLabel()->text(), "JovTime: 30:04");
}

TEST_F(ZuJovQuizViewControllerTest, ANodeWithoutTimeEndsAtOnceWithNothing) {
  showQuiz("0");
  // The quiz ends inside viewDidLoad, before a question is shown, and the callback still gets the
  // enclosing answers element, with nothing in it.
  EXPECT_EQ(ended_.calls, 1);
  EXPECT_EQ(ended_.score, 0);
  EXPECT_EQ(ended_.answers, "<RouteQuestionAnswers></RouteQuestionAnswers>");
}

// Goes through the run screen instead of showQuiz, because the run screen keeps the quiz after the
// back button and scores the node when the quiz ends.
TEST_F(ZuJovQuizViewControllerTest, AQuizLeftByBackStillEndsAndIsScoredOnce) {
  rally_ = quizRally("60");
  navigation_ = show(std::make_shared<ZuViewController>());
  auto run = std::make_shared<ZuJovRallyViewController>();
  run->setRally(rally_);
  navigation_->pushViewControllerAnimated(run, false);
  env_.runUntilIdle();
  auto enter = [&](const char* code) {
    // Cleared first so that a code typed earlier does not run together with the new one.
    run->routeNodeCodeTextField()->setText("");
    ASSERT_TRUE(ZuUIDriver::typeText(run->routeNodeCodeTextField(), std::string(code) + "\n"));
    env_.runUntilIdle();
  };
  enter("Q1");
  auto quiz = run->runningQuiz();
  ASSERT_TRUE(quiz);
  EXPECT_EQ(navigation_->topViewController(), quiz);
  // This is the only answer given, so the 5 points expected at the end come from here; the other
  // two questions stay open.
  quiz->didPressAnswerB();
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->topViewController(), run);
  enter("Q1");
  EXPECT_EQ(navigation_->topViewController(), quiz) << "the same quiz comes back";
  ASSERT_TRUE(ZuUIDriver::goBack());
  // Runs past the 60 second duration while the run screen is on top. didFinishQuiz then finds
  // another controller there and skips the pop, which would otherwise close the run screen.
  env_.fastForwardBy(61s);
  EXPECT_EQ(navigation_->topViewController(), run) << "the quiz ended off screen without closing the run screen";
  auto node = rally_->getRouteNodeWithCode("Q1");
  EXPECT_TRUE(node->isFinished());
  EXPECT_EQ(rally_->rallyCurrentScore, 5);
  env_.fastForwardBy(6s);
  // Entering the code of a finished node brings up the completed message and leaves the score at
  // 5.
  enter("Q1");
  EXPECT_EQ(rally_->rallyCurrentScore, 5) << "scored once";
  EXPECT_NE(ZuUIDriver::screenText().find("JovRouteNodeIsCompleted"), std::string::npos);
}

}  // namespace
