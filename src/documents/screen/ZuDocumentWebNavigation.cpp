/*
 * Decides where a web view's links go and, after a page has loaded, fits the view and its unit to
 * the page before asking for a new layout.
 */
#include "documents/screen/ZuDocumentWebNavigation.h"

#include <memory>
#include <vector>

#include "documents/screen/ZuDocumentTopicSubview.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"

void ZuDocumentWebNavigation::webViewDecidePolicyForNavigationActionDecisionHandler(
    WKWebView& /*webView*/, const WKNavigationAction& action,
    const std::function<void(WKNavigationActionPolicy)>& decisionHandler) {
  // Without onOpen_, or when it returns false, the view follows the link itself.
  const bool elsewhere = action.navigationType != WKNavigationType::kOther && action.url != "file:///";
  decisionHandler(elsewhere && onOpen_ && onOpen_(action.url) ? WKNavigationActionPolicy::kCancel
                                                               : WKNavigationActionPolicy::kAllow);
}

void ZuDocumentWebNavigation::webViewDidFinishNavigation(WKWebView& webView) {
  // A copy, since removing a child changes the view's own list.
  const std::vector<std::shared_ptr<UIView>> children = webView.subviews();
  for (const auto& child : children) {
    if (std::dynamic_pointer_cast<UIActivityIndicatorView>(child) || std::dynamic_pointer_cast<UILabel>(child)) {
      child->removeFromSuperview();
    }
  }
  CGRect frame = webView.frame();
  // Cut to 1 point before measuring, so the placeholder height, such as 50, is not the starting
  // point of the fit.
  frame.size.height = 1;
  webView.setFrame(frame);
  frame.size.height = webView.sizeThatFits({0, 0}).height;
  webView.setFrame(frame);
  if (auto unit = std::dynamic_pointer_cast<ZuDocumentTopicSubview>(webView.superview())) {
    unit->setHeight(frame.height());
    if (onLoaded_) onLoaded_();
  }
}
