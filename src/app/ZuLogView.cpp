/*
 * Builds a log row in its constructor from top to bottom, because each part's place depends on
 * what lies above it. The text's measured height sets the date's place, the date sets the row's
 * height, and that height centres the icon, so the icon comes last.
 */
#include "app/ZuLogView.h"

#include <cmath>

#include "platform/uikit/UIFont.h"
#include "runtime/NSDate.h"

namespace {

constexpr CGFloat kIconSide = 30;
constexpr CGFloat kIconLeft = 15;
constexpr CGFloat kColumnLeft = 60;
constexpr CGFloat kColumnWidth = 245;
constexpr CGFloat kLineHeight = 20;

std::shared_ptr<UILabel> columnLabel(const std::string& text, const char* font, CGFloat size,
                                     std::shared_ptr<UIColor> color, CGFloat y) {
  auto label = std::make_shared<UILabel>(CGRect{kColumnLeft, y, kColumnWidth, kLineHeight});
  label->setText(text);
  label->setFont(UIFont::fontWithNameSize(font, size));
  label->setTextColor(std::move(color));
  return label;
}

// Null for an unknown type, which leaves the icon view in place without an image.
const char* iconName(std::int32_t type) {
  switch (type) {
    case 0:
      return "IconLogInfo";
    case 1:
      return "IconLogWarning";
    case 2:
    case 3:
      return "IconLogError";
    default:
      return nullptr;
  }
}

}  // namespace

ZuLogView::ZuLogView(const std::string& code, const std::string& source, const std::string& text, std::int32_t type,
                     std::chrono::system_clock::time_point date)
    : UIView(CGRect{0, 0, kWidth, 0}) {
  const auto grey = UIColor::colorWithWhiteAlpha(165.0 / 255, 1);

  source_ = columnLabel(source, "HelveticaNeue-Light", 16, UIColor::blackColor(), 10);
  addSubview(source_);

  // Without a code the text moves up into the code's line, from 50 to 30.
  CGFloat textTop = 30;
  if (!code.empty()) {
    code_ = columnLabel(code, "HelveticaNeue-LightItalic", 16, UIColor::blackColor(), 30);
    addSubview(code_);
    textTop = 50;
  }

  text_ = columnLabel(text, "HelveticaNeue-Light", 16, grey, textTop);
  // Zero means no limit on lines; it must be set before measuring, or a long text would be
  // measured as a single line.
  text_->setNumberOfLines(0);
  text_->setHeight(text_->sizeThatFits({kColumnWidth, 0}).height);
  addSubview(text_);

  const CGFloat dateTop = textTop + text_->height();
  date_ = columnLabel(NSDate::toDutchDateTimeWithSeconds(date), "HelveticaNeue-Light", 13, grey, dateTop);
  date_->setTextAlignment(NSTextAlignment::Right);
  addSubview(date_);

  // With a code and a text 20 high, the date starts at 70 and the row is 70 + 20 + 20 = 110 high,
  // which puts the icon at (110 - 30) / 2 = 40. Rounding down keeps stacked rows on whole points.
  const CGFloat height = std::floor(dateTop + kLineHeight + 20);
  setHeight(height);

  icon_ = std::make_shared<UIImageView>(CGRect{kIconLeft, (height - kIconSide) / 2, kIconSide, kIconSide});
  if (const char* name = iconName(type)) icon_->setImageNamed(name);
  addSubview(icon_);
}
