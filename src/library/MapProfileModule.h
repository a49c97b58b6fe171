#pragma once
// MapProfileModule: one module of the server profile as the configuration
// stores it, one file per module named by its code. The library treats state
// 1 as switched off.
//
//   auto module = store.unarchiveObjectFromFile("Device").objectOfClass<MapProfileModule>();
//   for (const auto& function : module->moduleFunctions()) ...
//
// Immutable; archived under "moduleCode", "moduleState" (an integer) and
// "moduleFunctions".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/MapProfileFunction.h"
#include "platform/foundation/NSCoding.h"

class MapProfileModule : public NSCoding {
 public:
  MapProfileModule(std::string moduleCode, std::int32_t moduleState,
                   std::vector<std::shared_ptr<MapProfileFunction>> moduleFunctions);

  const std::string& moduleCode() const { return moduleCode_; }
  std::int32_t moduleState() const { return moduleState_; }
  const std::vector<std::shared_ptr<MapProfileFunction>>& moduleFunctions() const { return moduleFunctions_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapProfileModule> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string moduleCode_;
  std::int32_t moduleState_;
  std::vector<std::shared_ptr<MapProfileFunction>> moduleFunctions_;
};
