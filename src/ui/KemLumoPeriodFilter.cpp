/*
 * Shows a period with two arrow buttons and an optional row of weekday buttons, and keeps its
 * state in dateFrom_, dateTo_ and weekDay_. The factory stores the dates and the block first and
 * only then builds the subviews, because the first label is made from those dates. After that a
 * tap changes the fields, repaints what depends on them and ends in report(), which passes all
 * three values on. Week steps go through updatePeriodLabel() and day choices through
 * setSelectedWeekDay(), so both lead to the same report.
 */
#include "ui/KemLumoPeriodFilter.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kArrowButtonWidth = 48;
constexpr CGFloat kWeekDayButtonGap = 4;
constexpr int kDaysInWeek = 7;

// The weekday's short name in the device's locale: 5 January 2026 was a Monday.
std::string shortWeekDayName(int weekDay) {
  // Noon keeps the moment well inside the wanted day, and tm_isdst = -1 leaves it to mktime to
  // find out whether summer time applies. For weekDay 6 the date is 5 + 6 = 11 January 2026, a
  // Sunday.
  std::tm day{};
  day.tm_year = 2026 - 1900;
  day.tm_mon = 0;
  day.tm_mday = 5 + weekDay;
  day.tm_hour = 12;
  day.tm_isdst = -1;
  return ZuDateFormatter("EEEEEE").stringFromDate(std::chrono::system_clock::from_time_t(std::mktime(&day)));
}

}  // namespace

// With a weekday row the filter starts on Monday (0); without one it starts on 7, so reports then
// stand for the whole week.
KemLumoPeriodFilter::KemLumoPeriodFilter(Passkey, CGRect frame, bool hasWeekDayFilter, bool isFutureAllowed)
    : UIView(frame),
      hasWeekDayFilter_(hasWeekDayFilter),
      isFutureAllowed_(isFutureAllowed),
      weekDay_(hasWeekDayFilter ? 0 : kAllWeekDays) {}

std::shared_ptr<KemLumoPeriodFilter>
KemLumoPeriodFilter::filterWithFrameWeekDayFilterFutureAllowedDateFromDateToOnPeriodChanged(
    CGRect frame, bool hasWeekDayFilter, bool isFutureAllowed, std::optional<time_point> dateFrom,
    std::optional<time_point> dateTo, OnPeriodChanged onPeriodChanged) {
  // Building is split from the constructor because commonInit() calls shared_from_this(), which
  // works only once a shared_ptr owns the object.
  auto filter = std::make_shared<KemLumoPeriodFilter>(Passkey{}, frame, hasWeekDayFilter, isFutureAllowed);
  // Each end falls back on its own, and a given date is taken as it is, without being moved to a
  // Monday or Sunday.
  filter->dateFrom_ = dateFrom.value_or(getThisWeeksMondayDate());
  // The end of the current week, whatever start was given.
  filter->dateTo_ = dateTo.value_or(getThisWeeksSundayDate());
  filter->onPeriodChanged_ = std::move(onPeriodChanged);
  filter->commonInit();
  return filter;
}

std::shared_ptr<KemLumoPeriodFilter> KemLumoPeriodFilter::filterWithFrame(CGRect frame) {
  return filterWithFrameWeekDayFilterFutureAllowedDateFromDateToOnPeriodChanged(frame, false, true, std::nullopt,
                                                                               std::nullopt, nullptr);
}

