#pragma once
// ZuTextField: a one-line text input whose text keeps 10 points away from
// every edge, shown or edited.
//
//   auto field = std::make_shared<ZuTextField>(CGRect{0, 0, 200, 44});
//   field->textRectForBounds(field->bounds());   // {10, 10, 180, 24}

#include "platform/uikit/UITextField.h"

class ZuTextField : public UITextField {
 public:
  static constexpr CGFloat kInset = 10;

  using UITextField::UITextField;

  CGRect textRectForBounds(CGRect bounds) const override { return CGRectInset(bounds, kInset, kInset); }
  CGRect editingRectForBounds(CGRect bounds) const override { return CGRectInset(bounds, kInset, kInset); }
};
