/*
 * Lays out three equal areas, each a label under a button, and maps a list of values onto them. A
 * touch goes from the button through Taps to one of the strip's select methods, which looks the
 * value up by index and hands it to the callback. Areas are stored from left to right while values
 * are stored newest first, so the two orders must be kept apart.
 */
#include "documents/components/ZuDocumentAutocompleteView.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

// Serves as the buttons' shared target, since the strip cannot give out a shared pointer to itself
// while it is being constructed. The pointer back is raw because the strip owns this object, and a
// shared one would form a cycle.
class ZuDocumentAutocompleteView::Taps {
 public:
  explicit Taps(ZuDocumentAutocompleteView* strip) : strip_(strip) {}
  void left() { strip_->didSelectLeftOption(); }
  void center() { strip_->didSelectCenterOption(); }
  void right() { strip_->didSelectRightOption(); }

 private:
  ZuDocumentAutocompleteView* strip_;
};

ZuDocumentAutocompleteView::ZuDocumentAutocompleteView(CGRect frame)
    : UIView(frame), taps_(std::make_shared<Taps>(this)) {
  setBackgroundColor(KemColor::lightGrayBackgroundColor());
  // A strip 375 wide gives areas of 125 at x 0, 125 and 250, with labels 109 wide, 8 in from each
  // side.
  const CGFloat third = frame.width() / 3;
  // Same order as areas_, so that index k pairs an area with its own action.
  void (Taps::*actions[3])() = {&Taps::left, &Taps::center, &Taps::right};
  for (std::size_t k = 0; k < 3; ++k) {
    Area& area = areas_[k];
    area.view = std::make_shared<UIView>(CGRect{third * static_cast<CGFloat>(k), 0, third, frame.height()});
    area.label = std::make_shared<UILabel>(CGRect{8, 0, third - 16, frame.height()});
    area.label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 15));
    area.label->setTextAlignment(NSTextAlignment::Center);
    area.button = UIButton::buttonWithType(UIButtonType::Custom);
    area.button->setFrame({0, 0, third, frame.height()});
    area.button->addTargetActionForControlEvents(taps_, actions[k], UIControlEventTouchUpInside);
    area.view->addSubview(area.label);
    // Added after the label, so it lies on top and takes touches over the whole area.
    area.view->addSubview(area.button);
    addSubview(area.view);
  }
  setDocumentPropertyValues({});
}

void ZuDocumentAutocompleteView::setDocumentPropertyValues(std::vector<std::string> values) {
  // The newest stands in the centre, the next on the left, the third on the right.
  static constexpr std::size_t kAreaOfValue[3] = {1, 0, 2};
  // Everything is cleared first, so a shorter list leaves no text from a longer one before it.
  for (Area& area : areas_) {
    area.label->setText("");
    area.view->setHidden(true);
  }
  setHidden(values.empty());
  for (std::size_t k = 0; k < values.size() && k < 3; ++k) {
    Area& area = areas_[kAreaOfValue[k]];
    area.label->setText(values[k]);
    area.view->setHidden(false);
  }
  // Moved only after the loop has read the values. The whole list is kept, including values that
  // have no area.
  documentPropertyValues_ = std::move(values);
}

void ZuDocumentAutocompleteView::didSelectDocumentPropertyValueWithIndex(std::size_t index) {
  if (index >= documentPropertyValues_.size() || !onDocumentPropertyValueSelected_) return;
  // The callback receives a reference into documentPropertyValues_, so it must copy the text
  // before it sets new values on the strip.
  onDocumentPropertyValueSelected_(documentPropertyValues_[index]);
}
