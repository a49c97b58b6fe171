#pragma once
// ZuSignInTest: the whole-app fixture of the screens' tests: an edition of
// the demo organisation on loopback with the composition root and the app's
// services installed, a key
// window with a navigation stack, and readers of what a person sees and what
// the server received. Texts of the strings table read as their keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ZuStatic.h"
#include "app/root/ZuLokariBuilder.h"
#include "app/ZuVariables.h"
#include "app/root/ZuAppAssemblyServices.h"
#include "organisations/model/ZuOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/ZuHttpClient.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/ZuVapraSettings.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

class ZuSignInTest : public ::testing::Test {
 protected:
  struct AppDelegate : UIApplicationDelegate {
    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<UIWindow> window() const override { return window_; }
    void setWindow(std::shared_ptr<UIWindow> window) override { window_ = std::move(window); }
  };
  // A scene of the storyboard "Main", known by its identifier.
  struct Scene : UIViewController {};

  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "Demo");
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    ZuLokariBuilder::install();
    ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());
    UIApplication::sharedApplication()->setDelegate(delegate_);
    auto main = std::make_shared<UIStoryboard>("Main");
    for (const char* scene : {"RootViewController", "ZuSlidingMenu", "Organisation"}) {
      main->addSceneWithIdentifier(scene, [] { return std::make_shared<Scene>(); });
    }
    UIStoryboard::registerStoryboard(main);
  }

  // Shows the screen as the root of a navigation stack in the key window.
  std::shared_ptr<UINavigationController> show(const std::shared_ptr<UIViewController>& screen) {
    auto navigation = std::make_shared<UINavigationController>(screen);
    delegate_->window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    delegate_->window_->setRootViewController(navigation);
    delegate_->window_->makeKeyAndVisible();
    env_.runUntilIdle();
    return navigation;
  }

  std::shared_ptr<MapLibraryManager> library() { return ZuStatic::lokari()->getMapLibraryManager(); }

  // Logs the library on anonymously and waits until the composition root has
  // built the managers that logging on brings.
  bool logOnAnonymously() {
    if (!waitFor([this] { return library() != nullptr; })) return false;
    library()->logonAnonymous();
    return waitFor([] {
      auto root = ZuStatic::lokari();
      return root->getDocumentManager() && root->getFolderDocumentManager() &&
             root->getFolderDocumentObjectManager() && root->getUserAssociationsManager();
    });
  }

  // A topic "Welcome" of a header and a text element.
  static std::shared_ptr<ZuDocumentTopic> welcomeTopic(const std::string& heading, const std::string& text) {
    auto element = [](std::int32_t kind, const std::string& code, const std::string& value) {
      ZuDocumentElement::Properties properties{std::make_shared<ZuDocumentProperty>(
          ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value})};
      return std::make_shared<ZuDocumentElement>(kind, 1, std::move(properties), std::nullopt,
                                                 ZuDocumentTopic::Expressions{});
    };
    return std::make_shared<ZuDocumentTopic>(
        "Welcome", "", 0, "", ZuDocumentTopic::Elements{element(0, "Name", heading), element(1, "Text", text)},
        ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  }

  // Logs the device on anonymously and puts a "LoginHeader" document (a
  // title and two lines of text) into the document store under the root
  // folder of a selected organisation, as a sign-in screen finds it.
  std::shared_ptr<ZuDocument> cacheLoginHeader() {
    const std::string rootFolderId = "{00000000-0000-0000-0000-000000000001}";
    auto root = ZuStatic::lokari();
    root->getMapLibraryManager()->logonAnonymous();
    if (!env_.runUntil([&] { return root->getDocumentManager() != nullptr; })) return nullptr;
    env_.runUntilIdle();
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationRootFolderId = rootFolderId;
    ZuVariables::setSelectedOrganisation(organisation);
    auto topic = welcomeTopic("Welcome back", "Sign in with the account of your organisation.");
    auto header = std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000aa}", "LoginHeader", rootFolderId,
                                               "", "Login header", "Info", 1, std::chrono::system_clock::time_point{},
                                               ZuDocument::Topics{topic}, 2);
    root->getDocumentManager()->setDocumentFolderId(header, rootFolderId);
    return header;
  }

  // Runs the loop, replies from the server included, until the condition
  // holds, then what is due.
  bool waitFor(const std::function<bool()>& condition) {
    bool held = env_.runUntil(condition);
    env_.fastForwardBy(ZuClock::seconds(1));
    return held;
  }

  // Runs the loop until every answer asked for is in: no transfer left
  // once what the answers started has run.
  bool waitForEveryAnswer() {
    auto transfers = [] { return ZuHttpClient::shared()->transferCount(); };
    do {
      if (!waitFor([&] { return transfers() == 0; })) return false;
      env_.runUntilIdle();
    } while (transfers() != 0);
    return true;
  }

  // The alert shown, as "title / message", or "none".
  static std::string alert() {
    auto shown = ZuUIDriver::presentedAlert();
    return shown ? shown->title().value_or("") + " / " + shown->message().value_or("") : "none";
  }

  // The operations the server received, in order; only those of `only`
  // when given.
  std::vector<std::string> received(const std::set<std::string>& only = {}) const {
    std::vector<std::string> names;
    for (const auto& request : demo_.received()) {
      if (only.empty() || only.count(request.operation)) names.push_back(request.operation);
    }
    return names;
  }
  bool receivedOperation(const std::string& operation) const {
    auto names = received();
    return std::find(names.begin(), names.end(), operation) != names.end();
  }

  // The identifier of the storyboard scene on top of the key window, or the
  // title of the screen there.
  static std::string topScreen() {
    auto root = UIApplication::sharedApplication()->keyWindow()->rootViewController();
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(root)) {
      root = navigation->topViewController();
    }
    if (!root) return "none";
    return root->sceneIdentifier().empty() ? root->title().value_or("untitled") : root->sceneIdentifier();
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, ZuVapraSettings::getServicesEncryptionKey()};
  std::shared_ptr<AppDelegate> delegate_ = std::make_shared<AppDelegate>();
};
