/*
 * Keeps the demo server's records in memory and answers the requests that query, read, change,
 * create and delete them. The constructor fills a map of rules from two data sets, and serveOn
 * ties each operation to its handler. Rules hold shared pointers to records, and a created record
 * sits both in its own map and in the rules it joins, so a change through one path shows in the
 * others. Reads and writes find a record through recordFor, while versions, signatures and the
 * users' own records are kept beside it, keyed by id, signature or user. Replies are built as
 * separate messages.
 */
#include "devserver/internal/ZuDemoRecordsArea.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "devserver/internal/ZuDemoAccountWrites.h"
#include "devserver/internal/ZuDemoRelativeDates.h"
#include "devserver/internal/ZuDemoRuleLists.h"
#include "devserver/internal/ZuDemoRulePeriod.h"
#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// The rule codes under which a record joins a record rule: a Create's, and a
// Set's that makes a record of the rule instead of changing the one it names.
constexpr const char* kCreateRuleCode = "CreateRuleCode";
constexpr const char* kAddRuleCode = "AddRuleCode";

}  // namespace

// Dates are resolved once, at loading, against a single `now`, so the records of both data sets
// agree with each other and do not drift while the server runs. Chats load after records, so a
// chat rule with the code of a record rule takes its place. Rules handed in later through setRule
// do not pass through this date step.
ZuDemoRecordsArea::ZuDemoRecordsArea(const std::filesystem::path& folder, ZuDemoState& state) : ZuDemoArea(state) {
  const auto now = std::chrono::system_clock::now();
  for (const char* stem : {"records", "chats"}) {
    for (const auto& rule : loadItems(folder, stem, "Rules")) {
      for (const auto& record : items(*rule, "FolderDocumentObjects")) ZuDemoRelativeDates::resolveValues(*record, now);
      setRule(rule);
    }
  }
}

void ZuDemoRecordsArea::serveOn(const Serve& serve) {
  serve(kRecordControl, "QueryByRule", handler(this, &ZuDemoRecordsArea::queryByRule));
  serve(kRecordControl, "Query", handler(this, &ZuDemoRecordsArea::queryFolder));
  serve(kRecordControl, "Refresh", handler(this, &ZuDemoRecordsArea::refreshByRule));
  serve(kRecordControl, "QuerySearchWordsByRule", handler(this, &ZuDemoRecordsArea::querySearchWordsByRule));
  serve(kRecordControl, "QuerySearchItemsByRule", handler(this, &ZuDemoRecordsArea::querySearchItemsByRule));
  serve(kRecordControl, "ReadSearchItemByRule", handler(this, &ZuDemoRecordsArea::readSearchItemByRule));
  serve(kRecordControl, "Get", handler(this, &ZuDemoRecordsArea::getRecord));
  serve(kRecordControl, "GetInfo", handler(this, &ZuDemoRecordsArea::getRecordInfo));
  serve(kRecordControl, "Set", handler(this, &ZuDemoRecordsArea::setRecord));
  serve(kRecordControl, "Create", handler(this, &ZuDemoRecordsArea::createRecord));
  serve(kRecordControl, "Delete", handler(this, &ZuDemoRecordsArea::deleteRecord));
  serve(kRecordControl, "GetUserPropertySheet", handler(this, &ZuDemoRecordsArea::getUserPropertySheet));
  serve(kRecordControl, "SetUserPropertySheet", handler(this, &ZuDemoRecordsArea::setUserPropertySheet));
  serve(kRecordControl, "ObtainUserDocumentObjects", handler(this, &ZuDemoRecordsArea::obtainUserDocumentObjects));
}

// The map keeps the pointer it is given, not a copy: records joined to or removed from the rule
// later change the caller's object too.
void ZuDemoRecordsArea::setRule(const std::shared_ptr<ZuClass>& rule) { rules_[text(*rule, "RuleCode")] = rule; }

// --- records and searches by rule ---

std::shared_ptr<ZuClass> ZuDemoRecordsArea::ruleNamed(const std::string& ruleCode) const {
  auto rule = rules_.find(ruleCode);
  if (rule == rules_.end()) throw ZuException("UnknownRule", "There is no rule '" + ruleCode + "'");
  return rule->second;
}

