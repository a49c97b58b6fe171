/*
 * Drives the record manager against a demo server started anew for every test, and checks both
 * what goes over the wire and what stays in the caches on the device. The fixture's helpers make
 * one asynchronous call, run the task environment until the callback has answered, and flatten the
 * answer into a short string, so that a test compares order, numbering, nesting and failures in
 * one line. Tests then look at the last request the server received, or queue a prepared reply or
 * fault for the next request of a given name. The caches are read back through the manager or
 * directly as files, and they outlive a single manager object, so the order of calls within a test
 * matters.
 */
#include "records/ZuFolderDocumentObjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "records/ZuFolderDocumentObject.h"
#include "documents/components/ZuSearchItem.h"
#include "records/ZuUserDocumentObject.h"
#include "runtime/NSString.h"
#include "runtime/ZuIdStoreName.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuHostileIds.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;
using Values = ZuFolderDocumentObjectManager::Values;

// Records of records.xml and a folder document of folders.xml.
const char* const kBrokenWindow = "{00000000-0000-0000-0005-000000000001}";
const char* const kWetFloor = "{00000000-0000-0000-0005-000000000002}";
// The helpers set() and create() rely on this one: set() always passes it as the folder document,
// and most creations here use it too.
const char* const kIncidentForm = "{00000000-0000-0000-0001-000000000004}";

// A missing text and an empty one are different inputs: std::nullopt shows as "(null)", "" as
// nothing at all. Nested values are held through shared pointers, so a copied list still points at
// the same values.
std::shared_ptr<Value> value(std::string code, std::optional<std::string> text, Values nested = {}) {
  return std::make_shared<Value>(std::move(code), std::move(text), std::move(nested));
}

// "Code=text" for each value, nested values in brackets.
std::string show(const std::optional<Values>& values) {
  // "none" stands for no list at all, while an empty list gives "". Tests depend on that
  // difference to tell a record that was never cached from one cached without values.
  if (!values) return "none";
  std::string out;
  for (const auto& v : *values) {
    if (!out.empty()) out += " ";
    // An empty text leaves nothing behind the equals sign, so a value that has only rows reads
    // "Actions=[Action=Sign placed]", and one whose text is absent would read
    // "Actions=(null)[...]".
    out += v->documentPropertyCode() + "=" + v->documentPropertyValue().value_or("(null)");
    if (!v->documentPropertyValues().empty()) out += "[" + show(v->documentPropertyValues()) + "]";
  }
  return out;
}

// The same for wire values: "Code=text", "Code" without a text.
std::string showWire(ZuClass& owner) {
  // Ends the recursion: an owner without the list gives "", and the caller then adds no brackets.
  // An empty list also gives "", so the two look alike here.
  if (!owner.hasElement("DocumentPropertyValues")) return "";
  std::string out;
  for (const auto& v : owner.list("DocumentPropertyValues")->items()) {
    if (!out.empty()) out += " ";
    out += v->attribute("DocumentPropertyCode")->optionalValue().value_or("?");
    // Keeps three cases apart: no field gives "Note", a field without a text gives "Team=(null)",
    // and a field with one gives "Title=Window fixed". The requests differ in which of these they
    // use for an empty value, which is what several tests compare.
    if (v->hasElement("DocumentPropertyValue")) {
      out += "=" + std::string(v->attribute("DocumentPropertyValue")->optionalValue().value_or("(null)"));
    }
    std::string nested = showWire(*v);
    if (!nested.empty()) out += "[" + nested + "]";
  }
  return out;
}

// The operation and fields are pasted in as they are, without escaping, so callers must pass
// well-formed XML and a name that needs no escaping.
std::string replyXml(const std::string& operation, const std::string& fields) {
  return "<KaReply><Xml><Message Name=\"" + operation + "\">" + fields + "</Message></Xml></KaReply>";
}

// A QueryByRule reply of records "{R<n>}" titled "<n>", for n from `first` to `last`.
std::string ruleReply(int first, int last, const std::string& extra = "") {
  // Both ends are included: ruleReply(26, 27) makes {R26} and {R27}, titled "26" and "27". With
  // `first` above `last` the list is sent but empty. The title equals the number in the id, so a
  // test can see which record got which sequence number.
  std::string records;
  for (int n = first; n <= last; ++n) {
    records += "<Class Name=\"FolderDocumentObjects\">"
               "<Attribute Name=\"FolderDocumentId\">{D1}</Attribute>"
               "<Attribute Name=\"FolderDocumentObjectId\">{R" + std::to_string(n) + "}</Attribute>"
               "<Attribute Name=\"FolderDocumentObjectCreateTime\">2026/02/02 08:30:00:000</Attribute>"
               "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
               "<Attribute Name=\"DocumentPropertyCode\">Title</Attribute>"
               "<Attribute Name=\"DocumentPropertyValue\">" + std::to_string(n) + "</Attribute>"
               "</Class></ClassList></Class>";
  }
  return replyXml("QueryByRule", extra + "<ClassList Name=\"FolderDocumentObjects\">" + records + "</ClassList>");
}

// "title:sequence" of each record, "none" for no list.
std::string numbered(const std::optional<ZuFolderDocumentObjectManager::Records>& records) {
  // A record that is read-only gets an "r" behind its number, as in "Wet floor:2r". As in show(),
  // no list gives "none" and an empty list gives "".
  if (!records) return "none";
  std::string out;
  for (const auto& record : *records) {
    out += (out.empty() ? "" : " ") + record->getDocumentPropertyValueWithPropertyCode("Title") + ":" +
           std::to_string(record->folderDocumentObjectSequenceNumber()) + (record->isReadOnly() ? "r" : "");
  }
  return out;
}

