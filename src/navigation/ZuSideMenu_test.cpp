/*
 * Runs the side menu in the left drawer of a sliding container, taps its rows and checks which
 * screen ends up on top and what it was given. The fixture signs on, stores the organisation
 * "DEMO" and registers scenes and segues in the "Main" storyboard. A test then sets its bundle
 * keys and extra segues, shows a menu, selects rows and lets the task environment run until idle
 * before it looks at the container. showMenu overrules the list with the test's own rows, while
 * showBuiltMenu has the menu build it from "SideMenuItems".
 */
#include "navigation/ZuSideMenu.h"

#include <gtest/gtest.h>

#include "app/ZuLogManager.h"
#include "app/ZuLokari.h"
#include "app/ZuVariables.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "navigation/ZuSideMenuItems.h"
#include "navigation/ZuSideMenuQVBTableViewCell.h"
#include "navigation/ZuSlidingMenu.h"
#include "organisations/ZuOrganisationProject.h"
#include "organisations/home/ZuOrganisationHome.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "organisations/news/ZuOrganisationProjectFolder.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Element 0 is the title, 2 the segue identifier, and those from 3 on are arguments for the
// screen, as in {"News", "", "toCustomAppForm", "{F1}"}.
ZuValue::Array sideMenuRow(std::initializer_list<std::string> elements) {
  return ZuValue::Array(elements.begin(), elements.end());
}

// The side menu in the left drawer of a sliding container in the key
// window, over the demo organisation; its segues show a scene named after
// their identifier in the top position.
class ZuSideMenuTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    // The base comes first, because the steps below use the bundle and the sign-on helper it
    // provides.
    ZuSignInTest::SetUp();
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    auto main = UIStoryboard::storyboardWithName("Main");
    main->addSceneWithIdentifier("ZuSideMenu", [] { return std::make_shared<ZuSideMenu>(); });
    for (const char* segue : {"toInbox", "toOutbox", "toDrafts"}) {
      // Captures the pointer by value. It points to a string literal, so it still holds when the
      // scene is made long after this loop has ended.
      main->addSceneWithIdentifier(segue, [segue] {
        auto scene = std::make_shared<Scene>();
        scene->setTitle(segue);
        return scene;
      });
      // The same word serves as segue identifier, scene identifier and, above, as title, so top()
      // returns the name of the segue that was performed.
      main->addSegue("ZuSideMenu", segue, segue, UIStoryboardSegueKind::SlidingTop);
    }
    // A failed assertion leaves SetUp here, before the organisation is stored.
    ASSERT_TRUE(logOnAnonymously());
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationName = "Demo Organisation";
    // Stored under the same code as the bundle's "OrganisationCode". Tests that need folders fetch
    // it by that code, change it and store it again.
    ZuStatic::lokari()->getOrganisationManager()->persistOrganisation(organisation);
  }

  // The menu of these sections, shown in its container.
  std::shared_ptr<ZuSideMenu> showMenu(const ZuValue::Array& sections) {
    // Rows of the overruling list are shown as given: a document row whose document does not exist
    // is still there to tap, whereas the list built from "SideMenuItems" would leave it out.
    bundle_.setObjectForInfoDictionaryKey("SideMenuItemsOverruled", sections);
    // The menu has to come from the storyboard, because the segues are registered for the scene
    // "ZuSideMenu" and a controller made directly would not be tied to them.
    menu_ = std::static_pointer_cast<ZuSideMenu>(
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuSideMenu"));
    sliding_ = std::make_shared<UISlidingViewController>();
    sliding_->setUnderLeftViewController(menu_);
    home_ = std::make_shared<UINavigationController>(std::make_shared<Scene>());
    sliding_->setTopViewController(home_);
    show(sliding_);
    // Opens the drawer, the state in which a user taps a row. Selecting a row closes it again, so
    // a test that taps a second time through the driver anchors it anew.
    sliding_->anchorTopViewToRightAnimated(false);
    env_.runUntilIdle();
    return menu_;
  }

  // The menu built from the bundle's "SideMenuItems", shown in its container.
  void showBuiltMenu() {
    // Made directly, without the storyboard, which is enough for tests that read the list and
    // perform no segue. home_ is not set here, so top() is meant for menus from showMenu.
    menu_ = std::make_shared<ZuSideMenu>();
    sliding_ = std::make_shared<UISlidingViewController>();
    sliding_->setUnderLeftViewController(menu_);
    sliding_->setTopViewController(std::make_shared<UINavigationController>(std::make_shared<Scene>()));
    show(sliding_);
  }

  // The titles of the first section's rows, each followed by ";".
  std::string titles() const {
    std::string out;
    // Needs at least one section, and rows that are arrays; neither is checked. Two rows read as
    // "Inbox;Hours;".
    const auto* rows = menu_->sideMenuItems().front().getIf<ZuValue::Array>();
    for (const auto& row : *rows) out += ZuSideMenuItems::text(*row.getIf<ZuValue::Array>(), 0) + ";";
    return out;
  }

  // The title of the top screen's first screen, "home" for the start.
  std::string top() const {
    // Looks at the bottom of the navigation stack, so a screen pushed over the start still gives
    // "home". The start is recognised by its controller, not by a title. "none" means that the top
    // is no navigation controller or has no screens.
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(sliding_->topViewController());
    if (navigation == home_) return "home";
    return navigation && !navigation->viewControllers().empty()
               ? navigation->viewControllers().front()->title().value_or("untitled")
               : "none";
  }

  std::string selected() const {
    // The text has the section first and the row second: the first row of the second section is
    // "[1, 0]".
    return menu_->selectedIndexPath() ? menu_->selectedIndexPath()->description() : "none";
  }

  bool logged(const std::string& text) const {
    // Compares whole messages and goes through the complete log, so a message from an earlier step
    // of the same test also counts.
    for (const auto& log : ZuStatic::lokari()->getLogManager()->getLogs()) {
      if (log->text() == text) return true;
    }
    return false;
  }

  // showMenu replaces these three, so a test that calls it in a loop starts each round with a new
  // menu, container and start screen.
  std::shared_ptr<ZuSideMenu> menu_;
  std::shared_ptr<UISlidingViewController> sliding_;
  std::shared_ptr<UINavigationController> home_;
};

