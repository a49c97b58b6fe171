#pragma once
// ZuConfigHandler: the configuration the position source keeps for its
// owner: the connection library's, which can take the active location type
// and write itself to disk.
//
//   source->registerConfigHandler(config);

#include <cstdint>

class ZuConfigHandler {
 public:
  virtual ~ZuConfigHandler() = default;

  virtual void setActiveLocationType(std::int32_t type) = 0;
  virtual void persistState() = 0;
};
