/*
 * Drives the home against a demo server: a test writes a property sheet, shows the home, waits for
 * its tiles and then checks or taps them. The cases cover the tiles chosen by role, their layout,
 * a failed sheet read, and taps on tiles whose data is missing. The anonymous sign-in has to come
 * first, because the sheet is written through the active lokari. Answers arrive asynchronously, so
 * the tests wait on conditions before they check.
 */
#include "editions/ovu/KemOvuHomeViewController.h"

#include <gtest/gtest.h>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/ovu/KemOvuWallet.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"

namespace {

class KemOvuHomeViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // sign-in.
    ASSERT_TRUE(logOnAnonymously());
  }

  // Writes the user's property sheet on the server.
  void setSheet(const std::vector<std::pair<std::string, std::string>>& values) {
    // Keeps order and duplicates as given, which the case with two roles depends on.
    ZuFolderDocumentObjectManager::Values sheet;
    for (const auto& [code, value] : values) {
      sheet.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
    }
    bool written = false;
    ZuStatic::lokari()
        ->getFolderDocumentObjectManager()
        ->setUserPropertySheetWithFolderDocumentObjectPropertyValuesOnSetFolderDocumentObjectPropertyValues(
            sheet, [&](const auto&, const auto&) { written = true; });
    // A failure here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(waitFor([&] { return written; }));
  }

  // The home shown once its sheet has been read.
  std::shared_ptr<KemOvuHomeViewController> shownHome() {
    auto home = std::make_shared<KemOvuHomeViewController>();
    navigation_ = show(home);
    // The request alone would not do: the tiles show that its answer has been handled. The result
    // isn't checked, so after a timeout the caller's own expectations have to fail.
    waitFor([&] { return receivedOperation("GetUserPropertySheet") && !home->tileViews().empty(); });
    return home;
  }

  // Joins the types in row order with spaces, so a customer's home gives "0 3 4 5 6 7".
  static std::string tileTypes(const KemOvuHomeViewController& home) {
    std::string out;
    for (const auto& tile : home.tileViews()) {
      out += (out.empty() ? "" : " ") + std::to_string(tile->dashboardItem()->dashboardItemType);
    }
    return out;
  }

  // Lets a test count the screens on the stack; each shownHome call replaces it.
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemOvuHomeViewControllerTest, TheRoleOfThePropertySheetChoosesTheTiles) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sheet;
    std::int64_t userType;
    std::string tiles;
  } cases[] = {
      {"customer", {{"WorkflowActorClassCode", "Customer"}}, 1, "0 3 4 5 6 7"},
      {"factory operator in capitals", {{"WorkflowActorClassCode", "FACTORYOPERATOR"}}, 2, "1 8 4 5 6 7"},
      {"transporter", {{"WorkflowActorClassCode", "transporter"}}, 3, "2 4 5 6 7"},
      {"a shortened role", {{"WorkflowActorClassCode", "Factory"}}, 0, "4 6"},
      {"no role", {{"WorkflowActorId", "{A}"}}, 0, "4 6"},
      {"two roles, the last wins",
       {{"WorkflowActorClassCode", "Customer"}, {"WorkflowActorClassCode", "Transporter"}}, 3, "2 4 5 6 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setSheet(c.sheet);
    auto home = shownHome();
    EXPECT_EQ(home->userType(), c.userType);
    EXPECT_EQ(tileTypes(*home), c.tiles);
    // The badge update walks dashboardViews, so each row needs its entry there.
    EXPECT_EQ(home->dashboardViews().size(), home->tileViews().size());
  }
}

TEST_F(KemOvuHomeViewControllerTest, TheTilesFormOneBlockOverlappingTheHeader) {
  setSheet({{"WorkflowActorClassCode", "Customer"}});
  auto home = shownHome();
  // Forces the layout now, since the frames are read right below.
  home->view()->layoutIfNeeded();
  const auto& tiles = home->tileViews();
  ASSERT_EQ(tiles.size(), 6u);
  const CGFloat width = home->view()->bounds().size.width;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    // Rows are 52 high and touch each other: the first starts at 220 - 26 = 194, the second at 246
    // and the sixth at 454, each inset by 15 on both sides.
    EXPECT_EQ(tiles[i]->convertRectToView(tiles[i]->bounds(), home->view().get()),
              (CGRect{15, 220 - 26 + static_cast<CGFloat>(i) * 52, width - 30, 52}));
    // Only the ends of the block are rounded: the first row has 1, the last 2 and those between 0.
    EXPECT_EQ(tiles[i]->roundedCorners(), i == 0 ? 1 : i == 5 ? 2 : 0);
  }
  // Size and top come from the home's overrides; the x value centres the logo.
  EXPECT_EQ(home->logoImageView()->frame(), (CGRect{(width - 120) / 2, 45, 120, 120}));
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
}

