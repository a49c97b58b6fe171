// The folder store against the demo organisation on loopback: the real
// generated messages over libcurl, replies on the test's main loop.
#include "content/ZuFolderDocumentManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "content/testing/ZuDemoSignIn.h"
#include "devserver/ZuDemoOrganisation.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuIdStoreName.h"
#include "runtime/ZuMessage.h"
#include "testing/ZuHostileIds.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuTableViewPopup.h"

namespace {

// Both ends get this one value: the demo server is built with it and the connection is opened with
// it in SetUp.
const char* const kKey = "demo key";
const char* const kDevice = "device-1";
// The fourth group of these ids tells the kinds apart: 0000 for folders and 0001 for documents
// here, 0002 for a tag and 0004 for document types further down. The braces are part of the id as
// it is sent and compared.
const char* const kRoot = "{00000000-0000-0000-0000-000000000001}";
const char* const kNews = "{00000000-0000-0000-0000-000000000002}";
const char* const kArchive = "{00000000-0000-0000-0000-000000000004}";
const char* const kWelcome = "{00000000-0000-0000-0001-000000000001}";
const char* const kOpeningHours = "{00000000-0000-0000-0001-000000000002}";

using Manager = ZuFolderDocumentManager;

// A folder record as a reply brings it, with every field the store reads.
DocumentGenericFolderClass folderRecord(const std::string& id, const std::string& name, const std::string& typeCode) {
  // The record is built directly, without a server, so a test can hand the store an id or a type
  // code the demo organisation does not have.
  DocumentGenericFolderClass record(std::make_shared<ZuClass>("Folders"));
  record.setFolderId(id);
  record.setFolderName(name);
  record.setFolderTypeCode(typeCode);
  record.setFolderDocumentSortOrder(0);
  record.setFolderDocumentSortDirection(0);
  record.setFolderTypeListImageFormat(0);
  // An unset field is not the same as false: a reply whose records leave fields out ends in
  // ElementIsNull. The setters share one signature, so a loop over member pointers gives each flag
  // an explicit value.
  for (auto set : {&DocumentGenericFolderClass::setFolderTypeListAdvertisementsVisible,
                   &DocumentGenericFolderClass::setFolderTypePreloadDocuments,
                   &DocumentGenericFolderClass::setFolderTypePreloadMediaData,
                   &DocumentGenericFolderClass::setFolderTypeDocumentThreadsAllowed,
                   &DocumentGenericFolderClass::setFolderTypePrivateThreadsAllowed,
                   &DocumentGenericFolderClass::setFolderTypePublicThreadsAllowed}) {
    (record.*set)(false);
  }
  return record;
}

// Each test gets a fresh home directory, server, connection and store. Tests act on the store, run
// the loop until a reply has been handled, then compare what the store answers, what the server
// received and which files lie in the caches. Changing state_ or user_ changes what the existing
// store sees at its next look.
class ZuFolderDocumentManagerTest : public ::testing::Test {
 protected:
  // The order is fixed: the server must listen before its address is read, and the device is
  // activated before the store gets the connection. A failed assertion here keeps the test body
  // from running.
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ =
        QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Services", kKey);
    ASSERT_EQ(ZuDemoSignIn::activate(env_, *connection_, kDevice), "ok");
    store_ = makeStore();
  }

  // Assigning a second store to store_ is how the tests restart the app: the new object starts
  // over the same cache files in the test's home. Without an argument there is no organisation
  // code, which is why requests show OrganisationCode=-.
  std::shared_ptr<Manager> makeStore(std::optional<std::string> organisationCode = std::nullopt) {
    // The state and user callbacks capture the fixture and read its members when called, so a test
    // can sign a user in or out under a live store, even between a request and its reply.
    Manager::Library library{connection_, "Demo", kDevice, [this] { return state_; }};
    library.user = [this] { return user_; };
    library.logTrace = [this](const std::string& code, const std::string& source, const std::string& text) {
      // The three parts are joined by spaces, so a failed folder query reads "QueryFolders
      // Unavailable down".
      traces_.push_back(code + " " + source + " " + text);
    };
    return std::make_shared<Manager>(std::move(library), std::move(organisationCode));
  }

  // Runs the loop until `done` is set by a completion.
  void waitFor(const bool& done) {
    // The flag is taken by reference because the completion changes it while the loop runs. A
    // timeout is a fatal failure of this helper alone: it returns from here, and the calling test
    // carries on with its next statement.
    ASSERT_TRUE(env_.runUntil([&] { return done; }));
  }

  // Turns the asynchronous query into one string to compare: "1 folders" on success, "HTTPError:
  // ..." on failure. The number counts the top-level folders of the reply, not the whole tree, so
  // loading the demo tree gives 1.
  std::string queryFolders(std::int64_t depth, const Manager::Ids& ids = {}) {
    bool done = false;
    std::string outcome;
    store_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
        depth, ids, {}, [&](const auto& folders, const auto&, const auto& error) {
          outcome = error ? error->name() + ": " + error->reason() : std::to_string(folders.size()) + " folders";
          // Assigned on success as well, so an error from an earlier query does not linger.
          lastError_ = error;
          done = true;
        });
    // The completion writes to locals of this function, so the reply has to arrive before they go
    // out of scope.
    waitFor(done);
    return outcome;
  }

  // The received requests of one operation, newest last.
  std::vector<std::shared_ptr<ZuClass>> received(const std::string& operation) const {
    // The result is empty when the operation was never received, so a caller needs at least one
    // request before it uses back(). Requests the server answered with a prepared failure are in
    // the list too.
    std::vector<std::shared_ptr<ZuClass>> requests;
    for (const auto& request : demo_.received()) {
      if (request.operation == operation) requests.push_back(request.message);
    }
    return requests;
  }

  // "name=value" of each named field of the request, "name=-" when unset.
  static std::string fields(const std::shared_ptr<ZuClass>& request, std::initializer_list<const char*> names) {
    // The output follows the order of the names passed in, not that of the message. An element
    // that is present without a value also prints "-", so a test that cares about presence asks
    // hasElement itself. An empty string would print as "name=".
    std::string out;
    for (const char* name : names) {
      auto attribute = request->hasElement(name) ? request->attribute(name) : nullptr;
      out += std::string(out.empty() ? "" : " ") + name + "=" +
             std::string(attribute ? attribute->optionalValue().value_or("-") : "-");
    }
    return out;
  }

  // Own count, aggregated count, then the same pair for documents read. "News 44/45 read 1/1"
  // means 44 documents in the folder, 45 with its subfolders, one of them read; the aggregated
  // unread count is then 45 - 1 = 44.
  static std::string counts(const std::shared_ptr<ZuFolderInfo>& info) {
    if (!info) return "none";
    return info->folderName + " " + std::to_string(info->folderDocumentCount) + "/" +
           std::to_string(info->folderDocumentAggregatedCount) + " read " +
           std::to_string(info->folderDocumentReadCount) + "/" +
           std::to_string(info->folderDocumentAggregatedReadCount);
  }

  // Members are destroyed in reverse order, so the fixture lets go of the store first, then the
  // connection, the server and the home directory, and the task environment they run on goes last.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, kKey};
  std::shared_ptr<QuorvelConnection> connection_;
  // The store treats 2 as signed in; with 1 it refuses the user's root folders.
  int state_ = 2;
  std::optional<std::string> user_ = "demo";
  std::vector<std::string> traces_;
  // The failure of the last queryFolders, if it failed.
  std::optional<ZuException> lastError_;
  // Declared last so that the fixture's store is released before the members its callbacks read.
  std::shared_ptr<Manager> store_;
};

