#pragma once
// ZuFolderDocumentObjectDynamicTableViewCell: the configurable record row:
// one image, a column of three main labels after it and, at the trailing
// side, three rows of a label and a small view (a badge, a button or a
// coloured block), each slot filled from the record as its config item
// says. Slots no item names are hidden and collapse their gaps and sizes.
//
//   auto cell = std::make_shared<ZuFolderDocumentObjectDynamicTableViewCell>("TableViewCellIdentifier");
//   cell->setCellConfig(config);        // once, lays the slots out
//   cell->setFolderDocumentObject(record);   // per row shown
//
// Labels take each record's text; a badge goes with an empty value, and a
// picture chosen by value with a value the map does not name; other images
// are replaced only when the record gives a usable value.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"

class UIButton;
class UIImageView;
class UILabel;
class ZuFolderDocumentObject;

class ZuFolderDocumentObjectDynamicTableViewCell : public UITableViewCell {
 public:
  using ConfigItem = ZuFolderDocumentObjectDynamicTableViewCellConfigItem;

  explicit ZuFolderDocumentObjectDynamicTableViewCell(std::optional<std::string> reuseIdentifier);

  const std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig>& cellConfig() const { return cellConfig_; }
  void setCellConfig(std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> config);
  const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject() const { return folderDocumentObject_; }
  void setFolderDocumentObject(std::shared_ptr<ZuFolderDocumentObject> record);

  // The text of one slot for one record. A code with a format turns the
  // item's codes into that one code (the item is shared).
  static std::string getConfigItemValueWithConfigItemFolderDocumentObject(ConfigItem& configItem,
                                                                          const ZuFolderDocumentObject* record);
  // The value as the item type shows it: an amount, a short date and/or
  // time; texts that are not such values stay as they are.
  static std::string getConvertedDocumentPropertyValueWithConfigItemDocumentPropertyValue(
      const ConfigItem& configItem, const std::string& documentPropertyValue);

  // Apply an item to a slot, or hide the slot when given none.
  void setMainImageWithConfigItem(const ConfigItem* configItem);
  void setMainLabelTopWithConfigItem(const ConfigItem* configItem);
  void setMainLabelCenterWithConfigItem(const ConfigItem* configItem);
  void setMainLabelBottomWithConfigItem(const ConfigItem* configItem);
  void setSecondaryLabelTopWithConfigItem(const ConfigItem* configItem);
  void setSecondaryLabelCenterWithConfigItem(const ConfigItem* configItem);
  void setSecondaryLabelBottomWithConfigItem(const ConfigItem* configItem);
  void setSecondaryViewTopWithConfigItem(const ConfigItem* configItem);
  void setSecondaryViewCenterWithConfigItem(const ConfigItem* configItem);
  void setSecondaryViewBottomWithConfigItem(const ConfigItem* configItem);

  // The button of a secondary view calls its slot's callback with the record.
  void didSelectDynamicCellButton(UIButton& button);

  void layoutSubviews() override;
  // The outer insets around the tallest of the image and the two columns of
  // the slots in use, at the target's width.
  CGSize systemLayoutSizeFittingSize(CGSize targetSize) override;

  const std::shared_ptr<UIImageView>& mainImageView() const { return mainImageView_; }
  const std::shared_ptr<UILabel>& mainLabelTop() const { return mainLabels_[0]; }
  const std::shared_ptr<UILabel>& mainLabelCenter() const { return mainLabels_[1]; }
  const std::shared_ptr<UILabel>& mainLabelBottom() const { return mainLabels_[2]; }
  const std::shared_ptr<UILabel>& secondaryLabelTop() const { return secondaryLabels_[0]; }
  const std::shared_ptr<UILabel>& secondaryLabelCenter() const { return secondaryLabels_[1]; }
  const std::shared_ptr<UILabel>& secondaryLabelBottom() const { return secondaryLabels_[2]; }
  const std::shared_ptr<UIView>& secondaryViewTop() const { return secondaryViews_[0]; }
  const std::shared_ptr<UIView>& secondaryViewCenter() const { return secondaryViews_[1]; }
  const std::shared_ptr<UIView>& secondaryViewBottom() const { return secondaryViews_[2]; }
  // The outer view's insets: leading, top, trailing, bottom.
  UIEdgeInsets outerViewInsets() const { return outerInsets_; }
  CGSize mainImageViewSize() const { return mainImageSize_; }
  CGFloat mainLabelsLeading() const { return mainLabelsLeading_; }
  // Row 0 top, 1 centre, 2 bottom.
  CGFloat secondaryLabelLeading(int row) const { return secondaryLabelLeading_[row]; }
  CGFloat secondaryViewLeading(int row) const { return secondaryViewLeading_[row]; }
  CGSize secondaryViewSize(int row) const { return secondaryViewSize_[row]; }

 private:
  void commonInit();
  void applyToSlot(int slot, const ConfigItem* configItem);
  void setMainLabelWithConfigItem(int row, const ConfigItem* configItem);
  void setSecondaryLabelWithConfigItem(int row, const ConfigItem* configItem);
  void setSecondaryViewWithConfigItem(int row, const ConfigItem* configItem);
  void setImageWithConfigItemImageViewImageValue(const ConfigItem& configItem, UIImageView& imageView,
                                                 const std::string& imageValue);
  void setBadgeWithConfigItemParentViewValue(int row, const std::string& value);
  void setButtonWithConfigItemParentView(const ConfigItem& configItem, int row);

  std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> cellConfig_;
  std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject_;
  std::shared_ptr<UIView> outerView_;
  std::shared_ptr<UIImageView> mainImageView_;
  std::shared_ptr<UILabel> mainLabels_[3];
  std::shared_ptr<UILabel> secondaryLabels_[3];
  std::shared_ptr<UIView> secondaryViews_[3];
  UIEdgeInsets outerInsets_;
  CGSize mainImageSize_;
  CGFloat mainLabelsLeading_;
  CGFloat mainLabelBottomTop_;
  CGFloat secondaryLabelBottomTop_;
  CGFloat secondaryLabelBottomTopToView_;
  CGFloat secondaryLabelLeading_[3];
  CGFloat secondaryViewLeading_[3];
  CGSize secondaryViewSize_[3];
  // The slots' height at the last layout, without the outer insets.
  CGFloat contentHeight_ = 0;
};
