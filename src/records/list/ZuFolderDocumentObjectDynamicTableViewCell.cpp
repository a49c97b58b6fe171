/*
 * Builds a table row from ten numbered slots and fills it from a record. Setting a config applies
 * its items to their slots and collapses the slots left over; setting a record then works out each
 * item's value and writes it to that slot's label, image or badge. The config has to come first,
 * because a record set without one is stored but not shown. Both steps change texts, hidden flags,
 * gaps and sizes, which layoutSubviews later turns into frames and a content height.
 */
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "runtime/ZuNumberFormatter.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

using Item = ZuFolderDocumentObjectDynamicTableViewCellItem;
using ItemType = ZuFolderDocumentObjectDynamicTableViewCellItemType;

// The layout's own geometry, before any configuration.
constexpr CGFloat kDynamicCellInset = 15;
constexpr CGFloat kDynamicCellImageSide = 68;
constexpr CGFloat kDynamicCellGap = 15;
constexpr CGFloat kDynamicCellLineGap = 4;
constexpr CGFloat kDynamicCellSecondaryViewSide = 22;
// Slots 0 to 2 are the main labels, 3 the image, 4 to 6 the secondary labels and 7 to 9 the
// secondary views; code below relies on these numbers as well as on the enum names.
constexpr int kDynamicCellSlotCount = 10;

std::shared_ptr<UILabel> dynamicCellLabel(CGFloat fontSize, std::shared_ptr<UIColor> color) {
  auto label = std::make_shared<UILabel>();
  label->setFont(UIFont::systemFontOfSize(fontSize));
  label->setTextColor(std::move(color));
  return label;
}

// An item without a colour or font leaves the label's present one in place.
void applyLabelLook(UILabel& label, const ZuFolderDocumentObjectDynamicTableViewCellConfigItem& item) {
  label.setHidden(false);
  if (item.foregroundColor) label.setTextColor(item.foregroundColor);
  if (item.font) label.setFont(item.font);
  // Clamped before the cast, as a negative count would turn into a huge unsigned one.
  if (item.numberOfLines != 1) label.setNumberOfLines(static_cast<std::size_t>(std::max<std::int64_t>(0, item.numberOfLines)));
}

// The text goes along with the visibility, so a slot shown again later does not come back with an
// old record's text.
void hideLabel(UILabel& label) {
  label.setHidden(true);
  label.setText("");
}

// A hidden or empty label counts as 0 high, so layoutSubviews gives it no room and, in the bottom
// row, no gap above it. The 10000 is just a roomy upper bound that leaves the width as the real
// limit.
CGFloat labelHeight(const UILabel& label, CGFloat width) {
  if (label.isHidden() || label.text().empty()) return 0;
  return label.sizeThatFits({std::max<CGFloat>(0, width), 10000}).height;
}

}  // namespace

ZuFolderDocumentObjectDynamicTableViewCell::ZuFolderDocumentObjectDynamicTableViewCell(
    std::optional<std::string> reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
  commonInit();
}

// Creates the subviews once, so the setters can use them without null checks, and gives the gaps
// and sizes their defaults. The header gives most of these fields no initial value, so this must
// run before any setter or layout.
void ZuFolderDocumentObjectDynamicTableViewCell::commonInit() {
  contentView()->setAutoresizingMask(contentView()->autoresizingMask() | UIViewAutoresizingFlexibleHeight);
  outerInsets_ = {kDynamicCellInset, kDynamicCellInset, kDynamicCellInset, kDynamicCellInset};
  mainImageSize_ = {kDynamicCellImageSide, kDynamicCellImageSide};
  mainLabelsLeading_ = kDynamicCellGap;
  mainLabelBottomTop_ = kDynamicCellLineGap;
  secondaryLabelBottomTop_ = kDynamicCellLineGap;
  secondaryLabelBottomTopToView_ = kDynamicCellLineGap;
  outerView_ = std::make_shared<UIView>();
  mainImageView_ = std::make_shared<UIImageView>();
  // Clipping keeps a picture inside its frame and lets a corner radius cut it.
  mainImageView_->setClipsToBounds(true);
  outerView_->addSubview(mainImageView_);
  for (int row = 0; row < 3; ++row) {
    mainLabels_[row] = dynamicCellLabel(row == 0 ? 17 : 15, row == 0 ? KemColor::blackTextColor() : KemColor::darkGrayTextColor());
    secondaryLabels_[row] = dynamicCellLabel(15, KemColor::darkGrayTextColor());
    secondaryViews_[row] = std::make_shared<UIView>();
    secondaryLabelLeading_[row] = kDynamicCellGap;
    secondaryViewLeading_[row] = kDynamicCellGap;
    secondaryViewSize_[row] = {kDynamicCellSecondaryViewSide, kDynamicCellSecondaryViewSide};
    outerView_->addSubview(mainLabels_[row]);
    outerView_->addSubview(secondaryLabels_[row]);
    outerView_->addSubview(secondaryViews_[row]);
  }
  contentView()->addSubview(outerView_);
}

