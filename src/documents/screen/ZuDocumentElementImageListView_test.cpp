/*
 * Renders carousels from made-up elements and checks which of them become pages, where the pages
 * lie and when they turn. The test context supplies the elements and stored images, and the task
 * environment moves time on, so the ten-second steps need no real waiting.
 */
#include "documents/screen/ZuDocumentElementImageListView.h"

#include <gtest/gtest.h>

#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIImageView.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentElementImageListViewTest : public ::testing::Test {
 protected:
  // A carousel of the elements, rendered at the width.
  std::shared_ptr<ZuDocumentElementImageListView> carousel(
      const std::vector<std::shared_ptr<ZuDocumentElement>>& elements, CGFloat width = 320) {
    // The height of 1 is replaced by renderView, so a later height check proves that it was
    // calculated.
    auto view = std::make_shared<ZuDocumentElementImageListView>(CGRect{0, 0, width, 1}, context_.documentManager());
    for (const auto& element : elements) view->addElement(element);
    // Every carousel is also given a null element; the count of 5 below shows that it is not kept.
    view->addElement(nullptr);
    view->renderView();
    return view;
  }

  static std::shared_ptr<ZuDocumentElement> image(const std::string& id) {
    return ZuDocumentTestUnitContext::element(2, {{"ElementId", id}});
  }

  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentElementImageListViewTest, TheBlocksDownloadedImagesShowOneAtATimeIn16By9) {
  for (const char* id : {"{a}", "{b}", "{c}"}) context_.storeImageWithDocumentElementId(id);
  auto view = carousel({image("{a}"), ZuDocumentTestUnitContext::element(1, {{"Text", "Not shown"}}), image("{b}"),
                        image("{not downloaded}"), image("{c}")});
  EXPECT_EQ(view->elements().size(), 5u);
  EXPECT_EQ(view->frame(), (CGRect{0, 0, 320, 180}));
  auto pages = view->carousel();
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->frame(), (CGRect{0, 0, 320, 180}));
  EXPECT_TRUE(pages->isPagingEnabled());
  ASSERT_EQ(pages->subviews().size(), 3u) << "the text and the missing image are left out";
  // The third page starts at 2 * 320 = 640, so the skipped elements leave no blank page.
  EXPECT_EQ(pages->subviews()[2]->frame(), (CGRect{640, 0, 320, 180}));

  // It moves on every 10 seconds, round to the first.
  struct Step {
    double seconds;
    std::size_t page;
  };
  // The steps add up: at 9.9 s nothing has moved, at 10.4 s the first turn is done, and 20.4 s and
  // 30.4 s each follow one more turn.
  for (const Step step : {Step{9.9, 0}, Step{0.5, 1}, Step{10, 2}, Step{10, 0}}) {
    SCOPED_TRACE(step.seconds);
    env_.fastForwardBy(ZuClock::seconds(step.seconds));
    EXPECT_EQ(view->currentPage(), step.page);
  }
}

TEST_F(ZuDocumentElementImageListViewTest, WithoutDownloadedImagesTheAreaStaysAndNothingMoves) {
  struct Row {
    const char* name;
    CGFloat width;
    CGFloat height;
  };
  // The height follows the width: 768 * 9 / 16 = 432.
  for (const Row row : {Row{"phone", 320, 180}, Row{"wide", 768, 432}}) {
    SCOPED_TRACE(row.name);
    auto view = carousel({image("{missing}")}, row.width);
    EXPECT_EQ(view->height(), row.height);
    EXPECT_TRUE(view->carousel()->subviews().empty());
  }
  EXPECT_EQ(env_.pendingTaskCount(), 0u) << "no timer for fewer than two images";
}

}  // namespace