TEST_F(ZuFolderDocumentManagerTest, LoadsTheDemoTreeKeepsCountsWithoutStatisticsAndSurvivesARestart) {
  // This reply has to come first: it brings the counters that the later reply without statistics
  // must leave alone.
  ASSERT_EQ(queryFolders(100), "1 folders");
  EXPECT_EQ(fields(received("QueryFolders").back(), {"FilterFolderRecursionDepth", "IncludeReadStatistics",
                                                     "IncludeFolderStatistics", "OrganisationCode"}),
            "FilterFolderRecursionDepth=100 IncludeReadStatistics=- IncludeFolderStatistics=- OrganisationCode=-");
  // The root is filed under the fixed key "ROOT" instead of its own id, so the lookup by kRoot
  // that follows finds nothing.
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId("ROOT")), "Root 9/77 read 0/0") << "the root under ROOT";
  EXPECT_EQ(store_->getFolderInfoForFolderWithId(kRoot), nullptr);
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 44/45 read 0/0");

  // Naming a folder at depth 999 sends both statistics flags as false, so the reply has no
  // counters. Taking that for zero would turn News from 44/45 into 0/0.
  ASSERT_EQ(queryFolders(999, {kNews}), "1 folders");
  EXPECT_EQ(fields(received("QueryFolders").back(),
                   {"FilterFolderRecursionDepth", "IncludeReadStatistics", "IncludeFolderStatistics"}),
            "FilterFolderRecursionDepth=999 IncludeReadStatistics=false IncludeFolderStatistics=false");
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 44/45 read 0/0")
      << "a reply without statistics keeps the stored counts";

  // The app starts again: a new store over the same caches, no server.
  demo_.failNext("QueryFolders", 1, ZuDevServer::Response::httpStatus(503, "down"));
  // From here on the loop is not run, so what the new store answers cannot come from a reply; it
  // comes from the files the previous store wrote.
  store_ = makeStore();
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 44/45 read 0/0");
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithTypeCode("News")), "News 44/45 read 0/0");
  EXPECT_EQ(store_->getFolderInfoForFolderWithTypeCode("news"), nullptr) << "type codes compare exactly";
  // The unread count is the aggregated count less the aggregated read count: 77 - 0.
  EXPECT_EQ(store_->getRootFolderAggregatedUnreadDocumentCount(), 77);
  EXPECT_EQ(store_->getFolderInfoForFolderWithId("ROOT")->folders.size(), 11u) << "children archived in the parent";
}

TEST_F(ZuFolderDocumentManagerTest, LoadsTheDemoTreeRestartsFromItsCachesAndMarksADocumentRead) {
  ASSERT_EQ(queryFolders(999), "1 folders");
  ASSERT_EQ(queryFolders(100), "1 folders");
  bool done = false;
  // The query is run for its side effect: it stores the documents, which the restarted store later
  // finds by id.
  store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({kNews}, {}, [&](auto&, auto&, auto&) { done = true; });
  waitFor(done);

  // The app starts again while the server is unreachable: a new store over the same caches.
  demo_.failNext("QueryFolders", 1, ZuDevServer::Response::httpStatus(503, "down"));
  store_ = makeStore();
  // The outcome is the error's name followed by its reason; the first nine characters are the name
  // "HTTPError". The status itself travels in the error's user info, as text.
  ASSERT_EQ(queryFolders(999).substr(0, 9), "HTTPError");
  ASSERT_EQ(lastError_->userInfo().at(ZuMessage::kHTTPStatusKey), "503") << "the server is down";
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 44/45 read 0/0");
  EXPECT_EQ(store_->getRootFolderAggregatedUnreadDocumentCount(), 77);
  auto documents = store_->getFolderDocumentsWithFolderDocumentIds({kWelcome, kOpeningHours});
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_FALSE(documents[0]->folderDocumentIsRead());

  // Reading the welcome document: counted at once, sent, and the server's counts follow.
  store_->addRegisterItemReadToQueue(std::make_shared<ZuFolderItem>(kWelcome, env_.wallNow(), 0));
  // Queueing a read and adjusting the folder's counters are separate calls. This one works on the
  // stored counters without waiting for the server, so the next check already sees 45 - 1 = 44.
  store_->updateFolderInfoReadCountsWithReadDocumentFolderId(kNews);
  EXPECT_EQ(store_->getAggregatedUnreadDocumentCountWithFolderIds({kNews}), 44);
  // The queue is a cache folder with one file per document id, so a second view on the same folder
  // shows its progress. A file goes away once the server has confirmed the read.
  ZuFiles queue("ReadFolderItems", 1);
  ASSERT_TRUE(env_.runUntil([&] { return queue.contentsOfFolder()->empty(); })) << "confirmed by the server";
  // Zero is a valid count, so -1 stands for "not answered yet".
  int unread = -1;
  store_->getRootFolderAggregatedUnreadDocumentCountWithLanguagesOnGetAggregatedUnreadDocumentCount(
      {}, [&](std::int32_t count) { unread = count; });
  ASSERT_TRUE(env_.runUntil([&] { return unread >= 0; }));
  // The local adjustment leaves the root alone, so 77 - 1 = 76 can show up only after the server's
  // counters have been fetched.
  EXPECT_EQ(unread, 76) << "the root's counters come from the server";
  // It is 1/1 and not 2/2 because the server's counters replace the local adjustment instead of
  // being added to it.
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 44/45 read 1/1");
  done = false;
  store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({kNews}, {}, [&](auto&, auto&, auto&) { done = true; });
  waitFor(done);
  EXPECT_TRUE(store_->getFolderDocumentsWithFolderDocumentIds({kWelcome})[0]->folderDocumentIsRead());
}

TEST_F(ZuFolderDocumentManagerTest, NoEarlierUsersFoldersAnswerForTheNextOne) {
  // An anonymous visitor's tree, then a sign-in whose own root is of type "Root" too.
  state_ = 1;
  // The same store object serves both users in this test; it learns of the change through its user
  // callback.
  user_ = "anonymous-1";
  ASSERT_EQ(queryFolders(100), "1 folders");
  ASSERT_EQ(counts(store_->getFolderInfoForFolderWithTypeCode("Root")), "Root 9/77 read 0/0");
  user_ = "rally";
  state_ = 2;
  // The member's first folders: the visitor's go before they are kept.
  ASSERT_EQ(queryFolders(0, {kArchive}), "1 folders");
  EXPECT_FALSE(store_->getFolderInfoForFolderWithTypeCode("Root"));
  EXPECT_FALSE(store_->getFolderInfoForFolderWithId(kNews));
  EXPECT_TRUE(store_->getFolderInfoForFolderWithId(kArchive));
  // A root of the member's own, with the type code the visitor's root had. The lookup by type has
  // to give this one.
  store_->processFolderInfo(folderRecord("{R}", "Rally club", "Root"));
  EXPECT_EQ(store_->getFolderInfoForFolderWithTypeCode("Root")->folderName, "Rally club");

  // The app starts again: its own folders stay, another user's go.
  store_ = makeStore();
  // The user is still "rally" here, so the restart keeps the folders. The next restart happens as
  // "demo" and must drop them.
  EXPECT_EQ(store_->getFolderInfoForFolderWithTypeCode("Root")->folderName, "Rally club");
  user_ = "demo";
  store_ = makeStore();
  EXPECT_FALSE(store_->getFolderInfoForFolderWithTypeCode("Root"));

  // A reply asked for before a change of user keeps nothing for the next one.
  bool done = false;
  // The flag becomes true only for a non-empty list, so a failed query would time out here instead
  // of passing as a reply.
  store_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      999, {}, {}, [&](const auto& folders, const auto&, const auto&) { done = !folders.empty(); });
  // The loop has not run since the request was made, so the reply is handled while the user is
  // already another one.
  user_ = "rally";
  waitFor(done);
  EXPECT_FALSE(store_->getFolderInfoForFolderWithId("ROOT")) << "the folders still reach whoever asked";
}

