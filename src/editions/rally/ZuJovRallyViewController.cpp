/*
 * Runs the screen on which a participant plays a rally: it pages through the visible route nodes,
 * takes the codes found on the way and keeps score and clock up to date. All state that must last
 * sits in the shared rally object, which is handed to the rally manager after changes and when the
 * screen goes away. A confirmed code is checked first and then passed to a handler for its node
 * type, which changes the rally, saves it and reports back through a popup or banner. The rally
 * has to be set before the view loads, since the route is taken from it there.
 */
#include "editions/rally/ZuJovRallyViewController.h"

#include <cstdio>
#include <string_view>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/rally/ZuJovCarOfTheDayViewController.h"
#include "editions/rally/ZuJovQuizViewController.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/ZuJovRallyPopup.h"
#include "editions/rally/ZuJovRallyScreenParts.h"
#include "editions/rally/ZuJovRankingsViewController.h"
#include "editions/rally/ZuJovRoute.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/ZuJovSum.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISwipeGestureRecognizer.h"
#include "platform/uikit/UITextField.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSMutableString.h"
#include "settings/KemColor.h"
#include "ui/ZuDimmedBackgroundView.h"
#include "ui/ZuDropdownNotification.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// Shared by the code field, the confirm and assistance buttons and the pager, so the bottom
// panel's height in viewDidLayoutSubviews follows from it.
constexpr CGFloat kButtonHeight = 44;

using Parts = ZuJovRallyScreenParts;

// Gives "3/10" for 3 and 10; used for the score against its maximum and the page against the page
// count.
std::string pair(std::int64_t first, std::int64_t second) {
  return std::to_string(first) + "/" + std::to_string(second);
}

// The text is taken by value, so the replacement works on a copy. With "{QuizScore}" and 7, "You
// scored {QuizScore}" becomes "You scored 7".
std::string withNumber(std::string text, const char* placeholder, std::int64_t number) {
  NSMutableString::replaceOccurrencesOfStringWithString(text, placeholder, std::to_string(number));
  return text;
}

// No value and an empty string both mean that nothing is running; toggleBreak() leaves an empty
// string behind when a break ends.
bool isRunning(const std::optional<std::string>& code) { return code && !code->empty(); }

}  // namespace

// The order matters: updateView() needs the language, the route and the views, and its saveRally()
// needs the manager. The closing startTimer() covers a rally without an active node, for which
// updateView() returns before it reaches its own.
void ZuJovRallyViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  language_ = Parts::activeLanguage();
  rallyManager_ = ZuJovRallyManager::sharedManager();
  route_ = rally_ ? rally_->route : nullptr;
  buildViews();
  setupView();
  updateView();
  startTimer();
}

void ZuJovRallyViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The clock stands while another screen covers this one.
  if (hasViewAppeared()) {
    // Brings the clock up to date at once; otherwise it would show the time at which the screen
    // was covered until the first tick.
    updateTimer();
    startTimer();
  }
}

void ZuJovRallyViewController::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  if (!pendingQuizScore_) return;
  const std::int64_t quizScore = *pendingQuizScore_;
  // Cleared before showing, so the result appears once and not again each time this screen returns
  // to the front.
  pendingQuizScore_.reset();
  showQuizScore(quizScore);
}

// Runs for a pushed screen as well as for leaving the rally, so the rally is stored before the
// ranking, the vote, a quiz or the assistance document takes over.
void ZuJovRallyViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  stopTimer();
  saveRally();
}

