/*
 * Checks the URL row through a test context that records the link targets it is given. The first
 * test runs a table of targets, comparing the finished target, the frames and the title. The
 * second looks at the styling of both kinds of button and shares one context across its buttons,
 * so colour changes and recorded targets carry over from one button to the next.
 */
#include "documents/screen/ZuDocumentUrlUnit.h"

#include <gtest/gtest.h>

#include "documents/components/ZuDocumentTelephoneButton.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentUrlUnitTest : public ::testing::Test {
 protected:
  // Declared ahead of the context, so it is constructed first and destroyed last.
  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentUrlUnitTest, TargetsGetASchemeAndTelephoneTargetsABigButton) {
  struct Case {
    const char* name;
    // An ordered list of code and value pairs in which a code may occur twice, as the last row
    // needs.
    ZuDocumentTestUnitContext::Values values;
    const char* target;
    CGFloat height;
  };
  for (const Case& c :
       {Case{"no scheme", {{"Url", "www.example.org"}}, "http://www.example.org", 22},
        Case{"https", {{"Url", "https://example.org/a"}}, "https://example.org/a", 22},
        Case{"telephone", {{"Url", "tel:0612345678"}}, "tel:0612345678", 50}, Case{"no target", {}, "http://", 22},
        Case{"the last target wins", {{"Url", "tel:1"}, {"Url", "a.nl"}}, "http://a.nl", 22}}) {
    SCOPED_TRACE(c.name);
    // A new context for each row, so that its list of link targets holds this row's target alone.
    ZuDocumentTestUnitContext context;
    auto values = c.values;
    values.insert(values.begin(), {"Name", "Open"});
    auto unit = std::make_shared<ZuDocumentUrlUnit>(*ZuDocumentTestUnitContext::element(5, values), context, 320);
    // 290 is the width of 320 less 15 on either side; the row and its button must agree on the
    // height.
    EXPECT_EQ(unit->frame(), (CGRect{15, 0, 290, c.height}));
    auto button = std::dynamic_pointer_cast<UIButton>(unit->subviews().at(0));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (CGRect{0, 0, 290, c.height}));
    auto telephone = std::dynamic_pointer_cast<ZuDocumentTelephoneButton>(button);
    // A telephone button shows its title in a label of its own, so the text is read from there
    // instead of from the button's state title.
    EXPECT_EQ(telephone ? telephone->titleView()->text() : button->titleForState(UIControlStateNormal), "Open");
    EXPECT_EQ(context.linkTargets(), (std::vector<std::string>{c.target}));
  }
}

TEST_F(ZuDocumentUrlUnitTest, LinksTakeTheTextColourAndTelephoneButtonsTheStyles) {
  // Each call builds a new unit in the shared context and so records one more target. The returned
  // pointer keeps the button alive after its unit is gone.
  auto button = [this](const char* target) {
    auto unit = std::make_shared<ZuDocumentUrlUnit>(
        *ZuDocumentTestUnitContext::element(5, {{"Name", "Open"}, {"Url", target}}), context_, 320);
    return std::dynamic_pointer_cast<UIButton>(unit->subviews().at(0));
  };
  // The catalog is installed before the telephone button is built, so the icon can be found by
  // name. The image is 27 by 27 with four bytes a pixel.
  auto catalog = std::make_shared<UIAssetCatalog>();
  catalog->setImageNamed("IconPhone", UIImage(27, 27, Bytes(27 * 27 * 4, 0xff)));
  UIAssetCatalog::setMainCatalog(catalog);
  context_.documentViewerStyle()->setButtonBackgroundColor(UIColor::redColor());
  auto telephone = std::dynamic_pointer_cast<ZuDocumentTelephoneButton>(button("tel:0612345678"));
  ASSERT_TRUE(telephone);
  ASSERT_TRUE(telephone->backgroundColor());
  EXPECT_TRUE(telephone->backgroundColor()->isEqual(*UIColor::redColor()));
  EXPECT_EQ(telephone->layer()->cornerRadius(), 4);
  EXPECT_TRUE(telephone->clipsToBounds());
  ASSERT_TRUE(telephone->iconView()->image());
  EXPECT_EQ(telephone->iconView()->image()->name(), "IconPhone");
  // The top of 11.5 is half of what the 27-point icon leaves of 50.
  EXPECT_EQ(telephone->iconView()->frame(), (CGRect{32, 11.5, 27, 27})) << "centred in the 50-point button";
  // The icon ends at 59, so the title starts 32 points after it; it ends at 275, 15 short of the
  // button's right edge at 290.
  EXPECT_EQ(telephone->titleView()->frame(), (CGRect{91, 0, 184, 50}));
  EXPECT_TRUE(telephone->titleView()->textColor()->isEqual(*UIColor::whiteColor()));
  EXPECT_EQ(telephone->titleView()->font()->fontName(), "HelveticaNeue");
  EXPECT_EQ(telephone->titleView()->font()->pointSize(), 17);
  EXPECT_FALSE(telephone->titleView()->isUserInteractionEnabled()) << "the tap is the button's";

  // Black text shows links in blue; any other text colour is kept.
  auto onBlack = button("example.org");
  EXPECT_TRUE(onBlack->titleColorForState(UIControlStateNormal)
                  ->isEqual(*UIColor::colorWithRedGreenBlueAlpha(0.224, 0.416, 0.675, 1)));
  EXPECT_EQ(onBlack->titleLabel()->font()->fontName(), "HelveticaNeue-Light");
  EXPECT_EQ(onBlack->titleLabel()->textAlignment(), NSTextAlignment::Left);
  // The unit reads the text colour while it is built, so the change needs a new button to show.
  context_.setTextColor(UIColor::whiteColor());
  EXPECT_TRUE(button("example.org")->titleColorForState(UIControlStateNormal)->isEqual(*UIColor::whiteColor()));
  // One telephone button and two links were built in this context.
  EXPECT_EQ(context_.linkTargets().size(), 3u);
}

}  // namespace
