// The document store's server half against the demo organisation on
// loopback: the full synchronisation, loads by code, folder document and
// version, version queries, failures and retries on the virtual clock.
#include "documents/internal/ZuDocumentSynchronisation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentVersion.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentType.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuIdStoreName.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

using Documents = ZuDocumentManager::Documents;
using Versions = ZuDocumentManager::Versions;

// The braces belong to the ids as the store takes and returns them. The first is used as a folder
// id; the other two are the folder document ids of WELCOME and INCIDENT.
const char* const kNews = "{00000000-0000-0000-0000-000000000002}";
const char* const kDocumentSynchronisationWelcome = "{00000000-0000-0000-0001-000000000001}";
const char* const kDocumentSynchronisationIncident = "{00000000-0000-0000-0001-000000000004}";

// What the listeners hear, as words.
class DocumentSynchronisationListener : public ZuDocumentUpdateHandler {
 public:
  // The words end in a space, here and in the other handlers, so a test can compare the whole text
  // and heardEnding() can match complete words.
  void onQueryDocumentTypesReady(bool success) override { heard += std::string("types:") + (success ? "ok " : "failed "); }
  void onQueryDocumentsReadyDocumentCount(bool success, std::int32_t count) override {
    heard += std::string("query:") + (success ? "ok" : "failed") + "/" + std::to_string(count) + " ";
  }
  void onLoadDocumentReady(bool success) override { heard += std::string("batch:") + (success ? "ok " : "failed "); }
  void onLoadDocumentsReady(bool success) override { heard += std::string("loaded:") + (success ? "ok " : "failed "); }
  // A missing list is written "none" and an empty one "0", because the store tells the two apart:
  // an empty query gives "versions:0 " and a failed one "versions:none/" with the error's name.
  void onQueryDocumentVersionsException(const std::optional<Versions>& versions, const Error& exception) override {
    heard += "versions:" + (versions ? std::to_string(versions->size()) : std::string("none")) +
             (exception ? "/" + exception->name() : std::string()) + " ";
  }
  // Codes come first, each with a comma, then a slash and the number of ids asked for, then a
  // slash and the error's name if there is one. One loaded incident reads
  // "folderDocuments:INCIDENT,/1 ", and a failure "folderDocuments:/1/LoadFolderDocuments.Failed
  // ".
  void onLoadFolderDocumentsFolderDocumentIdsException(const std::optional<Documents>& documents,
                                                       const std::optional<Ids>& folderDocumentIds,
                                                       const Error& exception) override {
    heard += "folderDocuments:";
    for (const auto& document : documents.value_or(Documents{})) heard += document->documentCode() + ",";
    heard += "/" + (folderDocumentIds ? std::to_string(folderDocumentIds->size()) : std::string("none")) +
             (exception ? "/" + exception->name() : std::string()) + " ";
  }
  void onDocumentLoadingFinishedForOrganisationWithCode(const std::string& code) override {
    heard += "finished:" + code + " ";
  }
  // An empty folder id leaves two slashes together, as in "folder:OTHER//failed ".
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& code,
                                                                       const std::string& folderId,
                                                                       bool success) override {
    heard += "folder:" + code + "/" + folderId + "/" + (success ? "ok " : "failed ");
  }
  void onDocumentLoadingFinished() override { heard += "finished "; }
  // Grows until a test clears it. Tests clear it before they wait for an ending that has been
  // heard before, or wait for a longer one.
  std::string heard;
};

class ZuDocumentSynchronisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start that returns 0 is a fatal failure, and GoogleTest then skips the test's body. The
    // library is created afterwards because it needs the server's address.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
    // Registered before a request can go out, so the text in the listener is the whole story from
    // the first word.
    store_->registerUpdateHandler(listener_);
  }

  // How many requests of the operation the demo received.
  int received(const std::string& operation) const {
    int count = 0;
    // The comparison adds 1 or 0. Requests answered by an injected failure count too, which is how
    // the tests see that a retry was sent or held back.
    for (const auto& request : demo_.received()) count += request.operation == operation;
    return count;
  }
  // Waits until the listeners heard `words` at the end.
  bool heardEnding(const std::string& words) {
    // Checks the size first, since subtracting a longer ending from a shorter text would wrap
    // around. If the ending is already there, the wait is over at once.
    return env_.runUntil([&] {
      const std::string& heard = listener_->heard;
      return heard.size() >= words.size() && heard.compare(heard.size() - words.size(), words.size(), words) == 0;
    });
  }
  // Loads with a completion and waits for it: "CODE,CODE" or the failure's name.
  std::string loadWithCompletion(const std::function<void(ZuDocumentManager::OnLoadFolderDocuments)>& load) {
    // Empty until the completion runs, so a load that succeeds with no documents, "", differs from
    // one whose completion never came, "no answer".
    std::optional<std::string> outcome;
    load([&](const Documents& documents, const ZuDocumentManager::Error& error) {
      std::string codes;
      for (const auto& document : documents) codes += (codes.empty() ? "" : ",") + document->documentCode();
      // A failure can still bring documents, so both are shown: "Busy INCIDENT" is the error's
      // name followed by the codes of the current copies.
      outcome = error ? error->name() + (codes.empty() ? "" : " " + codes) : codes;
    });
    env_.runUntil([&] { return outcome.has_value(); });
    return outcome.value_or("no answer");
  }
  // The log on finishes asynchronously, so the helper waits for a state other than 0 before the
  // test goes on to queries that need a logged-on library.
  void logOn() {
    library_->logonAnonymous();
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() != 0; }));
  }
  // The publish time is the same for all of these versions, so the number alone tells them apart.
  static std::shared_ptr<ZuFolderDocumentVersion> version(const std::string& folderDocumentId, std::int32_t number) {
    return std::make_shared<ZuFolderDocumentVersion>(number, std::chrono::system_clock::time_point{}, folderDocumentId);
  }

  // Members are destroyed in reverse order of declaration: the listener, store and library go
  // before the demo server, and the task environment goes last. Keep the environment first and the
  // server ahead of the library and store.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> store_;
  std::shared_ptr<DocumentSynchronisationListener> listener_ = std::make_shared<DocumentSynchronisationListener>();
};

// Follows one synchronisation through its steps: the types, then a query filtered by those types,
// then loads in batches, and at the end the announcements. A second run then shows that stored
// copies are compared and not loaded again.
TEST_F(ZuDocumentSynchronisationTest, AFullSynchronisationLoadsTheStaleDocumentsOfEveryType) {
  store_->refresh();
  store_->refresh();
  ASSERT_TRUE(heardEnding("loaded:ok finished finished:DEMO "));
  EXPECT_EQ(received("QueryDocumentTypes"), 1) << "a refresh while one runs sends nothing";
  // Six stale documents make two requests, five and one, but "batch:ok" is heard once: it follows
  // a batch that has another behind it, while the last batch is announced by "loaded:ok".
  EXPECT_EQ(listener_->heard, "types:ok query:ok/6 batch:ok loaded:ok finished finished:DEMO ");
  EXPECT_TRUE(store_->documentsLoaded());
  EXPECT_FALSE(store_->documentsLoading());
  std::string types;
  for (const auto& type : store_->getDocumentTypes()) types += type->documentTypeCode() + " ";
  EXPECT_EQ(types, "Form News ");
  auto query = demo_.lastReceived("QueryDocuments");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->attribute("OrganisationCode")->value(), "DEMO");
  // The two filters correspond to the two types received just before, Form and News.
  EXPECT_EQ(query->list("FilterDocumentTypes")->count(), 2u);
  auto load = demo_.lastReceived("LoadDocuments");
  ASSERT_TRUE(load);
  EXPECT_EQ(received("LoadDocuments"), 2) << "nothing was stored: batches of five";
  // This is the last request, carrying the one document left after the first five.
  EXPECT_EQ(load->list("DocumentRequests")->count(), 1u);

  ZuFiles loaded("DocumentsLoadedDocuments", 1);
  // The file name is the folder id, a bar, the document code and the organisation code in lower
  // case. A full synchronisation stores its copies under no folder, so the name starts with the
  // bar.
  auto incident = loaded.unarchiveObjectFromFile("|INCIDENT.demo").objectOfClass<ZuDocument>();
  ASSERT_TRUE(incident);
  EXPECT_EQ(incident->documentVersionNumber(), 3);
  EXPECT_EQ(incident->documentTopics().size(), 2u);
  EXPECT_TRUE(store_->hasDocumentsAvailableWithDocumentCodesFolderId({"INCIDENT", "WELCOME"}, ""));
  // A copy stored under no folder does not answer for another folder, even with the same code. An
  // empty list of codes, checked next, is available in any case.
  EXPECT_FALSE(store_->hasDocumentsAvailableWithDocumentCodesFolderId({"INCIDENT"}, kNews));
  EXPECT_TRUE(store_->hasDocumentsAvailableWithDocumentCodesFolderId({}, kNews));

  // Everything is current now: the next synchronisation loads nothing. The
  // count is what is left of the listing once the current batches are passed.
  listener_->heard.clear();
  store_->refresh();
  // With nothing to load, the end is announced from inside the query's handling, so the query's
  // own word comes last and is the one to wait for. Of the six listed, five have been passed by
  // then, which leaves the 1.
  ASSERT_TRUE(heardEnding("query:ok/1 ")) << listener_->heard;
  EXPECT_EQ(listener_->heard, "types:ok loaded:ok finished finished:DEMO query:ok/1 ");
  EXPECT_EQ(received("LoadDocuments"), 2);
}

