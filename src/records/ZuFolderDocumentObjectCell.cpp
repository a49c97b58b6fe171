/*
 * Shows a record as two labels, a title above a description, placed by fixed offsets inside the
 * cell. The two text setters create their label on first use and later change the same one; the
 * constructor calls both, so the labels exist from then on. setFolderDocumentObject picks the
 * texts and goes through the same setters. The cell's height follows from where the description
 * label ends.
 */
#include "records/ZuFolderDocumentObjectCell.h"

#include <algorithm>
#include <utility>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"

namespace {

constexpr CGFloat kCellInset = 15;
constexpr CGFloat kTitleTop = 15;
constexpr CGFloat kTitleHeight = 24;
// Directly under the title: 15 + 24 = 39.
constexpr CGFloat kDescriptionTop = 39;
constexpr CGFloat kDescriptionHeight = 23;
// The room kept beside an accessory.
constexpr CGFloat kAccessoryGapPad = 20;
constexpr CGFloat kAccessoryGapPhone = 15;

std::shared_ptr<UILabel> recordCellLabel(CGRect frame, const char* font, CGFloat size, std::int64_t lines) {
  auto label = std::make_shared<UILabel>(frame);
  label->setTextColor(UIColor::colorFromHex("404040"));
  label->setFont(UIFont::fontWithNameSize(font, size));
  label->setNumberOfLines(lines);
  return label;
}

}  // namespace

ZuFolderDocumentObjectCell::ZuFolderDocumentObjectCell(const std::optional<std::string>& title,
                                                       const std::optional<std::string>& description,
                                                       std::optional<std::string> reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
  setCellTitle(title);
  setCellDescription(description);
}

CGFloat ZuFolderDocumentObjectCell::labelWidth() const { return bounds().width() - 2 * kCellInset; }

void ZuFolderDocumentObjectCell::setCellTitle(const std::optional<std::string>& title) {
  cellTitle_ = title;
  // The frame is given only when the label is made; a later title changes just the text.
  if (!titleLabel_) {
    titleLabel_ = recordCellLabel({kCellInset, kTitleTop, labelWidth(), kTitleHeight}, "HelveticaNeue-Medium", 18, 1);
    addSubview(titleLabel_);
  }
  titleLabel_->setText(title.value_or(""));
}

void ZuFolderDocumentObjectCell::setCellDescription(const std::optional<std::string>& description) {
  cellDescription_ = description;
  if (!descriptionLabel_) {
    descriptionLabel_ = recordCellLabel({kCellInset, kDescriptionTop, labelWidth(), kDescriptionHeight},
                                        "HelveticaNeue-Light", 17, 2);
    addSubview(descriptionLabel_);
  }
  descriptionLabel_->setText(description.value_or(""));
  // sizeToFit finds the height for one or two lines but also fits the width to the text, so the
  // width is put back next.
  descriptionLabel_->sizeToFit();
  descriptionLabel_->setWidth(labelWidth());
}

void ZuFolderDocumentObjectCell::setAccessoryView(std::shared_ptr<UIView> view) {
  const CGFloat gap = UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad ? kAccessoryGapPad : kAccessoryGapPhone;
  // Worked out from the cell's width, not the labels' present one, so repeated calls do not narrow
  // them further. On a phone, a 320-point cell with a 20-point accessory leaves 290 - 20 - 15 =
  // 255.
  const CGFloat width = labelWidth() - (view ? view->frame().width() : 0) - gap;
  for (const auto& label : {titleLabel_, descriptionLabel_}) {
    if (label) label->setWidth(width);
  }
  // Last, because the pointer is moved away here and its width was needed above.
  UITableViewCell::setAccessoryView(std::move(view));
}

CGSize ZuFolderDocumentObjectCell::systemLayoutSizeFittingSize(CGSize targetSize) {
  const CGFloat description = descriptionLabel_ ? descriptionLabel_->frame().maxY() : 0;
  // At least 39 + 23 + 15 = 77 points; a description 44 high gives 39 + 44 + 15 = 98.
  return {targetSize.width, std::max(description, kDescriptionTop + kDescriptionHeight) + kTitleTop};
}

void ZuFolderDocumentObjectCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  std::vector<std::string> texts;
  if (record) {
    for (const auto& value : record->documentPropertyValues()) {
      if (value && value->documentPropertyValue() && !value->documentPropertyValue()->empty()) {
        texts.push_back(*value->documentPropertyValue());
      }
      if (texts.size() == 2) break;
    }
  }
  // Missing texts are set as "", so a reused cell, or one given no record, drops what it showed
  // before.
  setCellTitle(texts.size() > 0 ? texts[0] : "");
  setCellDescription(texts.size() > 1 ? texts[1] : "");
}