// Holds one demo server, one library manager and the waiting helpers. Each helper takes the
// manager as an argument because tests create their own, with or without an organisation code, and
// one test runs two side by side.
class ZuFolderDocumentObjectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to run before the library is made, since the library is given its address. A
    // failed assertion in SetUp keeps the test body from running, so no test goes on with an empty
    // library_.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
  }

  // "rule records available readOnly" or "failed Name".
  std::string query(ZuFolderDocumentObjectManager& manager, const std::optional<std::string>& rule,
                    std::int64_t maxRowCount, std::int64_t skipRowCount) {
    // Stays empty until the callback has run, which is the condition waited for below. If the wait
    // ends without an answer, the helper returns "no answer", so the comparison in the test fails
    // with a readable text.
    std::optional<std::string> heard;
    manager.queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
        rule, std::nullopt, maxRowCount, skipRowCount,
        [&](const std::string& code, const auto& records, std::int64_t available, bool readOnly, const auto& error) {
          if (error) {
            heard = "failed " + error->name();
            return;
          }
          // The first number counts the records in this page, the second is what the server says
          // the rule has in total: "QueryIncidents 2 3 Broken window" is a page of two out of
          // three, starting with that title.
          heard = code + " " + std::to_string(records.size()) + " " + std::to_string(available) +
                  (readOnly ? " read-only" : "");
          if (!records.empty()) *heard += " " + records.front()->getDocumentPropertyValueWithPropertyCode("Title");
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // The records answered as numbered() shows them, or "failed Name".
  std::string page(ZuFolderDocumentObjectManager& manager, const std::string& rule, std::int32_t maxRowCount,
                   std::int32_t skipRowCount, const std::optional<Values>& properties = std::nullopt,
                   const std::optional<std::string>& searchText = std::nullopt) {
    // Unlike query(), this drops the total and the flag of the whole list and shows every record
    // with its number, which is what the paging and ordering tests compare. The document tag ids
    // are always passed as an empty list.
    std::optional<std::string> heard;
    manager.queryByRuleSearchTextPropertiesDocumentTagIdsMaxRowCountSkipRowCountOnQueriedByRule(
        rule, searchText, properties, {}, maxRowCount, skipRowCount,
        [&](const std::string&, const auto& records, std::int64_t, bool, const auto& error) {
          heard = error ? "failed " + error->name() : numbered(records);
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // "server: values", "cache: values" or "failed Name".
  std::string read(ZuFolderDocumentObjectManager& manager, const std::string& id, bool force = false) {
    // The prefix comes from the callback's last argument and tells whether the values were fetched
    // or taken from the cache. A failure that also brought values would read "failed Unavailable
    // with values", so a plain "failed Unavailable" proves that no cached values came along.
    std::optional<std::string> heard;
    manager
        .getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdForceUpdateOnGetFolderDocumentObjectPropertyValues(
            id, force, [&](const auto& values, const auto& error, bool fromServer) {
              heard = error ? "failed " + error->name() + (values ? " with values" : "")
                            : std::string(fromServer ? "server: " : "cache: ") + show(values);
            });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // The record id answered, or "failed Name".
  std::string set(ZuFolderDocumentObjectManager& manager, const std::string& id, std::int32_t version,
                  const Values& values) {
    // The version goes through unchanged, so a test can pass -1 or 0 and then look at whether the
    // request carried it.
    std::optional<std::string> heard;
    manager
        .setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
            kIncidentForm, id, version, values, [&](const auto& answered, const auto& error) {
              heard = error ? "failed " + error->name() : answered.value_or("none");
            });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  std::string create(ZuFolderDocumentObjectManager& manager, const std::optional<std::string>& folderDocumentId,
                     const Values& values) {
    std::optional<std::string> heard;
    manager.createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesOnCreatedFolderDocumentObject(
        folderDocumentId, values,
        [&](const auto& id, const auto& error) { heard = error ? "failed " + error->name() : id.value_or("none"); });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // "id version values" or "failed Name".
  std::string getSheet(ZuFolderDocumentObjectManager& manager) {
    // The parts are joined by single spaces even when empty. A sheet without values therefore ends
    // in a space, and one without an id starts with one, as in " 0 Nickname=Sam".
    std::optional<std::string> heard;
    manager.getUserPropertySheetWithOnGetUserPropertySheet(
        [&](const auto& id, std::int64_t version, const auto& values, const auto& error) {
          heard = error ? "failed " + error->name()
                        : id.value_or("none") + " " + std::to_string(version) + " " + show(values);
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // "folder document=record, ..." or "failed Name".
  std::string obtain(ZuFolderDocumentObjectManager& manager, const std::optional<std::vector<std::string>>& ids) {
    std::optional<std::string> heard;
    manager.obtainUserDocumentObjectsWithFolderDocumentIdsOnObtainedUserDocumentObjects(ids, [&](const auto& records,
                                                                                                 const auto& error) {
      // Set to an empty string before the loop, so that an answer with no records, or with no
      // list, still counts as an answer and ends the wait.
      heard = error ? "failed " + error->name() : std::string();
      for (const auto& record : records.value_or(ZuFolderDocumentObjectManager::UserDocumentObjects{})) {
        *heard += (heard->empty() ? "" : ", ") + record->folderDocumentId() + "=" + record->folderDocumentObjectId();
      }
    });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  static std::string cachedUserRecords(const ZuFolderDocumentObjectManager& manager) {
    // Reads the cache directly, without a request or a wait. "none" means that nothing is stored,
    // so it can be told from a stored list that is empty.
    auto records = manager.getUserDocumentObjects();
    if (!records) return "none";
    std::string out;
    for (const auto& r : *records)
      out += (out.empty() ? "" : ", ") + r->folderDocumentId() + "=" + r->folderDocumentObjectId();
    return out;
  }

  void logOn() {
    // Waits for the state to change because the logon is answered later. Calls that depend on a
    // user, such as getSheet(), fail with UnknownDevice before this.
    library_->logonAnonymous();
    env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; });
  }

  // Members are destroyed in reverse order: the fixture lets go of the library first, then of the
  // demo server, the home folder and last the task environment. Keep this order, so that what is
  // released late can still be used by what is released early.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
};

// With three records and a page size of 2, skipping 0 gives two records and skipping 2 gives the
// one that is left, while the total stays 3. A skip count or page size of 0 is left out of the
// request instead of being sent as 0.
TEST_F(ZuFolderDocumentObjectManagerTest, ARulePagesItsRecordsAndNumbersAreSentOnlyAboveZero) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  EXPECT_EQ(query(manager, "QueryIncidents", 2, 0), "QueryIncidents 2 3 Broken window");
  auto sent = demo_.lastReceived("QueryByRule");
  ASSERT_TRUE(sent);
  EXPECT_FALSE(sent->hasElement("SkipRowCount"));
  EXPECT_EQ(sent->attribute("OrganisationCode")->value(), "DEMO");
  EXPECT_EQ(query(manager, "QueryIncidents", 2, 2), "QueryIncidents 1 3 Blocked exit");
  // The first 24 characters are the rule code, a space and the first digit of the record count.
  // The total, the read-only mark and the title behind them are cut off, as they are not the point
  // here.
  EXPECT_EQ(query(manager, "QueryArchivedIncidents", 0, 0).substr(0, 24), "QueryArchivedIncidents 1");
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("MaxRowCount"));
}

// Fills the cache with a page of two first, then counts the same rule. The count must come back as
// 3 although only two records are cached, and the cached list must still have two afterwards.
TEST_F(ZuFolderDocumentObjectManagerTest, ACountAsksTheWholeRuleAndLeavesTheCacheAsItWas) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  EXPECT_EQ(query(manager, "QueryIncidents", 2, 0), "QueryIncidents 2 3 Broken window");
  auto count = [&](const std::optional<std::string>& rule) {
    std::optional<std::string> heard;
    manager.countByRuleSearchTextPropertiesOnCounted(rule, std::nullopt, std::nullopt, [&](auto counted, const auto& error) {
      heard = error ? "failed " + error->name() : std::to_string(counted);
    });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  };
  EXPECT_EQ(count("QueryIncidents"), "3");
  // The count request carries no page size even though the query just before it asked for 2, so
  // the number answered is not limited by a page.
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("MaxRowCount"));
  EXPECT_EQ(manager.getFolderDocumentObjectsWithRuleCode("QueryIncidents")->size(), 2U) << "the page shown stays";
  EXPECT_EQ(count(""), "failed RuleCodeMandatory");
  EXPECT_EQ(count("Nothing"), "failed UnknownRule");
}

// Two kinds of refusal: a rule that is absent or empty is answered by the manager itself, while a
// code that only the server can judge goes out and comes back as UnknownRule.
TEST_F(ZuFolderDocumentObjectManagerTest, AMissingRuleIsRefusedAtOnceAndAnUnknownOneByTheServer) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  for (const std::optional<std::string>& rule : {std::optional<std::string>(), std::optional<std::string>("")}) {
    std::optional<std::string> heard;
    manager.queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
        rule, std::nullopt, 25, 0,
        [&](const auto&, const auto&, auto, bool, const auto& error) { heard = error ? error->name() : "ok"; });
    // There is no wait before this check. An answer that came later would leave `heard` empty, and
    // an empty optional never equals a text, so the test would fail.
    EXPECT_EQ(heard, "RuleCodeMandatory") << "answered at once";
  }
  EXPECT_FALSE(demo_.lastReceived("QueryByRule"));
  EXPECT_EQ(query(manager, "Nothing", 25, 0), "failed UnknownRule");
  // The manager was made without an organisation code, and the field is then left out rather than
  // sent empty. The first paging test shows the other side, where "DEMO" is sent.
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("OrganisationCode"));
}

// Follows one record through its cached version: -1 while nothing is stored, 1 after the first
// read, still 1 after a local change, and 2 once the record has been fetched again. The server's
// version went to 2 with the change, and that difference is what sends the next read to the
// server.
TEST_F(ZuFolderDocumentObjectManagerTest, TheCacheAnswersOnlyWhileTheServerConfirmsItsVersion) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  EXPECT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(kWetFloor), -1);
  // Values from the server keep the order it sent them in, Title first. The cache gives them back
  // sorted by property code, so the same record starts with Actions in the next check.
  EXPECT_EQ(read(manager, kWetFloor), "server: Title=Wet floor Location=North warehouse Actions=[Action=Sign placed]");
  EXPECT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(kWetFloor), 1);
  EXPECT_EQ(read(manager, kWetFloor), "cache: Actions=[Action=Sign placed] Location=North warehouse Title=Wet floor")
      << "the cache reads by property code";

  // A change overlays the cache and keeps the version read; the server's moved on.
  EXPECT_EQ(set(manager, kWetFloor, -1, {value("Title", "Floor dried")}), kWetFloor);
  EXPECT_EQ(show(manager.getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(kWetFloor)),
            "Actions=[Action=Sign placed] Location=North warehouse Title=Floor dried");
  EXPECT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(kWetFloor), 1);
  EXPECT_EQ(read(manager, kWetFloor),
            "server: Title=Floor dried Location=North warehouse Actions=[Action=Sign placed]");
  EXPECT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(kWetFloor), 2);

  // Unreachable: the failure, not the cached values.
  demo_.failNext("GetInfo", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  // Both requests are made to fail, so the read can get neither a version to compare nor fresh
  // values. The record is in the cache at this point, and the answer must still be the failure.
  demo_.failNext("Get", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  EXPECT_EQ(read(manager, kWetFloor), "failed Unavailable");

  // A reply with a value without code fails and leaves the cache as it was.
  demo_.failNext("Get", 1,
                 ZuDevServer::Response::reply(
                     replyXml("Get",
                              "<Attribute Name=\"FolderDocumentObjectVersionNumber\">9</Attribute>"
                              "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
                              "<Attribute Name=\"DocumentPropertyValue\">lost</Attribute></Class></ClassList>")));
  // The forced read reaches the prepared reply. That reply names version 9, but it must be refused
  // as a whole: the cached version stays 2 and the cached title stays "Floor dried".
  EXPECT_EQ(read(manager, kWetFloor, true), "failed ElementIsNull");
  EXPECT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(kWetFloor), 2);
  EXPECT_EQ(show(manager.getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(kWetFloor)),
            "Actions=[Action=Sign placed] Location=North warehouse Title=Floor dried");
}

