/*
 * Loads one address in a web view and decides, for each navigation the page asks for, whether it
 * loads in place or opens in a new viewer. The web view talks to a small delegate object, which
 * passes its calls on to the screen through a weak pointer. Each question about a navigation gets
 * exactly one answer.
 */
#include "documents/media/ZuDocumentWebViewer.h"

#include "platform/uikit/UINavigationController.h"

// Forwards the web view's calls to the screen while it lives.
class ZuDocumentWebViewer::Navigation : public WKNavigationDelegate {
 public:
  // Held weakly because the screen owns this object: a strong pointer back would keep both alive
  // for good.
  explicit Navigation(std::weak_ptr<ZuDocumentWebViewer> screen) : screen_(std::move(screen)) {}

  void webViewDecidePolicyForNavigationActionDecisionHandler(
      WKWebView& webView, const WKNavigationAction& action,
      const std::function<void(WKNavigationActionPolicy)>& decisionHandler) override {
    if (auto screen = screen_.lock()) {
      screen->webViewDecidePolicyForNavigationActionDecisionHandler(webView, action, decisionHandler);
    } else {
      // WebKit expects the handler to be called for every question, so a screen that is gone still
      // answers, with a refusal.
      decisionHandler(WKNavigationActionPolicy::kCancel);
    }
  }
  void webViewDidFinishNavigation(WKWebView& webView) override {
    if (auto screen = screen_.lock()) screen->webViewDidFinishNavigation(webView);
  }

 private:
  std::weak_ptr<ZuDocumentWebViewer> screen_;
};

ZuDocumentWebViewer::ZuDocumentWebViewer() = default;
ZuDocumentWebViewer::~ZuDocumentWebViewer() = default;

void ZuDocumentWebViewer::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // shared_from_this() needs a shared owner, which does not exist yet in the constructor, so the
  // delegate is made here. It is set before loadRequest so that it hears the first load too.
  navigation_ = std::make_shared<Navigation>(std::static_pointer_cast<ZuDocumentWebViewer>(shared_from_this()));
  webView_ = std::make_shared<WKWebView>(CGRect{{0, 0}, view()->frame().size});
  webView_->setNavigationDelegate(navigation_);
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight |
                                UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  webView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  view()->addSubview(webView_);
  webView_->loadRequest(webUrl_);
}

void ZuDocumentWebViewer::webViewDecidePolicyForNavigationActionDecisionHandler(
    WKWebView& /*webView*/, const WKNavigationAction& action,
    const std::function<void(WKNavigationActionPolicy)>& decisionHandler) {
  switch (action.navigationType) {
    // The viewer's own loadRequest arrives as kOther. If that were not allowed, the first page
    // would be cancelled and pushed as another viewer, and so on.
    case WKNavigationType::kOther:
    case WKNavigationType::kFormSubmitted:
    case WKNavigationType::kFormResubmitted:
      decisionHandler(WKNavigationActionPolicy::kAllow);
      return;
    default:
      break;
  }
  if (action.url == "file:///") {
    decisionHandler(WKNavigationActionPolicy::kAllow);
    return;
  }
  // Without a navigation controller nothing opens, and the navigation is still cancelled below.
  if (auto navigation = navigationController()) {
    auto deeper = std::make_shared<ZuDocumentWebViewer>();
    deeper->setWebUrl(action.url);
    navigation->pushViewControllerAnimated(deeper, true);
  }
  decisionHandler(WKNavigationActionPolicy::kCancel);
}

void ZuDocumentWebViewer::webViewDidFinishNavigation(WKWebView& webView) { setTitle(webView.title()); }
