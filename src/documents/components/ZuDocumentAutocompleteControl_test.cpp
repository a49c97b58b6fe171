/*
 * Drives the control the way a document screen does, by selecting an input, ending its edit and
 * tapping the strip, and checks the stored values, the strip's layout and the input's text. The
 * enter and strip helpers each select the property first, because the control works on the store
 * of the last selection. Files go through the real ZuFiles store, so the tests also cover names,
 * order and trimming.
 */
#include "documents/components/ZuDocumentAutocompleteControl.h"

#include <gtest/gtest.h>

#include "documents/components/ZuDocumentAutocompleteView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Values = std::vector<std::string>;

// The environment and home are declared before the control, so they are ready when it is made and
// outlast it.
class ZuDocumentAutocompleteControlTest : public ::testing::Test {
 protected:
  // Ends one edit of the property with that text, as an editor does.
  void enter(const std::string& code, const std::string& text) {
    // Selecting opens the store that the next call writes to; without it the text would be dropped
    // or go to the property selected before.
    control_->setSelectedDocumentPropertyCodeDocumentPropertyView(code, field_);
    control_->didEndEditingWithDocumentPropertyValue(text);
  }
  // "left|centre|right" as the strip shows them for the property, "-" for a hidden area.
  std::string strip(const std::string& code) {
    // Ending an edit does not refresh the strip, so the property is selected again to load what
    // was just stored.
    control_->setSelectedDocumentPropertyCodeDocumentPropertyView(code, field_);
    const auto& view = *control_->documentAutocompleteView();
    if (view.isHidden()) return "hidden";
    const auto shown = [](const std::shared_ptr<UIView>& area, const std::shared_ptr<UILabel>& label) {
      return area->isHidden() ? std::string("-") : label->text();
    };
    return shown(view.leftView(), view.leftLabel()) + "|" + shown(view.centerView(), view.centerLabel()) + "|" +
           shown(view.rightView(), view.rightLabel());
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::shared_ptr<ZuDocumentAutocompleteControl> control_ = ZuDocumentAutocompleteControl::defaultControl();
  std::shared_ptr<UITextField> field_ = std::make_shared<UITextField>(CGRect{0, 0, 200, 40});
};

TEST_F(ZuDocumentAutocompleteControlTest, TheLastThreeDifferentValuesNewestInTheCentre) {
  struct Case {
    const char* name;
    Values entered;
    Values kept;
    const char* shown;
  };
  // In the first case, storing D finds three files and removes A's, which leaves B and C. Newest
  // first that reads D, C, B, and the strip puts D in the centre, C on the left and B on the
  // right: "C|D|B".
  for (const Case& c : {
           Case{"four values keep the last three", {"A", "B", "C", "D"}, {"D", "C", "B"}, "C|D|B"},
           Case{"a value again becomes the newest, once", {"A", "B", "A"}, {"A", "B"}, "B|A|-"},
           Case{"letter case tells values apart", {"a", "A"}, {"A", "a"}, "a|A|-"},
           Case{"an empty text changes nothing", {"A", ""}, {"A"}, "-|A|-"},
           Case{"no values hide the strip", {}, {}, "hidden"},
       }) {
    SCOPED_TRACE(c.name);
    // A code of its own gives each case an empty store, so values do not leak from one case into
    // the next.
    const std::string code = std::string("Code ") + c.name;
    for (const auto& text : c.entered) enter(code, text);
    // Needed for the case that enters nothing, where the previous case's property would otherwise
    // still be selected.
    control_->setSelectedDocumentPropertyCodeDocumentPropertyView(code, field_);
    EXPECT_EQ(control_->getDocumentPropertyValues(), c.kept);
    EXPECT_EQ(strip(code), c.shown);
  }
}

TEST_F(ZuDocumentAutocompleteControlTest, ValuesAreKeptPerPropertyAndAcrossControls) {
  enter("Street", "Main Street");
  enter("City", "Utrecht");
  // Moves the clock so that the second street gets a later name from the time itself, not from the
  // microsecond step.
  env_.fastForwardBy(std::chrono::seconds(1));
  enter("Street", "High Street");
  // A second control shares no memory with the first, so what it lists must come from the files.
  auto later = ZuDocumentAutocompleteControl::defaultControl();
  later->setSelectedDocumentPropertyCodeDocumentPropertyView("Street", field_);
  EXPECT_EQ(later->getDocumentPropertyValues(), (Values{"High Street", "Main Street"}));
  later->setSelectedDocumentPropertyCodeDocumentPropertyView("City", field_);
  EXPECT_EQ(later->getDocumentPropertyValues(), (Values{"Utrecht"}));
  // A code that is no safe file name stays inside the caches.
  later->setSelectedDocumentPropertyCodeDocumentPropertyView("../../Escape", field_);
  later->didEndEditingWithDocumentPropertyValue("x");
  EXPECT_EQ(later->getDocumentPropertyValues(), (Values{"x"}));
  // The value was readable through the control just above, yet a store opened under the plain name
  // finds no file.
  EXPECT_FALSE(ZuFiles("Escape", 1).hasAnyFile());
}

TEST_F(ZuDocumentAutocompleteControlTest, ATappedValueReplacesTheTextOfTheInput) {
  enter("Street", "Main Street");
  enter("Street", "High Street");
  // Runs once with a text field and once with a text view, the two kinds of input that take a
  // value.
  for (const auto& input : std::vector<std::shared_ptr<UIView>>{field_, std::make_shared<UITextView>(CGRect{})}) {
    control_->setSelectedDocumentPropertyCodeDocumentPropertyView("Street", input);
    auto& strip = *control_->documentAutocompleteView();
    // The left area holds value 1, the one before the newest, hence "Main Street" and not "High
    // Street".
    strip.didSelectLeftOption();
    if (auto field = std::dynamic_pointer_cast<UITextField>(input)) {
      EXPECT_EQ(field->text(), "Main Street");
    } else {
      EXPECT_EQ(std::static_pointer_cast<UITextView>(input)->text(), "Main Street");
    }
  }
  // Only two values are stored, so index 2 is past the end and the tap is ignored.
  control_->documentAutocompleteView()->didSelectRightOption();  // no third value: nothing
  // This pointer keeps the strip alive after the control is released. Its tap still runs the
  // callback, whose weak pointer then no longer locks.
  auto strip = control_->documentAutocompleteView();
  control_.reset();
  strip->didSelectCenterOption();  // a released control ignores taps
  EXPECT_EQ(field_->text(), "Main Street");
}

}  // namespace
