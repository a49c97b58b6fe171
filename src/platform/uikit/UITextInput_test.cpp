/*
 * Drives text fields and text views the way a person would, through ZuUIDriver, and compares what
 * happened with written-out logs. The fixture puts two fields and a text view in one window;
 * field_ and notes_ share one delegate, so a single string records their callbacks in order, while
 * other_ has no delegate and leaves no trace. Ranges in the expected strings count bytes of UTF-8
 * text, not characters. The tests that only list links use a bare text view without a window,
 * because links depend on the text, the detector types and the editable and selectable flags, not
 * on layout or focus.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Refuses digits and logs what the field told it.
struct NoDigits : UITextFieldDelegate, UITextViewDelegate {
  // Entries end with a space, so the expected strings end with one too. Nothing clears the log
  // within a test: a later check has to repeat the earlier entries.
  std::string log;
  // Answers for text fields only; it is not consulted when a text view gives up the focus. Asking
  // leaves no log entry, so a refused move of the focus shows up as a missing "end".
  bool mayEnd = true;
  bool textFieldShouldChangeCharactersInRangeReplacementString(UITextField&, NSRange range,
                                                               const std::string& string) override {
    // Logged before the answer is known, so a refused change appears in the log as well.
    log += "change@" + std::to_string(range.location) + "+" + std::to_string(range.length) + " ";
    // Only the first byte decides. An empty replacement is a deletion and has to pass, and testing
    // for it first also keeps string[0] meaningful. The cast matters because isdigit is undefined
    // for the negative char values that UTF-8 bytes above 0x7F can have.
    return string.empty() || !std::isdigit(static_cast<unsigned char>(string[0]));
  }
  void textFieldDidBeginEditing(UITextField&) override { log += "begin "; }
  bool textFieldShouldEndEditing(UITextField&) override { return mayEnd; }
  void textFieldDidEndEditing(UITextField&) override { log += "end "; }
  bool textFieldShouldReturn(UITextField&) override {
    log += "return ";
    return true;
  }
  // Text views are not held to the digit rule here; the log gets their whole text after a change,
  // in brackets.
  void textViewDidChange(UITextView& view) override { log += "[" + view.text() + "] "; }
  bool opensLinks = true;
  bool textViewShouldInteractWithURLInRange(UITextView&, const std::string& URL, NSRange range) override {
    // The entry is written whatever the answer, so a link the delegate keeps to itself can still
    // be checked.
    log += "link " + URL + "@" + std::to_string(range.location) + "+" + std::to_string(range.length) + " ";
    return opensLinks;
  }
};

struct Counter {
  int changes = 0;
  void changed(const NSNotification&) { ++changes; }
};

// Writes down each keyboard notification with its end frame.
struct KeyboardLog {
  std::string log;
  void shown(const NSNotification& n) {
    // A duration other than the standard one adds " instantly", so an expected log without that
    // word also checks that the keyboard was announced as animated.
    log += "show" + NSStringFromCGRect(UIKeyboard::frameEndOfNotification(n)) +
           (UIKeyboard::animationDurationOfNotification(n) == UIKeyboard::kAnimationDuration ? "" : " instantly") + " ";
  }
  void hidden(const NSNotification& n) { log += "hide" + NSStringFromCGRect(UIKeyboard::frameEndOfNotification(n)) + " "; }
  // Puts the prefix in front of the entry of the matching "did" handler, so "will-show{...}" and
  // "show{...}" can be compared frame for frame.
  void willShow(const NSNotification& n) { log += "will-" ; shown(n); }
  void willHide(const NSNotification& n) { log += "will-"; hidden(n); }
};

class UITextInputTest : public ::testing::Test {
 protected:
  // The views join the window before any test runs, since an input outside a window cannot take
  // the focus.
  UITextInputTest() {
    window_->makeKeyAndVisible();
    window_->addSubview(field_);
    window_->addSubview(other_);
    window_->addSubview(notes_);
    field_->setDelegate(delegate_);
    notes_->setDelegate(delegate_);
  }

  // Declared first, so it is built before the views and destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UITextField> field_ = std::make_shared<UITextField>(CGRect{10, 10, 200, 30});
  std::shared_ptr<UITextField> other_ = std::make_shared<UITextField>(CGRect{10, 50, 200, 30});
  std::shared_ptr<UITextView> notes_ = std::make_shared<UITextView>(CGRect{10, 100, 300, 100});
  // The fixture owns the delegate, because the text view holds it only weakly and would stop
  // calling it once the last owner let go.
  std::shared_ptr<NoDigits> delegate_ = std::make_shared<NoDigits>();
};

TEST_F(UITextInputTest, TypingAsksTheDelegateAndAnnouncesChanges) {
  auto counter = std::make_shared<Counter>();
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
      counter, &Counter::changed, "UITextFieldTextDidChangeNotification", field_.get());
  ASSERT_TRUE(ZuUIDriver::typeText(field_, "a1\xC3\xA9\n"));
  EXPECT_EQ(field_->text(), "a\xC3\xA9");
  // Return is offered as a line break at the end first, never inserted.
  EXPECT_EQ(delegate_->log, "begin change@0+0 change@1+0 change@1+0 change@3+0 return ");
  // One for "a" and one for the accented letter; neither the refused digit nor the return key
  // counts as a change.
  EXPECT_EQ(counter->changes, 2);
  EXPECT_EQ(window_->firstResponder(), field_);
  ASSERT_TRUE(ZuUIDriver::pressDelete(field_));  // removes the whole two-byte character
  EXPECT_EQ(field_->text(), "a");
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*field_), "UITextField {10, 10, 200, 30} \"a\" editing\n");
}

TEST(UITextFieldTest, ASecureEntryShowsOneBulletPerCharacter) {
  UITextField field;
  // Six characters in seven bytes, so a bullet for each byte would give one too many.
  field.setText("s\u00e9cret");
  EXPECT_EQ(field.shownText(), "s\u00e9cret");
  field.inputTraits().secureTextEntry = true;
  EXPECT_EQ(field.shownText(), "\u2022\u2022\u2022\u2022\u2022\u2022");
  // Secure entry changes what is shown, while the stored text stays readable to the program.
  EXPECT_EQ(field.text(), "s\u00e9cret");
}

TEST_F(UITextInputTest, FocusMovesOnlyWhenTheHolderLetsGo) {
  ASSERT_TRUE(ZuUIDriver::typeText(field_, "x"));
  delegate_->mayEnd = false;
  // other_ has to obtain the focus from field_ first, and the delegate of field_ refuses to end
  // editing. The typing fails as a whole and field_ keeps the focus.
  EXPECT_FALSE(ZuUIDriver::typeText(other_, "y"));
  EXPECT_TRUE(field_->isFirstResponder());
  delegate_->mayEnd = true;
  ASSERT_TRUE(ZuUIDriver::typeText(other_, "y"));
  EXPECT_FALSE(field_->isFirstResponder());
  // The refused attempt left no entry, and neither did the "y", as other_ has no delegate. "end"
  // comes once, from the move that succeeded.
  EXPECT_EQ(delegate_->log, "begin change@0+0 end ");

  other_->setEnabled(false);
  // The focus is given up first, so that the next attempt has to take it anew and meets the
  // disabled state.
  other_->resignFirstResponder();
  EXPECT_FALSE(ZuUIDriver::typeText(other_, "z"));  // disabled fields take no focus
  auto loose = std::make_shared<UITextField>();
  EXPECT_FALSE(loose->becomeFirstResponder());  // not in a window
}

TEST_F(UITextInputTest, KeyboardComesUpOnceAndGoesDownWhenNoInputHasTheFocus) {
  // The keyboard frames below follow from this screen: 480 high less a keyboard of 216 puts its
  // top at 264.
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  auto keyboard = std::make_shared<KeyboardLog>();
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(keyboard, &KeyboardLog::shown, UIKeyboard::kDidShowNotification);
  center->addObserverSelectorNameObject(keyboard, &KeyboardLog::hidden, UIKeyboard::kDidHideNotification);
  ASSERT_TRUE(ZuUIDriver::typeText(field_, "a"));
  // Goes to whichever input holds the focus, without naming one, and so lands behind the "a".
  ASSERT_TRUE(ZuUIDriver::typeIntoFocusedField("b"));
  EXPECT_EQ(field_->text(), "ab");
  ASSERT_TRUE(ZuUIDriver::typeText(notes_, "c"));  // the focus moves, the keyboard stays
  EXPECT_TRUE(window_->isKeyboardShown());
  EXPECT_TRUE(window_->endEditing(true));
  EXPECT_FALSE(window_->isKeyboardShown());
  // Three rounds of typing in two inputs give one "show", because moving the focus between inputs
  // does not bring the keyboard up again.
  EXPECT_EQ(keyboard->log, "show{0, 264, 320, 216} hide{0, 264, 320, 216} ");
  // With no input focused there is nothing to receive the text, and the driver reports that.
  EXPECT_FALSE(ZuUIDriver::typeIntoFocusedField("d"));
}

TEST_F(UITextInputTest, AnAccessoryViewRidesOnTheKeyboardOfItsInput) {
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  auto keyboard = std::make_shared<KeyboardLog>();
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(keyboard, &KeyboardLog::willShow, UIKeyboard::kWillShowNotification);
  center->addObserverSelectorNameObject(keyboard, &KeyboardLog::shown, UIKeyboard::kDidShowNotification);
  center->addObserverSelectorNameObject(keyboard, &KeyboardLog::willHide, UIKeyboard::kWillHideNotification);
  center->addObserverSelectorNameObject(keyboard, &KeyboardLog::hidden, UIKeyboard::kDidHideNotification);
  // Only the height of 44 matters: the width of 100 gives way to the width of the screen once the
  // bar is shown.
  auto bar = std::make_shared<UIView>(CGRect{0, 0, 100, 44});
  field_->setInputAccessoryView(bar);
  // Both fields get the same view object, which is what lets the focus move between them without a
  // new keyboard notification.
  other_->setInputAccessoryView(bar);
  ASSERT_TRUE(ZuUIDriver::typeText(field_, "a"));
  EXPECT_EQ(window_->shownInputAccessoryView(), bar);
  // The bar's top is 480 - 216 - 44 = 220, and the announced keyboard frame includes it: 216 + 44
  // = 260 high.
  EXPECT_EQ(NSStringFromCGRect(bar->frame()), "{0, 220, 320, 44}");  // on top of the keyboard, screen-wide
  ASSERT_TRUE(ZuUIDriver::typeText(other_, "b"));  // the same bar: nothing moves
  ASSERT_TRUE(ZuUIDriver::typeText(notes_, "c"));  // no bar: the keyboard's frame shrinks
  EXPECT_EQ(bar->superview(), nullptr);
  EXPECT_TRUE(window_->endEditing(true));
  // The first pair comes from field_, the second from notes_, where the frame falls back to 216
  // without the bar. The move to other_ in between adds nothing.
  EXPECT_EQ(keyboard->log,
            "will-show{0, 220, 320, 260} show{0, 220, 320, 260} "
            "will-show{0, 264, 320, 216} show{0, 264, 320, 216} "
            "will-hide{0, 264, 320, 216} hide{0, 264, 320, 216} ");
}

// Leaving a screen takes its view out of the window, with the input being
// typed in somewhere inside it: the keyboard must go with it, even when the
// input's delegate would keep the focus.
TEST_F(UITextInputTest, AnInputThatLeavesTheWindowTakesTheKeyboardWithIt) {
  struct Case {
    const char* name;
    bool inContainer;   // the input sits in a screen's view, which leaves
    bool textView;      // a multi-line input in place of a field
    bool searchBar;     // the field inside a search bar
    // Has no effect in the search bar case, where no delegate is set.
    bool mayEnd;        // what the delegate answers
  };
  const Case cases[] = {
      {"the field itself leaves", false, false, false, true},
      {"the screen holding the field leaves", true, false, false, true},
      {"the screen holding a text view leaves", true, true, false, true},
      {"the screen holding a search bar leaves", true, false, true, true},
      {"the delegate would keep the focus", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
    window_->addSubview(screen);
    // A fresh delegate for each case, apart from the fixture's own, so that an answer of "no"
    // cannot hold back field_ at the end of the round.
    auto delegate = std::make_shared<NoDigits>();
    delegate->mayEnd = c.mayEnd;
    std::shared_ptr<UIView> input;
    if (c.searchBar) {
      input = std::make_shared<UISearchBar>(CGRect{0, 0, 320, 44});
    } else if (c.textView) {
      auto view = std::make_shared<UITextView>(CGRect{10, 10, 300, 100});
      view->setDelegate(delegate);
      input = view;
    } else {
      auto field = std::make_shared<UITextField>(CGRect{10, 10, 200, 30});
      field->setDelegate(delegate);
      input = field;
    }
    (c.inContainer ? screen : std::static_pointer_cast<UIView>(window_))->addSubview(input);
    // The search bar is only given the focus; nothing is typed into it, as the keyboard being up
    // is all the case needs.
    if (c.searchBar) {
      ASSERT_TRUE(input->becomeFirstResponder());
    } else {
      ASSERT_TRUE(ZuUIDriver::typeText(input, "a"));
    }
    // Without this the checks after the removal could pass for an input that never brought the
    // keyboard up.
    ASSERT_TRUE(window_->isKeyboardShown());
    (c.inContainer ? screen : input)->removeFromSuperview();
    EXPECT_FALSE(window_->isKeyboardShown());
    // Checked apart from the keyboard: a window that still named the departed input as its first
    // responder would go on sending it text.
    EXPECT_EQ(window_->firstResponder(), nullptr);
    EXPECT_FALSE(ZuUIDriver::typeIntoFocusedField("b"));
    // The field beneath takes the focus as ever.
    screen->removeFromSuperview();
    ASSERT_TRUE(ZuUIDriver::typeText(field_, "c"));
    EXPECT_TRUE(window_->isKeyboardShown());
    // Leaves the keyboard down and the focus free, so the next case starts from the same state.
    EXPECT_TRUE(window_->endEditing(true));
  }
}

TEST_F(UITextInputTest, TextViewReplacesTheSelection) {
  notes_->setText("hello world");
  // Setting the text put the insertion point at its end, byte 11, so the "!" is appended.
  ASSERT_TRUE(ZuUIDriver::typeText(notes_, "!"));
  EXPECT_EQ(notes_->text(), "hello world!");
  notes_->setSelectedRange({0, 5});
  // The view is still being edited, so the selection of the five bytes of "hello" stands until the
  // "J" replaces it and leaves the insertion point at byte 1.
  ASSERT_TRUE(ZuUIDriver::typeText(notes_, "J"));
  EXPECT_EQ(notes_->text(), "J world!");
  EXPECT_EQ(notes_->selectedRange(), (NSRange{1, 0}));
  ASSERT_TRUE(ZuUIDriver::pressDelete(notes_));
  EXPECT_EQ(notes_->text(), " world!");
  notes_->setSelectedRange({100, 5});  // kept within the text
  // The text is 7 bytes long by now: the location 100 is cut to 7, and no bytes remain there for
  // the length of 5.
  EXPECT_EQ(notes_->selectedRange(), (NSRange{7, 0}));
  // Setting the text or the selection adds no entry; only the three edits do.
  EXPECT_EQ(delegate_->log, "[hello world!] [J world!] [ world!] ");
  notes_->setEditable(false);
  // Turning editing off also gives up the focus, and the typing that follows cannot get it back.
  EXPECT_FALSE(notes_->isFirstResponder());
  EXPECT_FALSE(ZuUIDriver::typeText(notes_, "x"));
}

// A keyboard types no control characters: a script line that holds some
// enters the rest, as the server would refuse them in XML. A one-line
// field's line break is the return key.
TEST_F(UITextInputTest, ControlCharactersAndBrokenBytesAreNeverTyped) {
  const struct {
    const char* label;
    // A std::string rather than a plain literal, because the zero byte case needs its length of 3
    // spelled out; the text would otherwise end after "a".
    std::string typed;
    // What the one-line field ends up with. It differs from the text view only for "a\tb\nc": the
    // tab is dropped, the line break acts as return, and "c" still arrives because the field goes
    // on editing.
    std::string field;
    std::string notes;
  } cases[] = {
      {"start of heading", "de\x01mo", "demo", "demo"},
      {"escape and delete", "\x1B[m\x7Fx", "[mx", "[mx"},  // the delegate refuses digits
      {"zero byte", std::string("a\0b", 3), "ab", "ab"},
      {"broken byte", "push-\xB6", "push-", "push-"},
      {"U+FFFF", "a\xEF\xBF\xBF", "a", "a"},
      {"tab and line break", "a\tb\nc", "abc", "a\tb\nc"},
      {"letters", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Typing adds to what is there, so both inputs are emptied before each case.
    field_->setText("");
    notes_->setText("");
    ASSERT_TRUE(ZuUIDriver::typeText(field_, c.typed));
    EXPECT_EQ(field_->text(), c.field);
    ASSERT_TRUE(ZuUIDriver::typeText(notes_, c.typed));
    EXPECT_EQ(notes_->text(), c.notes);
  }
}

// Each link as "byte+length URL;".
std::string linksOf(const UITextView& view) {
  std::string out;
  for (const auto& link : view.links()) {
    out += std::to_string(link.range.location) + "+" + std::to_string(link.range.length) + " " + link.URL + ";";
  }
  return out;
}

TEST(UITextViewLinksTest, TheDetectorTypesSayWhichTextsBecomeLinks) {
  // With all detectors on, a case also fails when another detector claims part of the same text.
  const auto all = UIDataDetectorTypePhoneNumber | UIDataDetectorTypeLink | UIDataDetectorTypeAddress;
  const struct {
    const char* name;
    const char* text;
    // Narrowing this to links leaves the phone number in the same text alone, so the detectors can
    // be seen to work separately.
    UIDataDetectorTypes types;
    // Counted in bytes. In "Call 020 - 123 45 67 now" the number starts at 5 and covers 15 bytes
    // with its spaces and dash, while the address opened holds just its ten digits.
    const char* links;
  } cases[] = {
      {"an address with its scheme, less the full stop", "See https://example.org/a?b=1.", all,
       "4+25 https://example.org/a?b=1;"},
      {"www. without a scheme opens over http", "(www.example.org)", all, "1+15 http://www.example.org;"},
      {"a phone number with spaces and a dash", "Call 020 - 123 45 67 now", all, "5+15 tel:0201234567;"},
      {"an international number", "+31 20 1234567", all, "0+14 tel:+31201234567;"},
      {"too few digits, a date, a code", "0201234 01-03-2024 0201234567AB", all, ""},
      {"links only", "www.example.org 020 1234567", UIDataDetectorTypeLink, "0+15 http://www.example.org;"},
      {"no detection", "www.example.org 020 1234567", UIDataDetectorTypeNone, ""},
      {"a word that only starts like one", "awww.example.org", all, ""},
  };
  auto view = std::make_shared<UITextView>();
  // A new text view is editable and would report no links at all, which would make every case with
  // an expected link fail.
  view->setEditable(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->setText(c.text);
    view->setDataDetectorTypes(c.types);
    EXPECT_EQ(linksOf(*view), c.links);
  }
  // The text is set to detect nothing only if the flag wins: the detector types are left as the
  // last case set them.
  view->setEditable(true);
  EXPECT_TRUE(view->links().empty()) << "an editable text has no links to tap";
}

// Postal addresses are found by their shape: a street and a house number,
// then maybe a postal code and a city; or a house number before a street.
TEST(UITextViewLinksTest, PostalAddressesAreFoundByTheirShapeAndOpenTheMapsApp) {
  const struct {
    const char* name;
    // The literals with \xC3\x9F are split before the "e", which would otherwise be read as one
    // more hex digit of the escape.
    const char* text;
    // The range covers the text as written, while the address is percent-encoded. For "Molenweg
    // 1a\n1234AB Ede" the range is 22 bytes including the line break, and the address has a comma
    // and a space (%2C%20) in its place.
    const char* links;
  } cases[] = {
      {"a street and its number, less the full stop", "Visit Herengracht 500.",
       "6+15 maps:?address=Herengracht%20500;"},
      {"with a postal code and a city", "Herengracht 500, 1017 CB Amsterdam",
       "0+34 maps:?address=Herengracht%20500%2C%201017%20CB%20Amsterdam;"},
      {"over two lines, a letter to the number", "Molenweg 1a\n1234AB Ede",
       "0+22 maps:?address=Molenweg%201a%2C%201234AB%20Ede;"},
      {"a street word after its name, a range of numbers", "Berliner Stra\xC3\x9F" "e 5-7, 10115 Berlin.",
       "0+34 maps:?address=Berliner%20Stra%C3%9Fe%205-7%2C%2010115%20Berlin;"},
      {"the number first", "Write to 221B Baker Street, London", "9+17 maps:?address=221B%20Baker%20Street;"},
      {"a name ending in a street word stands alone", "Kleine Houtstraat 12", "7+13 maps:?address=Houtstraat%2012;"},
      {"a postal code needs a comma or a new line", "Herengracht 500 1017 CB Amsterdam",
       "0+15 maps:?address=Herengracht%20500;"},
      {"beside a web address and a phone number", "Herengracht 500 or www.example.org or 020 1234567",
       "0+15 maps:?address=Herengracht%20500;19+15 http://www.example.org;38+11 tel:0201234567;"},
      {"the text ends inside a postal code", "Herengracht 500,\n1017", "0+15 maps:?address=Herengracht%20500;"},
      {"no street word", "Chapter 12, Page 5", ""},
      {"a street in lower case", "the molenweg 12", ""},
      {"a street word without a name", "Stra\xC3\x9F" "e 5", ""},
      {"no house number", "Herengracht, Amsterdam", ""},
      {"a number starting with 0, or of six figures", "Herengracht 012 Herengracht 123456", ""},
      {"figures going on", "Molenweg 12.5 km, Molenweg 12:30, Molenweg 12/3, Molenweg 12ab", ""},
      {"a number before words that are no street", "2024 Annual Report, 12 Street", ""},
  };
  // Phone and web detection stay on, so house numbers and postal codes must not turn up as phone
  // numbers beside the address.
  const auto all = UIDataDetectorTypePhoneNumber | UIDataDetectorTypeLink | UIDataDetectorTypeAddress;
  auto view = std::make_shared<UITextView>();
  view->setEditable(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->setText(c.text);
    view->setDataDetectorTypes(all);
    EXPECT_EQ(linksOf(*view), c.links);
    // Takes out the address detector alone; web and phone links may remain, so only the scheme is
    // checked.
    view->setDataDetectorTypes(all & ~UIDataDetectorTypeAddress);
    for (const auto& link : view->links()) EXPECT_FALSE(link.URL.starts_with("maps:")) << "addresses not asked for";
  }
}

TEST_F(UITextInputTest, ATapOnAnAddressAsksTheDelegateAndHandsTheAddressToTheMapsApp) {
  notes_->setEditable(false);
  notes_->setDataDetectorTypes(UIDataDetectorTypeAddress);
  notes_->setText("Meet at Herengracht 500, 1017 CB Amsterdam");
  // Any part of the address will do for the tap, as the whole of it is one link: "Meet at " is 8
  // bytes, and the 34 after it are the link.
  ASSERT_TRUE(ZuUIDriver::tapLink(notes_, "Herengracht"));
  const std::string address = "maps:?address=Herengracht%20500%2C%201017%20CB%20Amsterdam";
  EXPECT_EQ(delegate_->log, "link " + address + "@8+34 ");
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs(), (std::vector<std::string>{address}));
}

TEST_F(UITextInputTest, ATapOnALinkAsksTheDelegateBeforeTheSystemOpensIt) {
  notes_->setEditable(false);
  notes_->setDataDetectorTypes(UIDataDetectorTypeLink | UIDataDetectorTypePhoneNumber);
  notes_->setText("Read www.example.org or call 020 1234567 today");
  auto application = UIApplication::sharedApplication();
  ASSERT_TRUE(ZuUIDriver::tapLink(notes_, "example"));
  EXPECT_EQ(delegate_->log, "link http://www.example.org@5+15 ");
  EXPECT_EQ(application->openedURLs(), (std::vector<std::string>{"http://www.example.org"}));

  delegate_->opensLinks = false;
  // The tap does land on a link and so succeeds; the delegate's refusal only stops the opening.
  ASSERT_TRUE(ZuUIDriver::tapLink(notes_, "1234567"));
  EXPECT_EQ(application->openedURLs().size(), 1u) << "the delegate kept the number to itself";
  EXPECT_FALSE(ZuUIDriver::tapLink(notes_, "today")) << "no link there";

  // A tap beside the links, on plain text, asks nothing.
  const CGRect plain = notes_->firstRectForRange({0, 4});
  // A range that is not drawn gives an empty rectangle, and a tap at its middle would miss the
  // text and prove nothing.
  ASSERT_GT(plain.width(), 0);
  ASSERT_TRUE(ZuUIDriver::tapAtPoint(notes_, {plain.midX(), plain.midY()}));
  // The second link starts at 29: 5 for "Read ", 15 for the web address and 9 for " or call ". The
  // tap on "Read" added no entry.
  EXPECT_EQ(delegate_->log, "link http://www.example.org@5+15 link tel:0201234567@29+11 ");
  // A tap on a text that cannot be edited looks for a link and never starts editing.
  EXPECT_FALSE(notes_->isFirstResponder());
}

// What the screen draws: the lines cut where a link starts and ends, each
// piece where the text puts it.
TEST_F(UITextInputTest, TheShownRunsCutTheLinesAtTheLinks) {
  auto runsOf = [&] {
    std::string out;
    // Links stand in brackets and each piece ends with a bar, so both the cuts and the link flags
    // can be read from one string.
    for (const auto& run : notes_->shownRuns()) out += (run.link ? "[" + run.text + "]" : run.text) + "|";
    return out;
  };
  notes_->setDataDetectorTypes(UIDataDetectorTypeLink | UIDataDetectorTypePhoneNumber);
  notes_->setText("Read www.example.org or call 020 1234567");
  EXPECT_EQ(runsOf(), "Read www.example.org or call 020 1234567|") << "an editable text has no links";
  notes_->setEditable(false);
  EXPECT_EQ(runsOf(), "Read |[www.example.org]| or call |[020 1234567]|");
  const auto runs = notes_->shownRuns();
  // The second piece is the link at bytes 5 to 20; drawing and hit testing have to agree on its
  // place.
  EXPECT_EQ(runs[1].origin, notes_->firstRectForRange({5, 15}).origin) << "where a tap finds it";

  // A link that wraps goes on as a link on the next line.
  notes_->setFrame({10, 100, 120, 100});
  notes_->setText("See www.example.org/a/long/path ok");
  std::string wrapped;
  for (const auto& run : notes_->shownRuns()) {
    wrapped +=
        (run.link ? "[" + run.text + "]" : run.text) + " at y " + std::to_string(static_cast<int>(run.origin.y)) + "|";
  }
  // Rows are 14 apart and start below the top inset of 8: 8, 22, 36. The space after "See" is lost
  // at the wrap, and the third row has two pieces at the same height because the link ends inside
  // it.
  EXPECT_EQ(wrapped, "See at y 8|[www.example.org/a/lo] at y 22|[ng/path] at y 36| ok at y 36|");
}

}  // namespace
