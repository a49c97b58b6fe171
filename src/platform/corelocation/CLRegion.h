#pragma once
// CLRegion: a region the platform watches, known by its identifier; and the
// states of the device against one.
//
//   auto region = std::make_shared<CLRegion>("region");

#include <cstdint>
#include <string>

enum class CLRegionState : std::int32_t { Unknown = 0, Inside = 1, Outside = 2 };

class CLRegion {
 public:
  explicit CLRegion(std::string identifier) : identifier_(std::move(identifier)) {}
  virtual ~CLRegion() = default;

  const std::string& identifier() const { return identifier_; }

 private:
  std::string identifier_;
};