// The application code only has to be present; its value is not compared with anything here.
std::shared_ptr<ZuClass> ZuDemoRecordsArea::ruleFor(ZuClass& message) const {
  required(message, "ApplicationCode");
  return ruleNamed(required(message, "RuleCode"));
}

// Searches depth first, since a value can hold a DocumentPropertyValues list of its own, and stops
// at the first hit. The caller must pass the text in lower case, as queryByRule does.
bool ZuDemoRecordsArea::anyValueContains(ZuClass& record, const std::string& lowerPart) {
  for (const auto& value : items(record, "DocumentPropertyValues")) {
    if (contains(text(*value, "DocumentPropertyValue"), lowerPart) || anyValueContains(*value, lowerPart)) return true;
  }
  return false;
}

// Properties with another code or without the "state:" prefix are passed over. "state:92" yields
// "92", the text after the six characters of the prefix. A bare "state:" yields the empty string,
// which in queryByRule selects the records that have no MatchState.
std::set<std::string> ZuDemoRecordsArea::matchStateFilter(ZuClass& message) {
  std::set<std::string> states;
  if (!message.hasElement("Properties")) return states;
  for (const auto& property : items(message, "Properties")) {
    const std::string value = text(*property, "PropertyValue");
    if (text(*property, "PropertyCode") == "SearchProperty" && value.rfind("state:", 0) == 0) {
      states.insert(value.substr(6));
    }
  }
  return states;
}

// This edits the stored rule, not a reply: the removed records stay gone from it for later
// requests. The hidden rule must exist, or the query that triggered the removal fails with
// "UnknownRule".
void ZuDemoRecordsArea::hideRecordsOf(ZuClass& rule) {
  const std::string hidden = text(rule, "HidesRuleCode");
  if (hidden.empty()) return;
  std::set<std::string> states;
  std::istringstream words(text(rule, "HiddenMatchStates"));
  for (std::string state; words >> state;) states.insert(state);
  auto shown = ruleNamed(hidden);
  Items kept = items(*shown, "FolderDocumentObjects");
  std::erase_if(kept, [&](const std::shared_ptr<ZuClass>& record) {
    // A record without a MatchState compares as the empty string, which the word splitting above
    // can't produce, so such a record is kept.
    return states.count(topValue(*record, "MatchState").value_or("")) > 0;
  });
  shown->list("FolderDocumentObjects")->setItems(kept);
}

std::shared_ptr<ZuClass> ZuDemoRecordsArea::sentCopyOf(const ZuClass& record) {
  return copyOf(record, "FolderDocumentObjects", {"DocumentTags", "FolderId", "UserCode"});
}

// The record's own owners win over the rule's; the rule's count only when the record names none.
// The test for no owners comes before the test for an unknown user, so that records open to
// everyone also reach a device without a user. Codes are compared as whole words: owners "u12 u3"
// do not admit "u1".
bool ZuDemoRecordsArea::answersTo(ZuClass* rule, ZuClass& record, const std::optional<std::string>& user) {
  std::string owners = text(record, "UserCode");
  if (owners.empty() && rule) owners = text(*rule, "UserCode");
  if (owners.empty()) return true;
  if (!user) return false;
  std::istringstream codes(owners);
  for (std::string code; codes >> code;) {
    if (code == *user) return true;
  }
  return false;
}

ZuDevServer::Response ZuDemoRecordsArea::queryByRule(const Request& request) {
  ZuClass& message = *request.message;
  auto rule = ruleFor(message);
  // Must run before the records are read below, because a rule may name itself as the one to hide
  // from.
  hideRecordsOf(*rule);
  const auto user = state_.userOf(message);
  std::string search = lower(field(message, "ItemSearchText").value_or(""));
  std::vector<std::string> tags = tagFilter(message);
  std::set<std::string> states = matchStateFilter(message);
  // A list of its own holding the same record pointers, so the filter below shortens the answer
  // and leaves the rule as it is.
  Items found = items(*rule, "FolderDocumentObjects");
  std::erase_if(found, [&](const std::shared_ptr<ZuClass>& record) {
    // A record has to pass all the tests to stay. An empty search text or an empty set of states
    // puts no limit on the result, while several states act as alternatives.
    return !answersTo(rule.get(), *record, user) || (!search.empty() && !anyValueContains(*record, search)) ||
           !carriesTags(*record, tags) ||
           (!states.empty() && !states.count(topValue(*record, "MatchState").value_or(""))) ||
           !ZuDemoRulePeriod::selects(*rule, *record, message);
  });
  ZuClass reply("Message");
  // Paging follows the filters, so it works on the records this user may see and asked for, not on
  // the rule's full list.
  page(message, found, reply);
  reply.attribute("IsReadOnly")->setValue(text(*rule, "IsReadOnly") == "true" ? "true" : "false");
  Items records;
  // Copies are made because fields are left out of the reply; the stored records still need them
  // for ownership and for finding their folder.
  for (const auto& record : found) records.push_back(sentCopyOf(*record));
  reply.list("FolderDocumentObjects")->setItems(records);
  return replyWith(request.operation, reply);
}

