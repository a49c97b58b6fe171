/*
 * Builds one narrowcast row from its values and works out how tall it is. The constructor fits the
 * text label first, because layoutForTextHeight derives the date's place, the row height and the
 * icon's position from that one measurement. The date and icon helpers are static, so the detail
 * screen can use them without a row and follow the same rules.
 */
#include "maps/narrowcasts/ZuNarrowCastView.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "runtime/NSDate.h"

namespace {

// 43, which is 13 points under the name label's lower edge at 10 + 20 = 30.
constexpr CGFloat kTextTop = 20 + 13 + 10;
constexpr CGFloat kDateGap = 13;
constexpr CGFloat kIconSize = 30;

std::shared_ptr<UILabel> narrowcastLabel(CGRect frame, const std::string& text, const char* font, CGFloat size,
                                         std::size_t lines) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(UIFont::fontWithNameSize(font, size));
  label->setNumberOfLines(lines);
  label->setTextColor(UIColor::blackColor());
  return label;
}

}  // namespace

ZuNarrowCastView::ZuNarrowCastView(const std::optional<std::chrono::system_clock::time_point>& date,
                                   const std::string& name, const std::string& text, std::int32_t level)
    : UIView(CGRect{0, 0, 320, 0}) {
  nameLabel_ = narrowcastLabel({60, 10, 210, 20}, name, "HelveticaNeue-Bold", 16, 1);
  textLabel_ = narrowcastLabel({60, kTextTop, 210, 40}, text, "HelveticaNeue-Light", 16, 2);
  textLabel_->sizeToFit();
  dateLabel_ = narrowcastLabel({60, 0, 245, 20}, dateText(date), "HelveticaNeue-Light", 13, 1);
  dateLabel_->setTextColor(UIColor::colorWithRedGreenBlueAlpha(165.0 / 255, 165.0 / 255, 165.0 / 255, 1));
  dateLabel_->setTextAlignment(NSTextAlignment::Right);
  iconView_ = std::make_shared<UIImageView>();
  showLevelIcon(*iconView_, level);
  for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{nameLabel_, textLabel_, dateLabel_, iconView_}) {
    addSubview(view);
  }
  layoutForTextHeight(textLabel_->height());
}

void ZuNarrowCastView::layoutForTextHeight(CGFloat textHeight) {
  // A text height of 19 gives 19 + 13 + 43 = 75 here, a row height of 105 and an icon top of 105 /
  // 2 - 15 = 37, the halving being integer division. Fractions are cut off, so 38.5 gives 94.
  const auto dateTop = static_cast<CGFloat>(static_cast<int>(textHeight + kDateGap + kTextTop));
  dateLabel_->setFrame({60, dateTop, 245, 20});
  const int height = static_cast<int>(20 + 10 + dateTop);
  iconView_->setFrame({15, static_cast<CGFloat>(height / 2 - 15), kIconSize, kIconSize});
  // Also puts the origin back to 0, so a caller has to place the row after this call.
  setFrame({0, 0, 320, static_cast<CGFloat>(height)});
}

std::string ZuNarrowCastView::dateText(const std::optional<std::chrono::system_clock::time_point>& date) {
  return date ? NSDate::toDutchDateTimeWithSeconds(*date) : std::string();
}

std::optional<std::string> ZuNarrowCastView::iconNameForLevel(std::int32_t level) {
  switch (level) {
    case 0:
      return "IconLogInfo";
    case 1:
      return "IconLogWarning";
    case 2:
      return "IconLogError";
    default:
      return std::nullopt;
  }
}

void ZuNarrowCastView::showLevelIcon(UIImageView& icon, std::int32_t level) {
  if (auto name = iconNameForLevel(level)) {
    icon.setImageNamed(*name);
  } else {
    // Clears the view, or a picture set earlier would stay for an unknown level.
    icon.setImage(nullptr);
  }
}
