/*
 * Tests the folder cell on two levels: the frames, badge and help button of plain fills, and the
 * content taken from a header document. ZuFolderCellTest needs no organisation and puts a 320 by
 * 76 cell in a window, where it can be tapped and drawn. ZuFolderCellHeaderDocumentTest logs on to
 * the demo organisation and shares the document store with the cell, so a test can cache a copy,
 * fill the cell and count the requests that follow. Answers arrive while waitFor or fastForwardBy
 * runs; a check straight after a fill sees the cell before them.
 */
#include "app/content/ZuFolderCell.h"

#include <gtest/gtest.h>

#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuBadge.h"

namespace {

// Gives a frame as "x,y WxH", so that a failed comparison shows the whole frame as readable text.
// A null view gives "none" instead of a crash.
std::string frameOf(const std::shared_ptr<UIView>& view) {
  if (!view) return "none";
  CGRect f = view->frame();
  auto n = [](CGFloat v) {
    // to_string writes six decimals: 24.5 becomes "24.500000" and is cut to "24.5", while 320
    // becomes "320.000000", is cut to "320." and then loses the point. The zeros of a whole number
    // stay, as the point stops the cut.
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  return n(f.origin.x) + "," + n(f.origin.y) + " " + n(f.size.width) + "x" + n(f.size.height);
}

// Looks at the direct subviews in their order and returns the first that is a T or derived from
// it. A view nested deeper, such as the folder picture inside its container, is not found.
template <typename T>
std::shared_ptr<T> firstOf(const std::shared_ptr<UIView>& view) {
  for (const auto& subview : view->subviews()) {
    if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
  }
  return nullptr;
}

class ZuFolderCellTest : public ::testing::Test {
 protected:
  // The expected frames below are worked out for a content view of 320 by 76, so it is sized here
  // along with the cell, before a fill lays it out.
  void SetUp() override {
    window_->makeKeyAndVisible();
    cell_->setFrame({0, 0, 320, 76});
    cell_->contentView()->setFrame({0, 0, 320, 76});
    window_->addSubview(cell_);
  }

  void fill(std::int32_t format, std::int32_t unread, bool help = false, std::optional<std::string> header = {}) {
    cell_->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
        nullptr, format, "News", "What happens in the organisation this week", 5, unread, help, header);
  }

  // The environment and the home are declared before the window and the cell, so they are built
  // first and destroyed last.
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
  const CGFloat badgeWidth = badge->frame().size.width;
  EXPECT_EQ(cell_->folderImageImageView(), nullptr) << "format 0 shows no picture";
  // The title ends at 15 + 267 = 282, which leaves 38 points at the right; the formats below end
  // at the same edge.
  EXPECT_EQ(frameOf(cell_->folderTitleLabel()), "15,15 267x18");
  EXPECT_EQ(badge->frame().origin.x, 320 - badgeWidth - 8 - 23) << "at the right, next to the arrow";
  // The badge takes its own width and 15 points more from the description, while the title above
  // keeps its full 267.
  EXPECT_EQ(cell_->folderDescriptionLabel()->frame().size.width, 267 - badgeWidth - 15);
  EXPECT_EQ(cell_->folderTitleLabel()->text(), "News");
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/folder-cell-format-0.png"));

  struct Case {
    std::int32_t format;
    const char* area;
    CGFloat corner;
    const char* title;
  };
  // The title starts 15 points after the picture area: 15 + 87 + 15 = 117 for the wide format, 15
  // + 49 + 15 = 79 for the other two. The circle is a corner radius of half the side, 49 / 2 =
  // 24.5. The unknown format below takes over the area of the last case, so that has to be a 49 by
  // 49 one.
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

// A table fills a new cell at its first size and then gives it the row's:
// the chevron, the badge and the help button keep to the right edge and the
// row's middle, the texts take the width.
TEST_F(ZuFolderCellTest, ACellFilledBeforeTheTableSizesItKeepsToTheRowsEdge) {
  for (std::int32_t format : {0, 2}) {
    SCOPED_TRACE(format);
    auto cell = std::make_shared<ZuFolderCell>();
    const CGRect first = cell->contentView()->frame();
    cell->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
        nullptr, format, "Archive", "Last year's news", 5, 3, true, std::string("{help}"));
    // The room between the title and the right edge at the first size; the same distance is
    // expected once the cell is 375 wide.
    const CGFloat titleRoom = first.width() - cell->folderTitleLabel()->frame().maxX();
    // Only the cell is resized and no second fill follows, so the views have to move by layout
    // alone.
    cell->setFrame({0, 0, 375, 80});
    std::shared_ptr<UIImageView> arrow;
    for (const auto& view : cell->contentView()->subviews()) {
      auto image = std::dynamic_pointer_cast<UIImageView>(view);
      if (image && image->imageName() == "baseline_keyboard_arrow_right_white_24pt") arrow = image;
    }
    ASSERT_TRUE(arrow);
    // 336 + 24 = 360, which is 15 short of 375, and (80 - 24) / 2 = 28.
    EXPECT_EQ(frameOf(arrow), "336,28 24x24") << "15 points in from the row's edge, in its middle";
    EXPECT_EQ(375 - cell->folderTitleLabel()->frame().maxX(), titleRoom) << "the title reaches as near the edge";
    auto badge = firstOf<ZuBadge>(cell->contentView());
    ASSERT_TRUE(badge);
    if (format == 0) {
      EXPECT_EQ(badge->frame().maxX(), 375 - 8 - 23);
    }
  }
}

TEST_F(ZuFolderCellTest, TheHelpButtonOpensTheHeaderDocument) {
  std::string opened;
  cell_->setOnShowHelpDocument([&](const std::string& id) { opened = id; });
  // The fills without a button come first, so the button found after the last one cannot be left
  // over from an earlier fill.
  fill(0, 0, true, "");
  EXPECT_EQ(firstOf<UIButton>(cell_->contentView()), nullptr) << "no header document, no help";
  fill(0, 0, false, "{D1}");
  EXPECT_EQ(firstOf<UIButton>(cell_->contentView()), nullptr) << "the header document is no help document";
  fill(0, 0, true, "{D1}");
  auto button = firstOf<UIButton>(cell_->contentView());
  ASSERT_TRUE(button);
  EXPECT_EQ(frameOf(button), "260,16 44x44");
  ASSERT_TRUE(ZuUIDriver::tap(button));
  EXPECT_EQ(opened, "{D1}");
}

// The header document's list text against the demo organisation, through
// the composition root's document store.
class ZuFolderCellHeaderDocumentTest : public ZuSignInTest {
 protected:
  // "LAST-YEAR" of the demo, version 1, whose "List" topic has a text.
  static constexpr const char* kHeader = "{00000000-0000-0000-0001-000000000003}";
  static constexpr const char* kArchive = "{00000000-0000-0000-0000-000000000004}";

