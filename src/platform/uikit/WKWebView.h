#pragma once
// WKWebView: a view that shows a web page. A headless process loads
// nothing from the network: the view records what it was asked to load,
// lets its navigation delegate decide each navigation, and finishes loading
// in a later turn of the main loop with the content height and title that
// tests may set first; it then shows the page's address, or the text of
// the HTML it was given, as a plain line. A person's tap on a link is
// tapLinkWithURL().
//
//   auto web = std::make_shared<WKWebView>(CGRect{0, 0, 320, 1});
//   web->setNavigationDelegate(screen);
//   web->loadRequest("https://example.org/news");   // the delegate decides, then it loads
//   env.runUntilIdle();                               // ... and hears webViewDidFinishNavigation
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIView.h"

class UILabel;
class WKWebView;

// What started a navigation, numbered as the platform numbers them.
enum class WKNavigationType : int {
  kLinkActivated = 0,
  kFormSubmitted = 1,
  kBackForward = 2,
  kReload = 3,
  kFormResubmitted = 4,
  kOther = -1,
};

enum class WKNavigationActionPolicy { kCancel, kAllow };

struct WKNavigationAction {
  WKNavigationType navigationType = WKNavigationType::kOther;
  // The address asked for; "about:blank" for an HTML text without a base address.
  std::string url;
};

class WKNavigationDelegate {
 public:
  virtual ~WKNavigationDelegate() = default;
  // Decides a navigation; the handler is called once. Allowed by default.
  virtual void webViewDecidePolicyForNavigationActionDecisionHandler(
      WKWebView& /*webView*/, const WKNavigationAction& /*action*/,
      const std::function<void(WKNavigationActionPolicy)>& decisionHandler) {
    decisionHandler(WKNavigationActionPolicy::kAllow);
  }
  // The page has loaded.
  virtual void webViewDidFinishNavigation(WKWebView& /*webView*/) {}
};

class WKWebView : public UIView {
 public:
  // The content height of a page whose tests set none.
  static constexpr CGFloat kDefaultContentHeight = 60;

  explicit WKWebView(CGRect frame);

  // Loads the address, once the delegate allows it (a navigation of type
  // other).
  void loadRequest(const std::string& url);
  // Loads the HTML text, once the delegate allows it.
  void loadHTMLStringBaseURL(const std::string& html, const std::optional<std::string>& baseURL);
  // A person's tap on a link of the page: a navigation of type link
  // activated, loaded when the delegate allows it.
  void tapLinkWithURL(const std::string& url);

  // The address last loaded; none before the first load or for HTML
  // without a base address.
  const std::optional<std::string>& URL() const { return url_; }
  // The HTML text last loaded; none for an address.
  const std::optional<std::string>& htmlString() const { return htmlString_; }
  // The page's title once loaded.
  const std::string& title() const { return title_; }
  bool isLoading() const { return loading_; }

  void setNavigationDelegate(std::weak_ptr<WKNavigationDelegate> delegate) { delegate_ = std::move(delegate); }
  bool scrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  // What the next pages loaded measure and are titled.
  void setContentHeightTitle(CGFloat contentHeight, std::string title) {
    contentHeight_ = contentHeight;
    pageTitle_ = std::move(title);
  }

  // The loaded page's width by its content height; the view's own size
  // while nothing has loaded.
  CGSize sizeThatFits(CGSize size) const override;

 protected:
  std::string debugAttributes() const override;

 private:
  // Asks the delegate, then loads: the page finishes in a later turn.
  void navigate(WKNavigationAction action, std::optional<std::string> html);
  void finishLoading();

  std::weak_ptr<WKNavigationDelegate> delegate_;
  std::optional<std::string> url_;
  std::optional<std::string> htmlString_;
  std::string title_;
  std::string pageTitle_;
  CGFloat contentHeight_ = kDefaultContentHeight;
  bool loading_ = false;
  bool loaded_ = false;
  bool scrollEnabled_ = true;
  std::shared_ptr<UILabel> content_;
};
