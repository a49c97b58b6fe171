/*
 * Builds a new options object per call, so callers never share settings.
 */
#include "library/MapAppConfig.h"

std::shared_ptr<MapAppConfig> MapAppConfig::defaultConfig() { return std::make_shared<MapAppConfig>(); }