// Creates the three panels and their controls without frames; viewDidLayoutSubviews() places them,
// and setupView() adds the localized texts.
void ZuJovRallyViewController::buildViews() {
  auto& root = *view();
  // Keeps the content from running under the navigation bar, so the layout can count its top
  // margin from zero.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  auto self = std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this());
  routeNodeTopView_ = std::make_shared<UIView>();
  routeNodeView_ = std::make_shared<UIView>();
  routeNodeBottomView_ = std::make_shared<UIView>();
  for (const auto& panel : {routeNodeTopView_, routeNodeView_, routeNodeBottomView_}) {
    panel->setBackgroundColor(UIColor::whiteColor());
    root.addSubview(panel);
  }
  currentScoreLabel_ = Parts::label(15, true);
  currentTimeLabel_ = Parts::label(15, true);
  currentTimeLabel_->setTextAlignment(NSTextAlignment::Center);
  currentNodeLabel_ = Parts::label(15, true);
  currentNodeLabel_->setTextAlignment(NSTextAlignment::Right);
  for (const auto& line : {currentScoreLabel_, currentTimeLabel_, currentNodeLabel_}) routeNodeTopView_->addSubview(line);

  routeNodeImageView_ = std::make_shared<UIImageView>();
  routeNodeDescriptionLabel_ = Parts::label(16, false);
  // Zero lifts the limit on the number of lines, so a long description wraps and sizeThatFits()
  // can measure its full height.
  routeNodeDescriptionLabel_->setNumberOfLines(0);
  auto pager = [&](const char* title, void (ZuJovRallyViewController::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setTitleForState(title, UIControlStateNormal);
    button->addTargetActionForControlEvents(self, action, UIControlEventTouchUpInside);
    return button;
  };
  previousNodeButton_ = pager("<", &ZuJovRallyViewController::didPressPreviousNodeButton);
  nextNodeButton_ = pager(">", &ZuJovRallyViewController::didPressNextNodeButton);
  for (const std::shared_ptr<UIView>& part : {std::static_pointer_cast<UIView>(routeNodeImageView_),
                                              std::static_pointer_cast<UIView>(routeNodeDescriptionLabel_),
                                              std::static_pointer_cast<UIView>(previousNodeButton_),
                                              std::static_pointer_cast<UIView>(nextNodeButton_)}) {
    routeNodeView_->addSubview(part);
  }

  routeNodeCodeTextField_ = std::make_shared<UITextField>();
  routeNodeCodeTextField_->setBorderStyle(UITextBorderStyle::RoundedRect);
  // As the delegate, this controller filters what is typed and treats the return key as the
  // confirm button.
  routeNodeCodeTextField_->setDelegate(self);
  routeNodeCodeButton_ = UIButton::buttonWithType(UIButtonType::System);
  // Dark enough for white text to read.
  routeNodeCodeButton_->setBackgroundColor(UIColor::colorFromHex("2E7D32"));
  routeNodeCodeButton_->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  routeNodeCodeButton_->addTargetActionForControlEvents(self, &ZuJovRallyViewController::didPressRouteNodeCodeButton,
                                                        UIControlEventTouchUpInside);
  routeNodeAssistanceButton_ = UIButton::buttonWithType(UIButtonType::System);
  routeNodeAssistanceButton_->addTargetActionForControlEvents(
      self, &ZuJovRallyViewController::didPressRouteNodeAssistanceButton, UIControlEventTouchUpInside);
  for (const std::shared_ptr<UIView>& part : {std::static_pointer_cast<UIView>(routeNodeCodeTextField_),
                                              std::static_pointer_cast<UIView>(routeNodeCodeButton_),
                                              std::static_pointer_cast<UIView>(routeNodeAssistanceButton_)}) {
    routeNodeBottomView_->addSubview(part);
  }
}

void ZuJovRallyViewController::setupView() {
  setNavigationBarButtons();
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto self = std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this());
  // Swiping left turns to the next page and swiping right to the previous one, through the same
  // methods as the pager buttons. A swipe is not held back by a disabled button, so those methods
  // have to keep the index in range themselves.
  for (auto [direction, action] :
       {std::pair{UISwipeGestureRecognizerDirectionLeft, &ZuJovRallyViewController::didPressNextNodeButton},
        std::pair{UISwipeGestureRecognizerDirectionRight, &ZuJovRallyViewController::didPressPreviousNodeButton}}) {
    auto swipe = std::make_shared<UISwipeGestureRecognizer>();
    swipe->setDirection(direction);
    swipe->addTargetAction(self, action);
    view()->addGestureRecognizer(swipe);
  }
  routeNodeCodeTextField_->setPlaceholder(Parts::localizedString("JovEnterRouteNodeCode"));
  routeNodeCodeButton_->setTitleForState(Parts::localizedString("JovConfirm"), UIControlStateNormal);
  routeNodeAssistanceButton_->setTitleForState(Parts::localizedString("JovAssistance"), UIControlStateNormal);
  // Fills the clock before the timer's first tick, so the label does not start out empty.
  updateTimer();
  for (const auto& panel : {routeNodeTopView_, routeNodeView_, routeNodeBottomView_}) Parts::addShadowToView(*panel);
  setTitle(rally_ ? rally_->rallyName : std::nullopt);
}