// Covers which values a change and a creation send, and how deep. Both requests must give the same
// wire text for the same input, so a change to the shared rules shows up in two places.
TEST_F(ZuFolderDocumentObjectManagerTest, ValuesTravelAsValueRowsAndCellsAndEmptyOnesStayHome) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  // Note and Empty have neither text nor nested values and are dropped. Actions has no text but
  // has rows, so it goes out with a null field. The text "ignored" of Row1 is not sent, since rows
  // carry only their cells. Among the cells Blank is dropped, while Deep stays as a null field
  // without its own nested value Third.
  const Values values = {value("Title", "Window fixed"), value("Note", ""), value("Empty", std::nullopt),
                         value("Actions", std::nullopt,
                               {value("Row1", "ignored",
                                      {value("Action", "Glass ordered"), value("Blank", ""),
                                       value("Deep", std::nullopt, {value("Third", "not sent")})}),
                                value("Row2", std::nullopt, {value("Action", "Glass fitted")})})};
  EXPECT_EQ(set(manager, kBrokenWindow, -1, values), kBrokenWindow);
  auto sent = demo_.lastReceived("Set");
  EXPECT_EQ(showWire(*sent),
            "Title=Window fixed Actions=(null)[Row1[Action=Glass ordered Deep=(null)] Row2[Action=Glass fitted]]");
  // A version of -1 means that none is given and the field is left out. Version 0 is a real value
  // and is sent, as the second change shows.
  EXPECT_FALSE(sent->hasElement("DocumentVersionNumber"));
  // set() did pass a folder document id, yet the request does not carry it.
  EXPECT_FALSE(sent->hasElement("FolderDocumentId"));
  EXPECT_EQ(set(manager, kBrokenWindow, 0, {value("Title", "Again")}), kBrokenWindow);
  EXPECT_EQ(demo_.lastReceived("Set")->attribute("DocumentVersionNumber")->value(), "0");

  const std::string created = create(manager, kIncidentForm, values);
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix of the new id and leaves the rest, which the test cannot know, open.
  EXPECT_EQ(created.rfind("{00000000-0000-0000-0006-", 0), 0u) << created;
  sent = demo_.lastReceived("Create");
  EXPECT_EQ(showWire(*sent),
            "Title=Window fixed Actions=(null)[Row1[Action=Glass ordered Deep=(null)] Row2[Action=Glass fitted]]");
  EXPECT_FALSE(sent->hasElement("DocumentVersionNumber"));
  EXPECT_FALSE(sent->hasElement("FolderId"));
  EXPECT_FALSE(manager.getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(created)) << "nothing cached";
  // What went out as a null field comes back as an empty text: "Deep=(null)" on the wire reads
  // "Deep=" here. The ignored row text comes back empty as well.
  EXPECT_EQ(read(manager, created, true),
            "server: Title=Window fixed Actions=[Row1=[Action=Glass ordered Deep=] Row2=[Action=Glass fitted]]");
}

// The first half checks that an absent and an empty id are both refused before a request is made,
// and with the exact reason. The second half creates a record, deletes it and shows that the
// server no longer knows it.
TEST_F(ZuFolderDocumentObjectManagerTest, CreateAndDeleteNeedTheirIdsAndADeletedRecordIsGone) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("")}) {
    SCOPED_TRACE(id.value_or("(none)"));
    std::optional<std::string> heard;
    manager.createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesOnCreatedFolderDocumentObject(
        id, {}, [&](const auto& created, const auto& error) {
          heard = error ? error->name() + " " + error->reason() : created.value_or("none");
        });
    // Checked without waiting, so the callback must have run inside the call. The reset below
    // matters, because otherwise the deletion that follows could be judged by the answer of the
    // creation.
    EXPECT_EQ(heard, "FolderDocumentIdRequired FolderDocumentId can not be nil or empty") << "at once";
    heard.reset();
    manager.deleteFolderDocumentObjectWithFolderDocumentObjectIdOnDeletedFolderDocumentObject(
        id, [&](const auto& error) { heard = error ? error->name() + " " + error->reason() : "deleted"; });
    EXPECT_EQ(heard, "FolderDocumentObjectIdRequired FolderDocumentObjectId can not be nil or empty") << "at once";
  }
  // Neither request name was ever received, so the refusals above came from the manager and not
  // from the server.
  EXPECT_FALSE(demo_.lastReceived("Create"));
  EXPECT_FALSE(demo_.lastReceived("Delete"));

  const std::string created = create(manager, kIncidentForm, {value("Title", "Leaking tap")});
  std::optional<std::string> heard;
  manager.deleteFolderDocumentObjectWithFolderDocumentObjectIdOnDeletedFolderDocumentObject(
      created, [&](const auto& error) { heard = error ? error->name() : "deleted"; });
  env_.runUntil([&] { return heard.has_value(); });
  EXPECT_EQ(heard, "deleted");
  EXPECT_FALSE(demo_.lastReceived("Delete")->hasElement("OrganisationCode"));
  // Forced, so that the answer is the server's. A creation caches nothing, as an earlier test
  // shows, and this read confirms that the deletion took effect on the other side.
  EXPECT_EQ(read(manager, created, true), "failed UnknownFolderDocumentObject");
  EXPECT_EQ(create(manager, "{unknown}", {}), "failed UnknownFolderDocument");
}

