/*
 * Turns a continuous slider into a choice among listed values, where positions on the slider are
 * indexes into stepValues_ and not the values themselves. Dragging, tapping and the initial step
 * all end in selectIndex, which accepts or refuses the step, moves the thumb and tells the
 * delegate. The constructor creates one container and marker for each step, decorate fills in
 * artwork and labels when the slider moves to a superview, and layoutSubviews places everything
 * along the centres that stepCenterX computes. The delegate should be set before the slider enters
 * a view, as the labels are made once and then kept.
 */
#include "platform/uikit/DarnelSteppedSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/uikit/DarnelSteppedSliderImageView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITapGestureRecognizer.h"

namespace {

// How far the first and last step's containers reach past the slider's left and right edges.
constexpr CGFloat kContainerOverhang = 2;
constexpr CGFloat kTrackHeight = 2;
constexpr CGFloat kLabelGap = 15;
constexpr CGFloat kEmptyIconSide = 18;
constexpr CGFloat kLabelHeight = 18;

std::shared_ptr<UIColor> stepLabelGrey() { return UIColor::colorWithRedGreenBlueAlpha(0.498, 0.498, 0.498, 1); }

}  // namespace

DarnelSteppedSlider::DarnelSteppedSlider(CGRect frame, std::vector<double> stepValues,
                                         std::optional<double> initialStep)
    : UISlider(frame), stepValues_(std::move(stepValues)) {
  // Six steps give a range of 0 to 5. The empty case is separate because size() - 1 would wrap
  // round to a huge number.
  setMaximumValue(stepValues_.empty() ? 0 : static_cast<float>(stepValues_.size() - 1));
  setMinimumValue(0);
  // The platform's own track is hidden: the steps draw theirs.
  setMinimumTrackTintColor(UIColor::clearColor());
  setMaximumTrackTintColor(UIColor::clearColor());
  // The range is already set, so the slider does not clamp this index to an older one. No delegate
  // exists yet, so the initial step is not reported. The value has to equal a listed one exactly.
  if (initialStep) {
    const auto found = std::find(stepValues_.begin(), stepValues_.end(), *initialStep);
    if (found != stepValues_.end()) {
      const auto index = static_cast<std::size_t>(found - stepValues_.begin());
      setValueAnimated(static_cast<float>(index), false);
      previousIndex_ = index;
    }
  }
  for (std::size_t i = 0; i < stepValues_.size(); ++i) {
    auto container = std::make_shared<UIView>(CGRect{0, 0, kThumbSize, kThumbSize});
    // Touches must pass through the containers, spacers and track to reach the slider itself.
    container->setUserInteractionEnabled(false);
    container->setClipsToBounds(true);
    auto marker = std::make_shared<DarnelSteppedSliderImageView>(CGRect{0, 0, 0, 0});
    marker->setContentMode(UIViewContentMode::ScaleAspectFit);
    marker->setClipsToBounds(true);
    container->addSubview(marker);
    addSubview(container);
    stepContainers_.push_back(container);
    stepImageViews_.push_back(marker);
    // Spacers fill the gaps between neighbours, so there is one fewer than steps: spacer i lies
    // between steps i and i + 1.
    if (i + 1 < stepValues_.size()) {
      auto spacer = std::make_shared<UIView>(CGRect{0, 0, 1, 1});
      spacer->setUserInteractionEnabled(false);
      addSubview(spacer);
      stepImageSpacerViews_.push_back(spacer);
    }
  }
  trackView_ = std::make_shared<UIView>(CGRect{0, 0, 0, kTrackHeight});
  trackView_->setUserInteractionEnabled(false);
  addSubview(trackView_);
  // Keeps the line behind the markers, which were added before it.
  sendSubviewToBack(trackView_);
  setClipsToBounds(true);
}

void DarnelSteppedSlider::setSignatureColor(std::shared_ptr<UIColor> color) {
  // The resolved colour is what gets stored, so after passing null signatureColor() returns the
  // tint of that moment, and a later change of tint does not alter it.
  if (!color) color = tintColor();
  for (const auto& marker : stepImageViews_) marker->setTintColor(color);
  trackView_->setBackgroundColor(color);
  signatureColor_ = std::move(color);
}

void DarnelSteppedSlider::setTintColor(std::shared_ptr<UIColor> color) {
  UIView::setTintColor(color);
  auto thumb = UIImage::imageNamed("IconSliderThumb");
  // A template image is drawn in the tint colour rather than its own; without the artwork the
  // custom thumb image is cleared.
  setThumbImageForState(thumb ? thumb->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate) : nullptr,
                        UIControlStateNormal);
}

