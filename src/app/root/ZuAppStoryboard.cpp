/*
 * Builds the table of screens at start-up, registers it as "Main" and derives a copy for each
 * edition that names a storyboard. Scenes are factories that run when a screen is opened, so the
 * selected organisation and the app's managers are read at that moment and not at install. Sign-in
 * leads through "loggedOn" to the loading screen, which leaves by one of kOrganisationRoutes;
 * kMenuRoutes does the same job for the side menu. Scenes and segues find each other by identifier
 * alone, so a renamed scene must be renamed wherever it is a source, a destination or a lookup.
 * Copies are taken last, once "Main" is complete.
 */
#include "app/root/ZuAppStoryboard.h"

#include <memory>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/content/ZuFolderFullRenderViewController.h"
#include "app/content/ZuLokariHome.h"
#include "app/content/ZuLokariQueryByRuleViewController.h"
#include "app/root/ZuAppEditions.h"
#include "conversations/screens/ZuChat.h"
#include "conversations/screens/ZuNotificationDetail.h"
#include "conversations/screens/ZuNotificationsOverview.h"
#include "documents/lists/ZuDocumentHistoricTableViewController.h"
#include "documents/lists/ZuDrafts.h"
#include "documents/lists/ZuInbox.h"
#include "documents/lists/ZuOutbox.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "files/screens/ZuSharingViewController.h"
#include "navigation/KemSettingsViewController.h"
#include "navigation/ZuInfo.h"
#include "navigation/ZuNavigationController.h"
#include "navigation/ZuSettings.h"
#include "navigation/ZuSideMenu.h"
#include "navigation/ZuSlidingMenu.h"
#include "navigation/ZuTabBarController.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/ZuOrganisationProject.h"
#include "organisations/home/ZuOrganisationAds.h"
#include "organisations/home/ZuOrganisationFiles.h"
#include "organisations/home/ZuOrganisationHome.h"
#include "organisations/home/ZuOrganisationTabBarController.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "organisations/news/ZuOrganisationNewsDetail.h"
#include "organisations/news/ZuOrganisationNewsList.h"
#include "organisations/news/ZuOrganisationNewsSplitVC.h"
#include "organisations/news/ZuOrganisationProjectFolder.h"
#include "app/onboarding/ZuRegisterViewController.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "app/ZuLokari.h"
#include "app/signin/ZuChangePassword.h"
#include "app/signin/ZuLogin.h"
#include "app/root/ZuAppOrganisationFolders.h"
#include "content/loading/ZuLokariLoadOrganisation.h"
#include "maps/narrowcasts/ZuNarrowCasting.h"
#include "maps/narrowcasts/ZuNarrowCastingDetail.h"
#include "maps/overview/ZuMapOverview.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "settings/ZuVapraSettings.h"

namespace {

// The routes of the loading screen that lead to screens the app has.
const char* const kOrganisationRoutes[][2] = {{"toOrganisation", "OrganisationStart"},
                                              {"toOrganisationDocument", "Organisation"},
                                              {"toTabBar", "ZuTabBarController"},
                                              {"toCustomRootFolder", "CustomRootFolder"}};

// What the side menu's rows open in the container's top position (its
// folder rows build their content overview themselves). The screens this
// build does not have are not here: the menu says so in the device log
// (ZuPendingScreens).
const char* const kMenuRoutes[][2] = {{"toOrganisation", "ZuOrganisationTabBarController"},
                                      {"toOrganisationDocument", "ZuOrganisationHome"},
                                      {"toOrganisationDocumentType", "ZuOrganisationDocument"},
                                      {"toCustomDocument", "ZuOrganisationDocument"},
                                      {"toOrganisationProject", "ZuOrganisationProject"},
                                      {"toInbox", "ZuInbox"},
                                      {"toOutbox", "ZuOutbox"},
                                      {"toDrafts", "ZuDrafts"},
                                      {"toHistory", "ZuHistory"},
                                      {"toFolderChat", "ZuChat"},
                                      {"toQueryByRule", "ZuLokariQueryByRuleViewController"},
                                      {"toFullRenderFolder", "ZuFolderFullRenderViewController"},
                                      {"toOrganisationProjectFolder", "ZuOrganisationProjectFolder"},
                                      {"toLogin", "ZuLogin"},
                                      {"toLogin2", "ZuLogin"},
                                      {"toSettings", "KemSettingsViewController"},
                                      {"toSettingsNBX", "ZuSettings"},
                                      {"toInfo", "ZuInfo"},
                                      {"toMapOverview", "ZuMapOverview"},
                                      {"toMessages", "ZuNarrowCasting"}};

// A page of the organisation's tab bar, titled for its tab.
std::shared_ptr<UIViewController> organisationPage(std::shared_ptr<UIViewController> page, const char* titleKey) {
  // The title is looked up each time a page is made, so it follows the localisation in force then.
  page->setTitle(ZuVapraSettings::localizedString(titleKey));
  return page;
}

// Makes the news page for the organisation selected at the time of the call. With no selection, or
// an organisation without a news folder, the page is still made, with an empty folder id. It takes
// no arguments, so that its address can serve directly as a scene factory.
std::shared_ptr<UIViewController> organisationNewsPage() {
  auto organisation = ZuVariables::getSelectedOrganisation();
  return organisationPage(
      std::make_shared<ZuOrganisationNews>(organisation ? organisation->organisationNewsFolderId.value_or("") : "",
                                           ZuVapraSettings::localizedString("TabBarHeaderNews")),
      "TabBarHeaderNews");
}

}  // namespace

