#pragma once
// ZuDocumentWebUnit: the web form of a URL element ("ViewMode" "1") on a
// document page: a web view as wide as the unit. With "Html" it shows that
// text under the document's style sheet, 1 point high until the page has
// loaded; without it (or while the screen shows its one web page) it loads
// the "Url" target and shows "DVPageLoading" with a spinner, 50 points
// high. The screen decides the view's navigations and gives it, and the
// unit, the page's height once loaded (ZuDocumentUnitContext::addWebView).
//
// With "Readability" on (the default) and the screen not in its web mode,
// the target is read through the edition's readability service (the
// bundle's "ReadabilityServiceAddress", then "/m?url=" and the target
// percent-encoded), which does not scroll; an edition without one loads
// the target itself.
//
//   auto web = std::make_shared<ZuDocumentWebUnit>(*element, *screen, 320);
//
// Main thread only.

#include <memory>

#include "documents/screen/ZuDocumentElementUnit.h"

class WKWebView;

class ZuDocumentWebUnit : public ZuDocumentElementUnit {
 public:
  ZuDocumentWebUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width);

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }
  const std::shared_ptr<WKWebView>& webView() const { return webView_; }

 private:
  std::shared_ptr<WKWebView> webView_;
};
