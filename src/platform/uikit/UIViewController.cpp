/*
 * Loads a screen's root view on demand, steps its appearance through four states, and keeps the
 * links between parent, child, presenting and presented screens. Parents and presenters own the
 * screens below them, while the links back up are a raw pointer to the parent and a weak one to
 * the presenter. Presentation and dismissal act on the topmost ancestor, so a child and its
 * container share one presented screen. Both begin the appearance changes, then hand the matching
 * ends to completeTransition, which runs them at once or from the main run loop.
 */
#include "platform/uikit/UIViewController.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "platform/uikit/UIWindow.h"

namespace {

// Runs the step at once, or after a transition when animated.
void completeTransition(bool animated, std::function<void()> step) {
  if (!animated) return step();
  // The step outlives the caller's stack frame here, so whatever it needs must be captured by
  // value or by shared pointer.
  NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(UIViewController::kTransitionDuration), std::move(step));
}

}  // namespace

UIViewController::UIViewController() = default;

UIViewController::~UIViewController() {
  // Others may still hold a child, and its parent pointer is raw, so it would dangle once this
  // screen is gone.
  for (auto& child : children_) child->parent_ = nullptr;
}

// --- The view ---------------------------------------------------------------

std::shared_ptr<UIView> UIViewController::view() {
  if (!view_) {
    loadView();
    // The qualified call skips the override: a subclass whose loadView sets no view still gets the
    // plain one, so viewDidLoad can count on a view.
    if (!view_) UIViewController::loadView();
    // Runs after view_ is set, so a viewDidLoad that calls view() gets the view back instead of
    // loading again.
    viewDidLoad();
  }
  return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
  // The old view may live on elsewhere and must stop naming this screen as its controller.
  // Clearing comes before setting, so passing the current view again leaves it linked.
  if (view_) view_->viewController_.reset();
  view_ = std::move(view);
  if (view_) view_->viewController_ = weak_from_this();
}

void UIViewController::loadView() {
  // A view a container set in the place it gives the screen keeps that place.
  auto view = std::make_shared<UIView>(view_ ? view_->frame() : UIScreen::mainScreen()->bounds());
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setView(std::move(view));
}

void UIViewController::placeViewBelowBars(CGRect containerBounds, CGFloat barsEnd, bool barsAreOpaque) {
  // Only the top edge counts here. Opaque bars also need extendedLayoutIncludesOpaqueBars. With a
  // 320 by 480 container at the origin and bars ending at 64, a view under the bars keeps all 480
  // points and gets a guide of 64; otherwise it starts at y 64, is 416 high and gets a guide of 0.
  const bool underBars =
      (edgesForExtendedLayout_ & UIRectEdgeTop) != 0 && (!barsAreOpaque || extendedLayoutIncludesOpaqueBars_);
  const CGRect place = underBars ? containerBounds
                                 : CGRect{containerBounds.minX(), containerBounds.minY() + barsEnd,
                                          containerBounds.width(), std::max<CGFloat>(0, containerBounds.height() - barsEnd)};
  if (!view_) {
    // Loaded in its place, so that what viewDidLoad builds from the bounds
    // fits it (a container's loadView places its children in it).
    setView(std::make_shared<UIView>(place));
    // The base loadView copies the frame of the view just set. Since view_ is no longer empty,
    // view() would not load anything, so both load steps are called by hand.
    loadView();
    viewDidLoad();
  }
  auto content = view();
  content->setFrame(place);
  content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  const CGFloat guide = underBars ? barsEnd : 0;
  // Content placed by the guide moves with it, as when the bar shows.
  if (guide != topLayoutGuideLength_) content->setNeedsLayout();
  topLayoutGuideLength_ = guide;
  auto scroll = std::dynamic_pointer_cast<UIScrollView>(content);
  if (!scroll || !automaticallyAdjustsScrollViewInsets_) return;
  // The old inset tells whether the content rests at its top. Going from 20 to 64, an offset of
  // -20 becomes -64, while content scrolled to 100 stays at 100. A view that no longer lies under
  // the bars goes back to an inset of 0 in the same way.
  const CGFloat oldTop = scroll->contentInsetTop();
  if (oldTop == topLayoutGuideLength_) return;
  scroll->setContentAndScrollIndicatorInsetTop(topLayoutGuideLength_);
  if (scroll->contentOffsetY() == -oldTop) scroll->setContentOffsetY(-topLayoutGuideLength_);
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  if (isAppearing) {
    if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
    // The state changes before the hook runs, so a nested call for the same direction returns
    // early. A change may also turn round midway: Appearing can go straight to Disappearing.
    appearance_ = Appearance::Appearing;
    loadViewIfNeeded();
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) return;
    appearance_ = Appearance::Disappearing;
    viewWillDisappear(animated);
  }
  appearanceAnimated_ = animated;
  // The list is returned by value, so hooks that add or remove children don't disturb this loop.
  for (auto& child : childViewControllersForAppearance()) child->beginAppearanceTransition(isAppearing, animated);
}

// Finishes whichever direction was begun last. After begin(true) and then begin(false), the first
// end gives viewDidDisappear and a second one does nothing.
void UIViewController::endAppearanceTransition() {
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  for (auto& child : childViewControllersForAppearance()) child->endAppearanceTransition();
}

// --- Title and bars -----------------------------------------------------------

void UIViewController::setTitle(std::optional<std::string> title) {
  title_ = title;
  navigationItem()->setTitle(std::move(title));
}

