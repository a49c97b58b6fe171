#pragma once
// ZuLoadingView: covers a screen, or a part of it, while content loads.
//
// The small form is a spinner on the default background; made with a zero
// frame, its background follows the view's size through constraints. The
// full-screen form shows the launch image with a spinner, or with a progress
// ring and its percentage. Both start hidden: the caller adds the view and
// calls show() and hide(); while shown, the full-screen form keeps its
// screen's navigation bar hidden.
//
//   auto loading = ZuLoadingView::loadingViewWithFrame(view()->bounds());
//   view()->addSubview(loading);
//   loading->show();
//   ...
//   loading->hide();
//
//   auto splash = ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(bounds, screen, true);
//   splash->setProgress(0.426f);     // from any thread; the ring shows 43% soon after on the main loop

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIInterfaceOrientation.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/ZuCircularProgressView.h"

class ZuLoadingView : public UIView {
 public:
  // The small form; showProgress and loadingDescription are not shown.
  ZuLoadingView(CGRect frame, bool showProgress, const std::string& loadingDescription, CGFloat offsetY);
  // The full-screen form: the progress ring, or a spinner without progress.
  // The screen, when given, is held weakly.
  ZuLoadingView(CGRect frame, const std::shared_ptr<UIViewController>& viewController, bool showProgress);

  static std::shared_ptr<ZuLoadingView> loadingViewWithFrame(CGRect frame);
  // The spinner moved down by offsetY.
  static std::shared_ptr<ZuLoadingView> loadingViewWithFrameActivityIndicatorOffsetY(CGRect frame, CGFloat offsetY);
  static std::shared_ptr<ZuLoadingView> loadingViewWithFrameShowProgress(CGRect frame, bool showProgress);
  static std::shared_ptr<ZuLoadingView> loadingViewWithFrameLoadingDescription(CGRect frame,
                                                                               const std::string& loadingDescription);
  static std::shared_ptr<ZuLoadingView> fullScreenLoadingViewWithFrameViewControllerShowProgress(
      CGRect frame, const std::shared_ptr<UIViewController>& viewController, bool showProgress);

  // Brings the view to the front of its superview and shows it; hides the
  // screen's navigation bar unless it was hidden already when the view was
  // made.
  void show();
  // Hides the view and shows that navigation bar again.
  void hide();

  // The full-screen form's spinner; nothing for the other forms.
  void showLoadingIndicator();
  void hideLoadingIndicator();
  // The text is not shown; the flag hides or shows the spinner.
  void setLoadingViewTextHideLoadingIndicator(const std::string& text, bool hideLoadingIndicator);

  // Stores the progress, at most 1, and its text ("%.0f%%" of progress × 100)
  // and hands the display update to the main run loop. Safe from any thread;
  // the ring shows the value stored last.
  void setProgress(float progress);
  // Queues the display update on the main run loop.
  void updateProgress();

  // The name of the bundle's launch image ("UILaunchImages") whose size
  // matches this view in that orientation, or none.
  std::optional<std::string> splashImageNameForOrientation(UIInterfaceOrientation orientation) const;
  // The same for a view of that size.
  static std::optional<std::string> splashImageNameForSizeOrientation(CGSize size,
                                                                      UIInterfaceOrientation orientation);

 private:
  // Runs on the main loop: shows the stored progress.
  void showStoredProgress();
  // The screen's navigation controller when the bar is ours to hide and show.
  std::shared_ptr<UINavigationController> navigationControllerToManage() const;

  std::shared_ptr<UIImageView> loadingBackground_;
  std::shared_ptr<UIActivityIndicatorView> loadingActivityIndicator_;
  std::weak_ptr<UIViewController> viewController_;
  std::shared_ptr<ZuCircularProgressView> progressView_;
  std::shared_ptr<UILabel> progressViewLabel_;
  mutable std::mutex progressMutex_;
  float progress_ = 0;
  std::string progressString_;
  bool navigationBarIsInitiallyHidden_ = false;
};
