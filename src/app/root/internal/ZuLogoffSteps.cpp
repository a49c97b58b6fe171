#include "app/root/internal/ZuLogoffSteps.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "conversations/ZuThreadManager.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentManager.h"
#include "editions/ostra/ZuOstra.h"
#include "maps/ZuLokariBeaconManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "settings/ZuVapraSettings.h"

void ZuLogoffSteps::resetOnboarding() {
  if (!ZuVapraSettings::bundleBool("OnboardingEnabled")) return;
  if (ZuStatic::hasFinishedOnboarding() && ZuStatic::hasFinishedTour()) {
    ZuStatic::setHasFinishedOnboarding(false);
    ZuStatic::setHasFinishedTour(false);
  }
}

void ZuLogoffSteps::resetKeys() {
  auto keys = NSBundle::mainBundle()->objectForInfoDictionaryKey("OnLogoffResetStandardUserDefaults");
  const auto* list = keys ? keys->getIf<ZuValue::Array>() : nullptr;
  if (list == nullptr) return;
  auto defaults = NSUserDefaults::standardUserDefaults();
  for (const auto& key : *list) {
    if (const auto* text = key.getIf<std::string>()) defaults->removeObjectForKey(*text);
  }
}

void ZuLogoffSteps::resetManualRegistration() {
  if (ZuStatic::hasFinishedManualRegistration()) ZuStatic::setHasFinishedManualRegistration(false);
}

void ZuLogoffSteps::clearContent() {
  // The configured organisation's custom folders came from this user's
  // folders: it is selected again without them, in the store too, and
  // loaded afresh before its next screen shows, as at a first start. One
  // user's conversations and pictures are never shown to the next.
  const auto root = ZuStatic::lokari();
  const auto& organisations = root ? root->getOrganisationManager() : nullptr;
  const auto code = ZuVapraSettings::getOrganisationCode();
  if (auto organisation = organisations && code ? organisations->getOrganisationWithCode(*code) : nullptr) {
    organisation->organisationCustomFolders = std::nullopt;
    organisation->organisationFilesLoaded = false;
    organisations->persistOrganisation(organisation);
    ZuVariables::setSelectedOrganisation(organisation);
  }
  ZuFolderDocumentManager::removeUserRootFolders();
  // The stored unread counts were this user's: the next count asks the server.
  ZuFolderDocumentManager::setHasFolderInfoChanges(true);
  ZuThreadManager::removeThreadStores();
  ZuFolderDocumentObjectManager::removeUserDocumentObjects();
  ZuDocumentAnswerStore::removeAnswersForAllAnswerStores();
  ZuImageLoader::removeKeptPictures();
  ZuLokariBeaconManager::removeBeaconStores();
  ZuOstra::resetValues();
}

void ZuLogoffSteps::clearUserValues() {
  // The persisted document values stay with their user (ZuDocumentManager):
  // without a user code no one reads them.
  ZuDocumentManager::setUserDefaultsDocument(nullptr);
  ZuUser::setUserCode(std::nullopt);
  ZuUser::setUserEmail(std::nullopt);
  ZuUser::setUserPassword(std::nullopt);
  ZuUser::setHasToResetPassword(false);
}

std::shared_ptr<UIViewController> ZuLogoffSteps::windowRootScreen() {
  auto delegate = UIApplication::sharedApplication()->delegate();
  auto window = delegate ? delegate->window() : nullptr;
  if (!window) return nullptr;
  auto root = window->rootViewController();
  if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(root)) {
    return navigation->viewControllers().empty() ? nullptr : navigation->viewControllers().front();
  }
  return root;
}

void ZuLogoffSteps::dismissPresented() {
  auto screen = windowRootScreen();
  if (screen && screen->presentedViewController()) screen->dismissViewControllerAnimatedCompletion(false, nullptr);
}
