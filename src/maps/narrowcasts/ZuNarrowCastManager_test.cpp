/*
 * Checks that the sample store fills an empty folder once, leaves a folder in use as it is, and
 * reports the same row height as the row's own view. The fixture supplies the clock and the home
 * folder. Stores are built inside the tests, since construction is what decides whether samples
 * are written.
 */
#include "maps/narrowcasts/ZuNarrowCastManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "maps/narrowcasts/ZuNarrowCast.h"
#include "maps/narrowcasts/ZuNarrowCastView.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuNarrowCastManagerTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

TEST_F(ZuNarrowCastManagerTest, AnEmptyFolderGetsTenSamplesOnceAndAFolderInUseNone) {
  ZuNarrowCastManager first;
  ASSERT_EQ(first.messageCount(), 10);
  // GUID file names leave the order open, so the texts go into a set; ten entries also prove that
  // no two indexes gave the same message.
  std::set<std::string> names;
  for (std::int32_t i = 0; i < first.messageCount(); ++i) {
    auto message = first.messageAtIndex(i);
    ASSERT_TRUE(message);
    names.insert(message->messageName() + " / " + message->messageText());
    EXPECT_EQ(message->messageLevel(), 0);
    EXPECT_EQ(message->messageCreateTime(), env_.wallNow());
  }
  EXPECT_EQ(names.count("Item 0 / Dit is item nummer 0"), 1u);
  EXPECT_EQ(names.count("Item 9 / Dit is item nummer 9"), 1u);
  EXPECT_EQ(names.size(), 10u);
  EXPECT_FALSE(first.messageAtIndex(10));
  EXPECT_FALSE(first.messageAtIndex(-1));

  EXPECT_EQ(ZuNarrowCastManager().messageCount(), 10) << "a second store adds nothing";

  // The folder is emptied before the one message goes in; that file alone keeps the next store
  // from adding samples.
  ZuFiles("ZuNarrowCasts", 0).removeAllFiles();
  ZuFiles("ZuNarrowCasts", 0).archiveObjectToFile(
      std::make_shared<ZuNarrowCast>("{M}", std::nullopt, "Kept", "One of ours", 7), "{M}");
  ZuNarrowCastManager kept;
  ASSERT_EQ(kept.messageCount(), 1);
  EXPECT_EQ(kept.messageAtIndex(0)->messageLevel(), 7) << "a level is kept as written";
}

TEST_F(ZuNarrowCastManagerTest, ARowsHeightIsItsViewsHeight) {
  ZuNarrowCastManager samples;
  auto message = samples.messageAtIndex(3);
  ASSERT_TRUE(message);
  auto view = std::make_shared<ZuNarrowCastView>(message->messageCreateTime(), message->messageName(),
                                                 message->messageText(), message->messageLevel());
  EXPECT_EQ(samples.heightForMessageAtIndex(3), static_cast<std::int32_t>(view->height()));
  // Rules out a match of two zeros above, as zero is also the answer for no message.
  EXPECT_GT(samples.heightForMessageAtIndex(3), 0);
  EXPECT_EQ(samples.heightForMessageAtIndex(42), 0);
}

}  // namespace