TEST_F(ZuFolderDocumentManagerTest, AFolderOfTheDemoOrganisationSeenAnew) {
  // A first reply without statistics stores zero counters.
  ASSERT_EQ(queryFolders(999, {kNews}), "1 folders");
  // The same request after a full load leaves 44/45 in place. Here no earlier counters exist to be
  // kept, so the folder starts at zero.
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 0/0 read 0/0");
}

TEST_F(ZuFolderDocumentManagerTest, AnUnreadableReplyFailsAndHostileIdsAreNotStored) {
  ASSERT_EQ(queryFolders(100), "1 folders");
  // The name is passed as a ready element rather than as text, so a caller can leave the element
  // out altogether.
  auto folder = [](const std::string& id, const std::string& nameElement) {
    return "<Class Name=\"Folders\"><Attribute Name=\"FolderId\">" + id + "</Attribute>" + nameElement +
           "<Attribute Name=\"FolderTypeCode\">News</Attribute>"
           "<Attribute Name=\"FolderDocumentCount\">7</Attribute></Class>";
  };
  auto reply = [](const std::string& folders) {
    return ZuDevServer::Response::reply("<KaReply><Xml><Message Name=\"QueryFolders\"><ClassList Name=\"Folders\">" +
                                        folders + "</ClassList></Message></Xml></KaReply>");
  };
  // The first record has a name and a count of 7, the second has no name. Had the reply been
  // stored record by record, News could show the 7; the whole reply has to be read before anything
  // is written.
  demo_.failNext("QueryFolders", 1,
                 reply(folder(kNews, "<Attribute Name=\"FolderName\">News</Attribute>") + folder("{X}", "")));
  // Thirteen characters are exactly the name "ElementIsNull"; the reason after it is not compared.
  EXPECT_EQ(queryFolders(100).substr(0, 13), "ElementIsNull");
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 44/45 read 0/0")
      << "a reply that cannot be read changes no store";

  // The flags of the hostile record are missing too: only the conversion of
  // a single record shows the name check, so use the store's own reader.
  EXPECT_EQ(store_->processFolderInfo(folderRecord("../FolderDocuments/x", "Evil", "News"))->folderName, "Evil");
  // The refused record has the type News as well, so a lookup by that type could return it if it
  // had reached the folders or the index.
  EXPECT_EQ(store_->getFolderInfoForFolderWithTypeCode("News")->folderName, "News")
      << "nothing was written outside the store or into it";
  EXPECT_FALSE(std::filesystem::exists(home_.path() / "Library/Caches/FolderDocuments/x"));
}

// Lookups by type read the folders the index of types names, in key order,
// and only those; the index follows a folder's new type, and is built again
// from the folders when it is missing or unreadable.
TEST_F(ZuFolderDocumentManagerTest, LookupsByTypeReadTheFoldersTheIndexNames) {
  // The id doubles as the name, so the names a lookup returns show which folder files were read.
  auto store = [&](const std::string& id, const std::string& typeCode) {
    store_->processFolderInfo(folderRecord(id, id, typeCode));
  };
  auto named = [&](const std::string& typeCode) {
    std::string names;
    // Each name is followed by a space, the last one too, hence expected values such as "A C ". An
    // empty string means no folder was found.
    for (const auto& info : store_->getFolderInfosForFolderWithTypeCode(typeCode)) names += info->folderName + " ";
    return names;
  };
  const auto caches = home_.path() / "Library/Caches";
  const auto index = caches / "FolderInfoTypeIndex/TypeCodes";
  // C is stored before A, so the answer "A C " shows that the order comes from the keys and not
  // from the order of storing.
  store("C", "News");
  store("A", "News");
  store("B", "Forms");
  EXPECT_EQ(named("News"), "A C ");
  // Storing A again with another type has to do two things: take it off the News list and add it
  // to Forms, where it sorts before B.
  store("A", "Forms");
  EXPECT_EQ(named("News"), "C ");
  EXPECT_EQ(named("Forms"), "A B ");

  // A copy of C's file under D, written past the store, is no folder of the index.
  std::filesystem::copy_file(caches / "FolderInfo/C", caches / "FolderInfo/D");
  EXPECT_EQ(named("News"), "C ") << "the lookup read no folder the index does not name";
  // The index still names C, but its file is gone. D holds the same record and is not in the
  // index, so the lookup has nothing to return.
  std::filesystem::remove(caches / "FolderInfo/C");
  EXPECT_EQ(named("News"), "") << "a folder gone is not found through the index";

  // Both rounds start from an index that cannot be used, once because a file is missing and once
  // because a list cannot be parsed. The rebuild goes through the folder files, so D now counts.
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged index" : "no index");
    if (damaged) {
      // The temporary stream is closed at the end of this statement, so the text is on disk before
      // the lookup reads it.
      std::ofstream(caches / "FolderInfoTypeIndex/Type_News") << "not a list";
    } else {
      std::filesystem::remove(index);
    }
    // The copied record still has the name C, though its file is called D; the name printed comes
    // from the record.
    EXPECT_EQ(named("News"), "C ") << "the copy under D";
    EXPECT_EQ(named("Forms"), "A B ");
    EXPECT_TRUE(std::filesystem::exists(index)) << "written anew";
  }
}

// The server lists nothing for the advertisement folder: pruning its store
// removes what it held, and nothing else. An id holding a zero byte is
// refused before it is sent.
TEST_F(ZuFolderDocumentManagerTest, PruningAHostileAdvertisementFolderTouchesOnlyItsOwnStore) {
  ZuHostileIds hostile(home_.path());
  for (const auto& [label, id] : hostile.ids()) {
    SCOPED_TRACE(label);
    store_->setAdvertisementFolderId(id);
    // The directory name is derived from the id by the same helper for this view, so an id with
    // path characters does not have to serve as a directory name itself.
    const ZuFiles advertisements(ZuIdStoreName::forFolderId(id), 1);
    // A cached entry that the server's empty list does not name, and which pruning therefore has
    // to remove.
    advertisements.archiveObjectToFile(ZuValue("gone"), "{D9}");
    const bool sent = id.find('\0') == std::string::npos;
    // The empty answer is prepared only if a request will go out. Otherwise it would stay queued
    // and be used up by the query for the next id.
    if (sent) demo_.answerNextWithEmptyList("QueryDocuments", "FolderDocuments");
    bool done = false;
    std::string outcome;
    store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({id}, {}, [&](auto&, auto&, const auto& error) {
      // The file is looked for inside the completion, so the pruning must be finished by the time
      // the caller is told.
      outcome = error ? error->name() : advertisements.hasFile("{D9}") ? "kept" : "pruned";
      done = true;
    });
    waitFor(done);
    // The refused id also ends in the completion, with an error, so a caller gets an answer either
    // way.
    EXPECT_EQ(outcome, sent ? "pruned" : "InvalidXmlCharacter");
    EXPECT_EQ(hostile.lostTargets(), "");
  }
}

