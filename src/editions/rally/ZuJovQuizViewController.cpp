/*
 * Runs a quiz around two counters: a question index that starts at one and the seconds left.
 * viewDidLoad builds the views, resets both counters, shows the first question and starts the
 * timer; after that, answer presses and timer ticks drive it. A press adds to the score and to the
 * answers text, advances the index and refreshes the screen. Both an index past the last question
 * and a countdown at zero lead to didFinishQuiz, which hasFinished_ lets through once. The node
 * must be set, and the controller owned by a shared_ptr, before the view loads.
 */
#include "editions/rally/ZuJovQuizViewController.h"

#include <cstdio>

#include "editions/rally/ZuJovRallyScreenParts.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/ZuJovRouteQuestion.h"
#include "editions/rally/ZuJovSum.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kAnswerHeight = 52;
constexpr std::array<const char*, ZuJovQuizViewController::kAnswerCount> kAnswerLetters = {"A", "B", "C", "D"};

using Parts = ZuJovRallyScreenParts;

std::shared_ptr<UILabel> quizLabel(CGFloat size, bool bold) {
  auto made = Parts::label(size, bold);
  made->setNumberOfLines(0);
  return made;
}

}  // namespace

// Call this before the view loads: viewDidLoad takes the question count and the duration from
// here, and getActiveRouteQuestion checks its index against that count, not against the list. A
// null node leaves no questions, so the quiz ends while loading.
void ZuJovQuizViewController::setRouteNode(std::shared_ptr<ZuJovRouteNode> routeNode) {
  routeNode_ = std::move(routeNode);
  routeQuestions_ = routeNode_ ? routeNode_->routeQuestions : std::vector<std::shared_ptr<ZuJovRouteQuestion>>{};
}

void ZuJovQuizViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setEdgesForExtendedLayout(UIRectEdgeNone);
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  // The views must exist first, since updateTimer and updateView below write straight into their
  // labels.
  buildViews();
  quizScore_ = 0;
  quizQuestionIndex_ = 1;
  quizQuestionCount_ = static_cast<std::int64_t>(routeQuestions_.size());
  // One second is added because the updateTimer call below takes one off at once. A duration of
  // 120 becomes 121, then 120, and shows as 02:00; a duration of 0 becomes 1, then 0, and ends the
  // quiz here.
  quizDurationInSeconds_ = ZuJovSum::of(routeNode_ ? routeNode_->routeNodeQuizDuration : 0, 1);
  quizAnswerXml_.clear();
  updateTimer();
  language_ = Parts::activeLanguage();
  setupView();
  if (hasFinished_) return;
  updateView();
  // With no questions, updateView has already ended the quiz, so a timer started now would come
  // after the only stopTimer call.
  if (!hasFinished_) startTimer();
}

void ZuJovQuizViewController::buildViews() {
  auto& root = *view();
  routeQuestionTopView_ = std::make_shared<UIView>();
  routeQuestionTopView_->setBackgroundColor(UIColor::whiteColor());
  routeQuestionIndexLabel_ = quizLabel(16, true);
  routeQuestionTimeLabel_ = quizLabel(16, true);
  routeQuestionTimeLabel_->setTextAlignment(NSTextAlignment::Right);
  routeQuestionTopView_->addSubview(routeQuestionIndexLabel_);
  routeQuestionTopView_->addSubview(routeQuestionTimeLabel_);
  root.addSubview(routeQuestionTopView_);
  routeQuestionView_ = std::make_shared<UIView>();
  routeQuestionView_->setBackgroundColor(UIColor::whiteColor());
  routeQuestionImageView_ = std::make_shared<UIImageView>();
  routeQuestionLabel_ = quizLabel(17, true);
  routeQuestionView_->addSubview(routeQuestionImageView_);
  routeQuestionView_->addSubview(routeQuestionLabel_);
  root.addSubview(routeQuestionView_);
  auto self = std::static_pointer_cast<ZuJovQuizViewController>(shared_from_this());
  constexpr std::array<void (ZuJovQuizViewController::*)(), kAnswerCount> actions = {
      &ZuJovQuizViewController::didPressAnswerA, &ZuJovQuizViewController::didPressAnswerB,
      &ZuJovQuizViewController::didPressAnswerC, &ZuJovQuizViewController::didPressAnswerD};
  // The index ties panel, letter, label and action together: i = 1 is the panel lettered B, which
  // calls didPressAnswerB and so selects answer 2.
  for (std::size_t i = 0; i < kAnswerCount; ++i) {
    auto panel = UIButton::buttonWithType(UIButtonType::Custom);
    panel->setBackgroundColor(UIColor::whiteColor());
    panel->addTargetActionForControlEvents(self, actions[i], UIControlEventTouchUpInside);
    auto letter = quizLabel(18, true);
    letter->setText(kAnswerLetters[i]);
    letter->setFrame({Parts::kMargin, 0, 24, kAnswerHeight});
    panel->addSubview(letter);
    answerLabels_[i] = quizLabel(16, false);
    panel->addSubview(answerLabels_[i]);
    answerViews_[i] = panel;
    root.addSubview(panel);
  }
}