// Gathers the candidates from the rules and from the created records, keeps those of the folder,
// then pages them. Unlike queryByRule it applies no search, tag or state filter and hides nothing.
ZuDevServer::Response ZuDemoRecordsArea::queryFolder(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  const std::string folderId = required(message, "FolderId");
  if (!state_.folders.count(folderId)) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  // Rule records by rule code, each rule's in the order of records.xml, then those created since.
  const auto user = state_.userOf(message);
  Items all;
  for (const auto& [code, rule] : rules_) {
    for (const auto& record : items(*rule, "FolderDocumentObjects")) {
      if (answersTo(rule.get(), *record, user)) all.push_back(record);
    }
  }
  for (const auto& [id, record] : createdRecords_) {
    // No rule is passed, so only the record's own UserCode can limit who sees it here.
    if (answersTo(nullptr, *record, user)) all.push_back(record);
  }
  Items found;
  std::set<std::string> seen;
  for (const auto& record : all) {
    // The same record can turn up more than once, as a created record that joined a rule does. The
    // set of seen ids keeps its first place and drops the repeats. Ids enter the set only after
    // the folder test has passed.
    if (folderOf(*record) == folderId && seen.insert(text(*record, "FolderDocumentObjectId")).second) {
      found.push_back(record);
    }
  }
  ZuClass reply("Message");
  page(message, found, reply);
  Items records;
  for (const auto& record : found) records.push_back(sentCopyOf(*record));
  reply.list("FolderDocumentObjects")->setItems(records);
  return replyWith(request.operation, reply);
}

// A folder stored on the record wins over that of its document. The result is empty when the
// record has none and its folder document is unknown.
std::string ZuDemoRecordsArea::folderOf(ZuClass& record) const {
  std::string own = text(record, "FolderId");
  if (!own.empty()) return own;
  auto document = state_.folderDocument(text(record, "FolderDocumentId"));
  return document ? text(*document, "FolderId") : "";
}

// Computes values for a form and stores nothing: the result exists only in the reply, and neither
// a record nor a version changes.
ZuDevServer::Response ZuDemoRecordsArea::refreshByRule(const Request& request) {
  ZuClass& message = *request.message;
  auto rule = ruleFor(message);
  const std::string folderDocumentId = required(message, "FolderDocumentId");
  if (!state_.folderDocument(folderDocumentId)) {
    throw ZuException("UnknownFolderDocument", "There is no folder document '" + folderDocumentId + "'");
  }
  ZuClass reply("Message");
  // A rule that keeps the sent values answers the record it was sent with,
  // its copies ("Code=From": the sent value of From under Code) and its own
  // values laid over it: a record opened through it keeps what it holds.
  if (text(*rule, "RefreshKeepsSentValues") == "true") {
    Items sent = sentValues(message);
    reply.list("DocumentPropertyValues")->setItems(sent);
    Items copies;
    std::istringstream pairs(text(*rule, "RefreshCopies"));
    for (std::string pair; pairs >> pair;) {
      // For the pair "Total=Price" the sign is at 5, so the sent value of "Price" is copied under
      // the code "Total". A word without the sign is skipped, and a pair whose source was not sent
      // adds nothing.
      const std::size_t equals = pair.find('=');
      if (equals == std::string::npos) continue;
      for (const auto& value : sent) {
        if (text(*value, "DocumentPropertyCode") != pair.substr(equals + 1)) continue;
        auto copy = copyOf(*value, "DocumentPropertyValues");
        copy->attribute("DocumentPropertyCode")->setValue(pair.substr(0, equals));
        copies.push_back(copy);
      }
    }
    // The order of the two merges sets the precedence: a copy replaces a sent value of the same
    // code, and the rule's own RefreshValues replace both.
    mergeValues(reply, copies);
    mergeValues(reply, valueCopies(*rule, "RefreshValues"));
  } else {
    // The sent values do not reach the reply in this branch, but they are still checked, so a
    // value without its code is refused under either kind of rule.
    checkValueCodes(message);
    reply.list("DocumentPropertyValues")->setItems(valueCopies(*rule, "RefreshValues"));
  }
  return replyWith(request.operation, reply);
}

