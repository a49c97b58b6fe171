#pragma once
// ScrollTabCell: one tab of a ScrollTab: a button filling the cell that shows
// the title (not interactive, so taps reach the cell) and a 3-point underline
// at the button's bottom edge, drawn from the strip's ScrollTabConfig.

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "ui/ScrollTabConfig.h"

class ScrollTabCell : public UICollectionViewCell {
 public:
  static constexpr CGFloat kUnderlineHeight = 3;

  explicit ScrollTabCell(CGRect frame = CGRectZero);

  const std::string& title() const { return title_; }
  // Renders the cell again.
  void setTitle(std::string title);
  const std::shared_ptr<UIButton>& button() const { return button_; }
  const std::shared_ptr<UIView>& underLineView() const { return underLineView_; }
  const std::shared_ptr<ScrollTabConfig>& tab() const { return tab_; }
  void setTab(std::shared_ptr<ScrollTabConfig> tab) { tab_ = std::move(tab); }

  // Renders the cell again.
  void setSelected(bool selected) override;
  void layoutSubviews() override;

 private:
  void render();

  std::string title_;
  std::shared_ptr<UIButton> button_;
  std::shared_ptr<UIView> underLineView_;
  std::shared_ptr<ScrollTabConfig> tab_;
};