void ZuJovRallyViewController::setNavigationBarButtons() {
  auto self = std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this());
  // Drawn by their pictures alone, the buttons read as their labels.
  auto button = [&self](const char* imageName, const char* label, void (ZuJovRallyViewController::*action)()) {
    auto item = std::make_shared<UIBarButtonItem>(UIImage::imageNamed(imageName), UIBarButtonItemStyle::Plain);
    item->setImageNamed(imageName);
    item->setTargetAction(self, action);
    item->barView()->setAccessibilityLabel(Parts::localizedString(label));
    return item;
  };
  navigationItem()->setLeftBarButtonItem(
      button("IconDocumentTopicCompletionModeMissingMandatory", "Close", &ZuJovRallyViewController::didPressCloseButton));
  navigationItem()->setRightBarButtonItems(
      {button("vote_car_of_the_day-grijs", "JovCarOfTheDay", &ZuJovRallyViewController::toCarOfTheDay),
       button("ranglijst-grijs", "JovRankings", &ZuJovRallyViewController::toRanking)});
}

// Without a rally or a rally id the ranking screen still opens, with an empty id.
void ZuJovRallyViewController::toRanking() {
  auto rankings = std::make_shared<ZuJovRankingsViewController>();
  rankings->setRallyId(rally_ ? rally_->rallyId.value_or("") : "");
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(rankings, true);
}

void ZuJovRallyViewController::toCarOfTheDay() {
  auto vote = std::make_shared<ZuJovCarOfTheDayViewController>();
  vote->setRallyId(rally_ ? rally_->rallyId.value_or("") : "");
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(vote, true);
}

// Closing needs a "Yes"; "No" has no handler and just leaves the screen as it was. The handler
// holds a weak pointer, so an open alert does not keep this controller alive.
void ZuJovRallyViewController::didPressCloseButton() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("", Parts::localizedString("JovRallyConfirmClose"),
                                                                                UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(Parts::localizedString("No"), UIAlertActionStyle::Cancel, nullptr));
  std::weak_ptr<ZuJovRallyViewController> weak = std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this());
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(Parts::localizedString("Yes"), UIAlertActionStyle::Default,
                                                              [weak](UIAlertAction&) {
                                                                if (auto self = weak.lock()) self->close();
                                                              }));
  ZuSupportFunctions::presentAlert(alert);
}

// Pops only while this screen is on top. It also runs when the finish popup goes away, and by then
// another screen may be in front, which an unchecked pop would remove instead.
void ZuJovRallyViewController::close() {
  auto navigation = navigationController();
  if (navigation && navigation->topViewController() == shared_from_this()) navigation->popViewControllerAnimated(true);
}

// Places the top panel from above and the bottom panel from below, and gives the route node panel
// what is left between them. It reads imageHeight_, descriptionTop_ and descriptionBottom_, so
// updateView() has to ask for a new layout after changing them.
void ZuJovRallyViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGFloat width = view()->bounds().size.width - 2 * Parts::kMargin;
  CGFloat y = Parts::kMargin;
  routeNodeTopView_->setFrame({Parts::kMargin, y, width, Parts::kTopHeight});
  // The clock in the middle takes what the score and the page number leave.
  constexpr CGFloat kSideWidth = 80;
  currentScoreLabel_->setFrame({Parts::kMargin, 0, kSideWidth, Parts::kTopHeight});
  // The two side labels and their margins are taken off both ends. With a margin of 10 and a width
  // of 355 the clock starts at 90 and is 175 wide, ending at 265, just where the page label
  // begins.
  currentTimeLabel_->setFrame(
      {Parts::kMargin + kSideWidth, 0, width - 2 * (Parts::kMargin + kSideWidth), Parts::kTopHeight});
  currentNodeLabel_->setFrame({width - Parts::kMargin - kSideWidth, 0, kSideWidth, Parts::kTopHeight});
  y += Parts::kTopHeight + Parts::kMargin;

  // Two rows of controls with a margin above, between and below them.
  const CGFloat bottomHeight = 2 * kButtonHeight + 3 * Parts::kMargin;
  const CGFloat bottomTop = view()->bounds().size.height - Parts::kMargin - bottomHeight;
  routeNodeBottomView_->setFrame({Parts::kMargin, bottomTop, width, bottomHeight});
  // What remains beside the confirm button of 110 wide: margin, field, margin, button and margin
  // add up to the panel's width.
  const CGFloat codeWidth = width - 3 * Parts::kMargin - 110;
  routeNodeCodeTextField_->setFrame({Parts::kMargin, Parts::kMargin, codeWidth, kButtonHeight});
  routeNodeCodeButton_->setFrame({2 * Parts::kMargin + codeWidth, Parts::kMargin, 110, kButtonHeight});
  routeNodeAssistanceButton_->setFrame({Parts::kMargin, 2 * Parts::kMargin + kButtonHeight, width - 2 * Parts::kMargin, kButtonHeight});

  // On a view too short for all three panels the difference turns negative; the height then stops
  // at zero.
  routeNodeView_->setFrame({Parts::kMargin, y, width, std::max<CGFloat>(0, bottomTop - Parts::kMargin - y)});
  routeNodeImageView_->setFrame({0, 0, width, imageHeight_});
  const CGFloat textTop = imageHeight_ + descriptionTop_;
  // The 10000 is just a generous upper bound for the measurement; the label gets the height its
  // text needs at this width.
  const CGFloat textHeight = routeNodeDescriptionLabel_->sizeThatFits({width - 2 * Parts::kMargin, 10000}).height;
  routeNodeDescriptionLabel_->setFrame({Parts::kMargin, textTop, width - 2 * Parts::kMargin, textHeight});
  // Stacks the parts downwards. With an image 200 high and a text 40 high, the text starts at 215
  // and the pager at 200 + 15 + 40 + 35 = 290.
  const CGFloat pagerTop = textTop + textHeight + descriptionBottom_;
  previousNodeButton_->setFrame({Parts::kMargin, pagerTop, 60, kButtonHeight});
  nextNodeButton_->setFrame({width - Parts::kMargin - 60, pagerTop, 60, kButtonHeight});
}

