/*
 * Passes fixed demo settings, the caller's address and the default app configuration to the
 * library manager's factory, leaving two optional arguments unset.
 */
#include "library/testing/MapDemoLibrary.h"

#include <optional>

#include "library/MapAppConfig.h"

std::shared_ptr<MapLibraryManager> MapDemoLibrary::on(const std::string& address) {
  return MapLibraryManager::
      initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
          "push-1", "Demo", address, "Services", std::nullopt, false, std::nullopt, MapAppConfig::defaultConfig());
}
