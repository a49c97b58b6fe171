#pragma once
// ZuEmojiKeyboard: a keyboard of the app's emojis for a ZuEmojiTextView: a
// grid of emoji pictures that inserts the tapped one at the cursor, and a
// bar below it with a backspace button.
//
//   auto keyboard = ZuEmojiKeyboard::initWithFrameTextView({0, 0, 320, 216}, textView);
//   keyboard->setDelegate(screen);   // may veto an emoji
//   ZuUIDriver::selectItem(keyboard->emojiCollectionView(), {0, 0});   // "(LS)" at the cursor
//
// The tags and size are the manager's (ZuEmojiManager) when the keyboard is
// made. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIView.h"
#include "ui/ZuEmojiKeyboardDelegate.h"

class UIButton;
class ZuEmojiTextView;

class ZuEmojiKeyboard : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
 public:
  // Builds the keyboard and turns the tags already in the text into emojis.
  static std::shared_ptr<ZuEmojiKeyboard> initWithFrameTextView(CGRect frame,
                                                                std::shared_ptr<ZuEmojiTextView> textView);

  ZuEmojiKeyboard(CGRect frame, std::shared_ptr<ZuEmojiTextView> textView);

  const std::shared_ptr<UICollectionView>& emojiCollectionView() const { return emojiCollectionView_; }
  const std::shared_ptr<UIButton>& backspaceButton() const { return backspaceButton_; }
  const std::vector<std::string>& emojiTags() const { return emojiTags_; }
  double emojiSize() const { return emojiSize_; }
  // 48 on a tablet, else 30.
  double emojiCellSize() const { return emojiCellSize_; }
  std::shared_ptr<ZuEmojiKeyboardDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ZuEmojiKeyboardDelegate> delegate) { delegate_ = std::move(delegate); }

  // Deletes the character before the cursor, or the selection.
  void backspacePressed();

  std::int64_t collectionViewNumberOfItemsInSection(UICollectionView& collectionView, std::int64_t section) override;
  std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                             const NSIndexPath& indexPath) override;
  // Inserts the emoji at the cursor.
  void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

 private:
  void setKeyboard();

  std::shared_ptr<ZuEmojiTextView> textView_;
  std::vector<std::string> emojiTags_;
  double emojiSize_;
  double emojiCellSize_;
  std::shared_ptr<UICollectionView> emojiCollectionView_;
  std::shared_ptr<UIButton> backspaceButton_;
  std::weak_ptr<ZuEmojiKeyboardDelegate> delegate_;
};