TEST_F(ZuDocumentSynchronisationTest, FailedSynchronisationRequestsAreSentAgainEvery300Seconds) {
  // Two failures are lined up: the first meets the refresh, the second meets the retry, and the
  // third attempt goes through.
  demo_.failNext("QueryDocumentTypes", 2, ZuDevServer::Response::fault("Busy", "Demo", "Try later"));
  store_->refresh();
  ASSERT_TRUE(heardEnding("types:failed "));
  EXPECT_TRUE(store_->documentsLoading()) << "a failure does not end the synchronisation";
  // The synchronisation still counts as running while it waits, so this refresh must neither send
  // a request nor shorten the wait. At 299 seconds the count is still 1, and one second later the
  // retry leaves.
  store_->refresh();
  env_.fastForwardBy(std::chrono::seconds(299));
  EXPECT_EQ(received("QueryDocumentTypes"), 1);
  env_.fastForwardBy(std::chrono::seconds(1));
  ASSERT_TRUE(heardEnding("types:failed types:failed "));
  EXPECT_EQ(received("QueryDocumentTypes"), 2);

  // Lined up before the clock moves, so the attempt that at last gets its types and its listing
  // then fails at its first batch.
  demo_.failNext("LoadDocuments", 1, ZuDevServer::Response::fault("Busy", "Demo", "Try later"));
  env_.fastForwardBy(std::chrono::seconds(300));
  ASSERT_TRUE(heardEnding("loaded:failed finished finished:DEMO "));
  EXPECT_EQ(listener_->heard, "types:failed types:failed types:ok query:ok/6 loaded:failed finished finished:DEMO ");
  // "finished" is heard after a failed load too, so it does not mean the documents are there;
  // documentsLoaded() turns true only after the retry succeeds.
  EXPECT_FALSE(store_->documentsLoaded());
  env_.fastForwardBy(std::chrono::seconds(300));
  ASSERT_TRUE(heardEnding("batch:ok loaded:ok finished finished:DEMO "));
  // Three requests in all: the first batch that failed, the same five again, then the sixth
  // document.
  EXPECT_EQ(received("LoadDocuments"), 3) << "the failed batch of five again, then the one left";
  EXPECT_TRUE(store_->documentsLoaded());
}

