/*
 * Pairs a module code, fixed at construction, with a list of shared functions that can be replaced
 * as a whole, and makes both archivable.
 */
#pragma once
// MapGeofenceModule: the overridden functions of one profile module within
// a geofence. Archived under "moduleCode" and "functions".

#include <memory>
#include <string>
#include <vector>

#include "library/MapGeofenceFunction.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapGeofenceModule : public NSCoding {
 public:
  using Functions = std::vector<std::shared_ptr<MapGeofenceFunction>>;

  explicit MapGeofenceModule(std::string moduleCode, Functions functions = {})
      : moduleCode_(std::move(moduleCode)), functions_(std::move(functions)) {}

  const std::string& moduleCode() const { return moduleCode_; }
  const Functions& functions() const { return functions_; }
  // Swaps the whole list. References from functions() then show the new list, and iterators into
  // the old one are no longer valid.
  void setFunctions(Functions functions) { functions_ = std::move(functions); }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapGeofenceModule> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string moduleCode_;
  Functions functions_;
};
