// The list advertisement inside the assembled app: its height follows the
// document's less 9 at creation and less 10 after each later layout (never
// below 0), its separator stays where it was placed, and a delegate hears
// nothing when the images were in at creation; without a document it stays
// an empty white view of its frame.

#include "organisations/ZuDocumentAdvertisementListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "organisations/ZuDocumentAdvertisementListViewDelegate.h"

namespace {

class ZuCountingAdvertisementRowDelegate : public ZuDocumentAdvertisementListViewDelegate {
 public:
  void onRefreshedAdvertisementListViewAtIndexPathAdvertisementListView(
      const NSIndexPath&, const std::shared_ptr<ZuDocumentAdvertisementListView>&) override {
    ++told;
  }
  int told = 0;
};

class ZuDocumentAdvertisementListViewTest : public ZuViewerTest {
 protected:
  std::shared_ptr<ZuDocument> advertisement() {
    auto document = std::make_shared<ZuDocument>(
        "{00000000-0000-0000-0001-0000000000ae}", "AD-ROW", kNewsFolder, "", "Spring open day", "AdList", 1,
        std::chrono::system_clock::time_point{},
        ZuDocument::Topics{welcomeTopic("Spring open day", "Visit us on the first Saturday of spring.")}, 2);
    store_->setDocumentFolderId(document, kNewsFolder);
    return document;
  }
};

TEST_F(ZuDocumentAdvertisementListViewTest, TheRowFollowsItsDocumentAndKeepsItsSeparator) {
  auto row = ZuDocumentAdvertisementListView::initWithFrameDocument({0, 40, 375, 1}, advertisement());
  ASSERT_NE(row->documentViewer(), nullptr);
  EXPECT_EQ(row->document()->documentCode(), "AD-ROW");
  const CGFloat documentHeight = row->documentViewer()->activeView()->frame().maxY();
  // A document shorter than the margin gives an empty row, never a negative one.
  EXPECT_EQ(row->frame().size.height, std::max<CGFloat>(0, documentHeight - 9));
  EXPECT_EQ(row->frame().origin.y, 40) << "the origin stays";
  auto separator = row->subviews().back();
  EXPECT_EQ(separator->frame().origin.x, 20);
  const CGFloat separatorY = separator->frame().origin.y;

  auto delegate = std::make_shared<ZuCountingAdvertisementRowDelegate>();
  row->setIndexPath({0, 2});
  row->setDelegate(delegate);
  row->onUIRefreshFinished();
  EXPECT_EQ(row->frame().size.height, std::max<CGFloat>(0, documentHeight - 10));
  EXPECT_EQ(separator->frame().origin.y, separatorY) << "placed once";
  EXPECT_FALSE(row->hasToLoadImages());
  EXPECT_EQ(delegate->told, 0) << "the images were in at creation";
}

TEST_F(ZuDocumentAdvertisementListViewTest, WithoutAnAdvertisementTheRowStaysAnEmptyWhiteView) {
  auto row = ZuDocumentAdvertisementListView::initWithFrameDocumentManagerDocumentTypeCode({0, 0, 375, 30}, store_,
                                                                                           "AdList");
  EXPECT_EQ(row->document(), nullptr);
  EXPECT_TRUE(row->subviews().empty());
  EXPECT_EQ(row->frame().size.height, 30);
  row->onAdvertisementIsVisible();
  row->onAdvertisementIsHidden();
  row->onUIRefreshFinished();
  EXPECT_EQ(row->frame().size.height, 30);
}

}  // namespace
