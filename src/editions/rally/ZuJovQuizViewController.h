#pragma once
// ZuJovQuizViewController: the quiz of one quiz node of a rally route: its
// questions one at a time, each with its picture, text and up to four
// answers A to D, under one countdown for the whole quiz. Each answer adds
// its score (possibly negative) and moves on; the quiz ends after the last
// question or when the time is up, and hands the node, the score and the
// chosen answers to its end callback, once.
//
//   auto quiz = std::make_shared<ZuJovQuizViewController>();
//   quiz->setRouteNode(node);
//   quiz->setOnDidFinishQuiz([](auto node, std::int64_t score, const std::string& answersXml) { ... });
//   navigation->pushViewControllerAnimated(quiz, true);
//
// Leaving by the back button does not end the quiz: it ends when its time
// is up, as long as its opener keeps it. Main loop only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ZuViewController.h"

class NSTimer;
class UIImageView;
class UILabel;
class UIView;
class ZuJovRouteNode;
class ZuJovRouteQuestion;

class ZuJovQuizViewController : public ZuViewController {
 public:
  using OnDidFinishQuiz = std::function<void(const std::shared_ptr<ZuJovRouteNode>& routeNode, std::int64_t quizScore,
                                             const std::string& answersXml)>;
  static constexpr std::size_t kAnswerCount = 4;

  // Also takes the node's questions.
  void setRouteNode(std::shared_ptr<ZuJovRouteNode> routeNode);
  const std::shared_ptr<ZuJovRouteNode>& routeNode() const { return routeNode_; }
  void setOnDidFinishQuiz(OnDidFinishQuiz onDidFinishQuiz) { onDidFinishQuiz_ = std::move(onDidFinishQuiz); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void setupView();
  void updateView();
  std::shared_ptr<ZuJovRouteQuestion> getActiveRouteQuestion() const;

  void didPressAnswerA() { didSelectAnswer(1); }
  void didPressAnswerB() { didSelectAnswer(2); }
  void didPressAnswerC() { didSelectAnswer(3); }
  void didPressAnswerD() { didSelectAnswer(4); }
  // Answer 1 to 4 of the question on screen; nothing once the quiz ended.
  void didSelectAnswer(std::int64_t answer);
  void didFinishQuiz();

  void startTimer();
  void stopTimer();
  void updateTimer();
  // Minutes within the hour and seconds: "MM:SS".
  static std::string getFormattedTimeWithSeconds(std::int64_t seconds);

  std::int64_t quizScore() const { return quizScore_; }
  std::int64_t quizQuestionIndex() const { return quizQuestionIndex_; }
  std::int64_t quizDurationInSeconds() const { return quizDurationInSeconds_; }
  bool hasFinished() const { return hasFinished_; }
  // 0 NL, 1 EN, 2 DE, 3 FR: the first active language of the app.
  std::int32_t language() const { return language_; }

  const std::shared_ptr<UILabel>& routeQuestionIndexLabel() const { return routeQuestionIndexLabel_; }
  const std::shared_ptr<UILabel>& routeQuestionTimeLabel() const { return routeQuestionTimeLabel_; }
  const std::shared_ptr<UIImageView>& routeQuestionImageView() const { return routeQuestionImageView_; }
  const std::shared_ptr<UILabel>& routeQuestionLabel() const { return routeQuestionLabel_; }
  const std::array<std::shared_ptr<UIView>, kAnswerCount>& answerViews() const { return answerViews_; }
  const std::array<std::shared_ptr<UILabel>, kAnswerCount>& answerLabels() const { return answerLabels_; }

 private:
  void buildViews();

  std::shared_ptr<ZuJovRouteNode> routeNode_;
  std::vector<std::shared_ptr<ZuJovRouteQuestion>> routeQuestions_;
  std::shared_ptr<ZuJovRouteQuestion> activeRouteQuestion_;
  std::int64_t quizQuestionIndex_ = 1;
  std::int64_t quizQuestionCount_ = 0;
  std::int64_t quizScore_ = 0;
  std::int64_t quizDurationInSeconds_ = 0;
  std::shared_ptr<NSTimer> quizTimer_;
  std::string quizAnswerXml_;
  std::int32_t language_ = 0;
  bool hasFinished_ = false;
  OnDidFinishQuiz onDidFinishQuiz_;
  CGFloat imageHeight_ = 0;

  std::shared_ptr<UIView> routeQuestionView_;
  std::shared_ptr<UIView> routeQuestionTopView_;
  std::shared_ptr<UILabel> routeQuestionIndexLabel_;
  std::shared_ptr<UILabel> routeQuestionTimeLabel_;
  std::shared_ptr<UIImageView> routeQuestionImageView_;
  std::shared_ptr<UILabel> routeQuestionLabel_;
  std::array<std::shared_ptr<UIView>, kAnswerCount> answerViews_;
  std::array<std::shared_ptr<UILabel>, kAnswerCount> answerLabels_;
};
