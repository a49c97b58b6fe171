/*
 * Tests a single label's size and then a whole strip's layout and tap on a screen 375 wide. Text
 * widths depend on the font, so most expectations are relations between frames, such as the name's
 * width plus 44, instead of fixed numbers. The strip test compares each label with the one before
 * it and ends with a tap that has to come out at the strip's callback.
 */
#include "documents/screen/KemDocumentLabelsView.h"

#include <gtest/gtest.h>

#include "documents/ZuDocument.h"
#include "documents/screen/KemDocumentLabelView.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Just the name matters to these tests; without topics the label keeps its default picture.
std::shared_ptr<ZuDocument> labelledDocument(std::string name) {
  return std::make_shared<ZuDocument>("{fd}", "CODE", "{folder}", "ORG", std::move(name), "Professional", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{}, 0, 0, 0, "", "", 4,
                                      "");
}

class KemDocumentLabelsViewTest : public ::testing::Test {
 protected:
  // Label and strip read the main screen's width while they are laid out, so the screen must be
  // set before either is made. env_ is a member and so is ready before this body runs.
  KemDocumentLabelsViewTest() { UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2)); }

  ZuTaskEnvironment env_;
};

TEST_F(KemDocumentLabelsViewTest, ALabelIsAsHighAsItsNameAndAtLeast32) {
  auto shortName = std::make_shared<KemDocumentLabelView>(CGRect{5, 5, 375, 0}, labelledDocument("Ann"), nullptr,
                                                          nullptr);
  EXPECT_EQ(shortName->height(), 32);
  // The usual 6 plus the 1 by which a name too low for 32 is moved down.
  EXPECT_EQ(shortName->documentNameLabel()->originY(), 7);
  EXPECT_EQ(shortName->documentNameLabel()->originX(), 32);
  EXPECT_EQ(shortName->width(), shortName->documentNameLabel()->width() + 44);
  // The origin given is kept, while the given width of 375 and height of 0 are replaced.
  EXPECT_EQ(shortName->origin(), (CGPoint{5, 5}));

  // Wrapped at 375 - 54: two lines and 12 more.
  auto longName = std::make_shared<KemDocumentLabelView>(
      CGRect{}, labelledDocument(std::string(60, 'w') + " " + std::string(20, 'w')), nullptr, nullptr);
  // Two lines and their margins exceed 32, so the name is not moved.
  EXPECT_EQ(longName->documentNameLabel()->originY(), 6);
  EXPECT_EQ(longName->height(), longName->documentNameLabel()->height() + 12);
  EXPECT_GT(longName->height(), 32);
}

TEST_F(KemDocumentLabelsViewTest, LabelsWrapIntoRowsAndReportTheirDocument) {
  auto strip = std::make_shared<KemDocumentLabelsView>(CGRect{}, nullptr);
  std::vector<std::string> chosen;
  strip->setOnDidSelectDocument([&](const std::shared_ptr<ZuDocument>& document) {
    chosen.push_back(document->documentName());
  });
  strip->setDocuments({labelledDocument("Ann Smith"), labelledDocument("Bob Jones, plumber"),
                       labelledDocument("Carla de Vries, electrician"), labelledDocument(std::string(80, 'w'))});
  std::vector<std::shared_ptr<KemDocumentLabelView>> labels;
  // The title is a subview as well; the cast leaves it out and keeps the labels in the order they
  // were added.
  for (const auto& view : strip->subviews()) {
    if (auto label = std::dynamic_pointer_cast<KemDocumentLabelView>(view)) labels.push_back(label);
  }
  ASSERT_EQ(labels.size(), 4u);
  // 15 is the left margin; 31 is the title's height of 15 plus 16.
  EXPECT_EQ(labels[0]->origin(), (CGPoint{15, 31}));
  for (std::size_t k = 1; k < labels.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& before = labels[k - 1];
    // Either branch may apply to a pair, depending on the measured widths, so the test does not
    // fix where a row breaks.
    if (labels[k]->originY() == before->originY()) {
      EXPECT_EQ(labels[k]->originX(), before->originX() + before->width() + 8);
    } else {
      EXPECT_EQ(labels[k]->originX(), 15);
      EXPECT_EQ(labels[k]->originY(), before->originY() + before->height() + 8);
      EXPECT_GT(before->originX() + before->width() + 8 + labels[k]->width() + 15, 375) << "it did not fit";
    }
  }
  // 345 is what remains between the two margins of 15.
  EXPECT_GT(labels[3]->width(), 375 - 30) << "a very long name takes a row of its own";
  EXPECT_EQ(strip->height(), labels[3]->originY() + labels[3]->height() + 15);

  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 375, 667});
  window->addSubview(strip);
  window->makeKeyAndVisible();
  ASSERT_TRUE(ZuUIDriver::tap(labels[1]->documentLabelButton()));
  EXPECT_EQ(chosen, (std::vector<std::string>{"Bob Jones, plumber"}));

  // Starts 100 high, so a height of 0 shows that the call itself collapsed the strip.
  auto empty = std::make_shared<KemDocumentLabelsView>(CGRect{0, 0, 375, 100}, nullptr);
  empty->setDocuments({});
  EXPECT_EQ(empty->height(), 0);
}

}  // namespace
