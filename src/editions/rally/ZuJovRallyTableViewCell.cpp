/*
 * Builds a rally row in code, fills it from a record and shows a coloured mark when the rally's
 * date is today. The constructor gives the views to their parents and keeps weak pointers, which
 * the getters lock on each use. Setting a record looks up its values, parses the date once for
 * both the date text and the mark, and then forces a layout. The mark's space stays reserved while
 * it is hidden, so the name keeps the same width either way.
 */
#include "editions/rally/ZuJovRallyTableViewCell.h"

#include <initializer_list>

#include "editions/rally/ZuJovRallyRowParts.h"
#include "editions/common/ZuEditionRowViews.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kRallyMargin = 15;
constexpr CGFloat kActiveWidth = 64;
constexpr CGFloat kActiveHeight = 20;
constexpr CGFloat kDateWidth = 90;

}  // namespace

ZuJovRallyTableViewCell::ZuJovRallyTableViewCell(std::optional<std::string> reuseIdentifier)
    : ZuRecordTableViewCell(std::move(reuseIdentifier)) {
  auto name = ZuEditionRowViews::labelWithSizeColorBold(17, KemColor::blackTextColor(), true);
  auto location = ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor());
  auto date = ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor());
  auto active = std::make_shared<UIView>();
  auto activeLabel = ZuEditionRowViews::labelWithSizeColorBold(12, UIColor::whiteColor(), true);
  auto provider = ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor());
  auto icon = ZuEditionRowViews::imageViewWithImageName("IconContactPersonDepartment");
  date->setTextAlignment(NSTextAlignment::Right);
  activeLabel->setTextAlignment(NSTextAlignment::Center);
  active->setBackgroundColor(UIColor::colorFromHex("4CAF50"));
  // Half the height, 10 of 20, makes the short ends of the mark fully round.
  active->layer()->setCornerRadius(kActiveHeight / 2);
  // The label is a child of the mark, not of the content view, so hiding the mark hides its text
  // too, and the mark is what keeps the label alive.
  active->addSubview(activeLabel);
  for (const std::shared_ptr<UIView>& view :
       std::initializer_list<std::shared_ptr<UIView>>{name, location, date, active, provider, icon}) {
    contentView()->addSubview(view);
  }
  rallyNameLabel_ = name;
  rallyLocationLabel_ = location;
  rallyDateLabel_ = date;
  rallyIsActiveView_ = active;
  rallyIsActiveLabel_ = activeLabel;
  rallyProviderLabel_ = provider;
  rallyProviderIconImageView_ = icon;
  setFrame({0, 0, 375, kRowHeight});
  // Called by hand because the row is built in code; it needs the icon member assigned above,
  // otherwise the tint is skipped.
  awakeFromNib();
}

void ZuJovRallyTableViewCell::awakeFromNib() {
  if (auto icon = rallyProviderIconImageView()) ZuJovRallyRowParts::tintProviderIcon(*icon);
}

void ZuJovRallyTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject) {
  // With a null record the map is empty and the labels are still rewritten, so nothing of the
  // previous record remains in a reused row.
  const auto values = folderDocumentObject ? ZuJovRallyRowParts::valuesOf(*folderDocumentObject)
                                           : std::map<std::string, std::string>{};
  const auto rallyDate = NSString::toDate(ZuJovRallyRowParts::valueOf(values, "RallyDate"));
  rallyNameLabel()->setText(ZuJovRallyRowParts::valueOf(values, "RallyName"));
  rallyLocationLabel()->setText(ZuJovRallyRowParts::valueOf(values, "RouteName"));
  rallyDateLabel()->setText(rallyDate ? ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(
                                            *rallyDate, ZuDateFormatter::Style::Short, ZuDateFormatter::Style::None)
                                      : "-");
  rallyProviderLabel()->setText(
      ZuJovRallyRowParts::providerText(ZuJovRallyRowParts::valueOf(values, "RallyProviderName")));
  rallyIsActiveLabel()->setText(ZuVapraSettings::localizedString("JovActive"));
  // The date is tested first, so an unreadable one is not dereferenced and counts as not today.
  // The current time comes from the main run loop's clock, and the mark is decided here, when the
  // record is set.
  const bool today =
      rallyDate && NSDate::daysBetweenDateAndDate(*rallyDate, NSRunLoop::mainRunLoop()->wallNow()) == 0;
  rallyIsActiveView()->setHidden(!today);
  setNeedsLayout();
  layoutIfNeeded();
}

void ZuJovRallyTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = bounds().size.width;
  const CGFloat right = width - kRallyMargin;
  rallyIsActiveView()->setFrame({right - kActiveWidth, kRallyMargin, kActiveWidth, kActiveHeight});
  // Relative to the mark, hence the zero origin.
  rallyIsActiveLabel()->setFrame({0, 0, kActiveWidth, kActiveHeight});
  // At a width of 375 the right edge is 360 and the mark starts at 296, so the name ends at 288, 8
  // points before it.
  const CGFloat textRight = right - kActiveWidth - 8;
  rallyNameLabel()->setFrame({kRallyMargin, kRallyMargin, textRight - kRallyMargin, 22});
  // On the second line the date takes 270 to 360 and the location 15 to 262, again with 8 points
  // between them.
  rallyLocationLabel()->setFrame({kRallyMargin, kRallyMargin + 26, right - kDateWidth - 8 - kRallyMargin, 18});
  rallyDateLabel()->setFrame({right - kDateWidth, kRallyMargin + 26, kDateWidth, 18});
  ZuJovRallyRowParts::layoutProviderLine(*rallyProviderIconImageView(), *rallyProviderLabel(), width,
                                         bounds().size.height);
}
