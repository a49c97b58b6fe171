/*
 * Serves the rules whose records are read as nested lists and changed by writes. read filters the
 * records by the sent properties and wraps the matches in the levels of the rule's path. write
 * goes in stages: check the sent values, find the record by its keys, collect the changes, build
 * the new record, and only then store the list. A refusal is raised as an exception before that
 * last step, which is what keeps the rule unchanged.
 */
#include "devserver/internal/ZuDemoRuleLists.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "devserver/internal/ZuDemoArea.h"
#include "devserver/internal/ZuDemoRulePeriod.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

using Items = ZuDemoArea::Items;
using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kValues = "DocumentPropertyValues";
constexpr std::size_t kDayLength = 10;  // "yyyy/MM/dd"

std::string text(ZuClass& element, std::string_view name) { return ZuDemoArea::text(element, name); }

// Empty parts are dropped, so "a//b" gives "a" and "b", and an empty text gives no parts at all.
// Callers rely on this for settings a rule leaves out.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start < text.size();) {
    // A missing separator gives npos, which min turns into the end of the text, so the last part
    // is taken too.
    std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// "Sent=Record" entries of a list, or "Code" for one code on both sides.
Pairs pairsOf(const std::string& list) {
  Pairs pairs;
  for (const std::string& entry : split(list, ' ')) {
    // Splits at the first equals sign, so whatever follows it, further signs included, belongs to
    // the right side.
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      pairs.emplace_back(entry, entry);
    } else {
      pairs.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
  }
  return pairs;
}

// Tests the shape only, not the digits. The size test must come first, as it makes positions 4 and
// 7 exist.
bool isDate(const std::string& value) {
  return value.size() >= kDayLength && value[4] == '/' && value[7] == '/';
}

// Date texts match by their day, whatever time either names.
bool sameValue(const std::string& own, const std::string& sent) {
  // "2024/05/06 08:00" equals "2024/05/06" here, since only the first ten characters are compared.
  if (isDate(own) && isDate(sent)) return own.compare(0, kDayLength, sent, 0, kDayLength) == 0;
  return own == sent;
}

std::shared_ptr<ZuClass> valueOf(const std::string& code, const std::string& value) {
  auto made = std::make_shared<ZuClass>(kValues);
  made->attribute("DocumentPropertyCode")->setValue(code);
  made->attribute("DocumentPropertyValue")->setValue(value);
  return made;
}

// A code that names no rule in the map falls back to the rule's own records.
Items recordsOf(const ZuDemoRuleLists::Rules& rules, ZuClass& rule) {
  auto other = rules.find(text(rule, "RecordsOfRuleCode"));
  return ZuDemoArea::items(other == rules.end() ? rule : *other->second, "FolderDocumentObjects");
}

// Sets every leaf value of that code inside `element`; how many it set.
int replaceEverywhere(ZuClass& element, const std::string& code, const std::string& value) {
  int count = 0;
  for (const auto& child : ZuDemoArea::items(element, kValues)) {
    // A value with nested values is only a container: its own code is not looked at, and the
    // search goes on inside it.
    if (child->hasElement(kValues)) {
      count += replaceEverywhere(*child, code, value);
    } else if (text(*child, "DocumentPropertyCode") == code) {
      child->attribute("DocumentPropertyValue")->setValue(value);
      ++count;
    }
  }
  return count;
}

// The nested values, at any depth, that carry the code with that value.
void collectScopes(ZuClass& element, const std::string& code, const std::string& value, Items& scopes) {
  for (const auto& child : ZuDemoArea::items(element, kValues)) {
    // A match does not stop the descent, so one scope can lie inside another. That does no harm,
    // because a change then sets the same text twice.
    if (auto own = ZuDemoArea::topValue(*child, code); own && *own == value) scopes.push_back(child);
    collectScopes(*child, code, value, scopes);
  }
}

ZuException refused(const std::string& reason) { return ZuException("InvalidField", reason); }

// Packs the whole record just to measure it, so the bound holds for the packed form and not for
// the sum of the value lengths.
std::size_t packedBytes(const ZuClass& record) {
  std::string packed;
  record.packToString(packed);
  return packed.size();
}

}  // namespace

bool ZuDemoRuleLists::answersAsList(ZuClass& rule) { return !text(rule, "ReplyPath").empty(); }

