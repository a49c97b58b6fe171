#pragma once
// ZuTestSounds: sound files for the tests of players.
//
//   auto player = AVAudioPlayer::initWithData(ZuTestSounds::wave(185));

#include "platform/foundation/Bytes.h"

namespace ZuTestSounds {

// A RIFF WAVE file of that many seconds of silence: one channel of 8-bit
// samples at 100 per second.
Bytes wave(int seconds);

}  // namespace ZuTestSounds
