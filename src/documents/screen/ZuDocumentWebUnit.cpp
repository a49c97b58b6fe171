/*
 * Shows a web element in a page unit and starts its load from the constructor. The view is handed
 * to the screen first and then given either the element's HTML under a generated style sheet or a
 * request for the target address. The unit takes over the view's starting frame, which only holds
 * until the loaded page is measured.
 */
#include "documents/screen/ZuDocumentWebUnit.h"

#include <string>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "documents/screen/ZuDocumentUrlUnit.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/WKWebView.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kWebLoadingHeight = 50;

// The document's look for a web form's HTML, for pages `pageWidth` wide.
std::string webStyleSheet(CGFloat pageWidth) {
  // Picks the tablet or the phone size and drops any fraction: px(19, 15) gives "19" or "15".
  const auto px = [](CGFloat tablet, CGFloat phone) {
    return std::to_string(static_cast<int>(ZuDocumentIdiom::tabletOr(tablet, phone)));
  };
  return "<style type='text/css'>header, body { margin: 0 15px; padding: 0; font-weight: 300; font-family: "
         "'HelveticaNeue-Light', 'Helvetica Neue Light', 'Helvetica Neue'; font-size: " +
         px(19, 15) +
         "px; color: black; line-height: 25px; } h1, h2, h3, h4, h5, h6 { color: black; font-weight: 300; "
         "font-family: 'HelveticaNeue-Medium', 'Helvetica Neue Medium'; } h1 { font-size: " +
         px(24, 20) + "px; } h2 { font-size: " + px(20, 16) + "px; } h3 { font-size: " + px(19, 15) +
         "px; } h4 { font-size: " + px(16, 12) + "px; color: #aaa; } img { max-width: " +
         std::to_string(static_cast<int>(pageWidth - 30)) + "; width: auto; height: auto; } a { color: black; }</style>";
}

}  // namespace

ZuDocumentWebUnit::ZuDocumentWebUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width)
    : ZuDocumentElementUnit(element, {0, 0, width, 1}, element.visibilityExpressions()) {
  std::string target = ZuDocumentUrlUnit::targetOfElementContext(element, context);
  const std::string html =
      context.getTranslatedElementTextFromTextWithCommands(element.getDocumentPropertyValueWithDocumentPropertyCode("Html"));
  const auto readabilityText = element.getDocumentPropertyValueWithDocumentPropertyCode("Readability");
  const bool webMode = context.webViewWebMode();
  // Only these two exact texts turn it off; "False" or "no" leaves it on.
  const bool readability = readabilityText != "false" && readabilityText != "0" && !webMode;
  const auto readabilityService = ZuVapraSettings::bundleString("ReadabilityServiceAddress");
  const bool readable = readability && readabilityService && !readabilityService->empty();
  webView_ = std::make_shared<WKWebView>(CGRect{0, 0, width, 1});
  if (webMode) webView_->setContentMode(UIViewContentMode::ScaleToFill);
  // An element with HTML goes through this too: the target then plays no part, but the view still
  // does not scroll.
  webView_->setScrollEnabled(!readable);
  // The encoding keeps the target one query value: in "a?b=1&c=2" a bare "&c=2" would be read as a
  // parameter of the service.
  if (readable) target = *readabilityService + "/m?url=" + NSString::percentEncodedQueryValue(target);
  // Comes before the load calls below, so the screen already knows the view when its first
  // navigation starts.
  context.addWebView(*webView_);
  if (html.empty() || webMode) {
    webView_->setFrame({0, 0, width, kWebLoadingHeight});
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    spinner->setFrame({15, 15, 20, 20});
    spinner->setHidesWhenStopped(true);
    spinner->startAnimating();
    // Starts 15 points after the spinner's right edge (15 + 20 + 15 = 50) and ends 15 before the
    // view's: at width 320 it is 255 wide and stops at 305.
    auto loading = std::make_shared<UILabel>(CGRect{50, 15, width - 65, 20});
    loading->setText(ZuVapraSettings::localizedString("DVPageLoading"));
    loading->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
    loading->setTextColor(context.textColor());
    webView_->addSubview(spinner);
    webView_->addSubview(loading);
    webView_->loadRequest(target);
  } else {
    webView_->setBackgroundColor(UIColor::clearColor());
    webView_->setOpaque(false);
    webView_->loadHTMLStringBaseURL(webStyleSheet(width) + html, std::nullopt);
  }
  setFrame(webView_->frame());
  addSubview(webView_);
}
