#pragma once
// ZuDemoRuleLists: the rules of records.xml that answer a record Get with a
// list of their records (an edition's schedule, absences, ...) and change
// them through record Sets of rule codes of their own. Such a rule has a
// `ReplyPath`, the codes the records are nested under ("Absences/Absence/
// Absence": one value "Absences" holding one "Absence" holding each record
// as an "Absence" value of its fields), and may have:
// - `PeriodValueCode`, `PeriodBeginCode`, `PeriodEndCode`: the record's day
//   must lie within the days of the sent properties of those codes;
// - `RecordsOfRuleCode`: another rule whose records it answers;
// - `RuleWrites`: each a `RuleCode` of a Set and its `WriteAction`: "Add"
//   (the sent values make a record, replacing the one of the same keys, so
//   that a repeated Set makes no second one), "Change" (the sent values
//   replace the record's values of their codes, at any depth, within the
//   nested values carrying the sent `ScopeValueCode` when one is named; the
//   others are added) or "Remove". `KeyValueCodes` find the record
//   ("Sent=Record" where the codes differ), `ValueCodes` rename sent values,
//   `RequiredValueCodes` must be sent, `OrderedValueCodes` must not go back
//   in time, `LaterThanTodayValueCodes` must lie after today,
//   `RecordCondition` ("Code=value") is what a record found must hold, and the
//   write's own `DocumentPropertyValues` are set after the sent ones.
// A sent property that a record carries at its top level must match it;
// date texts match by their day. A Get that sends no properties and names
// one of the rule's `RecordsById` by its id is answered with that record
// whole instead (the workforce employee's details from "Attendances"). What a
// write may add is bounded, as the received requests kept are: a sent value's
// bytes, a record's packed bytes once written, and the records of a rule; a
// write past a bound is refused.
//
//   if (ZuDemoRuleLists::answersAsList(*rule)) values = ZuDemoRuleLists::read(rules, *rule, message);
//
// Only touched under the organisation's lock.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZuClass;

class ZuDemoRuleLists {
 public:
  using Rules = std::map<std::string, std::shared_ptr<ZuClass>>;

  // A sent value's text.
  static constexpr std::size_t kMaxValueBytes = 8 * 1024;
  // A record as packed, once the write changed or made it.
  static constexpr std::size_t kMaxRecordBytes = 32 * 1024;
  // The records of one rule; a rule holds at most kMaxRecords *
  // kMaxRecordBytes of written records.
  static constexpr std::size_t kMaxRecords = 500;

  ZuDemoRuleLists() = delete;

  static bool answersAsList(ZuClass& rule);
  // The values of the Get reply: the rule's records that the message's
  // Properties select, nested under the rule's path.
  static std::vector<std::shared_ptr<ZuClass>> read(const Rules& rules, ZuClass& rule, ZuClass& message);
  // The record of the rule's `RecordsById` that a Get without properties
  // names, or nullptr.
  static std::shared_ptr<ZuClass> recordById(ZuClass& rule, ZuClass& message);
  // The rule one of whose RuleWrites has that code, or nullptr.
  static std::shared_ptr<ZuClass> ruleWriting(const Rules& rules, const std::string& writeCode);
  // Applies the Set's values by the write of its rule code; raises
  // "MissingRequiredField", "InvalidField" or "UnknownFolderDocumentObject"
  // for what the server refuses, a write past a bound included, changing
  // nothing then. `today` is the
  // server's date text ("yyyy/MM/dd").
  static void write(ZuClass& rule, ZuClass& message, const std::string& today);
};