  void SetUp() override {
    ZuSignInTest::SetUp();
    library()->logonAnonymous();
    // The document manager may not be there right after the logon. The test has to hold the same
    // one the cell asks, or its cached copies would not reach the cell.
    ASSERT_TRUE(waitFor([] { return ZuStatic::lokari()->getDocumentManager() != nullptr; }));
    store_ = ZuStatic::lokari()->getDocumentManager();
    cell_->setFrame({0, 0, 320, 76});
    cell_->contentView()->setFrame({0, 0, 320, 76});
  }

  void fill(const std::string& header, bool help = false) {
    cell_->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
        nullptr, 0, "Archive", "From the folder", 1, 0, help, header);
  }

  // A copy of the header document in the cache with a list text.
  void cache(std::int32_t version, const std::string& text) {
    // The text sits three levels down: a "Text" property in an element of a "List" topic, where
    // the cell looks for its description. The version decides whether the copy counts as current:
    // the demo holds version 1, so 0 makes an older copy.
    auto element = std::make_shared<ZuDocumentElement>(
        1, 1,
        ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
            ZuDocumentProperty::Fields{.documentPropertyCode = "Text", .documentPropertyValue = text})},
        std::nullopt, ZuDocumentTopic::Expressions{});
    auto topic = std::make_shared<ZuDocumentTopic>("In short", "List", 0, "", ZuDocumentTopic::Elements{element},
                                                   ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
    auto document = std::make_shared<ZuDocument>(kHeader, "LAST-YEAR", kArchive, "", "Last year in short", "News",
                                                 version, std::chrono::system_clock::time_point{},
                                                 ZuDocument::Topics{topic}, 2);
    store_->setDocumentFolderId(document, kArchive);
  }

  std::string description() const { return cell_->folderDescriptionLabel()->text(); }
  // Counts from the start of the test, so a later expectation includes the earlier loads.
  int loads() const { return static_cast<int>(received({"LoadDocuments"}).size()); }

  std::shared_ptr<ZuDocumentManager> store_;
  std::shared_ptr<ZuFolderCell> cell_ = std::make_shared<ZuFolderCell>();
};

