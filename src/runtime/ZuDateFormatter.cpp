/*
 * Turns time points into text and back through one ICU format built from a fixed pattern. The
 * constructor gives it the host's zone and the default locale; the setters then swap its zone or
 * replace the whole format, and later writes and reads use what the last setter left. A pattern
 * ICU refuses leaves format_ null, and the members that use it then do nothing or give an empty
 * result. The static localized form builds a format of its own and shares none of this state.
 */
#include "runtime/ZuDateFormatter.h"

#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <utility>

#include "runtime/ZuLocalTime.h"

namespace {

// The zones the usual abbreviations stand for; ICU knows abbreviations only
// per locale, and some of its three-letter zone ids mean other zones.
constexpr std::pair<std::string_view, std::string_view> kAbbreviations[] = {
    {"ADT", "America/Halifax"},      {"AKDT", "America/Juneau"},     {"AKST", "America/Juneau"},
    {"ART", "America/Argentina/Buenos_Aires"}, {"AST", "America/Halifax"}, {"BDT", "Asia/Dhaka"},
    {"BRST", "America/Sao_Paulo"},   {"BRT", "America/Sao_Paulo"},   {"BST", "Europe/London"},
    {"CAT", "Africa/Harare"},        {"CDT", "America/Chicago"},     {"CEST", "Europe/Paris"},
    {"CET", "Europe/Paris"},         {"CLST", "America/Santiago"},   {"CLT", "America/Santiago"},
    {"COT", "America/Bogota"},       {"CST", "America/Chicago"},     {"EAT", "Africa/Addis_Ababa"},
    {"EDT", "America/New_York"},     {"EEST", "Europe/Athens"},      {"EET", "Europe/Athens"},
    {"EST", "America/New_York"},     {"GMT", "GMT"},                 {"GST", "Asia/Dubai"},
    {"HKT", "Asia/Hong_Kong"},       {"HST", "Pacific/Honolulu"},    {"ICT", "Asia/Bangkok"},
    {"IRST", "Asia/Tehran"},         {"IST", "Asia/Kolkata"},        {"JST", "Asia/Tokyo"},
    {"KST", "Asia/Seoul"},           {"MDT", "America/Denver"},      {"MSD", "Europe/Moscow"},
    {"MSK", "Europe/Moscow"},        {"MST", "America/Denver"},      {"NZDT", "Pacific/Auckland"},
    {"NZST", "Pacific/Auckland"},    {"PDT", "America/Los_Angeles"}, {"PET", "America/Lima"},
    {"PHT", "Asia/Manila"},          {"PKT", "Asia/Karachi"},        {"PST", "America/Los_Angeles"},
    {"SGT", "Asia/Singapore"},       {"UTC", "UTC"},                 {"WAT", "Africa/Lagos"},
    {"WEST", "Europe/Lisbon"},       {"WET", "Europe/Lisbon"},       {"WIT", "Asia/Jakarta"},
};

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern, const icu::Locale& locale,
                                                  icu::TimeZone* zone) {
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), locale, status);
  if (U_FAILURE(status)) return nullptr;
  // ICU formats start out lenient and would roll 31 February 2024 over to 2 March; strict parsing
  // refuses it.
  format->setLenient(false);
  format->adoptTimeZone(zone);
  return format;
}

// The named zone, or null when ICU does not know the name.
icu::TimeZone* knownZone(std::string_view name) {
  std::unique_ptr<icu::TimeZone> zone{
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8({name.data(), static_cast<int32_t>(name.size())}))};
  // createTimeZone gives the unknown zone, which behaves as GMT, for a name it cannot resolve, so
  // this comparison is what tells a wrong name from a real zone.
  if (*zone == icu::TimeZone::getUnknown()) return nullptr;
  return zone.release();
}

}  // namespace

