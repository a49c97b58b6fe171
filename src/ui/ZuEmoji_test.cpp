// The emoji text view and keyboard, typed into and tapped as a person would.

#include <gtest/gtest.h>

#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "ui/EmojiTextAttachment.h"
#include "ui/ZuEmojiCell.h"
#include "ui/ZuEmojiKeyboard.h"
#include "ui/ZuEmojiManager.h"
#include "ui/ZuEmojiTextView.h"

namespace {

// In the storage an emoji takes up exactly this string, so positions behind one are written with
// its size() and not as a count of 1.
const std::string kMark = NSTextAttachment::kAttachmentCharacter;

// Vetoes tags it is told to and writes down what it hears.
struct Owner : ZuEmojiKeyboardDelegate {
  // Compared with the whole tag as the keyboard reports it, parentheses included: "(SDI)", not
  // "SDI".
  std::string refused;
  std::string log;
  // Logs before it answers, so a refused tag still leaves a "can" entry but no "added" one.
  bool canAddEmojiToTextViewWithTag(const std::string& tag) override {
    log += "can" + tag + " ";
    return tag != refused;
  }
  void onAddedEmojiToTextViewWithTag(const std::string& tag) override { log += "added" + tag + " "; }
};

// Places a real text view in a key window of 320 × 480 points, so that the tests act through the
// view tree and not on loose objects. The main screen and the asset catalogue are replaced for
// each test, before the keyboard or any emoji is made.
class ZuEmojiTest : public ::testing::Test {
 protected:
  ZuEmojiTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    auto catalog = std::make_shared<UIAssetCatalog>();
    // LS is the one emoji with a picture here. Its 32 by 24 shape is what the layout test scales
    // from: 16 wide gives 16 * 24 / 32 = 12 high.
    catalog->setImageNamed("selwykicon_LS.png", UIImage(32, 24, Bytes(32 * 24 * 4, 0x80)));
    UIAssetCatalog::setMainCatalog(catalog);
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
    screen_->view()->addSubview(text_);
  }

  // The text with each emoji as "<TAG>".
  std::string shown() const {
    // Walks runs of equal attributes. A run with an emoji attachment adds its tag in place of the
    // mark, and any other run adds its own characters, so "see (LS) now" reads "see <LS> now"
    // after the conversion.
    const NSAttributedString& text = *text_->textStorage();
    std::string out;
    text.enumerateAttributesInRangeUsingBlock({0, text.length()}, [&](const NSAttributes& a, NSRange r, bool&) {
      auto emoji = std::dynamic_pointer_cast<EmojiTextAttachment>(a.attachment);
      out += emoji ? "<" + emoji->emojiTag() + ">" : text.string().substr(r.location, r.length);
    });
    return out;
  }

  std::shared_ptr<ZuEmojiKeyboard> keyboard() {
    // Sits on the bottom edge of the screen, 264 + 216 = 480, and types into text_. Call it after
    // any change of screen or emoji size that the keyboard should take up.
    auto keyboard = ZuEmojiKeyboard::initWithFrameTextView({0, 264, 320, 216}, text_);
    keyboard->setDelegate(owner_);
    screen_->view()->addSubview(keyboard);
    return keyboard;
  }

  // Declared first, so that it is set up before the views below and torn down after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<ZuEmojiTextView> text_ = std::make_shared<ZuEmojiTextView>(CGRect{0, 20, 320, 120});
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};

