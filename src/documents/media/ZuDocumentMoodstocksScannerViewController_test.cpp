/*
 * Checks that the scanner returns the field it was given and does not prolong its life.
 */
#include "documents/media/ZuDocumentMoodstocksScannerViewController.h"

#include <gtest/gtest.h>

#include "platform/uikit/UITextField.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(ZuDocumentMoodstocksScannerViewControllerTest, KeepsItsTextFieldWithoutKeepingItAlive) {
  ZuTaskEnvironment env;
  auto field = std::make_shared<UITextField>(CGRect(0, 0, 200, 30));
  auto scanner = std::make_shared<ZuDocumentMoodstocksScannerViewController>(field);
  EXPECT_EQ(scanner->moodstockTextfield(), field);
  // The test holds the one strong reference, so dropping it destroys the field and lock() then
  // gives null.
  field.reset();
  EXPECT_EQ(scanner->moodstockTextfield(), nullptr) << "the document screen owns its fields";
}

}  // namespace
