/*
 * Checks ZuStatic together with ZuVariables, ZuUser and ZuVapraStateManager, on a test
 * environment, home and bundle that the fixture makes anew for each test. A second
 * ZuTaskEnvironment inside a test stands for a restarted process: values held in the process are
 * empty again, while those written to the home remain. Some tests look past the getters into the
 * defaults or the file system, to see where a value is really kept.
 */
#include "app/ZuStatic.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "api/requests/QuorvelConnection.h"
#include "app/ZuLokari.h"
#include "app/ZuUser.h"
#include "app/ZuVapraStateManager.h"
#include "app/ZuVariables.h"
#include "app/testing/ZuTestLokari.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "library/MapLibraryConfig.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIViewController.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuStaticTest : public testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the home and the bundle go before
  // the environment.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
};

TEST_F(ZuStaticTest, FirstRunIsStoredByTheFirstRead) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_TRUE(ZuStatic::getIsFirstRun());
  // The read above has stored the flag, so this check depends on coming after it.
  EXPECT_EQ(defaults->objectForKey("FIRSTRUN"), ZuValue(true));
  ZuStatic::setIsFirstRun(false);
  // A getter that took a stored NO for an absent flag would answer YES here.
  EXPECT_FALSE(ZuStatic::getIsFirstRun());
  EXPECT_FALSE(ZuStatic::hasFinishedOnboarding());
  EXPECT_FALSE(ZuStatic::hasFinishedTour());
  EXPECT_FALSE(ZuStatic::hasFinishedManualRegistration());
  ZuStatic::setHasFinishedTour(true);
  EXPECT_TRUE(ZuStatic::hasFinishedTour());
  EXPECT_FALSE(ZuStatic::getPushNotificationtoken());
  ZuStatic::setPushNotificationToken("token");
  EXPECT_EQ(ZuStatic::getPushNotificationtoken(), "token");
  ZuStatic::setPushNotificationToken(std::nullopt);
  // Asks the defaults themselves, to show that the key is gone and not merely read as nothing.
  EXPECT_FALSE(defaults->objectForKey("PushNotificationToken"));
}

TEST_F(ZuStaticTest, CachesAreClearedOncePerInstallationAcrossRestarts) {
  EXPECT_TRUE(ZuStatic::clearCaches());
  EXPECT_FALSE(ZuStatic::clearCaches());
  env_.runUntilIdle();  // the turn ends, and the defaults are written, before the process does
  {
    ZuTaskEnvironment restarted;  // a new process on the same home
    EXPECT_FALSE(ZuStatic::clearCaches());
  }
}

TEST_F(ZuStaticTest, ServicesConnectionIsMadeOnceFromTheBundle) {
  bundle_.setObjectForInfoDictionaryKey("DefaultServer", "services.example");
  auto connection = ZuStatic::quorvelConnection();
  ASSERT_TRUE(connection);
  // The same pointer twice shows that the second call reuses the connection.
  EXPECT_EQ(connection, ZuStatic::quorvelConnection());
  EXPECT_EQ(connection->applicationCode(), "Services");
}

TEST_F(ZuStaticTest, SideMenuIsHeldWeakly) {
  EXPECT_FALSE(ZuStatic::getSideMenu());
  auto menu = std::make_shared<UIViewController>();
  ZuStatic::setSideMenu(menu);
  EXPECT_EQ(ZuStatic::getSideMenu(), menu);
  // Drops the last strong reference, so the screen is destroyed and the weak pointer has nothing
  // left to give.
  menu.reset();
  EXPECT_FALSE(ZuStatic::getSideMenu());
}

TEST_F(ZuStaticTest, VariablesStartEmptyInEveryProcess) {
  ZuVariables::setLoggingIn(true);
  ZuVariables::setUserCode("U1");
  ZuVariables::setApplicationStateUponReceivingNotification(2);
  EXPECT_TRUE(ZuVariables::getLoggingIn());
  EXPECT_EQ(ZuVariables::getUserCode(), "U1");
  // From here on the calls see the new environment's values and not those set above.
  ZuTaskEnvironment restarted;
  EXPECT_FALSE(ZuVariables::getLoggingIn());
  EXPECT_EQ(ZuVariables::getUserCode(), "");
  EXPECT_EQ(ZuVariables::getApplicationStateUponReceivingNotification(), 0);
}

TEST_F(ZuStaticTest, UserFieldsAndThePasswordOutsideUserDefaults) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_FALSE(ZuUser::hasToResetPassword());
  EXPECT_FALSE(ZuUser::getUserEmail());
  EXPECT_FALSE(ZuUser::getUserPassword());
  ZuUser::setUserCode("U1");
  ZuUser::setUserPassword("se cret");
  EXPECT_EQ(ZuUser::getUserCode(), "U1");
  EXPECT_EQ(ZuUser::getUserPassword(), "se cret");
  // Reading the password back does not tell where it lies, so this looks in the defaults and the
  // next lines look at the file.
  EXPECT_FALSE(defaults->objectForKey("UserPassword"));
  struct stat status {};
  ASSERT_EQ(stat(ZuUser::userPasswordPath().c_str(), &status), 0);
  // The mask drops the file-type bits that st_mode also carries; 0600 lets the owner alone read
  // and write.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ZuUser::setUserPassword(std::nullopt);
  EXPECT_FALSE(ZuUser::getUserPassword());
}

