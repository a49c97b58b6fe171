#pragma once
// ZuJovRallyViewController: the screen a crew drives a started rally on. It
// pages through the route's navigation nodes (picture and text, one page per
// node) under the drive clock, the score and the page number, and takes the
// codes of the other nodes: a photo point or a landmark scores, a quiz opens
// its quiz, a lunch break or a driving challenge pauses the clock until its
// code comes again, and the finish code ends the rally. Every scored node is
// written into the rally, the rally is stored, and the node's event, like
// every refused code, goes to the rally manager.
//
//   auto run = std::make_shared<ZuJovRallyViewController>();
//   run->setRally(startedRally);
//   navigation->pushViewControllerAnimated(run, true);
//
// The clock ticks once a second while the screen is shown. A quiz that was
// left by its back button keeps counting while this screen lives, and the
// node's code brings it back. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuViewController.h"

class NSTimer;
class UIButton;
class UIImageView;
class UILabel;
class UITextField;
class UIView;
class ZuJovQuizViewController;
class ZuJovRally;
class ZuJovRallyManager;
class ZuJovRoute;
class ZuJovRouteNode;

class ZuJovRallyViewController : public ZuViewController, public UITextFieldDelegate {
 public:
  using Node = std::shared_ptr<ZuJovRouteNode>;

  static constexpr const char* kCodeCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr double kScorePopupSeconds = 3;
  static constexpr double kFinishPopupSeconds = 5;

  const std::shared_ptr<ZuJovRally>& rally() const { return rally_; }
  void setRally(std::shared_ptr<ZuJovRally> rally) { rally_ = std::move(rally); }
  const Node& activeRouteNode() const { return activeRouteNode_; }
  std::int32_t language() const { return language_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void setupView();
  void setNavigationBarButtons();
  void updateView();
  void updateScoreView();
  // The navigation node of the rally's page number, or none.
  Node getActiveRouteNode() const;

  void didPressPreviousNodeButton();
  void didPressNextNodeButton();
  void didPressRouteNodeCodeButton();
  void didPressRouteNodeAssistanceButton();
  void didPressCloseButton();
  // The rally's ranking and its car-of-the-day vote.
  void toRanking();
  void toCarOfTheDay();
  bool textFieldShouldReturn(UITextField& textField) override;
  // Digits and capitals only; a deletion always.
  bool textFieldShouldChangeCharactersInRangeReplacementString(UITextField& textField, NSRange range,
                                                               const std::string& string) override;

  void didTriggerPhotoPointWithRouteNode(const Node& node);
  void didTriggerQuizWithRouteNode(const Node& node);
  void didTriggerLandmarkWithRouteNode(const Node& node);
  void didTriggerLunchBreakWithRouteNode(const Node& node);
  void didTriggerDrivingChallengeWithRouteNode(const Node& node);
  void didTriggerStopRally();

  void didFinishRouteNode(const Node& node) { didFinishRouteNodeEventDataXml(node, ""); }
  void didFinishRouteNodeEventDataXml(const Node& node, const std::string& eventDataXml);
  // Shows the message and hands the refused code to the rally manager.
  void didEnterInvalidRouteNodeCodeRouteNodeErrorMessage(const std::string& code, const Node& node,
                                                         const std::string& errorMessage);

  void showAssistance();

  void startTimer();
  void stopTimer();
  void updateTimer();
  // Hours without an upper limit: "HH:MM:SS".
  static std::string getFormattedTimeWithSeconds(std::int64_t seconds);
  bool isTimerRunning() const;

  void saveRally();

  const std::shared_ptr<UILabel>& currentScoreLabel() const { return currentScoreLabel_; }
  const std::shared_ptr<UILabel>& currentTimeLabel() const { return currentTimeLabel_; }
  const std::shared_ptr<UILabel>& currentNodeLabel() const { return currentNodeLabel_; }
  const std::shared_ptr<UIImageView>& routeNodeImageView() const { return routeNodeImageView_; }
  const std::shared_ptr<UILabel>& routeNodeDescriptionLabel() const { return routeNodeDescriptionLabel_; }
  const std::shared_ptr<UIButton>& previousNodeButton() const { return previousNodeButton_; }
  const std::shared_ptr<UIButton>& nextNodeButton() const { return nextNodeButton_; }
  const std::shared_ptr<UITextField>& routeNodeCodeTextField() const { return routeNodeCodeTextField_; }
  const std::shared_ptr<UIButton>& routeNodeCodeButton() const { return routeNodeCodeButton_; }
  const std::shared_ptr<UIButton>& routeNodeAssistanceButton() const { return routeNodeAssistanceButton_; }
  const std::shared_ptr<ZuJovQuizViewController>& runningQuiz() const { return runningQuiz_; }

 private:
  void buildViews();
  // The popup on a dimmed background; its dismissal runs `then`.
  void showPopup(std::int32_t popupType, const std::string& title, const std::string& description, double seconds,
                 void (ZuJovRallyViewController::*then)());
  void showScorePopup(std::int64_t score);
  // The shared pause of a lunch break and a driving challenge.
  void toggleBreak(std::optional<std::string>& activeCode, const Node& node, const std::string& startText,
                   const std::string& stopText);
  void didFinishQuizWithRouteNode(const Node& node, std::int64_t quizScore, const std::string& answersXml);
  void showQuizScore(std::int64_t quizScore);
  void close();

  std::shared_ptr<ZuJovRally> rally_;
  std::shared_ptr<ZuJovRoute> route_;
  Node activeRouteNode_;
  std::shared_ptr<ZuJovRallyManager> rallyManager_;
  std::int32_t language_ = 0;
  // Owned here, so that the clock ends with the screen.
  std::shared_ptr<NSTimer> routeNodeDurationTimer_;
  // The quiz on screen or still counting down.
  std::shared_ptr<ZuJovQuizViewController> runningQuiz_;
  // A quiz's score waiting to be shown once this screen is back in front.
  std::optional<std::int64_t> pendingQuizScore_;
  CGFloat imageHeight_ = 0;
  CGFloat descriptionTop_ = 0;
  CGFloat descriptionBottom_ = 20;

  std::shared_ptr<UIView> routeNodeTopView_;
  std::shared_ptr<UIView> routeNodeView_;
  std::shared_ptr<UIView> routeNodeBottomView_;
  std::shared_ptr<UILabel> currentScoreLabel_;
  std::shared_ptr<UILabel> currentTimeLabel_;
  std::shared_ptr<UILabel> currentNodeLabel_;
  std::shared_ptr<UIImageView> routeNodeImageView_;
  std::shared_ptr<UILabel> routeNodeDescriptionLabel_;
  std::shared_ptr<UIButton> previousNodeButton_;
  std::shared_ptr<UIButton> nextNodeButton_;
  std::shared_ptr<UITextField> routeNodeCodeTextField_;
  std::shared_ptr<UIButton> routeNodeCodeButton_;
  std::shared_ptr<UIButton> routeNodeAssistanceButton_;
};
