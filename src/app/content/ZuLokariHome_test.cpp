// The organisation search over the demo organisation on loopback: the
// composition root logged on anonymously, the screen as the scene "Home" of
// a storyboard whose "toOrganisation" leads to a plain screen and whose
// "toLoadOrganisation" leads to the loading screen (without managers, so it
// only waits).
#include "app/content/ZuLokariHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ZuInternetConnection.h"
#include "content/loading/ZuLokariLoadOrganisation.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "organisations/ZuOrganisationView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "testing/ZuFreedCheck.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

class ZuLokariHomeTest : public ZuViewerTest {
 protected:
  void SetUp() override {
    ZuViewerTest::SetUp();
    auto main = std::make_shared<UIStoryboard>("Main");
    main->addSceneWithIdentifier("Home", [] { return std::make_shared<ZuLokariHome>(); });
    main->addSceneWithIdentifier("Organisation", [] { return std::make_shared<Scene>(); });
    main->addSceneWithIdentifier("ZuLokariLoadOrganisationVC",
                                 [] { return std::make_shared<ZuLokariLoadOrganisation>(nullptr, nullptr); });
    main->addSegue("Home", "toOrganisation", "Organisation", UIStoryboardSegueKind::Show);
    main->addSegue("Home", "toLoadOrganisation", "ZuLokariLoadOrganisationVC", UIStoryboardSegueKind::Show);
    UIStoryboard::registerStoryboard(main);
    organisations_ = ZuStatic::lokari()->getOrganisationManager();
  }

  void store(const std::string& code, const std::string& name) {
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = code;
    organisation->organisationName = name;
    organisations_->persistOrganisation(organisation);
  }

  std::shared_ptr<ZuLokariHome> open() {
    auto home = std::static_pointer_cast<ZuLokariHome>(
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("Home"));
    navigation_ = show(home);
    // As in the app, screens sit below an opaque bar.
    navigation_->navigationBar()->setTranslucent(false);
    navigation_->view()->window()->layoutIfNeeded();
    return home;
  }

  // The names of the rows on screen, then the footer: "no items",
  // "no results" or "line".
  static std::string list(ZuLokariHome& home) {
    auto table = home.tableViewOrganisations();
    table->layoutIfNeeded();
    std::string out;
    for (const auto& cell : table->visibleCells()) {
      auto row = std::dynamic_pointer_cast<ZuOrganisationView>(cell->contentView()->subviews().at(0));
      out += (row ? row->nameLabel()->text() : "?") + ", ";
    }
    auto footer = home.tableViewViewForFooterInSection(*table, 0);
    const CGFloat height = home.tableViewHeightForFooterInSection(*table, 0).value_or(-1);
    if (footer == home.noItemsView()) return out + "no items";
    if (footer == home.noResultsView()) return out + "no results";
    return out + (height == 1 ? "line" : "?");
  }

  // Types the search and presses the search key.
  static void search(ZuLokariHome& home, const std::string& text) {
    home.tableViewSearchBar()->setText("");
    ASSERT_TRUE(ZuUIDriver::typeText(home.tableViewSearchBar()->searchTextField(), text + "\n"));
  }

  std::shared_ptr<ZuOrganisationManager> organisations_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuLokariHomeTest, SearchesTheStoredOrganisationsByCodeOrNameAndDeletesBySwiping) {
  store("CITY", "City of Acme Hall");
  store("ACME", "Acme Foundation");
  store("BETA", "Beta Club");
  auto home = open();
  EXPECT_EQ(list(*home), "Acme Foundation, Beta Club, City of Acme Hall, line");
  EXPECT_EQ(home->tableViewOrganisations()->tableHeaderView(), home->tableViewSearchBar());

  const struct {
    const char* search;
    const char* list;
  } cases[] = {
      {"acme", "Acme Foundation, City of Acme Hall, line"},  // a code in another case, and a name
      {"ETA", "Beta Club, line"},
      {"nowhere", "no results"},
      {"", "Acme Foundation, Beta Club, City of Acme Hall, line"},  // the search key works without text
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.search);
    search(*home, row.search);
    EXPECT_EQ(list(*home), row.list);
    EXPECT_FALSE(home->tableViewSearchBar()->isFirstResponder());
  }

  // Deleting the only hit leaves the search without results.
  search(*home, "beta");
  auto remove = ZuUIDriver::swipeRowToDelete(home->tableViewOrganisations(), {0, 0});
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->currentTitle().value_or(""), "Delete");
  ASSERT_TRUE(ZuUIDriver::tap(remove));
  EXPECT_EQ(list(*home), "no results");
  EXPECT_FALSE(organisations_->getOrganisationWithCode("BETA"));
  search(*home, "");
  EXPECT_EQ(list(*home), "Acme Foundation, City of Acme Hall, line");

  // An empty store with an empty search.
  organisations_->removeOrganisationWithCode("ACME");
  organisations_->removeOrganisationWithCode("CITY");
  search(*home, "");
  EXPECT_EQ(list(*home), "no items");
}