ZuDemoArea::Items ZuDemoRuleLists::read(const Rules& rules, ZuClass& rule, ZuClass& message) {
  Pairs asked;
  for (const auto& property : ZuDemoArea::items(message, "Properties")) {
    asked.emplace_back(text(*property, "PropertyCode"), text(*property, "PropertyValue"));
  }
  const std::vector<std::string> path = split(text(rule, "ReplyPath"), '/');
  Items level;
  // A path of separators only splits into nothing. Going on would call back() on an empty vector
  // and wrap size() - 1 around to a huge depth.
  if (path.empty()) return level;
  for (const auto& record : recordsOf(rules, rule)) {
    const bool selected = std::all_of(asked.begin(), asked.end(), [&](const auto& property) {
      const auto& [code, value] = property;
      // The period is asked first. A begin or end property is a bound, so comparing it for
      // equality with a record value would drop records inside the period.
      if (auto inPeriod = ZuDemoRulePeriod::holds(rule, *record, code, value)) return *inPeriod;
      auto own = ZuDemoArea::topValue(*record, code);
      // A record that lacks the code passes, so a property the records do not know filters
      // nothing.
      return !own || sameValue(*own, value);
    });
    if (!selected) continue;
    auto value = std::make_shared<ZuClass>(kValues);
    value->attribute("DocumentPropertyCode")->setValue(path.back());
    value->list(kValues)->setItems(ZuDemoArea::valueCopies(*record));
    level.push_back(value);
  }
  // Wraps from the inside out. With the three parts of "Absences/Absence/Absence" the records
  // already carry part 2, and the loop body runs for depth 1 and then 0. The wrappers are made
  // even when no record matched; a path of one part gets none.
  for (std::size_t depth = path.size() - 1; depth-- > 0;) {
    auto wrapper = std::make_shared<ZuClass>(kValues);
    wrapper->attribute("DocumentPropertyCode")->setValue(path[depth]);
    wrapper->list(kValues)->setItems(level);
    level = {wrapper};
  }
  return level;
}

std::shared_ptr<ZuClass> ZuDemoRuleLists::recordById(ZuClass& rule, ZuClass& message) {
  // Any sent property makes this a list request, which is left to read.
  if (!ZuDemoArea::items(message, "Properties").empty()) return nullptr;
  const std::string id = text(message, "FolderDocumentObjectId");
  for (const auto& record : ZuDemoArea::items(rule, "RecordsById")) {
    // Hands out the rule's own object and not a copy, so a caller that changes it changes the
    // stored data.
    if (text(*record, "FolderDocumentObjectId") == id) return record;
  }
  return nullptr;
}

std::shared_ptr<ZuClass> ZuDemoRuleLists::ruleWriting(const Rules& rules, const std::string& writeCode) {
  // An empty code would otherwise match a write whose RuleCode text is empty.
  if (writeCode.empty()) return nullptr;
  for (const auto& [code, rule] : rules) {
    for (const auto& write : ZuDemoArea::items(*rule, "RuleWrites")) {
      if (text(*write, "RuleCode") == writeCode) return rule;
    }
  }
  return nullptr;
}

