/*
 * Runs the ads tab inside the signed-in test app against the demo server's data and checks what it
 * lists. The fixture selects an organisation that names its ads folder, then points the document
 * and file stores at the same organisation before a screen is shown. The tests wait for the list
 * to fill, then call the screen's own table methods and flatten sections, badges and rows into one
 * string to compare. The last test checks that a pull without a connection sends no query.
 */
#include "organisations/home/ZuOrganisationAds.h"

#include "app/ZuInternetConnection.h"
#include "documents/ZuDocumentManager.h"
#include "files/ZuFileManager.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/loading/ZuLokariManager.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UITableView.h"
#include "ui/ZuNoItemsView.h"

namespace {

// The demo organisation's ads folder: a sub-folder "Offers" holding one
// document, and two documents of its own listed newest first.
constexpr const char* kAdsFolder = "{00000000-0000-0000-0007-000000000020}";
// Serves twice: as the row expected under "Subjects" when the ads folder is listed, and as a
// folder opened by itself through the constructor that takes an id.
constexpr const char* kOffersFolder = "{00000000-0000-0000-0007-000000000021}";

class ZuOrganisationAdsTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationHasAds = true;
    organisation->organisationAdsFolderId = kAdsFolder;
    ZuVariables::setSelectedOrganisation(organisation);
    // As the organisation-loading screen leaves them.
    ZuStatic::lokari()->getDocumentManager()->setOrganisationCode("DEMO");
    ZuStatic::lokari()->getFileManager()->setOrganisationCode("DEMO");
  }

  // Shows the tab and waits for its list.
  std::shared_ptr<ZuOrganisationAds> showAds(std::shared_ptr<ZuOrganisationAds> ads) {
    show(ads);
    // The list fills only after the stores report, so zero sections means it is not ready. The
    // check is an EXPECT: after a timeout the test goes on with an empty list.
    EXPECT_TRUE(waitFor([&] { return ads->numberOfSectionsInTableView(*ads->tableViewNews()) > 0; }));
    return ads;
  }

  // The texts of the labels in a view and its subviews, in order.
  static std::vector<std::string> labelTexts(const UIView& view) {
    // Walks depth first, a view before its subviews, and skips labels without text. The section
    // header relies on this order: its title comes first and its badge second.
    std::vector<std::string> texts;
    if (auto label = dynamic_cast<const UILabel*>(&view); label && !label->text().empty()) texts.push_back(label->text());
    for (const auto& subview : view.subviews()) {
      for (auto& text : labelTexts(*subview)) texts.push_back(std::move(text));
    }
    return texts;
  }

  // Each section as "Header (badge): row, row", a row by its name.
  static std::string listed(ZuOrganisationAds& ads) {
    auto& table = *ads.tableViewNews();
    std::string text;
    for (std::int64_t section = 0; section < ads.numberOfSectionsInTableView(table); ++section) {
      auto header = ads.tableViewViewForHeaderInSection(table, section);
      text += text.empty() ? "" : " / ";
      const auto headerTexts = labelTexts(*header);
      text += headerTexts.empty() ? "" : headerTexts.front();
      // A second text in the header is taken as the badge, so "Messages" and "2" give "Messages
      // (2)", while a header with a title alone gets no brackets.
      if (headerTexts.size() > 1) text += " (" + headerTexts[1] + ")";
      text += ":";
      // A cell may show other texts besides its name, so only these names are kept. A new demo
      // item must be added here, or its row leaves no trace in the result.
      const std::set<std::string> names{"Offers", "Canteen menu 1", "Parking notice 2", "Safety tip 3"};
      for (std::int64_t row = 0; row < ads.tableViewNumberOfRowsInSection(table, section); ++row) {
        auto cell = ads.tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRowInSection(row, section));
        for (const auto& shown : labelTexts(*cell)) {
          if (names.count(shown)) text += (row ? ", " : " ") + shown;
        }
      }
    }
    return text;
  }
};

TEST_F(ZuOrganisationAdsTest, SubFoldersByNameThenDocumentsOldestFirst) {
  auto ads = showAds(std::make_shared<ZuOrganisationAds>());
  EXPECT_EQ(ads->folderId(), kAdsFolder) << "the organisation's ads folder";
  EXPECT_EQ(listed(*ads), "Subjects: Offers / Messages (2): Canteen menu 1, Parking notice 2");
}

TEST_F(ZuOrganisationAdsTest, AFolderOfDocumentsHasOneMessagesSectionCountingTheUnopened) {
  auto offers = showAds(std::make_shared<ZuOrganisationAds>(kOffersFolder, "Offers"));
  EXPECT_EQ(listed(*offers), "Messages (1): Safety tip 3");
}

TEST_F(ZuOrganisationAdsTest, PullingWithoutConnectionSaysSoAndAsksNothing) {
  auto ads = showAds(std::make_shared<ZuOrganisationAds>());
  // Counted after the list has loaded, so that only queries caused by the pull can change the
  // number.
  const std::size_t queries = received({"Query"}).size();
  ZuStatic::lokari()->getInternetConnectionManager()->internetConnectionChanged(1);
  ads->refreshControl()->beginRefreshing();
  ads->refreshControl()->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_FALSE(ads->refreshControl()->isRefreshing());
  EXPECT_EQ(alert(), " / Geen verbinding beschikbaar.");
  // Lets work that is still queued run first; a query sent late would otherwise be missed by the
  // count.
  env_.runUntilIdle();
  EXPECT_EQ(received({"Query"}).size(), queries);
}

}  // namespace
