#pragma once
// UICollectionViewCell: one item of a collection view: a content view that
// fills it, the selected and highlighted states and a reuse identifier.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UICollectionReusableView.h"

class UICollectionViewCell : public UICollectionReusableView {
 public:
  explicit UICollectionViewCell(CGRect frame = CGRectZero);

  const std::shared_ptr<UIView>& contentView() const { return contentView_; }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected) { selected_ = selected; }
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  std::string debugAttributes() const override;

 private:
  std::shared_ptr<UIView> contentView_;
  bool selected_ = false;
  bool highlighted_ = false;
};