void ZuDemoRuleLists::write(ZuClass& rule, ZuClass& message, const std::string& today) {
  const std::string writeCode = text(message, "RuleCode");
  std::shared_ptr<ZuClass> write;
  for (const auto& candidate : ZuDemoArea::items(rule, "RuleWrites")) {
    // The loop runs on after a match, so of several writes with the same code the last one counts.
    if (text(*candidate, "RuleCode") == writeCode) write = candidate;
  }
  if (!write) throw ZuException("UnknownRule", "There is no rule '" + writeCode + "'");
  std::map<std::string, std::string> sent;
  Pairs order;  // the sent values in the order sent
  for (const auto& value : ZuDemoArea::items(message, kValues)) {
    const std::string code = text(*value, "DocumentPropertyCode");
    const std::string given = text(*value, "DocumentPropertyValue");
    if (given.size() > kMaxValueBytes) throw refused(code + " is too long");
    // The first value sent for a code wins. A repeated code is kept out of both the map and the
    // order.
    if (sent.emplace(code, given).second) order.emplace_back(code, given);
  }
  for (const std::string& code : split(text(*write, "RequiredValueCodes"), ' ')) {
    // The lookup adds an empty entry for a code that was not sent, so a missing value and an empty
    // one are refused alike.
    if (sent[code].empty()) throw ZuException("MissingRequiredField", "Element '" + code + "' is mandatory");
  }
  const std::vector<std::string> ordered = split(text(*write, "OrderedValueCodes"), ' ');
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    // Compares as text, which follows time for "yyyy/MM/dd" dates. Equal values pass. An unsent
    // later value is empty and sorts before any text, so it is refused once the earlier one is
    // set.
    if (sent[ordered[i]] < sent[ordered[i - 1]]) throw refused(ordered[i] + " lies before " + ordered[i - 1]);
  }
  for (const std::string& code : split(text(*write, "LaterThanTodayValueCodes"), ' ')) {
    // With today "2024/05/06", the value "2024/05/06 23:00" is cut to its day and refused, while
    // "2024/05/07" passes. An unsent value is empty and is refused too.
    if (sent[code].substr(0, kDayLength) <= today) throw refused(code + " must lie after today");
  }

  // The record the keys name.
  const Pairs keys = pairsOf(text(*write, "KeyValueCodes"));
  // A local list of pointers to the stored records. Adding, erasing or swapping entries in it
  // reaches the rule only through setItems at the end, but a change made to a record itself would
  // show at once.
  Items records = ZuDemoArea::items(rule, "FolderDocumentObjects");
  auto found = std::find_if(records.begin(), records.end(), [&](const auto& record) {
    return std::all_of(keys.begin(), keys.end(), [&](const auto& key) {
      auto own = ZuDemoArea::topValue(*record, key.second);
      // key.first is the code as sent and key.second the code in the record. A record without the
      // key's value does not match.
      return own && sameValue(*own, sent[key.first]);
    });
  });
  const std::string action = text(*write, "WriteAction");
  // Only "Add" can do without a record. The Change and Remove branches below dereference or erase
  // `found` and depend on this check.
  if (found == records.end() && action != "Add") {
    throw ZuException("UnknownFolderDocumentObject", "There is no record for '" + writeCode + "'");
  }
  const Pairs condition = pairsOf(text(*write, "RecordCondition"));
  if (found != records.end()) {
    for (const auto& [code, wanted] : condition) {
      // Applies to a record an "Add" would replace as well. A value the record lacks counts as
      // empty.
      if (ZuDemoArea::topValue(**found, code).value_or("") != wanted) {
        throw refused("The record does not allow '" + writeCode + "'");
      }
    }
  }

  // What the write sets: the sent values under their record codes, then its own.
  const std::string scopeCode = text(*write, "ScopeValueCode");
  std::map<std::string, std::string> renamed;
  for (const auto& [from, to] : pairsOf(text(*write, "ValueCodes"))) renamed[from] = to;
  Pairs changes;
  for (const auto& sentValue : order) {
    const std::string& code = sentValue.first;
    const bool isKey = std::any_of(keys.begin(), keys.end(), [&](const auto& key) { return key.first == code; });
    // For a "Change" the keys and the scope only locate what to change, so they are not written
    // back.
    if (action == "Change" && (isKey || code == scopeCode)) continue;
    std::string target = renamed.count(code) ? renamed[code] : code;
    for (const auto& key : keys) {
      // The record code of a key takes precedence over a renaming from ValueCodes.
      if (key.first == code) target = key.second;
    }
    changes.emplace_back(target, sentValue.second);
  }
  // Appended last on purpose: a "Change" applies its changes in order, so the write's own value
  // overwrites a sent one of the same code.
  for (const auto& value : ZuDemoArea::items(*write, kValues)) {
    changes.emplace_back(text(*value, "DocumentPropertyCode"), text(*value, "DocumentPropertyValue"));
  }

  std::shared_ptr<ZuClass> record;
  if (action == "Add") {
    // Replacing a record does not lengthen the list, so a full list still accepts an "Add" whose
    // keys find one.
    if (found == records.end() && records.size() >= kMaxRecords) throw refused("The list of '" + writeCode + "' is full");
    record = std::make_shared<ZuClass>("FolderDocumentObjects");
    Items values;
    for (const auto& [code, value] : changes) values.push_back(valueOf(code, value));
    record->list(kValues)->setItems(values);
  } else if (action == "Change") {
    // Changed on a copy, which replaces the record once within its bound.
    record = ZuDemoArea::copyOf(**found, "FolderDocumentObjects");
    Items scopes;
    // Without a scope, configured or sent, the whole record is the one scope.
    if (!scopeCode.empty() && !sent[scopeCode].empty()) {
      collectScopes(*record, scopeCode, sent[scopeCode], scopes);
      if (scopes.empty()) throw ZuException("UnknownFolderDocumentObject", "There is no " + scopeCode + " '" + sent[scopeCode] + "'");
    } else {
      scopes.push_back(record);
    }
    for (const auto& [code, value] : changes) {
      int count = 0;
      for (const auto& scope : scopes) count += replaceEverywhere(*scope, code, value);
      // A code that no scope carries is added once, at the top level of the record.
      if (count > 0) continue;
      Items values = ZuDemoArea::items(*record, kValues);
      values.push_back(valueOf(code, value));
      record->list(kValues)->setItems(values);
    }
  } else if (action != "Remove") {
    throw ZuException("InvalidDemoData", "Unknown WriteAction '" + action + "' of '" + writeCode + "'");
  }
  // Only "Remove" gets here without a record, and `found` is then known to be valid.
  if (!record) {
    records.erase(found);
  } else if (packedBytes(*record) > kMaxRecordBytes) {
    throw refused("The record of '" + writeCode + "' would be too large");
  } else if (found == records.end()) {
    records.push_back(record);
  } else {
    *found = record;
  }
  // The one place where the rule changes.
  rule.list("FolderDocumentObjects")->setItems(records);
}
