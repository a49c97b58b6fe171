#pragma once
// ZuNoInternetView: the red bar that says there is no or only a poor
// internet connection: a warning icon and a white text, laid out in the
// bar's own frame.
//
//   auto bar = std::make_shared<ZuNoInternetView>(CGRect{0, 64, 320, 50});
//   view->addSubview(bar);

#include <memory>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

class ZuNoInternetView : public UIView {
 public:
  explicit ZuNoInternetView(CGRect frame);

  const std::shared_ptr<UILabel>& label() const { return label_; }

 private:
  std::shared_ptr<UIView> background_;
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> label_;
};
