/*
 * Checks the defaults of a new style, first with almost nothing configured and then with bundle
 * keys and style types set. Because a style reads its configuration only while it is constructed,
 * the tests change the bundle first and make a fresh style for each expectation that depends on
 * the change.
 */
#include "documents/components/ZuDocumentViewerStyle.h"

#include <gtest/gtest.h>

#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Equal colours, or both none (a colour the table leaves unset).
bool sameColor(const std::shared_ptr<UIColor>& a, const std::shared_ptr<UIColor>& b) {
  // Two colours compare by value. If either is null the pointers are compared instead, which is
  // true only when both are null and never dereferences one.
  return a && b ? a->isEqual(*b) : a == b;
}

// Members are built in declaration order and destroyed in reverse, so the environment outlives the
// bundle.
class ZuDocumentViewerStyleTest : public testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
};

TEST_F(ZuDocumentViewerStyleTest, Defaults) {
  bundle_.setLocalizedString("DVInputDocumentAddedToOutbox", "In de outbox geplaatst");
  auto style = ZuDocumentViewerStyle::defaultStyle();
  // Compares the pointers: each call makes its own object, so setters on one style don't touch
  // another.
  EXPECT_NE(style, ZuDocumentViewerStyle::defaultStyle());
  EXPECT_TRUE(sameColor(style->backgroundColor(), KemColor::whiteBackgroundColor()));
  EXPECT_EQ(*style->sliderTintColor(), *UIColor::colorWithRedGreenBlueAlpha(0, 122.0 / 255, 1, 1));
  EXPECT_EQ(*style->tintColor(), *UIColor::colorWithRedGreenBlueAlpha(39.0 / 255, 141.0 / 255, 1, 1));
  EXPECT_TRUE(
      sameColor(style->buttonBackgroundColor(), KemColor::appDocumentButtonListButtonSelectedBackgroundColor()));
  EXPECT_TRUE(style->showNotificationOnObjectSet());
  EXPECT_FALSE(style->archivingEnabled());
  EXPECT_EQ(style->postDocumentSuccessDescription(), "In de outbox geplaatst");
  // No text was registered for this key, so the key itself is expected back.
  EXPECT_EQ(style->createObjectFailedDescription(), "DVCreateFolderDocumentObjectFailed");
  EXPECT_EQ(style->maximumMultipleSelectVisibleValuesCount(), 10);
  EXPECT_FALSE(style->validateTextfieldsOnCharacterChange());
  EXPECT_EQ(style->styleType(), 0);
  EXPECT_EQ(style->inputPropertyTotalMargin(), 0);
  EXPECT_FALSE(style->folderDocumentObjectPropertyValues());
  // Both of these test for emptiness: an optional without a value and a function without a target.
  EXPECT_FALSE(style->onDidSendDocumentPropertyValues());
}

TEST_F(ZuDocumentViewerStyleTest, BundleKeysAndStyleTypes) {
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerMaximumMultipleSelectVisibleValuesCount", "4");
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerValidateTextfieldsOnCharacterChange", false);
  EXPECT_EQ(ZuDocumentViewerStyle::defaultStyle()->maximumMultipleSelectVisibleValuesCount(), 4);
  // Text that is no number reads as 0, which tells a present but unusable key from an absent one,
  // where 10 would stay.
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerMaximumMultipleSelectVisibleValuesCount", "many");
  EXPECT_EQ(ZuDocumentViewerStyle::defaultStyle()->maximumMultipleSelectVisibleValuesCount(), 0)
      << "a present key wins over the default";
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerValidateTextfieldsOnCharacterChange", "YES");
  EXPECT_TRUE(ZuDocumentViewerStyle::defaultStyle()->validateTextfieldsOnCharacterChange());

  struct Case {
    std::int64_t type;
    double margin;
  };
  // Type 2 shows that the insets belong to type 1 alone and not to every non-zero type; for type 1
  // the total is 2 * 15 = 30.
  for (const Case& c : {Case{0, 0}, Case{1, 15}, Case{2, 0}}) {
    SCOPED_TRACE(c.type);
    bundle_.setVapraSetting({"DocumentSettings", "DocumentStyling", "DocumentViewerStyleType"}, c.type);
    auto style = ZuDocumentViewerStyle::defaultStyle();
    EXPECT_EQ(style->styleType(), c.type);
    EXPECT_EQ(style->inputPropertyMarginLeft(), c.margin);
    EXPECT_EQ(style->inputPropertyMarginRight(), c.margin);
    EXPECT_EQ(style->inputPropertyTotalMargin(), 2 * c.margin);
  }
}

}  // namespace
