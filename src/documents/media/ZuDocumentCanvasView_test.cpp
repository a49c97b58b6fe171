/*
 * Exercises the canvas view from its data format up to the full-screen editor: splitting bytes
 * into pages, drawing and resetting in place, editing the last page of several, and loading a page
 * over HTTP. The fixture puts the canvas in a host controller inside a navigation controller and a
 * visible window, so the driver can drag, tap and go back as a person would. Reports from the
 * canvas are appended to one string, which shows their number and order as well as their content.
 * Pending work runs when a test advances the task environment.
 */
#include "documents/media/ZuDocumentCanvasView.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/SignatureView.h"
#include "documents/media/ZuDocumentCanvasViewController.h"
#include "platform/uikit/UIGraphicsImageContext.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes pagePicture(CGFloat width, CGFloat height) {
  UIGraphicsImageContext context({width, height}, true, 1);
  return UIImagePNGRepresentation(*context.imageFromCurrentImageContext());
}

// The container of the pages: the tag, the count and each page behind its length.
Bytes container(const std::vector<Bytes>& pages, const char* tag = "IMGLIST") {
  // Three digits and the terminator fill the four bytes, so counts up to 999 fit. The pages "abc"
  // and "de" become IMGLIST00200000003abc00000002de.
  char count[4];
  std::snprintf(count, sizeof count, "%03zu", pages.size());
  Bytes data = bytesOf(std::string(tag) + count);
  for (const Bytes& page : pages) {
    char length[9];
    std::snprintf(length, sizeof length, "%08zu", page.size());
    // Copies the eight digits and leaves out the terminator, which would otherwise shift the page
    // bytes by one.
    data.insert(data.end(), length, length + 8);
    data.insert(data.end(), page.begin(), page.end());
  }
  return data;
}

TEST(ZuDocumentCanvasViewPagesTest, TheContainerGivesItsPagesAndAnythingElseIsOnePage) {
  struct Case {
    const char* name;
    std::optional<Bytes> data;
    std::vector<std::size_t> pageSizes;
  };
  // The rows mix the case of the tag, which must not matter. Six bytes are one short of the
  // seven-letter tag and give no page, while seven bytes without the tag are a page of their own.
  // In the last row the second page claims 9 bytes with only 2 left, so just the 2-byte page
  // before it counts.
  const Case cases[] = {
      {"two pages, tag in capitals", container({bytesOf("abc"), bytesOf("de")}), {3, 2}},
      {"count 0", bytesOf("imglist000"), {}},
      {"six bytes", bytesOf("imglis"), {}},
      {"seven bytes, no tag", bytesOf("1234567"), {7}},
      {"no data", std::nullopt, {}},
      {"an empty page", container({Bytes{}, bytesOf("x")}, "ImgList"), {0, 1}},
      {"cut short: the pages before the cut", bytesOf("imglist00200000002ab00000009xy"), {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> sizes;
    for (const Bytes& page : ZuDocumentCanvasView::getImagesWithImageData(c.data)) sizes.push_back(page.size());
    // Comparing sizes is enough to show the number and order of the pages, as the pages within a
    // row differ in length.
    EXPECT_EQ(sizes, c.pageSizes);
  }
}

class ZuDocumentCanvasViewTest : public ::testing::Test {
 protected:
  ZuDocumentCanvasViewTest() {
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // Builds a canvas around the answer, or around none, and adds it to the host's view, where the
  // driver can reach it.
  std::shared_ptr<ZuDocumentCanvasView> canvasWithAnswer(std::shared_ptr<ZuDocumentElementInputAnswer> answer) {
    auto canvas = std::make_shared<ZuDocumentCanvasView>(
        CGRect{0, 100, 320, 180}, property_, std::move(answer), std::make_shared<ZuDocumentViewerStyle>(), nullptr, host_,
        [this](const std::optional<Bytes>& drawn, const std::optional<Bytes>& page) {
          // One word per report with a space after it: a stroke on a blank canvas followed by a
          // reset reads "drawn/none none/none ".
          reports_ += std::string(drawn ? "drawn" : "none") + "/" + (page ? "page" : "none") + " ";
        });
    canvas->build();
    host_->view()->addSubview(canvas);
    return canvas;
  }

  // Sets the original and the current value apart from each other, so a test decides whether the
  // answer still equals what was delivered.
  std::shared_ptr<ZuDocumentElementInputAnswer> answerWithData(const Bytes& original, std::optional<Bytes> current) {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Signature", 1, 1, 0, 11, "Sign here", nullptr, nullptr);
    answer->setInputAnswerOriginalValueAsData(original);
    answer->setInputAnswerValueAsData(std::move(current));
    return answer;
  }

  // Declared first, so it exists before the other members are built and is destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<ZuDocumentProperty> property_ = std::make_shared<ZuDocumentProperty>(
      ZuDocumentProperty::Fields{.documentPropertyCode = "Signature", .documentPropertyName = "Sign here"});
  // Must stay above navigation_, whose initializer uses it: members are initialized in the order
  // of their declaration.
  std::shared_ptr<UIViewController> host_ = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(host_);
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 375, 667});
  std::string reports_;
};