// Adds every scene and segue to one storyboard object and registers it only at the end. Factories
// that call storyboardWithName("Main") depend on that registration, which holds because none of
// them runs during install.
void ZuAppStoryboard::install() {
  auto main = std::make_shared<UIStoryboard>("Main");
  // Uses the variant that hands the factory the storyboard making the scene. In an edition's copy,
  // the sign-in therefore belongs to that copy, and its "loggedOn" segue goes on to the copy's
  // loading screen with the edition's routes.
  main->addSceneWithIdentifierMadeByStoryboard("RootViewController", [](UIStoryboard& storyboard) {
    // The sign-in of the storyboard that makes the root, so that an
    // edition's copy goes on along its own routes.
    auto login = storyboard.instantiateViewControllerWithIdentifier("ZuLogin");
    auto navigation = std::make_shared<UINavigationController>(login);
    // As the code-built start's: the screens sit below the bar.
    navigation->navigationBar()->setTranslucent(false);
    return navigation;
  });
  // Must equal the identifier of a scene in this storyboard; here it is the navigation stack added
  // just above.
  main->setInitialSceneIdentifier("RootViewController");
  main->addSceneWithIdentifier("ZuLogin", [] { return std::make_shared<ZuLogin>(); });
  main->addSceneWithIdentifier("ZuLokariLoadOrganisationVC", [] {
    // The app's root object is fetched inside the factory because install runs before the launch.
    // It is used without a null check, so it must exist by the time this screen is opened.
    auto lokari = ZuStatic::lokari();
    return std::make_shared<ZuLokariLoadOrganisation>(lokari->getOrganisationManager(),
                                                      lokari->getLokariFolderDocumentManager());
  });
  // The container's first screen: the organisation's folders, the road
  // to the demo's forms and media (the menu's Home row opens the
  // organisation's tab bar).
  main->addSceneWithIdentifier("Organisation", [] {
    auto lokari = ZuStatic::lokari();
    // The constructor without a folder gives the top level; the screen makes its own deeper levels
    // with the one that takes a folder.
    return std::make_shared<ZuAppOrganisationFolders>(lokari->getFolderDocumentManager(), lokari->getDocumentManager());
  });
  // The content overview of the custom root folder the loader found, as
  // the bundle configures it.
  main->addSceneWithIdentifier("CustomRootFolder", [] {
    auto organisation = ZuVariables::getSelectedOrganisation();
    // The bundle supplies a localisation key and not the title itself. If the entry is absent the
    // key is empty and the overview is still made.
    const auto titleKey = ZuVapraSettings::bundleString("CustomRootFolderDisplayName").value_or("");
    auto overview = std::make_shared<ZuOrganisationNews>(
        organisation ? organisation->organisationCustomRootFolderId.value_or("") : "",
        ZuVapraSettings::localizedString(titleKey));
    // Applied before the overview is handed out, so the settings are in place before its view
    // loads.
    overview->setCustomRootFolderSettings();
    return overview;
  });
  main->addSceneWithIdentifier("OrganisationNavigation", [] {
    // Wraps the folders screen in its own navigation stack, so that rows opened from it have a bar
    // and a way back. The inner scene is looked up by name when this one is made, always in
    // "Main".
    auto navigation = std::make_shared<ZuNavigationController>(
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("Organisation"));
    navigation->navigationBar()->setTranslucent(false);
    return navigation;
  });
  main->addSceneWithIdentifier("ZuSlidingMenu", [] {
    auto sliding = std::make_shared<ZuSlidingMenu>();
    // These three are identifiers, not controllers, and each must match a scene added in this
    // function. The top position and the organisation position name the same scene, so both show
    // the folders stack.
    sliding->setTopViewControllerStoryboardId("OrganisationNavigation");
    sliding->setOrganisationViewControllerStoryboardId("OrganisationNavigation");
    sliding->setUnderLeftViewControllerStoryboardId("ZuSideMenu");
    return sliding;
  });
  main->addSceneWithIdentifier("ZuSideMenu", [] { return std::make_shared<ZuSideMenu>(); });
  // An edition without side menu rows starts at the organisation's tab bar.
  main->addSceneWithIdentifier("OrganisationStart", [] {
    // Only the presence of the key counts: a bundle with an empty "SideMenuItems" list still
    // starts in the sliding container, while one without the key starts at the tab bar.
    const bool hasSideMenu = NSBundle::mainBundle()->objectForInfoDictionaryKey("SideMenuItems").has_value();
    const char* scene = hasSideMenu ? "ZuSlidingMenu" : "ZuOrganisationTabBarController";
    // Forwards to another scene, so the loader's "toOrganisation" route can stay fixed while the
    // bundle decides which screen it reaches.
    return UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(scene);
  });
  main->addSceneWithIdentifier("ZuOrganisationTabBarController",
                               [] { return std::make_shared<ZuOrganisationTabBarController>(); });
  main->addSceneWithIdentifier("customOrganisationTabBar", [] {
    auto tabs = std::make_shared<ZuOrganisationTabBarController>();
    // The flag is all that sets this scene apart from "ZuOrganisationTabBarController". It is set
    // before the controller is returned, hence before its view loads.
    tabs->setUseCustomOrganisationViews(true);
    return tabs;
  });
  // Two prefixes times four suffixes register eight scenes, from "ZuOrganisationHome" to
  // "ZuCustomOrganisationAds". The factories capture nothing, so both prefixes give the same pages
  // and differ in identifier only.
  for (const char* prefix : {"ZuOrganisation", "ZuCustomOrganisation"}) {
    // A std::string is needed here, as two C string pointers cannot be joined with +.
    const std::string name(prefix);
    main->addSceneWithIdentifier(name + "Home", [] {
      return organisationPage(std::make_shared<ZuOrganisationHome>(), "TabBarHeaderOrganisation");
    });
    // Passed by address, so the selected organisation is read when the tab is made and not in this
    // loop.
    main->addSceneWithIdentifier(name + "News", &organisationNewsPage);
    main->addSceneWithIdentifier(name + "Files", [] {
      return organisationPage(std::make_shared<ZuOrganisationFiles>(), "TabBarHeaderFiles");
    });
    main->addSceneWithIdentifier(name + "Ads", [] {
      return organisationPage(std::make_shared<ZuOrganisationAds>(), "TabBarHeaderAds");
    });
  }
  main->addSceneWithIdentifier("ZuOrganisationProject", [] { return std::make_shared<ZuOrganisationProject>(); });
  // Every field empty: the segue that shows it says which document.
  main->addSceneWithIdentifier("ZuOrganisationDocument", [] { return std::make_shared<ZuOrganisationDocument>(); });
  main->addSceneWithIdentifier("ZuTabBarController", [] { return std::make_shared<ZuTabBarController>(); });
  main->addSceneWithIdentifier("ZuInbox", [] { return std::make_shared<ZuInbox>(); });
  main->addSceneWithIdentifier("ZuOutbox", [] { return std::make_shared<ZuOutbox>(); });
  main->addSceneWithIdentifier("ZuDrafts", [] { return std::make_shared<ZuDrafts>(); });
  // The identifier differs from the class name; the menu's "toHistory" route relies on this
  // spelling.
  main->addSceneWithIdentifier("ZuHistory", [] { return std::make_shared<ZuDocumentHistoricTableViewController>(); });
  main->addSceneWithIdentifier("ZuChat", [] { return std::make_shared<ZuChat>(); });
  main->addSceneWithIdentifier("ZuLokariQueryByRuleViewController",
                               [] { return std::make_shared<ZuLokariQueryByRuleViewController>(); });
  main->addSceneWithIdentifier("ZuFolderFullRenderViewController",
                               [] { return std::make_shared<ZuFolderFullRenderViewController>(); });
  main->addSceneWithIdentifier("ZuOrganisationProjectFolder",
                               [] { return std::make_shared<ZuOrganisationProjectFolder>(); });
  main->addSceneWithIdentifier("KemSettingsViewController", [] { return std::make_shared<KemSettingsViewController>(); });
  main->addSceneWithIdentifier("ZuInfo", [] { return std::make_shared<ZuInfo>(); });
  main->addSceneWithIdentifier("ZuMapOverview", [] {
    // The scene's own title, which "MapCustomName" replaces.
    auto map = std::make_shared<ZuMapOverview>();
    // Set before the map's view loads, so a custom name applied later by the map wins over it.
    map->setTitle(ZuVapraSettings::localizedString("SideMenuRowMap"));
    return map;
  });
  main->addSceneWithIdentifier("ZuSettings", [] { return std::make_shared<ZuSettings>(); });
  main->addSceneWithIdentifier("ZuChangePassword", [] { return std::make_shared<ZuChangePassword>(); });
  // Password change and sign-in are pushed from this settings screen only;
  // "KemSettingsViewController" is a separate scene and gets no segues here.
  main->addSegue("ZuSettings", "toChangePassword", "ZuChangePassword", UIStoryboardSegueKind::Show);
  main->addSegue("ZuSettings", "toLogin", "ZuLogin", UIStoryboardSegueKind::Show);
  // Turns each pair of the table into a segue of the side menu; for example "toInbox" puts
  // "ZuInbox" on top. A destination need not be added yet: "ZuNarrowCasting", the target of
  // "toMessages", only follows further down. A new menu route needs both a row in the table and a
  // scene with that identifier.
  for (const auto& [segue, scene] : kMenuRoutes) {
    main->addSegue("ZuSideMenu", segue, scene, UIStoryboardSegueKind::SlidingTop);
  }
  // The scenes the editions' menus and tab bars open by name.
  main->addSceneWithIdentifier("SBUserPropertySheet",
                               [] { return std::make_shared<ZuUserPropertySheetViewController>(); });
  // Made without a folder or title, unlike "CustomRootFolder", so whoever opens it has to supply
  // them.
  main->addSceneWithIdentifier("SBCustomFolder", [] { return std::make_shared<ZuOrganisationNews>(); });
  // The same class as "ZuLokariQueryByRuleViewController" under a second identifier. The side
  // menu's segue uses that one and the editions use this one, so both must stay.
  main->addSceneWithIdentifier("SBQueryByRule", [] { return std::make_shared<ZuLokariQueryByRuleViewController>(); });
  main->addSceneWithIdentifier("SBDefaultSettings", [] { return std::make_shared<KemSettingsViewController>(); });
  main->addSceneWithIdentifier("ZuNarrowCasting", [] { return std::make_shared<ZuNarrowCasting>(); });
  main->addSceneWithIdentifier("ZuNarrowCastingDetail", [] { return std::make_shared<ZuNarrowCastingDetail>(); });
  main->addSegue("ZuNarrowCasting", "toNarrowcast", "ZuNarrowCastingDetail", UIStoryboardSegueKind::Show);
  main->addSceneWithIdentifier("ZuNotificationsOverview", [] { return std::make_shared<ZuNotificationsOverview>(); });
  main->addSceneWithIdentifier("ZuNotificationDetail", [] { return std::make_shared<ZuNotificationDetail>(); });
  // Despite its name, this segue opens the notification's detail screen and not the organisation's
  // news detail.
  main->addSegue("ZuNotificationsOverview", "toNewsDetail", "ZuNotificationDetail", UIStoryboardSegueKind::Show);
  // The interface files that a side menu's "xib." row names.
  main->addSceneWithIdentifier("ZuSharingViewController", [] { return std::make_shared<ZuSharingViewController>(); });
  main->addSceneWithIdentifier("ZuRegisterViewController", [] {
    // Opened over a screen, it leads back there.
    auto registration = std::make_shared<ZuRegisterViewController>();
    registration->setShouldShowBackButton(true);
    return registration;
  });
  main->addSceneWithIdentifier("ZuLokariHome", [] { return std::make_shared<ZuLokariHome>(); });
  // The two ways on from this screen differ: "toOrganisation" goes straight to the tab bar, while
  // "toLoadOrganisation" passes through the loading screen and its routes first.
  main->addSegue("ZuLokariHome", "toOrganisation", "ZuOrganisationTabBarController", UIStoryboardSegueKind::Show);
  main->addSegue("ZuLokariHome", "toLoadOrganisation", "ZuLokariLoadOrganisationVC", UIStoryboardSegueKind::Show);
  main->addSceneWithIdentifier("ZuOrganisationNewsSplitVC", [] {
    auto split = std::make_shared<ZuOrganisationNewsSplitVC>();
    // The order matters: the list is the first pane and the detail the second. The detail starts
    // with no news item.
    split->setViewControllers(
        {std::make_shared<ZuOrganisationNewsList>(), std::make_shared<ZuOrganisationNewsDetail>(nullptr, "")});
    split->setTitle(ZuVapraSettings::localizedString("TabBarHeaderNews"));
    return split;
  });
  // The link between sign-in and loading. Editions inherit it through their copy, so changing it
  // here changes the start of every edition that has a storyboard.
  main->addSegue("ZuLogin", "loggedOn", "ZuLokariLoadOrganisationVC", UIStoryboardSegueKind::Show);
  // In "Main" each route keeps its own destination: "toTabBar" leads to "ZuTabBarController", for
  // instance. The editions reuse the identifiers from this table but not the destinations.
  for (const auto& [segue, scene] : kOrganisationRoutes) {
    main->addSegue("ZuLokariLoadOrganisationVC", segue, scene, UIStoryboardSegueKind::Show);
  }
  UIStoryboard::registerStoryboard(main);
  // Has to stay after the last addition above, because a scene or segue added to "Main" later
  // would be absent from the copies.
  installEditionStoryboards(*main);
}

