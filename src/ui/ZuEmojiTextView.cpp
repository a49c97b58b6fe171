/*
 * Converts a text between its plain form, with emojis written as tags in parentheses, and its
 * displayed form, with an attachment character for each known tag. Marking hashtags starts from
 * the plain form and rebuilds the whole text, which removes the emojis; transformTagsToEmojis()
 * then puts them back. The two steps therefore run in that order, with the selection saved before
 * and restored after them.
 */
#include "ui/ZuEmojiTextView.h"

#include <algorithm>

#include "platform/uikit/UIColor.h"
#include "ui/EmojiTextAttachment.h"
#include "ui/ZuEmojiManager.h"

namespace {

// A known tag in parentheses, by the positions of its "(" and ")".
struct TagAt {
  std::string tag;
  std::size_t open;
  std::size_t close;
};

// Scans once from left to right. In "(x) (LS)" the first pair is unknown and skipped, and the
// second gives "LS" with open 4 and close 7. A "(" inside an open pair counts as part of the
// candidate, and a pair that is never closed yields nothing.
std::vector<TagAt> findTags(const std::string& text, const std::vector<std::string>& tags) {
  std::vector<TagAt> found;
  bool inside = false;
  std::size_t open = 0;
  std::string candidate;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!inside) {
      if (c == '(') {
        inside = true;
        open = i;
      }
    } else if (c != ')') {
      candidate += c;
    } else {
      if (!candidate.empty() && std::find(tags.begin(), tags.end(), candidate) != tags.end()) {
        found.push_back({candidate, open, i});
      }
      candidate.clear();
      inside = false;
    }
  }
  return found;
}

}  // namespace

std::string ZuEmojiTextView::getPlainString() const { return getAttributedString().string(); }

NSAttributedString ZuEmojiTextView::getAttributedString() const {
  return EmojiTextAttachment::textWithTags(*textStorage(), true);
}

void ZuEmojiTextView::markHashTagsAndSetEmojis() {
  const NSRange selected = selectedRange();
  markHashTags();
  transformTagsToEmojis();
  setSelectedRange(selected);
}

void ZuEmojiTextView::markHashTags() { markHashTagsWithColor(UIColor::colorFromHex("7f7e7f")); }

void ZuEmojiTextView::markHashTagsWithColor(const std::shared_ptr<UIColor>& color) {
  NSAttributes whole;
  whole.font = UIFont::fontWithNameSize("HelveticaNeue-Light", 13);
  whole.paragraphStyle = NSParagraphStyle{20, 20, NSTextAlignment::Left};
  NSMutableAttributedString text(getPlainString(), whole);
  NSAttributes hashtag;
  hashtag.foregroundColor = color;
  const std::string& plain = text.string();
  // Only a space ends a word: in "go #a b" the word at 3 ends at 5, so the range {3, 2} is
  // coloured. When the last word ends at the text's size, start becomes size + 1 and the loop
  // stops.
  for (std::size_t start = 0; start <= plain.size();) {
    std::size_t end = plain.find(' ', start);
    if (end == std::string::npos) end = plain.size();
    if (end > start && plain[start] == '#') text.addAttributesRange(hashtag, {start, end - start});
    start = end + 1;
  }
  setAttributedText(text);
}

void ZuEmojiTextView::transformTagsToEmojis() {
  NSMutableAttributedString working(getAttributedString());
  const auto manager = ZuEmojiManager::defaultManager();
  const std::vector<TagAt> found = findTags(working.string(), manager->getEmojiTags());
  if (found.empty()) return;
  std::vector<std::size_t> insertAt;
  std::size_t removed = 0;
  // Positions were found in the unshortened text, so the bytes removed so far are subtracted. For
  // "(LS)a(SF)" the tags open at 0 and 5; after the first 4 bytes go, the second is deleted at 1,
  // and insertAt holds 0 and 1.
  for (const TagAt& at : found) {
    const std::size_t length = at.close - at.open + 1;
    working.deleteCharactersInRange({at.open - removed, length});
    insertAt.push_back(at.open - removed);
    removed += length;
  }
  // Has to come before the insertions, which work on the view's own storage and count on the tags
  // being gone.
  setAttributedText(working);
  // Each emoji before the next insertion point moves it on by one character.
  std::size_t inserted = 0;
  for (std::size_t k = 0; k < found.size(); ++k) {
    auto emoji = std::make_shared<EmojiTextAttachment>(found[k].tag, manager->getEmojiSize());
    textStorage()->insertAttributedStringAtIndex(NSAttributedString::attributedStringWithAttachment(emoji),
                                                 insertAt[k] + inserted);
    inserted += std::string(NSTextAttachment::kAttachmentCharacter).size();
  }
}

bool ZuEmojiTextView::hasEmoji() const {
  bool found = false;
  const NSAttributedString& text = *textStorage();
  text.enumerateAttributesInRangeUsingBlock({0, text.length()}, [&found](const NSAttributes& attributes, NSRange,
                                                                         bool& stop) {
    // Each run overwrites found, and the first emoji stops the walk, so the last value written is
    // the answer. Empty text or another kind of attachment gives false.
    found = stop = std::dynamic_pointer_cast<EmojiTextAttachment>(attributes.attachment) != nullptr;
  });
  return found;
}

// The range refers to the displayed text, where an emoji is one attachment character and not its
// written tag. Hashtags are not marked again here.
void ZuEmojiTextView::removeCharactersInRange(NSRange range) {
  NSMutableAttributedString copy(*textStorage());
  copy.deleteCharactersInRange(range);
  setAttributedText(copy);
}
