/*
 * Checks the finished unit for a width of 300: its own frame, and the single divider view inside
 * it.
 */
#include "documents/screen/ZuDocumentLineUnit.h"

#include <gtest/gtest.h>

#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentLineUnitTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentLineUnitTest, OnePointDividerAcrossTheWidth) {
  auto line = std::make_shared<ZuDocumentLineUnit>(*ZuDocumentTestUnitContext::element(4, {}), 300);
  EXPECT_EQ(line->frame(), (CGRect{0, 0, 300, 1}));
  // This has to be an ASSERT: front() on an empty list is undefined, so the test must stop here if
  // the divider is missing.
  ASSERT_EQ(line->subviews().size(), 1u);
  const auto& divider = line->subviews().front();
  EXPECT_EQ(divider->frame(), (CGRect{0, 0, 300, 1}));
  EXPECT_TRUE(divider->backgroundColor()->isEqual(*KemColor::dividerColor()));
  EXPECT_FALSE(divider->isUserInteractionEnabled());
}

}  // namespace