TEST_F(ZuSideMenuTest, SelectingARowOpensWhatItsSegueNames) {
  showMenu(ZuValue::Array(1, ZuValue::Array{
      sideMenuRow({"Inbox", "", "toInbox"}), sideMenuRow({"Other", "", "toOtherMenuItem", "0"}),
      sideMenuRow({"Twitter", "", "toTwitter"}), sideMenuRow({"Nothing", "", ""}),
      sideMenuRow({"Vacancies", "", "toOstraUnmatchedVacancies"}),
      sideMenuRow({"Outbox", "", "toOutbox"})}));
  // Row 1 has the segue "toOtherMenuItem" with the argument "0", which passes the tap on to row 0.
  // The selection moves along and reads "[0, 0]" rather than "[0, 1]".
  ASSERT_TRUE(ZuUIDriver::selectRow(menu_->tableView(), NSIndexPath::indexPathForRowInSection(1, 0)));
  env_.runUntilIdle();
  EXPECT_EQ(top(), "toInbox") << "row 0's screen";
  EXPECT_EQ(selected(), "[0, 0]");
  EXPECT_EQ(sliding_->currentTopViewPosition(), UISlidingViewController::Position::Centered);

  struct Case {
    std::int64_t row;
    std::string top;
    std::string alert;
  };
  // The rounds build on each other. Rows 2 to 4 open no screen, so "toInbox" from the first tap
  // stays on top until row 5 replaces it; the selection follows the tapped row in each case.
  for (const auto& c : {Case{2, "toInbox", " / Twitter is no longer supported."}, Case{3, "toInbox", "none"},
                        Case{4, "toInbox", "none"}, Case{5, "toOutbox", "none"}}) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    menu_->tableViewDidSelectRowAtIndexPath(*menu_->tableView(), NSIndexPath::indexPathForRowInSection(c.row, 0));
    env_.runUntilIdle();
    EXPECT_EQ(top(), c.top);
    EXPECT_EQ(alert(), c.alert);
    EXPECT_EQ(selected(), NSIndexPath::indexPathForRowInSection(c.row, 0).description());
    // The alert has to go before the next round, which expects "none".
    if (ZuUIDriver::presentedAlert()) {
      ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    }
    env_.runUntilIdle();
  }
  EXPECT_TRUE(logged("not yet: toOstraUnmatchedVacancies")) << "a screen this build lacks says so in the device log";
}

