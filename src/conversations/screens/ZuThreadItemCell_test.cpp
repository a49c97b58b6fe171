/*
 * Checks the conversation's message cell in its plain, group, card and timeline layouts, with the
 * time separator row at the end. A test builds an item, wraps it in a cell and reads back the
 * frames, texts, links and images of the views the constructor made. The fixture supplies locale,
 * clock, bundle settings and HTTP client, so dates, colours and picture requests have exact
 * expected values. Bundle settings, artwork and user defaults have to be in place before a cell is
 * built, because layout and picture requests happen during construction.
 */
#include "conversations/screens/ZuThreadItemCell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "conversations/ZuThreadItem.h"
#include "conversations/ZuThreadTime.h"
#include "conversations/ZuThreadUserInfo.h"
#include "conversations/screens/ZuThreadTimeCell.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "settings/KemColor.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using std::chrono::hours;

// Builds an element with a single "Text" property. The default type 1 is the kind the cell draws;
// a caller passes another type to get an element the bubble should leave out.
std::shared_ptr<ZuDocumentElement> textElement(const std::string& text, std::int32_t type = 1) {
  auto property = std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
      .documentPropertyCode = "Text", .documentPropertyType = 6, .documentPropertyValue = text});
  return std::make_shared<ZuDocumentElement>(type, 1, ZuDocumentElement::Properties{property}, std::nullopt,
                                             ZuDocumentElement::Expressions{});
}

// The texts the bubble shows, in order.
std::vector<std::string> texts(const UIView& bubble) {
  // Only direct subviews of the two text classes count, so a background image or a nested label
  // adds nothing. The order is that of the subviews, which is what lets tests tell a writer's
  // name, a text and a time apart by index.
  std::vector<std::string> shown;
  for (const auto& view : bubble.subviews()) {
    if (auto text = std::dynamic_pointer_cast<UITextView>(view)) shown.push_back(text->text());
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) shown.push_back(label->text());
  }
  return shown;
}

class ZuThreadItemCellTest : public ::testing::Test {
 protected:
  // Every item carries a second element of type 0 reading "not drawn". A cell that drew all
  // elements would show one text too many, so the tests that compare the bubble's whole text list
  // also check this filter.
  std::shared_ptr<ZuThreadItem> item(const std::string& text, ZuThreadItem::Date created,
                                     std::shared_ptr<ZuThreadUserInfo> user = nullptr) {
    return ZuThreadItem::
        threadItemWithElementsThreadItemCreateTimeThreadItemCreateUserIdThreadItemNumberThreadItemUserInfo(
            {textElement(text), textElement("not drawn", 0)}, created, "{U2}", 1, std::move(user));
  }

  // The demo's artwork, and a server whose pictures are asked of `http_`.
  void useDemoArtwork() {
    // The server name ends up in the picture URLs the tests compare, and the catalog provides the
    // placeholder and bubble tail images by name. Call this before making a cell that needs
    // either.
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", "demo.example.org");
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
    UIAssetCatalog::setMainCatalog(catalog);
  }

  // Members are constructed in this order and destroyed in reverse. The zone is one hour ahead of
  // UTC on the test date, so the clock's 09:00 UTC reads as 10:00 in the expected texts.
  ZuTestLocale locale_{"Europe/Amsterdam", "en_GB"};
  ZuTaskEnvironment env_;  // 2024-03-01 09:00 UTC
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuFakeHttpClient http_;
};