// The demo's News folder stands in for the advertisements folder: a query
// of another folder prunes nothing; its own reply lists two of the five
// cached documents, and the other three leave its store and the loaded
// documents, whose other files stay.
TEST_F(ZuFolderDocumentManagerTest, QueryingTheAdvertisementFolderKeepsOnlyTheDocumentsItLists) {
  // Pruning applies to the folder set here and to no other; without this call the News query would
  // leave both stores as they are.
  store_->setAdvertisementFolderId(kNews);
  // The documents are cached twice: in a store of the folder's own and in one for loaded documents
  // in general. Pruning has to take a document out of both.
  const ZuFiles perFolder(ZuIdStoreName::forFolderId(kNews), 1);
  const ZuFiles loaded("DocumentsLoadedDocuments", 1);
  // The first two ids are documents the server lists in News; the three {X} ids are unknown to it.
  for (const char* name : {kWelcome, kOpeningHours, "{X1}", "{X2}", "{X3}"}) {
    perFolder.archiveObjectToFile(ZuValue("cached"), name);
    loaded.archiveObjectToFile(ZuValue("cached"), name);
  }
  // This one is in the loaded documents but not in the folder's store. It is missing from the
  // reply as well, yet must stay, because only what leaves the folder's store leaves here.
  loaded.archiveObjectToFile(ZuValue("cached"), "{Elsewhere}");
  auto names = [](const ZuFiles& files) {
    std::string out;
    // A folder that cannot be listed counts as empty, so the comparison fails on the text instead
    // of on an empty optional.
    for (const auto& name : files.contentsOfFolder().value_or(Manager::Ids{})) out += name + " ";
    return out;
  };
  const std::string all = std::string(kWelcome) + " " + kOpeningHours + " {X1} {X2} {X3} ";
  // The root has to come first: after the News query the three extra documents are gone, and a
  // wrong pruning by the root's query could no longer be seen.
  for (const char* folder : {kRoot, kNews}) {
    SCOPED_TRACE(folder);
    bool done = false;
    store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({folder}, {}, [&](auto&, auto&, const auto& error) {
      EXPECT_FALSE(error);
      done = true;
    });
    waitFor(done);
    // The view compares the characters; comparing the two pointers would compare addresses.
    if (std::string_view(folder) == kRoot) {
      EXPECT_EQ(names(perFolder), all) << "another folder's query prunes nothing";
    }
  }
  const std::string kept = std::string(kWelcome) + " " + kOpeningHours + " ";
  // The reply lists far more than two documents, yet only the two that were there before remain:
  // the query removes from this store and adds nothing to it.
  EXPECT_EQ(names(perFolder), kept);
  EXPECT_EQ(names(loaded), kept + "{Elsewhere} ");
}

TEST_F(ZuFolderDocumentManagerTest, UserRootFoldersOnlyWhenSignedIn) {
  std::string outcome;
  bool done = false;
  store_->getUserRootFoldersWithOnGetUserRootFolders([&](const auto& root, const auto& folders, const auto& error) {
    // The root is given by its own id here, not by the key "ROOT" it is stored under, together
    // with its 11 child folders.
    outcome = error ? error->reason() : *root + " " + std::to_string(folders.size());
    done = true;
  });
  waitFor(done);
  EXPECT_EQ(outcome, std::string(kRoot) + " 11");
  EXPECT_EQ(fields(received("QueryFolders").back(), {"FilterFolderRecursionDepth"}), "FilterFolderRecursionDepth=2");

  // The list starts with {B}, so reading the files back in name order would give {A}{B} and fail
  // the check below.
  auto a = std::make_shared<ZuFolderInfo>();
  a->folderId = "{B}";
  auto b = std::make_shared<ZuFolderInfo>();
  b->folderId = "{A}";
  store_->setUserRootFolders({a, b});
  auto stored = store_->getUserRootFolders();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]->folderId + stored[1]->folderId, "{B}{A}") << "in sequence order, not file order";
  Manager::removeUserRootFolders();
  EXPECT_TRUE(store_->getUserRootFolders().empty());

  state_ = 1;
  std::size_t sent = demo_.received().size();
  // The refusal reaches the completion before the call returns, so the loop is not run, and the
  // unchanged number of requests shows that nothing was sent.
  store_->getUserRootFolderWithOnGetUserRoot([&](const auto&, const auto& error) { outcome = error->reason(); });
  EXPECT_EQ(outcome, "The user root can only be obtained when logged in");
  EXPECT_EQ(demo_.received().size(), sent);
}

TEST_F(ZuFolderDocumentManagerTest, QueryDocumentsFormsAndTypeCaches) {
  // Takes a function that starts a query with the completion it is given, so one helper serves the
  // short and the long forms. It waits before returning, because the completion refers to its
  // locals.
  auto query = [&](auto&& send) {
    bool done = false;
    std::string outcome;
    send([&](const auto& documents, const auto& properties, const auto& error) {
      outcome = error ? error->name()
                      : std::to_string(documents.size()) + " docs " + std::to_string(properties.size()) + " props";
      done = true;
    });
    waitFor(done);
    return outcome;
  };
  const std::initializer_list<const char*> paging = {"FolderDocumentSortDirection", "FolderDocumentSortOrder",
                                                     "MaxRowCount", "SkipRowCount", "IncludeResultSetProperties"};
  // The short form fills in sort direction 1 and sort order 0 and leaves the paging fields out of
  // the request.
  EXPECT_EQ(query([&](auto done) { store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({kNews}, {}, done); }),
            "44 docs 0 props");
  EXPECT_EQ(fields(received("QueryDocuments").back(), paging),
            "FolderDocumentSortDirection=1 FolderDocumentSortOrder=0 MaxRowCount=- SkipRowCount=- "
            "IncludeResultSetProperties=-");
  EXPECT_EQ(
      query([&](auto done) {
        store_
            ->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesIncludeResultSetPropertiesOnQueryDocuments(
                {kNews}, 1, 0, 0, 0, "", {}, true, done);
      }),
      "44 docs 0 props")
      << "news and notices: no one document type to name";
  // Zero is sent as it is, and the server still returns 44 documents, so zero sets no limit. A
  // negative maximum, as in the next query, leaves the field out.
  EXPECT_EQ(fields(received("QueryDocuments").back(), paging),
            "FolderDocumentSortDirection=1 FolderDocumentSortOrder=0 MaxRowCount=0 SkipRowCount=0 "
            "IncludeResultSetProperties=true");
  auto stored = store_->getFolderDocumentsWithFolderDocumentIds({kOpeningHours, "{missing}", kWelcome});
  // The unknown id is skipped without leaving a gap, and the rest keep the order asked for:
  // opening hours before welcome, the reverse of their ids. A caller therefore cannot pair the
  // result with its ids by position.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]->documentCode() + " " + stored[1]->documentCode(), "OPENING-HOURS WELCOME");

  EXPECT_EQ(
      query([&](auto done) {
        store_
            ->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
                {kNews}, 1, 0, -1, 0, "", "News", {}, {}, false, done);
      }),
      "2 docs 0 props");
  EXPECT_EQ(fields(received("QueryDocuments").back(), {"MaxRowCount", "FilterDocumentTypeCode"}),
            "MaxRowCount=- FilterDocumentTypeCode=News");
  // The query by type above wrote this entry: it holds the ids of the two News documents out of
  // the 44 in the folder.
  auto cache = store_->getFolderDocumentTypeCacheWithDocumentTypeCodeFolderId("News", kNews);
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->folderDocumentIds.size(), 2u);
  EXPECT_FALSE(cache->shouldUpdate);
  // The file name is the type code, an underscore and the folder id without its braces.
  EXPECT_TRUE(ZuFiles("FolderDocumentTypeCaches", 1).hasFile("News_00000000-0000-0000-0000-000000000002"));
  // Marks the stored entries as due for an update and keeps their contents, so the lookup still
  // succeeds afterwards with the flag turned on.
  Manager::shouldUpdateFolderDocumentTypeCaches();
  EXPECT_TRUE(store_->getFolderDocumentTypeCacheWithDocumentTypeCodeFolderId("News", kNews)->shouldUpdate);

  EXPECT_EQ(Manager::getFolderDocumentTypeCacheKey("TimeBooking", "{A1}"), "TimeBooking_A1");
  // Without a folder there is no underscore either; the key is the bare type code.
  EXPECT_EQ(Manager::getFolderDocumentTypeCacheKey("TimeBooking", std::nullopt), "TimeBooking");
}

