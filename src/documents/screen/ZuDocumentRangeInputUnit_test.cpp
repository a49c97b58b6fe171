/*
 * Drives the range editor in a window with simulated slides and taps, and checks the texts that
 * reach the answer store. The fixture opens the store, shows the window and supplies the slider
 * images before a unit is built. Tests build units through one helper, which files them all under
 * the code "Severity", so answers carry over between units of the same test.
 */
#include "documents/screen/ZuDocumentRangeInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/DarnelSteppedSlider.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// A scale from `minimum` to `maximum` whose ends have these names.
std::string rangeSettings(int minimum, int maximum, const std::string& first = "Low", const std::string& last = "High") {
  // The two points stay 1 and 5 whatever the bounds, since the unit takes only their names from
  // them; the scale follows the minimum and maximum. The names are inserted unescaped, so they
  // must be plain XML text.
  return "<Class><RangeType><RangeTypeValues><RangeTypeValue><RangeTypeValue>1</RangeTypeValue><RangeTypeName>" +
         first + "</RangeTypeName></RangeTypeValue><RangeTypeValue><RangeTypeValue>5</RangeTypeValue><RangeTypeName>" +
         last + "</RangeTypeName></RangeTypeValue></RangeTypeValues><RangeTypeMinimumValue>" + std::to_string(minimum) +
         "</RangeTypeMinimumValue><RangeTypeMaximumValue>" + std::to_string(maximum) +
         "</RangeTypeMaximumValue></RangeType></Class>";
}

class ZuDocumentRangeInputUnitTest : public ::testing::Test {
 protected:
  ZuDocumentRangeInputUnitTest() {
    // Needed before any unit is made, because the unit's constructor already files an answer.
    context_.openAnswerStore();
    window_->makeKeyAndVisible();
    auto catalog = std::make_shared<UIAssetCatalog>();
    for (const char* name : {"SliderStep", "IconRangeEmpty", "IconSliderThumb"}) {
      // Four bytes for each of the 30 by 30 pixels, 3600 in all.
      catalog->setImageNamed(name, UIImage(30, 30, Bytes(30 * 30 * 4, 0xff)));
    }
    UIAssetCatalog::setMainCatalog(catalog);
  }

  // Type, code and settings are overwritten here, so a test passes only the other fields it cares
  // about. The result is null when the settings yield no unit.
  std::shared_ptr<ZuDocumentRangeInputUnit> range(const std::string& settings, ZuDocumentProperty::Fields fields = {}) {
    fields.documentPropertyType = 3;
    fields.documentPropertyCode = "Severity";
    fields.documentPropertyValue = settings;
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    auto unit = ZuDocumentRangeInputUnit::addInputRangeToViewElementProperty(
        element, element->documentProperties().front(), context_, 320);
    if (unit) {
      unit->setOriginY(40);
      window_->addSubview(unit);
      window_->layoutIfNeeded();
    }
    return unit;
  }
  // Pending work is run first, so that a write still under way is seen. The result tells three
  // empty states apart: no answer filed, an answer without a value, and an answer holding the
  // empty text.
  std::string stored() {
    env_.runUntilIdle();
    auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("Severity");
    return answer ? answer->inputAnswerValue().value_or("(none)") : "(no answer)";
  }
  // Call it before building the unit, which reads an existing answer only in its constructor.
  void fileAnswer(const std::string& value) {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Severity", 1, 0, 0, 3, "Severity", nullptr, nullptr);
    answer->setInputAnswerValue(value);
    context_.answerStore()->addAnswer(answer);
  }

  // Members are destroyed in reverse order: the window with its units goes first, then the
  // context, and the task environment last.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
};