// The active index counts from 1 and counts visible nodes only, so it is no position in
// routeNodes. For a visible, a hidden and again a visible node, index 2 gives the third entry.
// Null entries are skipped, and an index beyond the last visible node gives null.
ZuJovRallyViewController::Node ZuJovRallyViewController::getActiveRouteNode() const {
  if (!route_ || !rally_) return nullptr;
  std::int64_t count = 0;
  for (const auto& node : route_->routeNodes) {
    if (node && node->isVisibleRouteNode()) ++count;
    if (node && count == rally_->rallyActiveRouteNodeIndex) return node;
  }
  return nullptr;
}

// Redraws the page for the rally's active index. Without a node for that index it returns early:
// the old page stays on screen, and nothing is saved. Code that changes the index calls this
// afterwards, as activeRouteNode_ is set here and read by the assistance button.
void ZuJovRallyViewController::updateView() {
  activeRouteNode_ = getActiveRouteNode();
  if (!activeRouteNode_) return;
  imageHeight_ = Parts::showImage(*routeNodeImageView_, activeRouteNode_->getImageData());
  const std::string description = Parts::textInLanguage(activeRouteNode_->routeNodeText, language_);
  routeNodeDescriptionLabel_->setText(description);
  // An empty description drops the gap above it and narrows the one below, so that the pager moves
  // up towards the image.
  descriptionTop_ = description.empty() ? 0 : 15;
  descriptionBottom_ = description.empty() ? 20 : 35;
  // The index counts from 1, so the first page disables "<" and the page equal to the node count
  // disables ">".
  previousNodeButton_->setEnabled(rally_->rallyActiveRouteNodeIndex > 1);
  nextNodeButton_->setEnabled(rally_->rallyActiveRouteNodeIndex < rally_->rallyRouteNodeCount);
  view()->setNeedsLayout();
  updateScoreView();
  // Every page change restarts the tick and keeps the page with the rally,
  // so that a reopened rally comes back to it.
  startTimer();
  saveRally();
}

// Also runs when a score popup is dismissed. The photo point and landmark handlers do not touch
// the header themselves, so it shows the old total until then, unless the page is turned first.
void ZuJovRallyViewController::updateScoreView() {
  if (!rally_) return;
  currentScoreLabel_->setText(pair(rally_->rallyCurrentScore, rally_->rallyMaximumScore));
  currentNodeLabel_->setText(pair(rally_->rallyActiveRouteNodeIndex, rally_->rallyRouteNodeCount));
}

void ZuJovRallyViewController::didPressPreviousNodeButton() {
  if (!rally_) return;
  // Stays at 1 on the first page, which a swipe can still try to leave.
  rally_->rallyActiveRouteNodeIndex = std::max<std::int64_t>(1, rally_->rallyActiveRouteNodeIndex - 1);
  updateView();
}