// An interface file's row pushes its plain screen over the screen shown, so
// that back returns there; a file this build lacks leaves the screen alone.
TEST_F(ZuSideMenuTest, AnInterfaceFilesRowPushesItsScreenOverTheTopScreen) {
  // The menu looks up what follows "xib." as a scene identifier, so "xib.PlainScreen" leads to
  // this scene without a segue being registered for it.
  UIStoryboard::storyboardWithName("Main")->addSceneWithIdentifier("PlainScreen", [] {
    auto scene = std::make_shared<Scene>();
    scene->setTitle("plain");
    return scene;
  });
  showMenu(ZuValue::Array(1, ZuValue::Array{sideMenuRow({"Plain", "", "xib.PlainScreen"}),
                                            sideMenuRow({"Missing", "", "xib.MissingScreen"})}));
  ASSERT_TRUE(ZuUIDriver::selectRow(menu_->tableView(), NSIndexPath::indexPathForRowInSection(0, 0)));
  env_.runUntilIdle();
  EXPECT_EQ(top(), "home") << "the screen shown stays under it";
  // The start screen and the pushed one. home_ itself remains the container's top controller,
  // unlike with a sliding segue, which puts another one in its place.
  ASSERT_EQ(home_->viewControllers().size(), 2u);
  EXPECT_EQ(home_->topViewController()->title().value_or(""), "plain");
  EXPECT_EQ(sliding_->currentTopViewPosition(), UISlidingViewController::Position::Centered);

  // The first tap closed the drawer, so it is opened again before the next tap.
  sliding_->anchorTopViewToRightAnimated(false);
  ASSERT_TRUE(ZuUIDriver::selectRow(menu_->tableView(), NSIndexPath::indexPathForRowInSection(1, 0)));
  env_.runUntilIdle();
  // Still two: the unknown scene pushes nothing, and the log line is the one sign of the tap.
  EXPECT_EQ(home_->viewControllers().size(), 2u);
  EXPECT_TRUE(logged("not yet: xib.MissingScreen"));
}

TEST_F(ZuSideMenuTest, TheContainersFirstScreenLeadsToTheMenuAsTheScreensItOpensDo) {
  // Has to be set before the container is shown, because here the container creates the menu
  // itself from its storyboard identifier.
  bundle_.setObjectForInfoDictionaryKey("SideMenuItemsOverruled",
                                        ZuValue::Array(1, ZuValue::Array{sideMenuRow({"Inbox", "", "toInbox"})}));
  auto main = UIStoryboard::storyboardWithName("Main");
  main->addSceneWithIdentifier("First", [] { return std::make_shared<UINavigationController>(std::make_shared<Scene>()); });
  main->addSceneWithIdentifier("Sliding", [] {
    auto sliding = std::make_shared<ZuSlidingMenu>();
    // Both identifiers name the same scene, so the outcome does not depend on which of them the
    // container chooses for its first screen.
    sliding->setTopViewControllerStoryboardId("First");
    sliding->setOrganisationViewControllerStoryboardId("First");
    sliding->setUnderLeftViewControllerStoryboardId("ZuSideMenu");
    return sliding;
  });
  auto sliding = std::static_pointer_cast<ZuSlidingMenu>(main->instantiateViewControllerWithIdentifier("Sliding"));
  show(sliding);
  env_.runUntilIdle();
  // The button belongs to the first screen inside the navigation controller, not to the navigation
  // controller itself.
  auto first = std::dynamic_pointer_cast<UINavigationController>(sliding->topViewController());
  ASSERT_TRUE(first && !first->viewControllers().empty());
  auto menuButton = first->viewControllers().front()->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(menuButton) << "the first screen after sign-in has the menu button";
  menuButton->performAction();
  EXPECT_EQ(sliding->currentTopViewPosition(), UISlidingViewController::Position::AnchoredRight);
}

TEST_F(ZuSideMenuTest, ARowTappedOverAScreenThatBackWouldNotLeaveAsksAsBackDoes) {
  // A half-filled form: back asks first and does not leave at once.
  struct Form : Scene {
    // Counts the questions, so that the test can tell one question from none or from several.
    int asked = 0;
    bool navigationShouldPopOnBackButton() override {
      ++asked;
      return false;
    }
  };
  showMenu(ZuValue::Array(1, ZuValue::Array{sideMenuRow({"Inbox", "", "toInbox"}),
                                            sideMenuRow({"Outbox", "", "toOutbox"})}));
  auto form = std::make_shared<Form>();
  // The form now lies on top of the start screen, which makes it the screen whose permission the
  // tapped row needs.
  home_->pushViewControllerAnimated(form, false);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::selectRow(menu_->tableView(), NSIndexPath::indexPathForRowInSection(0, 0)));
  env_.runUntilIdle();
  // The refusal stops the tap: "toInbox" is not opened, and top() still gives "home" because the
  // form sits in home_'s stack.
  EXPECT_EQ(form->asked, 1);
  EXPECT_EQ(top(), "home") << "the form stays while it asks";
  EXPECT_EQ(sliding_->currentTopViewPosition(), UISlidingViewController::Position::Centered)
      << "the drawer closes over the question";

  menu_->openSideMenuItemWithIndex(1);  // the open operations, with the drawer closed, go on
  env_.runUntilIdle();
  EXPECT_EQ(top(), "toOutbox");
}