// The shown text keeps 999 characters and gains three dots, while the row height is measured from
// the uncut text. The height check compares 1001 with 2002 characters: both are cut to the same
// 999, so heights taken from the cut text would be equal and the check would fail.
TEST_F(ZuThreadItemCellTest, ALongTextIsCutAndTheTimeSaysTheDayUnlessToday) {
  const std::string long1001(1001, 'a');
  auto cell =
      std::make_shared<ZuThreadItemCell>(item(long1001, env_.wallNow()), ZuThreadItemCell::kOtherItem, 375, "ChatCell");
  ASSERT_TRUE(cell->background());
  auto shown = texts(*cell->background());
  ASSERT_EQ(shown.size(), 2u) << "one text element and the time";
  EXPECT_EQ(shown[0], std::string(999, 'a') + "...");
  EXPECT_EQ(shown[1], "10:00");

  const auto now = env_.wallNow();
  struct Case {
    const char* name;
    ZuThreadItem::Date created;
    const char* text;
  };
  // The local time is 10:00 on 1 March. Nine hours back is 01:00 on the same day, so only the time
  // shows; eleven hours back is 23:00 on 29 February, so the date is added although less than a
  // day has passed. The last case goes back 366 days because the span contains that leap day.
  for (const Case& c : {Case{"today", now - hours(9), "01:00"}, Case{"yesterday", now - hours(11), "29-02-2024 23:00"},
                        Case{"a year before", now - hours(24 * 366), "01-03-2023 10:00"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZuThreadItemCell::getCreateTimeStringWithThreadItem(*item("x", c.created)), c.text);
  }
  // The row height measures the whole text.
  EXPECT_GT(
      ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(*item(long1001 + long1001, now), 0,
                                                                                 375, false),
      ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(*item(long1001, now), 0, 375, false));
}

// The bubble is as wide as the text, 16 points and the time together, and its right edge lies at
// 375 - 16 = 359. The second cell has a text too wide for this, and its time must then sit 8
// points above the bottom of the cell.
TEST_F(ZuThreadItemCellTest, AShortOwnTextHasTheTimeBesideItAndEndsSixteenFromTheRight) {
  auto cell =
      std::make_shared<ZuThreadItemCell>(item("Hi", env_.wallNow()), ZuThreadItemCell::kOwnItem, 375, "ChatCell");
  auto bubble = cell->background();
  ASSERT_TRUE(bubble);
  // The text view is the bubble's second subview and the time its last. The casts give null if
  // that order changes, which the assertion below turns into a clear failure.
  auto text = std::dynamic_pointer_cast<UITextView>(bubble->subviews()[1]);
  auto time = std::dynamic_pointer_cast<UILabel>(bubble->subviews().back());
  ASSERT_TRUE(text && time);
  EXPECT_EQ(bubble->width(), text->width() + 16 + time->width());
  EXPECT_EQ(bubble->rightX(), 375 - 16);
  // The time's top lies 19 points above the text's bottom edge, which puts it beside the last line
  // instead of under it.
  EXPECT_EQ(time->originY(), text->bottomY() + 2 - 21) << "on the last text line";
  EXPECT_EQ(text->height(), 25 + 16) << "one line of 25 points and the insets";
  EXPECT_EQ(cell->height(), cell->totalHeight());

  // A text as wide as the bubble allows puts the time on a line of its own.
  auto wide = std::make_shared<ZuThreadItemCell>(item(std::string(120, 'w'), env_.wallNow()),
                                                 ZuThreadItemCell::kOwnItem, 375, "ChatCell");
  auto wideTime = wide->background()->subviews().back();
  EXPECT_EQ(wideTime->originY(), wide->totalHeight() - 8 - wideTime->height());
}

TEST_F(ZuThreadItemCellTest, AMessageShowsItsWebAddressesPhoneNumbersAndPostalAddressesAsLinks) {
  // Set before the cell is built: the link colour is expected to come from this setting, and the
  // two colour checks below tie the button colour to this very hex value.
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "1d5c8c");
  auto cell = std::make_shared<ZuThreadItemCell>(
      item("See www.example.org, call 020 1234567 or come to Herengracht 500", env_.wallNow()),
      ZuThreadItemCell::kOtherItem, 375, "ChatCell");
  ASSERT_TRUE(cell->background());
  auto text = std::dynamic_pointer_cast<UITextView>(cell->background()->subviews()[1]);
  ASSERT_TRUE(text);
  std::vector<std::string> opened;
  for (const auto& link : text->links()) opened.push_back(link.URL);
  // Each kind of link gets its own address form: the web address gains a scheme, the phone number
  // loses its spaces, and the space in the postal address becomes %20.
  EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.org", "tel:0201234567",
                                              "maps:?address=Herengracht%20500"}));
  // Drawn as links: in the button colour, underlined; the rest in the text's colour.
  const auto& drawn = text->linkTextAttributes();
  ASSERT_TRUE(drawn.foregroundColor);
  EXPECT_TRUE(drawn.foregroundColor->isEqual(*KemColor::appButtonBackgroundColor()));
  EXPECT_TRUE(drawn.foregroundColor->isEqual(*UIColor::colorFromHex("1d5c8c")));
  EXPECT_EQ(drawn.underlineStyle, NSUnderlineStyle::Single);
  std::string links;
  for (const auto& run : text->shownRuns()) {
    // Brackets mark where each link begins and ends, so the comparison also proves that the comma
    // after the web address and the words between the links stay outside them.
    if (run.link) links += "[" + run.text + "]";
  }
  EXPECT_EQ(links, "[www.example.org][020 1234567][Herengracht 500]");
}

