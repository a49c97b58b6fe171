#include "platform/uikit/internal/ZuLetterBoxes.h"

#include <algorithm>

#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UITextField.h"

// The box the letters of a text view's lines fill, within its text
// container's inset, in the coordinates of `frame`: as wide as its widest
// line, from the top of the container.
CGRect ZuLetterBoxes::textViewLines(const UITextView& view, CGRect frame) {
  const CGRect box = UIEdgeInsetsInsetRect(frame, view.textContainerInset());
  return linesIn(box,
                 ZuTextLayout::ofText(view.text(), view.font(), {box.width(), 1e9}, 0, NSLineBreakMode::ByWordWrapping),
                 NSTextAlignment::Left, true);
}

// The rows a text view's lines take across its text container, in its
// superview's coordinates: the padding and the spacing around its lines may
// lie under a neighbour.
CGRect ZuLetterBoxes::textViewLetters(const UITextView& view, CGRect frame) {
  const CGRect box = UIEdgeInsetsInsetRect(frame, view.textContainerInset());
  const CGRect lines = textViewLines(view, frame);
  if (lines.height() <= 0) return {box.origin, CGSizeZero};
  return {box.minX(), lines.minY(), box.width(), lines.height()};
}

// The box the letters of a layout's lines fill within `box`, placed as the
// renderer places them: about the font's size of each line, not the spacing
// around it, which neighbours may share.
CGRect ZuLetterBoxes::linesIn(CGRect box, const ZuTextLayout& layout, NSTextAlignment alignment, bool top) {
  if (layout.lines.empty() || !layout.font) return CGRectZero;
  CGFloat width = 0;
  for (const auto& line : layout.lines) width = std::max(width, NSString::widthWithFont(line, *layout.font));
  const CGFloat height = layout.font->lineHeight() * static_cast<CGFloat>(layout.lines.size());
  CGFloat x = box.minX();
  if (alignment == NSTextAlignment::Center) x += (box.width() - width) / 2;
  if (alignment == NSTextAlignment::Right) x += box.width() - width;
  const CGFloat spacing = layout.font->lineHeight() - layout.font->pointSize();
  const CGFloat y = (top ? box.minY() : box.minY() + (box.height() - height) / 2) + spacing / 2;
  return CGRect{x, y, width, height - spacing};
}

// The box a label's letters fill, in its superview's coordinates: the room
// left after its text (a title laid out to the row's edge) may lie under a
// neighbour such as a badge.
CGRect ZuLetterBoxes::labelLetters(const UILabel& label, CGRect frame) {
  const CGRect local = label.drawTextInRect(label.bounds());
  return linesIn({frame.minX() + local.minX() - label.bounds().minX(),
                  frame.minY() + local.minY() - label.bounds().minY(), local.width(), local.height()},
                 ZuTextLayout::ofLabel(label), label.textAlignment(), false);
}

// Where a view's text is drawn, in the root's coordinates, within what the
// clipping views around it leave; empty for a view that draws no text.
CGRect ZuLetterBoxes::drawnText(const ZuViewWalk::Step& step) {
  auto at = [&](CGRect local) {
    return CGRect{step.rect.minX() + local.minX(), step.rect.minY() + local.minY(), local.width(), local.height()};
  };
  CGRect text = CGRectZero;
  if (auto label = dynamic_cast<const UILabel*>(&step.view)) {
    text = linesIn(at(label->drawTextInRect(label->bounds())), ZuTextLayout::ofLabel(*label), label->textAlignment(),
                   false);
  } else if (auto field = dynamic_cast<const UITextField*>(&step.view)) {
    const std::string shown = field->text().empty() ? field->placeholder().value_or("") : field->shownText();
    const CGRect box = at(field->isEditing() ? field->editingRectForBounds(field->bounds())
                                             : field->textRectForBounds(field->bounds()));
    text = linesIn(box, ZuTextLayout::ofText(shown, field->font(), box.size, 1, NSLineBreakMode::ByTruncatingTail),
                   field->textAlignment(), false);
  } else if (auto textView = dynamic_cast<const UITextView*>(&step.view)) {
    text = textViewLines(*textView, step.rect);
  }
  return text.isEmpty() ? CGRectZero : CGRectIntersection(text, step.clip);
}
