#include "library/MapLibraryManager.h"

MapLibraryManager::~MapLibraryManager() = default;
