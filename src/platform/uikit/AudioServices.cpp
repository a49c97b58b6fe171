/*
 * Records played system sounds in a list kept in the current environment and made on first use, so
 * the static calls share one list per environment.
 */
#include "platform/uikit/AudioServices.h"

#include <memory>

#include "platform/foundation/ZuEnvironment.h"

namespace {

std::shared_ptr<AudioServices> environmentAudioServices() {
  return ZuEnvironment::current()->slot<AudioServices>().getOrMake([] { return std::make_shared<AudioServices>(); });
}

}  // namespace

void AudioServices::playSystemSound(SystemSoundID sound) { environmentAudioServices()->played.push_back(sound); }

std::vector<AudioServices::SystemSoundID> AudioServices::playedSystemSounds() {
  return environmentAudioServices()->played;
}
