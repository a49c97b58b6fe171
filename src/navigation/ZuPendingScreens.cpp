#include "navigation/ZuPendingScreens.h"

#include "app/ZuLogManager.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "platform/foundation/ZuSystemLog.h"

void ZuPendingScreens::notYet(const std::string& what) {
  ZuSystemLog::write("[ZuSideMenu] not yet: " + what);
  auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  if (auto log = root ? root->getLogManager() : nullptr) {
    log->addTraceLogWithCodeSourceTextType("NotYet", "ZuSideMenu", "not yet: " + what, 1);
  }
}