TEST_F(ZuSideMenuTest, FolderRowsOpenTheContentOverviewWithTheirOptions) {
  // These two keys belong to the "toCustomRootFolder" row. The News row is checked for a maximum
  // of 0 and the root row for 5, so settings that leak from one kind of row to another would be
  // noticed.
  bundle_.setObjectForInfoDictionaryKey("CustomRootFolderMaxRowCount", 5);
  bundle_.setObjectForInfoDictionaryKey("CustomRootFolderHideFilters", true);
  bundle_.setObjectForInfoDictionaryKey("SideMenuItemsHideHeaderDocument", ZuValue::Array{0});
  auto main = UIStoryboard::storyboardWithName("Main");
  // Of the three rows, the project folder row is the one for which this test registers a segue and
  // a scene.
  main->addSceneWithIdentifier("ZuOrganisationProjectFolder", [] { return std::make_shared<ZuOrganisationProjectFolder>(); });
  main->addSegue("ZuSideMenu", "toOrganisationProjectFolder", "ZuOrganisationProjectFolder",
                 UIStoryboardSegueKind::SlidingTop);
  showMenu(ZuValue::Array(1, ZuValue::Array{sideMenuRow({"News", "", "toCustomAppForm", "{F1}"}),
                                            sideMenuRow({"Root", "", "toCustomRootFolder"}),
                                            sideMenuRow({"Projects", "", "toOrganisationProjectFolder", "Project"})}));
  // Taps a row through the delegate method, which works with the drawer closed. Returns null when
  // the top is not a content overview, and the assertions after each call report that. The view is
  // loaded before the overview's properties are read.
  const auto overviewAt = [this](std::int64_t row) {
    menu_->tableViewDidSelectRowAtIndexPath(*menu_->tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
    env_.runUntilIdle();
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(sliding_->topViewController());
    auto overview = navigation && !navigation->viewControllers().empty()
                        ? std::dynamic_pointer_cast<ZuOrganisationNews>(navigation->viewControllers().front())
                        : nullptr;
    if (overview) overview->loadViewIfNeeded();
    return overview;
  };

  auto news = overviewAt(0);
  ASSERT_TRUE(news) << "the News row opens the content overview";
  EXPECT_EQ(news->folderIds(), (std::vector<std::string>{"{F1}"}));
  EXPECT_EQ(news->overviewTitle(), "News");
  EXPECT_EQ(news->customMaxRowCount(), 0) << "the custom root folder's settings are its own";
  EXPECT_FALSE(logged("not yet: toCustomAppForm"));
  auto menuButton = news->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(menuButton) << "the screen on top leads back to the menu";
  // The button toggles: the first press opens the drawer and the second closes it.
  menuButton->performAction();
  EXPECT_EQ(sliding_->currentTopViewPosition(), UISlidingViewController::Position::AnchoredRight);
  menuButton->performAction();
  EXPECT_EQ(sliding_->currentTopViewPosition(), UISlidingViewController::Position::Centered);

  auto root = overviewAt(1);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->customMaxRowCount(), 5);
  EXPECT_TRUE(root->hideFilters());

  // overviewAt finds this screen as well, since a project folder overview passes the cast to
  // ZuOrganisationNews. Element 3, "Project", arrives as the single folder type code.
  auto projects = std::dynamic_pointer_cast<ZuOrganisationProjectFolder>(overviewAt(2));
  ASSERT_TRUE(projects) << "a project folder row opens the project folder overview";
  EXPECT_EQ(projects->folderTypeCodes(), (std::vector<std::string>{"Project"}));
  EXPECT_EQ(projects->overviewTitle(), "Projects");
}

