// The club home against the demo organisation: the tiles by logon state,
// the subscription site by language, the member's picture and its
// three-hour cache, and the score line.
#include "editions/rally/ZuJovHomeViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/root/testing/ZuSignInTest.h"
#include "content/loading/ZuLokariManager.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/ZuJovRankingsViewController.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

using namespace std::chrono_literals;

// A picture whose left third is red, middle third green and right third blue.
Bytes threeBandPicture(std::size_t width, std::size_t height) {
  // Every byte starts at 0xff and the loop writes just the three colour bytes, so the alpha byte
  // stays opaque.
  Bytes rgba(width * height * 4, 0xff);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      std::uint8_t* pixel = &rgba[(y * width + x) * 4];
      // Integer division picks the band: at width 300, column 99 gives 297 / 300 = 0, column 100
      // gives 1 and column 200 gives 2.
      const std::size_t band = x * 3 / width;
      pixel[0] = band == 0 ? 0xff : 0;
      pixel[1] = band == 1 ? 0xff : 0;
      pixel[2] = band == 2 ? 0xff : 0;
    }
  }
  // Encoded as PNG because the cache and setUserPicture work on image file bytes, not on raw
  // pixels.
  return UIImagePNGRepresentation(UIImage(width, height, std::move(rgba)));
}

// Adds to the sign-in fixture the host setting and default picture that the home looks up, and
// helpers that turn a home's tiles into one comparable string and count the picture requests.
class ZuJovHomeViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    bundle_.setObjectForInfoDictionaryKey(ZuJovHomeViewController::kSubscriptionHostKey, "club.example.org");
    // Two pixels wide, so a test can tell it by width alone from the cropped pictures, which are
    // 30 or 200 wide. Its 16 bytes are 2 * 2 pixels of 4 bytes.
    UIAssetCatalog::mainCatalog()->setImageNamed("IconProfileDefault", UIImage(2, 2, Bytes(16, 0x80)));
  }

  std::shared_ptr<ZuJovHomeViewController> shownHome() {
    auto home = std::make_shared<ZuJovHomeViewController>();
    navigation_ = show(home);
    return home;
  }

  static std::string tileTypesAndCorners(const ZuJovHomeViewController& home) {
    std::string out;
    for (const auto& tile : home.tileViews()) {
      // Writes "type/corners" for each tile in order, parted by spaces: "6/3 7/1" is a kMyRallies
      // tile with corner value 3 followed by a kCarOfTheDay tile with 1.
      out += (out.empty() ? "" : " ") + std::to_string(tile->dashboardItem()->dashboardItemType) + "/" +
             std::to_string(tile->roundedCorners());
    }
    return out;
  }

  std::size_t pictureRequests() const {
    std::size_t count = 0;
    // Goes through the whole list each time, so the count adds up over the homes a test shows: 1
    // after the first request, 2 after the second.
    for (const auto& name : received()) count += name == "ObtainUserPicture" ? 1 : 0;
    return count;
  }

  // Keeps the stack of the home shown last alive after shownHome returns; the next call replaces
  // it.
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuJovHomeViewControllerTest, TheLogonStateChoosesTilesSettingsButtonAndScoreLine) {
  ASSERT_TRUE(waitFor([this] { return library() != nullptr; }));
  ASSERT_EQ(library()->state(), MapLibraryManager::kLoggedOff);
  auto member = shownHome();
  // Logged off is not anonymous, so this home has the member's four tiles, the settings button and
  // a visible score.
  EXPECT_EQ(tileTypesAndCorners(*member), "6/3 7/1 3/0 4/2");
  EXPECT_TRUE(member->settingsButton());
  EXPECT_FALSE(member->pointCountLabel()->isHidden());
  EXPECT_EQ(member->pointCountLabel()->text(), "JovTotalScore: 0");
  EXPECT_TRUE(navigation_->isNavigationBarHidden());

  ASSERT_TRUE(logOnAnonymously());
  // A home keeps the tiles it was loaded with, so the new logon state needs a new home to show.
  auto visitor = shownHome();
  EXPECT_EQ(tileTypesAndCorners(*visitor), "0/3 1/1 10/0 3/0 4/2");
  EXPECT_FALSE(visitor->settingsButton());
  EXPECT_TRUE(visitor->pointCountLabel()->isHidden());

  // The first tile straddles the header's foot, the second stands 30 below
  // it, the rest are stacked on it.
  const auto& tiles = visitor->tileViews();
  const CGRect header = visitor->headerContainerView()->frame();
  EXPECT_DOUBLE_EQ(tiles[0]->frame().midY(), header.maxY());
  EXPECT_DOUBLE_EQ(tiles[1]->frame().minY(), tiles[0]->frame().maxY() + 30);
  EXPECT_DOUBLE_EQ(tiles[2]->frame().minY(), tiles[1]->frame().maxY());
  EXPECT_DOUBLE_EQ(tiles[0]->frame().height(), 60);
  EXPECT_DOUBLE_EQ(tiles[0]->frame().minX(), 15);

  // The rankings tile opens the series; the subscription tile leaves the app on the home.
  ASSERT_TRUE(ZuUIDriver::tap(tiles[3]->contentButton()));
  env_.runUntilIdle();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuJovRankingsViewController>(navigation_->topViewController()));
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_TRUE(navigation_->isNavigationBarHidden()) << "the home hides the bar again";
  // Index 2 is the "10/0" entry of the string above, the subscription tile, just as index 3 was
  // "3/0", the rankings.
  ASSERT_TRUE(ZuUIDriver::tap(tiles[2]->contentButton()));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->topViewController(), visitor);
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), 1u);
}