std::shared_ptr<UINavigationItem> UIViewController::navigationItem() {
  // A title set before the item exists is carried into it here.
  if (!navigationItem_) navigationItem_ = std::make_shared<UINavigationItem>(title_);
  return navigationItem_;
}

// --- Containment ----------------------------------------------------------------

std::shared_ptr<UIViewController> UIViewController::parentViewController() const {
  return parent_ ? parent_->weak_from_this().lock() : nullptr;
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller does not find itself, only one
  // that encloses it.
  for (UIViewController* p = parent_; p; p = p->parent_) {
    if (auto* navigation = dynamic_cast<UINavigationController*>(p)) {
      return std::static_pointer_cast<UINavigationController>(navigation->weak_from_this().lock());
    }
  }
  return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
  for (UIViewController* p = parent_; p; p = p->parent_) {
    if (auto* tabs = dynamic_cast<UITabBarController*>(p)) {
      return std::static_pointer_cast<UITabBarController>(tabs->weak_from_this().lock());
    }
  }
  return nullptr;
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
  if (!child || child.get() == this || child->parent_ == this) return;
  // A child has one parent at a time. Its old parent lets go first, so it hears didMove with null
  // before willMove with the new parent.
  if (child->parent_) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  children_.push_back(child);
  child->parent_ = this;
}

void UIViewController::removeFromParentViewController() {
  if (!parent_) return;
  // The parent's list may hold the last reference; without this one, the erase could destroy the
  // screen while its own method is running.
  auto keep = shared_from_this();
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      siblings.erase(it);
      break;
    }
  }
  parent_ = nullptr;
  didMoveToParentViewController(nullptr);
}

UIViewController* UIViewController::rootAncestor() {
  UIViewController* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

const UIViewController* UIViewController::rootAncestor() const {
  const UIViewController* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

// --- Presentation -----------------------------------------------------------------

void UIViewController::presentViewControllerAnimatedCompletion(const std::shared_ptr<UIViewController>& controller,
                                                               bool animated, std::function<void()> completion) {
  auto presenter = rootAncestor()->shared_from_this();
  // Checks view_ directly so that a presenter that was never shown isn't loaded just to be
  // refused. To stack another screen, present it from the one already on top, which is its own
  // topmost ancestor.
  if (!controller || presenter->presented_ || !presenter->view_) return;
  auto window = presenter->view_->window();
  if (!window) return;

  // Linked before the view loads, so the new screen's viewDidLoad can already find its presenter.
  presenter->presented_ = controller;
  controller->presenting_ = presenter;
  auto view = controller->view();
  view->setFrame(window->bounds());
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  const bool covers = controller->modalPresentationStyle() == UIModalPresentationStyle::FullScreen;
  if (covers) presenter->beginAppearanceTransition(false, animated);
  window->addSubview(view);
  controller->beginAppearanceTransition(true, animated);
  // The captured pointers keep both screens alive until the end calls run, and the saved flag
  // keeps the presenter's begin and end paired even if the style changes meanwhile.
  completeTransition(animated, [presenter, controller, covers, completion = std::move(completion)] {
    if (covers) presenter->endAppearanceTransition();
    controller->endAppearanceTransition();
    if (completion) completion();
  });
}

void UIViewController::dismissViewControllerAnimatedCompletion(bool animated, std::function<void()> completion) {
  UIViewController* root = rootAncestor();
  // What is shown on top goes first; failing that, the request passes to the presenter. With
  // neither, nothing happens and the completion is not run.
  if (root->presented_) return root->finishDismissal(animated, std::move(completion));
  if (auto presenter = root->presenting_.lock()) presenter->finishDismissal(animated, std::move(completion));
}

// Runs on the presenter and needs presented_ to be set. If A shows B and B shows C full screen,
// dismissing from A first removes C, so B briefly appears again before it disappears.
void UIViewController::finishDismissal(bool animated, std::function<void()> completion) {
  auto presented = presented_;
  // Screens presented on top of it go with it, at once.
  if (presented->presented_) presented->finishDismissal(false, nullptr);
  // Both links go before any hook runs, so a hook that asks for the presented screen finds none.
  // The local pointer keeps the screen alive from here on.
  presented_.reset();
  presented->presenting_.reset();
  auto self = shared_from_this();
  const bool covered = presented->modalPresentationStyle() == UIModalPresentationStyle::FullScreen;
  presented->beginAppearanceTransition(false, animated);
  if (covered) beginAppearanceTransition(true, animated);
  completeTransition(animated, [self, presented, covered, completion = std::move(completion)] {
    // The view stays in the window until the transition ends.
    if (presented->view_) presented->view_->removeFromSuperview();
    presented->endAppearanceTransition();
    if (covered) self->endAppearanceTransition();
    if (completion) completion();
  });
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
  return rootAncestor()->presented_;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
  return rootAncestor()->presenting_.lock();
}

// --- Storyboards ---------------------------------------------------------------------

void UIViewController::performSegueWithIdentifierSender(const std::string& identifier, const std::any& sender) {
  if (!storyboard_) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException",
                                              "Receiver has no segue with identifier '" + identifier + "'");
  }
  auto segue = storyboard_->segueWithIdentifierFromViewController(identifier, shared_from_this());
  // The destination exists by now but is not yet shown, which gives this screen its chance to pass
  // data to it.
  prepareForSegueSender(*segue, sender);
  segue->perform();
}

std::shared_ptr<UIResponder> UIViewController::nextResponder() {
  if (view_) {
    // Reads view_ directly, so walking the responder chain never loads a view.
    if (auto superview = view_->superview()) return superview;
  }
  return presentingViewController();
}
