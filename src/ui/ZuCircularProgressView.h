#pragma once
// ZuCircularProgressView: a ring that fills with progress 0..1 in its tint
// colour, with a view of the caller's in its centre.
//
//   auto ring = std::make_shared<ZuCircularProgressView>(CGRect{0, 0, 80, 80});
//   ring->setCentralView(percentLabel);
//   ring->setProgress(0.5);

#include <memory>

#include "platform/uikit/UIView.h"

class ZuCircularProgressView : public UIView {
 public:
  explicit ZuCircularProgressView(CGRect frame) : UIView(frame) {}

  float progress() const { return progress_; }
  // Kept within 0..1.
  void setProgress(float progress);

  const std::shared_ptr<UIView>& centralView() const { return centralView_; }
  // Shows the view centred in the ring, in place of the one before.
  void setCentralView(std::shared_ptr<UIView> view);

  void layoutSubviews() override;
  // " progress=P".
  std::string debugAttributes() const override;

 private:
  float progress_ = 0;
  std::shared_ptr<UIView> centralView_;
};