TEST_F(ZuFolderDocumentObjectManagerTest, ThePropertySheetIsTheSignedInUsersAndIsCached) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  EXPECT_EQ(getSheet(manager), "failed UnknownDevice") << "no user yet";
  logOn();
  const std::string first = getSheet(manager);
  // From the first space on, a fresh sheet gives " 1 ": version 1, then the separator with no
  // values behind it. The id in front differs from run to run and is cut out below for the
  // comparison at the end.
  EXPECT_EQ(first.substr(first.find(' ')), " 1 ") << first;
  const std::string id = first.substr(0, first.find(' '));

  std::optional<std::string> heard;
  manager.setUserPropertySheetWithFolderDocumentObjectPropertyValuesOnSetFolderDocumentObjectPropertyValues(
      {value("Nickname", "Sam"), value("Team", std::nullopt)}, [&](const auto& answered, const auto& error) {
        // The quotes make an empty id visible. Setting the sheet succeeds with an id that is
        // present but empty, which shows as "set ''", whereas no id would show as "set 'none'".
        heard = (error ? "failed " + error->name() : std::string("set")) + " '" + answered.value_or("none") + "'";
      });
  env_.runUntil([&] { return heard.has_value(); });
  EXPECT_EQ(heard, "set ''");
  // Team has no text but is sent as a null field. Here the sheet differs from an ordinary change,
  // where a top-level value without text and rows is left out.
  EXPECT_EQ(showWire(*demo_.lastReceived("SetUserPropertySheet")), "Nickname=Sam Team=(null)");
  // The sheet is cached under a fixed store id instead of its record id, so it can be read without
  // knowing that id. The cache holds the values as they were given, with Team still lacking a
  // text; fetched from the server, Team has an empty one.
  EXPECT_EQ(show(manager.getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(
                ZuFolderDocumentObjectManager::kUserPropertySheetStoreId)),
            "Nickname=Sam Team=(null)");
  // The same id as before with version 2 shows that the change went into the existing sheet and
  // did not create another.
  EXPECT_EQ(getSheet(manager), id + " 2 Nickname=Sam Team=");
  EXPECT_EQ(demo_.lastReceived("GetUserPropertySheet")->attribute("OrganisationCode")->value(), "DEMO");
}

TEST_F(ZuFolderDocumentObjectManagerTest, UserRecordsReplaceTheirCacheUnlessTheReplyCannotBeRead) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  logOn();
  const std::string mine = create(manager, kIncidentForm, {value("Title", "Mine")});
  const std::string other = "{00000000-0000-0000-0001-000000000001}";
  // The answer follows the order asked. The user has no record for the first folder document, and
  // it is still listed, with nothing behind the equals sign.
  EXPECT_EQ(obtain(manager, std::vector<std::string>{other, kIncidentForm}),
            other + "=, " + std::string(kIncidentForm) + "=" + mine);
  EXPECT_EQ(cachedUserRecords(manager), other + "=, " + std::string(kIncidentForm) + "=" + mine);
  // Passing no ids still sends the list, but empty, and the server then answers with the records
  // the user has. The folder document without a record is therefore gone from the answer and from
  // the cache.
  EXPECT_EQ(obtain(manager, std::nullopt), std::string(kIncidentForm) + "=" + mine);
  EXPECT_TRUE(demo_.lastReceived("ObtainUserDocumentObjects")->list("UserDocumentObjects")->items().empty());
  EXPECT_EQ(cachedUserRecords(manager), std::string(kIncidentForm) + "=" + mine) << "replaced whole";

  // An entry without its folder document, and an id that cannot be a file name.
  demo_.failNext("ObtainUserDocumentObjects", 1,
                 ZuDevServer::Response::reply(
                     replyXml("ObtainUserDocumentObjects",
                              "<ClassList Name=\"UserDocumentObjects\"><Class Name=\"UserDocumentObjects\">"
                              "<Attribute Name=\"FolderDocumentObjectId\">{R9}</Attribute></Class></ClassList>")));
  EXPECT_EQ(obtain(manager, std::nullopt), "failed ElementIsNull");
  EXPECT_EQ(cachedUserRecords(manager), std::string(kIncidentForm) + "=" + mine) << "kept";
  demo_.failNext("ObtainUserDocumentObjects", 1,
                 ZuDevServer::Response::reply(
                     replyXml("ObtainUserDocumentObjects",
                              "<ClassList Name=\"UserDocumentObjects\"><Class Name=\"UserDocumentObjects\">"
                              "<Attribute Name=\"FolderDocumentId\">../Escape</Attribute></Class></ClassList>")));
  // This reply can be read, so it does replace the cache, unlike the one before. Its only entry
  // cannot be stored under such an id, so the old record is removed and nothing takes its place,
  // which leaves "none".
  EXPECT_EQ(obtain(manager, std::nullopt), "../Escape=") << "answered, not stored";
  EXPECT_EQ(cachedUserRecords(manager), "none");
}

// First fills the caches of record values, of the property sheet and of user records, then empties
// them with one static call. The second half stores records under ids that are awkward as file
// names and checks that no file outside the store is touched.
TEST_F(ZuFolderDocumentObjectManagerTest, LogOffEmptiesEveryRecordCacheAndHostileIdsAreCachedInAStoreOfTheirOwn) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  logOn();
  read(manager, kBrokenWindow);
  getSheet(manager);
  obtain(manager, std::vector<std::string>{kIncidentForm});
  demo_.failNext("GetUserPropertySheet", 1,
                 ZuDevServer::Response::reply(
                     replyXml("GetUserPropertySheet",
                              "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
                              "<Attribute Name=\"DocumentPropertyCode\">Nickname</Attribute>"
                              "<Attribute Name=\"DocumentPropertyValue\">Sam</Attribute></Class></ClassList>")));
  EXPECT_EQ(getSheet(manager), " 0 Nickname=Sam") << "no id: empty, no version: 0";
  // Makes sure that something is cached before the emptying below; without this the checks for an
  // empty cache would pass even if nothing had ever been stored.
  ASSERT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(kBrokenWindow), 1);
  ASSERT_TRUE(manager.getUserDocumentObjects());

  ZuFolderDocumentObjectManager::removeUserDocumentObjects();
  EXPECT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(kBrokenWindow), -1);
  EXPECT_FALSE(manager.getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(kBrokenWindow));
  EXPECT_FALSE(manager.getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(
      ZuFolderDocumentObjectManager::kUserPropertySheetStoreId));
  EXPECT_FALSE(manager.getUserDocumentObjects());

  // A record id that would lead out of the caches, or into an app store, is
  // kept in a value folder of its own.
  const std::filesystem::path caches =
      std::filesystem::path(ZuFiles("ObjectStoreIds", 1).rootFolderPath()).parent_path();
  // The ids are built for a folder two levels above the caches, so that a path which climbs out
  // would hit something lostTargets() can report.
  ZuHostileIds hostile(caches.parent_path().parent_path());
  std::vector<ZuHostileIds::Id> ids = hostile.ids();
  ids.push_back({"climbing twice", "{../../Escape}"});
  for (const auto& [label, id] : ids) {
    SCOPED_TRACE(label);
    // An id holding a zero byte is refused before it is sent.
    const bool sent = id.find('\0') == std::string::npos;
    // A reply is queued only for an id that will be sent. One queued for a refused id would not be
    // used up and would be left over for a later read.
    if (sent)
      demo_.failNext("Get", 1,
                     ZuDevServer::Response::reply(
                         replyXml("Get",
                                  "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
                                  "<Attribute Name=\"DocumentPropertyCode\">Title</Attribute></Class></ClassList>")));
    EXPECT_EQ(read(manager, id, true), sent ? "server: Title=" : "failed InvalidXmlCharacter");
    // The prepared reply has no version field, which is stored as 0. A refused id was never stored
    // and gives -1, so 0 here also proves that the record did get into the cache.
    EXPECT_EQ(manager.getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(id), sent ? 0 : -1);
    EXPECT_EQ(hostile.lostTargets(), "");
  }
  // The added id climbs two levels, so a file named after it could land beside the caches or one
  // level higher. Both places are checked.
  EXPECT_FALSE(std::filesystem::exists(caches / "Escape"));
  EXPECT_FALSE(std::filesystem::exists(caches.parent_path() / "Escape"));
}

