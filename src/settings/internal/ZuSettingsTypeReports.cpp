/*
 * Remembers which names were already reported, in a set tied to one main bundle.
 */
#include "settings/internal/ZuSettingsTypeReports.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ZuEnvironment.h"

ZuSettingsTypeReports::ZuSettingsTypeReports(const std::shared_ptr<NSBundle>& bundle) : bundle_(bundle) {}

std::shared_ptr<ZuSettingsTypeReports> ZuSettingsTypeReports::current() {
  auto bundle = NSBundle::mainBundle();
  // The bundle is held weakly: once it is gone, lock() gives null, which differs from a live
  // bundle, so the reports are remade.
  return ZuEnvironment::current()->slot<ZuSettingsTypeReports>().getOrRemake(
      [&bundle](const ZuSettingsTypeReports& reports) { return reports.bundle_.lock() == bundle; },
      [&bundle] { return std::make_shared<ZuSettingsTypeReports>(bundle); });
}

bool ZuSettingsTypeReports::isFirstReportOf(const std::string& name) {
  std::lock_guard lock(mutex_);
  // One locked step both tests and records the name, so two threads cannot both be first.
  return names_.insert(name).second;
}