// A null config is allowed and hides every slot.
void ZuFolderDocumentObjectDynamicTableViewCell::setCellConfig(
    std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> config) {
  cellConfig_ = std::move(config);
  bool used[kDynamicCellSlotCount] = {};
  if (cellConfig_) {
    for (const auto& item : cellConfig_->configItems) {
      // A null item becomes -1 and is skipped like any number outside 0 to 9, which would index
      // past the end of the used array.
      const int slot = item ? static_cast<int>(item->item) : -1;
      if (slot < 0 || slot >= kDynamicCellSlotCount) continue;
      applyToSlot(slot, item.get());
      used[slot] = true;
    }
    const CGPoint margin = cellConfig_->margin;
    // The insets are in the order top, left, bottom, right, so a margin of {10, 4} becomes {4, 10,
    // 4, 10}. One non-zero part is enough to replace all four: {10, 0} gives top and bottom insets
    // of 0.
    if (margin.x != 0 || margin.y != 0) outerInsets_ = {margin.y, margin.x, margin.y, margin.x};
  }
  // The unnamed slots collapse, image first, then row by row.
  for (const int slot : {3, 0, 1, 2, 4, 7, 5, 8, 6, 9}) {
    if (!used[slot]) applyToSlot(slot, nullptr);
  }
  setNeedsLayout();
}

// Goes through the public setters, so a whole config and a single slot set by hand take the same
// path. A number outside the enum matches no case and does nothing.
void ZuFolderDocumentObjectDynamicTableViewCell::applyToSlot(int slot, const ConfigItem* configItem) {
  switch (static_cast<Item>(slot)) {
    case Item::MainLabelTop: return setMainLabelTopWithConfigItem(configItem);
    case Item::MainLabelCenter: return setMainLabelCenterWithConfigItem(configItem);
    case Item::MainLabelBottom: return setMainLabelBottomWithConfigItem(configItem);
    case Item::MainImage: return setMainImageWithConfigItem(configItem);
    case Item::SecondaryLabelTop: return setSecondaryLabelTopWithConfigItem(configItem);
    case Item::SecondaryLabelCenter: return setSecondaryLabelCenterWithConfigItem(configItem);
    case Item::SecondaryLabelBottom: return setSecondaryLabelBottomWithConfigItem(configItem);
    case Item::SecondaryViewTop: return setSecondaryViewTopWithConfigItem(configItem);
    case Item::SecondaryViewCenter: return setSecondaryViewCenterWithConfigItem(configItem);
    case Item::SecondaryViewBottom: return setSecondaryViewBottomWithConfigItem(configItem);
  }
}

void ZuFolderDocumentObjectDynamicTableViewCell::setMainImageWithConfigItem(const ConfigItem* configItem) {
  if (!configItem) {
    mainImageView_->setHidden(true);
    // The main labels start at the image width plus this gap, so clearing both moves them to the
    // outer view's left edge, and the image no longer adds to the content height.
    mainLabelsLeading_ = 0;
    mainImageSize_ = CGSizeZero;
    return;
  }
  mainImageView_->setHidden(false);
  // A zero size means the item asks for none, and the present size stays.
  if (configItem->itemSize != CGSizeZero) mainImageSize_ = configItem->itemSize;
  if (configItem->cornerRadius > 0) mainImageView_->layer()->setCornerRadius(configItem->cornerRadius);
  // A mode of 1 leaves the view's content mode alone; other numbers are cast directly, so they
  // must be valid UIViewContentMode values.
  if (configItem->imageContentMode != 1) {
    mainImageView_->setContentMode(static_cast<UIViewContentMode>(configItem->imageContentMode));
  }
  // The placeholder is set only when an image of that name is found; otherwise the view keeps what
  // it has.
  if (configItem->defaultValue && !configItem->defaultValue->empty() && UIImage::imageNamed(*configItem->defaultValue)) {
    mainImageView_->setImageNamed(*configItem->defaultValue);
  }
}

