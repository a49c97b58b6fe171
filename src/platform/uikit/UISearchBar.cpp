/*
 * Wraps a text field in a content view and forwards text, placeholder and keyboard focus to it, so
 * the bar keeps no copy that could disagree. A helper built with a reference to the bar serves the
 * field both as its delegate and as the target of its editing changes. The constructor puts the
 * views in place, and layout only sizes them.
 */
#include "platform/uikit/UISearchBar.h"

#include <utility>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/internal/UISearchBarFieldDelegate.h"

namespace {

constexpr CGFloat kFieldInset = 8;
constexpr CGFloat kSearchFieldHeight = 28;

}  // namespace

UISearchBar::UISearchBar(CGRect frame)
    : UIView(frame),
      content_(std::make_shared<UIView>()),
      field_(std::make_shared<UITextField>()),
      fieldDelegate_(std::make_shared<UISearchBarFieldDelegate>(*this)) {
  field_->setBorderStyle(UITextBorderStyle::RoundedRect);
  field_->setBackgroundColor(UIColor::whiteColor());
  field_->inputTraits().returnKeyType = UIReturnKeyType::Search;
  field_->inputTraits().enablesReturnKeyAutomatically = true;
  field_->setDelegate(fieldDelegate_);
  field_->addTargetActionForControlEvents(fieldDelegate_, &UISearchBarFieldDelegate::textFieldEditingChanged,
                                          UIControlEventEditingChanged);
  content_->addSubview(field_);
  addSubview(content_);
  setNeedsLayout();
}

UISearchBar::~UISearchBar() = default;

const std::string& UISearchBar::text() const { return field_->text(); }

void UISearchBar::setText(std::string text) { field_->setText(std::move(text)); }

const std::optional<std::string>& UISearchBar::placeholder() const { return field_->placeholder(); }

void UISearchBar::setPlaceholder(std::optional<std::string> placeholder) {
  field_->setPlaceholder(std::move(placeholder));
}

// Focus belongs to the field: asking the bar to take or give it up acts on the field, and the bar
// counts as first responder while the field is.
bool UISearchBar::canBecomeFirstResponder() const { return field_->canBecomeFirstResponder(); }

bool UISearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }

bool UISearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }

bool UISearchBar::isFirstResponder() const { return field_->isFirstResponder(); }

void UISearchBar::layoutSubviews() {
  const CGRect area = bounds();
  content_->setFrame(area);
  // Centred vertically with equal side margins: a bar of 320 by 44 gives the field {8, 8, 304,
  // 28}.
  field_->setFrame({kFieldInset, (area.size.height - kSearchFieldHeight) / 2, area.size.width - 2 * kFieldInset,
                    kSearchFieldHeight});
}