// Offers the single words of the rule's search item names that begin with the typed text, for
// completing a search. Case is ignored both for the match and for duplicates, and the first
// spelling met is the one answered. With nothing typed, each distinct word is offered.
ZuDevServer::Response ZuDemoRecordsArea::querySearchWordsByRule(const Request& request) {
  return answerList(request, {"RuleCode"}, "ItemSearchWords", [&](const Codes& codes) {
    auto rule = ruleNamed(codes.at("RuleCode"));
    std::string typed = lower(field(*request.message, "ItemSearchText").value_or(""));
    std::vector<std::string> words;
    for (const auto& item : items(*rule, "SearchItems")) {
      std::string name = text(*item, "SearchItemName");
      for (std::size_t start = 0; start < name.size();) {
        // Without a further space, find gives npos and min turns it into the end of the name.
        // "Blue  Bag" with two spaces gives "Blue" (0 to 4), an empty word at 5 that is skipped,
        // then "Bag" (6 to 9); the next start, 10, ends the loop.
        std::size_t end = std::min(name.find(' ', start), name.size());
        std::string word = name.substr(start, end - start);
        if (!word.empty() && lower(word).rfind(typed, 0) == 0 &&
            std::none_of(words.begin(), words.end(), [&](const auto& w) { return lower(w) == lower(word); })) {
          words.push_back(word);
        }
        start = end + 1;
      }
    }
    Items found;
    for (const std::string& word : words) {
      auto item = std::make_shared<ZuClass>("ItemSearchWords");
      item->attribute("ItemSearchWord")->setValue(word);
      found.push_back(item);
    }
    return found;
  });
}

// Matches the text inside the item's whole name, whereas the search words above must begin with
// it.
ZuDevServer::Response ZuDemoRecordsArea::querySearchItemsByRule(const Request& request) {
  return answerList(request, {"RuleCode"}, "SearchItems", [&](const Codes& codes) {
    auto rule = ruleNamed(codes.at("RuleCode"));
    std::string search = lower(field(*request.message, "ItemSearchText").value_or(""));
    Items found = items(*rule, "SearchItems");
    std::erase_if(found, [&](const auto& item) { return !contains(text(*item, "SearchItemName"), search); });
    return found;
  });
}

// The id is looked up only among the items of the named rule and must match exactly; an id that
// belongs to another rule is unknown here.
ZuDevServer::Response ZuDemoRecordsArea::readSearchItemByRule(const Request& request) {
  ZuClass& message = *request.message;
  auto rule = ruleFor(message);
  std::string id = required(message, "SearchItemId");
  auto found = items(*rule, "SearchItems");
  auto item = std::find_if(found.begin(), found.end(), [&](const auto& i) { return text(*i, "SearchItemId") == id; });
  if (item == found.end()) throw ZuException("UnknownSearchItem", "There is no search item '" + id + "'");
  ZuClass reply("Message");
  reply.class_("SearchItem")->setElements((*item)->elements());
  return replyWith(request.operation, reply);
}

// --- single records ---

ZuDemoArea::Items ZuDemoRecordsArea::sentValues(ZuClass& message) {
  // The check comes before the copy, and callers take the values before they touch a record, so a
  // message refused here leaves the stored data unchanged.
  checkValueCodes(message);
  return valueCopies(message);
}

