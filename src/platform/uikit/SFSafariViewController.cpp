#include "platform/uikit/SFSafariViewController.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/internal/ZuPresentedBar.h"

namespace {

// The address as the bar shows it: without its scheme.
std::string shownAddress(const std::string& url) {
  const auto scheme = url.find("://");
  return scheme == std::string::npos ? url : url.substr(scheme + 3);
}

}  // namespace

void SFSafariViewController::loadView() {
  const CGRect bounds = UIScreen::mainScreen()->bounds();
  auto root = std::make_shared<UIView>(bounds);
  root->setBackgroundColor(UIColor::whiteColor());
  auto done = std::make_shared<UIBarButtonItem>("Done", UIBarButtonItemStyle::Done);
  done->setTargetAction(std::static_pointer_cast<SFSafariViewController>(shared_from_this()),
                        &SFSafariViewController::finish);
  ZuPresentedBar::addToViewWithTitleItems(*root, shownAddress(url_), done, nullptr);
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
  // Halfway between the top of the content and the bottom of the screen, so the bar does not
  // count.
  spinner->setCenter({bounds.width() / 2, (ZuPresentedBar::kContentTop + bounds.height()) / 2});
  spinner->startAnimating();
  root->addSubview(spinner);
  setView(std::move(root));
}

void SFSafariViewController::finish() {
  // Keeps the browser alive until the delegate has been called, even if dismissal drops the last
  // other reference.
  auto self = shared_from_this();
  if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimatedCompletion(true, nullptr);
  if (auto delegate = delegate_.lock()) delegate->safariViewControllerDidFinish(*this);
}