TEST_F(ZuDocumentSynchronisationTest, ABatchReplyWithUnreadableOrMissingDocumentsStillEnds) {
  // The server answers the batch with one record without its name and
  // leaves the others out: the readable ones are kept and the batch is done.
  std::string reply =
      "<KaReply><Xml><Message Name=\"LoadDocuments\"><ClassList Name=\"Documents\">"
      "<Class Name=\"Documents\"><Attribute Name=\"DocumentCode\">WELCOME</Attribute></Class>"
      "<Class Name=\"Documents\"><Attribute Name=\"DocumentCode\">LAST-YEAR</Attribute>"
      "<Attribute Name=\"DocumentName\">Last year</Attribute><Attribute Name=\"DocumentTypeCode\">News</Attribute>"
      "<Attribute Name=\"DocumentVersionNumber\">1</Attribute>"
      "<Attribute Name=\"DocumentVersionPublishTime\">2026/01/05 09:00:00:000</Attribute></Class>"
      "</ClassList></Message></Xml></KaReply>";
  // The injected answer is a well-formed reply, not a fault, so the store treats the request as
  // successful and has to cope with what is in it.
  demo_.failNext("LoadDocuments", 1, ZuDevServer::Response::reply(reply));
  store_->refresh();
  ASSERT_TRUE(heardEnding("loaded:ok finished finished:DEMO "));
  ZuFiles loaded("DocumentsLoadedDocuments", 1);
  // Of the two records in the reply, LAST-YEAR is complete and is stored, though it comes after
  // the broken one. WELCOME has no name and leaves no file.
  EXPECT_TRUE(loaded.hasFile("|LAST-YEAR.demo"));
  EXPECT_FALSE(loaded.hasFile("|WELCOME.demo"));
  EXPECT_EQ(received("LoadDocuments"), 2) << "no document is asked for again and again: the next batch follows";
}

TEST_F(ZuDocumentSynchronisationTest, LoadsByCodeAskOnlyForMissingOrOlderCopies) {
  // Codes are given as the wanted version, a bar and the document code, so "3|INCIDENT" asks for
  // version 3 or newer.
  store_->loadDocumentsWithDocumentCodesFolderId({"3|INCIDENT", "WELCOME"}, kNews);
  ASSERT_TRUE(heardEnding("folder:DEMO/" + std::string(kNews) + "/ok "));
  auto load = demo_.lastReceived("LoadDocuments");
  ASSERT_EQ(load->list("DocumentRequests")->count(), 1u) << "an item without \"|\" is passed over";
  EXPECT_EQ(load->attribute("FolderId")->value(), kNews);
  auto copy = store_->getDocumentWithDocumentCodeFolderIdOrganisationCode("INCIDENT", kNews, "DEMO");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->documentFolderId(), kNews);
  EXPECT_EQ(copy->documentOrganisationCode(), "DEMO");
  // The availability check passes over "WELCOME" as the load did, so the missing copy does not
  // make the answer false. Asking for version 4 does, since the copy is at 3.
  EXPECT_TRUE(store_->hasDocumentsAvailableWithDocumentCodesAndVersionFolderId({"3|INCIDENT", "WELCOME"}, kNews));
  EXPECT_FALSE(store_->hasDocumentsAvailableWithDocumentCodesAndVersionFolderId({"4|INCIDENT"}, kNews));

  listener_->heard.clear();
  store_->loadDocumentsWithDocumentCodesFolderId({"3|INCIDENT"}, kNews);
  // Compared without running the loop: when nothing is needed the listeners are told during the
  // call itself, and with the general words, not the folder's.
  EXPECT_EQ(listener_->heard, "loaded:ok finished finished:DEMO ") << "current: nothing is sent, all is told at once";
  // The held version 3 is older than 4, so a second request goes out and is reported as a success.
  store_->loadDocumentsWithDocumentCodesFolderId({"4|INCIDENT"}, kNews);
  ASSERT_TRUE(heardEnding("/ok "));
  EXPECT_EQ(received("LoadDocuments"), 2);

  demo_.failNext("LoadDocuments", 1, ZuDevServer::Response::fault("Busy", "Demo", "Try later"));
  store_->loadDocumentsWithDocumentCodesFolderIdOrganisationCode({"9|WELCOME"}, std::nullopt, "OTHER");
  ASSERT_TRUE(heardEnding("folder:OTHER//failed "));
  // Twice the 300 seconds after which a failed synchronisation tries again, so a retry of the same
  // kind would have shown by now.
  env_.fastForwardBy(std::chrono::seconds(600));
  EXPECT_EQ(received("LoadDocuments"), 3) << "no retry";
}