TEST_F(ZuEmojiTest, TagsInParenthesesBecomeEmojisAndComeBackAsText) {
  struct Case {
    std::string typed;
    std::string shown;
  };
  // The rows cover a known tag between words, an unknown tag beside a known one, a doubled opening
  // parenthesis that keeps the tag from matching, two adjacent tags that must stay two emojis,
  // text without tags, and empty parentheses.
  const Case cases[] = {
      {"see (LS) now", "see <LS> now"},
      {"(abc) (LS)", "(abc) <LS>"},
      {"((LS)", "((LS)"},
      {"(LS)(HB)x(NOPE)", "<LS><HB>x(NOPE)"},
      {"plain text, no tags", "plain text, no tags"},
      {"()", "()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    text_->setText(c.typed);
    text_->markHashTagsAndSetEmojis();
    EXPECT_EQ(shown(), c.shown);
    // The way back must give exactly what was typed, both for tags that became emojis and for
    // those left as text.
    EXPECT_EQ(text_->getPlainString(), c.typed);
    // The expectation is derived from the "<" that shown() writes, so no row may have a "<" in its
    // typed text.
    EXPECT_EQ(text_->hasEmoji(), c.shown.find('<') != std::string::npos);
  }
  text_->setText("a (LS) b");
  text_->markHashTagsAndSetEmojis();
  // The attachment's own function writes the bare tag, while the view's methods put the
  // parentheses back. Only the view's form can be turned into emojis again.
  EXPECT_EQ(EmojiTextAttachment::getPlainString(*text_->textStorage()), "a LS b");
  EXPECT_EQ(text_->getAttributedString().string(), "a (LS) b");
}

TEST_F(ZuEmojiTest, HashtagsTakeTheGreyAndTheWholeTextTheFont) {
  // Split at spaces, the words are "#fun", "and", "a#fun", "#fun\n#x" and "(LS)". The first and
  // the fourth begin with "#"; "a#fun" has it inside and stays uncoloured.
  text_->setText("#fun and a#fun #fun\n#x (LS)");
  text_->markHashTags();
  const NSAttributedString& text = *text_->textStorage();
  const auto grey = UIColor::colorFromHex("7f7e7f");
  std::string coloured;
  text.enumerateAttributesInRangeUsingBlock({0, text.length()}, [&](const NSAttributes& a, NSRange r, bool&) {
    EXPECT_EQ(a.font->fontName(), "HelveticaNeue-Light");
    EXPECT_EQ(a.font->pointSize(), 13);
    EXPECT_EQ(a.paragraphStyle, (NSParagraphStyle{20, 20, NSTextAlignment::Left}));
    // Words that are not hashtags carry no foreground colour at all, so each run that has one must
    // be a hashtag. The font and line height above are checked on every run.
    if (a.foregroundColor) {
      EXPECT_TRUE(a.foregroundColor->isEqual(*grey));
      coloured += "[" + text.string().substr(r.location, r.length) + "]";
    }
  });
  // A line break does not end a word.
  EXPECT_EQ(coloured, "[#fun][#fun\n#x]");
}

TEST_F(ZuEmojiTest, TheKeyboardInsertsBeforeTheSelectionUnlessVetoed) {
  auto board = keyboard();
  EXPECT_EQ(board->emojiCellSize(), 30);
  // The collection leaves 44 of the keyboard's 216 points free, and the backspace button ends 10
  // points from the right edge: 320 - 34 + 24 = 310.
  EXPECT_EQ(board->emojiCollectionView()->frame(), (CGRect{0, 0, 320, 216 - 44}));
  EXPECT_EQ(board->backspaceButton()->frame(), (CGRect{320 - 34, 10, 24, 24}));
  EXPECT_EQ(board->emojiCollectionView()->numberOfItemsInSection(0), 41);

  text_->setText("abcdef");
  // Selects "cde". The tap must put the emoji at position 2 without replacing the selection, which
  // then moves right by the size of the mark and still covers "cde".
  text_->setSelectedRange({2, 3});
  ASSERT_TRUE(ZuUIDriver::selectItem(board->emojiCollectionView(), {0, 0}));
  EXPECT_EQ(shown(), "ab<LS>cdef");
  EXPECT_EQ(text_->selectedRange(), (NSRange{2 + kMark.size(), 3}));
  // The delegate is asked first and told afterwards, once each for one tap.
  EXPECT_EQ(owner_->log, "can(LS) added(LS) ");

  owner_->refused = "(SDI)";
  // Emptied so that the next check sees the second tap alone.
  owner_->log.clear();
  ASSERT_TRUE(ZuUIDriver::selectItem(board->emojiCollectionView(), {0, 1}));
  // A veto leaves both the text and the selection as the first tap left them.
  EXPECT_EQ(shown(), "ab<LS>cdef");
  EXPECT_EQ(text_->selectedRange(), (NSRange{2 + kMark.size(), 3}));
  EXPECT_EQ(owner_->log, "can(SDI) ");
}

TEST_F(ZuEmojiTest, BackspaceDeletesOneCharacterAnEmojiOrTheSelection) {
  auto board = keyboard();
  text_->setText("hi (LS)x");
  text_->markHashTagsAndSetEmojis();
  ASSERT_EQ(shown(), "hi <LS>x");

  // With the caret at the very start there is nothing before it to delete, and the tap must change
  // nothing.
  text_->setSelectedRange({0, 0});
  ASSERT_TRUE(ZuUIDriver::tap(board->backspaceButton()));
  EXPECT_EQ(shown(), "hi <LS>x");

  // "hi " takes up positions 0 to 2, so the emoji starts at 3 and ends at 3 plus the mark's size.
  // One tap must remove the whole mark and leave the caret at 3.
  text_->setSelectedRange({3 + kMark.size(), 0});  // right after the emoji
  ASSERT_TRUE(ZuUIDriver::tap(board->backspaceButton()));
  EXPECT_EQ(shown(), "hi x");
  EXPECT_EQ(text_->selectedRange(), (NSRange{3, 0}));

  // A selection is deleted as a whole and nothing before it: "hi" goes, " x" stays, and the caret
  // lands where the selection began.
  text_->setSelectedRange({0, 2});
  ASSERT_TRUE(ZuUIDriver::tap(board->backspaceButton()));
  EXPECT_EQ(shown(), " x");
  EXPECT_EQ(text_->selectedRange(), (NSRange{0, 0}));
}

TEST_F(ZuEmojiTest, AnEmojiIsLaidOutAtItsWidthBelowTheBaseline) {
  EmojiTextAttachment smile("LS", 16);
  EXPECT_EQ(smile.attachmentBoundsForTextContainerProposedLineFragmentGlyphPositionCharacterIndex({}, {}, 0),
            (CGRect{0, -3.5, 16, 12}));
  // The height follows the width, 64 * 24 / 32 = 48, while the drop of 3.5 points below the
  // baseline stays the same at any width.
  EXPECT_EQ(smile.scaleImageSizeToWidth(64), (CGRect{0, -3.5, 64, 48}));
  // No picture in the bundle: nothing to show.
  EXPECT_EQ(EmojiTextAttachment("HB", 16).scaleImageSizeToWidth(16), (CGRect{0, -3.5, 0, 0}));

  // The tablet screen and the emoji size are set before the keyboard is made. Its cells are then
  // 48 points instead of the 30 on the phone screen.
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 768, 1024}, 2, UIUserInterfaceIdiom::Pad));
  ZuEmojiManager::defaultManager()->setEmojiSize(24);
  auto board = keyboard();
  EXPECT_EQ(board->emojiCellSize(), 48);
  EXPECT_EQ(board->emojiSize(), 24);
  ASSERT_TRUE(ZuUIDriver::selectItem(board->emojiCollectionView(), {0, 0}));
  // The tap went into a still empty text, so the new emoji is at index 0, and it must carry the
  // manager's size of 24.
  auto emoji = EmojiTextAttachment::emojiAtIndex(*text_->textStorage(), 0);
  ASSERT_TRUE(emoji);
  EXPECT_EQ(emoji->emojiSize(), 24);
  auto cell = std::dynamic_pointer_cast<ZuEmojiCell>(board->emojiCollectionView()->cellForItemAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->emojiImageView()->image());
}

}  // namespace
