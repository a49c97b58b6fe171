/*
 * Computes the dates, texts and rectangles that screens show, and presents alerts. Operations on a
 * day split the date into ZuLocalTime fields, change them and convert back, returning the date
 * they were given when the conversion fails. Captions are put together from localised texts, and
 * showAlertWithTitleAndText() builds an alert that presentAlert() places on screen.
 */
#include "ui/ZuSupportFunctions.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"
#include "runtime/ZuDateFormatter.h"
#include "runtime/ZuLocalTime.h"
#include "settings/ZuVapraSettings.h"

void ZuSupportFunctions::showAlertWithTitleAndText(const std::string& title, const std::string& text) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(title, text,
                                                                               UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler("OK", UIAlertActionStyle::Cancel, nullptr));
  presentAlert(alert);
}

void ZuSupportFunctions::presentAlert(const std::shared_ptr<UIAlertController>& alert) {
  auto window = UIApplication::sharedApplication()->keyWindow();
  // Follows the chain of presented screens up from the root, because UIKit does not let a screen
  // that is already presenting another one present a second.
  auto screen = window ? window->rootViewController() : nullptr;
  if (!screen) return;
  while (auto presented = screen->presentedViewController()) screen = presented;
  screen->presentViewControllerAnimatedCompletion(alert, true, nullptr);
}

ZuSupportFunctions::time_point ZuSupportFunctions::getDateOnlyFromDate(time_point date) {
  ZuLocalTime day = ZuLocalTime::fromDate(date);
  // Clearing the fields, instead of subtracting the elapsed hours, gives midnight also on days
  // when the clocks change.
  day.hour = day.minute = day.second = day.millisecond = 0;
  return day.toDate().value_or(date);
}

ZuSupportFunctions::time_point ZuSupportFunctions::getDateFromDateSubstractMinutes(time_point date,
                                                                                   std::int32_t minutes) {
  // Subtracts elapsed time, not clock time: across a clock change the local reading moves by a
  // different amount.
  return date - std::chrono::minutes(minutes);
}

ZuSupportFunctions::time_point ZuSupportFunctions::combineDateWithTime(time_point date, time_point time) {
  ZuLocalTime combined = ZuLocalTime::fromDate(date);
  const ZuLocalTime clock = ZuLocalTime::fromDate(time);
  combined.hour = clock.hour;
  combined.minute = clock.minute;
  combined.second = clock.second;
  // Milliseconds are dropped, not taken from either argument, so the result falls on a whole
  // second.
  combined.millisecond = 0;
  return combined.toDate().value_or(date);
}

bool ZuSupportFunctions::dateIsBetweenDateAndDate(time_point date, std::optional<time_point> start,
                                                  std::optional<time_point> end) {
  if (!start || !end) return true;
  // Both bounds count as inside. With a start later than the end no date matches.
  return *start <= date && date <= *end;
}

std::string ZuSupportFunctions::normalizeString(std::string_view text) {
  // ICU turns malformed UTF-8 into U+FFFD, which ends up as "-" below.
  icu::UnicodeString lower = icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
  // The root locale keeps the result the same on every device; under Turkish rules "I" would
  // become a dotless i and then "-".
  lower.toLower(icu::Locale::getRoot());
  std::string out;
  out.reserve(static_cast<std::size_t>(lower.length()));
  for (int32_t i = 0; i < lower.length(); ++i) {
    const char16_t unit = lower.charAt(i);
    // Runs after lower-casing, so capitals have already become a-z. Accented letters fall outside
    // the ranges and turn into "-".
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
      out += static_cast<char>(unit);
    } else if (unit != u'\t' && unit != u'\n' && unit != u'\r' && unit != u' ') {
      out += '-';
    }
  }
  return out;
}

std::shared_ptr<UIColor> ZuSupportFunctions::colorFromString(const std::optional<std::string>& text) {
  if (!text || text->empty()) return UIColor::clearColor();
  return UIColor::colorFromHex(*text);
}

std::string ZuSupportFunctions::getLastUpdateTimeString() {
  std::string caption = ZuVapraSettings::localizedString("LastUpdateAt");
  const std::string now = ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(
      NSRunLoop::mainRunLoop()->wallNow(), ZuDateFormatter::Style::Short, ZuDateFormatter::Style::Short);
  constexpr std::string_view kPlaceholder = "{UpdateTime}";
  // The search resumes after the inserted text, so that text is never searched itself and the loop
  // ends.
  for (auto at = caption.find(kPlaceholder); at != std::string::npos; at = caption.find(kPlaceholder, at + now.size())) {
    caption.replace(at, kPlaceholder.size(), now);
  }
  return caption;
}

std::string ZuSupportFunctions::getMandatoryFieldsText(const std::string& names, std::int64_t count) {
  std::string lowered = names;
  // Works byte by byte. The unsigned char parameter matters: a negative value other than EOF
  // passed to tolower() is undefined behaviour.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
  // Zero and negative counts take the singular texts too.
  const bool one = count < 2;
  return ZuVapraSettings::localizedString(one ? "DVTheField" : "DVTheFields") + " " + lowered + " " +
         ZuVapraSettings::localizedString(one ? "DVIsMandatory" : "DVAreMandatory");
}

CGRect ZuSupportFunctions::calculateClientRectOfImageInUIImageView(const UIImageView& imageView) {
  const CGRect frame = imageView.frame();
  const auto& image = imageView.image();
  if (!image) return frame;
  const CGSize size = image->size();
  // Also guards the divisions below against a zero size.
  if (size.width <= 0 || size.height <= 0) return frame;
  // The smaller ratio makes both sides fit. A 400 by 100 image in a 200 by 200 frame gets min(0.5,
  // 2) = 0.5, so it covers 200 by 50 and starts 75 below the frame's top.
  const CGFloat scale = std::min(frame.size.width / size.width, frame.size.height / size.height);
  const CGFloat width = size.width * scale;
  const CGFloat height = size.height * scale;
  return CGRect(frame.origin.x + (frame.size.width - width) / 2, frame.origin.y + (frame.size.height - height) / 2,
                width, height);
}