// Uses style 5 with a user who has no picture. The initials stand in a 45 point square left of the
// bubble, and the name is the bubble's first text. Switching the full time on and off must bring
// the cell back to its first height.
TEST_F(ZuThreadItemCellTest, AGroupBubbleShowsAnotherWritersInitialsAndTheFullTimeOnRequest) {
  auto sam = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture("{U2}", "sam",
                                                                                             "Sam Support", false);
  auto cell = std::make_shared<ZuThreadItemCell>(item("On my way", env_.wallNow(), sam), ZuThreadItemCell::kOtherItem,
                                                 5, std::nullopt, 375, false, "ChatCell");
  auto bubble = cell->background();
  ASSERT_TRUE(bubble);
  // Left margin 16, picture 45 and gap 5 put the bubble at 66.
  EXPECT_EQ(bubble->originX(), 16 + 45 + 5);
  std::shared_ptr<UIView> picture;
  for (const auto& view : cell->subviews()) {
    // The cell offers no accessor used here for the picture, so it is found by its size. If
    // another 45 by 45 subview were added, the last one would be taken.
    if (view->width() == 45 && view->height() == 45) picture = view;
  }
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bottomY(), cell->totalHeight()) << "bottom-aligned with the bubble";
  auto initials = std::dynamic_pointer_cast<UILabel>(picture->subviews().front());
  ASSERT_TRUE(initials);
  EXPECT_EQ(initials->text(), "SS");
  EXPECT_EQ(texts(*bubble)[0], "Sam Support");

  // Kept before the toggle, so both directions are measured against the same start: 16 points more
  // while the full time shows, and exactly this height after it is hidden again. The label
  // survives the second call and is merely hidden.
  const float height = cell->totalHeight();
  cell->setThreadItemShowCreateTime(true);
  EXPECT_EQ(cell->height(), height + 16);
  EXPECT_EQ(cell->createTimeLabel()->text(), "01 March 2024 10:00:00");
  cell->setThreadItemShowCreateTime(false);
  EXPECT_EQ(cell->height(), height);
  EXPECT_TRUE(cell->createTimeLabel()->isHidden());
}

// The frames of the cell's own subviews that show an image, by image name.
std::string imagesOf(const UIView& cell) {
  std::string shown;
  for (const auto& view : cell.subviews()) {
    auto image = std::dynamic_pointer_cast<UIImageView>(view);
    // A picture may sit inside a container view. Then the first child supplies the image, but the
    // frame reported below is still that of the container, in the cell's coordinates.
    if (!image && !view->subviews().empty()) image = std::dynamic_pointer_cast<UIImageView>(view->subviews().front());
    if (!image || !image->image()) continue;
    // Coordinates are truncated to whole points, so a fraction does not show in the compared
    // string. An entry reads like "IconProfileDefault 10,18 50x50;", name, origin and size.
    const CGRect frame = view->frame();
    shown += image->image()->name() + " " + std::to_string(static_cast<int>(frame.minX())) + "," +
             std::to_string(static_cast<int>(frame.minY())) + " " + std::to_string(static_cast<int>(frame.width())) +
             "x" + std::to_string(static_cast<int>(frame.height())) + ";";
  }
  return shown;
}

