#pragma once
// ZuDocumentWebNavigation: the navigation delegate of a document screen's
// web views. A navigation the view starts itself (loading the element's
// content) is allowed, as is one to "file:///"; any other is handed to
// `onOpen` and, when that opened it, cancelled in the element. When a page
// has loaded, its placeholders (spinner and loading text) go, the view and
// its unit take the page's height, and `onLoaded` lays the pages out again.
//
//   auto navigation = std::make_shared<ZuDocumentWebNavigation>(
//       [](const std::string& url) { return open(url); }, [] { relayout(); });
//   webView->setNavigationDelegate(navigation);
//
// Main thread only.

#include <functional>
#include <string>

#include "platform/uikit/WKWebView.h"

class ZuDocumentWebNavigation : public WKNavigationDelegate {
 public:
  // `onOpen` says whether it opened the address.
  ZuDocumentWebNavigation(std::function<bool(const std::string& url)> onOpen, std::function<void()> onLoaded)
      : onOpen_(std::move(onOpen)), onLoaded_(std::move(onLoaded)) {}

  void webViewDecidePolicyForNavigationActionDecisionHandler(
      WKWebView& webView, const WKNavigationAction& action,
      const std::function<void(WKNavigationActionPolicy)>& decisionHandler) override;
  void webViewDidFinishNavigation(WKWebView& webView) override;

 private:
  std::function<bool(const std::string& url)> onOpen_;
  std::function<void()> onLoaded_;
};