void ZuJovRallyViewController::didPressNextNodeButton() {
  if (!rally_) return;
  // Stays at the node count on the last page: on page 8 of 8 another swipe gives min(8, 9) = 8.
  rally_->rallyActiveRouteNodeIndex =
      std::min<std::int64_t>(rally_->rallyRouteNodeCount, rally_->rallyActiveRouteNodeIndex + 1);
  updateView();
}

bool ZuJovRallyViewController::textFieldShouldChangeCharactersInRangeReplacementString(UITextField&, NSRange,
                                                                                      const std::string& string) {
  // The return key is offered as a change too; a one-line field never takes it.
  if (string == "\n") return true;
  // The inserted text is judged as a whole, so one character outside kCodeCharacters rejects an
  // entire paste. Deleting offers an empty string, in which nothing is found, so it passes.
  return string.find_first_not_of(kCodeCharacters) == std::string::npos;
}

bool ZuJovRallyViewController::textFieldShouldReturn(UITextField&) {
  didPressRouteNodeCodeButton();
  return true;
}

// Checks the code and hands its node to the handler for its type. The first check that fails
// decides the message, and the refused code stays in the field to be corrected. Once a code gets
// past the checks the field is cleared, even if the handler then does nothing or denies the score.
void ZuJovRallyViewController::didPressRouteNodeCodeButton() {
  view()->endEditing(true);
  if (!rally_) return;
  const std::string code = routeNodeCodeTextField_->text();
  if (code.empty()) {
    Parts::showBanner(Parts::localizedString("JovEmptyRouteNodeCode"));
    return;
  }
  auto node = rally_->getRouteNodeWithCode(code);
  std::string key;
  if (!node) {
    key = "JovInvalidRouteNodeCode";
  } else if (node->isFinished()) {
    // While a break or driving challenge runs, its own code alone gets through, as that is what
    // ends it. With lunch code "L1" running, "P3" is refused with JovRallyOnBreak, while "L1" goes
    // on to toggleBreak(). One must therefore be ended before the other can start.
    key = "JovRouteNodeIsCompleted";
  } else if (isRunning(rally_->rallyActiveLunchBreakCode) && code != *rally_->rallyActiveLunchBreakCode) {
    key = "JovRallyOnBreak";
  } else if (isRunning(rally_->rallyActiveDrivingChallengeCode) && code != *rally_->rallyActiveDrivingChallengeCode) {
    key = "JovRallyOnDrivingChallenge";
  }
  if (!key.empty()) {
    didEnterInvalidRouteNodeCodeRouteNodeErrorMessage(code, node, Parts::localizedString(key));
    return;
  }
  // Done before the switch, so the change is already on the rally when a handler saves it.
  rally_->updateRankingAvailableStateWithRouteNode(node);
  switch (node->routeNodeType) {
    case ZuJovRouteNode::kPhotoPoint: didTriggerPhotoPointWithRouteNode(node); break;
    case ZuJovRouteNode::kQuiz: didTriggerQuizWithRouteNode(node); break;
    case ZuJovRouteNode::kFinish: didTriggerStopRally(); break;
    case ZuJovRouteNode::kLunchBreak: didTriggerLunchBreakWithRouteNode(node); break;
    case ZuJovRouteNode::kDrivingChallenge: didTriggerDrivingChallengeWithRouteNode(node); break;
    case ZuJovRouteNode::kLandmark: didTriggerLandmarkWithRouteNode(node); break;
    default: break;
  }
  routeNodeCodeTextField_->setText("");
}

// Shows the message and also reports the refused code to the rally manager. The node may be null,
// namely when no node has this code, so the manager gets a raw pointer rather than a reference.
void ZuJovRallyViewController::didEnterInvalidRouteNodeCodeRouteNodeErrorMessage(const std::string& code,
                                                                                 const Node& node,
                                                                                 const std::string& errorMessage) {
  ZuDropdownNotification::showDescriptionNotificationWithDescription(errorMessage);
  rallyManager_->sendInvalidRouteNodeCodeWithParticipantIdRallyRouteNodeInvalidRouteNodeCodeErrorMessage(
      "", *rally_, node.get(), code, errorMessage);
}