TEST_F(ZuJovHomeViewControllerTest, TheSubscriptionSiteFollowsTheFirstActiveLanguage) {
  bundle_.setObjectForInfoDictionaryKey("AvailableLanguages", ZuValue::Array{"DE", "EN", "FR", "NL"});
  ASSERT_TRUE(logOnAnonymously());
  auto languages = ZuStatic::lokari()->getLokariManager();
  ASSERT_TRUE(languages);
  struct Case {
    const char* active;
    const char* address;
  };
  for (const Case& c : {Case{"DE", "https://club.example.org/de/"}, Case{"EN", "https://club.example.org/en/"},
                        Case{"FR", "https://club.example.org/fr/"}, Case{"NL", "https://club.example.org/"},
                        Case{"", "https://club.example.org/en/"}}) {
    SCOPED_TRACE(c.active);
    for (const char* code : {"DE", "EN", "FR", "NL"}) {
      // Each pass sets all four flags, so nothing is left over from the case before: with "DE"
      // German is switched on and the other three off, which makes it the first active language.
      languages->setLanguageWithCodeLanguageActive(code, std::string(code) == c.active);
    }
    EXPECT_EQ(ZuJovHomeViewController::subscriptionAddress().value_or("none"), c.address);
  }
  // The host is a setting, and only a host.
  for (const char* host : {"", "evil.example.org/path?", "a b"}) {
    SCOPED_TRACE(host);
    bundle_.setObjectForInfoDictionaryKey(ZuJovHomeViewController::kSubscriptionHostKey, host);
    // The host with a path is refused for its slash and question mark, and "a b" for its space.
    EXPECT_FALSE(ZuJovHomeViewController::subscriptionAddress());
  }
}

TEST_F(ZuJovHomeViewControllerTest, APictureShowsAsItsCentreSquare) {
  auto wide = UIImage::imageWithData(threeBandPicture(300, 200));
  ASSERT_TRUE(wide);
  auto square = ZuJovHomeViewController::imageByCroppingImage(wide);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->pixelWidth(), 200u);
  EXPECT_EQ(square->pixelHeight(), 200u);
  // Columns 50 to 249 of the original: red on the left edge, blue on the right.
  EXPECT_EQ(square->pixels()[0], 0xff);
  // Byte 2 of pixel 199 in the first row is its blue value. That pixel was column 249 of the
  // original, and 249 * 3 / 300 = 2 is the blue band.
  EXPECT_EQ(square->pixels()[(199 * 4) + 2], 0xff);
  // A tall picture loses rows instead of columns: of 90 rows, 30 to 59 remain.
  auto tall = ZuJovHomeViewController::imageByCroppingImage(UIImage::imageWithData(threeBandPicture(30, 90)));
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->pixelWidth(), 30u);
  EXPECT_EQ(tall->pixelHeight(), 30u);

  // The home shows the cached picture cropped.
  ASSERT_TRUE(logOnAnonymously());
  // This also stamps the current time, so the home shows the picture without asking for a new one.
  ZuJovHomeViewController::setCachedUserPicture(threeBandPicture(300, 200));
  auto home = shownHome();
  ASSERT_TRUE(home->userImageView()->image());
  EXPECT_EQ(home->userImageView()->image()->pixelWidth(), 200u);
  EXPECT_EQ(home->userImageView()->image()->pixelHeight(), 200u);
}

TEST_F(ZuJovHomeViewControllerTest, ThePictureIsAskedAgainOnlyAfterThreeHours) {
  ASSERT_TRUE(logOnAnonymously());
  auto defaults = NSUserDefaults::standardUserDefaults();
  // Both ages below are counted back from this one reading of the clock that
  // hasToObtainUserPicture uses.
  const auto now = NSRunLoop::mainRunLoop()->wallNow();

  // Fetched two hours ago: shown, not asked.
  defaults->setObjectForKey(threeBandPicture(30, 30), ZuJovHomeViewController::kCachedUserPictureKey);
  // The two defaults are written directly because setCachedUserPicture would stamp the present
  // time and the picture could not be made to look old.
  defaults->setObjectForKey(now - 2h, ZuJovHomeViewController::kObtainedUserPictureDateKey);
  auto home = shownHome();
  // Gives a request that should not have been sent the time to arrive, so that the zero below
  // means something.
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(pictureRequests(), 0u);
  EXPECT_EQ(home->userImageView()->image()->pixelWidth(), 30u);

  // Four hours ago: asked again; the anonymous visitor has no picture,
  // so the cache empties and the default picture shows.
  defaults->setObjectForKey(now - 4h, ZuJovHomeViewController::kObtainedUserPictureDateKey);
  // The age is checked while a home sets itself up, so the changed date needs a new one to take
  // effect.
  home = shownHome();
  ASSERT_TRUE(waitFor([&] { return pictureRequests() == 1; }));
  // The request is counted before its answer is handled, so the emptied cache is awaited
  // separately. The callback sets the view right after the cache, so the picture can be checked
  // next without another wait.
  ASSERT_TRUE(waitFor([] { return !ZuJovHomeViewController::getCachedUserPicture(); }));
  EXPECT_EQ(home->userImageView()->image()->pixelWidth(), 2u) << "IconProfileDefault";
  // The answer stamped the time although it brought no picture. So it is the empty cache, not the
  // age, that makes the next home ask.
  EXPECT_FALSE(ZuJovHomeViewController::hasToObtainUserPicture());

  // Without a cached picture the next home asks at once.
  shownHome();
  EXPECT_TRUE(waitFor([&] { return pictureRequests() == 2; }));
}

}  // namespace
