#pragma once
// ZuDocumentWebViewer: a screen that shows one web address and takes the
// page's title as its own. A link followed on the page opens one level
// deeper, in a new viewer pushed on the same navigation stack, so Back
// returns to the page before; only "file:///" loads in place.
//
//   auto web = std::make_shared<ZuDocumentWebViewer>();
//   web->setWebUrl("https://example.org");
//   navigation->pushViewControllerAnimated(web, true);
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/WKWebView.h"
#include "ui/ZuViewController.h"

class ZuDocumentWebViewer : public ZuViewController {
 public:
  ZuDocumentWebViewer();
  ~ZuDocumentWebViewer() override;

  // Before the screen loads.
  void setWebUrl(std::string webUrl) { webUrl_ = std::move(webUrl); }
  const std::string& webUrl() const { return webUrl_; }

  void viewDidLoad() override;

  // The navigation delegate's two calls.
  void webViewDecidePolicyForNavigationActionDecisionHandler(
      WKWebView& webView, const WKNavigationAction& action,
      const std::function<void(WKNavigationActionPolicy)>& decisionHandler);
  void webViewDidFinishNavigation(WKWebView& webView);

  // Made when the view loads.
  const std::shared_ptr<WKWebView>& webView() const { return webView_; }

 private:
  class Navigation;

  std::string webUrl_;
  std::shared_ptr<WKWebView> webView_;
  std::shared_ptr<Navigation> navigation_;
};