// The rows of a document, a document type, the organisation's home and a
// project hand their elements to the screen their segue opens.
TEST_F(ZuSideMenuTest, DocumentRowsHandTheirElementsToTheScreenTheyOpen) {
  auto main = UIStoryboard::storyboardWithName("Main");
  main->addSceneWithIdentifier("Home", [] { return std::make_shared<ZuOrganisationHome>(); });
  main->addSceneWithIdentifier("Document", [] { return std::make_shared<ZuOrganisationDocument>(); });
  main->addSceneWithIdentifier("Project", [] { return std::make_shared<ZuOrganisationProject>(); });
  // Two segues share the scene "Document". Its factory makes a new controller for each request, so
  // what one row sets cannot show up in the screen of another.
  for (const auto& [segue, scene] : {std::pair{"toOrganisationDocument", "Home"},
                                     std::pair{"toOrganisationDocumentType", "Document"},
                                     std::pair{"toCustomDocument", "Document"},
                                     std::pair{"toOrganisationProject", "Project"}}) {
    main->addSegue("ZuSideMenu", segue, scene, UIStoryboardSegueKind::SlidingTop);
  }
  // The elements after the segue are read by position. For "Rules" they are the document code, the
  // folder id, the organisation code and the version, whose text "3" becomes the number 3.
  showMenu(ZuValue::Array(1, ZuValue::Array{
      sideMenuRow({"Home", "", "toOrganisationDocument"}),
      sideMenuRow({"About", "", "toOrganisationDocumentType", "AboutUs"}),
      sideMenuRow({"Rules", "", "toCustomDocument", "HOUSE-RULES", "{F9}", "OTHER", "3"}),
      sideMenuRow({"Project", "", "toOrganisationProject", "PROJECT-A", "useRootFolder"})}));
  const auto firstOfRow = [this](std::int64_t row) -> std::shared_ptr<UIViewController> {
    menu_->tableViewDidSelectRowAtIndexPath(*menu_->tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
    env_.runUntilIdle();
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(sliding_->topViewController());
    // Null while the start screen is still on top, which means that the row opened nothing.
    return navigation && navigation != home_ ? navigation->viewControllers().front() : nullptr;
  };

  auto home = std::dynamic_pointer_cast<ZuOrganisationHome>(firstOfRow(0));
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->shouldKeepOpen()) << "the menu's home page stays in builds with a unified folder";

  auto type = std::dynamic_pointer_cast<ZuOrganisationDocument>(firstOfRow(1));
  ASSERT_TRUE(type);
  EXPECT_EQ(type->documentTypeCode, "AboutUs");
  EXPECT_FALSE(type->archivingEnabled);
  // A type row chooses by document type and leaves the document code unset, whereas the "Rules"
  // row sets the code.
  EXPECT_FALSE(type->documentCode);

  auto custom = std::dynamic_pointer_cast<ZuOrganisationDocument>(firstOfRow(2));
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->documentCode, "HOUSE-RULES");
  EXPECT_EQ(custom->folderId, "{F9}");
  EXPECT_EQ(custom->organisationCode, "OTHER");
  EXPECT_EQ(custom->documentVersionNumber, 3);
  EXPECT_TRUE(custom->fullWidthImages);
  EXPECT_TRUE(custom->autoRefresh);
  EXPECT_NE(custom, type) << "each row opens a screen of its own";

  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationProject>(firstOfRow(3)));
  for (const char* segue : {"toOrganisationDocument", "toOrganisationDocumentType", "toCustomDocument",
                            "toOrganisationProject"}) {
    EXPECT_FALSE(logged(std::string("not yet: ") + segue)) << segue;
  }
}

