#pragma once
// UIActivityIndicatorView: the spinner that shows work in progress. The large
// style is 37 points square, the others 20; a stopped spinner hides itself
// unless told otherwise.

#include <memory>

#include "platform/uikit/UIView.h"

enum class UIActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

class UIActivityIndicatorView : public UIView {
 public:
  // Sized for the style, at the origin.
  explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style);
  // The gray style in the given frame.
  explicit UIActivityIndicatorView(CGRect frame);

  UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }

  // The spinner's colour; the style's colour until set.
  std::shared_ptr<UIColor> color() const;
  void setColor(std::shared_ptr<UIColor> color) { color_ = std::move(color); }

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  CGSize sizeThatFits(CGSize size) const override;

 private:
  UIActivityIndicatorViewStyle style_;
  std::shared_ptr<UIColor> color_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};
