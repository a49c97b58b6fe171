/*
 * Checks the photo grid from end to end with one small document: which elements become thumbnails,
 * where the grid puts them, how a cell shows its picture and what a tap hands to the container.
 */
#include "documents/media/ZuDocumentPhotoViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/media/testing/ZuTestMediaHost.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIImageJPEG.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Passing std::nullopt as data makes an element whose picture has not been loaded.
std::shared_ptr<ZuDocumentElement> photoElement(std::int32_t type, std::optional<Bytes> data) {
  return std::make_shared<ZuDocumentElement>(type, 0, ZuDocumentElement::Properties{}, std::move(data),
                                             ZuDocumentElement::Expressions{});
}

// Only the elements matter to the grid; the other topic values are fillers.
std::shared_ptr<ZuDocumentTopic> photoTopic(ZuDocumentTopic::Elements elements) {
  return std::make_shared<ZuDocumentTopic>("Page", "", 0, "", std::move(elements), ZuDocumentTopic::Links{}, 0,
                                           ZuDocumentTopic::Expressions{});
}

TEST(ZuDocumentPhotoViewerTest, AGridOfTheLoadedPicturesWhoseTapIsHandedToTheContainer) {
  ZuTaskEnvironment env;
  // A picture of 40 × 20 pixels with four bytes each, twice as wide as high, so that it cannot fit
  // a square cell without being cut.
  const Bytes jpeg = UIImageJPEGRepresentation(UIImage(40, 20, Bytes(40 * 20 * 4, 0x80)), 1);
  auto loaded = photoElement(2, jpeg);
  auto later = photoElement(2, jpeg);
  // Seven elements, of which two must drop out: the one without data and the one of type 1, which
  // has data but is not an image. That leaves one from the first page and four from the second.
  auto document = std::make_shared<ZuDocument>(
      "{P1}", "PHOTOS", "{F1}", "", "Photos", "PhotoBook", 1, std::chrono::system_clock::time_point{},
      ZuDocument::Topics{photoTopic({loaded, photoElement(2, std::nullopt), photoElement(1, jpeg)}),
                         photoTopic({later, photoElement(2, jpeg), photoElement(2, jpeg), photoElement(2, jpeg)})},
      0);
  ZuTestMediaHost host;
  auto photos = ZuDocumentPhotoViewer::initWithFrameDocumentUpdateManager({0, 0, 320, 400}, document,
                                                                          host.updateManager);
  host.view->addSubview(photos);
  EXPECT_EQ(photos->images().size(), 5u) << "images with data only, in document order";
  // The first element of the second page comes right after the only usable one of the first, so
  // skipped elements leave no gap.
  EXPECT_EQ(photos->images()[1], later);
  auto& grid = *photos->collectionView();
  EXPECT_EQ(grid.frame(), (CGRect{0, 0, 320, 400}));
  // Three in a line of 320 points: 15 + 90 + 10 + 90 + 10 + 90 ≤ 305.
  const struct {
    std::int64_t item;
    CGRect frame;
  } cases[] = {{0, {15, 15, 90, 90}}, {1, {115, 15, 90, 90}}, {2, {215, 15, 90, 90}}, {3, {15, 115, 90, 90}}};
  // Item 3 would start at x = 315, past the right inset at 305, so it wraps to the next line at y
  // = 15 + 90 + 10 = 115.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(grid.frameForItemAtIndexPath(NSIndexPath::indexPathForItemInSection(c.item, 0)), c.frame);
  }
  // The layout pass has to run first, so that the grid has made the cell asked for below.
  grid.layoutIfNeeded();
  auto cell = grid.cellForItemAtIndexPath(NSIndexPath::indexPathForItemInSection(0, 0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), ZuDocumentPhotoViewer::kCellIdentifier);
  // The wide picture fills its square thumbnail at its own aspect, its ends cut off.
  auto thumbnail = std::dynamic_pointer_cast<UIImageView>(cell->contentView()->subviews().at(0));
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->contentMode(), UIViewContentMode::ScaleAspectFill);
  EXPECT_TRUE(thumbnail->clipsToBounds());

  // Taps item 1 rather than 0, so a viewer that handed over the first image by default would fail.
  photos->collectionViewDidSelectItemAtIndexPath(grid, NSIndexPath::indexPathForItemInSection(1, 0));
  EXPECT_EQ(host.view->selectedDocument, document);
  EXPECT_EQ(host.view->selectedElement, later);
  EXPECT_EQ(host.events->heard, "photo ");
}

}  // namespace
