#pragma once
// ZuVapraStateManager: a few values archived one file per key in the caches
// folder "ZU-VapraState". The only key in use is the document screen's
// "DocumentActionButtonState".
//
//   ZuVapraStateManager::setDocumentActionButtonState(state);
//   ZuValue back = ZuVapraStateManager::getDocumentActionButtonState();   // null when none
//
// Every call opens the store anew. A value that cannot be read is null.

#include <string_view>

#include "platform/foundation/ZuValue.h"
#include "runtime/ZuFiles.h"

class ZuVapraStateManager {
 public:
  ZuVapraStateManager() = delete;

  static ZuFiles getVapraState();

  static ZuValue getVapraStateObjectWithKey(std::string_view key);
  static void setVapraStateObjectKey(const ZuValue& object, std::string_view key);
  static void removeVapraStateObjectWithKey(std::string_view key);

  static ZuValue getDocumentActionButtonState();
  static void setDocumentActionButtonState(const ZuValue& state);
  static void resetDocumentActionButtonState();
};
