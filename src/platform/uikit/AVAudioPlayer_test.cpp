/*
 * Checks playback against a clock the test moves by hand, and the lengths read from whole,
 * shortened and foreign data.
 */
#include "platform/uikit/AVAudioPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestSounds.h"

namespace {

class FinishCounter : public AVAudioPlayerDelegate {
 public:
  void audioPlayerDidFinishPlayingSuccessfully(AVAudioPlayer&, bool) override { ++finished; }
  int finished = 0;
};

TEST(AVAudioPlayerTest, PlaysOnTheLoopsClockAndTellsItsDelegateAtTheEnd) {
  ZuTaskEnvironment env;
  auto player = AVAudioPlayer::initWithData(ZuTestSounds::wave(185));
  ASSERT_TRUE(player);
  EXPECT_DOUBLE_EQ(player->duration(), 185);
  // The player holds its delegate weakly, so the test has to keep it.
  auto delegate = std::make_shared<FinishCounter>();
  player->setDelegate(delegate);

  ASSERT_TRUE(player->play());
  env.fastForwardBy(std::chrono::seconds(10));
  EXPECT_DOUBLE_EQ(player->currentTime(), 10);
  player->pause();
  env.fastForwardBy(std::chrono::seconds(100));
  EXPECT_DOUBLE_EQ(player->currentTime(), 10) << "paused";
  // From 180 of 185 seconds 5 are left, so the end comes with the fifth second and not after the
  // fourth.
  player->setCurrentTime(180);
  player->play();
  env.fastForwardBy(std::chrono::seconds(4));
  EXPECT_EQ(delegate->finished, 0);
  env.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(delegate->finished, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->currentTime(), 0);
}

TEST(AVAudioPlayerTest, ReadsOnlyWaveFilesAndNoMoreSoundThanTheFileHolds) {
  ZuTaskEnvironment env;
  Bytes cut = ZuTestSounds::wave(10);
  // Losing 500 bytes takes ten seconds down to the expected 5, which means 100 bytes a second: the
  // length follows the bytes present, not the size the chunk claims.
  cut.resize(cut.size() - 500);
  Bytes headerOnly = ZuTestSounds::wave(0);
  // A format chunk at 12 needs 12 + 8 + 16 = 36 bytes, so 20 can't give a rate.
  headerOnly.resize(20);
  const struct {
    const char* name;
    Bytes data;
    double duration;  // -1: no player
  } cases[] = {
      {"empty", {}, -1},
      {"not a sound", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, -1},
      {"header only", headerOnly, -1},
      {"cut short", cut, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto player = AVAudioPlayer::initWithData(c.data);
    if (c.duration < 0) {
      EXPECT_FALSE(player);
    } else {
      ASSERT_TRUE(player);
      EXPECT_DOUBLE_EQ(player->duration(), c.duration);
    }
  }
}

}  // namespace