TEST_F(ZuStaticTest, ThePasswordsFolderIsTheOwnersAloneWhateverTheUmask) {
  const std::filesystem::path folder = std::filesystem::path(ZuUser::userPasswordPath()).parent_path();
  // With a umask of 0 the system takes no bits off a requested mode, so the 0700 expected below
  // has to come from the password code. The umask belongs to the whole process, so the old one is
  // kept to be put back after the loop.
  const mode_t kept = umask(0);
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "made open to all before" : "made by the password");
    // Both passes start without the folder: in the first setUserPassword has to make it, in the
    // second it finds one with mode 0777 and has to narrow it to 0700.
    std::filesystem::remove_all(folder);
    if (existed) {
      std::filesystem::create_directories(folder);
      // Sets the mode outright, so the starting point does not rest on what create_directories
      // chose.
      ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    }
    ZuUser::setUserPassword("se cret");
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(ZuUser::getUserPassword(), "se cret");
  }
  umask(kept);
}

TEST_F(ZuStaticTest, APasswordLeftInUserDefaultsMovesOnce) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObjectForKey(std::string("old"), "UserPassword");
  // The read itself does the move: it returns "old" and takes the key out of the defaults, so the
  // second read below must find the password in its new place.
  EXPECT_EQ(ZuUser::getUserPassword(), "old");
  EXPECT_FALSE(defaults->objectForKey("UserPassword"));
  EXPECT_EQ(ZuUser::getUserPassword(), "old");
}

TEST_F(ZuStaticTest, StateValuesAreArchivedByKey) {
  // A null value is what the getter gives before anything is set, and again after the reset.
  EXPECT_TRUE(ZuVapraStateManager::getDocumentActionButtonState().isNull());
  ZuVapraStateManager::setDocumentActionButtonState(ZuValue::Dictionary{{"open", true}});
  EXPECT_EQ(ZuVapraStateManager::getDocumentActionButtonState(), ZuValue(ZuValue::Dictionary{{"open", true}}));
  EXPECT_TRUE(ZuVapraStateManager::getVapraState().hasFile("DocumentActionButtonState"));
  ZuVapraStateManager::resetDocumentActionButtonState();
  EXPECT_TRUE(ZuVapraStateManager::getDocumentActionButtonState().isNull());
}

TEST_F(ZuStaticTest, DocumentViewerStyleTakesTheBundleColoursArchivingAndLogon) {
  // The yardstick for the three colours that the bundle does not name yet.
  const auto plain = ZuDocumentViewerStyle::defaultStyle();
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerTintColor", "102030");
  auto style = ZuStatic::getDocumentViewerStyle();
  EXPECT_NE(style, ZuStatic::getDocumentViewerStyle()) << "each caller gets its own";
  EXPECT_EQ(*style->tintColor(), *UIColor::colorFromHex("102030"));
  for (const auto& [mine, usual] : {std::pair(style->backgroundColor(), plain->backgroundColor()),
                                    std::pair(style->topicSliderBackgroundColor(), plain->topicSliderBackgroundColor()),
                                    std::pair(style->sliderTintColor(), plain->sliderTintColor())}) {
    // isEqual needs two colours. When either is missing the pointers are compared, which passes
    // only if both are missing.
    EXPECT_TRUE(mine && usual ? mine->isEqual(*usual) : mine == usual);
  }
  EXPECT_FALSE(style->archivingEnabled());
  // This test has installed no root yet, so there is no library to ask for a logon state.
  EXPECT_FALSE(style->isLoggedIn());

  // The key is present but its text is no colour, so the background is expected to end up with
  // none instead of the default's.
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerBackgroundColor", "not a colour");
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerSliderTintColor", "");
  bundle_.setObjectForInfoDictionaryKey("ArchiveEnabled", "YES");
  auto library = MapDemoLibrary::on("127.0.0.1:1");
  // The style reaches the library through the installed root, so this has to come before the next
  // style is made.
  ZuStatic::setLokari(std::make_shared<ZuTestLokari>(library));
  // State 1 tells a library that merely exists from one with an account: just state 2 counts as
  // logged in.
  library->config()->setState(1);
  style = ZuStatic::getDocumentViewerStyle();
  EXPECT_FALSE(style->backgroundColor());
  EXPECT_EQ(*style->sliderTintColor(), *UIColor::clearColor());
  EXPECT_TRUE(style->archivingEnabled());
  EXPECT_FALSE(style->isLoggedIn()) << "anonymous";
  library->config()->setState(2);
  // Asks for a new style, because the logon state is read when a style is made.
  EXPECT_TRUE(ZuStatic::getDocumentViewerStyle()->isLoggedIn());
}

}  // namespace