void ZuFolderDocumentObjectDynamicTableViewCell::setMainLabelWithConfigItem(int row, const ConfigItem* configItem) {
  if (!configItem) {
    hideLabel(*mainLabels_[row]);
    // This one gap lies above the bottom label and is shared by the centre and bottom rows: when
    // either is missing, the bottom label closes up to what is above it.
    if (row > 0) mainLabelBottomTop_ = 0;
    return;
  }
  applyLabelLook(*mainLabels_[row], *configItem);
}

void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryLabelWithConfigItem(int row,
                                                                                 const ConfigItem* configItem) {
  if (!configItem) {
    hideLabel(*secondaryLabels_[row]);
    // With this gap gone and a hidden label measured as 0 wide, the row is only as wide as its
    // view and the gap before that.
    secondaryLabelLeading_[row] = 0;
    if (row > 0) secondaryLabelBottomTop_ = secondaryLabelBottomTopToView_ = 0;
    return;
  }
  // Set again because an earlier config may have collapsed this row.
  secondaryLabelLeading_[row] = kDynamicCellGap;
  applyLabelLook(*secondaryLabels_[row], *configItem);
}

// How much is done here depends on the item type: a button is built completely, a badge only gets
// its place and is made per record, and other types show as a block in the item's background
// colour.
void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryViewWithConfigItem(int row,
                                                                                const ConfigItem* configItem) {
  auto& view = *secondaryViews_[row];
  if (!configItem) {
    view.setHidden(true);
    secondaryViewLeading_[row] = 0;
    // The height can stay, since layoutSubviews takes both sides of a hidden view as 0.
    secondaryViewSize_[row].width = 0;
    return;
  }
  view.setHidden(false);
  secondaryViewLeading_[row] = kDynamicCellGap;
  if (configItem->itemSize != CGSizeZero) secondaryViewSize_[row] = configItem->itemSize;
  // Starts from clear, so the colour of an earlier block does not show behind a button or badge.
  view.setBackgroundColor(UIColor::clearColor());
  if (configItem->itemType == ItemType::Button) setButtonWithConfigItemParentView(*configItem, row);
  if (configItem->itemType != ItemType::Badge && configItem->itemType != ItemType::Button &&
      configItem->backgroundColor) {
    view.setBackgroundColor(configItem->backgroundColor);
  }
}

