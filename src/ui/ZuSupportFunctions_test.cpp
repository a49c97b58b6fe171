#include "ui/ZuSupportFunctions.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIColor.h"

namespace {

TEST(ZuSupportFunctionsTest, ColorFromStringIsClearForNoText) {
  EXPECT_EQ(ZuSupportFunctions::colorFromString("")->description(), UIColor::clearColor()->description());
}

}  // namespace