void DarnelSteppedSlider::setValueAnimated(float value, bool /*animated*/) { selectIndex(indexFromValue(value)); }

std::size_t DarnelSteppedSlider::indexFromValue(float value) {
  // Written as a negation so that NaN also gives 0; converting NaN or a negative number to an
  // unsigned type is undefined.
  if (!(value > 0)) return 0;
  // The cast drops the fraction: 2.4 becomes 2.9 and then 2, while 2.5 becomes 3.
  return static_cast<std::size_t>(value + 0.5f);
}

void DarnelSteppedSlider::selectIndex(std::size_t index) {
  // Also covers an empty list, and a tap exactly on the right edge, which computes an index one
  // past the last.
  if (index >= stepValues_.size()) return;
  const double value = stepValues_[index];
  // While nothing is selected currentValue_ is empty and equals no value, so the first selection
  // gets past this test.
  if (currentValue_ == value) {
    // Released between two steps within the selected one's band: back on it.
    setValue(static_cast<float>(index));
    return;
  }
  // Tested after the selected step, so disabling the current step later does not move the thumb
  // off it. A refusal returns to the last accepted index, or to 0 if there was none.
  if (std::find(disabledStepValues_.begin(), disabledStepValues_.end(), value) != disabledStepValues_.end()) {
    setValue(static_cast<float>(previousIndex_));
    return;
  }
  currentValue_ = value;
  // Uses setValue because setValueAnimated would lead back into this method.
  setValue(static_cast<float>(index));
  // The delegate sees the new currentValue() but still the old previousIndex(): on a move from
  // step 1 to step 3 it can read 1 as the step just left.
  if (auto delegate = delegate_.lock()) delegate->steppedSliderValueChanged(*this, value);
  previousIndex_ = index;
}

void DarnelSteppedSlider::trackTapped() {
  if (!tapRecognizer_ || width() <= 0 || stepValues_.empty()) return;
  const CGFloat x = tapRecognizer_->locationInView(this).x;
  if (x < 0) return;
  // In a slider 300 wide with 6 steps each band is 50, so a tap at 120 gives 2.4 and selects step
  // 2. Negative positions were turned away above because they cannot be cast to an unsigned index.
  selectIndex(static_cast<std::size_t>(x / width() * static_cast<CGFloat>(stepValues_.size())));
}

void DarnelSteppedSlider::willMoveToSuperview(UIView* newSuperview) {
  UISlider::willMoveToSuperview(newSuperview);
  // Made here and not in the constructor, where shared_from_this does not work yet. The check
  // keeps a later move from attaching a second recognizer.
  if (!tapRecognizer_) {
    tapRecognizer_ = std::make_shared<UITapGestureRecognizer>();
    tapRecognizer_->addTargetAction(std::static_pointer_cast<DarnelSteppedSlider>(shared_from_this()),
                                    &DarnelSteppedSlider::trackTapped);
    addGestureRecognizer(tapRecognizer_);
  }
  decorate();
}

void DarnelSteppedSlider::decorate() {
  auto delegate = delegate_.lock();
  const bool tablet = UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
  for (std::size_t i = 0; i < stepValues_.size(); ++i) {
    const double value = stepValues_[i];
    // True for the first step that carries a value. In the list 0, 1, 1 the last step finds index
    // 1 before itself, so it gets no marker.
    if (std::find(stepValues_.begin(), stepValues_.end(), value) - stepValues_.begin() ==
        static_cast<std::ptrdiff_t>(i)) {
      if (UIImage::imageNamed("SliderStep")) {
        // A template, so that the marker's tint (the signature colour) shows.
        stepImageViews_[i]->setImageNamed("SliderStep");
        stepImageViews_[i]->imageViewWithColor(stepImageViews_[i]->ownTintColor());
      } else if (auto image = delegate ? delegate->steppedSliderStepImageForValue(*this, value) : nullptr) {
        stepImageViews_[i]->setImage(image->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate));
      }
      bringSubviewToFront(stepContainers_[i]);
    }
    if (i == 0) {
      // The map's operator[] inserts an empty pointer on the first pass, and the reference lets
      // the assignment below fill that entry. Later passes find the icon and reuse it.
      auto& icon = stepLabelViews_[0];
      if (!icon) {
        auto empty = std::make_shared<UIImageView>(CGRect{0, 0, kEmptyIconSide, kEmptyIconSide});
        empty->setImageNamed("IconRangeEmpty");
        icon = empty->imageViewWithColor(stepLabelGrey());
      }
      addSubview(icon);
      continue;
    }
    auto& view = stepLabelViews_[i];
    if (!view) {
      auto label = std::make_shared<UILabel>();
      label->setNumberOfLines(0);
      label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
      label->setTextAlignment(NSTextAlignment::Center);
      label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", tablet ? 19 : 15));
      label->setTextColor(stepLabelGrey());
      // The label is passed by reference, so the delegate can swap it. The text is set afterwards
      // and replaces one the delegate gave; it is the step's index, so in the list 0, 10, 20 the
      // last step reads 2.
      if (delegate) delegate->steppedSliderLabelForValue(*this, label, value);
      if (label) label->setText(std::to_string(i));
      view = label;
    }
    if (view) addSubview(view);
  }
  // New labels have no useful frame until layoutSubviews places them.
  setNeedsLayout();
}

