#pragma once
// UIViewController: a screen. It owns a root view, made on first use, and
// gets the platform's life-cycle calls in the platform's order:
//
//   loadView, viewDidLoad                      on the first view()
//   viewWillAppear, viewDidAppear              when it comes on screen
//   viewWillDisappear, viewDidDisappear        when it leaves the screen
//   viewWillLayoutSubviews, viewDidLayoutSubviews  around its view's layout
//
// Appearance calls come only while the screen is in a window (the window's
// root, a navigation stack, a presentation) and reach child screens after
// their parent. A transition that is animated completes when
// kTransitionDuration has passed on the main run loop's clock; one that is
// not completes at once.
//
//   class Settings : public UIViewController {
//     void viewDidLoad() override { view()->addSubview(table_); }
//   };
//   navigation->pushViewControllerAnimated(std::make_shared<Settings>(), true);
//   env.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
//
// Screens made from a storyboard know it and their scene and can perform its
// segues: performSegueWithIdentifierSender() makes the destination, calls
// prepareForSegueSender() and then shows it.
//
// All screens live on the main thread.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIInterfaceOrientation.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIView.h"

class UINavigationController;
class UITabBarController;
class UINavigationItem;
class UIStoryboard;
class UIStoryboardSegue;

// The edges of a screen's view that may lie under bars.
enum UIRectEdge : std::uint32_t {
  UIRectEdgeNone = 0,
  UIRectEdgeTop = 1 << 0,
  UIRectEdgeLeft = 1 << 1,
  UIRectEdgeBottom = 1 << 2,
  UIRectEdgeRight = 1 << 3,
  UIRectEdgeAll = UIRectEdgeTop | UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight,
};

// How a presented screen covers its presenter: FullScreen takes the
// presenter off the screen (it disappears, and appears again on dismissal);
// OverCurrentContext shows over it, which stays on screen underneath.
enum class UIModalPresentationStyle { FullScreen, OverCurrentContext };

class UIViewController : public UIResponder, public std::enable_shared_from_this<UIViewController> {
 public:
  // Seconds an animated push, pop, presentation or dismissal takes.
  static constexpr double kTransitionDuration = 0.35;

  UIViewController();
  ~UIViewController() override;

  UIViewController(const UIViewController&) = delete;
  UIViewController& operator=(const UIViewController&) = delete;

  // --- The view ------------------------------------------------------------

  // The root view, loaded first when needed.
  std::shared_ptr<UIView> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // Replaces the root view without calling viewDidLoad.
  void setView(std::shared_ptr<UIView> view);

  // Makes the root view; the base makes a plain view as large as the main
  // screen, sized with its superview.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}

  // Whether the screen is on screen now (between its did-appear and its
  // will-disappear).
  bool isVisible() const { return appearance_ == Appearance::Appeared; }

  // Starts or ends an appearance change, passing it to the child screens.
  // Calls that do not change the state are ignored, so no life-cycle call
  // comes twice in a row.
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();

  // --- Title and bars ------------------------------------------------------

  const std::optional<std::string>& title() const { return title_; }
  // Also the navigation item's title.
  void setTitle(std::optional<std::string> title);
  // Made on first use.
  std::shared_ptr<UINavigationItem> navigationItem();

  // --- Bars and insets ----------------------------------------------------
  //
  // Where a screen's content begins; the toolkit's one policy:
  //  - A window shows the status bar over its top kStatusBarHeight (20)
  //    points. A shown navigation bar lies right below it, 44 points high,
  //    and its background reaches up behind the status bar.
  //  - The bars end at 20 points, or 64 with a shown navigation bar.
  //  - A screen's view fills its container, under the bars, when the
  //    navigation bar is translucent (the default) or the screen's
  //    extendedLayoutIncludesOpaqueBars is YES, and its
  //    edgesForExtendedLayout has the top. Its topLayoutGuideLength is then
  //    where the bars end: content that must show begins there.
  //  - Otherwise its view begins where the bars end, and the guide is 0.
  //  - A view under the bars that is a scroll view, on a screen that
  //    automaticallyAdjustsScrollViewInsets (the default), gets the guide as
  //    its top content and indicator insets; resting at its old top, it
  //    moves to rest at the new one, so its first row shows below the bars.