TEST_F(ZuFolderDocumentManagerTest, ACountRefreshedWhileAReadIsOnItsWayIsRefreshedAgainOnceItLands) {
  ASSERT_EQ(queryFolders(100), "1 folders");
  ZuFiles queue("ReadFolderItems", 1);
  store_->addRegisterItemReadToQueue(std::make_shared<ZuFolderItem>(kWelcome, env_.wallNow(), 0));
  EXPECT_TRUE(Manager::hasFolderInfoChanges()) << "a queued read marks the counters stale";
  // A count refreshed before the server has the read: its counters miss it.
  Manager::setHasFolderInfoChanges(false);
  ASSERT_TRUE(env_.runUntil([&] { return queue.contentsOfFolder()->empty(); })) << "confirmed by the server";
  EXPECT_TRUE(Manager::hasFolderInfoChanges());
  int unread = -1;
  store_->getAggregatedUnreadDocumentCountWithFolderIdsLanguagesOnGetAggregatedUnreadDocumentCount(
      {kNews}, {}, [&](std::int32_t count) { unread = count; });
  ASSERT_TRUE(env_.runUntil([&] { return unread >= 0; }));
  // The local counters are not adjusted in this test, so 45 - 1 = 44 can come only from a new
  // query.
  EXPECT_EQ(unread, 44) << "asked again, the server counts the read";
}

TEST_F(ZuFolderDocumentManagerTest, ReadsQueuedOfflineGoWithTheNextOnlineRead) {
  ASSERT_EQ(queryFolders(100), "1 folders");
  ZuFiles queue("ReadFolderItems", 1);
  // Prepares a failure for the next send only; the one after it is answered normally.
  demo_.failNext("RegisterItemReads", 1, ZuDevServer::Response::httpStatus(503, "offline"));
  store_->addRegisterItemReadToQueue(std::make_shared<ZuFolderItem>(kWelcome, env_.wallNow(), 0));
  // The server notes a request as received even when it answers 503, so this shows that the read
  // was sent, not how it ended.
  ASSERT_TRUE(env_.runUntil([&] { return received("RegisterItemReads").size() == 1; }));
  // The failed reply still has to travel back. Only after it has been handled does the check on
  // the queue say anything.
  env_.runUntilIdle();
  EXPECT_TRUE(queue.hasFile(kWelcome)) << "a failed send keeps the read";
  store_->updateFolderInfoReadCountsWithReadDocumentFolderId(kNews);
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId(kNews)), "News 44/45 read 1/1");
  // The local adjustment covers the folder alone; the root keeps 0/0 until the server's counters
  // arrive.
  EXPECT_EQ(counts(store_->getFolderInfoForFolderWithId("ROOT")), "Root 9/77 read 0/0") << "the root waits";

  // A new read sends the whole queue, so the one left from the failed attempt goes along without a
  // timer or a call of its own.
  store_->addRegisterItemReadToQueue(std::make_shared<ZuFolderItem>(kOpeningHours, env_.wallNow(), 0));
  ASSERT_TRUE(env_.runUntil([&] { return queue.contentsOfFolder()->empty(); }));
  auto sent = received("RegisterItemReads");
  // One failed request and one successful one: two reads do not make two further requests.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back()->list("FolderItemReads")->count(), 2u) << "both reads in one request";

  // The server now counts both documents read.
  bool done = false;
  std::vector<std::string> flags;
  store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({kNews}, {}, [&](const auto& documents, auto&, auto&) {
    for (const auto& document : documents) flags.push_back(document->folderDocumentIsRead() ? "read" : "new");
    done = true;
  });
  waitFor(done);
  std::vector<std::string> expected(44, "new");  // the two read, then the notices
  expected[0] = expected[1] = "read";
  EXPECT_EQ(flags, expected);

  std::string reason;
  // An empty list is refused before anything is sent. The completion runs during the call, so
  // there is nothing to wait for.
  store_->registerItemReadsOnRegisterItemReads({}, [&](auto&, const auto& error) { reason = error->name(); });
  EXPECT_EQ(reason, "RegisterItemReads.Failed");
  store_->registerAllItemsAsReadWithFolderIdOnRegisterAllItemsAsRead(
      "", [&](const auto& error) { reason = error->reason(); });
  EXPECT_EQ(reason, "FolderId is required to register all items as read");
}

TEST_F(ZuFolderDocumentManagerTest, TheFirstAsynchronousCountRefreshesTheSecondDoesNot) {
  // With no record of an earlier refresh the counters are taken as stale, which makes the first
  // count below ask the server.
  EXPECT_TRUE(Manager::hasFolderInfoChanges()) << "a fresh installation";
  auto count = [&] {
    int result = -1;
    store_->getRootFolderAggregatedUnreadDocumentCountWithLanguagesOnGetAggregatedUnreadDocumentCount(
        {}, [&](std::int32_t unread) { result = unread; });
    EXPECT_TRUE(env_.runUntil([&] { return result >= 0; }));
    return result;
  };
  // The first count finds the mark set, fetches the folders and then answers. The fetch clears the
  // mark, so the second count is answered from the stored counters.
  EXPECT_EQ(count(), 77);
  auto refreshes = received("QueryFolders");
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(fields(refreshes[0], {"FilterFolderRecursionDepth"}), "FilterFolderRecursionDepth=100");
  // fields() would print "-" for an element without a value too, so the absence of a folder filter
  // is checked directly.
  EXPECT_FALSE(refreshes[0]->hasElement("FilterFolders"));
  EXPECT_EQ(count(), 77);
  EXPECT_EQ(received("QueryFolders").size(), 1u) << "the second count sends nothing";
  // An id without a stored folder adds nothing to the sum: 45 for News and 0 for {none}.
  EXPECT_EQ(store_->getAggregatedUnreadDocumentCountWithFolderIds({kNews, "{none}"}), 45);
}

}  // namespace

