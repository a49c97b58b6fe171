#pragma once
// AudioServices: the platform's short system sounds. Headless, a sound
// played is only counted, so that a test or a person's dump can tell the
// device buzzed.
//
//   AudioServices::playSystemSound(AudioServices::kSystemSoundIDVibrate);
//
// Main thread only.

#include <cstdint>
#include <vector>

class AudioServices {
 public:
  using SystemSoundID = std::uint32_t;
  // The vibration of the device.
  static constexpr SystemSoundID kSystemSoundIDVibrate = 4095;

  static void playSystemSound(SystemSoundID sound);
  // Every sound played in this environment, in order.
  static std::vector<SystemSoundID> playedSystemSounds();

  std::vector<SystemSoundID> played;
};