void KemLumoPeriodFilter::commonInit() {
  // The buttons take this shared pointer as their target, so it must exist before the first one is
  // made.
  auto me = std::static_pointer_cast<KemLumoPeriodFilter>(shared_from_this());
  backgroundView_ = std::make_shared<UIView>();
  addSubview(backgroundView_);
  const auto arrow = [&](const char* image, const char* label, void (KemLumoPeriodFilter::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    // A template image is drawn in the button's tint colour, which is what lets
    // setForegroundColor() recolour the arrows.
    button->setImageNamedForState(image, UIControlStateNormal, UIImageRenderingMode::AlwaysTemplate);
    button->setAccessibilityLabel(ZuVapraSettings::localizedString(label));
    button->addTargetActionForControlEvents(me, action, UIControlEventTouchUpInside);
    backgroundView_->addSubview(button);
    return button;
  };
  previousWeekButton_ = arrow("IconDocumentInputButtonArrowLeft", "PreviousWeek", &KemLumoPeriodFilter::showPreviousWeek);
  nextWeekButton_ = arrow("IconDocumentInputButtonArrowRight", "NextWeek", &KemLumoPeriodFilter::showNextWeek);
  periodLabel_ = std::make_shared<UILabel>();
  periodLabel_->setFont(UIFont::boldSystemFontOfSize(17));
  periodLabel_->setTextAlignment(NSTextAlignment::Center);
  backgroundView_->addSubview(periodLabel_);
  if (hasWeekDayFilter_) {
    weekDayBackgroundView_ = std::make_shared<UIView>();
    for (int day = 0; day < kDaysInWeek; ++day) {
      auto button = UIButton::buttonWithType(UIButtonType::Custom);
      // The tag carries the weekday: didSelectWeekDay() reads it back and setSelectedWeekDay()
      // compares against it. It equals the button's place in weekDayButtons_, which
      // layoutSubviews() uses for its position.
      button->setTag(day);
      button->setTitleForState(shortWeekDayName(day), UIControlStateNormal);
      button->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
      button->addTargetActionForControlEvents(me, &KemLumoPeriodFilter::didSelectWeekDay, UIControlEventTouchUpInside);
      weekDayBackgroundView_->addSubview(button);
      weekDayButtons_.push_back(button);
    }
    backgroundView_->addSubview(weekDayBackgroundView_);
  }
  setupView();
}

void KemLumoPeriodFilter::setupView() {
  updatePeriodLabel();
  setSelectedWeekDay(weekDay_);
  // The flag goes up last because both calls above end in report(); set earlier, creation itself
  // would call the block.
  isInitialized_ = true;
}

CGFloat KemLumoPeriodFilter::getHeight() const {
  return hasWeekDayFilter_ ? kPeriodRowHeight + kWeekDayRowHeight : kPeriodRowHeight;
}

void KemLumoPeriodFilter::setBackgroundColor(std::shared_ptr<UIColor> color) {
  // Until commonInit() has made the bar there is nothing to colour, and the call has no effect.
  if (backgroundView_) backgroundView_->setBackgroundColor(std::move(color));
}

void KemLumoPeriodFilter::setForegroundColor(const std::shared_ptr<UIColor>& color) {
  previousWeekButton_->setTintColor(color);
  nextWeekButton_->setTintColor(color);
  periodLabel_->setTextColor(color);
}

void KemLumoPeriodFilter::showPreviousWeek() {
  // Both ends move by the same amount, so the length of the period is kept. They must change
  // before updatePeriodLabel(), which reads them for the label and the report.
  dateFrom_ -= kWeek;
  dateTo_ -= kWeek;
  updatePeriodLabel();
}

void KemLumoPeriodFilter::showNextWeek() {
  // The limit on future weeks is not applied here; it works through the hidden state of the button
  // that updatePeriodLabel() sets.
  dateFrom_ += kWeek;
  dateTo_ += kWeek;
  updatePeriodLabel();
}

void KemLumoPeriodFilter::didSelectWeekDay(UIButton& sender) { setSelectedWeekDay(static_cast<std::int32_t>(sender.tag())); }

void KemLumoPeriodFilter::setSelectedWeekDay(std::int32_t weekDay) {
  const auto grey = UIColor::colorFromHex("464646");
  const auto accent = UIColor::colorFromHex(ZuVapraSettings::bundleString("NavigationBarBackgroundColor").value_or(""));
  // Every button is repainted, so the earlier choice loses its accent without being remembered.
  // Without a weekday row the loop has nothing to do, but the value is still stored and reported.
  for (const auto& button : weekDayButtons_) {
    button->setBackgroundColor(button->tag() == weekDay ? accent : grey);
  }
  // Stored before report(), which passes the field and not the argument.
  weekDay_ = weekDay;
  report();
}

void KemLumoPeriodFilter::updatePeriodLabel() {
  if (!isFutureAllowed_) {
    // The next week is offered once its start has been reached. On Friday 1 March 2024 the week
    // from 26 February would lead to 4 March, so the button hides; one week back, the next start
    // is 26 February and it shows again. When future weeks are allowed the button is left alone.
    nextWeekButton_->setHidden(dateFrom_ + kWeek > NSRunLoop::mainRunLoop()->wallNow());
  }
  periodLabel_->setText(getPeriodDateDescription(dateFrom_) + " - " + getPeriodDateDescription(dateTo_));
  report();
}

void KemLumoPeriodFilter::report() const {
  // filterWithFrame() passes no block, and calling an empty std::function would throw, hence the
  // second check.
  if (isInitialized_ && onPeriodChanged_) onPeriodChanged_(dateFrom_, dateTo_, weekDay_);
}

KemLumoPeriodFilter::time_point KemLumoPeriodFilter::getThisWeeksMondayDate() {
  // tm_wday counts from Sunday as 0, so (tm_wday + 6) % 7 gives the days since Monday: 0 for
  // Monday, 4 for Friday, 6 for Sunday. The day of the month may drop below 1, which mktime
  // carries into the month before: Friday 1 March 2024 gives 1 - 4 = -3, that is 26 February.
  const std::time_t now = std::chrono::system_clock::to_time_t(NSRunLoop::mainRunLoop()->wallNow());
  std::tm day{};
  localtime_r(&now, &day);
  // Weeks run Monday to Sunday whatever the calendar's first weekday.
  day.tm_mday -= (day.tm_wday + 6) % kDaysInWeek;
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  // localtime_r filled in the summer-time flag for now, which may differ from Monday's, so mktime
  // has to work it out afresh.
  day.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&day));
}