namespace {

// Writes each notification down as one line of text, so a test can compare what was heard and in
// what order. On failure the list is absent and the exception is there instead; its name takes the
// place of the count.
class Listener : public ZuFolderDocumentUpdateHandler {
 public:
  void onQueryFoldersFolderIdsException(const Folders& folders, const FolderIds& folderIds,
                                        const std::optional<ZuException>& exception) override {
    // The exception is read only when there is no list, so one of the two must be given.
    heard.push_back("folders " + (folders ? std::to_string(folders->size()) : exception->name()) + " for " +
                    std::to_string(folderIds ? folderIds->size() : 0));
  }
  void onQueryDocumentsFolderIdsException(const Documents& documents, const FolderIds&,
                                          const std::optional<ZuException>& exception) override {
    heard.push_back("documents " + (documents ? std::to_string(documents->size()) : exception->name()));
  }
  std::vector<std::string> heard;
};

TEST_F(ZuFolderDocumentManagerTest, WithoutACompletionTheHandlersHear) {
  auto listener = std::make_shared<Listener>();
  // A null completion sends the result to the registered handlers; queries that have a completion
  // report to that instead.
  store_->registerUpdateHandler(listener);
  store_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(999, {kNews}, {}, nullptr);
  ASSERT_TRUE(env_.runUntil([&] { return listener->heard.size() == 1; }));
  demo_.failNext("QueryFolders", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  ::testing::internal::CaptureStderr();
  store_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguages(999, {}, {});
  ASSERT_TRUE(env_.runUntil([&] { return listener->heard.size() == 2; }));
  // Read after the handler has heard of the failure, because the message is written while the
  // reply is handled and not when the query starts.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("[ZuFolderDocumentManager] Exception: QueryFolders - down"),
            std::string::npos);
  // The trace and the handler get different parts of one failure: the trace has the server's code
  // "Unavailable" and its text, the handler an exception named "QueryFolders.Failed".
  EXPECT_EQ(traces_, std::vector<std::string>{"QueryFolders Unavailable down"}) << "an information trace";
  store_
      ->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
          {kNews}, 1, 0, 0, 0, "", "News", {}, {}, false, nullptr);
  ASSERT_TRUE(env_.runUntil([&] { return listener->heard.size() == 3; }));
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"folders 1 for 1", "folders QueryFolders.Failed for 0", "documents 2"}));
  // The query just made asked for the type News in the same folder, as the test with a completion
  // does, yet leaves no entry behind.
  EXPECT_FALSE(store_->getFolderDocumentTypeCacheWithDocumentTypeCodeFolderId("News", kNews))
      << "only a query with a completion writes a type cache";
}

TEST_F(ZuFolderDocumentManagerTest, ShorterFormsFillTheRestAndReportToTheHandlers) {
  auto listener = std::make_shared<Listener>();
  store_->registerUpdateHandler(listener);
  // Only a language is given; the depth becomes 100 and no folders are named.
  store_->queryFoldersWithLanguages({2});
  ASSERT_TRUE(env_.runUntil([&] { return listener->heard.size() == 1; }));
  EXPECT_EQ(fields(received("QueryFolders").back(),
                   {"FilterFolderRecursionDepth", "IncludeReadStatistics", "FilterFolders"}),
            "FilterFolderRecursionDepth=100 IncludeReadStatistics=- FilterFolders=-");
  // Asks for the element itself, since fields() cannot tell a missing element from one without a
  // value.
  EXPECT_TRUE(received("QueryFolders").back()->hasElement("FilterDocumentLanguages"));
  store_->queryDocuments();
  ASSERT_TRUE(env_.runUntil([&] { return listener->heard.size() == 2; }));
  EXPECT_EQ(fields(received("QueryDocuments").back(),
                   {"FolderDocumentSortDirection", "FolderDocumentSortOrder", "MaxRowCount", "FilterFolders",
                    "FilterDocumentLanguages"}),
            "FolderDocumentSortDirection=1 FolderDocumentSortOrder=0 MaxRowCount=- FilterFolders=- "
            "FilterDocumentLanguages=-");
  // Skipping one match and allowing at most one gives a page of a single document, the "documents
  // 1" below.
  store_->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguages(
      {kNews}, 0, 2, 1, 1, "e", {});
  ASSERT_TRUE(env_.runUntil([&] { return listener->heard.size() == 3; }));
  EXPECT_EQ(listener->heard[2], "documents 1");
  EXPECT_EQ(fields(received("QueryDocuments").back(), {"FolderDocumentSortDirection", "FolderDocumentSortOrder",
                                                       "MaxRowCount", "SkipRowCount", "FilterValue"}),
            "FolderDocumentSortDirection=0 FolderDocumentSortOrder=2 MaxRowCount=1 SkipRowCount=1 FilterValue=e");

  store_->registerItemRead(std::make_shared<ZuFolderItem>(kWelcome, env_.wallNow(), 0));
  ASSERT_TRUE(env_.runUntil([&] { return received("RegisterItemReads").size() == 1; }));
  EXPECT_EQ(received("RegisterItemReads").back()->list("FolderItemReads")->count(), 1u);
  std::string failure;
  // A missing item is treated as an empty list and fails like one, during the call itself and
  // without a request.
  store_->registerItemReadOnRegisterItemReads(nullptr, [&](const auto& items, const auto& error) {
    failure = std::to_string(items.size()) + " " + error->name();
  });
  EXPECT_EQ(failure, "0 RegisterItemReads.Failed") << "no item is an empty list";
}

}  // namespace

namespace {

TEST_F(ZuFolderDocumentManagerTest, TagFilterKeys) {
  // The ids are joined in the order given, without sorting, so {A}{B} and {B}{A} are two keys. A
  // caller has to pass a folder set in the same order to find what it stored.
  EXPECT_EQ(Manager::getCacheIdWithFolderIds({"{A}", "{B}"}), "FolderDocumentTypeCache_{A}{B}");
  EXPECT_EQ(Manager::getCacheIdWithFolderIds({"{B}", "{A}"}), "FolderDocumentTypeCache_{B}{A}");
  struct Case {
    std::optional<std::string> code, id;
    const char* key;
  };
  // The cases cover both parts, the id alone, neither, and the code alone. An empty string counts
  // as absent, and with nothing left the key is the fixed "AllCategories".
  for (const Case& c : {Case{"Event", "{B2}", "Event_{B2}"}, Case{std::nullopt, "{B2}", "{B2}"},
                        Case{"", "", "AllCategories"}, Case{"Event", std::nullopt, "Event"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Manager::getDocumentTagCategoriesCacheIdWithFilterDocumentTypeCodeFilterDocumentTypeId(c.code, c.id),
              c.key);
  }
  EXPECT_EQ(store_->getFilterDocumentTypeIdWithFolderIds({kNews}), std::nullopt);
  store_->setFilterDocumentTypeIdFolderIds("{T1}", {kNews});
  EXPECT_EQ(store_->getFilterDocumentTypeIdWithFolderIds({kNews}), "{T1}");
  // The value is kept in a file named by the key of the folder set, here the prefix and a single
  // id.
  EXPECT_TRUE(ZuFiles("FolderDocumentTypeIds", 1).hasFile(std::string("FolderDocumentTypeCache_") + kNews));
}

const char* const kNewsType = "{00000000-0000-0000-0004-000000000001}";
const char* const kWelcomeTag = "{00000000-0000-0000-0002-000000000001}";

// The names of the tags, space-separated.
std::string namesOf(const Manager::DocumentTags& tags) {
  std::string out;
  for (const auto& tag : tags) out += (out.empty() ? "" : " ") + tag->documentTagName();
  return out;
}

// No cached list prints as "nothing" and an empty list as an empty string, so a test can tell the
// two apart. Categories follow each other without a separator, as in "Topics(Welcome
// Events)Subjects(Safety)".
std::string namesOf(const std::optional<Manager::DocumentTagCategories>& categories) {
  if (!categories) return "nothing";
  std::string out;
  for (const auto& category : *categories) {
    out += category->documentTagCategoryName + "(" + namesOf(category->documentTags) + ")";
  }
  return out;
}

TEST_F(ZuFolderDocumentManagerTest, TagCategoriesAreCachedPerTypeAndAFailureKeepsThem) {
  auto query = [&](std::optional<std::string> code, std::optional<std::string> id) {
    bool done = false;
    std::string outcome;
    store_->queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
        code, id, [&](const auto& categories, const auto& error) {
          outcome = error ? "failed" : namesOf(categories);
          done = true;
        });
    waitFor(done);
    return outcome;
  };
  // The count is taken first because setting up the device has already sent requests of its own.
  std::size_t sent = demo_.received().size();
  store_->queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
      "News", std::nullopt, nullptr);
  EXPECT_EQ(demo_.received().size(), sent) << "nothing is sent without a completion";