// Merges by code at the top level only: a sent value replaces the old one together with its nested
// values. A=1, B=2 merged with B=3, C=4 gives A=1, B=3, C=4. Replaced values keep their place and
// new ones go to the end. When two sent values share a code, the later one wins.
void ZuDemoRecordsArea::mergeValues(ZuClass& record, const Items& sent) {
  Items merged = valueCopies(record);
  for (const auto& value : sent) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& kept) {
      return text(*kept, "DocumentPropertyCode") == text(*value, "DocumentPropertyCode");
    });
    if (same == merged.end()) {
      merged.push_back(value);
    } else {
      *same = value;
    }
  }
  record.list("DocumentPropertyValues")->setItems(merged);
}

void ZuDemoRecordsArea::copyValues(ZuClass& from, ZuClass& into) {
  into.list("DocumentPropertyValues")->setItems(valueCopies(from));
}

// Only changed records have an entry in the map; the others count as version 1, so loading and
// creating need not set one.
std::int64_t ZuDemoRecordsArea::versionOf(const std::string& recordId) const {
  auto found = recordVersions_.find(recordId);
  return found == recordVersions_.end() ? 1 : found->second;
}

// Looks in three places in turn: the created records, the rule the message names, then all rules
// in the order of their codes. The order matters because several rules can hold different records
// under one id. A rule code that is unknown, or whose rule lacks the id, raises nothing by itself
// and falls through to the wider search.
std::shared_ptr<ZuClass> ZuDemoRecordsArea::recordFor(ZuClass& message) const {
  required(message, "ApplicationCode");
  std::string id = required(message, "FolderDocumentObjectId");
  auto created = createdRecords_.find(id);
  if (created != createdRecords_.end()) return created->second;
  // A read that names a rule finds the record as that rule gives it (the
  // whole rally of "AppRally", not the line of the rallies list).
  if (auto named = rules_.find(field(message, "RuleCode").value_or("")); named != rules_.end()) {
    for (const auto& record : items(*named->second, "FolderDocumentObjects")) {
      if (text(*record, "FolderDocumentObjectId") == id) return record;
    }
  }
  for (const auto& [code, rule] : rules_) {
    for (const auto& record : items(*rule, "FolderDocumentObjects")) {
      if (text(*record, "FolderDocumentObjectId") == id) return record;
    }
  }
  throw ZuException("UnknownFolderDocumentObject", "There is no record '" + id + "'");
}

// A rule answered as a list gets the first say. If it finds a record by id, that record is
// answered in the ordinary way below; if not, the values are read from the rule's list instead.
// Other rules go straight to recordFor.
ZuDevServer::Response ZuDemoRecordsArea::getRecord(const Request& request) {
  ZuClass& message = *request.message;
  std::shared_ptr<ZuClass> record;
  if (auto rule = rules_.find(field(message, "RuleCode").value_or(""));
      rule != rules_.end() && ZuDemoRuleLists::answersAsList(*rule->second)) {
    required(message, "ApplicationCode");
    record = ZuDemoRuleLists::recordById(*rule->second, message);
    if (!record) {
      ZuClass reply("Message");
      reply.attribute("FolderDocumentObjectId")->setValue(field(message, "FolderDocumentObjectId").value_or(""));
      // A list answer has no stored record behind it and thus no entry in recordVersions_, so its
      // version is fixed.
      reply.attribute("FolderDocumentObjectVersionNumber")->setValue("1");
      reply.list("DocumentPropertyValues")->setItems(ZuDemoRuleLists::read(rules_, *rule->second, message));
      return replyWith(request.operation, reply);
    }
  }
  if (!record) record = recordFor(message);
  std::string id = text(*record, "FolderDocumentObjectId");
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(id);
  reply.attribute("FolderDocumentObjectVersionNumber")->setValue(std::to_string(versionOf(id)));
  copyValues(*record, reply);
  return replyWith(request.operation, reply);
}

// Gives versions without the values. The folder and the document version are filled in only when
// the record's folder document is known; the record's version is given either way.
ZuDevServer::Response ZuDemoRecordsArea::getRecordInfo(const Request& request) {
  auto record = recordFor(*request.message);
  std::string id = text(*record, "FolderDocumentObjectId");
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectVersionNumber")->setValue(std::to_string(versionOf(id)));
  if (auto document = state_.folderDocument(text(*record, "FolderDocumentId"))) {
    reply.attribute("FolderId")->setValue(text(*document, "FolderId"));
    reply.attribute("DocumentVersionNumber")->setValue(field(*document, "DocumentVersionNumber"));
  }
  return replyWith(request.operation, reply);
}

