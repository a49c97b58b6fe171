#pragma once
// ZuDocumentRangeInputUnit: the editor of a range input: a stepped slider on
// a short scale (steps 0 to 10 when the maximum is 10, else 0 to 5) under
// the names of the scale's two ends. Its lowest position means nothing was
// chosen: with a minimum of 1, step 0 stores the empty text and steps 1 to
// 5 the texts "1" to "5". Each step a person selects (letting go of the
// thumb, or tapping the track) is stored, then the screen runs its rules
// and the input's refresh rule.
//
//   auto editor = ZuDocumentRangeInputUnit::addInputRangeToViewElementProperty(element, property, *screen, 320);
//   ZuUIDriver::slide(editor->slider(), 2.5);   // stores "3"
//
// Main thread only.

#include <memory>

#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/uikit/DarnelSteppedSliderDelegate.h"

class DarnelSteppedSlider;

class ZuDocumentRangeInputUnit : public ZuDocumentInputUnit, public DarnelSteppedSliderDelegate {
 public:
  // None (and no tag taken) for settings that are not XML with the root
  // "Class" holding "RangeType".
  static std::shared_ptr<ZuDocumentRangeInputUnit> addInputRangeToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);

  ZuDocumentRangeInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                           const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                           CGFloat width);

  std::shared_ptr<UIView> control() const override;
  const std::shared_ptr<DarnelSteppedSlider>& slider() const { return slider_; }
  // The text stored for a slider value: rounded, none below 0.5.
  static std::string answerTextOfValue(float value);

  void steppedSliderValueChanged(DarnelSteppedSlider& slider, double value) override;

 private:
  std::shared_ptr<DarnelSteppedSlider> slider_;
  StringWriter write_;
  std::function<void()> completion_;
};
