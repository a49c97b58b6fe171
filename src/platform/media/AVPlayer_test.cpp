/*
 * Checks the movie header reader and the player together, using small files written to a test
 * home. The environment's clock is moved by hand, so positions and observer calls come out exact.
 * The end is watched by two routes, the delegate and the notification.
 */
#include "platform/media/AVPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/media/ZuMovieFile.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class PlayerLog : public AVPlayerDelegate {
 public:
  std::string log;
  void playerDidReachEndForItem(AVPlayer& player, AVPlayerItem&) override {
    // The cast drops the fraction, so the log holds whole seconds.
    log += "end at " + std::to_string(int(player.currentTime().seconds())) + "\n";
  }
};

struct EndWatcher {
  // Only an address to compare with; it does not keep the item alive.
  const void* endedItem = nullptr;
  void ended(const NSNotification& notification) { endedItem = notification.object.get(); }
};

class AVPlayerTest : public ::testing::Test {
 protected:
  // Each call writes the same clip.mp4, but an item read its length when it was made, so a later
  // call leaves earlier items unchanged.
  std::shared_ptr<AVPlayerItem> itemOfSeconds(double seconds) {
    const std::string path = home_.path().string() + "/clip.mp4";
    EXPECT_TRUE(NSData::writeToFileAtomically(ZuMovieFile::dataWithDuration(CMTime::timeWithSeconds(seconds, 600)), path));
    return AVPlayerItem::playerItemWithURL(path);
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

TEST_F(AVPlayerTest, MovieFilesGiveTheirLengthAndOthersNone) {
  // 45000 ticks at 600 a second are 75 s.
  const Bytes clip = ZuMovieFile::dataWithDuration({45000, 600});
  ASSERT_TRUE(ZuMovieFile::durationOfData(clip));
  EXPECT_EQ(ZuMovieFile::durationOfData(clip)->seconds(), 75);
  // The clip is a 24-byte file-type box and a 116-byte movie box. The cuts leave no data, less
  // than a box head, the first box with 6 stray bytes, and a movie box one byte short of its
  // stated size.
  for (std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(30), clip.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(ZuMovieFile::durationOfData(Bytes(clip.begin(), clip.begin() + std::ptrdiff_t(cut))));
  }
  Bytes noScale = clip;
  // The header's time scale, after the boxes' heads, version, and times.
  for (std::size_t at = 24 + 8 + 8 + 4 + 8; at < 24 + 8 + 8 + 4 + 8 + 4; ++at) noScale[at] = 0;
  EXPECT_FALSE(ZuMovieFile::durationOfData(noScale)) << "no time scale, no length";
}

TEST_F(AVPlayerTest, PlaysOnTheClockObservesSeeksAndStopsAtTheEnd) {
  auto item = itemOfSeconds(10);
  auto player = std::make_shared<AVPlayer>(item);
  auto delegate = std::make_shared<PlayerLog>();
  player->setDelegate(delegate);
  EXPECT_EQ(player->playableDuration(), 0) << "nothing loaded before the loop passes";
  env_.runUntilIdle();
  EXPECT_EQ(player->playableDuration(), 10);

  std::string seen;
  auto token = player->addPeriodicTimeObserverForIntervalUsingBlock(CMTime::timeWithSeconds(1, 600), [&](CMTime time) {
    seen += std::to_string(int(time.seconds())) + " ";
  });
  auto watcher = std::make_shared<EndWatcher>();
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(watcher, &EndWatcher::ended,
                                                                       AVPlayerItemDidPlayToEndTimeNotification);
  player->play();
  // Ticks fall at 1 and 2 s; the half second after them shows that the position moves between
  // ticks.
  env_.fastForwardBy(std::chrono::milliseconds(2500));
  EXPECT_EQ(seen, "1 2 ");
  EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 2.5);
  player->pause();
  env_.fastForwardBy(std::chrono::seconds(5));
  EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 2.5) << "a paused player keeps its place";
  // The player is paused here, so the 8 comes from the seek itself and not from a timer.
  player->seekToTime(CMTime::timeWithSeconds(8, 1));
  EXPECT_EQ(seen, "1 2 8 ") << "a seek tells the observers";
  player->play();
  // Longer than the 2 s left, so the player has to stop by itself.
  env_.fastForwardBy(std::chrono::seconds(5));
  EXPECT_EQ(delegate->log, "end at 10\n");
  EXPECT_EQ(watcher->endedItem, item.get()) << "the end is announced with the item";
  EXPECT_FALSE(player->isPlaying());
  // The end and the tick at 10 s fall due together; the end drops the observer's timer, so no 10
  // is seen.
  EXPECT_EQ(seen, "1 2 8 9 ");
  player->removeTimeObserver(token);
  EXPECT_EQ(player->timeObserverCount(), 0u);
  player->setVolume(0);
  EXPECT_EQ(player->volume(), 0);
  // The position stands at the full 10 s, which play() turns back to 0.
  player->play();
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 1) << "played again from the start";
}

TEST_F(AVPlayerTest, AFileThatIsNoMovieEndsAtOnce) {
  const std::string path = home_.path().string() + "/text.mp4";
  // Two bytes cannot hold a box head, so no length is found and the item gets 0.
  ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{'n', 'o'}, path));
  auto player = std::make_shared<AVPlayer>(AVPlayerItem::playerItemWithURL(path));
  auto delegate = std::make_shared<PlayerLog>();
  player->setDelegate(delegate);
  player->play();
  // The end comes from a timer, so the loop must run before the delegate hears it.
  env_.runUntilIdle();
  EXPECT_EQ(delegate->log, "end at 0\n");
}

}  // namespace