KemLumoPeriodFilter::time_point KemLumoPeriodFilter::getThisWeeksSundayDate() {
  // One second short of a full week, so a period's end plus one second is the start that the next
  // week step reaches.
  return getThisWeeksMondayDate() + kWeek - std::chrono::seconds(1);
}

std::string KemLumoPeriodFilter::getPeriodDateDescription(time_point date) {
  return ZuDateFormatter("dd' 'MMMM'").stringFromDate(date);
}

void KemLumoPeriodFilter::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat width = bounds().width();
  backgroundView_->setFrame(bounds());
  previousWeekButton_->setFrame({0, 0, kArrowButtonWidth, kPeriodRowHeight});
  nextWeekButton_->setFrame({width - kArrowButtonWidth, 0, kArrowButtonWidth, kPeriodRowHeight});
  // The label gets what the two arrows leave, 320 - 96 = 224 points in a 320-point bar. The lower
  // bound of 0 keeps the width from going negative in a very narrow frame.
  periodLabel_->setFrame({kArrowButtonWidth, 0, std::max<CGFloat>(0, width - 2 * kArrowButtonWidth), kPeriodRowHeight});
  if (!weekDayBackgroundView_) return;
  weekDayBackgroundView_->setFrame({0, kPeriodRowHeight, width, kWeekDayRowHeight});
  // Seven buttons have eight gaps, counting both outer edges. At a width of 320 that leaves (320 -
  // 32) / 7, about 41.1 points for each, and the last one ends 4 points before the right edge.
  const CGFloat side =
      std::max<CGFloat>(0, (width - kWeekDayButtonGap * (kDaysInWeek + 1)) / kDaysInWeek);
  for (std::size_t day = 0; day < weekDayButtons_.size(); ++day) {
    weekDayButtons_[day]->setFrame({kWeekDayButtonGap + day * (side + kWeekDayButtonGap), kWeekDayButtonGap, side,
                                    kWeekDayRowHeight - 2 * kWeekDayButtonGap});
  }
}
