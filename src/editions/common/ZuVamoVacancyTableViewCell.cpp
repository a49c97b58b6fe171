/*
 * Shows one vacancy as a row whose parts are placed by computed frames. The constructor makes the
 * subviews once; setDocument then fills in texts, colours and markers and asks for layout. The
 * bar's width, the corner's inset and the corner's hidden state are the link between the two
 * steps: setDocument decides them and layoutSubviews turns them into frames. The bar depends on
 * whether the vacancy counts as opened, the corner on that and on expiry.
 */
#include "editions/common/ZuVamoVacancyTableViewCell.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "documents/ZuDocument.h"
#include "editions/common/ZuEditionRowViews.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "runtime/NSDate.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kVacancyMargin = 15;
constexpr CGFloat kVacancyIconSize = 14;
constexpr CGFloat kVacancyIconGap = 6;
constexpr CGFloat kVacancyArrowWidth = 8;
constexpr CGFloat kVacancyArrowHeight = 14;
constexpr CGFloat kVacancyCornerHeight = 24;

// An empty value counts as missing, so a location of "" gives "-" just as an absent one does.
std::string valueOr(const std::map<std::string, std::string>& values, const std::string& code,
                    const std::string& absent) {
  auto found = values.find(code);
  return found == values.end() || found->second.empty() ? absent : found->second;
}

// Passes a null colour on as null, so callers need not test theirs first.
std::shared_ptr<UIColor> faded(const std::shared_ptr<UIColor>& color) {
  return color ? color->colorWithAlphaComponent(ZuVamoVacancyTableViewCell::kExpiredAlpha) : nullptr;
}

// Whether the vacancy counts as opened: always unless the bundle asks for
// new-version markers.
bool isOpened(const ZuDocument& document) {
  // Looked up on each call, so a row filled after the key has changed follows the new value.
  auto indicator = NSBundle::mainBundle()->objectForInfoDictionaryKey("ContentNewVersionIndicator");
  if (!indicator || !ZuVapraSettings::boolValueOf(*indicator)) return true;
  return document.documentUserOpened();
}

}  // namespace

ZuVamoVacancyTableViewCell::ZuVamoVacancyTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "ZuVamoVacancyTableViewCell"),
      unreadView_(std::make_shared<UIView>()),
      unreadCornerView_(std::make_shared<UIView>()),
      unreadCornerLabel_(ZuEditionRowViews::labelWithSizeColorBold(12, UIColor::whiteColor(), true)),
      dividerView_(std::make_shared<UIView>()),
      arrowIconImageView_(ZuEditionRowViews::imageViewWithImageName("IconDocumentListArrow")),
      vacancyHourImageView_(ZuEditionRowViews::imageViewWithImageName("IconVacancyHours")),
      vacancyLocationImageView_(ZuEditionRowViews::imageViewWithImageName("IconVacancyLocation")),
      vacancyDateImageView_(ZuEditionRowViews::imageViewWithImageName("IconVacancyDate")),
      vacancyTitleLabel_(ZuEditionRowViews::labelWithSizeColorBold(17, KemColor::blackTextColor(), true)),
      vacancyDateLabel_(ZuEditionRowViews::labelWithSizeColorBold(13, KemColor::grayTextColor())),
      vacancyDescriptionLabel_(ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor())),
      vacancyHourCountLabel_(ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::blackTextColor())),
      vacancyLocationLabel_(ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::blackTextColor())) {
  vacancyDescriptionLabel_->setNumberOfLines(2);
  // The label is a child of the corner view, so its frame is counted from the corner's left edge,
  // not the row's.
  unreadCornerView_->addSubview(unreadCornerLabel_);
  // The element type is spelled out because the list mixes pointers to plain views, labels and
  // image views. The corner and the divider come last and so lie above the texts and icons.
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           unreadView_, vacancyTitleLabel_, vacancyDateImageView_, vacancyDateLabel_, vacancyDescriptionLabel_,
           vacancyHourImageView_, vacancyHourCountLabel_, vacancyLocationImageView_, vacancyLocationLabel_,
           arrowIconImageView_, unreadCornerView_, dividerView_}) {
    contentView()->addSubview(view);
  }
  // A starting size, so that a row laid out before a table has sized it already has a width to
  // work from.
  setFrame({0, 0, 375, kRowHeight});
}

void ZuVamoVacancyTableViewCell::setDocument(std::shared_ptr<ZuDocument> document) {
  document_ = std::move(document);
  // Null is stored as well, but the texts, colours and markers then stay as they were.
  if (!document_) return;
  const auto values = document_->getOutputPropertiesAsDictionary();
  const bool expired = document_->documentIsExpired();
  colour(expired);
  vacancyTitleLabel_->setText(valueOr(values, "VacatureTitel", ""));
  vacancyDescriptionLabel_->setText(valueOr(values, "VacatureOmschrijving", ""));
  vacancyHourCountLabel_->setText(valueOr(values, "VacatureUrenPerWeek", ""));
  vacancyLocationLabel_->setText(valueOr(values, "VacatureLocatie", "-"));
  const auto published = document_->documentVersionPublishTime();
  vacancyDateLabel_->setText(published ? NSDate::toDutchDateTimeWithFullMonth(*published) : "");

  const bool opened = isOpened(*document_);
  unreadView_->setHidden(opened);
  // The width also moves the texts: they start at 0 + 15 = 15 in an opened row and at 8 + 15 = 23
  // in a new one.
  unreadViewWidth_ = opened ? 0 : kUnreadViewWidth;
  // Only an opened vacancy that has not expired goes without the corner. An expired one keeps it
  // even when opened, and then has no bar.
  const bool cornerHidden = opened && !expired;
  unreadCornerView_->setHidden(cornerHidden);
  unreadCornerInset_ = cornerHidden ? 0 : kUnreadCornerInset;
  // Expiry is tested first, so an expired vacancy never opened reads "Expired", not "New", though
  // it still has its bar.
  unreadCornerLabel_->setText(expired   ? ZuVapraSettings::localizedString("Expired")
                              : !opened ? ZuVapraSettings::localizedString("New")
                                        : "");
  setNeedsLayout();
}