TEST_F(ZuDocumentSynchronisationTest, VersionComparison) {
  // Copies of version 5 under two folder document ids.
  for (const char* id : {"{FD-A}", "{FD-B}"}) {
    // Both copies share the code, folder and version and differ in the folder document id, so the
    // checks below can tell them apart by that id alone.
    store_->setFolderDocument(std::make_shared<ZuDocument>(id, "C", "{F1}", "DEMO", "C", "Form", 5,
                                                           std::chrono::system_clock::time_point{},
                                                           ZuDocument::Topics{}, 2));
  }
  // The current flag says whether the stored copy satisfies the wanted version.
  struct Case {
    const char* name;
    const char* folderDocumentId;
    std::int32_t wanted;
    bool current;
  };
  // A copy is current if it exists and its version is at least the wanted one: 5 covers 4 and 5
  // but not 6. Without a copy, even version 0 is unavailable. Compared as unsigned, -1 would
  // become 4294967295 and make version 5 look old.
  const Case cases[] = {
      {"cached newer", "{FD-A}", 4, true},
      {"cached equal", "{FD-A}", 5, true},
      {"cached older", "{FD-A}", 6, false},
      {"missing", "{FD-X}", 0, false},
      {"negative versions compare signed", "{FD-B}", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Versions versions{version(c.folderDocumentId, c.wanted)};
    EXPECT_EQ(store_->hasDocumentsAvailableWithFolderDocumentVersions(versions), c.current);
    // The two methods must agree: a version that is not available has its id listed, and one that
    // is available leaves the list empty.
    EXPECT_EQ(store_->getUnavailableFolderDocumentIdsWithFolderDocumentVersions(versions).size(), c.current ? 0u : 1u);
  }
  Versions mixed{version("{FD-A}", 5), version("{FD-B}", 7)};
  // {FD-A} holds 5 and 5 is wanted; {FD-B} holds 5 and 7 is wanted, so only the second is listed.
  EXPECT_EQ(store_->getUnavailableFolderDocumentIdsWithFolderDocumentVersions(mixed), ZuDocumentManager::Ids{"{FD-B}"});
  EXPECT_TRUE(store_->hasDocumentsAvailableWithFolderDocumentVersions(std::nullopt));
  EXPECT_TRUE(store_->getUnavailableFolderDocumentIdsWithFolderDocumentVersions(Versions{}).empty());
}

TEST_F(ZuDocumentSynchronisationTest, FolderDocumentLoadsWithAndWithoutCompletion) {
  // A folder store record marks the incident read.
  ZuFolderDocument::Fields fields;
  // The record is filed under the folder document's id before the load, because the loaded copy
  // takes its folder and its read mark from it. WELCOME has no such record and stays unopened.
  fields.folderDocumentId = kDocumentSynchronisationIncident;
  fields.folderId = "{00000000-0000-0000-0000-000000000003}";
  fields.folderDocumentIsRead = true;
  ZuFiles("FolderDocuments", 1).archiveObjectToFile(std::make_shared<ZuFolderDocument>(fields), kDocumentSynchronisationIncident);

  EXPECT_EQ(loadWithCompletion([&](auto done) {
              store_->loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments({kDocumentSynchronisationIncident, kDocumentSynchronisationWelcome}, done);
            }),
            "INCIDENT,WELCOME");
  auto incident = store_->getDocumentWithFolderDocumentId(kDocumentSynchronisationIncident);
  ASSERT_TRUE(incident);
  EXPECT_EQ(incident->documentFolderId(), fields.folderId);
  EXPECT_TRUE(incident->documentUserOpened());
  EXPECT_EQ(incident->fileSharingObjectId(), "");
  EXPECT_EQ(store_->getDocumentsWithFolderId(fields.folderId).size(), 1u);
  EXPECT_FALSE(store_->getDocumentWithFolderDocumentId(kDocumentSynchronisationWelcome)->documentUserOpened());

  // Versions: the incident at 3 is current, the welcome at 2 is not.
  Versions versions{version(kDocumentSynchronisationIncident, 3), version(kDocumentSynchronisationWelcome, 2)};
  // INCIDENT is held at 3 and needs no request, so a single folder document is asked for. The
  // completion still receives both, and the order shows which one came from the server.
  EXPECT_EQ(loadWithCompletion([&](auto done) {
              store_->loadDocumentsWithFolderDocumentVersionsOnLoadFolderDocuments(versions, done);
            }),
            "WELCOME,INCIDENT") << "loaded first, then the current copies";
  EXPECT_EQ(demo_.lastReceived("LoadDocuments")->list("FolderDocumentRequests")->count(), 1u);

  // Without a completion the listeners hear; a read folder document marks the current copy.
  auto read = std::make_shared<ZuFolderDocument>([] {
    ZuFolderDocument::Fields welcome;
    welcome.folderDocumentId = kDocumentSynchronisationWelcome;
    welcome.folderDocumentIsRead = true;
    return welcome;
  }());
  // The counts from here on are compared with this one, since loads made earlier in the test are
  // included in received().
  const int loadsBefore = received("LoadDocuments");
  const std::string welcomeFile = ZuFiles("DocumentsLoadedDocuments", 1)
                                      .fullPathForFile(store_->getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(
                                          "WELCOME", "", true));
  // With its file gone, WELCOME can still be served without a request, and the file can come back
  // only if the store writes the copy. That makes the write visible.
  std::filesystem::remove(welcomeFile);
  // The null completion sends the result to the listeners. The read record passed along marks the
  // copy as opened, which is a change and so has to be stored; "/none" says that no ids were asked
  // for.
  store_->loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
      {version(kDocumentSynchronisationWelcome, 1)}, {read}, nullptr);
  ASSERT_TRUE(heardEnding("folderDocuments:WELCOME,/none "));
  EXPECT_EQ(received("LoadDocuments"), loadsBefore) << "nothing stale, nothing asked";
  EXPECT_TRUE(std::filesystem::exists(welcomeFile)) << "the marked copy is stored again";
  // A current copy without a new mark is not written again, unless a file of it is missing.
  const auto writtenAt = std::filesystem::last_write_time(welcomeFile);
  const std::string incidentFile =
      ZuFiles(ZuIdStoreName::forFolderId("00000000-0000-0000-0000-000000000003"), 1)
          .fullPathForFile(kDocumentSynchronisationIncident);
  // Removes the incident's file in its folder's own store, which is named from the folder id
  // without braces. The load must then write the missing file again, though the copy itself is
  // current.
  std::filesystem::remove(incidentFile);
  EXPECT_EQ(loadWithCompletion([&](auto done) {
              store_->loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
                  {version(kDocumentSynchronisationWelcome, 1), version(kDocumentSynchronisationIncident, 3)}, {read},
                  done);
            }),
            "WELCOME,INCIDENT");
  EXPECT_EQ(received("LoadDocuments"), loadsBefore);
  EXPECT_EQ(std::filesystem::last_write_time(welcomeFile), writtenAt);
  EXPECT_TRUE(std::filesystem::exists(incidentFile));
  auto welcome = store_->getDocumentWithFolderDocumentId(kDocumentSynchronisationWelcome);
  EXPECT_TRUE(welcome->documentUserOpened());
  ASSERT_TRUE(welcome->documentUserOpenedDate());
  // The read record carries no date, so the copy takes the time at which it was marked, give or
  // take a second.
  EXPECT_LT(std::chrono::abs(*welcome->documentUserOpenedDate() - env_.wallNow()), std::chrono::seconds(1));

  // A load by id alone has no version to compare, so the incident is asked for although a current
  // copy is held, and one id is reported.
  store_->loadDocumentsWithFolderDocumentIds({kDocumentSynchronisationIncident});
  ASSERT_TRUE(heardEnding("folderDocuments:INCIDENT,/1 "));

  // Two failures, one for each of the two loads below.
  demo_.failNext("LoadDocuments", 2, ZuDevServer::Response::fault("Busy", "Demo", "Try later"));
  EXPECT_EQ(loadWithCompletion([&](auto done) {
              // INCIDENT is current and "{gone}" is not held, so a request is sent and fails. The
              // completion gets the server's own error and the copy that needed no request.
              store_->loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
                  {version(kDocumentSynchronisationIncident, 3), version("{gone}", 1)}, {}, done);
            }),
            "Busy INCIDENT") << "the runtime's failure, and the current copies";
  store_->loadDocumentsWithFolderDocumentId(kDocumentSynchronisationIncident);
  // Listeners hear a fixed error name where the completion received "Busy", and they get no
  // documents.
  ASSERT_TRUE(heardEnding("folderDocuments:/1/LoadFolderDocuments.Failed "));
}