// These nine forwarders only fix the row, giving applyToSlot one setter per slot.
void ZuFolderDocumentObjectDynamicTableViewCell::setMainLabelTopWithConfigItem(const ConfigItem* c) { setMainLabelWithConfigItem(0, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setMainLabelCenterWithConfigItem(const ConfigItem* c) { setMainLabelWithConfigItem(1, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setMainLabelBottomWithConfigItem(const ConfigItem* c) { setMainLabelWithConfigItem(2, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryLabelTopWithConfigItem(const ConfigItem* c) { setSecondaryLabelWithConfigItem(0, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryLabelCenterWithConfigItem(const ConfigItem* c) { setSecondaryLabelWithConfigItem(1, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryLabelBottomWithConfigItem(const ConfigItem* c) { setSecondaryLabelWithConfigItem(2, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryViewTopWithConfigItem(const ConfigItem* c) { setSecondaryViewWithConfigItem(0, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryViewCenterWithConfigItem(const ConfigItem* c) { setSecondaryViewWithConfigItem(1, c); }
void ZuFolderDocumentObjectDynamicTableViewCell::setSecondaryViewBottomWithConfigItem(const ConfigItem* c) { setSecondaryViewWithConfigItem(2, c); }

void ZuFolderDocumentObjectDynamicTableViewCell::setFolderDocumentObject(std::shared_ptr<ZuFolderDocumentObject> record) {
  // Kept even without a config, and later handed to the button callbacks.
  folderDocumentObject_ = std::move(record);
  if (!cellConfig_) return;
  for (const auto& item : cellConfig_->configItems) {
    if (!item) continue;
    const std::string value = getConfigItemValueWithConfigItemFolderDocumentObject(*item, folderDocumentObject_.get());
    const int slot = static_cast<int>(item->item);
    if (slot >= 0 && slot <= 2) {
      mainLabels_[slot]->setText(value);
    } else if (slot >= 4 && slot <= 6) {
      // Subtracting the group's first slot gives the row: slot 6 is label 6 - 4 = 2, the bottom
      // one.
      secondaryLabels_[slot - 4]->setText(value);
    } else if (slot == 3) {
      setImageWithConfigItemImageViewImageValue(*item, *mainImageView_, value);
    } else if (slot >= 7 && slot <= 9 && item->itemType == ItemType::Badge) {
      // Among the secondary views only a badge depends on the record; buttons and colour blocks
      // were finished when the config was set.
      setBadgeWithConfigItemParentViewValue(slot - 7, value);
    }
  }
  setNeedsLayout();
}

// Passes the formatter two conversions: one by item type, and one that looks a value up in the
// item's names and returns it unchanged when there is no map or no entry. Both lambdas hold
// references into the item, so they are valid only while it lives.
std::string ZuFolderDocumentObjectDynamicTableViewCell::getConfigItemValueWithConfigItemFolderDocumentObject(
    ConfigItem& configItem, const ZuFolderDocumentObject* record) {
  const auto& names = configItem.documentPropertyEnumValues;
  return ZuFolderDocumentObjectDisplayFormat::valueWithCodeFormatCodesRecordConvertMap(
      configItem.documentPropertyCode, configItem.documentPropertyValueFormat, configItem.documentPropertyCodes, record,
      [&configItem](const std::string& value) {
        return getConvertedDocumentPropertyValueWithConfigItemDocumentPropertyValue(configItem, value);
      },
      [&names](const std::string& value) {
        if (!names) return value;
        auto named = names->find(value);
        return named == names->end() ? value : named->second;
      });
}

std::string ZuFolderDocumentObjectDynamicTableViewCell::getConvertedDocumentPropertyValueWithConfigItemDocumentPropertyValue(
    const ConfigItem& configItem, const std::string& documentPropertyValue) {
  using DateForm = ZuFolderDocumentObjectDisplayFormat::DateForm;
  switch (configItem.itemType) {
    case ItemType::Currency:
      // strtof reads the number at the start of the text and ignores what follows, so "12 pieces"
      // is formatted as 12.
      return ZuNumberFormatter::localizedCurrencyStringFromNumber(std::strtof(documentPropertyValue.c_str(), nullptr));
    case ItemType::DateTime:
      return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(DateForm::DateTime, documentPropertyValue);
    case ItemType::Date:
      return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(DateForm::Date, documentPropertyValue);
    case ItemType::Time:
      return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(DateForm::Time, documentPropertyValue);
    // Types without a conversion, Badge and Button among them, show the value as it is.
    default:
      return documentPropertyValue;
  }
}

// A picture named by the item's map wins; otherwise the value goes to the image loader. The image
// view must be owned by a shared_ptr, because shared_from_this is called on it.
void ZuFolderDocumentObjectDynamicTableViewCell::setImageWithConfigItemImageViewImageValue(
    const ConfigItem& configItem, UIImageView& imageView, const std::string& imageValue) {
  const auto& names = configItem.documentPropertyValueImageNames;
  if (names) {
    auto it = names->find(imageValue);
    // An entry with an empty name, or a name no image is found for, counts as no entry and falls
    // through to the load below.
    if (it != names->end() && !it->second.empty() && UIImage::imageNamed(it->second)) {
      // A load begun for the previous record could finish later and overwrite the named image, so
      // it is cancelled first.
      ZuImageLoader::cancelImageLoadOfImageView(imageView);
      imageView.setImageNamed(it->second);
      return;
    }
  }
  // A reused cell shows this record's picture or the placeholder, never the
  // one of the record it showed before; a value the map does not name
  // shows no picture.
  ZuFolderDocumentObjectDisplayFormat::loadBinaryValueImageIntoImageView(
      imageValue, configItem.documentPropertyCode.value_or(""),
      std::static_pointer_cast<UIImageView>(imageView.shared_from_this()),
      names ? "" : configItem.defaultValue.value_or(""));
}

void ZuFolderDocumentObjectDynamicTableViewCell::setBadgeWithConfigItemParentViewValue(int row,
                                                                                       const std::string& value) {
  // The loops below take the last subview until none is left instead of iterating, as each removal
  // changes the list.
  auto& view = *secondaryViews_[row];
  if (value.empty()) {
    // No badge without a value, also in a reused cell that showed one.
    while (!view.subviews().empty()) view.subviews().back()->removeFromSuperview();
    // Takes the badge out of the column width, leaving the main labels more room. The view is not
    // hidden, so the next record's value can fill it again.
    secondaryViewSize_[row].width = 0;
    setNeedsLayout();
    return;
  }
  auto badge = std::make_shared<ZuBadge>(value);
  while (!view.subviews().empty()) view.subviews().back()->removeFromSuperview();
  view.addSubview(badge);
  // The slot takes the badge's own size in place of the item's, so the column follows each new
  // badge.
  secondaryViewSize_[row] = badge->frame().size;
  setNeedsLayout();
}

void ZuFolderDocumentObjectDynamicTableViewCell::setButtonWithConfigItemParentView(const ConfigItem& configItem,
                                                                                   int row) {
  auto button = UIButton::buttonWithType(UIButtonType::Custom);
  // The tag is the slot number, by which a tap finds its item: row 1 gives 8, the centre view.
  button->setTag(row + 7);
  if (configItem.backgroundColor) button->setBackgroundColor(configItem.backgroundColor);
  if (configItem.foregroundColor) {
    button->setTitleColorForState(configItem.foregroundColor, UIControlStateNormal);
    // The tint also colours the button's image, which is set in template mode below and so loses
    // its own colours.
    button->setTintColor(configItem.foregroundColor);
  }
  if (configItem.buttonName && !configItem.buttonName->empty()) {
    button->setTitleForState(*configItem.buttonName, UIControlStateNormal);
  }
  // shared_from_this needs a cell already owned by a shared_ptr, so a button with a callback
  // cannot be set up from the constructor.
  if (configItem.onDidSelectDynamicCellButton) {
    button->addTargetActionForControlEvents(
        std::static_pointer_cast<ZuFolderDocumentObjectDynamicTableViewCell>(shared_from_this()),
        &ZuFolderDocumentObjectDynamicTableViewCell::didSelectDynamicCellButton, UIControlEventTouchUpInside);
  }
  if (configItem.buttonImageName && !configItem.buttonImageName->empty() &&
      UIImage::imageNamed(*configItem.buttonImageName)) {
    button->setImageNamedForState(*configItem.buttonImageName, UIControlStateNormal, UIImageRenderingMode::AlwaysTemplate);
  }
  if (configItem.cornerRadius > 0) button->layer()->setCornerRadius(configItem.cornerRadius);
  // Old content goes first, so applying another config does not stack buttons on each other.
  auto& view = *secondaryViews_[row];
  while (!view.subviews().empty()) view.subviews().back()->removeFromSuperview();
  view.addSubview(button);
}

// Reads the config and the record at the time of the tap, so a reused cell passes on the record it
// shows now, not the one it had when the button was made. That record is null until one has been
// set.
void ZuFolderDocumentObjectDynamicTableViewCell::didSelectDynamicCellButton(UIButton& button) {
  if (!cellConfig_) return;
  for (const auto& item : cellConfig_->configItems) {
    if (!item || static_cast<std::int64_t>(item->item) != button.tag()) continue;
    if (item->onDidSelectDynamicCellButton) item->onDidSelectDynamicCellButton(folderDocumentObject_);
    return;
  }
}

// Works from the trailing side inwards: it measures and places the secondary rows, then fits the
// main labels into what is left. The order matters, because a main label's width depends on the
// tops and bottoms of the rows beside it.
void ZuFolderDocumentObjectDynamicTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect content = contentView()->bounds();
  const CGRect outer{outerInsets_.left, outerInsets_.top,
                     std::max<CGFloat>(0, content.width() - outerInsets_.left - outerInsets_.right),
                     std::max<CGFloat>(0, content.height() - outerInsets_.top - outerInsets_.bottom)};
  outerView_->setFrame(outer);
  mainImageView_->setFrame({0, 0, mainImageSize_.width, mainImageSize_.height});
  // The trailing column: each row a label and a view, as wide as its widest row.
  CGFloat columnWidth = 0;
  CGFloat labelWidths[3];
  CGFloat rowWidths[3];
  for (int row = 0; row < 3; ++row) {
    const auto& label = *secondaryLabels_[row];
    // Measured against half the outer width, so a long trailing text does not claim the whole row.
    labelWidths[row] = label.isHidden() ? 0 : label.sizeThatFits({outer.width() / 2, 10000}).width;
    const CGFloat viewWidth = secondaryViews_[row]->isHidden() ? 0 : secondaryViewSize_[row].width;
    // A label 60 wide with a view 22 wide and both gaps of 15 makes a row of 15 + 60 + 15 + 22 =
    // 112.
    rowWidths[row] = secondaryLabelLeading_[row] + labelWidths[row] + secondaryViewLeading_[row] + viewWidth;
    columnWidth = std::max(columnWidth, rowWidths[row]);
  }
  CGFloat rowTops[3];
  CGFloat rowBottoms[3];
  CGFloat y = 0;
  for (int row = 0; row < 3; ++row) {
    const CGFloat viewWidth = secondaryViews_[row]->isHidden() ? 0 : secondaryViewSize_[row].width;
    const CGFloat viewHeight = secondaryViews_[row]->isHidden() ? 0 : secondaryViewSize_[row].height;
    const CGFloat height = std::max(labelHeight(*secondaryLabels_[row], labelWidths[row]), viewHeight);
    // Only the bottom row has a gap above it, and only when it has some height; the upper two
    // touch.
    if (row == 2 && height > 0) y += secondaryLabelBottomTop_;
    // Rows are aligned to the trailing edge. In an outer width of 345, a view of 22 starts at 323,
    // and a label of 60 with a gap of 15 starts at 323 - 15 - 60 = 248.
    const CGFloat viewX = outer.width() - viewWidth;
    const CGFloat labelX = viewX - secondaryViewLeading_[row] - labelWidths[row];
    secondaryLabels_[row]->setFrame({labelX, y, labelWidths[row], height});
    // The view is centred in its row: 22 high in a row of 30, it sits 4 below the row's top.
    secondaryViews_[row]->setFrame({viewX, y + (height - viewHeight) / 2, viewWidth, viewHeight});
    for (const auto& inner : secondaryViews_[row]->subviews()) inner->setFrame({0, 0, viewWidth, viewHeight});
    rowTops[row] = y;
    y += height;
    rowBottoms[row] = y;
  }
  const CGFloat secondaryHeight = y;
  // A main label reaches up to the trailing rows it lies beside, so a row
  // whose trailing text is short leaves its main text the room.
  const CGFloat labelsX = mainImageSize_.width + mainLabelsLeading_;
  // The narrowest case, beside the widest trailing row. With an outer width of 345, a column of
  // 112 and labels starting at 68 + 15 = 83, it is 345 - 112 - 83 = 150.
  const CGFloat labelsWidth = std::max<CGFloat>(0, outer.width() - columnWidth - labelsX);
  y = 0;
  for (int row = 0; row < 3; ++row) {
    // A first height at the narrowest width, used to find the trailing rows this label may lie
    // beside.
    CGFloat height = labelHeight(*mainLabels_[row], labelsWidth);
    if (row == 2 && height > 0) y += mainLabelBottomTop_;
    CGFloat beside = 0;
    for (int other = 0; other < 3; ++other) {
      // Both comparisons are strict, so a row that merely touches the label does not narrow it: a
      // label from 0 to 20 ignores a row that starts at 20.
      if (rowTops[other] < y + height && rowBottoms[other] > y) beside = std::max(beside, rowWidths[other]);
    }
    // Only the widest row actually alongside counts. If that row is 60 wide, the label from the
    // example above gets 345 - 60 - 83 = 202 instead of 150.
    const CGFloat width = height > 0 ? std::max<CGFloat>(0, outer.width() - beside - labelsX) : labelsWidth;
    // Measured again, since the wider label may need fewer lines and the next label starts right
    // below it.
    height = labelHeight(*mainLabels_[row], width);
    mainLabels_[row]->setFrame({labelsX, y, width, height});
    y += height;
  }
  contentHeight_ = std::max({mainImageSize_.height, y, secondaryHeight});
}

// The new width has to be in the frame before the layout runs, as the texts wrap to it. The
// target's height is ignored, and the cell keeps the new width afterwards. With default insets and
// only a 68 high image in use, the height is 15 + 68 + 15 = 98.
CGSize ZuFolderDocumentObjectDynamicTableViewCell::systemLayoutSizeFittingSize(CGSize targetSize) {
  setFrame({frame().origin, {targetSize.width, frame().height()}});
  layoutSubviews();
  return {targetSize.width, outerInsets_.top + contentHeight_ + outerInsets_.bottom};
}