// The rule code decides among four outcomes: a list rule's write, an account write, a new record
// under an AddRuleCode, or a change to the named record. The first two return before recordFor, so
// the id they carry need not belong to a stored record.
ZuDevServer::Response ZuDemoRecordsArea::setRecord(const Request& request) {
  ZuClass& message = *request.message;
  const std::string ruleCode = field(message, "RuleCode").value_or("");
  auto rule = ZuDemoRuleLists::ruleWriting(rules_, ruleCode);
  if (rule || ZuDemoAccountWrites::writes(ruleCode)) {
    required(message, "ApplicationCode");
    checkValueCodes(message);
    if (rule) {
      ZuDemoRuleLists::write(*rule, message, NSDate::toDate(std::chrono::system_clock::now()));
    } else {
      ZuDemoAccountWrites::write(state_, message);
    }
    ZuClass reply("Message");
    reply.attribute("FolderDocumentObjectId")->setValue(field(message, "FolderDocumentObjectId").value_or(""));
    return replyWith(request.operation, reply);
  }
  auto record = recordFor(message);
  // The lookup above also guards the adding path: a Set that names an unknown record fails before
  // anything is added.
  std::string id = text(*record, "FolderDocumentObjectId");
  // A Set under a rule's AddRuleCode (a schedule's sign-up) makes a record of
  // that rule from the values sent and leaves the record it was sent for.
  if (auto added = std::find_if(rules_.begin(), rules_.end(),
                                [&](const auto& entry) { return text(*entry.second, kAddRuleCode) == ruleCode; });
      !ruleCode.empty() && added != rules_.end()) {
    // Bounded as the list rules' writes are.
    if (items(*added->second, "FolderDocumentObjects").size() >= ZuDemoRuleLists::kMaxRecords) {
      throw ZuException("InvalidField", "The rule '" + text(*added->second, "RuleCode") + "' holds no more records");
    }
    auto document = state_.folderDocument(text(*record, "FolderDocumentId"));
    if (!document) throw ZuException("UnknownFolderDocument", "The record's folder document is not served");
    // A Set carries no signature: the same values sent again for the same
    // record (a client that lost the reply) add nothing more.
    Items values = sentValues(message);
    // The key joins rule code, record id and values by line breaks, such as "SignUp", "r1" and
    // "Note=x" on three lines. The values go in as sent, so the same ones in another order make a
    // different key.
    std::string sent = ruleCode + "\n" + id;
    for (const auto& value : values) {
      sent += "\n" + text(*value, "DocumentPropertyCode") + "=" + text(*value, "DocumentPropertyValue");
    }
    if (addedBySets_.insert(sent).second) {
      // The rule's own AddedValues complete the record (a new enrolment is requested).
      auto made = makeRecord(message, *document, std::move(values), ruleCode, kAddRuleCode);
      // The record has already joined its rule, but the rule holds the same object, so values
      // merged now show there too. They replace sent values of the same code.
      mergeValues(*made, valueCopies(*added->second, "AddedValues"));
    }
    ZuClass reply("Message");
    // The id is that of the record the Set named, not of the one just made.
    reply.attribute("FolderDocumentObjectId")->setValue(id);
    return replyWith(request.operation, reply);
  }
  mergeValues(*record, sentValues(*request.message));
  // The first change moves a record from the implied version 1 to 2. This follows the merge, so a
  // Set refused for its values leaves the version alone.
  recordVersions_[id] = versionOf(id) + 1;
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(id);
  return replyWith(request.operation, reply);
}

