#pragma once
// UISlidingViewController: a container whose top screen slides aside to
// uncover a drawer screen under it, on the left or on the right. Only the
// top screen shows while it is centred; anchoring it to the right uncovers
// the left drawer, to the left the right drawer.
//
//   auto sliding = std::make_shared<UISlidingViewController>();
//   sliding->setUnderLeftViewController(menu);
//   sliding->setTopViewController(home);
//   sliding->anchorTopViewToRightAnimated(true);   // the menu shows
//   sliding->setTopViewController(inbox);          // a row's screen, centred again
//
// A drawer screen whose edgesForExtendedLayout lacks the top begins below
// the window's status bar; the container's own view shows above it.
//
// Made from a storyboard, the container makes its screens from the
// storyboard identifiers the scene sets, when its view loads
// (makeScreensFromStoryboard). A storyboard segue of the kind
// UIStoryboardSegueKind::SlidingTop from a screen inside the container
// replaces its top screen. Main loop only.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIViewController.h"

class UISlidingViewController : public UIViewController {
 public:
  // How far the top screen moves aside to uncover a drawer.
  static constexpr CGFloat kAnchorRevealAmount = 276;

  enum class Position { Centered, AnchoredRight, AnchoredLeft };

  // The nearest sliding container above the screen, or empty.
  static std::shared_ptr<UISlidingViewController> slidingViewControllerOf(const UIViewController& screen);

  const std::shared_ptr<UIViewController>& topViewController() const { return top_; }
  // Replaces the top screen and centres it.
  void setTopViewController(const std::shared_ptr<UIViewController>& controller);
  const std::shared_ptr<UIViewController>& underLeftViewController() const { return underLeft_; }
  void setUnderLeftViewController(const std::shared_ptr<UIViewController>& controller);
  const std::shared_ptr<UIViewController>& underRightViewController() const { return underRight_; }
  void setUnderRightViewController(const std::shared_ptr<UIViewController>& controller);

  // The storyboard identifiers of the screens, set by the storyboard scene.
  const std::string& topViewControllerStoryboardId() const { return topStoryboardId_; }
  void setTopViewControllerStoryboardId(std::string identifier) { topStoryboardId_ = std::move(identifier); }
  const std::string& underLeftViewControllerStoryboardId() const { return underLeftStoryboardId_; }
  void setUnderLeftViewControllerStoryboardId(std::string identifier) { underLeftStoryboardId_ = std::move(identifier); }
  const std::string& underRightViewControllerStoryboardId() const { return underRightStoryboardId_; }
  void setUnderRightViewControllerStoryboardId(std::string identifier) {
    underRightStoryboardId_ = std::move(identifier);
  }

  Position currentTopViewPosition() const { return position_; }
  // Uncovers the left drawer; nothing without one.
  void anchorTopViewToRightAnimated(bool animated);
  // Uncovers the right drawer; nothing without one.
  void anchorTopViewToLeftAnimated(bool animated);
  // Covers the drawers again.
  void resetTopViewAnimated(bool animated);
  // What a menu button does: uncovers the left drawer, or covers it when a
  // drawer shows.
  void toggleUnderLeftAnimated(bool animated);

  void loadView() override;
  void viewWillLayoutSubviews() override;

 protected:
  // When the view loads and the container comes from a storyboard: the
  // screens of the identifiers that are set, top first. Containers that
  // choose their first screen otherwise override it.
  virtual void makeScreensFromStoryboard();
  std::vector<std::shared_ptr<UIViewController>> childViewControllersForAppearance() const override;

 private:
  void replace(std::shared_ptr<UIViewController>& slot, const std::shared_ptr<UIViewController>& controller,
               bool isDrawer);
  void moveTo(Position position);
  void placeViews();
  std::shared_ptr<UIViewController> drawerAt(Position position) const;

  std::shared_ptr<UIViewController> top_;
  std::shared_ptr<UIViewController> underLeft_;
  std::shared_ptr<UIViewController> underRight_;
  std::string topStoryboardId_;
  std::string underLeftStoryboardId_;
  std::string underRightStoryboardId_;
  Position position_ = Position::Centered;
};