// Runs the two card styles through one set of checks: style 1 shows the writer's name and is at
// least 70 high, style 3 has no name and ends 10 points below its text. In both the time is the
// bubble's first subview and the text its last.
TEST_F(ZuThreadItemCellTest, TheDocumentAndLoggingCardsFillTheRowWithTheTimeAtTheTopRight) {
  useDemoArtwork();
  auto sam = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture("{U2}", "sam",
                                                                                             "Sam Support", false);
  struct Case {
    const char* name;
    std::int32_t style;
    bool showImage;
    CGRect bubble;  // before its height
    float timeRightMargin;
    const char* images;
  };
  // At cell width 375 the document card is 375 - 58 = 317 wide and the logging card 375 - 30 =
  // 345. With pictures the document card keeps its width but moves from 16 to 35, partly behind
  // the picture, which spans 10 to 60.
  for (const Case& c : {Case{"document", 1, false, {16, 8, 317, 0}, 25, ""},
                        Case{"document with pictures", 1, true, {35, 8, 317, 0}, 25, "IconProfileDefault 10,18 50x50;"},
                        Case{"logging", 3, false, {16, 8, 345, 0}, 8, ""}}) {
    SCOPED_TRACE(c.name);
    auto cell = std::make_shared<ZuThreadItemCell>(item("Hi", env_.wallNow(), sam), ZuThreadItemCell::kOtherItem,
                                                   c.style, std::nullopt, 375, c.showImage, "ChatCell");
    auto bubble = cell->background();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->frame().origin, c.bubble.origin);
    EXPECT_EQ(bubble->width(), c.bubble.width());
    EXPECT_EQ(bubble->height(), cell->totalHeight());
    auto time = std::dynamic_pointer_cast<UILabel>(bubble->subviews().front());
    ASSERT_TRUE(time);
    EXPECT_EQ(time->text(), "10:00");
    EXPECT_EQ(time->rightX(), c.bubble.width() - c.timeRightMargin);
    auto text = std::dynamic_pointer_cast<UITextView>(bubble->subviews().back());
    ASSERT_TRUE(text);
    // The text's inset follows the bubble's own position. For the card with a picture it is 35 - 5
    // = 30, so the text starts at 35 + 30 = 65 in the cell, to the right of the picture's edge at
    // 60.
    EXPECT_EQ(text->originX(), c.bubble.minX() - 5);
    if (c.style == 1) {
      EXPECT_EQ(texts(*bubble), (std::vector<std::string>{"10:00", "Sam Support", "Hi"}));
      EXPECT_EQ(cell->totalHeight(), 70) << "at least 70 high";
    } else {
      EXPECT_EQ(texts(*bubble), (std::vector<std::string>{"10:00", "Hi"}));
      EXPECT_EQ(cell->totalHeight(), text->bottomY() + 2 + 8);
    }
    EXPECT_EQ(imagesOf(*cell), c.images);
  }
  // Three cells were made but one request is expected, from the case with showImage set. The
  // user's id loses its braces in the address, and the 50 point picture is asked for at 150 by
  // 150.
  ASSERT_EQ(http_.requests().size(), 1u) << "only the card that shows pictures asks";
  EXPECT_EQ(http_.requests()[0].URL(),
            "http://demo.example.org/scripts/kawebconnector.dll/~services/Documents?UserPictureId=U2&ImageType=Jpg"
            "&ImageWidth=150&ImageHeight=150");
  EXPECT_EQ(ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(*item("Hi", env_.wallNow()), 1,
                                                                                       375, true),
            86);
}

