#pragma once

#include <memory>
#include <vector>

#include "library/MapTrace.h"
#include "library/MapTraceManager.h"

// The traces a trace manager has stored, oldest first; an unreadable file
// gives a null entry.
class MapStoredTraces {
 public:
  static std::vector<std::shared_ptr<MapTrace>> of(const MapTraceManager& manager);
};
