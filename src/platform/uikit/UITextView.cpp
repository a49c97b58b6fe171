/*
 * Keeps a text, its selection in bytes and the editing state, and turns keyboard input and taps
 * into changes or opened links. Typing runs through replace(), which asks the delegate, changes
 * the storage, moves the insertion point and then announces the change; it works only while
 * editing_ is set, which taking and giving up the focus control. Drawing and hit testing both
 * start from shownLines(), which ties each laid-out line to its byte offset in the text, so a link
 * is tapped where it is shown.
 */
#include "platform/uikit/UITextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/internal/ZuDataDetector.h"
#include "platform/uikit/internal/ZuTextLayout.h"
#include "platform/uikit/UIWindow.h"

UITextView::UITextView(CGRect frame)
    : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)), textColor_(UIColor::blackColor()) {}

void UITextView::setText(std::string text) { setAttributedText(NSAttributedString(std::move(text))); }

void UITextView::setAttributedText(const NSAttributedString& text) {
  // The storage object is filled rather than replaced, so pointers handed out by textStorage()
  // stay attached to this view.
  textStorage_->setAttributedString(text);
  selectedRange_ = {textStorage_->length(), 0};
}

NSRange UITextView::selectedRange() const {
  // Cut to the text on every read, because the storage can be changed from outside. A stored {8,
  // 3} over a text of 5 bytes reads as {5, 0}. The location is limited first, which keeps size -
  // location from wrapping around.
  const std::size_t size = textStorage_->length();
  const std::size_t location = std::min(selectedRange_.location, size);
  return {location, std::min(selectedRange_.length, size - location)};
}

void UITextView::setFont(std::shared_ptr<UIFont> font) {
  // font_ is dereferenced without a check when measuring, so null becomes the default font.
  font_ = font ? std::move(font) : UIFont::systemFontOfSize(12);
}

void UITextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable) resignFirstResponder();
}

void UITextView::setSelectedRange(NSRange range) {
  selectedRange_ = range;
  // Stores the range as the getter limits it, so a later, longer text does not bring back the part
  // that was cut off.
  selectedRange_ = selectedRange();
  if (auto watcher = delegate()) watcher->textViewDidChangeSelection(*this);
}

void UITextView::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  // The parameter is empty after the move, so the scroll view's copy is taken from delegate_.
  UIScrollView::setDelegate(delegate_.lock());
}

bool UITextView::canBecomeFirstResponder() const { return editable_ && window() != nullptr; }

bool UITextView::becomeFirstResponder() {
  if (editing_) return true;
  if (!canBecomeFirstResponder()) return false;
  // Keeps the view alive while the delegate, the window and observers run. It requires the view to
  // be owned by a shared_ptr.
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textViewShouldBeginEditing(*this)) return false;
  // The window may refuse, for instance when the present holder will not let go; nothing in this
  // view has changed by then.
  if (!window()->takeFocusFor(keep)) return false;
  // Set before the callbacks, so that they already see this view as first responder.
  editing_ = true;
  if (watcher) watcher->textViewDidBeginEditing(*this);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextViewTextDidBeginEditingNotification",
                                                                            keep);
  return true;
}

bool UITextView::resignFirstResponder() {
  if (!editing_) return true;
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textViewShouldEndEditing(*this)) return false;
  // Cleared before the window is told, so a nested call to resign returns at once instead of
  // asking the delegate again.
  editing_ = false;
  if (auto w = window()) w->releaseFocusOf(this);
  if (watcher) watcher->textViewDidEndEditing(*this);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextViewTextDidEndEditingNotification",
                                                                            keep);
  return true;
}

void UITextView::replace(NSRange range, const std::string& text) {
  if (!editing_) return;
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textViewShouldChangeTextInRangeReplacementText(*this, range, text)) return;
  textStorage_->replaceCharactersInRangeWithString(range, text);
  // Counted in bytes: replacing {0, 5} with "J" leaves {1, 0}.
  selectedRange_ = {range.location + text.size(), 0};
  if (watcher) watcher->textViewDidChange(*this);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextViewTextDidChangeNotification",
                                                                            keep);
}

void UITextView::insertText(const std::string& text) {
  const std::string typed = ZuUTF8::keyboardText(text, true);
  // Input that consists only of characters a keyboard cannot type ends here, without asking the
  // delegate or deleting the selection.
  if (!typed.empty()) replace(selectedRange(), typed);
}

void UITextView::deleteBackward() {
  const NSRange selected = selectedRange();
  if (selected.length > 0) return replace(selected, "");
  if (selected.location == 0) return;
  const std::size_t start = ZuUTF8::previousPosition(text(), selected.location);
  replace({start, selected.location - start}, "");
}

CGSize UITextView::sizeThatFits(CGSize size) const {
  const CGSize fitted = NSString::boundingRectWithSizeFont(text(), {size.width, 0}, *font_).size;
  // An empty text still gets the height of one line.
  const CGFloat height = std::max(fitted.height, font_->lineHeight());
  return {size.width, std::ceil(height + textContainerInset_.top + textContainerInset_.bottom)};
}