// A record's number is the skip count plus its position, counted from 1: after skipping 25 the
// first record is 26. Only a query that starts at the beginning empties the stored list, so pages
// read one after the other build up a single list.
TEST_F(ZuFolderDocumentObjectManagerTest, PagesAreNumberedFromTheirSkipCountAndOnlyAFirstPageEmptiesTheCache) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(ruleReply(1, 3)));
  EXPECT_EQ(page(manager, "RULE", 0, 0), "1:1 2:2 3:3");
  auto sent = demo_.lastReceived("QueryByRule");
  EXPECT_FALSE(sent->hasElement("MaxRowCount"));
  EXPECT_FALSE(sent->hasElement("SkipRowCount"));
  EXPECT_FALSE(sent->hasElement("ItemSearchText"));

  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(ruleReply(26, 27)));
  EXPECT_EQ(page(manager, "RULE", 25, 25), "26:26 27:27");
  sent = demo_.lastReceived("QueryByRule");
  EXPECT_EQ(sent->attribute("MaxRowCount")->value(), "25");
  EXPECT_EQ(sent->attribute("SkipRowCount")->value(), "25");
  // The stored list reads back with the highest number first, the reverse of the order within a
  // page.
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCode("RULE")), "27:27 26:26 3:3 2:2 1:1")
      << "a later page adds to the first";

  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(ruleReply(5, 6)));
  // The same sum gives -1 + 1 = 0 for the first record and 1 for the second. A negative skip count
  // is also left out of the request.
  EXPECT_EQ(page(manager, "RULE", 10, -1), "5:0 6:1") << "skip -1: a first page numbered from 0";
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("SkipRowCount"));
  // Number 0 counts as unnumbered and comes before all others, so 0 stands ahead of 1 although the
  // list otherwise runs from high to low.
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCode("RULE")), "5:0 6:1") << "emptied first";

  // A reply that cannot be read leaves the cache as it was.
  demo_.failNext("QueryByRule", 1,
                 ZuDevServer::Response::reply(replyXml(
                     "QueryByRule", "<ClassList Name=\"FolderDocumentObjects\"><Class Name=\"FolderDocumentObjects\">"
                                    "<Attribute Name=\"FolderDocumentObjectId\">{R9}</Attribute></Class></ClassList>")));
  // The record in this reply has only its id and no folder document. It is a first page, which
  // would empty the list, so the reply has to be read completely before the cache is touched.
  EXPECT_EQ(page(manager, "RULE", 0, 0), "failed ElementIsNull");
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCode("RULE")), "5:0 6:1");
}

// Stores four records directly, without a query, and reads them back in several orders. Their
// titles and numbers are given out of order, so the order of storing cannot pass for a sorted
// result.
TEST_F(ZuFolderDocumentObjectManagerTest, ARuleListReadsBackInTheOrderAsked) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  auto record = [](const char* id, const char* title, std::int64_t number) {
    auto made = std::make_shared<ZuFolderDocumentObject>("{D1}", id, ZuFolderDocumentObject::time_point(),
                                                         Values{value("Title", title)});
    made->setFolderDocumentObjectSequenceNumber(number);
    return made;
  };
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCode("RULE")), "none") << "never queried";
  // An empty rule code gives an empty list, while a rule that was never queried gives no list at
  // all. Callers can use the latter to decide that they still have to ask.
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCode("")), "") << "no rule: an empty list";
  // The empty second argument is the drill path, so this is the top-level list of the rule, the
  // one read back below.
  manager.setFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsFolderDocumentObjects(
      "RULE", {}, {record("{A}", "c", 3), record("{B}", "a", 1), record("{C}", "b", 2), record("{D}", "z", 0)});
  struct Case {
    const char* label;
    std::optional<std::string> sortCode;
    std::int32_t direction;
    const char* order;
  };
  // Without a sort code the order is by number: 0 first, then 3, 2, 1. Direction 1 turns the whole
  // list round, so the unnumbered record moves to the end. With a sort code, direction 0 runs
  // upwards by text. An empty sort code counts as none, and direction 2 acts like 0.
  const Case cases[] = {
      {"by number, highest first, unnumbered before all", std::nullopt, 0, "z:0 c:3 b:2 a:1"},
      {"reversed", std::nullopt, 1, "a:1 b:2 c:3 z:0"},
      {"another direction changes nothing", "", 2, "z:0 c:3 b:2 a:1"},
      {"by a value", "Title", 0, "a:1 b:2 c:3 z:0"},
      {"by a value, reversed", "Title", 1, "z:0 c:3 b:2 a:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCodeSortedByDocumentPropertyCodeSortDirection(
                  "RULE", c.sortCode, c.direction)),
              c.order);
  }
}

// The properties of a query do two jobs: they are sent to the server with all their levels, and
// the record ids in them choose the cached list the answer goes into. Reading with another path,
// or with none, must not find that list.
TEST_F(ZuFolderDocumentObjectManagerTest, PropertiesTravelNestedAndNameTheDrillPathOfTheCache) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  // The path comes from the FolderDocumentObjectId entries inside FolderDocumentObjectParents,
  // here {A} and {B}. The entry Other is passed over, and the {C} beside the parents does not
  // count while they are there.
  const Values both = {value("FolderDocumentObjectParents", std::nullopt,
                             {value("FolderDocumentObjectId", "{A}"), value("Other", "x"),
                              value("FolderDocumentObjectId", "{B}", {value("Deep", "d")})}),
                       value("FolderDocumentObjectId", "{C}"), value("Empty", "")};
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(ruleReply(1, 1)));
  EXPECT_EQ(page(manager, "RULE", 0, 0, both, "Window"), "1:1");
  auto sent = demo_.lastReceived("QueryByRule");
  EXPECT_EQ(sent->attribute("ItemSearchText")->value(), "Window");
  std::string properties;
  // A std::function, because the lambda calls itself for nested properties. It goes as deep as the
  // request does, so a level that got lost would change the text compared below.
  std::function<void(ZuClass&)> walk = [&](ZuClass& owner) {
    for (const auto& p : owner.list("Properties")->items()) {
      properties += " " + std::string(p->attribute("PropertyCode")->value()) + "=" +
                    std::string(p->attribute("PropertyValue")->optionalValue().value_or("(null)"));
      if (p->hasElement("Properties")) {
        properties += " [";
        walk(*p);
        properties += " ]";
      }
    }
  };
  walk(*sent);
  // Here the third level is sent, with Deep inside {B}, while a change of record values stops at
  // the cells. Empty values are kept too, as null fields.
  EXPECT_EQ(properties,
            " FolderDocumentObjectParents=(null) [ FolderDocumentObjectId={A} Other=x FolderDocumentObjectId={B} "
            "[ Deep=d ] ] FolderDocumentObjectId={C} Empty=(null)")
      << "an empty text travels as an empty field";
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsSortedByDocumentPropertyCodeSortDirection(
                "RULE", {"{A}", "{B}"}, std::nullopt, 0)),
            "1:1");
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCode("RULE")), "none") << "the top level is another list";

  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(ruleReply(2, 2)));
  // Without FolderDocumentObjectParents the record id at the top level forms the path, so the
  // answer is stored under {C}. The title is 2, and the number is 1 as this is the first record of
  // its page.
  EXPECT_EQ(page(manager, "RULE", 0, 0, Values{value("FolderDocumentObjectId", "{C}")}, ""), "2:1");
  EXPECT_FALSE(demo_.lastReceived("QueryByRule")->hasElement("ItemSearchText")) << "an empty text is not sent";
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsSortedByDocumentPropertyCodeSortDirection(
                "RULE", {"{C}"}, std::nullopt, 0)),
            "2:1");
}