TEST_F(ZuFolderCellHeaderDocumentTest, AMissingOrOlderCopyIsLoadedOnceItsVersionIsKnownAndFillsTheDescription) {
  fill(kHeader);
  EXPECT_EQ(description(), "From the folder") << "nothing cached yet";
  ASSERT_TRUE(waitFor([&] { return description() != "From the folder"; }));
  EXPECT_EQ(description(), "Last year's news in a few lines.");
  EXPECT_EQ(loads(), 1);

  // Drops the downloaded copy, so that the text seen next can only be the one cached here.
  store_->removeDocumentWithFolderDocumentId(kHeader);
  cache(1, "The cached text");
  fill(kHeader);
  EXPECT_EQ(description(), "The cached text") << "the cached copy shows at once";
  // The first fill sent one version query, so the second belongs to this fill. Version 1 equals
  // the demo's, hence no further load.
  ASSERT_TRUE(waitFor([&] { return received({"QueryDocumentVersions"}).size() == 2; }));
  EXPECT_EQ(description(), "The cached text");
  EXPECT_EQ(loads(), 1) << "the copy is current";

  // Version 0 is behind the demo's 1, so the third fill leads to the second load.
  cache(0, "An older text");
  fill(kHeader);
  ASSERT_TRUE(waitFor([&] { return description() == "Last year's news in a few lines."; }));
  EXPECT_EQ(loads(), 2);
}

TEST_F(ZuFolderCellHeaderDocumentTest, TheListPictureFillsThePictureAreaOnceDownloaded) {
  cell_->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
      nullptr, 2, "Archive", "From the folder", 1, 0, false, kHeader);
  // Held so that the wait below watches this very view: the download has to change it in place,
  // without a new fill. The icon is inset by 8 points in the area, 8 + 33 + 8 = 49, while the
  // downloaded picture takes all 49.
  const auto picture = cell_->folderImageImageView();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->frame(), (CGRect{8, 8, 33, 33})) << "the folder icon first";
  ASSERT_TRUE(waitFor([&] { return picture->frame() == CGRect{0, 0, 49, 49}; }));
  ASSERT_TRUE(picture->image());
  EXPECT_EQ(picture->image()->size(), (CGSize{100, 100}));
  const std::string asked = demo_.receivedText();
  EXPECT_NE(asked.find("00000000-0000-0000-0006-000000000002"), std::string::npos) << asked;
  EXPECT_NE(asked.find("98"), std::string::npos) << "twice the picture area: " << asked;

  // Stored: the next fill shows it at once and asks nothing more.
  cell_->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
      nullptr, 3, "Archive", "From the folder", 1, 0, false, kHeader);
  // Checked before the loop runs again, so the picture can only come from the store. Format 3 has
  // the same 49-point area as format 2.
  EXPECT_EQ(cell_->folderImageImageView()->frame(), (CGRect{0, 0, 49, 49}));
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(received({"Documents"}).size(), 1u);
}

TEST_F(ZuFolderCellHeaderDocumentTest, HelpFoldersAndReusedCellsTakeNoHeaderContent) {
  fill(kHeader, true);
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(description(), "From the folder");
  EXPECT_TRUE(received({"QueryDocumentVersions", "LoadDocuments"}).empty()) << "a help document is not loaded";

  fill(kHeader);
  // Both fills run before the loop does, so the answer to the first one meets a cell already
  // filled for another folder and has to be dropped.
  fill("");  // reused for a folder without header before the answers come
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_EQ(description(), "From the folder");

  cache(1, "Listed");
  // Called directly from here on. A null document and one without topics leave the description
  // alone; the last call shows its text although the latest fill named no header document, so the
  // method takes the document it is given.
  cell_->updateViewWithHeaderDocument(nullptr);
  EXPECT_EQ(description(), "From the folder");
  auto page = std::make_shared<ZuDocument>(kHeader, "LAST-YEAR", kArchive, "", "Last year", "News", 1,
                                           std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2);
  cell_->updateViewWithHeaderDocument(page);
  EXPECT_EQ(description(), "From the folder") << "no List topic";
  cell_->updateViewWithHeaderDocument(store_->getDocumentWithFolderDocumentId(kHeader));
  EXPECT_EQ(description(), "Listed");
}

}  // namespace