TEST_F(KemOvuHomeViewControllerTest, APropertySheetErrorShowsItsReasonAndNoTiles) {
  // Set before the home is shown, so that its first read of the sheet is the one that fails.
  demo_.failNext("GetUserPropertySheet", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "the sheet is away"));
  auto home = std::make_shared<KemOvuHomeViewController>();
  show(home);
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  // The alert's title is empty, which leaves nothing before the slash.
  EXPECT_EQ(alert(), " / Obtaining user failed with exception: the sheet is away");
  EXPECT_TRUE(home->tileViews().empty());
  EXPECT_FALSE(home->headerView());
  EXPECT_FALSE(receivedOperation("ObtainUserThread")) << "nothing else loads";
}

TEST_F(KemOvuHomeViewControllerTest, WithoutAThreadNotificationsAlertAndTheWalletStillOpens) {
  setSheet({{"WorkflowActorClassCode", "Transporter"}});
  auto home = shownHome();
  ASSERT_TRUE(waitFor([&] { return receivedOperation("ObtainUserThread"); }));
  const auto& tiles = home->tileViews();
  // Fixes the indexes used below: 1 is the notifications tile and 2 the wallet.
  ASSERT_EQ(tileTypes(*home), "2 4 5 6 7");
  EXPECT_EQ(tiles[1]->badgeContainerViewWidthConstraint()->constant(), 0) << "no count without a thread";

  tiles[1]->onSelect();
  env_.runUntilIdle();
  EXPECT_EQ(alert(), " / You don't have any notifications.");
  // The wallet tap below needs the transition to be over although no screen was opened.
  EXPECT_FALSE(home->isTransitioningToDashboardItem());
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  ASSERT_TRUE(waitFor([] { return !ZuUIDriver::presentedAlert(); }));

  // No workflow actor: the wallet opens under an account record without id or values.
  tiles[2]->onSelect();
  ASSERT_TRUE(waitFor([&] { return navigation_->viewControllers().size() == 2; }));
  auto wallet = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
  ASSERT_TRUE(wallet);
  const auto& account = wallet->config()->parentFolderDocumentObject;
  ASSERT_TRUE(account);
  // Compares pointers: the list and the home share one record.
  EXPECT_EQ(account, home->walletParentFolderDocumentObject());
  EXPECT_EQ(account->folderDocumentId(), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(account->folderDocumentObjectId(), "");
  EXPECT_TRUE(account->documentPropertyValues().empty());
  EXPECT_EQ(wallet->config()->configItems[0]->ruleCode, "AppAccountTransactions");

  // A second opening makes a new account record.
  navigation_->popViewControllerAnimated(false);
  // Moves the clock on, so that the second record's creation time can be strictly later than the
  // first's.
  env_.fastForwardBy(ZuClock::seconds(5));
  ASSERT_EQ(navigation_->viewControllers().size(), 1u);
  ASSERT_FALSE(home->isTransitioningToDashboardItem());
  tiles[2]->onSelect();
  ASSERT_TRUE(waitFor([&] { return navigation_->viewControllers().size() == 2; }));
  EXPECT_NE(home->walletParentFolderDocumentObject(), account);
  EXPECT_GT(home->walletParentFolderDocumentObject()->folderDocumentObjectCreateTime(),
            account->folderDocumentObjectCreateTime());
}

TEST_F(KemOvuHomeViewControllerTest, InstructionsWithoutAFolderAlert) {
  setSheet({{"WorkflowActorClassCode", "Customer"}});
  auto home = shownHome();
  // The customer's last tile is the instructions, type 7.
  home->tileViews().back()->onSelect();
  env_.runUntilIdle();
  EXPECT_EQ(alert(), " / No instructions were found.");
  EXPECT_FALSE(home->isTransitioningToDashboardItem());
}

}  // namespace