void ZuVamoVacancyTableViewCell::colour(bool expired) {
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  contentView()->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  dividerView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  // Bar and corner share one background, so the two markers of a row match in both states.
  const auto markerBackground =
      expired ? KemColor::grayBackgroundColor() : ZuVapraSettings::getNewItemIndicatorBackgroundColor();
  unreadView_->setBackgroundColor(markerBackground);
  unreadCornerView_->setBackgroundColor(markerBackground);
  unreadCornerLabel_->setTextColor(expired ? UIColor::whiteColor()
                                           : ZuVapraSettings::getNewItemIndicatorForegroundColor());
  const auto black = KemColor::blackTextColor();
  const auto gray = KemColor::grayTextColor();
  arrowIconImageView_->imageViewWithColor(expired ? faded(black) : black);
  // These icons and their texts go from black to faded grey on expiry, whereas the arrow stays
  // black and only fades.
  vacancyHourImageView_->imageViewWithColor(expired ? faded(gray) : black);
  vacancyLocationImageView_->imageViewWithColor(expired ? faded(gray) : black);
  vacancyHourCountLabel_->setTextColor(expired ? faded(gray) : black);
  vacancyLocationLabel_->setTextColor(expired ? faded(gray) : black);
  // The rest keep their own colours unless the vacancy has expired.
  if (!expired) return;
  vacancyDateImageView_->imageViewWithColor(faded(gray));
  vacancyTitleLabel_->setTextColor(faded(black));
  vacancyDateLabel_->setTextColor(faded(gray));
  vacancyDescriptionLabel_->setTextColor(faded(gray));
}

// In an opened row 375 wide without a corner, the arrow starts at 375 - 15 - 8 = 352, texts end at
// 337, and the title is 337 - 15 = 322 wide. In a new row whose marker text measures 30, the
// corner is 30 + 2 * 15 = 60 wide, the title ends at 375 - 60 - 8 = 307, and starting from 23 it
// is 284 wide.
void ZuVamoVacancyTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = bounds().width();
  const CGFloat height = bounds().height();
  contentView()->setFrame(bounds());
  unreadView_->setFrame({0, 0, unreadViewWidth_, height});

  const CGFloat cornerTextWidth = unreadCornerLabel_->sizeThatFits({width, kVacancyCornerHeight}).width;
  const CGFloat cornerWidth = unreadCornerView_->isHidden() ? 0 : cornerTextWidth + 2 * unreadCornerInset_;
  unreadCornerView_->setFrame({width - cornerWidth, 0, cornerWidth, kVacancyCornerHeight});
  unreadCornerLabel_->setFrame({unreadCornerInset_, 0, cornerTextWidth, kVacancyCornerHeight});

  const CGFloat left = unreadViewWidth_ + kVacancyMargin;
  const CGFloat arrowLeft = width - kVacancyMargin - kVacancyArrowWidth;
  arrowIconImageView_->setFrame({arrowLeft, (height - kVacancyArrowHeight) / 2, kVacancyArrowWidth, kVacancyArrowHeight});
  const CGFloat textRight = arrowLeft - kVacancyMargin;
  // Only the title has to make way for the corner: it spans 12 to 36 and the corner reaches down
  // to 24, while the date row starts at 40.
  const CGFloat titleRight = std::min(textRight, width - cornerWidth - 8);
  // In a very narrow row the right end can fall left of the start; the width then becomes 0
  // instead of negative.
  vacancyTitleLabel_->setFrame({left, 12, std::max<CGFloat>(0, titleRight - left), 24});
  // The icon sits 2 lower than its text, which centres its 14 in the text's 18. The text starts 14
  // + 6 = 20 after the icon's left edge.
  auto iconRow = [&](const std::shared_ptr<UIImageView>& image, const std::shared_ptr<UILabel>& text, CGFloat top) {
    image->setFrame({left, top + 2, kVacancyIconSize, kVacancyIconSize});
    const CGFloat textLeft = left + kVacancyIconSize + kVacancyIconGap;
    text->setFrame({textLeft, top, std::max<CGFloat>(0, textRight - textLeft), 18});
  };
  iconRow(vacancyDateImageView_, vacancyDateLabel_, 40);
  vacancyDescriptionLabel_->setFrame({left, 64, std::max<CGFloat>(0, textRight - left), 40});
  iconRow(vacancyHourImageView_, vacancyHourCountLabel_, 112);
  iconRow(vacancyLocationImageView_, vacancyLocationLabel_, 136);
  dividerView_->setFrame({0, height - 1, width, 1});
}
