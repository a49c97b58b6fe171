/*
 * Shows a record in one of two forms chosen by its template type: six task labels, or a template
 * name with an optional count badge. setFolderDocumentObject picks the icon, clears the last
 * badge, switches label visibility, fills the texts and asks for a new layout. layoutSubviews then
 * reads that state back, namely which labels are hidden and the badge's leading space and width,
 * so these must be settled before layout runs.
 */
#include "editions/inspections/ZuInspectionTaskTableViewCell.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kIconSize = 30;

// Whether the text starts with a number, after leading blanks.
bool isNumber(const std::string& text) {
  // strtoll leaves end at start when it finds no digits, so "" and "many" fail, while " 7" and
  // "12a" pass. This tells a missing count from a real 0, which a plain conversion would not.
  const char* start = text.c_str();
  char* end = nullptr;
  std::strtoll(start, &end, 10);
  return end != start;
}

}  // namespace

// The image view and the badge container are not made by addLabel, so the body adds them to the
// content view itself. The badge container stays for the life of the row; only its content is
// replaced.
ZuInspectionTaskTableViewCell::ZuInspectionTaskTableViewCell()
    : inspectionTaskImageView_(std::make_shared<UIImageView>()),
      inspectionTaskNameLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      inspectionTaskCreateTimeLabel_(addLabel(13, KemColor::grayTextColor())),
      inspectionTaskDescriptionLabel_(addLabel(14, KemColor::grayTextColor())),
      inspectionTaskStateLabel_(addLabel(14, KemColor::grayTextColor())),
      inspectionItemLocationAndReferenceLabel_(addLabel(14, KemColor::grayTextColor())),
      inspectionItemBrandLabel_(addLabel(14, KemColor::grayTextColor())),
      inspectionItemTemplateNameLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      badgeView_(std::make_shared<UIView>()) {
  inspectionTaskImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  contentView()->addSubview(inspectionTaskImageView_);
  contentView()->addSubview(badgeView_);
}

std::string ZuInspectionTaskTableViewCell::stateText(std::int64_t state) {
  switch (state) {
    case 0:
      return "Wachtende";
    case 1:
      return "Actief";
    case 2:
      return "Voltooid";
    case 3:
      return "Geannuleerd";
    default:
      return "";
  }
}

// Hides the labels but leaves their texts, which is harmless because the task branch of
// setFolderDocumentObject rewrites all six before they are next seen. A label added to this list
// must also be added to the list there that shows them again.
void ZuInspectionTaskTableViewCell::hideDefaultInspectionTaskValues() {
  for (const auto& label : {inspectionTaskNameLabel_, inspectionTaskCreateTimeLabel_, inspectionTaskDescriptionLabel_,
                            inspectionTaskStateLabel_, inspectionItemLocationAndReferenceLabel_,
                            inspectionItemBrandLabel_}) {
    label->setHidden(true);
  }
}

void ZuInspectionTaskTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  const std::int64_t templateType = values.integer("InspectionTemplateType");
  const char* icon = "";
  // Doubles as the switch between the two forms: null means a task, otherwise it names the value
  // that holds the count.
  const char* countCode = nullptr;
  std::string name = values["InspectionItemCode"];
  switch (templateType) {
    case 0:
    case 3:
      icon = "icon-wrench";
      break;
    case 1:
      icon = "icon-checklist";
      countCode = "InspectionTemplateSampleSize";
      break;
    case 2:
      icon = "icon-addlist";
      countCode = "InspectionProjectItemCount";
      break;
    case 5:
      icon = "icon-checklist";
      name += " #" + values["InspectionProjectTaskNumber"];
      break;
    default:
      break;
  }
  // An empty name marks a type without an icon. The image must then be cleared, or a reused row
  // would keep the icon of its previous record.
  if (*icon) {
    inspectionTaskImageView_->setImageNamed(icon);
  } else {
    inspectionTaskImageView_->setImage(nullptr);
  }
  // A reused row shows this record's kind only.
  const auto shown = badgeView_->subviews();
  // The loop walks a copy of the list, because removing a view changes the container's own list
  // during the iteration.
  for (const auto& subview : shown) subview->removeFromSuperview();
  // Reset before showCount, which sets both only when it adds a badge; a count below 1 therefore
  // leaves no gap beside the name.
  badgeViewLeading_ = 0;
  badgeViewWidth_ = 0;
  if (countCode) {
    hideDefaultInspectionTaskValues();
    inspectionItemTemplateNameLabel_->setHidden(false);
    inspectionItemTemplateNameLabel_->setText(values["InspectionTemplateName"]);
    if (isNumber(values[countCode])) showCount(values.integer(countCode));
    setNeedsLayout();
    return;
  }
  inspectionItemTemplateNameLabel_->setHidden(true);
  for (const auto& label : {inspectionTaskNameLabel_, inspectionTaskCreateTimeLabel_, inspectionTaskDescriptionLabel_,
                            inspectionTaskStateLabel_, inspectionItemLocationAndReferenceLabel_,
                            inspectionItemBrandLabel_}) {
    label->setHidden(false);
  }
  inspectionTaskNameLabel_->setText(name);
  const auto created = NSString::toDateTime(values["InspectionProjectTaskCreateTime"]);
  using Style = ZuDateFormatter::Style;
  inspectionTaskCreateTimeLabel_->setText(
      created ? ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(*created, Style::Short, Style::Short) : "");
  inspectionTaskDescriptionLabel_->setText(values["InspectionTemplateName"]);
  // The fallback of 1 makes a task without a state read "Actief".
  inspectionTaskStateLabel_->setText(stateText(values.integer("InspectionProjectTaskState", 1)));
  inspectionItemLocationAndReferenceLabel_->setText(values["InspectionItemLocationCode"]);
  inspectionItemBrandLabel_->setText(values["InspectionItemReferenceLabel"]);
  setNeedsLayout();
}

// Adds a badge for a count of 1 or more and records its size for layoutSubviews. It does not
// remove an earlier badge, so the caller must have emptied the container first.
void ZuInspectionTaskTableViewCell::showCount(std::int64_t count) {
  if (count < 1) return;
  // The badge shows the configured maximum and "+" above it; a count past the
  // badge's range is past any maximum.
  const auto shown = static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
  auto badge = std::make_shared<ZuBadge>(shown);
  badge->setFrame({0, 0, badge->width(), badge->height()});
  badgeView_->addSubview(badge);
  badgeViewLeading_ = kBadgeLeading;
  badgeViewWidth_ = badge->width();
}

void ZuInspectionTaskTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  // 15 of margin, 30 of icon and 10 of gap put the text at 55.
  const CGFloat left = 15 + kIconSize + 10;
  inspectionTaskImageView_->setFrame({15, 12, kIconSize, kIconSize});
  // Three lines of the task's six values, so that they fit the row.
  lineUpShownViews({inspectionTaskNameLabel_, inspectionTaskCreateTimeLabel_}, left, 10, 22);
  lineUpShownViews({inspectionTaskDescriptionLabel_}, left, 36, 18);
  lineUpShownViews({inspectionTaskStateLabel_, inspectionItemLocationAndReferenceLabel_, inspectionItemBrandLabel_},
                   left, 58, 18);
  if (!inspectionItemTemplateNameLabel_->isHidden()) {
    // With a content width of 320 and a badge 30 wide, the name gets 320 - 55 - 15 - 15 - 30 =
    // 205. The badge then starts at 55 + 205 + 15 = 275 and ends at 305, leaving a right margin of
    // 15. The lower bound of 0 keeps a narrow row from giving a negative width.
    const CGFloat width = std::max<CGFloat>(
        0, contentView()->bounds().width() - left - 15 - badgeViewLeading_ - badgeViewWidth_);
    // Alone on the row: in its middle.
    const CGFloat top = std::max<CGFloat>(0, (contentView()->bounds().height() - 22) / 2);
    // The icon is 8 taller than the 22 high name, so starting 4 higher centres both on the same
    // line.
    inspectionTaskImageView_->setFrame({15, top - 4, kIconSize, kIconSize});
    inspectionItemTemplateNameLabel_->setFrame({left, top, width, 22});
    badgeView_->setFrame({left + width + badgeViewLeading_, top, badgeViewWidth_, 22});
  } else {
    badgeView_->setFrame({left, 12, 0, 0});
  }
}
