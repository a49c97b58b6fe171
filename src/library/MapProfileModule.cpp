/*
 * Writes one profile module to a keyed archive and rebuilds it, using the same keys in both
 * directions.
 */
#include "library/MapProfileModule.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The registered name is the text className returns; the two have to stay equal when the class is
// renamed.
const NSKeyedUnarchiver::Registration kMapProfileModuleRegistration("MapProfileModule", &MapProfileModule::initWithCoder);

}  // namespace

MapProfileModule::MapProfileModule(std::string moduleCode, std::int32_t moduleState,
                                   std::vector<std::shared_ptr<MapProfileFunction>> moduleFunctions)
    : moduleCode_(std::move(moduleCode)), moduleState_(moduleState), moduleFunctions_(std::move(moduleFunctions)) {}

void MapProfileModule::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(moduleCode_, "moduleCode");
  coder.encodeInt32ForKey(moduleState_, "moduleState");
  // The list holds objects that encode themselves, so one module archive nests its functions and,
  // inside those, their properties.
  coder.encodeObjectForKey(moduleFunctions_, "moduleFunctions");
}

std::string MapProfileModule::className() const { return "MapProfileModule"; }

std::shared_ptr<MapProfileModule> MapProfileModule::initWithCoder(NSKeyedUnarchiver& coder) {
  // A missing code turns into empty text instead of making the read fail.
  return std::make_shared<MapProfileModule>(
      coder.decodeObjectOfClassForKey<std::string>("moduleCode").value_or(""), coder.decodeInt32ForKey("moduleState"),
      coder.decodeArrayOfObjectsOfClassForKey<MapProfileFunction>("moduleFunctions"));
}
