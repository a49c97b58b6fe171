/*
 * Lays out a grid of emoji cells above a bar with a backspace button, and edits the bound text
 * view through its text storage. An item's index is its position in the keyboard's tag list, both
 * when a cell is filled and when it is tapped. Deleting marks the whole text again afterwards,
 * while inserting changes only the storage and the selection. Positions are byte offsets into
 * UTF-8 text, so both paths move by a character's byte size and not by 1.
 */
#include "ui/ZuEmojiKeyboard.h"

#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "ui/EmojiTextAttachment.h"
#include "ui/ZuEmojiCell.h"
#include "ui/ZuEmojiManager.h"
#include "ui/ZuEmojiTextView.h"

namespace {

constexpr const char* kCellId = "ZuEmojiCell";
constexpr CGFloat kBarHeight = 44;

bool isTablet() { return UIScreen::mainScreen()->userInterfaceIdiom() == UIUserInterfaceIdiom::Pad; }

}  // namespace

// Construction takes two steps because setKeyboard() calls shared_from_this(), which needs a
// shared_ptr that already owns the keyboard. The text view must not be null: it is used at once.
std::shared_ptr<ZuEmojiKeyboard> ZuEmojiKeyboard::initWithFrameTextView(CGRect frame,
                                                                       std::shared_ptr<ZuEmojiTextView> textView) {
  auto keyboard = std::make_shared<ZuEmojiKeyboard>(frame, std::move(textView));
  keyboard->setKeyboard();
  keyboard->textView_->markHashTagsAndSetEmojis();
  return keyboard;
}

// The tag list is copied, so a later setEmojiTags() on the manager doesn't reach a keyboard that
// already exists.
ZuEmojiKeyboard::ZuEmojiKeyboard(CGRect frame, std::shared_ptr<ZuEmojiTextView> textView)
    : UIView(frame),
      textView_(std::move(textView)),
      emojiTags_(ZuEmojiManager::defaultManager()->getEmojiTags()),
      emojiSize_(ZuEmojiManager::defaultManager()->getEmojiSize()),
      emojiCellSize_(isTablet() ? 48 : 30) {}

// For a frame of 320 by 216 the grid is 172 high and the bar starts at y 172. The button's x is
// 320 - 34 = 286, which leaves 10 points at its right, as above and below it.
void ZuEmojiKeyboard::setKeyboard() {
  const CGFloat width = frame().size.width;
  const CGFloat height = frame().size.height;
  const auto background = UIColor::colorFromHex("edeef2");

  auto layout = std::make_shared<UICollectionViewFlowLayout>();
  layout->setItemSize({emojiCellSize_, emojiCellSize_});
  layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
  // With sideways scrolling a line is a column: interitem spacing separates the cells in a column,
  // line spacing the columns. At a height of 216 a phone fits 4 rows, as 4 * 30 + 3 * 4 = 132 is
  // within 172 - 14 = 158, while a fifth would need 166.
  layout->setMinimumInteritemSpacing(isTablet() ? 8 : 4);
  layout->setMinimumLineSpacing(isTablet() ? 16 : 8);
  emojiCollectionView_ = std::make_shared<UICollectionView>(CGRect{0, 0, width, height - kBarHeight}, layout);
  emojiCollectionView_->setContentInset({7, 7, 7, 7});
  emojiCollectionView_->setBackgroundColor(background);
  emojiCollectionView_->registerClassForCellWithReuseIdentifier([] { return std::make_shared<ZuEmojiCell>(); },
                                                                kCellId);
  auto self = std::static_pointer_cast<ZuEmojiKeyboard>(shared_from_this());
  emojiCollectionView_->setDataSource(std::static_pointer_cast<UICollectionViewDataSource>(self));
  emojiCollectionView_->setDelegate(std::static_pointer_cast<UICollectionViewDelegate>(self));
  addSubview(emojiCollectionView_);

  auto bar = std::make_shared<UIView>(CGRect{0, height - kBarHeight, width, kBarHeight});
  bar->setBackgroundColor(background);
  backspaceButton_ = std::make_shared<UIButton>(CGRect{width - 34, 10, 24, 24});
  backspaceButton_->setImageForState(UIImage::imageNamed("IconBackspace"), UIControlStateNormal);
  backspaceButton_->addTargetActionForControlEvents(self, &ZuEmojiKeyboard::backspacePressed,
                                                    UIControlEventTouchUpInside);
  bar->addSubview(backspaceButton_);
  addSubview(bar);
}

void ZuEmojiKeyboard::backspacePressed() {
  const NSRange selected = textView_->selectedRange();
  auto& storage = *textView_->textStorage();
  if (selected.length == 0 && selected.location > 0) {
    // One character, so one emoji.
    const std::size_t start = ZuUTF8::previousPosition(storage.string(), selected.location);
    storage.deleteCharactersInRange({start, selected.location - start});
    textView_->setSelectedRange({start, 0});
  } else {
    // Also reached with the cursor at 0 and nothing selected; the range is then empty and no text
    // is removed.
    storage.deleteCharactersInRange(selected);
    textView_->setSelectedRange({selected.location, 0});
  }
  // Removing a space can join a word to a hashtag, so the colours are worked out again for the
  // whole text. The selection is set before this call because the call saves and restores it.
  textView_->markHashTagsAndSetEmojis();
}

std::int64_t ZuEmojiKeyboard::collectionViewNumberOfItemsInSection(UICollectionView& /*collectionView*/,
                                                                   std::int64_t /*section*/) {
  return std::ssize(emojiTags_);
}

std::shared_ptr<UICollectionViewCell> ZuEmojiKeyboard::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
  // The cast relies on the factory registered under kCellId in setKeyboard(), which makes
  // ZuEmojiCell objects.
  auto cell = std::static_pointer_cast<ZuEmojiCell>(
      collectionView.dequeueReusableCellWithReuseIdentifierForIndexPath(kCellId, indexPath));
  const auto& tag = emojiTags_.at(static_cast<std::size_t>(indexPath.item()));
  cell->emojiImageView()->setImageNamed(ZuEmojiManager::imageNameForTag(tag));
  return cell;
}

void ZuEmojiKeyboard::collectionViewDidSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                             const NSIndexPath& indexPath) {
  const std::string& tag = emojiTags_.at(static_cast<std::size_t>(indexPath.item()));
  const std::string written = "(" + tag + ")";
  // Locked once and held, so the delegate stays alive through the insertion and the same object
  // gets both calls. Without a delegate every emoji is allowed.
  auto watcher = delegate();
  if (watcher && !watcher->canAddEmojiToTextViewWithTag(written)) return;
  auto emoji = std::make_shared<EmojiTextAttachment>(tag, emojiSize_);
  const NSRange selected = textView_->selectedRange();
  // Before the selection, which moves on by the one character.
  textView_->textStorage()->insertAttributedStringAtIndex(NSAttributedString::attributedStringWithAttachment(emoji),
                                                          selected.location);
  // The length is kept: selected text stays selected and is not replaced by the emoji.
  textView_->setSelectedRange({selected.location + std::string(NSTextAttachment::kAttachmentCharacter).size(),
                               selected.length});
  if (watcher) watcher->onAddedEmojiToTextViewWithTag(written);
}
