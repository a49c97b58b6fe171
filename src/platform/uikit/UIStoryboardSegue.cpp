/*
 * Performing a segue looks for the source's container at that moment, not when the segue is built.
 * SlidingTop without a sliding container and Show without a navigation controller both fall
 * through to presenting, which is also the direct path of the other two kinds. Any navigation
 * controller around the destination is already in place by then.
 */
#include "platform/uikit/UIStoryboardSegue.h"

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISlidingViewController.h"

UIStoryboardSegue::UIStoryboardSegue(std::string identifier, std::shared_ptr<UIViewController> source,
                                     std::shared_ptr<UIViewController> destination, UIStoryboardSegueKind kind)
    : identifier_(std::move(identifier)),
      source_(std::move(source)),
      destination_(std::move(destination)),
      kind_(kind) {}

void UIStoryboardSegue::perform() {
  if (kind_ == UIStoryboardSegueKind::SlidingTop) {
    if (auto sliding = UISlidingViewController::slidingViewControllerOf(*source_)) {
      return sliding->setTopViewController(destination_);
    }
  }
  if (kind_ == UIStoryboardSegueKind::Show) {
    if (auto navigation = source_->navigationController()) {
      return navigation->pushViewControllerAnimated(destination_, true);
    }
  }
  source_->presentViewControllerAnimatedCompletion(destination_, true, nullptr);
}