// The team outing's notice owns a share: the copy a folder's load keeps
// names it as the copy an opened document's load does.
TEST_F(ZuDocumentSynchronisationTest, ADocumentsShareIsKeptWhicheverLoadStoredIt) {
  const char* const outing = "{00000000-0000-0000-0001-000000000104}";
  const char* const share = "{00000000-0000-0000-0012-000000000001}";
  store_->loadDocumentsWithFolderDocumentIds({outing});
  ASSERT_TRUE(heardEnding("/1 "));
  auto loaded = store_->getDocumentWithFolderDocumentId(outing);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->fileSharingObjectId(), share) << "the folder's load";
  // The result is not looked at, since the point is the copy left in the store: this load replaces
  // the one the folder's load kept, and the share has to survive that.
  loadWithCompletion([&](auto done) { store_->loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments({outing}, done); });
  EXPECT_EQ(store_->getDocumentWithFolderDocumentId(outing)->fileSharingObjectId(), share) << "the opened document's load";
}

TEST_F(ZuDocumentSynchronisationTest, VersionQueries) {
  // The completion writes here through a reference, and query() empties it first, so a value means
  // that the completion of the latest query has run.
  std::optional<std::string> outcome;
  auto query = [&](const ZuDocumentManager::Ids& ids) {
    outcome.reset();
    store_->queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(
        ids, [&](const Versions& versions, const ZuDocumentManager::Error& error) {
          outcome = error ? error->name() : std::string();
          for (const auto& v : versions) *outcome += v->folderDocumentId() + "=" + std::to_string(v->documentVersionNumber()) + " ";
        });
  };
  query({kDocumentSynchronisationIncident});
  // There is no answer to wait for when logged off, so the loop is run until idle before checking
  // that nothing came and nothing was sent.
  env_.runUntilIdle();
  EXPECT_FALSE(outcome) << "logged off: nothing is asked";
  EXPECT_EQ(received("QueryDocumentVersions"), 0);

  logOn();
  query({});
  // The listeners are told during the call, before the loop runs.
  EXPECT_EQ(listener_->heard, "versions:0 ") << "an empty list is told to the listeners, not the completion";
  EXPECT_FALSE(outcome);
  query({kDocumentSynchronisationIncident, "{gone}"});
  ASSERT_TRUE(env_.runUntil([&] { return outcome.has_value(); }));
  // An id the server does not know comes back with version 0 and is not left out, so the reply
  // matches the ids asked for one to one.
  EXPECT_EQ(*outcome, std::string(kDocumentSynchronisationIncident) + "=3 {gone}=0 ");

  store_->queryDocumentVersionsWithFolderDocumentIds({kDocumentSynchronisationWelcome});
  ASSERT_TRUE(heardEnding("versions:1 "));
  // The first failure goes to the query without a completion, the second to the one with it. As
  // with loads, listeners hear the fixed name and the completion the server's error.
  demo_.failNext("QueryDocumentVersions", 2, ZuDevServer::Response::fault("Busy", "Demo", "Try later"));
  store_->queryDocumentVersionsWithFolderDocumentIds({kDocumentSynchronisationWelcome});
  ASSERT_TRUE(heardEnding("versions:none/QueryDocumentVersions.Failed "));
  query({kDocumentSynchronisationWelcome});
  ASSERT_TRUE(env_.runUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(*outcome, "Busy");
}

TEST_F(ZuDocumentSynchronisationTest, SignaturesAreNewEachTimeAndEndInTheBundleVersion) {
  ZuTestBundle bundle;
  // The version's dots become dashes in the signature, so 2.3.1 ends it as "2-3-1" and the dot
  // before it stays a clear separator.
  bundle.setObjectForInfoDictionaryKey("CFBundleShortVersionString", "2.3.1");
  std::string first = ZuDocumentManager::getObjectSignature();
  std::string second = ZuDocumentManager::getObjectSignature();
  EXPECT_NE(first, second);
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(env_.wallNow().time_since_epoch()).count() -
                 978307200;  // since 1 January 2001 UTC
  // The length is 36 characters of identifier, the digits of the seconds, and 6 for ".2-3-1", the
  // dot and five characters.
  ASSERT_EQ(first.size(), 36u + std::to_string(seconds).size() + 6) << first;
  EXPECT_EQ(first.substr(36), std::to_string(seconds) + ".2-3-1");
  // Searches the whole signature, which works because the seconds and the version hold only
  // digits, a dot and dashes.
  EXPECT_EQ(first.find_first_of("{}abcdef"), std::string::npos) << "upper case, no braces";
}

}  // namespace