void UITextView::touchesEnded(UITouch& touch) {
  if (editable_) {
    becomeFirstResponder();
    return;
  }
  if (auto index = characterIndexAtPoint(touch.locationInView(this))) interactWithLinkAtIndex(*index);
}

std::vector<ZuDetectedLink> UITextView::links() const {
  // Found anew on each call, so changes made directly in the storage need no invalidation.
  if (editable_ || !selectable_) return {};
  return ZuDataDetector::linksInText(text(), dataDetectorTypes_);
}

// The lines as the screen draws them: left-aligned in the container's
// insets, one font line high each.
std::vector<UITextView::ShownLine> UITextView::shownLines() const {
  std::vector<ShownLine> shown;
  const CGFloat width = bounds().width() - textContainerInset_.left - textContainerInset_.right;
  if (width <= 0) return shown;
  const auto layout = ZuTextLayout::ofText(text(), font_, {width, 1e9}, 0, NSLineBreakMode::ByWordWrapping);
  std::size_t start = 0;
  for (const auto& line : layout.lines) {
    // The layout gives lines without offsets, so each is searched for from the end of the one
    // before. This skips the space dropped at a wrap: "See" ends at 3 and the next line is found
    // at 4.
    const auto found = text().find(line, start);
    if (found == std::string::npos) break;
    shown.push_back({found, line});
    start = found + line.size();
  }
  return shown;
}

std::vector<UITextView::ShownRun> UITextView::shownRuns() const {
  std::vector<ShownRun> runs;
  const auto found = links();
  const auto lines = shownLines();
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const auto& [start, line] = lines[row];
    const CGFloat top = textContainerInset_.top + static_cast<CGFloat>(row) * font_->lineHeight();
    for (std::size_t at = 0; at < line.size();) {
      // The first link that does not end before this point decides: the
      // run is inside it up to its end, or before it up to its start.
      bool inLink = false;
      std::size_t end = line.size();
      for (const auto& link : found) {
        const std::size_t from = link.range.location;
        const std::size_t to = from + link.range.length;
        // Relies on the links being in text order. Since the chosen link ends after this point,
        // end always lies beyond at and the loop moves on. For a link over bytes 4 to 31 and a
        // line starting at 24, the first piece ends at 31 - 24 = 7.
        if (to <= start + at) continue;
        inLink = from <= start + at;
        end = std::min(end, (inLink ? to : from) - start);
        break;
      }
      // Measured from the start of the line, so a piece sits where the uncut line would put it.
      const CGFloat left = NSString::widthWithFont(std::string_view(line).substr(0, at), *font_);
      runs.push_back({line.substr(at, end - at), {textContainerInset_.left + left, top}, inLink});
      at = end;
    }
  }
  return runs;
}

std::optional<std::size_t> UITextView::characterIndexAtPoint(CGPoint point) const {
  const CGFloat lineHeight = font_->lineHeight();
  const CGFloat y = point.y - textContainerInset_.top;
  const CGFloat x = point.x - textContainerInset_.left;
  // Negative values must go before the conversion to an unsigned row, and a zero line height
  // before the division.
  if (y < 0 || x < 0 || lineHeight <= 0) return std::nullopt;
  const auto lines = shownLines();
  const auto row = static_cast<std::size_t>(y / lineHeight);
  if (row >= lines.size()) return std::nullopt;
  const std::string& line = lines[row].text;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t next = ZuUTF8::nextPosition(line, at);
    // The first character whose right edge lies beyond x is the one hit; a point past the line's
    // end finds none.
    if (NSString::widthWithFont(std::string_view(line).substr(0, next), *font_) > x) return lines[row].start + at;
    at = next;
  }
  return std::nullopt;
}

CGRect UITextView::firstRectForRange(NSRange range) const {
  const auto lines = shownLines();
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const auto& [start, line] = lines[row];
    // A start in a space dropped at a wrap, or at the end of the text, belongs to no line and
    // gives the zero rectangle.
    if (range.location < start || range.location >= start + line.size()) continue;
    const std::size_t from = range.location - start;
    // A range that goes on to the next line is cut at the end of this one.
    const std::size_t to = std::min(line.size(), from + range.length);
    const CGFloat left = NSString::widthWithFont(std::string_view(line).substr(0, from), *font_);
    const CGFloat right = NSString::widthWithFont(std::string_view(line).substr(0, to), *font_);
    return {textContainerInset_.left + left, textContainerInset_.top + static_cast<CGFloat>(row) * font_->lineHeight(),
            right - left, font_->lineHeight()};
  }
  return CGRectZero;
}

void UITextView::interactWithLinkAtIndex(std::size_t index) {
  // The loop walks its own list, so link stays valid even if the delegate changes the text.
  for (const auto& link : links()) {
    if (index < link.range.location || index >= link.range.location + link.range.length) continue;
    auto keep = weak_from_this().lock();
    auto watcher = delegate();
    if (watcher && !watcher->textViewShouldInteractWithURLInRange(*this, link.URL, link.range)) return;
    if (auto application = UIApplication::sharedApplication()) application->openURL(link.URL);
    return;
  }
}

std::string UITextView::debugAttributes() const {
  return " \"" + text() + "\"" + (editing_ ? " editing" : "") + UIScrollView::debugAttributes();
}
