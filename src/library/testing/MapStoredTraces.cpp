/*
 * Unarchives the manager's "trace" files one by one in listing order; a folder listing without a
 * value gives an empty result.
 */
#include "library/testing/MapStoredTraces.h"

#include <string>

std::vector<std::shared_ptr<MapTrace>> MapStoredTraces::of(const MapTraceManager& manager) {
  std::vector<std::shared_ptr<MapTrace>> traces;
  const ZuFiles& store = manager.traceStore();
  for (const auto& name : store.contentsOfFolderWithExtension("trace").value_or(std::vector<std::string>())) {
    traces.push_back(store.unarchiveObjectFromFile(name).objectOfClass<MapTrace>());
  }
  return traces;
}
