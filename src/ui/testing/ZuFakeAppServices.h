/*
 * Stands in for the app's services in tests by forwarding the overridden calls to std::function
 * members that the test may set. The members are looked up at the moment of each call, so a test
 * can set or replace them after install() and between calls. Each one is tested before it is
 * called, because calling an empty std::function throws std::bad_function_call. The mail folders
 * are the exception: they are plain data that the test fills in.
 */
#pragma once
// ZuFakeAppServices: the app's services as a test sets them: each service
// runs the function the test gives it and does nothing, or answers empty,
// without one.
//
//   auto services = ZuFakeAppServices::install();
//   services->onLogoff = [&] { ++logoffs; };

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/ZuAppServices.h"

class ZuFakeAppServices : public ZuAppServices {
 public:
  // Installs a new fake in the current environment and answers it.
  static std::shared_ptr<ZuFakeAppServices> install() {
    auto services = std::make_shared<ZuFakeAppServices>();
    // The base's name is needed here: this class's own install() hides it and takes no argument.
    // The pointer is not moved, since the same object is answered to the test next.
    ZuAppServices::install(services);
    return services;
  }

  std::function<DocumentScreenMaker(const ZuDocumentScreenRequest&)> onPrepareDocumentScreen;
  std::function<std::shared_ptr<UIViewController>(const std::string&)> onMakeSharedFilesScreen;
  std::function<std::shared_ptr<UIViewController>()> onMakeLoginScreen;
  std::function<std::shared_ptr<UIViewController>()> onMakeOnboardingScreen;
  std::function<std::shared_ptr<UIViewController>()> onMakeOrganisationOnboardingScreen;
  std::function<std::shared_ptr<UIViewController>(const std::string&, std::shared_ptr<ZuDocument>,
                                                  std::shared_ptr<ZuDocumentViewerStyle>)>
      onMakeRouteScreen;
  std::function<std::shared_ptr<ZuInAppBanner>(int, const std::string&, const std::string&, double,
                                               std::function<void()>)>
      onMakeBanner;
  std::function<std::string()> onOpenedFolderDocumentId;
  std::function<void()> onShowAdvertisement;
  std::function<void()> onLogoff;
  std::function<void()> onDidReceiveInput;
  std::function<void(const std::shared_ptr<UINavigationController>&)> onSetBeaconNavigationController;
  // The mail folders the library shows; none without it.
  ZuMailFolders mailFolders;

  // Answers a maker and not a screen; without a function it is a maker built from nullptr.
  DocumentScreenMaker prepareDocumentScreen(const ZuDocumentScreenRequest& request) override {
    return onPrepareDocumentScreen ? onPrepareDocumentScreen(request) : nullptr;
  }
  std::shared_ptr<UIViewController> makeSharedFilesScreen(const std::string& folderDocumentObjectId) override {
    return onMakeSharedFilesScreen ? onMakeSharedFilesScreen(folderDocumentObjectId) : nullptr;
  }
  std::shared_ptr<UIViewController> makeLoginScreen() override {
    return onMakeLoginScreen ? onMakeLoginScreen() : nullptr;
  }
  std::shared_ptr<UIViewController> makeOnboardingScreen() override {
    return onMakeOnboardingScreen ? onMakeOnboardingScreen() : nullptr;
  }
  std::shared_ptr<UIViewController> makeOrganisationOnboardingScreen() override {
    return onMakeOrganisationOnboardingScreen ? onMakeOrganisationOnboardingScreen() : nullptr;
  }
  std::shared_ptr<UIViewController> makeRouteScreen(const std::string& kmlRoute, std::shared_ptr<ZuDocument> document,
                                                    std::shared_ptr<ZuDocumentViewerStyle> style) override {
    // Document and style arrive by value and are moved on, so the fake keeps no reference to
    // either.
    return onMakeRouteScreen ? onMakeRouteScreen(kmlRoute, std::move(document), std::move(style)) : nullptr;
  }
  std::shared_ptr<ZuInAppBanner> makeBanner(int style, const std::string& title, const std::string& subTitle,
                                            double dismissalDelay, std::function<void()> touchHandler) override {
    // The touch handler goes to the test's function, which can keep it and run it later as the
    // tap. Without a function it is dropped and does not run.
    return onMakeBanner ? onMakeBanner(style, title, subTitle, dismissalDelay, std::move(touchHandler)) : nullptr;
  }
  std::string openedFolderDocumentId() override { return onOpenedFolderDocumentId ? onOpenedFolderDocumentId() : ""; }
  void showAdvertisement() override {
    if (onShowAdvertisement) onShowAdvertisement();
  }
  void logoff() override {
    if (onLogoff) onLogoff();
  }
  void didReceiveInput() override {
    if (onDidReceiveInput) onDidReceiveInput();
  }
  void setBeaconNavigationController(const std::shared_ptr<UINavigationController>& navigation) override {
    // The fake does not keep the controller; a test that needs it after the call has to copy the
    // pointer.
    if (onSetBeaconNavigationController) onSetBeaconNavigationController(navigation);
  }
  // Answers a copy: a change to the member shows at the next call, not in folders already
  // answered.
  ZuMailFolders visibleMailFolders() override { return mailFolders; }
};
