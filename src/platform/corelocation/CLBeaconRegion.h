#pragma once
// CLBeaconRegion: the beacons of one proximity UUID, optionally narrowed to
// one major number and then to one minor number.
//
//   auto group = CLBeaconRegion::make("E2C56DB5-DFFB-48D2-B060-D0F5A71096E0", 5, std::nullopt, "E2C5....5.*");
//
// The UUID must be a UUID text (36 characters with hyphens); it is kept in
// upper case, as the platform writes it. Major and minor are 16-bit numbers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/corelocation/CLRegion.h"

class CLBeaconRegion : public CLRegion {
 public:
  // Null when `uuid` is not a UUID text.
  static std::shared_ptr<CLBeaconRegion> make(std::string_view uuid, std::optional<std::uint16_t> major,
                                              std::optional<std::uint16_t> minor, std::string identifier);

  // The UUID text in upper case, or none when `text` is not one.
  static std::optional<std::string> canonicalUUID(std::string_view text);

  const std::string& proximityUUID() const { return proximityUUID_; }
  const std::optional<std::uint16_t>& major() const { return major_; }
  const std::optional<std::uint16_t>& minor() const { return minor_; }
  bool notifyEntryStateOnDisplay() const { return notifyEntryStateOnDisplay_; }
  void setNotifyEntryStateOnDisplay(bool value) { notifyEntryStateOnDisplay_ = value; }

  CLBeaconRegion(std::string uuid, std::optional<std::uint16_t> major, std::optional<std::uint16_t> minor,
                 std::string identifier)
      : CLRegion(std::move(identifier)), proximityUUID_(std::move(uuid)), major_(major), minor_(minor) {}

 private:
  std::string proximityUUID_;
  std::optional<std::uint16_t> major_;
  std::optional<std::uint16_t> minor_;
  bool notifyEntryStateOnDisplay_ = false;
};