TEST_F(ZuFolderDocumentObjectManagerTest, ReadOnlyComesFromTheRecordOrItsList) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  // Only Wet floor is marked by its own flag. In the archived list below the mark comes with the
  // list, so a record can show as read-only in either of two ways.
  EXPECT_EQ(page(manager, "QueryIncidents", 0, 0), "Broken window:1 Wet floor:2r Blocked exit:3");
  EXPECT_EQ(page(manager, "QueryArchivedIncidents", 0, 0), "Loose cable:1r");
  std::optional<bool> listReadOnly;
  // Looks only at the flag given with the failure. It must be true, so that a caller that ignores
  // the error does not offer editing for a list it never got.
  manager.queryByRulePropertiesOnQueriedByRule("Nothing", std::nullopt,
                                               [&](const auto&, const auto&, auto, bool readOnly, const auto&) {
                                                 listReadOnly = readOnly;
                                               });
  env_.runUntil([&] { return listReadOnly.has_value(); });
  EXPECT_EQ(listReadOnly, true) << "a failed query is read-only";
}

TEST_F(ZuFolderDocumentObjectManagerTest, AFolderQueryReplacesItsCacheAndSendsPagingFromZero) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  const char* const kForms = "{00000000-0000-0000-0000-000000000003}";
  auto folder = [&](std::int32_t max, std::int32_t skip) {
    std::optional<std::string> heard;
    auto answer = [&](const auto& records, const auto& error) {
      heard = error ? "failed " + error->name() : numbered(records);
    };
    // The pair -1 and -1 chooses the method without paging arguments, so both ways to query a
    // folder share one waiting helper.
    if (max == -1 && skip == -1) {
      manager.queryFolderDocumentObjectsWithFolderIdOnQueriedFolderDocumentObjects(kForms, answer);
    } else {
      manager.queryFolderDocumentObjectsWithFolderIdMaxRowCountSkipRowCountOnQueriedFolderDocumentObjects(kForms, max,
                                                                                                         skip, answer);
    }
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  };
  // Wet floor and Loose cable show an "r" when read by rule, but not here, and the numbers all
  // stay 0, since a folder query fills in neither.
  EXPECT_EQ(folder(-1, -1), "Loose cable:0 Broken window:0 Wet floor:0 Blocked exit:0") << "no numbers, no flags";
  auto sent = demo_.lastReceived("Query");
  EXPECT_FALSE(sent->hasElement("MaxRowCount"));
  EXPECT_FALSE(sent->hasElement("SkipRowCount"));
  EXPECT_EQ(manager.getFolderDocumentObjectsWithFolderId(kForms).size(), 4u);
  EXPECT_EQ(folder(1, 0), "Loose cable:0");
  // A skip count of 0 is sent by this query, whereas a query by rule leaves it out. The two must
  // not be merged without keeping that difference.
  EXPECT_EQ(demo_.lastReceived("Query")->attribute("SkipRowCount")->value(), "0");
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithFolderId(kForms)), "Loose cable:0") << "replaced";
  // Nested values are not read from a folder query.
  demo_.failNext("Query", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  // A failed query leaves the stored list alone. Only an answer that arrives replaces it, as the
  // page of one record did with the four before.
  EXPECT_EQ(folder(1, 1), "failed Unavailable");
  EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithFolderId(kForms)), "Loose cable:0") << "kept";
}

// Records can hold further records in a value named FolderDocumentObjects. This test reads them
// from a record of the server, then from one made by hand with incomplete rows, and last follows a
// path of record ids down through them.
TEST_F(ZuFolderDocumentObjectManagerTest, EmbeddedRecordsAndDrillPaths) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  std::optional<ZuFolderDocumentObjectManager::Records> top;
  manager.queryByRuleSearchTextPropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      "QueryIncidents", "blocked", std::nullopt, 0, 0,
      [&](const auto&, const auto& records, auto, bool, const auto&) { top = records; });
  env_.runUntil([&] { return top.has_value(); });
  // Stops the test here if the search did not give exactly one record, because front() below needs
  // one.
  ASSERT_EQ(top->size(), 1u);
  const auto exit = top->front();
  EXPECT_EQ(ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(
                exit->getDocumentPropertyValueWithPropertyCode("Photo"))["filename"],
            "blocked exit.jpg");
  const auto embedded = ZuFolderDocumentObjectManager::getFolderDocumentObjectsFromDocumentPropertyValuesWithFolderDocumentObject(exit);
  EXPECT_EQ(numbered(embedded), "Door closer:0 Emergency light:0");
  ASSERT_EQ(embedded.size(), 2u);
  EXPECT_EQ(embedded[0]->folderDocumentObjectId(), "{00000000-0000-0000-0005-000000000031}");
  // Each embedded record has an id of its own, but the folder document here is the incident form,
  // the same as kIncidentForm.
  EXPECT_EQ(embedded[0]->folderDocumentId(), "{00000000-0000-0000-0001-000000000004}");

  // A row without a record id, or without cells, gives no record.
  auto handMade = std::make_shared<ZuFolderDocumentObject>(
      "{D}", "{P}", ZuFolderDocumentObject::time_point(),
      Values{value("FolderDocumentObjects", std::nullopt,
                   {value("Row", std::nullopt, {value("Title", "no id")}), value("Row", std::nullopt),
                    value("Row", std::nullopt,
                          {value("FolderDocumentObjectId", "{old}"), value("FolderDocumentObjectId", "{E}"),
                           value("Title", "kept")})})});
  // Of the three rows only the last gives a record. The first has a title but no id, the second
  // has no cells.
  EXPECT_EQ(numbered(ZuFolderDocumentObjectManager::getFolderDocumentObjectsFromDocumentPropertyValuesWithFolderDocumentObject(handMade)),
            "kept:0");
  EXPECT_EQ(ZuFolderDocumentObjectManager::getFolderDocumentObjectsFromDocumentPropertyValuesWithFolderDocumentObject(handMade)[0]
                ->folderDocumentObjectId(),
            "{E}") << "the last id cell names it";

  struct Case {
    const char* label;
    std::vector<std::string> path;
    const char* records;
  };
  // A path is followed one id at a time from the records given. The last case goes through the
  // record into Door closer, which holds no records itself, and so ends with an empty list, as
  // does an id that matches nothing.
  const Case cases[] = {
      {"no path: the records given", {}, "blocked:1"},
      {"one step", {exit->folderDocumentObjectId()}, "Door closer:0 Emergency light:0"},
      {"a first id that matches nothing", {"{nothing}"}, ""},
      {"a step into a record without embedded ones",
       {exit->folderDocumentObjectId(), "{00000000-0000-0000-0005-000000000031}"}, ""},
  };
  // The first value is the title, so from here on the record shows as "blocked". The copied list
  // points at the same values, which means that setting the text changes the record itself.
  exit->setDocumentPropertyValues([&] {
    Values values = exit->documentPropertyValues();
    values.front()->setDocumentPropertyValue("blocked");
    return values;
  }());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(numbered(ZuFolderDocumentObjectManager::getFolderDocumentObjectsWithFolderDocumentObjectsSelectedFolderDocumentObjectIds(
                  {exit}, c.path)),
              c.records);
  }
}