  EXPECT_EQ(query("News", kNewsType), "Topics(Welcome Events)");
  EXPECT_EQ(fields(received("QueryDocumentTagCategories").back(),
                   {"ApplicationCode", "DeviceCode", "OrganisationCode", "FilterDocumentTypeCode"}),
            "ApplicationCode=Demo DeviceCode=device-1 OrganisationCode=- FilterDocumentTypeCode=News");
  EXPECT_EQ(query("", ""), "Topics(Welcome Events)Subjects(Safety)Working hours(Full time Part time)");
  EXPECT_EQ(fields(received("QueryDocumentTagCategories").back(), {"FilterDocumentTypeCode", "FilterDocumentTypeId"}),
            "FilterDocumentTypeCode=- FilterDocumentTypeId=-")
      << "empty filters are left out";

  demo_.failNext("QueryDocumentTagCategories", 1, ZuDevServer::Response::httpStatus(503, "down"));
  EXPECT_EQ(query("News", kNewsType), "failed");
  store_ = makeStore();
  // The new store has run no query, so this list comes from the file the first query wrote, which
  // the failed one left in place.
  EXPECT_EQ(namesOf(store_->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId("News", kNewsType)),
            "Topics(Welcome Events)")
      << "a failure keeps the cached list, and it survives a restart";
  EXPECT_TRUE(ZuFiles("DocumentTagCategories", 1).hasFile(std::string("News_") + kNewsType));
  // Stored by the query with two empty strings and found here with two absent values: both lead to
  // the same key.
  EXPECT_EQ(namesOf(store_->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(std::nullopt,
                                                                                                   std::nullopt)),
            "Topics(Welcome Events)Subjects(Safety)Working hours(Full time Part time)");
  // This type was never queried. The answer is "nothing" rather than the list of all categories,
  // so there is no falling back to a wider key.
  EXPECT_EQ(namesOf(store_->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId("Form", "")),
            "nothing");
}

TEST_F(ZuFolderDocumentManagerTest, TagsNeedATypeAreCachedUnderTheCodeAndACachedTypeAnswersOnce) {
  // Answers are collected rather than overwritten, so a completion called twice for one query
  // would show.
  std::vector<std::string> answers;
  auto query = [&](std::optional<std::string> code, std::optional<std::string> id) {
    store_->queryDocumentTagsWithDocumentTypeCodeDocumentTypeIdOnQueryDocumentTags(
        code, id, [&](const auto& tags, const auto& error) {
          answers.push_back(error ? error->name() + ": " + error->reason() : namesOf(tags));
        });
  };
  // An empty code and no id count as no type at all. The error has an empty name, which is why the
  // expected text starts with a colon, and it is reported before the call returns.
  query("", std::nullopt);
  EXPECT_EQ(answers, std::vector<std::string>{": A document type code or ID is required to query document tags"});
  EXPECT_TRUE(received("QueryDocumentTags").empty());

  answers.clear();
  query("News", kNewsType);
  ASSERT_TRUE(env_.runUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<std::string>{"Welcome Events"});
  EXPECT_EQ(fields(received("QueryDocumentTags").back(), {"FilterDocumentTypeCode", "FilterDocumentTypeId"}),
            std::string("FilterDocumentTypeCode=News FilterDocumentTypeId=") + kNewsType);
  ZuFiles tagStore("DocumentTags", 1);
  // With both a code and an id the code makes the key; the id is used only when there is no code.
  // Looking up by the code alone therefore finds this entry.
  EXPECT_TRUE(tagStore.hasFile("DocumentTagCacheId_News"));
  EXPECT_FALSE(tagStore.hasFile(std::string("DocumentTagCacheId_") + kNewsType)) << "the code only";
  auto cached = store_->getDocumentTagsWithDocumentTypeCodeDocumentTypeId("News", std::nullopt);
  ASSERT_TRUE(cached);
  EXPECT_EQ((*cached)[0]->documentTagId(), kWelcomeTag);
  EXPECT_EQ((*cached)[0]->documentTypeCode(), "");

  answers.clear();
  query("News", std::nullopt);
  // The loop has not run since the query, so the answer can come only from the cache.
  EXPECT_EQ(answers, std::vector<std::string>{"Welcome Events"}) << "answered at once from the cache";
  // The refresh still runs: its reply writes the cache again, then reports to nobody.
  tagStore.removeFile("DocumentTagCacheId_News");
  // Its file was removed just before, so the file's return is the sign that the refresh has been
  // handled. No completion announces it.
  ASSERT_TRUE(env_.runUntil([&] { return tagStore.hasFile("DocumentTagCacheId_News"); }));
  EXPECT_EQ(answers.size(), 1u) << "the refresh reaches nobody";

  query(std::nullopt, "{00000000-0000-0000-0004-000000000002}");
  ASSERT_TRUE(env_.runUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers.back(), "Safety");
  EXPECT_TRUE(tagStore.hasFile("DocumentTagCacheId_{00000000-0000-0000-0004-000000000002}")) << "the id without a code";
}