// A null answer means no page, so strokes are taken in place and a reset has nothing to return to
// but white.
TEST_F(ZuDocumentCanvasViewTest, ABlankCanvasIsDrawnOnInPlaceAndResetToWhite) {
  auto canvas = canvasWithAnswer(nullptr);
  EXPECT_TRUE(canvas->loadingView()->isHidden());
  EXPECT_FALSE(canvas->imageData());
  ASSERT_TRUE(ZuUIDriver::drag(canvas->signatureView(), {{20, 20}, {120, 80}, {200, 40}}));
  EXPECT_EQ(reports_, "drawn/none ") << "no page, so nothing at the page's size";
  EXPECT_TRUE(canvas->updatedImageData());

  // The first tap only brings up the question; the reset waits for the alert's own Delete button.
  ASSERT_TRUE(ZuUIDriver::tapIdentifier("delete"));
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Delete"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(reports_, "drawn/none none/none ") << "reset to no page";
  EXPECT_TRUE(canvas->signatureView()->isBlank());
  ASSERT_TRUE(ZuUIDriver::tapIdentifier("full-screen"));
  env_.runUntilIdle();
  // The two controllers are the host and the editor pushed on top of it.
  EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "a blank canvas opens full screen from its button";
}

TEST_F(ZuDocumentCanvasViewTest, ThePagesOpenFullScreenWhereTheLastIsDrawnOnAndBackReportsIt) {
  // The two pages differ in size, so the width checked at the end tells which of them the drawing
  // was scaled to.
  const Bytes page = pagePicture(640, 480);
  const Bytes pages = container({pagePicture(100, 100), page});
  // The current data still is the container: the last page shows.
  auto canvas = canvasWithAnswer(answerWithData(pages, pages));
  EXPECT_EQ(canvas->imagesData().size(), 2u);
  // The last page alone is expected here, without the container's tag and lengths.
  EXPECT_EQ(canvas->updatedImageData(), page);
  EXPECT_FALSE(ZuUIDriver::drag(canvas->signatureView(), {{10, 10}, {50, 50}})) << "a page is not drawn on in place";
  // The point lies inside the 320 by 180 canvas. With a page present, a tap opens the editor where
  // a drag was refused.
  ASSERT_TRUE(ZuUIDriver::tapAtPoint(canvas, {160, 60}));
  env_.runUntilIdle();
  // The cast gives null if something else is on top, and the assertion then stops the test before
  // the editor is used.
  auto editor = std::dynamic_pointer_cast<ZuDocumentCanvasViewController>(navigation_->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->title(), "Sign here");
  EXPECT_EQ(editor->imagePagesView()->height(), ZuDocumentCanvasViewController::kPagesStripHeight);
  ASSERT_EQ(editor->pageButtons().size(), 2u);
  EXPECT_EQ(editor->pageButtons()[1]->titleLabel()->font()->pointSize(), 14) << "the last page is bold";
  // Going to the first page and back before drawing shows that the drawing area returns and still
  // takes strokes.
  ASSERT_TRUE(ZuUIDriver::tap(editor->pageButtons()[0]));
  EXPECT_TRUE(editor->canvasView()->isHidden());
  ASSERT_TRUE(ZuUIDriver::tap(editor->pageButtons()[1]));
  ASSERT_TRUE(ZuUIDriver::drag(editor->signatureView(), {{30, 30}, {150, 200}}));
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  // A single report is expected: changing pages and drawing in the editor report nothing until
  // Back.
  EXPECT_EQ(reports_, "drawn/page ");
  // At scale 1 points equal pixels. The window is only 375 wide, so a width of 640 must come from
  // the page.
  auto stored = UIImageWithPNGData(*canvas->originalSizeImageData(), 1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size().width, 640) << "the host stores the drawing at the page's size";
}

TEST_F(ZuDocumentCanvasViewTest, APageTheServerKeepsLoadsFirstAndARefusalLeavesItBlank) {
  ZuFakeHttpClient http;
  // Queued before the canvas is built, since building it already puts it into the loading state.
  http.enqueueReply(ZuFakeHttpClient::Reply::withStatus(404, bytesOf("gone")));
  bundle_.setObjectForInfoDictionaryKey("DefaultServer", std::string("demo.example"));
  auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Signature", 1, 1, 0, 11, "Sign here", nullptr, nullptr);
  answer->setInputAnswerBinaryValue("binaryid:{B1},filename:page one.png");
  auto canvas = canvasWithAnswer(answer);
  EXPECT_FALSE(canvas->loadingView()->isHidden());
  // The tap itself succeeds, yet the host must remain the only controller on the stack.
  ASSERT_TRUE(ZuUIDriver::tapIdentifier("full-screen"));
  EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "not while loading";
  env_.runUntilIdle();
  ASSERT_EQ(http.requests().size(), 1u);
  // The identifier {B1} is expected without its braces and in lower case. The trailing & pins the
  // end of the value, so a longer identifier starting with b1 would not match.
  EXPECT_NE(http.requests()[0].URL().find("FolderDocumentObjectId=b1&"), std::string::npos) << http.requests()[0].URL();
  // The space in the file name must arrive escaped as %20.
  EXPECT_NE(http.requests()[0].URL().find("Name=page%20one.png"), std::string::npos) << http.requests()[0].URL();
  EXPECT_TRUE(canvas->loadingView()->isHidden());
  EXPECT_TRUE(canvas->imagesData().empty()) << "a refused fetch is no page";
}

}  // namespace
