#pragma once
// ZuEmojiTextView: a text view that shows every emoji as an inline picture
// and turns emoji tags typed in parentheses, "(LS)", into pictures; it also
// colours hashtags.
//
//   auto view = std::make_shared<ZuEmojiTextView>(CGRect{0, 0, 320, 120});
//   view->setText("see (LS) now #fun");
//   view->markHashTagsAndSetEmojis();   // one emoji; "#fun" grey
//   view->getPlainString();             // "see (LS) now #fun"
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UITextView.h"

class ZuEmojiTextView : public UITextView {
 public:
  using UITextView::UITextView;

  // The text with every emoji written as its tag in parentheses.
  std::string getPlainString() const;
  NSAttributedString getAttributedString() const;

  // Colours the hashtags and turns tags into emojis, keeping the selection.
  void markHashTagsAndSetEmojis();
  // markHashTagsWithColor with grey "7f7e7f".
  void markHashTags();
  // Rebuilds the text from getPlainString in "HelveticaNeue-Light" 13 with
  // 20-point lines, left aligned, each space-separated word that begins
  // with "#" in `color`.
  void markHashTagsWithColor(const std::shared_ptr<UIColor>& color);
  // Each known tag in parentheses becomes one emoji.
  void transformTagsToEmojis();

  bool hasEmoji() const;
  void removeCharactersInRange(NSRange range);
};