// A text as wide as the card never runs under its time (an edition's
// notifications: "New production request: oak frame." beside its date).
TEST_F(ZuThreadItemCellTest, ACardsTextIsNeverDrawnUnderItsTime) {
  auto sam = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture("{U2}", "sam",
                                                                                             "Sam Support", false);
  // The items are 48 hours old, so their time is the long form with the date. That leaves the text
  // less room beside it than "10:00" would, and the three texts go from very short to longer than
  // one line.
  for (const std::int32_t style : {1, 3}) {
    for (const char* text : {"Hi", "New production request: oak frame.",
                             "New production request: oak frame, two doors and a window sill for the depot."}) {
      SCOPED_TRACE(std::to_string(style) + ": " + text);
      auto cell = std::make_shared<ZuThreadItemCell>(item(text, env_.wallNow() - std::chrono::hours(48), sam),
                                                     ZuThreadItemCell::kOtherItem, style, std::nullopt, 375, false,
                                                     "ChatCell");
      EXPECT_EQ(ZuLayoutCheck::textsOverTexts(*cell), "");
      // A row stands alone here, taller than its own "screen": only overlaps count.
      EXPECT_EQ(ZuLayoutCheck::problems(*cell).find("overlaps"), std::string::npos) << ZuLayoutCheck::problems(*cell);
    }
  }
}

// Style 2 treats the two sides differently. Another's bubble hangs on the line with picture and
// tail at the left; an own bubble starts at 16 and has a small tail at the right. The item is
// given its period's time before the cell is made, as the header is part of the layout.
TEST_F(ZuThreadItemCellTest, TheFolderStyleHangsTheBubblesOnATimelineWithEachPeriodsTime) {
  useDemoArtwork();
  bundle_.setObjectForInfoDictionaryKey("ThreadItemCellCornerRadius", 6);
  auto sam = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture("{U2}", "sam",
                                                                                             "Sam Support", true);
  auto marked = item("On my way", env_.wallNow(), sam);
  marked->setThreadItemTime(ZuThreadTime::threadTimeWithDateThreadItemNumber(env_.wallNow(), 1));
  auto other = std::make_shared<ZuThreadItemCell>(marked, ZuThreadItemCell::kOtherItem, 2, std::nullopt, 375, false,
                                                  "ChatCell");
  auto bubble = other->background();
  ASSERT_TRUE(bubble);
  // The header takes 22 points, so the bubble's top moves from the usual 8 to 30. The bubble's
  // total height below grows by the same 22.
  EXPECT_EQ(bubble->frame().origin, (CGPoint{57, 30})) << "below the period's time";
  EXPECT_EQ(bubble->width(), 375 - 58 - 45);
  EXPECT_EQ(bubble->layer()->cornerRadius(), 6);
  EXPECT_TRUE(bubble->clipsToBounds());
  EXPECT_EQ(texts(*bubble), (std::vector<std::string>{"Sam Support", "On my way"}));
  EXPECT_EQ(other->totalHeight(), bubble->height() + 22);
  // The cell was constructed with false for this, so in the folder style the side of the item
  // decides and not the argument.
  EXPECT_TRUE(other->showImage()) << "another's item shows pictures";
  auto line = other->timeLineView();
  ASSERT_TRUE(line);
  // The line has the same x and width as the one in the time separator row, so the pieces of
  // consecutive rows join into one. The 30 extra points carry it past the cell's bottom edge.
  EXPECT_EQ(line->frame(), (CGRect{30, 0, 2, other->totalHeight() + 30})) << "into the next row";
  bool header = false;
  for (const auto& view : other->subviews()) {
    // Each direct label overwrites the result, so the header must be the last label among the
    // cell's own subviews for this to hold.
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) header = label->text() == "01-03-2024 10:00";
  }
  EXPECT_TRUE(header);
  EXPECT_EQ(imagesOf(*other), "IconProfileDefault 7,33 45x45;ChatBubbleTailLeft 31,30 30x25;");
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*other), "") << "the tail's art meets the bubble, clear of the picture";
  ASSERT_EQ(http_.requests().size(), 1u);
  EXPECT_EQ(http_.requests()[0].URL(),
            "http://demo.example.org/scripts/kawebconnector.dll/~services/Documents?UserPictureId=U2");
  other->setThreadItemShowCreateTime(true);
  EXPECT_EQ(line->height(), other->height() + 30) << "the line grows with the cell";

  auto own = std::make_shared<ZuThreadItemCell>(item("Thanks", env_.wallNow()), ZuThreadItemCell::kOwnItem, 2,
                                                std::nullopt, 375, false, "ChatCell");
  ASSERT_TRUE(own->background());
  EXPECT_EQ(own->background()->frame().origin, (CGPoint{16, 8}));
  EXPECT_EQ(own->background()->width(), 375 - 32);
  EXPECT_FALSE(own->showImage());
  // The bubble's right edge is 16 + 343 = 359 and the tail starts at 356, an overlap of 3 points
  // that joins the two without a gap.
  EXPECT_EQ(imagesOf(*own), "ChatBubbleTailRight 356,8 8x10;");
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*own), "") << "the tail lies over the bubble's edge, clear of its texts";
}