// Spreads the centres evenly between the first and the last. At a width of 290 with 6 steps these
// are 12 and 278, the spacing is 53.2 and step 1 stands at 65.2. Fewer than two steps return
// early, which avoids dividing by zero.
CGFloat DarnelSteppedSlider::stepCenterX(std::size_t index) const {
  const std::size_t count = stepValues_.size();
  const CGFloat first = -kContainerOverhang + kThumbSize / 2;
  if (count < 2) return first;
  const CGFloat last = width() + kContainerOverhang - kThumbSize / 2;
  return first + (last - first) * static_cast<CGFloat>(index) / static_cast<CGFloat>(count - 1);
}

void DarnelSteppedSlider::layoutSubviews() {
  UISlider::layoutSubviews();
  const CGFloat midY = height() / 2;
  auto delegate = delegate_.lock();
  for (std::size_t i = 0; i < stepContainers_.size(); ++i) {
    const CGFloat x = stepCenterX(i);
    stepContainers_[i]->setFrame({x - kThumbSize / 2, midY - kThumbSize / 2, kThumbSize, kThumbSize});
    // The delegate is asked again in each layout pass, so a changed size shows after the next one.
    std::optional<CGSize> size = delegate ? delegate->steppedSliderSizeForStepImageOfValue(*this, stepValues_[i])
                                          : std::nullopt;
    const CGSize marker = size.value_or(kDefaultStepImageSize);
    // Centres the marker in its container: the default 15 becomes 7.5 wide, with 10.25 free on
    // either side of it within 28.
    stepImageViews_[i]->setFrame({(kThumbSize - marker.width / 2) / 2, (kThumbSize - marker.height / 2) / 2,
                                  marker.width / 2, marker.height / 2});
  }
  for (std::size_t i = 0; i < stepImageSpacerViews_.size(); ++i) {
    const CGFloat left = stepCenterX(i) + kThumbSize / 2;
    const CGFloat right = stepCenterX(i + 1) - kThumbSize / 2;
    // Steps packed closer than a thumb's width would give a negative gap, so the spacer keeps a
    // width of at least 1.
    stepImageSpacerViews_[i]->setFrame({left, 0, std::max<CGFloat>(1, right - left), 1});
  }
  const CGFloat trackBottom = midY + kTrackHeight / 2;
  if (!stepContainers_.empty()) {
    const CGFloat from = stepCenterX(0);
    trackView_->setFrame({from, midY - kTrackHeight / 2, stepCenterX(stepContainers_.size() - 1) - from,
                          kTrackHeight});
  }
  const CGFloat bandWidth = stepValues_.empty() ? 0 : width() / static_cast<CGFloat>(stepValues_.size());
  for (const auto& [index, view] : stepLabelViews_) {
    if (index == 0) {
      view->setFrame({stepCenterX(0) - kEmptyIconSide / 2, trackBottom + kLabelGap, kEmptyIconSide, kEmptyIconSide});
    } else {
      // As wide as its text, at most a band, centred on its step.
      const CGFloat labelWidth = std::min(bandWidth, std::ceil(view->sizeThatFits({bandWidth, kLabelHeight}).width));
      view->setFrame({stepCenterX(index) - labelWidth / 2, trackBottom + kLabelGap, labelWidth, kLabelHeight});
    }
  }
}