// pattern_ must stay declared before format_, whose initializer reads it.
ZuDateFormatter::ZuDateFormatter(std::string_view pattern)
    : pattern_(pattern),
      format_(makeFormat(pattern_, icu::Locale::getDefault(), icu::TimeZone::detectHostTimeZone())) {}

// Defined here because unique_ptr needs the complete SimpleDateFormat to delete it, and the header
// only declares that class.
ZuDateFormatter::~ZuDateFormatter() = default;

void ZuDateFormatter::setSecondsFromGMT(std::int64_t seconds) {
  constexpr std::int64_t kLimit = 18 * 3600;
  // The range check also keeps the cast below in range: 64800 seconds become 64,800,000 ms, well
  // within 32 bits.
  if (!format_ || seconds > kLimit || seconds < -kLimit) return;
  format_->adoptTimeZone(new icu::SimpleTimeZone(static_cast<int32_t>(seconds * 1000), u"GMT"));
}

void ZuDateFormatter::setTimeZoneName(std::string_view name) {
  if (!format_) return;
  if (icu::TimeZone* zone = knownZone(name)) format_->adoptTimeZone(zone);
}

// Keys match exactly, case included. The result is a full zone, not a fixed offset: "EST" selects
// New York, so a July date is still written in daylight time.
void ZuDateFormatter::setTimeZoneAbbreviation(std::string_view abbreviation) {
  for (const auto& [key, name] : kAbbreviations) {
    if (key == abbreviation) return setTimeZoneName(name);
  }
}

void ZuDateFormatter::setLocaleIdentifier(std::string_view identifier) {
  if (!format_) return;
  const icu::Locale locale{std::string(identifier).c_str()};
  if (locale.isBogus()) return;
  // Locale data is chosen when a format is built, so a new one is made. The zone is cloned because
  // the old format owns its zone and is destroyed by the move.
  if (auto format = makeFormat(pattern_, locale, format_->getTimeZone().clone())) format_ = std::move(format);
}

std::string ZuDateFormatter::stringFromDate(time_point date) const {
  if (!format_) return {};
  // Rounds down, not toward zero, so half a millisecond before 1970 becomes -1 and stays before
  // the epoch.
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
  icu::UnicodeString text;
  format_->format(static_cast<UDate>(ms), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(time_point date, Style dateStyle,
                                                                       Style timeStyle) {
  // The numbers differ from ICU's, so a cast would not do: Short is 1 here, while 1 is ICU's long
  // style.
  auto icuStyle = [](Style style) {
    switch (style) {
      case Style::Short: return icu::DateFormat::kShort;
      case Style::Medium: return icu::DateFormat::kMedium;
      case Style::Long: return icu::DateFormat::kLong;
      case Style::Full: return icu::DateFormat::kFull;
      case Style::None: break;
    }
    return icu::DateFormat::kNone;
  };
  std::unique_ptr<icu::DateFormat> format{
      icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icu::Locale::getDefault())};
  if (!format) return {};
  format->adoptTimeZone(icu::TimeZone::detectHostTimeZone());
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
  icu::UnicodeString text;
  format->format(static_cast<UDate>(ms), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<ZuDateFormatter::time_point> ZuDateFormatter::dateFromString(std::string_view text) const {
  if (!format_) return std::nullopt;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
  icu::ParsePosition position(0);
  const UDate ms = format_->parse(input, position);
  // A parse may succeed and stop early: "12:30x" read as hours and minutes ends at index 5 of 6
  // and is refused.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  // Rounding down keeps the millisecond part between 0 and 999: -1500 ms gives -2 seconds and 500
  // ms.
  const double seconds = std::floor(ms / 1000);
  // Written as a negated comparison so that NaN is refused too, before the cast to an integer.
  if (!(std::fabs(seconds) < 1e15)) return std::nullopt;
  return ZuLocalTime::timePointFromSeconds(static_cast<std::int64_t>(seconds),
                                           static_cast<int>(ms - seconds * 1000));
}
