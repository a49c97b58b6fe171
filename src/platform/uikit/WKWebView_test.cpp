/*
 * Takes one web view through an allowed HTML load, a refused link tap and an allowed address load,
 * with a recorder as its delegate. Decisions and finishes go into one list, so their order is
 * checked as well. The calls to runUntilIdle() separate what a load does at once from what it does
 * in a later turn.
 */
#include "platform/uikit/WKWebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UILabel.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Allows what it is told to and writes down what it heard.
class WebNavigationRecorder : public WKNavigationDelegate {
 public:
  void webViewDecidePolicyForNavigationActionDecisionHandler(
      WKWebView&, const WKNavigationAction& action,
      const std::function<void(WKNavigationActionPolicy)>& decisionHandler) override {
    heard.push_back("decide " + std::to_string(static_cast<int>(action.navigationType)) + " " + action.url);
    decisionHandler(allow ? WKNavigationActionPolicy::kAllow : WKNavigationActionPolicy::kCancel);
    // This matters most when allow is false: the late permission must not undo the cancel.
    decisionHandler(WKNavigationActionPolicy::kAllow);   // a second answer counts for nothing
  }
  void webViewDidFinishNavigation(WKWebView& webView) override {
    // The count shows what the delegate finds in the view: 0 for the first page, because its label
    // is added only after this call.
    heard.push_back("finish " + std::to_string(webView.subviews().size()));
  }
  bool allow = true;
  std::vector<std::string> heard;
};

TEST(WKWebViewTest, LoadsWhatTheDelegateAllowsAndFinishesInALaterTurn) {
  ZuTaskEnvironment env;
  auto web = std::make_shared<WKWebView>(CGRect{0, 0, 320, 1});
  auto recorder = std::make_shared<WebNavigationRecorder>();
  web->setNavigationDelegate(recorder);
  web->setContentHeightTitle(240, "News");
  web->loadHTMLStringBaseURL("<style type='text/css'>body { margin: 0; }</style><p>Hello <b>all</b></p>", std::nullopt);
  EXPECT_TRUE(web->isLoading());
  // The frame's own height of 1 is returned, not the 240 set above.
  EXPECT_EQ(web->sizeThatFits({0, 0}).height, 1) << "nothing loaded yet";
  env.runUntilIdle();
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"decide -1 about:blank", "finish 0"}));
  EXPECT_FALSE(web->URL());
  EXPECT_EQ(web->title(), "News");
  EXPECT_EQ(web->sizeThatFits({0, 0}).height, 240);
  ASSERT_EQ(web->subviews().size(), 1u);
  EXPECT_EQ(std::static_pointer_cast<UILabel>(web->subviews().front())->text(), "Hello all");

  recorder->allow = false;
  web->tapLinkWithURL("https://example.org/");
  env.runUntilIdle();
  EXPECT_EQ(recorder->heard.back(), "decide 0 https://example.org/");
  // The first page had no base address, so the URL was empty before the tap and has to stay so.
  EXPECT_FALSE(web->URL()) << "a cancelled navigation loads nothing";
  recorder->allow = true;
  web->loadRequest("https://example.org/");
  env.runUntilIdle();
  EXPECT_EQ(web->URL(), "https://example.org/");
  // Loading an address also clears the HTML text kept from the first page.
  EXPECT_FALSE(web->htmlString());
}

}  // namespace
