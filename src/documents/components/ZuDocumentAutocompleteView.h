#pragma once
// ZuDocumentAutocompleteView: the strip of up to three values a person
// entered before for the input being edited, newest in the centre, the one
// before on the left and the oldest on the right. Tapping a value hands it
// to onDocumentPropertyValueSelected. The strip hides when it has no value.
//
//   auto strip = std::make_shared<ZuDocumentAutocompleteView>(CGRect{0, 0, 375, 50});
//   strip->setOnDocumentPropertyValueSelected([](const std::string& value) { ... });
//   strip->setDocumentPropertyValues({"D", "C", "B"});   // D centre, C left, B right
//   strip->didSelectLeftOption();                        // hands on "C"
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;

class ZuDocumentAutocompleteView : public UIView {
 public:
  using OnDocumentPropertyValueSelected = std::function<void(const std::string& value)>;

  explicit ZuDocumentAutocompleteView(CGRect frame);

  // Newest first; values after the third are not shown.
  void setDocumentPropertyValues(std::vector<std::string> values);
  const std::vector<std::string>& documentPropertyValues() const { return documentPropertyValues_; }
  void setOnDocumentPropertyValueSelected(OnDocumentPropertyValueSelected onSelected) {
    onDocumentPropertyValueSelected_ = std::move(onSelected);
  }

  // The taps of the three areas: the values 1, 0 and 2.
  void didSelectLeftOption() { didSelectDocumentPropertyValueWithIndex(1); }
  void didSelectCenterOption() { didSelectDocumentPropertyValueWithIndex(0); }
  void didSelectRightOption() { didSelectDocumentPropertyValueWithIndex(2); }
  // Hands on the value at that index; nothing past the values.
  void didSelectDocumentPropertyValueWithIndex(std::size_t index);

  const std::shared_ptr<UIView>& leftView() const { return areas_[0].view; }
  const std::shared_ptr<UIView>& centerView() const { return areas_[1].view; }
  const std::shared_ptr<UIView>& rightView() const { return areas_[2].view; }
  const std::shared_ptr<UILabel>& leftLabel() const { return areas_[0].label; }
  const std::shared_ptr<UILabel>& centerLabel() const { return areas_[1].label; }
  const std::shared_ptr<UILabel>& rightLabel() const { return areas_[2].label; }

 private:
  struct Area {
    std::shared_ptr<UIView> view;
    std::shared_ptr<UILabel> label;
    std::shared_ptr<UIButton> button;
  };
  // Taps reach the strip through this, which it owns.
  class Taps;

  std::vector<std::string> documentPropertyValues_;
  OnDocumentPropertyValueSelected onDocumentPropertyValueSelected_;
  // Left, centre and right.
  Area areas_[3];
  std::shared_ptr<Taps> taps_;
};