  std::uint32_t edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
  void setEdgesForExtendedLayout(std::uint32_t edges) { edgesForExtendedLayout_ = edges; }
  bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
  void setExtendedLayoutIncludesOpaqueBars(bool includes) { extendedLayoutIncludesOpaqueBars_ = includes; }
  bool automaticallyAdjustsScrollViewInsets() const { return automaticallyAdjustsScrollViewInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { automaticallyAdjustsScrollViewInsets_ = adjusts; }
  // Points from the top of the view to where the bars above it end.
  CGFloat topLayoutGuideLength() const { return topLayoutGuideLength_; }

  // For containers: places the view in the container's bounds below bars
  // that end at `barsEnd`, by the policy above.
  void placeViewBelowBars(CGRect containerBounds, CGFloat barsEnd, bool barsAreOpaque);

  // --- Containment -----------------------------------------------------------

  std::shared_ptr<UIViewController> parentViewController() const;
  const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
  // The nearest navigation controller above this screen, or empty.
  std::shared_ptr<UINavigationController> navigationController() const;
  // The nearest tab bar controller among the parents, or none.
  std::shared_ptr<UITabBarController> tabBarController() const;
  void addChildViewController(const std::shared_ptr<UIViewController>& child);
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(UIViewController* /*parent*/) {}
  virtual void didMoveToParentViewController(UIViewController* /*parent*/) {}

  // --- Presentation ------------------------------------------------------------

  // Shows the screen over this one's window, covering it. Nothing happens
  // when this screen is not in a window or already presents one. The
  // completion runs when the presentation has finished. Only a FullScreen
  // presentation and its dismissal make the presenter disappear and appear.
  void presentViewControllerAnimatedCompletion(const std::shared_ptr<UIViewController>& controller, bool animated,
                                               std::function<void()> completion);
  // Dismisses the screen this one presents, or, when it presents none, this
  // screen itself from its presenter.
  void dismissViewControllerAnimatedCompletion(bool animated, std::function<void()> completion);
  // How this screen covers its presenter; FullScreen unless set.
  UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
  void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
  // The screen shown over this one (or over its topmost parent), or empty.
  std::shared_ptr<UIViewController> presentedViewController() const;
  // The screen that presented this one (or its topmost parent), or empty.
  std::shared_ptr<UIViewController> presentingViewController() const;

  // --- Storyboards ---------------------------------------------------------------

  // The storyboard this screen was made from, or empty.
  const std::shared_ptr<UIStoryboard>& storyboard() const { return storyboard_; }
  const std::string& sceneIdentifier() const { return sceneIdentifier_; }
  // Raises "NSInvalidArgumentException" when the storyboard has no segue of
  // that identifier from this screen's scene, or the screen has no storyboard.
  void performSegueWithIdentifierSender(const std::string& identifier, const std::any& sender);
  // Called with the new destination before a segue shows it.
  virtual void prepareForSegueSender(UIStoryboardSegue& /*segue*/, const std::any& /*sender*/) {}

  // --- Rotation ------------------------------------------------------------------

  virtual bool shouldAutorotate() const { return true; }
  virtual std::uint32_t supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskAllButUpsideDown; }

  // --- Back button --------------------------------------------------------------

  // Asked by the navigation controller when the person taps the back button
  // while this screen is on top: NO keeps it (it then acts on its own, for
  // instance asks what to do with unsaved work). The base: YES.
  virtual bool navigationShouldPopOnBackButton() { return true; }

  // The view's superview, else the presenting screen.
  std::shared_ptr<UIResponder> nextResponder() override;

 protected:
  // The children that share this screen's appearance; the base: all of them.
  virtual std::vector<std::shared_ptr<UIViewController>> childViewControllersForAppearance() const { return children_; }
  // For containers that reorder their children.
  std::vector<std::shared_ptr<UIViewController>>& mutableChildViewControllers() { return children_; }

 private:
  friend class UIStoryboard;
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  UIViewController* rootAncestor();
  const UIViewController* rootAncestor() const;
  void finishDismissal(bool animated, std::function<void()> completion);

  std::shared_ptr<UIView> view_;
  std::optional<std::string> title_;
  std::shared_ptr<UINavigationItem> navigationItem_;
  UIViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<UIViewController>> children_;
  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  std::shared_ptr<UIStoryboard> storyboard_;
  std::string sceneIdentifier_;
  Appearance appearance_ = Appearance::Disappeared;
  UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::FullScreen;
  bool appearanceAnimated_ = false;
  std::uint32_t edgesForExtendedLayout_ = UIRectEdgeAll;
  bool extendedLayoutIncludesOpaqueBars_ = false;
  bool automaticallyAdjustsScrollViewInsets_ = true;
  CGFloat topLayoutGuideLength_ = 0;
};
