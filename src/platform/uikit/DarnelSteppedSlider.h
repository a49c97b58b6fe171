#pragma once
// DarnelSteppedSlider: a slider whose thumb stands on one of a fixed list of
// steps. It draws its own track: a thin line from the first step to the
// last, a marker on every step, the step's number under every step but the
// first and an icon meaning "no value" under the first. Letting go of the
// thumb, or tapping the track, selects the nearest step; a step listed as
// disabled is refused and the thumb goes back.
//
//   auto slider = std::make_shared<DarnelSteppedSlider>(CGRect{0, 0, 290, 70},
//                                                       std::vector<double>{0, 1, 2, 3, 4, 5}, 3);
//   slider->setDelegate(owner);           // steppedSliderValueChanged
//   ZuUIDriver::slide(slider, 2.5);       // step 3
//
// Step i stands at slider value i. Main thread only.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/DarnelSteppedSliderDelegate.h"
#include "platform/uikit/UISlider.h"

class DarnelSteppedSliderImageView;
class UITapGestureRecognizer;

class DarnelSteppedSlider : public UISlider {
 public:
  // The size of the markers when the delegate names none.
  static constexpr CGSize kDefaultStepImageSize{15, 15};
  // The thumb's side, which each step's container takes too.
  static constexpr CGFloat kThumbSize = 28;

  // Selects the initial step when it is one of the steps; otherwise the
  // thumb stays at 0 with no value.
  DarnelSteppedSlider(CGRect frame, std::vector<double> stepValues, std::optional<double> initialStep);

  const std::vector<double>& stepValues() const { return stepValues_; }
  const std::vector<double>& disabledStepValues() const { return disabledStepValues_; }
  void setDisabledStepValues(std::vector<double> values) { disabledStepValues_ = std::move(values); }
  // The selected step's value; none until a step is selected.
  const std::optional<double>& currentValue() const { return currentValue_; }
  std::size_t previousIndex() const { return previousIndex_; }
  const std::shared_ptr<UIColor>& signatureColor() const { return signatureColor_; }
  // None: the tint. Colours the track line and every marker.
  void setSignatureColor(std::shared_ptr<UIColor> color);
  std::shared_ptr<DarnelSteppedSliderDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<DarnelSteppedSliderDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<UIView>& trackView() const { return trackView_; }
  const std::vector<std::shared_ptr<DarnelSteppedSliderImageView>>& stepImageViews() const { return stepImageViews_; }
  // What stands under each step: the number's label, or the "no value" icon
  // under step 0. Made when the slider enters a view.
  const std::map<std::size_t, std::shared_ptr<UIView>>& stepLabelViews() const { return stepLabelViews_; }

  // Selects the step nearest to the value, without animation; a person's
  // drag ends here too, before ValueChanged is sent.
  void setValueAnimated(float value, bool animated) override;
  // Also the thumb's image: "IconSliderThumb" in the tint.
  void setTintColor(std::shared_ptr<UIColor> color);

  // Selects that step: an index past the steps, the selected step and a
  // disabled step change nothing (a disabled one puts the thumb back).
  void selectIndex(std::size_t index);
  // The nearest step: half-way goes to the higher one, below 0 to 0.
  static std::size_t indexFromValue(float value);
  // A tap on the track selects the step of its band: the width is cut into
  // as many equal bands as there are steps.
  void trackTapped();
  // Attached when the slider first enters a view.
  const std::shared_ptr<UITapGestureRecognizer>& tapRecognizer() const { return tapRecognizer_; }

  void willMoveToSuperview(UIView* newSuperview) override;
  void layoutSubviews() override;

 private:
  // Markers, labels and the icon, from the artwork and the delegate.
  void decorate();
  CGFloat stepCenterX(std::size_t index) const;

  std::vector<double> stepValues_;
  std::vector<double> disabledStepValues_;
  std::optional<double> currentValue_;
  std::size_t previousIndex_ = 0;
  std::shared_ptr<UIColor> signatureColor_;
  std::weak_ptr<DarnelSteppedSliderDelegate> delegate_;
  std::shared_ptr<UIView> trackView_;
  std::vector<std::shared_ptr<UIView>> stepContainers_;
  std::vector<std::shared_ptr<DarnelSteppedSliderImageView>> stepImageViews_;
  std::vector<std::shared_ptr<UIView>> stepImageSpacerViews_;
  std::map<std::size_t, std::shared_ptr<UIView>> stepLabelViews_;
  std::shared_ptr<UITapGestureRecognizer> tapRecognizer_;
};
