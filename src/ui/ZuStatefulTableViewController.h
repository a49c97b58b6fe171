#pragma once
// ZuStatefulTableViewController: a list screen with the states of a list that
// loads in pages: the first load, idle, a reload and loading more. List
// screens drive the state themselves; loading more starts when the list is
// scrolled to its end (or triggerLoadMore() is called) and the delegate
// agrees, and ends when the screen reports it.
//
//   screen->setCanLoadMore(true);
//   ...                                   // scrolled to the end: the delegate is asked
//   screen->setHasFinishedLoadingMoreWithErrorShowErrorView(std::nullopt, false);
//
// While loading more, and after a failed load when asked, the delegate's view
// stands under the list as its footer.

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/NSError.h"
#include "platform/uikit/UITableViewController.h"

class ZuStatefulTableViewController;

// What the stateful list asks of the object that loads its pages. Optional.
class ZuStatefulTableViewControllerDelegate {
 public:
  virtual ~ZuStatefulTableViewControllerDelegate() = default;
  // Whether loading more may begin, answered through the completion (at
  // once or later). The default agrees.
  virtual void statefulTableViewControllerShouldBeginLoadingMoreCompletion(ZuStatefulTableViewController& /*list*/,
                                                                           std::function<void(bool)> completion) {
    completion(true);
  }
  // The view under the list while loading more (no error) or after a failed
  // load; none shows nothing.
  virtual std::shared_ptr<UIView> statefulTableViewControllerViewForLoadMoreWithError(
      ZuStatefulTableViewController& /*list*/, const std::optional<NSError>& /*error*/) {
    return nullptr;
  }
};

class ZuStatefulTableViewController : public UITableViewController {
 public:
  enum class State { InitialLoading, Idle, Loading, LoadingMore };
  // Points from the end of the content at which scrolling starts loading more.
  static constexpr CGFloat kLoadMoreDistance = 44;

  using UITableViewController::UITableViewController;

  State statefulState() const { return state_; }
  void setStatefulState(State state) { state_ = state; }
  bool canPullToRefresh() const { return canPullToRefresh_; }
  void setCanPullToRefresh(bool can) { canPullToRefresh_ = can; }
  bool canLoadMore() const { return canLoadMore_; }
  void setCanLoadMore(bool can) { canLoadMore_ = can; }

  std::shared_ptr<ZuStatefulTableViewControllerDelegate> statefulDelegate() const { return statefulDelegate_.lock(); }
  void setStatefulDelegate(std::weak_ptr<ZuStatefulTableViewControllerDelegate> delegate) {
    statefulDelegate_ = std::move(delegate);
  }

  // While idle and allowed to load more: asks the delegate, and when it
  // agrees, enters LoadingMore and shows its loading view.
  void triggerLoadMore();
  // Back to idle; the delegate's error view stays under the list when asked
  // and there was an error, else the footer goes.
  void setHasFinishedLoadingMoreWithErrorShowErrorView(const std::optional<NSError>& error, bool showErrorView);

  // Called once, before the view loads; subclasses extend it to set up their
  // state. (It cannot run in the constructor, which does not reach a
  // subclass's override.)
  virtual void onInit() {}

  void loadView() override;
  // Scrolling to the end triggers loading more.
  void scrollViewDidScroll(UIScrollView& scrollView) override;

 private:
  State state_ = State::InitialLoading;
  bool canPullToRefresh_ = false;
  bool canLoadMore_ = false;
  bool initialised_ = false;
  std::weak_ptr<ZuStatefulTableViewControllerDelegate> statefulDelegate_;
};