void ZuJovQuizViewController::setupView() {
  setTitle("Quiz");
  Parts::addShadowToView(*routeQuestionView_);
  Parts::addShadowToView(*routeQuestionTopView_);
  for (const auto& panel : answerViews_) Parts::addShadowToView(*panel);
}

void ZuJovQuizViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGFloat width = view()->bounds().size.width - 2 * Parts::kMargin;
  CGFloat y = Parts::kMargin;
  routeQuestionTopView_->setFrame({Parts::kMargin, y, width, Parts::kTopHeight});
  routeQuestionIndexLabel_->setFrame({Parts::kMargin, 0, width / 2 - Parts::kMargin, Parts::kTopHeight});
  routeQuestionTimeLabel_->setFrame({width / 2, 0, width / 2 - Parts::kMargin, Parts::kTopHeight});
  y += Parts::kTopHeight + Parts::kMargin;
  // The question text sets the height of its box, so it is measured first, at the width it will be
  // given; the answers are then stacked below the box.
  const CGFloat textHeight = routeQuestionLabel_->sizeThatFits({width - 2 * Parts::kMargin, 10000}).height;
  routeQuestionImageView_->setFrame({0, 0, width, imageHeight_});
  routeQuestionLabel_->setFrame({Parts::kMargin, imageHeight_ + Parts::kMargin, width - 2 * Parts::kMargin, textHeight});
  routeQuestionView_->setFrame({Parts::kMargin, y, width, imageHeight_ + textHeight + 2 * Parts::kMargin});
  y += routeQuestionView_->frame().size.height + Parts::kMargin;
  for (std::size_t i = 0; i < kAnswerCount; ++i) {
    answerLabels_[i]->setFrame({Parts::kMargin + 32, 0, width - 2 * Parts::kMargin - 32, kAnswerHeight});
    // A hidden answer takes no space, so the next visible one moves up into its place. Each
    // visible answer moves y on by 60, its height of 52 plus a gap of 8.
    if (answerViews_[i]->isHidden()) continue;
    answerViews_[i]->setFrame({Parts::kMargin, y, width, kAnswerHeight});
    y += kAnswerHeight + 8;
  }
}

std::shared_ptr<ZuJovRouteQuestion> ZuJovQuizViewController::getActiveRouteQuestion() const {
  // The index counts from 1 while the vector counts from 0. With three questions, index 3 reads
  // element 2, and index 4 gives null, which updateView takes as the end of the quiz.
  if (quizQuestionIndex_ < 1 || quizQuestionIndex_ > quizQuestionCount_) return nullptr;
  return routeQuestions_[static_cast<std::size_t>(quizQuestionIndex_ - 1)];
}