// Awards the node's fixed score. Marking the node finished is what makes
// didPressRouteNodeCodeButton() refuse the same code next time, so the score is added once. The
// rally is saved before the popup, so nothing depends on the popup being dismissed.
void ZuJovRallyViewController::didTriggerPhotoPointWithRouteNode(const Node& node) {
  const std::int64_t score = node->routeNodeScore;
  node->routeNodeObtainedScore = score;
  rally_->rallyCurrentScore = ZuJovSum::of(rally_->rallyCurrentScore, score);
  node->setFinished();
  didFinishRouteNode(node);
  saveRally();
  showScorePopup(score);
}

void ZuJovRallyViewController::didTriggerLandmarkWithRouteNode(const Node& node) {
  const std::string nodeCode = node->routeNodeCode.value_or("");
  // Once a later landmark has been completed, an earlier one no longer scores. It is reported like
  // a refused code and stays unfinished, with the total unchanged.
  if (rally_->hasCompletedLatterLandmarkWithRouteNodeCode(nodeCode)) {
    didEnterInvalidRouteNodeCodeRouteNodeErrorMessage(nodeCode, node, Parts::localizedString("JovLandmarkScoreDenied"));
    return;
  }
  const std::int64_t score = rally_->getScoreWithRouteNode(node);
  node->routeNodeObtainedScore = score;
  rally_->rallyCurrentScore = ZuJovSum::of(rally_->rallyCurrentScore, score);
  node->setFinished();
  didFinishRouteNode(node);
  // Moves on only after this landmark's score and finish have been handled. Done earlier, a
  // duration counted from the previous landmark would start at this one.
  rally_->updatePreviousLandmarkCompletionDate();
  saveRally();
  showScorePopup(score);
}

void ZuJovRallyViewController::showScorePopup(std::int64_t score) {
  showPopup(ZuJovRallyPopup::kAgreed, Parts::localizedString("JovNavigationPointCompleted") + ":",
            withNumber(Parts::localizedString("JovNavigationPointCompletedScore"), "{NavigationPointScore}", score), kScorePopupSeconds,
            &ZuJovRallyViewController::updateScoreView);
}

// Shows a popup over a dimmed background and calls the given member once it has been dismissed. An
// empty title gives a popup with a description alone. The callback holds the controller weakly, so
// if the screen is gone by then, nothing more happens.
void ZuJovRallyViewController::showPopup(std::int32_t popupType, const std::string& title,
                                         const std::string& description, double seconds,
                                         void (ZuJovRallyViewController::*then)()) {
  auto popup = ZuJovRallyPopup::rallyPopupWithPopupType(popupType);
  if (title.empty()) {
    popup->setDescription(description);
  } else {
    popup->setTitleSubtitle(title, description);
  }
  auto overlay = ZuDimmedBackgroundView::dimmedBackgroundView();
  overlay->setContainerView(popup);
  std::weak_ptr<ZuJovRallyViewController> weak = std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this());
  overlay->setOnDidDismissDimmedBackgroundView([weak, then] {
    if (auto self = weak.lock()) ((*self).*then)();
  });
  overlay->showWithDuration(seconds);
}

void ZuJovRallyViewController::didTriggerQuizWithRouteNode(const Node& node) {
  // A quiz node without questions opens nothing and is not marked finished.
  if (!node->hasQuestions()) return;
  auto navigation = navigationController();
  if (!navigation) return;
  // The quiz of this node still counting down comes back rather than a second one.
  if (runningQuiz_ && runningQuiz_->routeNode() == node && !runningQuiz_->hasFinished()) {
    // Pushed only if it is not on top already, as the same controller must not be on the
    // navigation stack twice in a row.
    if (navigation->topViewController() != runningQuiz_) navigation->pushViewControllerAnimated(runningQuiz_, true);
    return;
  }
  runningQuiz_ = std::make_shared<ZuJovQuizViewController>();
  runningQuiz_->setRouteNode(node);
  std::weak_ptr<ZuJovRallyViewController> weak = std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this());
  // This controller owns the quiz through runningQuiz_, so a strong pointer in the callback would
  // make the two keep each other alive.
  runningQuiz_->setOnDidFinishQuiz([weak](const Node& quizNode, std::int64_t quizScore, const std::string& answersXml) {
    if (auto self = weak.lock()) self->didFinishQuizWithRouteNode(quizNode, quizScore, answersXml);
  });
  navigation->pushViewControllerAnimated(runningQuiz_, true);
}