// Gives each edition a copy of "Main" in which all four loader routes end at the edition's first
// scene.
void ZuAppStoryboard::installEditionStoryboards(const UIStoryboard& main) {
  // Each edition: the sign-in of "Main", then the edition's first screen in
  // the root navigation controller, whichever route the loaded organisation
  // takes.
  for (const auto& edition : ZuAppEditions::all()) {
    // An edition without a storyboard name gets no copy, and neither its first scene nor its extra
    // scenes are registered here.
    if (edition.storyboardName.empty()) continue;
    auto storyboard = main.copyWithName(edition.storyboardName);
    const auto& first = edition.firstScene;
    // Added to the copy only, so "Main" does not know the edition's first screen. The routes below
    // refer to it by this identifier.
    storyboard->addSceneWithIdentifier(first.identifier, first.make);
    for (const auto& route : kOrganisationRoutes) {
      // The copy already holds these identifiers with the destinations of "Main"; adding them
      // again points them at the first scene. Only route[0], the segue's name, is used, so
      // "toOrganisation" and "toTabBar" both open the same screen.
      storyboard->addSegue("ZuLokariLoadOrganisationVC", route[0], first.identifier, UIStoryboardSegueKind::Show);
    }
    // Optional. It runs when the copy already has the shared scenes, the first scene and the
    // redirected routes, so an edition can build on them.
    if (edition.addScenes) edition.addScenes(*storyboard);
    UIStoryboard::registerStoryboard(storyboard);
  }
}
