/*
 * Decides whether a record's day lies within the period a request asks for. holds judges one
 * property against the bound it names, and selects combines it over a whole message, stopping at
 * the first bound that fails.
 */
#include "devserver/internal/ZuDemoRulePeriod.h"

#include <cstddef>

#include "devserver/internal/ZuDemoArea.h"
#include "runtime/ZuClass.h"

namespace {

constexpr std::size_t kPeriodDayLength = 10;  // "yyyy/MM/dd"

}  // namespace

std::optional<bool> ZuDemoRulePeriod::holds(ZuClass& rule, ZuClass& record, const std::string& code,
                                            const std::string& value) {
  const std::string valueCode = ZuDemoArea::text(rule, "PeriodValueCode");
  const std::string beginCode = ZuDemoArea::text(rule, "PeriodBeginCode");
  const std::string endCode = ZuDemoArea::text(rule, "PeriodEndCode");
  // None means "not a bound", which callers must keep apart from false.
  if (valueCode.empty() || (code != beginCode && code != endCode)) return std::nullopt;
  const auto own = ZuDemoArea::topValue(record, valueCode);
  if (!own || own->size() < kPeriodDayLength) return false;
  const std::string day = own->substr(0, kPeriodDayLength);
  const std::string sent = value.substr(0, kPeriodDayLength);
  // Both sides are cut to ten characters, so "2024/05/06 18:00" still lies within a period ending
  // on "2024/05/06".
  return code == beginCode ? day >= sent : day <= sent;
}

bool ZuDemoRulePeriod::selects(ZuClass& rule, ZuClass& record, ZuClass& message) {
  if (!message.hasElement("Properties")) return true;
  for (const auto& property : ZuDemoArea::items(message, "Properties")) {
    const auto inPeriod = holds(rule, record, ZuDemoArea::text(*property, "PropertyCode"),
                                ZuDemoArea::text(*property, "PropertyValue"));
    if (inPeriod && !*inPeriod) return false;
  }
  return true;
}
