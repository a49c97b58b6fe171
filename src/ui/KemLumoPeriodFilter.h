#pragma once
// KemLumoPeriodFilter: the bar over a list that chooses one calendar week
// (Monday 00:00 to Sunday 23:59:59 local time) between a previous-week and
// a next-week button, and, when asked, one day of it in a second row of
// seven weekday buttons. Every change the person makes is reported once,
// after the fields changed, through the change block; creation reports
// nothing.
//
//   auto filter = KemLumoPeriodFilter::filterWithWeekDayFilterFutureAllowedDateFromDateToOnPeriodChanged(
//       false, true, std::nullopt, std::nullopt, [weak](auto from, auto to, std::int32_t weekDay) { ... });
//   container->addSubview(filter);          // the container is getHeight() high
//
// A week step moves both ends by exactly 604,800 s, so across a change of
// daylight-saving time the ends lie an hour off local midnight. Main loop
// only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;

class KemLumoPeriodFilter : public UIView {
  struct Passkey {};

 public:
  using time_point = std::chrono::system_clock::time_point;
  // (period start, period end, weekday: 0 Monday .. 6 Sunday, 7 all days).
  using OnPeriodChanged = std::function<void(time_point dateFrom, time_point dateTo, std::int32_t weekDay)>;

  static constexpr std::int32_t kAllWeekDays = 7;
  static constexpr std::chrono::seconds kWeek{604800};
  static constexpr CGFloat kPeriodRowHeight = 48;
  static constexpr CGFloat kWeekDayRowHeight = 51;

  KemLumoPeriodFilter(Passkey, CGRect frame, bool hasWeekDayFilter, bool isFutureAllowed);
  // Without dates the filter shows the current week.
  static std::shared_ptr<KemLumoPeriodFilter> filterWithFrameWeekDayFilterFutureAllowedDateFromDateToOnPeriodChanged(
      CGRect frame, bool hasWeekDayFilter, bool isFutureAllowed, std::optional<time_point> dateFrom,
      std::optional<time_point> dateTo, OnPeriodChanged onPeriodChanged);
  // No weekday buttons, future weeks allowed, the current week, no block.
  static std::shared_ptr<KemLumoPeriodFilter> filterWithFrame(CGRect frame);

  // 99 with weekday buttons, 48 without.
  CGFloat getHeight() const;
  time_point getDateFrom() const { return dateFrom_; }
  time_point getDateTo() const { return dateTo_; }
  std::int32_t weekDay() const { return weekDay_; }
  bool isInitialized() const { return isInitialized_; }

  // The bar's background; the filter view's own stays as it is.
  void setBackgroundColor(std::shared_ptr<UIColor> color) override;
  // The arrows' tint and the period's text colour.
  void setForegroundColor(const std::shared_ptr<UIColor>& color);

  void showPreviousWeek();
  void showNextWeek();
  void didSelectWeekDay(UIButton& sender);
  // Paints the day's button (none for 7) and reports once live.
  void setSelectedWeekDay(std::int32_t weekDay);
  // The next-week button, the label, then the report.
  void updatePeriodLabel();

  // 00:00 local time of this week's Monday (today's on a Monday), and six
  // days 23:59:59 later, by the run loop's clock.
  static time_point getThisWeeksMondayDate();
  static time_point getThisWeeksSundayDate();
  // "dd MMMM" in the device's locale and zone.
  static std::string getPeriodDateDescription(time_point date);

  const std::shared_ptr<UIButton>& previousWeekButton() const { return previousWeekButton_; }
  const std::shared_ptr<UIButton>& nextWeekButton() const { return nextWeekButton_; }
  const std::shared_ptr<UILabel>& periodLabel() const { return periodLabel_; }
  // Empty without weekday buttons.
  const std::vector<std::shared_ptr<UIButton>>& weekDayButtons() const { return weekDayButtons_; }

  void layoutSubviews() override;

 private:
  void commonInit();
  void setupView();
  void report() const;

  bool hasWeekDayFilter_;
  bool isFutureAllowed_;
  bool isInitialized_ = false;
  std::int32_t weekDay_;
  time_point dateFrom_;
  time_point dateTo_;
  OnPeriodChanged onPeriodChanged_;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UIButton> previousWeekButton_;
  std::shared_ptr<UILabel> periodLabel_;
  std::shared_ptr<UIButton> nextWeekButton_;
  std::shared_ptr<UIView> weekDayBackgroundView_;
  std::vector<std::shared_ptr<UIButton>> weekDayButtons_;
};