void ZuJovRallyViewController::didFinishQuizWithRouteNode(const Node& node, std::int64_t quizScore,
                                                          const std::string& answersXml) {
  // Scored once, however the quiz ended.
  if (!node || node->isFinished()) return;
  // The node keeps its own score next to the total; a failed quiz passes here as well and is
  // finished like any other, so it cannot be taken again.
  node->routeNodeObtainedScore = quizScore;
  rally_->rallyCurrentScore = ZuJovSum::of(rally_->rallyCurrentScore, quizScore);
  node->setFinished();
  didFinishRouteNodeEventDataXml(node, answersXml);
  // Stored at once: the score must not wait for the popup.
  saveRally();
  // The quiz closes after this; its result shows once this screen is in front again.
  auto navigation = navigationController();
  if (navigation && navigation->topViewController() != shared_from_this()) {
    // Kept for viewDidAppear(), which shows it when the quiz has made way for this screen.
    pendingQuizScore_ = quizScore;
  } else {
    showQuizScore(quizScore);
  }
}

// A score below 1 counts as failed: a banner appears and the page is refreshed at once. From 1
// upwards there is a popup, and the refresh waits until it is dismissed.
void ZuJovRallyViewController::showQuizScore(std::int64_t quizScore) {
  if (quizScore < 1) {
    Parts::showBanner(Parts::localizedString("JovQuizFailed"));
    updateView();
    return;
  }
  showPopup(ZuJovRallyPopup::kCongratulations, "",
            withNumber(Parts::localizedString("JovQuizCompleted"), "{QuizScore}", quizScore), kScorePopupSeconds,
            &ZuJovRallyViewController::updateView);
}

// The same code both starts and ends a pause. Entering "L1" while nothing runs stores "L1" and
// toggles the pause; entering it again empties the code, toggles back and finishes the node. The
// node must stay unfinished in between, or the second entry would be refused. The active code is
// passed by reference to the rally's own field, so saveRally() stores it along with the rest. No
// score is given here.
void ZuJovRallyViewController::toggleBreak(std::optional<std::string>& activeCode, const Node& node,
                                           const std::string& startText, const std::string& stopText) {
  if (!isRunning(activeCode)) {
    activeCode = node->routeNodeCode.value_or("");
    rally_->togglePause();
    Parts::showBanner(startText);
  } else if (activeCode == node->routeNodeCode) {
    activeCode = std::string();
    rally_->togglePause();
    node->setFinished();
    Parts::showBanner(stopText);
  }
  saveRally();
  updateTimer();
}

void ZuJovRallyViewController::didTriggerLunchBreakWithRouteNode(const Node& node) {
  toggleBreak(rally_->rallyActiveLunchBreakCode, node, Parts::localizedString("JovRallyBreakStart"),
              Parts::localizedString("JovRallyBreakStop"));
}

void ZuJovRallyViewController::didTriggerDrivingChallengeWithRouteNode(const Node& node) {
  toggleBreak(rally_->rallyActiveDrivingChallengeCode, node, Parts::localizedString("JovRallyDrivingChallengeStart"),
              Parts::localizedString("JovRallyDrivingChallengeStop"));
}

// Stops the rally and saves it before the popup appears, so the result is kept even if the popup
// is never dismissed. Dismissing it closes the screen without the question that the close button
// asks.
void ZuJovRallyViewController::didTriggerStopRally() {
  rally_->stop();
  saveRally();
  updateTimer();
  showPopup(ZuJovRallyPopup::kCongratulations, "",
            withNumber(Parts::localizedString("JovRallyCompleted"), "{RallyScore}", rally_->rallyCurrentScore), kFinishPopupSeconds,
            &ZuJovRallyViewController::close);
}

void ZuJovRallyViewController::didFinishRouteNodeEventDataXml(const Node& node, const std::string& eventDataXml) {
  // The duration runs from the previous landmark, so this has to be called before
  // updatePreviousLandmarkCompletionDate().
  const double duration = rally_->getDurationSincePreviousLandmarkWithRouteNodeCode(node->routeNodeCode.value_or(""));
  rallyManager_->sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml("", *rally_, *node, 0,
                                                                                               duration, eventDataXml);
}