// A folder document row opens its document as the project of the first
// custom folder of its type that holds it, and keeps that choice; a row
// whose document no such folder holds performs its own segue.
TEST_F(ZuSideMenuTest, AFolderDocumentRowOpensItsDocumentAsTheProjectOfItsFolderType) {
  auto main = UIStoryboard::storyboardWithName("Main");
  main->addSceneWithIdentifier("Project", [] { return std::make_shared<ZuOrganisationProject>(); });
  main->addSegue("ZuSideMenu", "toOrganisationProject", "Project", UIStoryboardSegueKind::SlidingTop);
  auto organisations = ZuStatic::lokari()->getOrganisationManager();
  auto organisation = organisations->getOrganisationWithCode("DEMO");
  ASSERT_TRUE(organisation);
  // "Forms" occurs twice and the document lies in the second one, "{F3}". The search therefore has
  // to go on after "{F1}", which does not hold it.
  organisation->organisationCustomFolders =
      ZuOrganisation::CustomFolders{{"Forms", "{F1}"}, {"News", "{F2}"}, {"Forms", "{F3}"}};
  organisations->persistOrganisation(organisation);
  // Puts the document straight into the store under "{F3}", so the row finds it at the first tap
  // without a load.
  ZuStatic::lokari()->getDocumentManager()->setDocumentFolderId(
      std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000e2}", "INCIDENT", "{F3}", "", "Report",
                                   "Form", 1, std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2),
      "{F3}");
  showMenu(ZuValue::Array(1, ZuValue::Array{sideMenuRow({"Report", "", "toCustomFolderDocument", "Forms", "INCIDENT"}),
                                            sideMenuRow({"Gone", "", "toCustomFolderDocument", "Forms", "GONE"}),
                                            sideMenuRow({"Elsewhere", "", "toCustomFolderDocument", "News", "INCIDENT"})}));

  menu_->tableViewDidSelectRowAtIndexPath(*menu_->tableView(), NSIndexPath::indexPathForRowInSection(0, 0));
  env_.runUntilIdle();
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(sliding_->topViewController());
  ASSERT_TRUE(navigation && navigation != home_);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationProject>(navigation->viewControllers().front()));
  // Read again from the manager, to see the stored organisation and not the object this test
  // changed earlier.
  auto kept = organisations->getOrganisationWithCode("DEMO");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->organisationProjectFolderTypeCode, "Forms") << "the choice is kept with the organisation";
  ASSERT_TRUE(ZuVariables::getSelectedOrganisation());
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationProjectFolderTypeCode, "Forms");
  EXPECT_FALSE(logged("not yet: toCustomFolderDocument"));

  // Row 1 names a document that no folder holds. Row 2 names one that exists, but in a "Forms"
  // folder and not in the "News" folder it asks for. In both cases the project from row 0 stays on
  // top and the kept folder type stays "Forms".
  for (std::int64_t row : {1, 2}) {
    SCOPED_TRACE("row " + std::to_string(row));
    menu_->tableViewDidSelectRowAtIndexPath(*menu_->tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
    env_.runUntilIdle();
    EXPECT_EQ(std::dynamic_pointer_cast<UINavigationController>(sliding_->topViewController()), navigation)
        << "no folder of the type holds the document: the row's own segue, which this build lacks";
    EXPECT_TRUE(logged("not yet: toCustomFolderDocument"));
    EXPECT_EQ(organisations->getOrganisationWithCode("DEMO")->organisationProjectFolderTypeCode, "Forms");
  }
}

TEST_F(ZuSideMenuTest, AFolderDocumentRowShowsOnceALoadBringsItsDocument) {
  // The demo's News folder, the organisation's custom folder of its type.
  const char* const news = "{00000000-0000-0000-0000-000000000002}";
  auto organisations = ZuStatic::lokari()->getOrganisationManager();
  auto organisation = organisations->getOrganisationWithCode("DEMO");
  ASSERT_TRUE(organisation);
  organisation->organisationCustomFolders = ZuOrganisation::CustomFolders{{"News", news}};
  organisations->persistOrganisation(organisation);
  auto documents = ZuStatic::lokari()->getDocumentManager();
  // The document store works for one organisation, so its code is set before the menu asks for
  // documents and before the load.
  documents->setOrganisationCode("DEMO");
  // Uses "SideMenuItems" and not the overruling key, because this test depends on the filter that
  // drops rows without their document.
  bundle_.setObjectForInfoDictionaryKey(
      "SideMenuItems", ZuValue::Array(1, ZuValue::Array{sideMenuRow({"Inbox", "", "toInbox"}),
                                                        sideMenuRow({"Hours", "", "toCustomFolderDocument", "News",
                                                                     "OPENING-HOURS"})}));
  showBuiltMenu();
  EXPECT_EQ(titles(), "Inbox;") << "the device does not keep the opening hours yet";

  // The store loads the document (as a folder's screen or a preload does).
  documents->loadDocumentsWithFolderDocumentIds({"{00000000-0000-0000-0001-000000000002}"});
  // The load finishes at a later time, so the test waits for the document itself. The idle run
  // after it gives the menu its turn to rebuild the list.
  ASSERT_TRUE(waitFor([&] { return documents->getDocumentWithDocumentCodeFolderId("OPENING-HOURS", news) != nullptr; }));
  env_.runUntilIdle();
  EXPECT_EQ(titles(), "Inbox;Hours;");
}