// The folder document is checked before the signature, so even a repeated request has to name a
// known one.
ZuDevServer::Response ZuDemoRecordsArea::createRecord(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string folderDocumentId = required(message, "FolderDocumentId");
  if (!state_.folderDocument(folderDocumentId)) {
    throw ZuException("UnknownFolderDocument", "There is no folder document '" + folderDocumentId + "'");
  }
  // A client that lost the reply creates again with the same signature; the
  // record it made answers, and nothing new is made.
  const std::string signature = field(message, "FolderDocumentObjectSignature").value_or("");
  // Creations without a signature can't be told apart, so they skip this lookup and each makes a
  // new record.
  if (auto seen = createdBySignature_.find(signature); !signature.empty() && seen != createdBySignature_.end()) {
    ZuClass reply("Message");
    reply.attribute("FolderDocumentObjectId")->setValue(seen->second);
    return replyWith(request.operation, reply);
  }
  auto record = makeRecord(message, *state_.folderDocument(folderDocumentId), sentValues(message),
                           field(message, "RuleCode").value_or(""), kCreateRuleCode);
  const std::string id = text(*record, "FolderDocumentObjectId");
  // Stored only once the record exists: if makeRecord raises, the signature stays unused and a
  // retry runs the whole creation again.
  if (!signature.empty()) createdBySignature_[signature] = id;
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(id);
  return replyWith(request.operation, reply);
}

std::shared_ptr<ZuClass> ZuDemoRecordsArea::makeRecord(ZuClass& message, ZuClass& folderDocument, Items values,
                                                       const std::string& ruleCode, const char* joinedBy) {
  const std::string folderDocumentId = text(folderDocument, "FolderDocumentId");
  auto record = std::make_shared<ZuClass>("FolderDocumentObjects");
  record->attribute("FolderDocumentId")->setValue(folderDocumentId);
  // The folder is stored only when the message names one; otherwise folderOf falls back to the
  // folder document's.
  if (auto folderId = field(message, "FolderId"); folderId && !folderId->empty()) {
    record->attribute("FolderId")->setValue(*folderId);
  }
  record->list("DocumentPropertyValues")->setItems(values);
  const std::string type = text(folderDocument, "DocumentTypeCode");
  // The starter runs before the record gets an id or is stored anywhere, so when it raises, no
  // record, rule or user entry remains. It receives the record with the sent values already in
  // place, because it may add to them.
  if (startConversation_ && (type == "ThreadCreate" || type == "ThreadCreateAnonymous")) {
    startConversation_(message, *record, text(folderDocument, "FolderId"));
  }
  const std::string id = madeId("0006", state_.nextId());
  record->attribute("FolderDocumentObjectId")->setValue(id);
  record->attribute("FolderDocumentObjectCreateTime")->setValue(NSDate::toDateTime(std::chrono::system_clock::now()));
  createdRecords_[id] = record;
  // A record rule that the creation names answers the record from then on;
  // to its creator alone when the rule's records are its users'.
  const auto creator = state_.userOf(message);
  if (!ruleCode.empty()) {
    for (const auto& [code, rule] : rules_) {
      if (text(*rule, joinedBy) != ruleCode) continue;
      // The owner is set on the record itself, where it takes precedence over the rule's list of
      // users. It therefore holds in each rule the record joins, including those that name no
      // users.
      if (creator && !text(*rule, "UserCode").empty()) record->attribute("UserCode")->setValue(*creator);
      Items records = items(*rule, "FolderDocumentObjects");
      records.push_back(record);
      rule->list("FolderDocumentObjects")->setItems(records);
    }
  }
  // The first record a user creates of a folder document becomes the user's own.
  if (creator) userRecords_[*creator].emplace(folderDocumentId, id);
  return record;
}

// Clears the record from the places that could answer it again: the created records, the rules and
// the users' own records. For a record loaded with a rule, the erase from the created records does
// nothing.
ZuDevServer::Response ZuDemoRecordsArea::deleteRecord(const Request& request) {
  auto record = recordFor(*request.message);
  std::string id = text(*record, "FolderDocumentObjectId");
  createdRecords_.erase(id);
  for (const auto& [code, rule] : rules_) {
    if (rule->hasElement("FolderDocumentObjects")) rule->list("FolderDocumentObjects")->removeObject(record);
  }
  // Without its entry the id would read as version 1 again.
  recordVersions_.erase(id);
  for (auto& [user, records] : userRecords_) {
    // Frees the user's place for that folder document, so the next record the user creates of it
    // becomes the user's own.
    std::erase_if(records, [&](const auto& entry) { return entry.second == id; });
  }
  return emptyReply(request.operation);
}

// --- property sheets and the users' own records ---

