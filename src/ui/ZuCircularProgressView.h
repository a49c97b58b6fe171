#pragma once
// ZuCircularProgressView: a ring that fills with progress 0..1 in its tint
// colour over a faint track of the whole ring, with a view of the caller's
// in its centre.
//
//   auto ring = std::make_shared<ZuCircularProgressView>(CGRect{0, 0, 80, 80});
//   ring->setCentralView(percentLabel);
//   ring->setProgress(0.5);     // the right half of the ring, from the top

#include <memory>

#include "platform/uikit/UIView.h"

class ZuCircularProgressView : public UIView {
 public:
  static constexpr CGFloat kLineWidth = 4;

  explicit ZuCircularProgressView(CGRect frame);

  float progress() const { return progress_; }
  // Kept within 0..1.
  void setProgress(float progress);

  const std::shared_ptr<UIView>& centralView() const { return centralView_; }
  // Shows the view centred in the ring, in place of the one before.
  void setCentralView(std::shared_ptr<UIView> view);

  void layoutSubviews() override;
  void tintColorDidChange() override;
  // " progress=P".
  std::string debugAttributes() const override;

 private:
  void paintRing();

  float progress_ = 0;
  std::shared_ptr<UIView> track_;
  std::shared_ptr<UIView> ring_;
  std::shared_ptr<UIView> centralView_;
};
