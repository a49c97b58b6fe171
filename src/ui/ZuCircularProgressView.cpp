#include "ui/ZuCircularProgressView.h"

#include <algorithm>
#include <cstdio>

void ZuCircularProgressView::setProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  if (!(progress_ >= 0)) progress_ = 0;  // NaN
}

void ZuCircularProgressView::setCentralView(std::shared_ptr<UIView> view) {
  if (centralView_) centralView_->removeFromSuperview();
  centralView_ = std::move(view);
  if (centralView_) addSubview(centralView_);
  setNeedsLayout();
}

void ZuCircularProgressView::layoutSubviews() {
  if (centralView_) centralView_->setCenter({bounds().midX(), bounds().midY()});
}

std::string ZuCircularProgressView::debugAttributes() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, " progress=%g", progress_);
  return buffer + UIView::debugAttributes();
}
