/*
 * Moves a list between idle and loading more. Scrolling near the end asks the delegate, an
 * agreeing answer enters LoadingMore and puts the delegate's view in the footer, and the finishing
 * call returns to idle. The state starts as InitialLoading, so no load begins until it is set to
 * Idle.
 */
#include "ui/ZuStatefulTableViewController.h"

void ZuStatefulTableViewController::loadView() {
  if (!initialised_) {
    // Set before the call, so a loadView() reached from onInit() does not run it twice.
    initialised_ = true;
    onInit();
  }
  UITableViewController::loadView();
}

void ZuStatefulTableViewController::triggerLoadMore() {
  if (!canLoadMore_ || state_ != State::Idle) return;
  auto delegate = statefulDelegate();
  // The delegate may keep the completion for later; a weak pointer lets the list go meanwhile.
  std::weak_ptr<ZuStatefulTableViewController> weak =
      std::static_pointer_cast<ZuStatefulTableViewController>(shared_from_this());
  auto begin = [weak](bool agreed) {
    auto self = weak.lock();
    // The state stays Idle until an answer comes, so scrolling can ask several times; only the
    // first agreeing answer gets past this check.
    if (!self || !agreed || self->state_ != State::Idle) return;
    self->state_ = State::LoadingMore;
    auto delegate = self->statefulDelegate();
    auto footer =
        delegate ? delegate->statefulTableViewControllerViewForLoadMoreWithError(*self, std::nullopt) : nullptr;
    self->tableView()->setTableFooterView(footer);
  };
  if (delegate) {
    delegate->statefulTableViewControllerShouldBeginLoadingMoreCompletion(*this, begin);
  } else {
    begin(true);
  }
}

void ZuStatefulTableViewController::setHasFinishedLoadingMoreWithErrorShowErrorView(const std::optional<NSError>& error,
                                                                                    bool showErrorView) {
  state_ = State::Idle;
  auto delegate = statefulDelegate();
  std::shared_ptr<UIView> footer;
  if (error && showErrorView && delegate) {
    footer = delegate->statefulTableViewControllerViewForLoadMoreWithError(*this, error);
  }
  tableView()->setTableFooterView(footer);
}

void ZuStatefulTableViewController::scrollViewDidScroll(UIScrollView& scrollView) {
  const CGFloat end = scrollView.contentSize().height + scrollView.contentInset().bottom;
  // With content 1000 high, no inset and bounds 400 high, loading starts from offset 556.
  if (scrollView.contentOffset().y + scrollView.bounds().height() >= end - kLoadMoreDistance) triggerLoadMore();
}