// The user id is the server's text: it stays one value of the address,
// which goes over HTTPS when the connection does.
TEST_F(ZuThreadItemCellTest, APictureAddressEncodesTheUserIdAndTakesTheConnectionsScheme) {
  useDemoArtwork();
  NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  // The id contains the separators of a query string. Unencoded, "&ImageWidth=9999" would become a
  // parameter of its own; encoded as %26 and %3D it remains part of UserPictureId.
  auto other = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture(
      "{U2&ImageWidth=9999}", "sam", "Sam Support", true);
  for (const std::int32_t style : {1, 2}) {
    // The cells are dropped at once. The test needs only the requests their constructors make:
    // first the sized one of style 1, then the one of style 2 without a size.
    std::make_shared<ZuThreadItemCell>(item("Hi", env_.wallNow(), other), ZuThreadItemCell::kOtherItem, style,
                                       std::nullopt, 375, true, "ChatCell");
  }
  ASSERT_EQ(http_.requests().size(), 2u);
  EXPECT_EQ(http_.requests()[0].URL(),
            "https://demo.example.org/scripts/kawebconnector.dll/~services/Documents?UserPictureId=U2%26ImageWidth%3D9999"
            "&ImageType=Jpg&ImageWidth=150&ImageHeight=150");
  EXPECT_EQ(http_.requests()[1].URL(),
            "https://demo.example.org/scripts/kawebconnector.dll/~services/Documents?UserPictureId=U2%26ImageWidth%3D9999");
}

// Style 9 stands for any number the cell has no layout for: the constructor still succeeds, but
// background() is null, so callers have to check it. The separator row's height of 22 equals the
// space the folder style keeps for a period's time.
TEST_F(ZuThreadItemCellTest, AStyleWithoutALayoutDrawsNothingAndATimeRowShowsItsPeriod) {
  auto cell = std::make_shared<ZuThreadItemCell>(item("Hi", env_.wallNow()), ZuThreadItemCell::kOwnItem, 9,
                                                 std::nullopt, 375, false, "ChatCell");
  EXPECT_FALSE(cell->background());
  auto row = std::make_shared<ZuThreadTimeCell>(ZuThreadTime::threadTimeWithDateThreadItemNumber(env_.wallNow(), 3),
                                                "TimeCell");
  EXPECT_EQ(row->timeLineTimeLabel()->text(), "01-03-2024 10:00");
  EXPECT_EQ(ZuThreadTimeCell::height(), 22.0f);
}

}  // namespace
