/*
 * Plays through page loads without fetching anything. The public load calls meet in navigate(),
 * which wraps the load in a closure and hands it to the delegate as the decision handler, or runs
 * it at once when there is no delegate. An allowed load records the address and HTML and queues
 * finishLoading() on the main run loop, which sets the title, tells the delegate and then adds a
 * label with the text. The view must be owned by a shared_ptr, since navigate() calls
 * shared_from_this().
 */
#include "platform/uikit/WKWebView.h"

#include <cctype>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {

// The text a page shows: the HTML without its style blocks and tags, its
// white space run together.
std::string visibleTextOfHtml(const std::string& html) {
  std::string text;
  bool inTag = false;
  // Starting as true drops leading white space in the same way as a repeated blank.
  bool spaced = true;
  for (std::size_t at = 0; at < html.size(); ++at) {
    if (!inTag && html.compare(at, 6, "<style") == 0) {
      const auto end = html.find("</style>", at);
      if (end == std::string::npos) break;
      // "</style>" has 8 characters; 7 are added here and the loop's own step adds the last.
      at = end + 7;
      continue;
    }
    const char c = html[at];
    if (c == '<') inTag = true;
    if (inTag) {
      if (c == '>') inTag = false;
      continue;
    }
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (space && spaced) continue;
    text += space ? ' ' : c;
    spaced = space;
  }
  // Runs are already joined, so at most one blank is left to remove.
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

WKWebView::WKWebView(CGRect frame) : UIView(frame) {}

void WKWebView::loadRequest(const std::string& url) { navigate({WKNavigationType::kOther, url}, std::nullopt); }

void WKWebView::loadHTMLStringBaseURL(const std::string& html, const std::optional<std::string>& baseURL) {
  navigate({WKNavigationType::kOther, baseURL.value_or("about:blank")}, html);
}

void WKWebView::tapLinkWithURL(const std::string& url) {
  navigate({WKNavigationType::kLinkActivated, url}, std::nullopt);
}

void WKWebView::navigate(WKNavigationAction action, std::optional<std::string> html) {
  auto self = std::static_pointer_cast<WKWebView>(shared_from_this());
  // The weak pointer lets a delegate hold on to the handler without keeping the view alive, and an
  // answer after the view has gone does nothing.
  auto load = [weak = std::weak_ptr<WKWebView>(self), action, html = std::move(html),
               decided = false](WKNavigationActionPolicy policy) mutable {
    auto view = weak.lock();
    if (!view || decided) return;
    decided = true;
    if (policy != WKNavigationActionPolicy::kAllow) return;
    view->htmlString_ = html;
    // "about:blank" counts as no address only together with HTML; a plain request for it keeps it
    // as the URL.
    view->url_ = html && action.url == "about:blank" ? std::nullopt : std::optional<std::string>(action.url);
    view->loading_ = true;
    view->loaded_ = false;
    NSRunLoop::mainRunLoop()->performAfterDelay<WKWebView>(view, ZuDuration::zero(),
                                                           [](WKWebView& loaded) { loaded.finishLoading(); });
  };
  if (auto delegate = delegate_.lock()) {
    delegate->webViewDecidePolicyForNavigationActionDecisionHandler(*this, action, load);
  } else {
    load(WKNavigationActionPolicy::kAllow);
  }
}

void WKWebView::finishLoading() {
  // When two loads are allowed before either finishes, the first queued call finishes with the
  // newer page and the second stops here.
  if (!loading_) return;
  loading_ = false;
  loaded_ = true;
  title_ = pageTitle_;
  if (content_) content_->removeFromSuperview();
  if (auto delegate = delegate_.lock()) delegate->webViewDidFinishNavigation(*this);
  // Shown after the delegate has tidied the view, which keeps the page.
  content_ = std::make_shared<UILabel>(CGRect{15, 0, bounds().width() - 30, 22});
  content_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 15));
  content_->setTextColor(UIColor::darkGrayColor());
  content_->setText(htmlString_ ? visibleTextOfHtml(*htmlString_) : url_.value_or(""));
  addSubview(content_);
}

CGSize WKWebView::sizeThatFits(CGSize /*size*/) const {
  // A new load clears loaded_, so until it finishes the view's present size is the answer again,
  // even after an earlier page.
  if (!loaded_) return bounds().size;
  return {bounds().width(), contentHeight_};
}

std::string WKWebView::debugAttributes() const {
  return UIView::debugAttributes() + " url=" + url_.value_or("") + (loading_ ? " loading" : "");
}
