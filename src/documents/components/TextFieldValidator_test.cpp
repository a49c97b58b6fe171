/*
 * Tests the field's checks from two sides. Most tests set a text and validate it at once through
 * the fixture's helper, which also requires the message and the error button to agree. The last
 * one types through the UI driver in a real window and moves the test clock by hand, so the delay
 * before a check and the life of the bubble can be observed. The fixture writes its own localized
 * texts, which is why the expected messages are short English sentences.
 */
#include "documents/components/TextFieldValidator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "ui/QuimbyPopUp.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class TextFieldValidatorTest : public ::testing::Test {
 protected:
  // The bundle's texts hold the placeholders the messages fill in.
  TextFieldValidatorTest() {
    const auto folder = home_.path() / "bundle";
    // The stream below doesn't create missing folders, so they have to exist first.
    std::filesystem::create_directories(folder / "en.lproj");
    std::ofstream(folder / "en.lproj" / "Localizable.strings") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>DVCannotBeBlank</key><string>Fill this in</string>
<key>DVInvalidMinValue</key><string>At least {MINIMUMVALUE}</string>
<key>DVInvalidMaxValue</key><string>At most {MAXIMUMVALUE}</string>
</dict></plist>)";
    // The region "en" goes with the en.lproj folder written above.
    NSBundle::setMainBundle(std::make_shared<NSBundle>(
        ZuValue::Dictionary{{"CFBundleDevelopmentRegion", ZuValue(std::string("en"))}}, folder));
  }

  // "pass", or the message marked.
  static std::string check(TextFieldValidator& field, const std::string& text) {
    field.setText(text);
    const bool valid = field.validate();
    // A message is present exactly when the check failed, and so is the button; each call verifies
    // both, also after an earlier failure in the same loop.
    EXPECT_EQ(valid, !field.strMsg().has_value());
    EXPECT_EQ(valid, field.errorButton() == nullptr);
    return valid ? "pass" : *field.strMsg();
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

TEST_F(TextFieldValidatorTest, BoundsReadCommasAsDecimalPoints) {
  TextFieldValidator field({0, 0, 200, 42});
  // Otherwise the empty text below would fail as blank before any bound is looked at.
  field.setIsMandatory(false);
  field.setMinValue(13);
  struct Case {
    const char* text;
    const char* result;
  };
  // "12,5" counts as 12.5 and misses 13. "0" and "-3" pass although they are smaller: the minimum
  // isn't applied to them, nor to "abc", which has no number. "5abc" is judged by its leading 5,
  // and "1e9" passes only because the exponent is read; a bare 1 would fail.
  for (const Case& c : {Case{"12,5", "At least 13"}, Case{"13", "pass"}, Case{"0", "pass"}, Case{"-3", "pass"},
                        Case{"abc", "pass"}, Case{"", "pass"}, Case{"5abc", "At least 13"}, Case{"1e9", "pass"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(check(field, c.text), c.result);
  }
  TextFieldValidator capped({0, 0, 200, 42});
  capped.setMaxValue(10);
  // This field was left mandatory, so the empty text gets the blank message and not a bound's.
  for (const Case& c : {Case{"10.5", "At most 10"}, Case{"10", "pass"}, Case{"", "Fill this in"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(check(capped, c.text), c.result);
  }
  // A maximum of zero or less means no maximum.
  for (std::int32_t none : {0, -1}) {
    capped.setMaxValue(none);
    EXPECT_EQ(check(capped, "1000000"), "pass") << "maximum " << none;
  }
}

TEST_F(TextFieldValidatorTest, RulesRunInOrderOnTextsThatAreNotEmpty) {
  TextFieldValidator field({0, 0, 200, 42});
  field.setIsMandatory(false);
  field.addRegxWithMsg("^.{5,105}$", "Five or more");
  field.addRegxWithMsg("^[0-9]*$", "Digits only");
  // This pattern doesn't compile, so it lets every text pass; "12345" gets through all three
  // rules.
  field.addRegxWithMsg("(unclosed", "Never shown");
  struct Case {
    const char* text;
    const char* result;
  };
  // "abc" breaks both of the first two rules and shows the message of the one added first. The
  // accented texts prove that characters are counted, not bytes: "éééé" is 8 bytes in UTF-8 and
  // would satisfy a minimum of five if bytes counted.
  for (const Case& c : {Case{"", "pass"}, Case{"abc", "Five or more"}, Case{"abcde", "Digits only"},
                        Case{"12345", "pass"}, Case{"ééééé", "Digits only"}, Case{"éééé", "Five or more"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(check(field, c.text), c.result);
  }
  field.setIsMandatory(true);
  EXPECT_EQ(check(field, ""), "Fill this in") << "before any rule";
  // Replaces the bundle's text for a blank mandatory field.
  field.updateLengthValidationMsg("Required");
  EXPECT_EQ(check(field, ""), "Required");
}

TEST_F(TextFieldValidatorTest, PatternsMatchTheWholeText) {
  struct Case {
    const char* text;
    const char* regex;
    bool matches;
  };
  // The second pattern has no anchors, yet seven digits fail it, because a match on six of them
  // isn't enough. The lone "[" can't be compiled and therefore passes.
  for (const Case& c : {Case{"123456", "^[0-9]{6}$", true}, Case{"1234567", "[0-9]{6}", false},
                        Case{"xxxxxxxxxxxxxxxxxxxx", "^.{20,10020}$", true}, Case{"x", "^.{20,10020}$", false},
                        Case{"anything", "[", true}}) {
    SCOPED_TRACE(c.regex);
    EXPECT_EQ(TextFieldValidator::validateStringWithRegex(c.text, c.regex), c.matches);
  }
}

TEST_F(TextFieldValidatorTest, ConfirmationRulesRunOnEmptyTextsToo) {
  auto password = std::make_shared<TextFieldValidator>(CGRect{0, 0, 200, 42});
  TextFieldValidator again({0, 0, 200, 42});
  again.setIsMandatory(false);
  again.addConfirmValidationToWithMsg(password, "Not the same");
  again.addRegxWithMsg("^.{5,105}$", "Five or more");
  struct Case {
    const char* first;
    const char* second;
    const char* result;
  };
  // With "secret" and an empty second text the comparison still runs, while the length rule is
  // skipped for empty texts, as the first case shows. "abc" twice is equal and so goes on to fail
  // the length rule. The comparison is case-sensitive.
  for (const Case& c : {Case{"", "", "pass"}, Case{"secret", "", "Not the same"}, Case{"abc", "abc", "Five or more"},
                        Case{"secret", "secret", "pass"}, Case{"secret", "Secret", "Not the same"}}) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    password->setText(c.first);
    EXPECT_EQ(check(again, c.second), c.result);
  }
  // The rule holds the field weakly, so this destroys it. Even an empty text then differs from the
  // missing one.
  password.reset();
  EXPECT_EQ(check(again, ""), "Not the same") << "a field that is gone has no text";
}

// Counts what reaches the creator's delegate.
class CountingDelegate : public UITextFieldDelegate {
 public:
  void textFieldDidBeginEditing(UITextField&) override { ++began; }
  void textFieldDidEndEditing(UITextField&) override { ++ended; }
  bool textFieldShouldReturn(UITextField&) override {
    ++returned;
    return true;
  }
  int began = 0;
  int ended = 0;
  int returned = 0;
};

// Follows one field through typing, the delayed check, the bubble, a correcting edit and the end
// of editing. The steps build on each other, so their order matters.
TEST_F(TextFieldValidatorTest, TypingChecksShortlyAfterAndTheMarkShowsItsBubble) {
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto form = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  window->addSubview(form);
  window->makeKeyAndVisible();
  auto field = std::make_shared<TextFieldValidator>(CGRect{15, 100, 260, 42});
  form->addSubview(field);
  auto delegate = std::make_shared<CountingDelegate>();
  field->setDelegate(delegate);
  // Makes the form, not the window, the bubble's superview.
  field->setPresentInView(form);
  field->addRegxWithMsg("^[0-9]*$", "Digits only");

  ASSERT_TRUE(ZuUIDriver::typeText(field, "1a"));
  EXPECT_EQ(delegate->began, 1) << "the creator's delegate still hears the field";
  EXPECT_FALSE(field->strMsg()) << "nothing is checked before 0.1 s";
  // The clock moves only here, so the check is due exactly at 100 ms.
  env_.fastForwardBy(std::chrono::milliseconds(100));
  EXPECT_EQ(field->strMsg(), "Digits only");

  ASSERT_TRUE(ZuUIDriver::tap(field->errorButton()));
  auto bubble = field->popUp();
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->strMsg(), "Digits only");
  EXPECT_EQ(bubble->superview(), form);
  EXPECT_EQ(bubble->frame(), form->bounds());
  EXPECT_EQ(bubble->fieldFrame(), field->frame());
  // The button sits at (225, 4) in a field placed at (15, 100), which gives (240, 104) in the
  // form.
  EXPECT_EQ(bubble->showOnRect(), field->convertRectToView(field->errorButton()->frame(), form.get()));
  // Deletes the "a" and leaves "1", which the digits rule accepts at the next check.
  ASSERT_TRUE(ZuUIDriver::pressDelete(field));
  EXPECT_FALSE(field->popUp()) << "the next edit removes the bubble";
  env_.fastForwardBy(std::chrono::milliseconds(100));
  EXPECT_FALSE(field->strMsg());

  field->setValidateOnCharacterChanged(false);
  // The text is now "1b", which is invalid but stays unmarked until editing ends.
  ASSERT_TRUE(ZuUIDriver::typeText(field, "b"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(field->strMsg()) << "without checks while typing, only the end of editing checks";
  ASSERT_TRUE(ZuUIDriver::typeText(field, "\n"));
  EXPECT_EQ(delegate->returned, 1);
  field->resignFirstResponder();
  EXPECT_EQ(delegate->ended, 1);
  EXPECT_EQ(field->strMsg(), "Digits only");
}

}  // namespace
