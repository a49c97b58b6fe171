/*
 * Keeps values by key in an archive folder, one file for each key. The named button-state calls go
 * through the generic ones with a fixed key, and those build a fresh ZuFiles from getVapraState.
 * No object is held between calls, so folder name and directory must stay the same for earlier
 * values to be found.
 */
#include "app/ZuVapraStateManager.h"

namespace {

constexpr std::string_view kDocumentActionButtonState = "DocumentActionButtonState";
constexpr int kCachesDirectory = 1;

}  // namespace

ZuFiles ZuVapraStateManager::getVapraState() { return ZuFiles("ZU-VapraState", kCachesDirectory); }

ZuValue ZuVapraStateManager::getVapraStateObjectWithKey(std::string_view key) {
  return getVapraState().unarchiveObjectFromFile(key);
}

void ZuVapraStateManager::setVapraStateObjectKey(const ZuValue& object, std::string_view key) {
  getVapraState().archiveObjectToFile(object, key);
}

void ZuVapraStateManager::removeVapraStateObjectWithKey(std::string_view key) { getVapraState().removeFile(key); }

ZuValue ZuVapraStateManager::getDocumentActionButtonState() {
  return getVapraStateObjectWithKey(kDocumentActionButtonState);
}

void ZuVapraStateManager::setDocumentActionButtonState(const ZuValue& state) {
  setVapraStateObjectKey(state, kDocumentActionButtonState);
}

void ZuVapraStateManager::resetDocumentActionButtonState() {
  removeVapraStateObjectWithKey(kDocumentActionButtonState);
}
