/*
 * Draws progress with two stacked square views whose borders become circles: a faint one for the
 * whole track and, above it, one whose stroke ends at the progress. Progress, layout and tint
 * changes all end in paintRing(), which applies the stored progress and the current tint. The
 * caller's central view sits above both and is centred at layout.
 */
#include "ui/ZuCircularProgressView.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr CGFloat kTrackAlpha = 0.25;

std::shared_ptr<UIView> ringView(CGRect bounds) {
  auto view = std::make_shared<UIView>(bounds);
  view->setUserInteractionEnabled(false);
  view->layer()->setBorderWidth(ZuCircularProgressView::kLineWidth);
  return view;
}

}  // namespace

ZuCircularProgressView::ZuCircularProgressView(CGRect frame)
    : UIView(frame), track_(ringView(bounds())), ring_(ringView(bounds())) {
  addSubview(track_);
  addSubview(ring_);
  // Gives the rings their shape and colours at once, without waiting for a first layout pass.
  layoutSubviews();
}

void ZuCircularProgressView::setProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  // std::clamp returns NaN unchanged because its comparisons are false; the negated test catches
  // it, where progress_ < 0 would not.
  if (!(progress_ >= 0)) progress_ = 0;  // NaN
  paintRing();
}

void ZuCircularProgressView::setCentralView(std::shared_ptr<UIView> view) {
  if (centralView_) centralView_->removeFromSuperview();
  centralView_ = std::move(view);
  if (centralView_) addSubview(centralView_);
  setNeedsLayout();
}

void ZuCircularProgressView::layoutSubviews() {
  // A square ring centred in the bounds.
  const CGFloat side = std::min(bounds().width(), bounds().height());
  // Bounds of 100 by 80 give a side of 80 at (10, 0), and a radius of 40 makes the square a
  // circle.
  const CGRect square{bounds().midX() - side / 2, bounds().midY() - side / 2, side, side};
  for (const auto& view : {track_, ring_}) {
    view->setFrame(square);
    view->layer()->setCornerRadius(side / 2);
  }
  if (centralView_) centralView_->setCenter({bounds().midX(), bounds().midY()});
  paintRing();  // the tint may come from a superview found since
}

void ZuCircularProgressView::tintColorDidChange() { paintRing(); }

void ZuCircularProgressView::paintRing() {
  const auto tint = tintColor();
  track_->layer()->setBorderColor(tint->colorWithAlphaComponent(kTrackAlpha));
  ring_->layer()->setBorderColor(tint);
  ring_->layer()->setStrokeEnd(progress_);
}

std::string ZuCircularProgressView::debugAttributes() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, " progress=%g", progress_);
  return buffer + UIView::debugAttributes();
}
