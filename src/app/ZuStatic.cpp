/*
 * Fronts two stores: objects that live as long as the process sit in ZuAppState, while the flags
 * and the push token go to the standard user defaults under fixed keys. Some questions have
 * effects: getIsFirstRun and clearCaches may write to the defaults, and lokari starts the root.
 * The document viewer style draws on both the bundle and the root, and so may start the root too.
 */
#include "app/ZuStatic.h"

#include "api/requests/QuorvelConnection.h"
#include "app/ZuAppState.h"
#include "app/ZuLokari.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIViewController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

std::shared_ptr<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

}  // namespace

std::shared_ptr<ZuLokari> ZuStatic::lokari() {
  // Held while it starts: starting may ask for it again.
  auto root = ZuAppState::shared().lokari;
  // Called on each access and not just the first, so start() has to put up with being called
  // again, even while it is still running.
  if (root) root->start();
  return root;
}

// Reads the root directly, since going through lokari() would start it and so change the answer.
bool ZuStatic::hasActiveLokari() {
  const auto& root = ZuAppState::shared().lokari;
  return root && root->isStarted();
}

bool ZuStatic::hasLokari() { return ZuAppState::shared().lokari != nullptr; }

void ZuStatic::setLokari(std::shared_ptr<ZuLokari> root) { ZuAppState::shared().lokari = std::move(root); }

std::shared_ptr<QuorvelConnection> ZuStatic::quorvelConnection() {
  auto& state = ZuAppState::shared();
  // The bundle is read just when the connection is made; a connection already stored is returned
  // as it is.
  if (!state.quorvelConnection) {
    state.quorvelConnection = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(
        ZuVapraSettings::bundleString("DefaultServer").value_or(""), "Services",
        ZuVapraSettings::getServicesEncryptionKey());
  }
  return state.quorvelConnection;
}

// Gives null once the screen has been destroyed, so callers must check the result.
std::shared_ptr<UIViewController> ZuStatic::getSideMenu() { return ZuAppState::shared().sideMenu.lock(); }

void ZuStatic::setSideMenu(const std::shared_ptr<UIViewController>& sideMenu) {
  ZuAppState::shared().sideMenu = sideMenu;
}

std::optional<std::string> ZuStatic::getPushNotificationtoken() {
  return defaults()->stringForKey("PushNotificationToken");
}

void ZuStatic::setPushNotificationToken(const std::optional<std::string>& token) {
  if (token) {
    defaults()->setObjectForKey(*token, "PushNotificationToken");
  } else {
    defaults()->removeObjectForKey("PushNotificationToken");
  }
}

bool ZuStatic::getIsFirstRun() {
  // Looks for the key itself, because boolForKey cannot tell an absent flag from a stored NO.
  // After setIsFirstRun(false) the object exists, so NO is not overwritten.
  if (!defaults()->objectForKey("FIRSTRUN")) setIsFirstRun(true);
  return defaults()->boolForKey("FIRSTRUN");
}

void ZuStatic::setIsFirstRun(bool isFirstRun) { defaults()->setBoolForKey(isFirstRun, "FIRSTRUN"); }

bool ZuStatic::hasFinishedOnboarding() { return defaults()->boolForKey("hasFinishedOnboarding"); }
void ZuStatic::setHasFinishedOnboarding(bool finished) { defaults()->setBoolForKey(finished, "hasFinishedOnboarding"); }
bool ZuStatic::hasFinishedTour() { return defaults()->boolForKey("hasFinishedTour"); }
void ZuStatic::setHasFinishedTour(bool finished) { defaults()->setBoolForKey(finished, "hasFinishedTour"); }
bool ZuStatic::hasFinishedManualRegistration() { return defaults()->boolForKey("hasFinishedManualRegistration"); }
void ZuStatic::setHasFinishedManualRegistration(bool finished) {
  defaults()->setBoolForKey(finished, "hasFinishedManualRegistration");
}

// Keeps the mark and wipes nothing itself: the caller that gets YES has to do the wiping, as the
// next call already answers NO. The key's presence decides, not its value.
bool ZuStatic::clearCaches() {
  if (defaults()->objectForKey("CLEARED_CACHES_0")) return false;
  defaults()->setBoolForKey(true, "CLEARED_CACHES_0");
  return true;
}

std::shared_ptr<ZuDocumentViewerStyle> ZuStatic::getDocumentViewerStyle() {
  auto style = ZuDocumentViewerStyle::defaultStyle();
  using Setter = void (ZuDocumentViewerStyle::*)(std::shared_ptr<UIColor>);
  // Pairs each bundle key with the setter it feeds, so another colour takes just another row.
  const std::pair<const char*, Setter> colors[] = {
      {"DocumentViewerBackgroundColor", &ZuDocumentViewerStyle::setBackgroundColor},
      {"DocumentViewerTopicSliderBackgroundColor", &ZuDocumentViewerStyle::setTopicSliderBackgroundColor},
      {"DocumentViewerSliderTintColor", &ZuDocumentViewerStyle::setSliderTintColor},
      {"DocumentViewerTintColor", &ZuDocumentViewerStyle::setTintColor},
  };
  for (const auto& [key, set] : colors) {
    // An absent key keeps the default style's colour. A key that is present reaches the setter
    // even when its text is no colour, which leaves the style without that colour.
    if (NSBundle::mainBundle()->objectForInfoDictionaryKey(key)) {
      ((*style).*set)(ZuSupportFunctions::colorFromString(ZuVapraSettings::bundleString(key)));
    }
  }
  if (ZuVapraSettings::bundleBool("ArchiveEnabled")) style->setArchivingEnabled(true);
  auto root = lokari();
  const auto& library = root ? root->getMapLibraryManager() : nullptr;
  // Without a root or a library the style counts as logged out.
  style->setIsLoggedIn(library && library->state() == MapLibraryManager::kAccount);
  return style;
}
