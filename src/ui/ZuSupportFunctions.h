#pragma once
// ZuSupportFunctions: small class operations shared by the screens: a
// one-button alert, day arithmetic in the device's calendar, a text
// normaliser for identifiers, the colour of a configuration text, the
// pull-to-refresh caption and the rectangle of an aspect-fit image.
//
//   ZuSupportFunctions::showAlertWithTitleAndText("Error", "No connection");
//   auto midnight = ZuSupportFunctions::getDateOnlyFromDate(now);
//   ZuSupportFunctions::normalizeString("Two Words!");   // "twowords-"
//
// No state. The alert belongs to the main thread; the rest run anywhere.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/uikit/CGGeometry.h"

class UIAlertController;
class UIColor;
class UIImageView;

class ZuSupportFunctions {
 public:
  using time_point = std::chrono::system_clock::time_point;

  ZuSupportFunctions() = delete;

  // Presents an alert with one "OK" button, which only closes it, over the
  // frontmost screen of the key window; shows nothing without one.
  static void showAlertWithTitleAndText(const std::string& title, const std::string& text);
  // Presents the alert over the frontmost screen of the key window; shows
  // nothing without one.
  static void presentAlert(const std::shared_ptr<UIAlertController>& alert);

  // Midnight at the start of the date's day in the device's time zone.
  static time_point getDateOnlyFromDate(time_point date);
  // The date that many minutes earlier (later for a negative number).
  static time_point getDateFromDateSubstractMinutes(time_point date, std::int32_t minutes);
  // The day of `date` at the time of day of `time`, in the device's zone.
  static time_point combineDateWithTime(time_point date, time_point time);
  // YES when a bound is missing; else whether start <= date <= end.
  static bool dateIsBetweenDateAndDate(time_point date, std::optional<time_point> start,
                                       std::optional<time_point> end);

  // Lower-cased, then per UTF-16 code unit: a-z and 0-9 stay; tab, line
  // feed, carriage return and space go; anything else becomes "-".
  static std::string normalizeString(std::string_view text);

  // The clear colour for nullopt or the empty text; otherwise the text read
  // as hex (RRGGBB, or RRGGBBAA when longer than six characters); none when
  // it does not scan as hex.
  static std::shared_ptr<UIColor> colorFromString(const std::optional<std::string>& text);

  // The localised "LastUpdateAt" with every "{UpdateTime}" replaced by the
  // main loop's current date and time in the locale's short forms.
  static std::string getLastUpdateTimeString();

  // The localised "DVTheField", the names lower-cased, and "DVIsMandatory"
  // ("DVTheFields" and "DVAreMandatory" for more than one field), with a
  // space between: what a person is told of required fields left empty.
  static std::string getMandatoryFieldsText(const std::string& names, std::int64_t count);

  // The part of the image view's frame that its image covers when scaled to
  // fit without distortion and centred. Only valid for an image view with
  // an image of a size other than zero; the frame itself otherwise.
  static CGRect calculateClientRectOfImageInUIImageView(const UIImageView& imageView);
};