TEST_F(ZuFolderDocumentManagerTest, OneSelectionForEveryListThatShowsATag) {
  auto category = [](const std::string& name, Manager::DocumentTags tags) {
    auto made = std::make_shared<ZuDocumentTagCategory>();
    made->documentTagCategoryName = name;
    made->documentTags = std::move(tags);
    return made;
  };
  auto welcome = std::make_shared<ZuDocumentTag>(kWelcomeTag, "Welcome", "");
  auto events = std::make_shared<ZuDocumentTag>("{E}", "Events", "");
  // The same tag id as welcome with another type code, as a second list might show it. Selection
  // must not depend on the object or the type code.
  auto welcomeElsewhere = std::make_shared<ZuDocumentTag>(kWelcomeTag, "Welcome", "News");
  Manager::DocumentTagCategories lists{category("Topics", {welcome, events}), category("Other", {welcomeElsewhere})};

  store_->setSelectedDocumentTagSelected(welcome, true);
  EXPECT_TRUE(store_->isSelectedDocumentTag(*welcomeElsewhere)) << "selected by tag id";
  EXPECT_FALSE(store_->isSelectedDocumentTag(*events));
  store_->setSelectedDocumentTagSelected(events, true);
  EXPECT_EQ(namesOf(store_->getSelectedDocumentTagsWithDocumentTagCategory(*lists[1])), "Welcome");
  // The result goes through the categories in turn and does not drop repeats, so a tag shown in
  // two lists is returned twice.
  EXPECT_EQ(namesOf(store_->getSelectedDocumentTagsWithDocumentTagCategories(lists)), "Welcome Events Welcome");

  // The id would climb out of the selection's directory if it were used as a file name. Selecting
  // it has no effect and raises no error.
  auto hostile = std::make_shared<ZuDocumentTag>("../DocumentTags", "x", "");
  store_->setSelectedDocumentTagSelected(hostile, true);
  EXPECT_FALSE(store_->isSelectedDocumentTag(*hostile)) << "an unsafe id is not stored";

  store_ = makeStore();
  EXPECT_TRUE(store_->isSelectedDocumentTag(*welcome)) << "the selection survives a restart";
  int called = 0;
  // The tags to deselect come from the cached categories of the type. None are cached yet, so the
  // selection stays, and the completion still runs during the call.
  store_->deselectAllDocumentTagsWithFilterDocumentTypeCodeFilterDocumentTypeIdOnDeselectedDocumentTags(
      "News", std::nullopt, [&] { ++called; });
  EXPECT_EQ(called, 1) << "no cached categories: nothing deselected, still called";
  EXPECT_TRUE(store_->isSelectedDocumentTag(*welcome));

  bool done = false;
  // Fills the cache under the key "News", the one the next deselection looks up.
  store_->queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
      "News", std::nullopt, [&](const auto&, const auto&) { done = true; });
  waitFor(done);
  store_->deselectAllDocumentTagsWithFilterDocumentTypeCodeFilterDocumentTypeIdOnDeselectedDocumentTags(
      "News", std::nullopt, [&] { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_FALSE(store_->isSelectedDocumentTag(*welcome)) << "the News categories hold Welcome";
  EXPECT_TRUE(store_->isSelectedDocumentTag(*events)) << "{E} is in no cached category";
  // This form takes the tags themselves and needs no cached categories; the completion may be
  // null.
  store_->deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags({events}, nullptr);
  EXPECT_FALSE(store_->isSelectedDocumentTag(*events));
}

TEST_F(ZuFolderDocumentManagerTest, FiltersOfAFolderSetComeFromTheTypeItsDocumentsShare) {
  std::vector<std::string> answers;
  auto queryFilters = [&](const Manager::Ids& folderIds) {
    store_->queryFiltersWithFolderIdsLanguagesOnQueryFilters(folderIds, {1}, [&](const auto& tags, const auto& error) {
      answers.push_back(error ? "failed" : namesOf(tags));
    });
  };
  // The Archive holds news only; the News folder mixes in notices.
  queryFilters({kArchive});
  // Two requests lie behind this answer: a document query that asks for the result set's
  // properties, to learn which type the documents share, and then a query for the tags of that
  // type.
  ASSERT_TRUE(env_.runUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<std::string>{"Welcome Events"});
  EXPECT_EQ(fields(received("QueryDocuments").back(),
                   {"FolderDocumentSortDirection", "FolderDocumentSortOrder", "MaxRowCount", "SkipRowCount",
                    "FilterValue", "FilterDocumentTypeCode", "IncludeResultSetProperties"}),
            "FolderDocumentSortDirection=1 FolderDocumentSortOrder=0 MaxRowCount=0 SkipRowCount=0 FilterValue=- "
            "FilterDocumentTypeCode=- IncludeResultSetProperties=true");
  EXPECT_EQ(fields(received("QueryDocumentTags").back(), {"FilterDocumentTypeCode", "FilterDocumentTypeId"}),
            std::string("FilterDocumentTypeCode=- FilterDocumentTypeId=") + kNewsType)
      << "the property's value in braces";
  // The type is remembered for the folder set, which lets a later query of the same set answer at
  // once.
  EXPECT_EQ(store_->getFilterDocumentTypeIdWithFolderIds({kArchive}), kNewsType);

  EXPECT_TRUE(store_->getSelectedDocumentTagIdsWithFolderIds({kArchive}).empty());
  store_->setSelectedDocumentTagSelected(std::make_shared<ZuDocumentTag>(kWelcomeTag, "Welcome", ""), true);
  store_->setSelectedDocumentTagSelected(std::make_shared<ZuDocumentTag>("{other}", "Other", ""), true);
  // Both tags are selected, but only those among the tags of the folder set's type are returned,
  // so {other} is left out.
  EXPECT_EQ(store_->getSelectedDocumentTagIdsWithFolderIds({kArchive}), Manager::Ids{kWelcomeTag});
  EXPECT_TRUE(store_->getSelectedDocumentTagIdsWithFolderIds({kNews, kRoot}).empty()) << "another folder set";

  // Known type and tags: answered at once; the refresh rewrites the caches and reaches nobody.
  answers.clear();
  ZuFiles tagStore("DocumentTags", 1);
  // The type was learned as an id without a code, so the tags are cached under the id.
  const std::string tagKey = std::string("DocumentTagCacheId_") + kNewsType;
  queryFilters({kArchive});
  // Answered during the call, before the loop has run again.
  EXPECT_EQ(answers, std::vector<std::string>{"Welcome Events"});
  tagStore.removeFile(tagKey);
  ASSERT_TRUE(env_.runUntil([&] { return tagStore.hasFile(tagKey); }));
  EXPECT_EQ(answers.size(), 1u);

  // Documents of two types name no type: nothing is reported. The reply
  // has been handled once its documents are stored.
  const std::string forms = "{00000000-0000-0000-0000-000000000003}";
  const std::string incident = "{00000000-0000-0000-0001-000000000004}";
  ZuFiles documentStore("FolderDocuments", 1);
  // The document must be absent beforehand; otherwise its file could not show that the reply has
  // been handled.
  ASSERT_FALSE(documentStore.hasFile(incident));
  queryFilters({kNews, forms});
  // No completion will come for a mixed set, so the test waits for a stored document instead.
  ASSERT_TRUE(env_.runUntil([&] { return documentStore.hasFile(incident); }));
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(store_->getFilterDocumentTypeIdWithFolderIds({kNews, forms}), std::nullopt);
}

}  // namespace

namespace {

// Gives the application the window in which the selection looks for its place.
struct AppDelegate : UIApplicationDelegate {
  std::shared_ptr<UIWindow> mainWindow = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIWindow> window() const override { return mainWindow; }
};

// Needs no server or store, as the selection is a static function; the test sets up the screen,
// the window and the task environment itself.
TEST(ZuFolderDocumentSelectionTest, OneDocumentIsChosenAtOnceMoreAreOfferedInAList) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  // The popup takes the title of its cancel button from the localized strings, so a translated
  // value shows that the lookup happens.
  bundle.setLocalizedString("Cancel", "Annuleren");
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2, UIUserInterfaceIdiom::Phone));
  auto app = std::make_shared<AppDelegate>();
  UIApplication::sharedApplication()->setDelegate(app);
  app->mainWindow->makeKeyAndVisible();
  auto document = [](const std::string& name) {
    ZuFolderDocument::Fields fields;
    fields.documentName = name;
    fields.folderDocumentId = "{" + name + "}";
    return std::make_shared<ZuFolderDocument>(std::move(fields));
  };
  std::vector<std::string> chosen;
  auto choose = [&](const std::shared_ptr<ZuFolderDocument>& picked) { chosen.push_back(picked->documentName()); };

  // With no documents the completion is not called at all, so the next call accounts for the
  // single entry in chosen.
  Manager::showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument("Open", {}, choose);
  Manager::showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument("Open", {document("Only")}, choose);
  EXPECT_EQ(chosen, std::vector<std::string>{"Only"});
  EXPECT_TRUE(app->mainWindow->subviews().empty()) << "no popup for none or one";

  Manager::showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument(
      "Open", {document("Form A"), document("Form B")}, choose);
  ASSERT_EQ(app->mainWindow->subviews().size(), 1u);
  auto popup = std::dynamic_pointer_cast<ZuTableViewPopup>(app->mainWindow->subviews().front());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->headerTitle() + " / " + popup->cancelButtonTitle(), "Open / Annuleren");
  // The index path is section 0, row 1, so the second document is in the second row, in the order
  // given.
  EXPECT_EQ(popup->tableViewCellForRowAtIndexPath(*popup->tableView(), {0, 1})->textLabel()->text(), "Form B");
  ASSERT_TRUE(ZuUIDriver::selectRow(popup->tableView(), {0, 1}));
  // The popup fades out before it leaves the window, so the clock is moved on by the length of the
  // fade before the window is checked.
  env.fastForwardBy(ZuClock::seconds(ZuCardPopup::kFadeDuration));
  EXPECT_EQ(chosen, (std::vector<std::string>{"Only", "Form B"}));
  EXPECT_TRUE(app->mainWindow->subviews().empty());
}

}  // namespace
