#include "app/root/ZuAppAssembly.h"

#include <functional>
#include <memory>
#include <string>

#include "app/ZuAppState.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/onboarding/ZuOnboardingViewController.h"
#include "app/root/ZuAppDelegate.h"
#include "app/root/ZuAppStoryboard.h"
#include "app/root/ZuLokariBuilder.h"
#include "app/signin/ZuLoginViewController.h"
#include "ui/TovelMinimalNotification.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/route/ZuDocumentKMLViewController.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/onboarding/ZuOrganisationOnboarding.h"
#include "platform/uikit/UIApplication.h"
#include "ui/ZuScreenEnvironment.h"

void ZuAppAssembly::assemble() {
  ZuLokariBuilder::install();
  ZuAppStoryboard::install();
  ZuOnboardingViewController::install();
  ZuDocumentKMLViewController::install();
  ZuOrganisationOnboarding::install();
  UIApplication::sharedApplication()->registerDelegateClassWithName("ZuAppDelegate",
                                                                    [] { return std::make_shared<ZuAppDelegate>(); });

  ZuAppState::shared().logoff = &ZuAppDelegate::logoff;

  auto& screens = ZuScreenEnvironment::shared();
  screens.getOpenedFolderDocumentId = &ZuDocumentViewer::getOpenedFolderDocumentId;
  screens.notificationWithStyleTitleSubTitleDismissalDelayTouchHandler =
      [](int style, const std::string& title, const std::string& subTitle, double dismissalDelay,
         std::function<void()> touchHandler) -> std::shared_ptr<ZuInAppBanner> {
    return TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
        style, title, subTitle, dismissalDelay, std::move(touchHandler));
  };
  screens.makeLinkedDocumentScreen = [](const std::string& folderDocumentId, const std::string& documentLinkName,
                                        bool fullWidthImages, bool autoRefresh,
                                        const std::shared_ptr<ZuDocumentViewerStyle>& style,
                                        const std::shared_ptr<ZuDocumentManager>& documentManager) {
    return std::make_shared<ZuDocumentViewController>(folderDocumentId, documentLinkName, fullWidthImages, autoRefresh,
                                                      style, documentManager);
  };
  screens.makeLoginScreen = []() -> std::shared_ptr<UIViewController> {
    auto login = std::make_shared<ZuLoginViewController>();
    login->setShouldShowBackButton(true);
    return login;
  };
  screens.prepareDocumentScreen = [](const std::string& folderDocumentId, const std::string& folderDocumentObjectId) {
    auto style = ZuStatic::getDocumentViewerStyle();
    if (!folderDocumentObjectId.empty()) style->setFolderDocumentObjectId(folderDocumentObjectId);
    return ZuScreenEnvironment::DocumentScreenMaker([folderDocumentId, style]() -> std::shared_ptr<UIViewController> {
      auto root = ZuStatic::lokari();
      return std::make_shared<ZuDocumentViewController>(folderDocumentId, "", true, true, style,
                                                        root ? root->getDocumentManager() : nullptr);
    });
  };
}
