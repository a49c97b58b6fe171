#include "navigation/ZuInfo.h"

#include <gtest/gtest.h>

#include "app/ZuVariables.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/uikit/UINavigationController.h"

namespace {

class ZuInfoTest : public ZuViewerTest {
 protected:
  void SetUp() override {
    ZuViewerTest::SetUp();
    cache("{00000000-0000-0000-0001-0000000000a1}", "About", 1, "About us");
    cache(kWelcome, "WELCOME", 1, "Welcome");
  }

  void selectOrganisationWithRootFolder(const char* rootFolderId) {
    std::shared_ptr<ZuOrganisation> organisation;
    if (rootFolderId) {
      organisation = std::make_shared<ZuOrganisation>();
      organisation->organisationRootFolderId = rootFolderId;
    }
    ZuVariables::setSelectedOrganisation(organisation);
  }

  static std::string shown(const ZuInfo& info) {
    std::string names;
    for (const auto& document : info.documentViewer()->documents()) names += document->documentName() + ";";
    return names;
  }
};

TEST_F(ZuInfoTest, ShowsOnlyTheAboutDocumentOfTheSelectedOrganisationsRootFolder) {
  struct Case {
    const char* name;
    const char* rootFolderId;
    std::string shown;
  };
  for (const auto& c : {Case{"its root folder holds it", kNewsFolder, "About us;"},
                        Case{"another folder's", "{00000000-0000-0000-0000-0000000000ff}", ""},
                        Case{"no organisation", nullptr, ""}}) {
    SCOPED_TRACE(c.name);
    selectOrganisationWithRootFolder(c.rootFolderId);
    auto info = std::make_shared<ZuInfo>();
    show(info);
    EXPECT_EQ(shown(*info), c.shown);
  }
}

TEST_F(ZuInfoTest, LeavingForGoodLetsGoOfTheDocumentAndTheStore) {
  selectOrganisationWithRootFolder(kNewsFolder);
  auto navigation = show(std::make_shared<Scene>());
  auto info = std::make_shared<ZuInfo>();
  navigation->pushViewControllerAnimated(info, false);
  env_.runUntilIdle();
  ASSERT_EQ(shown(*info), "About us;");
  navigation->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_EQ(shown(*info), "");
  EXPECT_FALSE(info->documentViewer()->documentManager());
}

}  // namespace