// The button does nothing on a finished node and shows a banner if the node has no assistance
// address. The first use asks for confirmation; once the node is marked as having used assistance,
// the document opens without asking.
void ZuJovRallyViewController::didPressRouteNodeAssistanceButton() {
  const auto& node = activeRouteNode_;
  if (node && node->isFinished()) return;
  if (!node || !node->routeNodeAssistAddress || node->routeNodeAssistAddress->empty()) {
    Parts::showBanner(Parts::localizedString("JovAssistanceUnavailable"));
    return;
  }
  if (node->routeNodeHasUsedAssistance) {
    showAssistance();
    return;
  }
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("", Parts::localizedString("JovAssistanceConfirm"),
                                                                                UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(Parts::localizedString("No"), UIAlertActionStyle::Cancel, nullptr));
  std::weak_ptr<ZuJovRallyViewController> weak = std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this());
  // The handler captures its own copy of the node pointer, so the mark lands on the node the
  // question was about, even if activeRouteNode_ has been replaced since.
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      Parts::localizedString("Yes"), UIAlertActionStyle::Default, [weak, node](UIAlertAction&) {
        auto self = weak.lock();
        if (!self) return;
        node->routeNodeHasUsedAssistance = true;
        self->showAssistance();
      }));
  ZuSupportFunctions::presentAlert(alert);
}

// Looks in the Root folder for the first document with code "AppRallyAssistance" and opens it with
// the active node's address and position. If the folder, a manager, the navigation or the document
// is missing, it returns without a message.
void ZuJovRallyViewController::showAssistance() {
  auto lokari = ZuStatic::lokari();
  auto folders = lokari ? lokari->getFolderDocumentManager() : nullptr;
  auto documents = lokari ? lokari->getDocumentManager() : nullptr;
  auto root = folders ? folders->getFolderInfoForFolderWithTypeCode("Root") : nullptr;
  auto navigation = navigationController();
  if (!root || !documents || !navigation || !activeRouteNode_) return;
  std::string folderDocumentId;
  for (const auto& document : documents->getDocumentsWithFolderId(root->folderId)) {
    if (document && document->documentCode() == "AppRallyAssistance") {
      folderDocumentId = document->folderDocumentId();
      break;
    }
  }
  if (folderDocumentId.empty()) return;
  // Property values are texts, so the coordinates are written out with the six decimals of %f:
  // 52.1 becomes "52.100000".
  auto position = [](double degrees) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", degrees);
    return std::string(text);
  };
  auto document = std::make_shared<ZuOrganisationDocument>(folderDocumentId);
  document->folderDocumentObjectId = activeRouteNode_->routeNodeId;
  document->disallowFolderDocumentObjectGet = true;
  // The values are filled in from the node here, next to the flag that disallows getting the
  // object.
  document->folderDocumentObjectPropertyValues = ZuOrganisationDocument::PropertyValues{
      ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
          "RouteNodeAssistAddress", activeRouteNode_->routeNodeAssistAddress),
      ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
          "RouteNodeAssistLatitude", position(activeRouteNode_->routeNodeAssistLatitude)),
      ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
          "RouteNodeAssistLongitude", position(activeRouteNode_->routeNodeAssistLongitude))};
  navigation->pushViewControllerAnimated(document, true);
}

void ZuJovRallyViewController::startTimer() {
  routeNodeDurationTimer_ = Parts::everySecond(std::static_pointer_cast<ZuJovRallyViewController>(shared_from_this()),
                                               &ZuJovRallyViewController::updateTimer);
}

void ZuJovRallyViewController::stopTimer() {
  if (routeNodeDurationTimer_) routeNodeDurationTimer_->invalidate();
  // Dropping the pointer as well makes isTimerRunning() false and a second stopTimer() harmless.
  routeNodeDurationTimer_.reset();
}

bool ZuJovRallyViewController::isTimerRunning() const {
  return routeNodeDurationTimer_ && routeNodeDurationTimer_->isValid();
}

// Reads the duration from the rally instead of counting ticks, so a stopped timer or a late tick
// does not put the clock behind.
void ZuJovRallyViewController::updateTimer() {
  if (!rally_) return;
  currentTimeLabel_->setText(Parts::localizedString("JovTime") + ": " +
                             getFormattedTimeWithSeconds(rally_->getRallyDurationInSeconds()));
}

// Hours are not wrapped into days. For 3725 seconds the hours are 1, the minutes 62 - 60 = 2 and
// the seconds 5, giving "01:02:05"; 360000 seconds give "100:00:00".
std::string ZuJovRallyViewController::getFormattedTimeWithSeconds(std::int64_t seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 - (seconds / 3600) * 60), static_cast<long long>(seconds % 60));
  return text;
}

// Does nothing without a rally, or before viewDidLoad() has fetched the manager, so callers need
// not check first.
void ZuJovRallyViewController::saveRally() {
  if (rally_ && rallyManager_) rallyManager_->setRally(rally_);
}
