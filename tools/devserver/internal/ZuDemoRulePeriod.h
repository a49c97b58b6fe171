#pragma once
// ZuDemoRulePeriod: the period a rule of records.xml answers by. A rule with
// `PeriodValueCode`, `PeriodBeginCode` and `PeriodEndCode` keeps the records
// whose day (their top-level value of the first code, "yyyy/MM/dd...") lies
// within the days sent as the properties of the other two, ends included;
// a record without that value lies in no period. Properties of other codes,
// and rules without a period, select every record.
//
//   if (auto inPeriod = ZuDemoRulePeriod::holds(rule, record, code, value)) return *inPeriod;
//
// Only touched under the organisation's lock.

#include <optional>
#include <string>

class ZuClass;

class ZuDemoRulePeriod {
 public:
  ZuDemoRulePeriod() = delete;

  // Whether the record's day lies on the side of the sent day that the
  // property's code bounds; none when the code bounds no period of the rule.
  static std::optional<bool> holds(ZuClass& rule, ZuClass& record, const std::string& code, const std::string& value);
  // Whether the record lies within every bound of the rule's period among
  // the message's `Properties`.
  static bool selects(ZuClass& rule, ZuClass& record, ZuClass& message);
};
