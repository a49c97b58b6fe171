#include "editions/gorlo/KemGorloMenuViewController.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

// The tiles' types in order, as "0 1 4".
std::string tileTypes(const KemDashboardMenuViewController::Items& items) {
  std::string types;
  for (const auto& item : items) types += (types.empty() ? "" : " ") + std::to_string(item->dashboardItemType);
  return types;
}

// The mail tiles follow the mail folders the library shows, between the
// projects and the contact tiles; without the app's services none shows.
TEST(KemGorloMenuViewControllerTest, TheMailTilesAreTheMailFoldersTheLibraryShows) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  KemGorloMenuViewController menu;
  EXPECT_EQ(tileTypes(menu.getDashboardItems()), "0 4") << "no services";

  auto services = ZuFakeAppServices::install();
  const struct {
    ZuMailFolders shown;
    const char* tiles;
  } cases[] = {
      {{false, false, false}, "0 4"},
      {{true, false, false}, "0 1 4"},
      {{false, true, true}, "0 2 3 4"},
      {{true, true, true}, "0 1 2 3 4"},
  };
  for (const auto& one : cases) {
    services->mailFolders = one.shown;
    EXPECT_EQ(tileTypes(menu.getDashboardItems()), one.tiles) << one.tiles;
  }
}

}  // namespace