// One id is used as a rule code, as a path step, as a record id and as a folder id. The answer
// must reach the caller whichever id is used; only the storing depends on whether isSafeId accepts
// it.
TEST_F(ZuFolderDocumentObjectManagerTest, ListsUnderIdsUnsafeAsNamesAreAnsweredButNotCached) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  const std::filesystem::path caches =
      std::filesystem::path(ZuFiles("ObjectStoreIds", 1).rootFolderPath()).parent_path();
  ZuHostileIds hostile(caches.parent_path().parent_path());
  for (const auto& [label, id] : hostile.ids()) {
    SCOPED_TRACE(label);
    if (id.find('\0') != std::string::npos) continue;  // refused before it is sent
    // The brackets are taken off before the check, so an id is judged by what stands between them
    // and not by the braces that ordinary ids have as well.
    const bool safe = ZuIdStoreName::isSafeId(NSString::stringByStrippingBrackets(id));
    // As a rule code, as a step of the drill path and as a record id.
    demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(ruleReply(1, 1)));
    EXPECT_EQ(page(manager, id, 0, 0), "1:1");
    EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCode(id)), safe ? "1:1" : "none");
    demo_.failNext("QueryByRule", 1, ZuDevServer::Response::reply(ruleReply(1, 1)));
    EXPECT_EQ(page(manager, "RULE", 0, 0, Values{value("FolderDocumentObjectId", id)}), "1:1");
    EXPECT_EQ(numbered(manager.getFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsSortedByDocumentPropertyCodeSortDirection(
                  "RULE", {id}, std::nullopt, 0)),
              safe ? "1:1" : "none");
    manager.setFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsFolderDocumentObjects(
        "OTHER", {}, {std::make_shared<ZuFolderDocumentObject>("{D}", id, ZuFolderDocumentObject::time_point(), Values{})});
    // The list OTHER is valid as a name, so here only the record's own id decides. A record with
    // an unfit id is skipped, and the count is 0 whether the list is then absent or empty.
    EXPECT_EQ(manager.getFolderDocumentObjectsWithRuleCode("OTHER").value_or(ZuFolderDocumentObjectManager::Records{}).size(),
              safe ? 1u : 0u);
    // Empties the list before the next id is tried, so that a record stored in this round cannot
    // be counted in the next.
    ZuFiles(std::string("OTHER_DocumentObjects"), 1).removeAllFiles();
    EXPECT_EQ(manager.getFolderDocumentObjectsWithFolderId(id).size(), 0u);
    EXPECT_EQ(hostile.lostTargets(), "");
  }
}