TEST_F(ZuSideMenuTest, OneWordFolderRowsGatherTheOrganisationsFolders) {
  auto selected = std::make_shared<ZuOrganisation>();
  // The organisation has a News folder twice, as the custom folder "{C2}" and as its own news
  // folder "{N1}", so that the cases can tell which one a row takes.
  selected->organisationCustomFolders = ZuOrganisation::CustomFolders{{"Forms", "{C1}"}, {"News", "{C2}"}};
  selected->organisationNewsFolderId = "{N1}";
  selected->organisationHasNews = true;
  // Blogs get a folder id but no flag saying that there are any, and "{B1}" appears in none of the
  // expected lists.
  selected->organisationBlogsFolderId = "{B1}";
  selected->organisationBackgroundsFolderId = "{G1}";
  selected->organisationHasBackgrounds = true;
  // Set as the selected organisation without being stored; the rows take their folders from it.
  ZuVariables::setSelectedOrganisation(selected);
  const auto rows = ZuValue::Array{
      sideMenuRow({"Forms", "", "toCustomFolder", "Forms"}), sideMenuRow({"Backdrops", "", "toCustomFolder", "Backgrounds"}),
      ZuValue::Array{"Highlights", "", "toCustomFolder", "Unified", ZuValue::Array{"Unknown"}},
      sideMenuRow({"Kept", "", "toCustomFolder", "Archive"}), sideMenuRow({"Latest", "", "toCustomFolder", "News"})};
  const auto overviewOfRow = [this](std::int64_t row) {
    menu_->tableViewDidSelectRowAtIndexPath(*menu_->tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
    env_.runUntilIdle();
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(sliding_->topViewController());
    // Needs no check for the start screen: that is a plain Scene, which fails the cast and gives
    // null.
    return navigation ? std::dynamic_pointer_cast<ZuOrganisationNews>(navigation->viewControllers().front()) : nullptr;
  };
  struct Case {
    bool nebri;
    std::int64_t row;
    std::string title;
    std::vector<std::string> folderIds;
    bool archive;
  };
  // "Backgrounds" is no custom folder, so row 1 falls back to the organisation's own "{G1}" and
  // takes the localized title in place of "Backdrops". The unified row 2 finds no folder for
  // "Unknown" and stays empty; with Nebri on, the same row gathers "{N1}" and "{G1}" under the
  // title "Nebri".
  for (const auto& c : {
           Case{false, 0, "Forms", {"{C1}"}, false},
           Case{false, 1, ZuVapraSettings::localizedString("SideMenuRowBackgrounds"), {"{G1}"}, false},
           Case{false, 2, "Highlights", {}, false},
           Case{false, 3, ZuVapraSettings::localizedString("SideMenuRowArchive"), {}, true},
           Case{false, 4, "Latest", {"{C2}"}, false},  // a custom folder of the word comes first
           Case{true, 2, "Nebri", {"{N1}", "{G1}"}, false},
       }) {
    SCOPED_TRACE((c.nebri ? "Nebri row " : "row ") + std::to_string(c.row));
    // Written in each round, false as well as true, and before the menu is shown.
    bundle_.setObjectForInfoDictionaryKey("Nebri", c.nebri);
    showMenu(ZuValue::Array(1, rows));
    auto overview = overviewOfRow(c.row);
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->overviewTitle(), c.title);
    EXPECT_EQ(overview->isArchive(), c.archive);
    EXPECT_EQ(overview->documentsOnly(), c.archive);
    // An archive overview is recognised by its flags, so its folder ids are not compared.
    if (!c.archive) {
      EXPECT_EQ(overview->folderIds(), c.folderIds);
    }
  }
}

TEST_F(ZuSideMenuTest, FolderRowsWaitForTheirHeaderDocumentUntilTheOrganisationIsLoaded) {
  const std::string header = "{00000000-0000-0000-0001-000000000003}";  // the demo's Archive folder's
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "DEMO";
  // Two folders with the same header document: the menu should wait for it once and then give both
  // rows its text.
  for (const char* name : {"Archive", "Old news"}) {
    auto folder = std::make_shared<ZuFolderInfo>();
    folder->folderId = "{00000000-0000-0000-0000-000000000004}";
    folder->folderName = name;
    folder->folderHeaderDocumentId = header;
    folder->folderDocumentCount = 1;
    organisation->organisationAppFolders->push_back(folder);
  }
  ZuStatic::lokari()->getOrganisationManager()->persistOrganisation(organisation);
  // A separate object from the stored organisation. Its files do not count as loaded yet, and the
  // test keeps the pointer so that it can change that later.
  auto selected = std::make_shared<ZuOrganisation>();
  ZuVariables::setSelectedOrganisation(selected);
  // The single element "AppForms" is replaced by one row for each of the two folders.
  bundle_.setObjectForInfoDictionaryKey("SideMenuItems",
                                        ZuValue::Array(1, ZuValue::Array(1, ZuValue::Array{"AppForms"})));
  showBuiltMenu();
  EXPECT_EQ(titles(), "Archive;Old news;") << "the folders' names while their header document is away";
  EXPECT_EQ(menu_->folderHeaderDocumentIds(), std::vector<std::string>{header}) << "one wait for both";
  // Three seconds pass on the test's clock without a fetch, which shows that time alone does not
  // start one.
  env_.fastForwardBy(ZuClock::seconds(3));
  EXPECT_FALSE(ZuStatic::lokari()->getDocumentManager()->getDocumentWithFolderDocumentId(header))
      << "nothing is fetched while the organisation's content loads";
  // Setting the flag tells the menu nothing by itself; moving the clock on by a second lets it
  // notice, after which it fetches the document. The list of awaited ids is empty once the
  // document has arrived, and the titles then change from the folder names to the document's text.
  selected->organisationFilesLoaded = true;
  env_.fastForwardBy(ZuClock::seconds(1));
  ASSERT_TRUE(waitFor([&] { return menu_->folderHeaderDocumentIds().empty(); }));
  EXPECT_EQ(titles(), "Last year's news in a few lines.;Last year's news in a few lines.;");
}

