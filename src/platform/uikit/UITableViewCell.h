#pragma once
// UITableViewCell: one row of a table view: a content view with a text label,
// an optional detail label and an image view, an accessory at the right, and
// the selected and highlighted states.
//
// The standard layout, in the content view: the image 15 points from the
// left, vertically centred; the text after it (15 points in without an
// image); the detail text right-aligned on the same line (value-1 style) or
// under the text (subtitle style). An accessory takes 34 points at the right,
// an accessory view wider than 26 points its width and 4 points either side.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

enum class UITableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class UITableViewCellAccessoryType {
  None = 0,
  DisclosureIndicator = 1,
  DetailDisclosureButton = 2,
  Checkmark = 3,
  DetailButton = 4,
};
enum class UITableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class UITableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

class UITableViewCell : public UIView {
 public:
  static constexpr CGFloat kStandardHeight = 44;
  static constexpr CGFloat kAccessoryWidth = 34;
  // At least this much room on either side of an accessory view.
  static constexpr CGFloat kAccessoryMargin = 4;

  explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                           std::optional<std::string> reuseIdentifier = std::nullopt);

  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  UITableViewCellStyle style() const { return style_; }

  const std::shared_ptr<UIView>& contentView() const { return contentView_; }
  const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }
  // Empty for the default style.
  const std::shared_ptr<UILabel>& detailTextLabel() const { return detailTextLabel_; }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

  UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(UITableViewCellAccessoryType type);
  // Shown in place of the accessory type.
  const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
  virtual void setAccessoryView(std::shared_ptr<UIView> view);
  // Where the chevron, checkmark or detail button of accessoryType() is
  // drawn, its strokes included, in the cell's coordinates: at the middle of
  // the accessory's slot. Empty under an accessory view or without one.
  CGRect standardAccessoryRect() const;

  UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
  bool isSelected() const { return selected_; }
  virtual void setSelectedAnimated(bool selected, bool animated);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlightedAnimated(bool highlighted, bool animated);

  // Fills the cell behind the content.
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);

  // The size the row's content needs at the target's width, asked by a
  // table whose rows size themselves. The standard layout needs 44 points.
  virtual CGSize systemLayoutSizeFittingSize(CGSize targetSize);
  // The content now needs another height: the table showing the row
  // measures it again, and moves the rows below, at its next layout.
  void invalidateIntrinsicContentSize();

  // Called before the table hands the cell out again.
  virtual void prepareForReuse() {}

  void layoutSubviews() override;
  // " selected" and " highlighted" where set.
  std::string debugAttributes() const override;

 private:
  UITableViewCellStyle style_;
  std::optional<std::string> reuseIdentifier_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UILabel> textLabel_;
  std::shared_ptr<UILabel> detailTextLabel_;
  std::shared_ptr<UIImageView> imageView_;
  UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
  std::shared_ptr<UIView> accessoryView_;
  std::shared_ptr<UIView> backgroundView_;
  UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Default;
  bool selected_ = false;
  bool highlighted_ = false;
};