TEST_F(ZuDocumentRangeInputUnitTest, PositionZeroMeansNothingChosen) {
  auto scale = range(rangeSettings(1, 5), {.documentPropertyRefreshRuleCode = "Recalc"});
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->slider()->stepValues(), (std::vector<double>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(scale->slider()->pointInside({10, scale->slider()->height() + 12})) << "a thin track takes touches beside it";
  EXPECT_EQ(stored(), "(none)") << "nothing chosen yet";
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
#ifdef ZU_PICTURES_DIR
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/range-input.png"));
#endif
  // The slider settles on a step before the text is made, so 2.5 ends at 3.
  ASSERT_TRUE(ZuUIDriver::slide(scale->slider(), 2.5));
  EXPECT_EQ(stored(), "3");
  // Exactly one report of each kind also shows that building the unit ran no rules, and that
  // visibility comes before the refresh rule.
  EXPECT_EQ(context_.reports(), (std::vector<std::string>{"visibility Severity", "rule Recalc"}));
  ASSERT_TRUE(ZuUIDriver::slide(scale->slider(), 0.2f));
  EXPECT_EQ(stored(), "") << "position 0 stores the empty text";
  // At 99 percent of the width the nearest step is the last one; 35 is half the height of the
  // slider line.
  ASSERT_TRUE(ZuUIDriver::tapAtPoint(scale->slider(), {scale->slider()->width() * 0.99, 35}));
  EXPECT_EQ(stored(), "5") << "a tap on the track";
}

TEST_F(ZuDocumentRangeInputUnitTest, TheScaleAndItsStart) {
  struct Case {
    const char* name;
    std::string settings;
    std::size_t steps;
    CGFloat height;
  };
  // Named scales are 70 plus 30 high. The middle case shows that the bounds 3 and 7 do not change
  // the number of steps.
  const Case cases[] = {
      {"maximum 10", rangeSettings(0, 10), 11, 100},
      {"maximum 7", rangeSettings(3, 7), 6, 100},
      {"an unnamed end", rangeSettings(1, 5, "Low", ""), 6, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scale = range(c.settings);
    EXPECT_EQ(scale->slider()->stepValues().size(), c.steps);
    EXPECT_EQ(scale->height(), c.height);
  }
  // A count set beforehand shows that refused settings take no input tag.
  context_.setInputCount(4);
  EXPECT_FALSE(range("<Class><SelectType/></Class>")) << "no RangeType";
  EXPECT_EQ(context_.inputCount(), 4);

  // The scales above have filed an answer under the same code, which would win over the default of
  // 3.
  context_.answerStore()->removeAllAnswers();
  EXPECT_EQ(range(rangeSettings(1, 5), {.documentPropertyDefaultValue = "3"})->slider()->value(), 3);
  EXPECT_EQ(stored(), "3") << "a new answer holds its default at once";
  auto defaults =
      std::make_shared<ZuDocument>("U", "User", "Info", 1, NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{});
  defaults->setFolderDocumentObjectPropertyValues(
      {std::make_shared<ZuFolderDocumentObjectPropertyValue>("Severity", "4")});
  context_.setUserDefaultsDocument(defaults);
  // The answer "3" is still filed, so this covers the overwriting of an existing answer, not the
  // filling of a new one.
  EXPECT_EQ(range(rangeSettings(1, 5))->slider()->value(), 4);
  EXPECT_EQ(stored(), "4") << "a user-defaults value overrides the answer";
}

TEST_F(ZuDocumentRangeInputUnitTest, AReadOnlyScaleNeitherMovesNorStores) {
  fileAnswer("2");
  auto scale = range(rangeSettings(1, 5), {.documentPropertyDisplayMode = 1});
  // The driver reports that the slide did not take place. The result of the tap is ignored, as the
  // value and the stored text checked below decide.
  EXPECT_FALSE(ZuUIDriver::slide(scale->slider(), 4));
  (void)ZuUIDriver::tapAtPoint(scale->slider(), {scale->slider()->width() * 0.99, 35});
  EXPECT_EQ(scale->slider()->value(), 2);
  EXPECT_EQ(stored(), "2");
}

}  // namespace