TEST_F(ZuLokariHomeTest, ATypedCodeIsValidatedReadAndLoadedAsTheChosenOrganisation) {
  auto home = open();
  auto field = home->textFieldOrganisationCode();

  // No connection: the fixed alert, nothing sent, the keyboard stays.
  ZuStatic::lokari()->getInternetConnectionManager()->internetConnectionChanged(1);
  ASSERT_TRUE(ZuUIDriver::typeText(field, "DEMO\n"));
  EXPECT_EQ(alert(), " / Om gebruik te maken van deze functie heeft u een werkende internetverbinding nodig.");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));  // the alert has gone
  EXPECT_TRUE(field->isFirstResponder());
  ZuStatic::lokari()->getInternetConnectionManager()->internetConnectionChanged(0);

  // An empty code sends nothing; an unknown one is refused.
  field->setText("");
  ASSERT_TRUE(ZuUIDriver::typeText(field, "\n"));
  ASSERT_TRUE(ZuUIDriver::typeText(field, "NOPE\n"));
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  EXPECT_EQ(alert(), " / NoResults");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(received("ValidateOrganisationCode"), 1);
  EXPECT_EQ(received("ReadOrganisation"), 0);

  // The person went elsewhere and came back: a code typed now is answered.
  navigation_->pushViewControllerAnimated(std::make_shared<Scene>(), false);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  field->setText("");
  ASSERT_TRUE(ZuUIDriver::typeText(field, "DEMO\n"));
  ASSERT_TRUE(waitFor([] { return topScreen() == "ZuLokariLoadOrganisationVC"; }));
  auto loading = std::dynamic_pointer_cast<ZuLokariLoadOrganisation>(navigation_->topViewController());
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->customOrganisationCode().value_or("none"), "DEMO");
  ASSERT_TRUE(ZuVariables::getSelectedOrganisation());
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationName, "Demo Organisation");
  EXPECT_EQ(store_->organisationCode(), "DEMO");
  ASSERT_TRUE(organisations_->getOrganisationWithCode("DEMO"));
}

TEST_F(ZuLokariHomeTest, AnOrganisationWithCachedDocumentsOpensOnTheNextPass) {
  store("ACME", "Acme Foundation");
  store_->setOrganisationCode("ACME");
  cache(kWelcome, "Welcome", 1);
  auto home = open();
  EXPECT_EQ(store_->organisationCode(), "");  // the search asks for no organisation

  ASSERT_TRUE(ZuUIDriver::selectRow(home->tableViewOrganisations(), {0, 0}));
  EXPECT_EQ(topScreen(), "Home");
  EXPECT_EQ(store_->organisationCode(), "ACME");
  ASSERT_TRUE(ZuVariables::getSelectedOrganisation());
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationCode, "ACME");
  env_.runUntilIdle();
  EXPECT_EQ(topScreen(), "Organisation");

  // Out of a window it only selects.
  auto away = std::make_shared<ZuLokariHome>();
  store("BETA", "Beta Club");
  away->goToOrganisation(organisations_->getOrganisationWithCode("BETA"));
  env_.runUntilIdle();
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationCode, "BETA");
  EXPECT_EQ(topScreen(), "Organisation");
}

TEST_F(ZuLokariHomeTest, LeftWithoutAChoiceTheStoreFindsTheOpenOrganisationsDocumentsAgain) {
  // The organisation open under the screen (as the side menu's
  // "Organisations" row pushes it), with a document kept under its code.
  store("ACME", "Acme Foundation");
  store_->setOrganisationCode("ACME");
  cache(kOpeningHours, "OPENING-HOURS", 1);
  const auto found = [&] { return store_->getDocumentWithDocumentCodeFolderId("OPENING-HOURS", kNewsFolder) != nullptr; };
  ASSERT_TRUE(found());
  navigation_ = show(std::make_shared<Scene>());
  navigation_->pushViewControllerAnimated(
      UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("Home"), false);
  env_.runUntilIdle();
  EXPECT_EQ(store_->organisationCode(), "");

  // A screen over the search leaves the store asking for no organisation.
  navigation_->pushViewControllerAnimated(std::make_shared<Scene>(), false);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  EXPECT_EQ(store_->organisationCode(), "");

  // Back from the search: the open organisation's document is found again.
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  EXPECT_EQ(store_->organisationCode(), "ACME");
  EXPECT_TRUE(found());
}

TEST_F(ZuLokariHomeTest, TheHomeScreenDocumentPushesTheCodeFieldAndTheListDown) {
  // Without the document the code area overlaps the top by 5 points.
  auto first = open();
  EXPECT_EQ(first->viewOrganisationCode()->originY(), std::trunc(first->documentViewer()->height() - 5));
  ZuFreedCheck firstFreed(first);
  first.reset();
  auto topic = welcomeTopic("Find your organisation", "Type its code, or search the ones you opened before.");
  auto document = std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000bb}", "HomeScreen", kNewsFolder, "",
                                               "Home", "Info", 1, std::chrono::system_clock::time_point{},
                                               ZuDocument::Topics{topic}, 2);
  store_->setDocumentFolderId(document, "");
  store("ACME", "Acme Foundation");
  auto home = open();
  EXPECT_TRUE(firstFreed.isFreedAfter(env_)) << "the screen that left the window";
  auto viewer = home->documentViewer();
  ASSERT_EQ(viewer->documents().size(), 1u);
  EXPECT_GT(viewer->height(), 1);
  EXPECT_EQ(home->viewDocument()->frame(), viewer->frame());
  EXPECT_EQ(home->viewOrganisationCode()->originY(), std::trunc(viewer->height() - 5));
  EXPECT_EQ(home->viewOrganisations()->originY(),
            home->viewOrganisationCode()->originY() + home->viewOrganisationCode()->height());
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/lokari-home.png"));

  // The document laid itself out again, higher.
  viewer->setHeight(viewer->height() + 40.5);
  home->onUIRefreshFinished();
  EXPECT_EQ(home->viewOrganisationCode()->originY(), std::trunc(viewer->height() - 5));
  EXPECT_EQ(home->viewOrganisations()->originY(),
            home->viewOrganisationCode()->originY() + home->viewOrganisationCode()->height());
}

}  // namespace
