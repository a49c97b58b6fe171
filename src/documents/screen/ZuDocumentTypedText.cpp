/*
 * Carries half-typed text from an input that is about to be discarded to the one rebuilt in its
 * place. The focused view is found through the window's first responder and tied to its property
 * code and input-list position, which survive the rebuild while the views do not. The text is read
 * in a separate step, and showing it does nothing until that step has run.
 */
#include "documents/screen/ZuDocumentTypedText.h"

#include <utility>
#include <vector>

#include "documents/screen/ZuDocumentInputListSubview.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"

ZuDocumentTypedText::ZuDocumentTypedText(std::string propertyCode, ZuDocumentAnswerStore::Handler position,
                                         std::shared_ptr<UIView> input)
    : propertyCode_(std::move(propertyCode)), position_(std::move(position)), input_(std::move(input)) {}

std::optional<ZuDocumentTypedText> ZuDocumentTypedText::typedTextInputInView(const UIView& view) {
  auto shownIn = view.window();
  auto responder = shownIn ? std::dynamic_pointer_cast<UIView>(shownIn->firstResponder()) : nullptr;
  if (!responder || !responder->isDescendantOfView(&view) || !textOfInput(*responder)) return std::nullopt;
  // Starts above the focused view and stops at the nearest input unit, which supplies the code and
  // position. A text field with no such unit above it gives no result.
  for (auto above = responder->superview(); above; above = above->superview()) {
    if (auto unit = std::dynamic_pointer_cast<ZuDocumentInputUnit>(above)) {
      return ZuDocumentTypedText(unit->inputPropertyCode(), ZuDocumentInputListSubview::inputListPositionOfView(*unit),
                                 responder);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ZuDocumentTypedText::textOfInput(const UIView& input) {
  if (auto field = dynamic_cast<const UITextField*>(&input)) return field->text();
  if (auto text = dynamic_cast<const UITextView*>(&input)) return text->text();
  return std::nullopt;
}

// input_ shares ownership of the view, so the text can still be read once the view has left its
// page.
void ZuDocumentTypedText::readText() { text_ = textOfInput(*input_); }

void ZuDocumentTypedText::showInView(const UIView& view) const {
  if (!text_) return;
  const auto samePosition = [&](const ZuDocumentAnswerStore::Handler& position) {
    // Two missing positions match, both inputs standing outside a list; a missing one never
    // matches a present one.
    if (!position || !position_) return !position && !position_;
    return position->inputListCode == position_->inputListCode &&
           position->inputListItemIndex == position_->inputListItemIndex;
  };
  std::vector<std::shared_ptr<UIView>> views = view.subviews();
  while (!views.empty()) {
    auto next = views.back();
    views.pop_back();
    auto unit = std::dynamic_pointer_cast<ZuDocumentInputUnit>(next);
    if (unit && unit->inputPropertyCode() == propertyCode_ &&
        samePosition(ZuDocumentInputListSubview::inputListPositionOfView(*unit))) {
      if (auto field = std::dynamic_pointer_cast<UITextField>(unit->control())) {
        field->setText(*text_);
      } else if (auto text = std::dynamic_pointer_cast<UITextView>(unit->control())) {
        text->setText(*text_);
      }
      return;
    }
    // Children go on the stack in reverse, so the first is popped next: A and B are pushed as B,
    // A, and A's whole subtree is searched before B.
    const auto& children = next->subviews();
    views.insert(views.end(), children.rbegin(), children.rend());
  }
}
