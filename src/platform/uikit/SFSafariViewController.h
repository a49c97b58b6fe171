#pragma once
// SFSafariViewController: the in-app browser, a screen that shows one web
// page. A headless process loads nothing of the page: its bar shows the
// page's address and Done, the page a spinner, as while the page loads. The
// user's Done is finish(), which dismisses the browser and tells its
// delegate.
//
//   auto browser = std::make_shared<SFSafariViewController>("https://pay.example/p/1");
//   browser->setDelegate(manager);
//   screen->presentViewControllerAnimatedCompletion(browser, true, nullptr);

#include <memory>
#include <string>

#include "platform/uikit/UIViewController.h"

class SFSafariViewController;

class SFSafariViewControllerDelegate {
 public:
  virtual ~SFSafariViewControllerDelegate() = default;
  // The user closed the browser with Done.
  virtual void safariViewControllerDidFinish(SFSafariViewController& /*controller*/) {}
};

class SFSafariViewController : public UIViewController {
 public:
  explicit SFSafariViewController(std::string url) : url_(std::move(url)) {}

  const std::string& URL() const { return url_; }
  void setDelegate(std::weak_ptr<SFSafariViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The user's Done: the browser goes and the delegate hears it.
  void finish();

  void loadView() override;

 private:
  std::string url_;
  std::weak_ptr<SFSafariViewControllerDelegate> delegate_;
};