// An answer is stored under the rule, the search text and the values. The case of the values makes
// no difference to that key, but the case of the search text does. The number of requests the
// server received shows whether an answer came from the device.
TEST_F(ZuFolderDocumentObjectManagerTest, SearchItemsOfACachableQueryAreAskedOnceWhateverTheCaseOfTheValues) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  auto items = [&](const std::optional<std::string>& text, const std::optional<Values>& values, bool cachable) {
    std::optional<std::string> heard;
    manager.querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
        "SearchLocations", text, values, cachable, [&](const auto& found, const auto& error) {
          heard = error ? "failed " + error->name() : std::string();
          for (const auto& item : found.value_or(ZuFolderDocumentObjectManager::SearchItems{})) {
            *heard += (heard->empty() ? "" : " ") + item->searchItemId();
          }
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  };
  auto asked = [&] { return demo_.receivedCount("QuerySearchItemsByRule"); };
  // Answered by the server and stored. Empty has no text and is left out of the request, so only
  // Site is counted in the next check.
  EXPECT_EQ(items("office", Values{value("Site", "North"), value("Empty", "")}, true), "LOC-1 LOC-3");
  auto sent = demo_.lastReceived("QuerySearchItemsByRule");
  EXPECT_EQ(sent->list("Properties")->items().size(), 1u) << "values without text stay home";
  EXPECT_FALSE(sent->hasElement("OrganisationCode"));
  EXPECT_EQ(items("office", Values{value("Site", "NORTH"), value("Empty", "")}, true), "LOC-1 LOC-3");
  EXPECT_EQ(asked(), 1u) << "the same query in another case is answered from the device";
  EXPECT_EQ(items("OFFICE", Values{value("Site", "North")}, true), "LOC-1 LOC-3");
  EXPECT_EQ(asked(), 2u) << "the search text keeps its case";

  // Asked twice on purpose: the two calls raise the count from 2 to 4, so the first answer was not
  // reused for the second.
  EXPECT_EQ(items("", std::nullopt, false), "LOC-1 LOC-2 LOC-3");
  EXPECT_FALSE(demo_.lastReceived("QuerySearchItemsByRule")->hasElement("ItemSearchText"));
  EXPECT_EQ(items("", std::nullopt, false), "LOC-1 LOC-2 LOC-3");
  EXPECT_EQ(asked(), 4u) << "a query that is not cachable always asks";
  demo_.failNext("QuerySearchItemsByRule", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  EXPECT_EQ(items("annex", std::nullopt, true), "failed Unavailable");
  // The first call for this text failed and must not be remembered. This one asks again, gets
  // LOC-3 and is stored.
  EXPECT_EQ(items("annex", std::nullopt, true), "LOC-3") << "a failure is not cached";
  // One file each for "office", "OFFICE" and "annex". The query with "NORTH" shares the first one,
  // and neither the failure nor the calls that were not cachable left a file.
  EXPECT_EQ(ZuFiles("ZuSearchItemStore", 1).contentsOfFolder()->size(), 3u) << "not-cachable answers not written";

  // A new start of the manager, and log-off, forget every answer.
  ZuFolderDocumentObjectManager restarted(library_, "DEMO");
  // Making another manager is enough to empty the store, also for the first manager, because the
  // answers lie in one folder on the device and not in the object.
  EXPECT_FALSE(ZuFiles("ZuSearchItemStore", 1).hasAnyFile());
  EXPECT_EQ(items("annex", std::nullopt, true), "LOC-3");
  ZuFolderDocumentObjectManager::removeUserDocumentObjects();
  EXPECT_FALSE(ZuFiles("ZuSearchItemStore", 1).hasAnyFile());
}

// Covers three smaller requests that treat empty input differently from the others: search words
// send an absent text as an empty field, reading one item needs a name in the reply, and a refresh
// sends the code of an empty value alone.
TEST_F(ZuFolderDocumentObjectManagerTest, SearchWordsSendTheirTextAlwaysAndRefreshSendsCodesWithoutEmptyTexts) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  auto words = [&](const std::optional<std::string>& text) {
    std::optional<std::string> heard;
    manager.querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(
        "SearchLocations", text, [&](const auto& found, const auto& error) {
          heard = error ? "failed " + error->name() : std::string();
          // Puts a space before each word, the first one included, so the expected texts start
          // with a space. "Main office" is a single entry that itself holds one.
          for (const auto& word : found.value_or(std::vector<std::string>{})) *heard += " " + word;
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  };
  EXPECT_EQ(words("o"), " office");
  EXPECT_EQ(words(std::nullopt), " Main office North warehouse annex");
  EXPECT_TRUE(demo_.lastReceived("QuerySearchWordsByRule")->hasElement("ItemSearchText")) << "sent empty";

  auto read = [&](const std::string& id) {
    std::optional<std::string> heard;
    manager.readSearchItemByRuleSearchItemIdOnReadSearchItem(
        "SearchLocations", id,
        [&](const auto& name, const auto& error) { heard = error ? "failed " + error->name() : name.value_or("none"); });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  };
  EXPECT_EQ(read("LOC-2"), "North warehouse");
  EXPECT_EQ(read("LOC-9"), "failed UnknownSearchItem");
  demo_.failNext("ReadSearchItemByRule", 1,
                 ZuDevServer::Response::reply(replyXml(
                     "ReadSearchItemByRule",
                     "<Class Name=\"SearchItem\"><Attribute Name=\"SearchItemId\">LOC-2</Attribute></Class>")));
  // The reply names the item but lacks its name. That is a failure, not an item with an empty
  // name.
  EXPECT_EQ(read("LOC-2"), "failed ElementIsNull");

  std::optional<std::string> refreshed;
  manager.refreshByRuleFolderDocumentIdDocumentPropertyValuesOnRefreshByRule(
      "RefreshIncident", kIncidentForm, {value("Title", "Blocked exit"), value("Note", ""), value("Rows", "r", {value("Row", "x")})},
      [&](const auto& values, const auto& error) { refreshed = error ? "failed " + error->name() : show(values); });
  env_.runUntil([&] { return refreshed.has_value(); });
  EXPECT_EQ(refreshed, "Priority=High Checks=[Check=Exit clear]");
  // Three rules in one line: Title goes out with its text, Note only with its code and no value
  // field, and Rows with its own text but without its row.
  EXPECT_EQ(showWire(*demo_.lastReceived("Refresh")), "Title=Blocked exit Note Rows=r") << "no nested values";
}

// Commands start with a $ and are replaced in a text by the values passed in. A text with no
// command comes back unchanged, with any $ still in it.
TEST_F(ZuFolderDocumentObjectManagerTest, TextCommandsInsertValuesAndDropConfiguration) {
  // Name occurs twice, and the cases expect "Sam", so the first value with a code is the one used.
  // When has the date form used on the wire, and Blank has no text at all.
  const Values values = {value("Name", "Sam"), value("Name", "Second"), value("When", "2026/01/05 10:20:30:042"),
                         value("Blank", std::nullopt)};
  struct Case {
    const char* label;
    const char* text;
    const char* result;
  };
  // Once a text holds a command, a $ that starts none is lost: "Pay $5 $InsertProperty:Name;"
  // becomes "Pay 5 Sam". A wire date is turned round and loses its seconds, so "2026/01/05
  // 10:20:30:042" reads "05-01-2026 10:20". A configuration command takes the text behind it
  // along, up to the next $, so " gone " disappears.
  const Case cases[] = {
      {"no command", "Cost: $5 and $6", "Cost: $5 and $6"},
      {"a value", "Hello $InsertProperty:Name; welcome", "Hello Sam welcome"},
      {"no value meets both blanks", "Hello $InsertProperty:Nobody; welcome", "Hello  welcome"},
      {"a value without text", "[$InsertProperty:Blank;]", "[]"},
      {"a wire date", "On $InsertProperty:When;", "On 05-01-2026 10:20"},
      {"a suffix after a colon has no effect", "$InsertProperty:Name:upper; now", "Sam now"},
      {"no closing semicolon", "Hi $InsertProperty:Name", "Hi Sam"},
      {"configuration is dropped to the next $", "A $ConfigProperty:X; gone $InsertProperty:Name; B", "A Sam B"},
      {"a $ that starts no command disappears", "Pay $5 $InsertProperty:Name;", "Pay 5 Sam"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ZuFolderDocumentObjectManager::getTranslatedElementTextFromTextWithCommandsFolderDocumentObjectPropertyValues(
                  c.text, values),
              c.result);
  }
}

// The first half checks how the state is worked out from the inputs, without a manager. The second
// half checks that the manager stores it under folder document, record and topic index, and
// forgets it when the user records are removed.
TEST_F(ZuFolderDocumentObjectManagerTest, CompletionStatesAreStoredPerTopicAndEmptiedAtLogOff) {
  using State = ZuCompletionState;
  // The code is the same for every input, since only the mode and whether it was answered matter
  // for the state.
  auto input = [](std::int32_t mode, bool answered) { return State::Input{"Code", mode, answered}; };
  const std::vector<State::Topic> topics = {
      {{input(2, false)}, {input(1, false)}},  // topic 0: required and optional gaps
      {{input(0, true), input(7, false)}},     // topic 1: complete; mode 7 does not count
      {{input(2, false), input(0, false)}},    // topic 2: a mandatory gap
  };
  struct Case {
    const char* label;
    std::vector<State::Topic> topics;
    std::int32_t index;
    std::int32_t state;
  };
  // Unanswered inputs of mode 0, 1 and 2 are ranked in that order, and the gravest one gives the
  // state. Topic 0 has gaps of mode 2 and 1, so index 0 gives kMissingRequired. Index -1 also
  // takes in the mode-0 gap of topic 2. An index past the end, 3 for three topics, acts like -1.
  const Case cases[] = {
      {"no topics", {}, -1, State::kNoInputs},
      {"one topic without elements", {{}}, -1, State::kNoInputs},
      {"the asked topic has no elements", {{{input(0, false)}}, {}}, 1, State::kNoInputs},
      {"a mode-0 gap outranks the others", topics, -1, State::kMissingMandatory},
      {"mode 1 outranks mode 2", topics, 0, State::kMissingRequired},
      {"only mode 2", {{{input(2, false)}}}, -1, State::kMissingOptional},
      {"complete", topics, 1, State::kComplete},
      {"an index beyond the last topic counts them all", topics, 3, State::kMissingMandatory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(State::stateOf(c.topics, c.index), c.state);
  }

  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  EXPECT_EQ(manager.getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectId("{D1}", "{R1}"),
            State::kNeverObtained);
  // Storing also returns the state, so a caller need not read it back. Index 0 leaves the mode-0
  // gap of topic 2 out of account.
  EXPECT_EQ(manager.storeCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdTopicsVisibleTopicIndex(
                "{D1}", "{R1}", topics, 0),
            State::kMissingRequired);
  // The file name joins the folder document id, the record id and the topic index with dots. This
  // is why both ids have to be fit for a file name, as the attempt with "../../x" below shows.
  EXPECT_TRUE(ZuFiles("UserDocumentObjectCompletionStates", 1).hasFile("{D1}.{R1}.0"));
  EXPECT_EQ(manager.getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
                "{D1}", "{R1}", 0),
            State::kMissingRequired);
  EXPECT_EQ(manager.getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectId("{D1}", "{R1}"),
            State::kNeverObtained) << "another topic index";
  EXPECT_EQ(manager.storeCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdTopicsVisibleTopicIndex(
                "{D1}", "../../x", topics, -1),
            State::kMissingMandatory) << "answered, not stored";
  // Still the single file from the first call, so the state answered for the unfit id was not
  // written under some other name either.
  EXPECT_EQ(ZuFiles("UserDocumentObjectCompletionStates", 1).contentsOfFolder()->size(), 1u);
  ZuFolderDocumentObjectManager::removeUserDocumentObjects();
  EXPECT_EQ(manager.getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
                "{D1}", "{R1}", 0),
            State::kNeverObtained);
}

}  // namespace
