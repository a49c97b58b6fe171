/*
 * Merges the caller's code and value pairs with platform, time and sign-in state, then lets the
 * document manager's persisted values override them all. The caller's own list is kept unmerged
 * beside the result. Each call rebuilds the result from scratch, so time and state stay as they
 * were at the last call.
 */
#include "documents/screen/ZuDocumentScreenInsertProperties.h"

#include <string>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocumentManager.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSRunLoop.h"

void ZuDocumentScreenInsertProperties::setCallerInsertPropertiesWithDocumentManager(
    const InsertProperties& callerInsertProperties, const ZuDocumentManager* documentManager) {
  callerInsertProperties_ = callerInsertProperties;
  InsertProperties list = callerInsertProperties;
  bool hasPlatform = false;
  bool hasTime = false;
  for (const auto& pair : list) {
    const std::string* code = pair.empty() ? nullptr : pair[0].getIf<std::string>();
    if (!code) continue;
    // Either code suppresses both defaults: a caller that passes only "OS" gets no "Platform" pair
    // added.
    if (*code == "OS" || *code == "Platform") hasPlatform = true;
    if (*code == "Time") hasTime = true;
  }
  if (!hasPlatform) {
    list.push_back({ZuValue(std::string("OS")), ZuValue(std::string("IOS"))});
    list.push_back({ZuValue(std::string("Platform")), ZuValue(std::string("IOS"))});
  }
  if (!hasTime) list.push_back({ZuValue(std::string("Time")), ZuValue(NSRunLoop::mainRunLoop()->wallNow())});
  auto root = ZuStatic::lokari();
  // A missing root or map library manager counts as anonymous.
  const bool account = root && root->getMapLibraryManager() && root->getMapLibraryManager()->state() == 2;
  list.push_back({ZuValue(std::string("State")), ZuValue(std::string(account ? "Account" : "Anonymous"))});
  if (documentManager) {
    const auto persisted = documentManager->getPersistedDocumentConfigValues();
    // Erasing before appending keeps one pair per persisted code: a persisted "Time" replaces the
    // caller's or the default one. Pairs without a text code stay.
    std::erase_if(list, [&persisted](const ZuValue::Array& pair) {
      const std::string* code = pair.empty() ? nullptr : pair[0].getIf<std::string>();
      return code && persisted.count(*code) > 0;
    });
    for (const auto& [code, value] : persisted) list.push_back({ZuValue(code), ZuValue(value)});
  }
  insertProperties_ = std::move(list);
}
