/*
 * Builds rows directly, without a table, and reads back frames, texts and the decoded logo. One
 * test covers a full organisation and one without a category; the other feeds in logo bytes that
 * cannot become an image.
 */
#include "organisations/ZuOrganisationView.h"

#include <gtest/gtest.h>

#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationCategory.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(ZuOrganisationViewTest, ShowsTheLogoNameAndCategoryOfTheOrganisationAtTheRowsWidth) {
  ZuTaskEnvironment env;
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "ACME";
  organisation->organisationName = "Acme Foundation";
  // Two by two pixels of four bytes each make 16 bytes. Compressing them here gives the row real
  // image data to decode.
  organisation->organisationLogo = UIImage(2, 2, Bytes(2 * 2 * 4, 0x80)).toCompressedDataWithMaxSize(10000);
  organisation->organisationCategory = std::make_shared<ZuOrganisationCategory>("CARE", "Health care");
  ZuOrganisationView row({0, 0, 375, 78}, organisation);

  EXPECT_EQ(row.logoView()->frame(), (CGRect{15, 15, 48, 48}));
  ASSERT_TRUE(row.logoView()->image());
  // The width read back shows that the stored bytes were decoded at their own size, not at the 48
  // of the logo view.
  EXPECT_EQ(row.logoView()->image()->pixelWidth(), 2u);
  // 375 less 93 is 282; the category label below uses the same width.
  EXPECT_EQ(row.nameLabel()->frame(), (CGRect{78, 15, 282, 23}));
  EXPECT_EQ(row.nameLabel()->text(), "Acme Foundation");
  EXPECT_EQ(row.categoryLabel()->frame(), (CGRect{78, 40, 282, 23}));
  EXPECT_EQ(row.categoryLabel()->text(), "Health care");
  EXPECT_EQ(ZuOrganisationView({0, 0, 375, 78}, std::make_shared<ZuOrganisation>()).categoryLabel()->text(), "")
      << "none without a category";
}

TEST(ZuOrganisationViewTest, ALogoThatIsNoImageShowsNone) {
  ZuTaskEnvironment env;
  // No bytes at all, the bare characters GIF89a, and six bytes with no picture behind them: the
  // row must be built without an image each time.
  for (const Bytes& logo : {Bytes{}, Bytes{'G', 'I', 'F', '8', '9', 'a'}, Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 0}}) {
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationLogo = logo;
    ZuOrganisationView row({0, 0, 320, 78}, organisation);
    SCOPED_TRACE(logo.size());
    EXPECT_FALSE(row.logoView()->image());
  }
}

}  // namespace