TEST_F(ZuSideMenuTest, OpenOperationsCountRowsOverAllSections) {
  // Counted through both sections, A is 0, B 1, C 2 and D 3. Index 3 is thus row 1 of section 1,
  // "[1, 1]", and 4 is the first index past the end.
  showMenu(ZuValue::Array{ZuValue::Array{sideMenuRow({"A", "", ""}), sideMenuRow({"B", "", "toInbox"})},
                          ZuValue::Array{sideMenuRow({"C", "", "toDrafts"}), sideMenuRow({"D", "", "toOutbox"})}});
  // The home operation goes to the first row. That row has no segue here, so nothing gets
  // selected.
  menu_->openHomeViewController();
  EXPECT_EQ(selected(), "none") << "the first row opens nothing";
  menu_->openSideMenuItemWithIndex(3);
  EXPECT_EQ(selected(), "[1, 1]");
  // Read without an idle run in between: the open operations change the top screen before they
  // return.
  EXPECT_EQ(top(), "toOutbox");
  menu_->openSideMenuItemWithIndex(4);
  EXPECT_EQ(selected(), "[1, 1]") << "past the last row nothing happens";
  // Finds the row by its segue identifier: "toDrafts" belongs to C, row 0 of section 1.
  menu_->openSideMenuItemWithSegueIdentifier("toDrafts");
  EXPECT_EQ(selected(), "[1, 0]");
  EXPECT_FALSE(menu_->homeIsOpen());
}

TEST_F(ZuSideMenuTest, TheHeaderAndTheRowStylesFollowTheBundle) {
  struct Case {
    ZuValue height;
    bool hideName;
    CGFloat expected;
  };
  // A missing height and a height of 0 both give 235. A configured height counts as it is when the
  // name is hidden; a visible name adds 55, so 120 becomes 175.
  for (const auto& c : {Case{ZuValue(), false, 235}, Case{0, false, 235}, Case{120, true, 120}, Case{120, false, 175}}) {
    SCOPED_TRACE(c.height.description() + (c.hideName ? " hidden name" : ""));
    bundle_.setObjectForInfoDictionaryKey("SideMenuBackgroundImageHeight", c.height);
    bundle_.setObjectForInfoDictionaryKey("SideMenuHideOrganisationName", c.hideName);
    // A static method that follows the bundle at each call, so no menu has to be shown for these
    // cases.
    EXPECT_EQ(ZuSideMenu::headerHeight(), c.expected);
  }
  // Names the cell class for the rows, and has to be in place before the menu creates its cells.
  bundle_.setObjectForInfoDictionaryKey("SideMenuCellClassName", "ZuSideMenuQVBTableViewCell");
  showMenu(ZuValue::Array(1, ZuValue::Array{sideMenuRow({"A", "", ""}), sideMenuRow({"B", "", ""}),
                                            sideMenuRow({"C", "", ""}), sideMenuRow({"D", "", ""})}));
  // Three colours in rotation: row 3 starts again with the colour of row 0, since 3 mod 3 is 0.
  const char* colours[] = {"b5001c", "73b82e", "43a7da", "b5001c"};
  for (std::int64_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    // The cast fails if the menu ignores the configured class name and makes another kind of cell.
    auto cell = std::dynamic_pointer_cast<ZuSideMenuQVBTableViewCell>(
        menu_->tableViewCellForRowAtIndexPath(*menu_->tableView(), NSIndexPath::indexPathForRowInSection(row, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(*cell->qvbColor(), *UIColor::colorFromHex(colours[row]));
    // These rows have not been selected with a front colour, so the bar has its narrow width of 4
    // points.
    EXPECT_EQ(cell->line()->frame().size.width, 4);
  }
}

}  // namespace
