#pragma once
// ZuDemoRecordsArea: records. The records and search items of the rules,
// single records read, changed, created and deleted with their versions, and
// each user's property sheet and own records. Loads records.xml; what
// changes lives in memory only.
//
//   ZuDemoRecordsArea records(folder, state);
//   records.serveOn(serve);
//   records.setRule(rule);     // under the organisation's lock

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoRecordsArea : public ZuDemoArea {
 public:
  ZuDemoRecordsArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

  // Adds or replaces the rule of its RuleCode.
  void setRule(const std::shared_ptr<ZuClass>& rule);
  // The records Create made; a repeated signature makes none.
  std::size_t createdRecordCount() const { return createdRecords_.size(); }
  // Called with each record being created of a form that starts a
  // conversation (document type "ThreadCreate" or "ThreadCreateAnonymous"),
  // before it joins its rules, and the id of the form's folder; may add to
  // the record's values, or raise to refuse it.
  using ConversationStarter = std::function<void(ZuClass& message, ZuClass& record, const std::string& folderId)>;
  void setConversationStarter(ConversationStarter starter) { startConversation_ = std::move(starter); }

 private:
  // A user's property sheet: a record of its own, which Get and Set reach
  // by its id as they reach the other records.
  struct PropertySheet {
    std::string id;
    std::shared_ptr<ZuClass> record;
  };

  // The rule of that code; raises "UnknownRule".
  std::shared_ptr<ZuClass> ruleNamed(const std::string& ruleCode) const;
  // A rule with `HidesRuleCode` and `HiddenMatchStates` ("92 97 99") removes,
  // once asked, the records of that rule whose MatchState is one of those
  // (the matching edition's removal of denied matches).
  void hideRecordsOf(ZuClass& rule);
  // The record as a reply carries it: without its tags, folder and users,
  // which the data keeps to itself.
  static std::shared_ptr<ZuClass> sentCopyOf(const ZuClass& record);
  // Whether the record may be answered to `user` (none: a device the
  // server does not know): a record the data gives to users, by its own
  // "UserCode" or else its rule's (codes separated by spaces), is theirs
  // alone; any other record is everyone's. `rule` may be none.
  static bool answersTo(ZuClass* rule, ZuClass& record, const std::optional<std::string>& user);
  // The rule the message names, after checking its ApplicationCode.
  std::shared_ptr<ZuClass> ruleFor(ZuClass& message) const;
  // A record of a rule or one created since; raises "UnknownFolderDocumentObject".
  std::shared_ptr<ZuClass> recordFor(ZuClass& message) const;
  // The user whose device sent the message; raises "UnknownDevice".
  const std::string& senderOf(ZuClass& message) const;
  // The user's sheet, made at first use.
  PropertySheet& sheetOf(const std::string& userCode);
  // The user's own record of the folder document: the one the user created,
  // else the sheet for the root folder's "UserPropertySheet" document.
  std::optional<std::string> ownRecordOf(const std::string& userCode, const std::string& folderDocumentId);
  std::int64_t versionOf(const std::string& recordId) const;

  // Whether a property value of the record, at any depth, contains the text.
  static bool anyValueContains(ZuClass& record, const std::string& lowerPart);
  // The match states that the request's "SearchProperty" values "state:N"
  // ask for; none asks for every record.
  static std::set<std::string> matchStateFilter(ZuClass& message);
  // The sent values, each needing its code (nested ones too), as copies.
  static Items sentValues(ZuClass& message);
  // Each sent value replaces the record's value of its code, or is added.
  static void mergeValues(ZuClass& record, const Items& sent);
  static void copyValues(ZuClass& from, ZuClass& into);

  // Makes a record of the folder document with the values, which joins the
  // record rules whose field `joinedBy` is `ruleCode` and becomes the
  // sender's own record of that folder document when the sender has none.
  std::shared_ptr<ZuClass> makeRecord(ZuClass& message, ZuClass& folderDocument, Items values,
                                      const std::string& ruleCode, const char* joinedBy);

  // The folder a record lies in: the one it was created in, else its folder document's.
  std::string folderOf(ZuClass& record) const;

  Response queryByRule(const Request& request);
  Response queryFolder(const Request& request);
  Response refreshByRule(const Request& request);
  Response querySearchWordsByRule(const Request& request);
  Response querySearchItemsByRule(const Request& request);
  Response readSearchItemByRule(const Request& request);
  Response getRecord(const Request& request);
  Response getRecordInfo(const Request& request);
  Response setRecord(const Request& request);
  Response createRecord(const Request& request);
  Response deleteRecord(const Request& request);
  Response getUserPropertySheet(const Request& request);
  Response setUserPropertySheet(const Request& request);
  Response obtainUserDocumentObjects(const Request& request);

  std::map<std::string, std::shared_ptr<ZuClass>> rules_;                  // by RuleCode
  std::map<std::string, std::shared_ptr<ZuClass>> createdRecords_;         // by FolderDocumentObjectId
  std::map<std::string, std::string> createdBySignature_;                  // record id by signature
  std::map<std::string, std::int64_t> recordVersions_;                     // 1 until the record changes
  std::map<std::string, PropertySheet> propertySheets_;                    // by user code
  std::map<std::string, std::map<std::string, std::string>> userRecords_;  // user, folder document, record id
  ConversationStarter startConversation_;
  std::set<std::string> addedBySets_;  // rule code, record id and values of each Set that added a record
};
