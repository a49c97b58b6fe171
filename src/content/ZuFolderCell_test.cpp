/*
 * Checks the layout of a folder cell and its help button by filling one cell repeatedly and
 * reading back its subviews. The fixture puts the cell in a key window at a fixed 320x76, and the
 * expected coordinates depend on that size. Because a test reuses its cell, each fill must also
 * clear what the previous one showed.
 */
#include "content/ZuFolderCell.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuBadge.h"

namespace {

// Gives a frame as "x,y WxH", so that one string comparison covers all four numbers and a missing
// view reads as "none".
std::string frameOf(const std::shared_ptr<UIView>& view) {
  if (!view) return "none";
  CGRect f = view->frame();
  auto n = [](CGFloat v) {
    std::string text = std::to_string(v);
    // to_string writes six decimals: 267.000000 is cut to "267." and then "267", while 24.500000
    // becomes "24.5". The decimal point stops the cut, so the zero in 320 survives.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  return n(f.origin.x) + "," + n(f.origin.y) + " " + n(f.size.width) + "x" + n(f.size.height);
}

// Looks at direct subviews only and returns null when none has type T, which the tests use to show
// that a badge or button is absent.
template <typename T>
std::shared_ptr<T> firstOf(const std::shared_ptr<UIView>& view) {
  for (const auto& subview : view->subviews()) {
    if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
  }
  return nullptr;
}

class ZuFolderCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_->makeKeyAndVisible();
    cell_->setFrame({0, 0, 320, 76});
    cell_->contentView()->setFrame({0, 0, 320, 76});
    window_->addSubview(cell_);
  }

  // The image is null in every call, so whether a picture view exists depends on the format and
  // not on having a picture.
  void fill(std::int32_t format, std::int32_t unread, bool help = false, std::optional<std::string> header = {}) {
    cell_->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
        nullptr, format, "News", "What happens in the organisation this week", 5, unread, help, header);
  }

  // Members are destroyed in reverse order, so the cell and window go before the environment and
  // home declared above them.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<ZuFolderCell> cell_ = std::make_shared<ZuFolderCell>();
};

TEST_F(ZuFolderCellTest, FormatsBadgesAndTitles) {
  EXPECT_EQ(cell_->reuseIdentifier(), "FolderCell");
  fill(0, 3);
  auto badge = firstOf<ZuBadge>(cell_->contentView());
  ASSERT_TRUE(badge);
  // The badge's width is read from the badge itself, and the positions below are worked out from
  // it.
  const CGFloat badgeWidth = badge->frame().size.width;
  EXPECT_EQ(cell_->folderImageImageView(), nullptr) << "format 0 shows no picture";
  EXPECT_EQ(frameOf(cell_->folderTitleLabel()), "15,15 267x18");
  EXPECT_EQ(badge->frame().origin.x, 320 - badgeWidth - 8 - 23) << "at the right, next to the arrow";
  EXPECT_EQ(cell_->folderDescriptionLabel()->frame().size.width, 267 - badgeWidth - 15);
  EXPECT_EQ(cell_->folderTitleLabel()->text(), "News");
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/folder-cell-format-0.png"));

  struct Case {
    std::int32_t format;
    const char* area;
    CGFloat corner;
    const char* title;
  };
  // The title starts 15 after the picture area and ends at 282 in each format: 15 + 87 + 15 = 117
  // and 117 + 165 = 282; 15 + 49 + 15 = 79 and 79 + 203 = 282. A corner of 24.5 is half of 49,
  // which makes the area a circle.
  for (const Case& c : {Case{1, "15,14 87x49", 0, "117,15 165x18"}, Case{2, "15,13 49x49", 0, "79,15 203x18"},
                        Case{3, "15,13 49x49", 24.5, "79,15 203x18"}}) {
    SCOPED_TRACE(c.format);
    fill(c.format, 0);
    ASSERT_TRUE(cell_->folderImageImageView());
    auto container = cell_->folderImageImageView()->superview();
    EXPECT_EQ(frameOf(container), c.area);
    EXPECT_EQ(container->layer()->cornerRadius(), c.corner);
    EXPECT_EQ(frameOf(cell_->folderTitleLabel()), c.title);
    EXPECT_EQ(firstOf<ZuBadge>(cell_->contentView()), nullptr) << "no unread documents, no badge";
  }
  fill(7, -1);
  EXPECT_EQ(frameOf(cell_->folderImageImageView()->superview()), "15,13 49x49") << "an unknown format keeps the area";
  fill(3, 2);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/folder-cell-format-3.png"));
}

TEST_F(ZuFolderCellTest, TheHelpButtonOpensTheHeaderDocument) {
  std::string opened;
  cell_->setOnShowHelpDocument([&](const std::string& id) { opened = id; });
  // A button needs both the help flag and a non-empty document id; the first two fills each lack
  // one of them.
  fill(0, 0, true, "");
  EXPECT_EQ(firstOf<UIButton>(cell_->contentView()), nullptr) << "no header document, no help";
  fill(0, 0, false, "{D1}");
  EXPECT_EQ(firstOf<UIButton>(cell_->contentView()), nullptr) << "the header document is no help document";
  fill(0, 0, true, "{D1}");
  auto button = firstOf<UIButton>(cell_->contentView());
  ASSERT_TRUE(button);
  // The button is centred in the 76 high cell: 16 + 44 + 16 = 76.
  EXPECT_EQ(frameOf(button), "260,16 44x44");
  ASSERT_TRUE(ZuUIDriver::tap(button));
  EXPECT_EQ(opened, "{D1}");
}

}  // namespace