const std::string& ZuDemoRecordsArea::senderOf(ZuClass& message) const {
  // Stricter than the userOf lookup of the queries, which goes on without a user: here an unknown
  // device ends the request, since a property sheet has to belong to someone.
  required(message, "ApplicationCode");
  return state_.linkedUser(required(message, "DeviceCode"));
}

ZuDemoRecordsArea::PropertySheet& ZuDemoRecordsArea::sheetOf(const std::string& userCode) {
  PropertySheet& sheet = propertySheets_[userCode];
  // An empty id marks an entry that the map access above has just made. The sheet is also entered
  // among the created records, which is how recordFor finds it by id. The returned reference stays
  // valid as other users' sheets are added, since a std::map does not move its elements.
  if (sheet.id.empty()) {
    sheet.id = madeId("0007", state_.nextId());
    sheet.record = std::make_shared<ZuClass>("PropertySheet");
    sheet.record->attribute("FolderDocumentObjectId")->setValue(sheet.id);
    createdRecords_[sheet.id] = sheet.record;
    // The user's own details start the sheet.
    sheet.record->list("DocumentPropertyValues")->setItems(valueCopies(*state_.userFor(userCode), "UserPropertySheet"));
  }
  return sheet;
}

ZuDevServer::Response ZuDemoRecordsArea::getUserPropertySheet(const Request& request) {
  std::string user = senderOf(*request.message);
  // Reading is enough to make the sheet, so a user who never set anything gets the starting
  // details at version 1.
  PropertySheet& sheet = sheetOf(user);
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(sheet.id);
  reply.attribute("FolderDocumentObjectVersionNumber")->setValue(std::to_string(versionOf(sheet.id)));
  copyValues(*sheet.record, reply);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoRecordsArea::setUserPropertySheet(const Request& request) {
  std::string user = senderOf(*request.message);
  // Taken before sheetOf, so that refused values neither make a sheet nor raise its version.
  auto values = sentValues(*request.message);
  PropertySheet& sheet = sheetOf(user);
  mergeValues(*sheet.record, values);
  recordVersions_[sheet.id] = versionOf(sheet.id) + 1;
  return emptyReply(request.operation);
}

// A record the user created wins over the sheet. Asking for the property sheet's document makes
// the sheet if needed, so that document always has an id to answer; any other document without a
// record gives no value.
std::optional<std::string> ZuDemoRecordsArea::ownRecordOf(const std::string& userCode,
                                                          const std::string& folderDocumentId) {
  const auto& mine = userRecords_[userCode];
  if (auto found = mine.find(folderDocumentId); found != mine.end()) return found->second;
  auto document = state_.folderDocument(folderDocumentId);
  if (document && text(*document, "DocumentCode") == "UserPropertySheet") return sheetOf(userCode).id;
  return std::nullopt;
}

ZuDevServer::Response ZuDemoRecordsArea::obtainUserDocumentObjects(const Request& request) {
  return answerList(request, {"DeviceCode"}, "UserDocumentObjects", [&](const Codes& codes) {
    const std::string& user = state_.linkedUser(codes.at("DeviceCode"));
    // The access creates the user's entry if it is missing, so ownRecordOf finds it there below
    // and this reference stays good.
    const auto& mine = userRecords_[user];
    std::vector<std::pair<std::string, std::optional<std::string>>> answered;
    auto asked = items(*request.message, "UserDocumentObjects");
    for (const auto& entry : asked) {
      std::string folderDocumentId = required(*entry, "FolderDocumentId");
      // A document for which the user has no record still gets its entry in the answer, so the
      // reply follows the request one for one and in the same order.
      answered.emplace_back(folderDocumentId, ownRecordOf(user, folderDocumentId));
    }
    if (asked.empty()) {
      // With no documents asked for, the answer lists the records the user created as own ones;
      // the property sheet is not kept in this map and appears only when its document is asked
      // for.
      for (const auto& [folderDocumentId, id] : mine) answered.emplace_back(folderDocumentId, id);
    }
    Items entries;
    for (const auto& [folderDocumentId, id] : answered) {
      auto item = std::make_shared<ZuClass>("UserDocumentObjects");
      item->attribute("FolderDocumentId")->setValue(folderDocumentId);
      item->attribute("FolderDocumentObjectId")->setValue(id);
      entries.push_back(item);
    }
    return entries;
  });
}
