#pragma once
// MapProfileFunction: one function of a module of the server profile, with
// its properties in the server's order. The library reads only functions in
// state 0 (enabled).
//
//   auto function = std::make_shared<MapProfileFunction>("InboxFolderVisible", 0, properties);
//
// Immutable; archived under "functionCode", "functionState" (an integer) and
// "functionProperties".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/MapProfileProperty.h"
#include "platform/foundation/NSCoding.h"

class MapProfileFunction : public NSCoding {
 public:
  MapProfileFunction(std::string functionCode, std::int32_t functionState,
                     std::vector<std::shared_ptr<MapProfileProperty>> functionProperties);

  const std::string& functionCode() const { return functionCode_; }
  std::int32_t functionState() const { return functionState_; }
  const std::vector<std::shared_ptr<MapProfileProperty>>& functionProperties() const { return functionProperties_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapProfileFunction> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string functionCode_;
  std::int32_t functionState_;
  std::vector<std::shared_ptr<MapProfileProperty>> functionProperties_;
};
