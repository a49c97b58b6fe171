/*
 * Checks the order in which a limit is chosen: built-in default, bundle value, user default,
 * announced size. One test adds the sources one after another on the same key, so each expectation
 * depends on the values set before it.
 */
#include "platform/foundation/ZuDownloadLimits.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuDownloadLimitsTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the task environment outlasts the
  // home and the bundle.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
};

TEST_F(ZuDownloadLimitsTest, AKindsMaximumIsItsSettingElseItsDefaultAndAnAnnouncedSizeComesFirst) {
  using Kind = ZuDownloadLimits::Kind;
  EXPECT_EQ(ZuDownloadLimits::maximumSizeOfKind(Kind::kImage), std::uint64_t{32} << 20);
  EXPECT_EQ(ZuDownloadLimits::maximumSizeOfKind(Kind::kPaymentReply), std::uint64_t{1} << 20);
  bundle_.setObjectForInfoDictionaryKey("ZuMaximumImageDownloadSize", 1000);
  EXPECT_EQ(ZuDownloadLimits::maximumSizeOfKind(Kind::kImage), 1000u);
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setIntegerForKey(500, "ZuMaximumImageDownloadSize");
  EXPECT_EQ(ZuDownloadLimits::maximumSizeOfKind(Kind::kImage), 500u) << "the person's setting comes first";
  // The bundle's 1000 is still set, so a rejected -1 must fall back to it and not to the 32 MiB
  // default.
  defaults->setIntegerForKey(-1, "ZuMaximumImageDownloadSize");
  EXPECT_EQ(ZuDownloadLimits::maximumSizeOfKind(Kind::kImage), 1000u) << "a setting that is no size is none";
  EXPECT_EQ(ZuDownloadLimits::boundOfKindAnnouncedSize(Kind::kFile, 43), 43u);
  EXPECT_EQ(ZuDownloadLimits::boundOfKindAnnouncedSize(Kind::kFile, 0), std::uint64_t{512} << 20);
  EXPECT_EQ(ZuDownloadLimits::boundOfKindAnnouncedSize(Kind::kFile, -5), std::uint64_t{512} << 20);
}

}  // namespace