void ZuJovQuizViewController::updateView() {
  activeRouteQuestion_ = getActiveRouteQuestion();
  if (!activeRouteQuestion_) {
    didFinishQuiz();
    return;
  }
  imageHeight_ = Parts::showImage(*routeQuestionImageView_, activeRouteQuestion_->getImageData());
  const bool known = language_ >= 0 && language_ <= 3;
  routeQuestionLabel_->setText(Parts::textInLanguage(activeRouteQuestion_->routeQuestionText, language_));
  for (std::size_t i = 0; i < kAnswerCount; ++i) {
    const std::string answer = Parts::textInLanguage(activeRouteQuestion_->routeQuestionAnswerText[i], language_);
    answerLabels_[i]->setText(answer);
    // An answer without text in the active language cannot be pressed, and a language outside 0 to
    // 3 hides all four.
    answerViews_[i]->setHidden(!known || answer.empty());
  }
  char index[48];
  std::snprintf(index, sizeof index, "%lld/%lld", static_cast<long long>(quizQuestionIndex_),
                static_cast<long long>(quizQuestionCount_));
  routeQuestionIndexLabel_->setText(index);
  // A new question can change the picture height, the text height and the set of visible answers,
  // so the frames have to be worked out again.
  view()->setNeedsLayout();
}

void ZuJovQuizViewController::didSelectAnswer(std::int64_t answer) {
  if (hasFinished_ || !activeRouteQuestion_) return;
  // A number outside 1 to 4 adds no score, but it is still written to the answers text and still
  // moves the quiz on.
  if (answer >= 1 && answer <= static_cast<std::int64_t>(kAnswerCount)) {
    quizScore_ = ZuJovSum::of(quizScore_,
                            activeRouteQuestion_->routeQuestionAnswerScore[static_cast<std::size_t>(answer - 1)]);
  }
  // The id comes from the server: escaped, so that it cannot change the answers' structure.
  quizAnswerXml_ += "<RouteQuestionAnswer><RouteQuestionId>";
  NSString::appendXmlSimpleEscaped(quizAnswerXml_, activeRouteQuestion_->routeQuestionId.value_or(""));
  quizAnswerXml_ += "</RouteQuestionId><RouteQuestionAnswerNumber>" + std::to_string(answer) +
                    "</RouteQuestionAnswerNumber></RouteQuestionAnswer>";
  // The score and the answers text must be complete by now: after the last question, updateView
  // calls didFinishQuiz, which hands both over immediately.
  ++quizQuestionIndex_;
  updateView();
}

void ZuJovQuizViewController::didFinishQuiz() {
  if (hasFinished_) return;
  // Set before the callback runs, so that a callback that leads back here or into didSelectAnswer
  // changes nothing.
  hasFinished_ = true;
  stopTimer();
  const std::string answers = "<RouteQuestionAnswers>" + quizAnswerXml_ + "</RouteQuestionAnswers>";
  // Keeps the controller alive to the end of this method, even if the callback drops the opener's
  // reference to it.
  auto keep = shared_from_this();
  if (onDidFinishQuiz_) onDidFinishQuiz_(routeNode_, quizScore_, answers);
  // A quiz left by the back button ends off screen: nothing to close then.
  auto navigation = navigationController();
  if (navigation && navigation->topViewController() == keep) navigation->popViewControllerAnimated(true);
}

void ZuJovQuizViewController::startTimer() {
  quizTimer_ = Parts::everySecond(std::static_pointer_cast<ZuJovQuizViewController>(shared_from_this()),
                                  &ZuJovQuizViewController::updateTimer);
}

// Also reached when the quiz ends during viewDidLoad, before a timer has been created, hence the
// null check.
void ZuJovQuizViewController::stopTimer() {
  if (quizTimer_) quizTimer_->invalidate();
  quizTimer_.reset();
}

void ZuJovQuizViewController::updateTimer() {
  if (hasFinished_) return;
  --quizDurationInSeconds_;
  // The quiz ends on reaching zero, so 00:00 is not shown for a finished quiz; a negative duration
  // ends it on the first call.
  if (quizDurationInSeconds_ <= 0) {
    didFinishQuiz();
    return;
  }
  routeQuestionTimeLabel_->setText(Parts::localizedString("JovTime") + ": " + getFormattedTimeWithSeconds(quizDurationInSeconds_));
}

std::string ZuJovQuizViewController::getFormattedTimeWithSeconds(std::int64_t seconds) {
  char text[48];
  // Whole hours are taken out of the minutes and not shown: 3725 seconds gives 62 - 1 * 60 = 2
  // minutes and 5 seconds, "02:05".
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60 - (seconds / 3600) * 60),
                static_cast<long long>(seconds % 60));
  return text;
}
