#include "app/root/ZuAppStoryboard.h"

#include <memory>

#include "app/ZuStatic.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "app/ZuLokari.h"
#include "app/signin/ZuLogin.h"
#include "app/root/ZuAppOrganisationFolders.h"
#include "content/loading/ZuLokariLoadOrganisation.h"
#include "maps/narrowcasts/ZuNarrowCasting.h"
#include "maps/narrowcasts/ZuNarrowCastingDetail.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"

namespace {

// The routes of the loading screen that lead to screens the app has.
const char* const kOrganisationRoutes[][2] = {{"toOrganisation", "Organisation"},
                                              {"toOrganisationDocument", "Organisation"},
                                              {"toTabBar", "Organisation"},
                                              {"toCustomRootFolder", "Organisation"}};

}  // namespace

void ZuAppStoryboard::install() {
  auto main = std::make_shared<UIStoryboard>("Main");
  main->addSceneWithIdentifier("RootViewController", [] {
    // Looked up on use: the storyboard holds this maker.
    auto login = UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuLogin");
    auto navigation = std::make_shared<UINavigationController>(login);
    // As the code-built start's: the screens sit below the bar.
    navigation->navigationBar()->setTranslucent(false);
    return navigation;
  });
  main->addSceneWithIdentifier("ZuLogin", [] { return std::make_shared<ZuLogin>(); });
  main->addSceneWithIdentifier("ZuLokariLoadOrganisationVC", [] {
    auto lokari = ZuStatic::lokari();
    return std::make_shared<ZuLokariLoadOrganisation>(lokari->getOrganisationManager(),
                                                      lokari->getLokariFolderDocumentManager());
  });
  // The side menu of a project folder is not in the app either.
  for (const char* scene : {"Organisation", "ZuSlidingMenu"}) {
    main->addSceneWithIdentifier(scene, [] {
      auto lokari = ZuStatic::lokari();
      return std::make_shared<ZuAppOrganisationFolders>(lokari->getFolderDocumentManager(),
                                                        lokari->getDocumentManager());
    });
  }
  main->addSceneWithIdentifier("SBUserPropertySheet",
                               [] { return std::make_shared<ZuUserPropertySheetViewController>(); });
  main->addSceneWithIdentifier("ZuNarrowCasting", [] { return std::make_shared<ZuNarrowCasting>(); });
  main->addSceneWithIdentifier("ZuNarrowCastingDetail", [] { return std::make_shared<ZuNarrowCastingDetail>(); });
  main->addSegue("ZuNarrowCasting", "toNarrowcast", "ZuNarrowCastingDetail", UIStoryboardSegueKind::Show);
  main->addSegue("ZuLogin", "loggedOn", "ZuLokariLoadOrganisationVC", UIStoryboardSegueKind::Show);
  for (const auto& [segue, scene] : kOrganisationRoutes) {
    main->addSegue("ZuLokariLoadOrganisationVC", segue, scene, UIStoryboardSegueKind::Show);
  }
  UIStoryboard::registerStoryboard(main);
}
