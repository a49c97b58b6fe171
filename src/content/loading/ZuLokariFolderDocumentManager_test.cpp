// The loader queue over the folder store against the demo organisation on
// loopback. No document store is given, so every content load completes at
// once with no documents.
#include "content/loading/ZuLokariFolderDocumentManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "app/ZuSideMenuItemsSource.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "content/testing/ZuDemoSignIn.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIViewController.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuIdStoreName.h"
#include "testing/ZuHostileIds.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// The key goes both to the connection and to the demo organisation, and the device name both to
// the sign-in and to the libraries of the stores. They are constants so that the two sides of each
// pair cannot drift apart.
const char* const kLokariFolderDocumentManagerKey = "demo key";
const char* const kLokariFolderDocumentManagerDevice = "device-1";
// The News folder of the demo tree, and the one id that idsOf shortens. The paging expectations
// further down rest on the 44 documents the demo lists in it.
const char* const kLokariFolderDocumentManagerNews = "{00000000-0000-0000-0000-000000000002}";

using Loader = ZuLokariFolderDocumentManager;

// An absent list stands for a root load and becomes "ROOT", which keeps it apart from an empty
// list, written "[]". Ids are joined with a plus: News followed by "{A}" gives "[News+{A}]".
std::string idsOf(const ZuLokariFolderDocumentUpdateHandler::FolderIds& ids) {
  if (!ids) return "ROOT";
  std::string out;
  for (const auto& id : *ids) out += (out.empty() ? "" : "+") + std::string(id == kLokariFolderDocumentManagerNews ? "News" : id);
  return "[" + out + "]";
}

// Keeps an absent list ("none") apart from a list without entries ("0"). The expectations below
// depend on the difference: a failed root load reports "none", a root load that ran through
// reports "0".
std::string countOf(const ZuLokariFolderDocumentUpdateHandler::Documents& documents) {
  return documents ? std::to_string(documents->size()) : "none";
}

// Every report as a short line; `queued` is the loader's pending count when
// the report arrived.
class Reports : public ZuLokariFolderDocumentUpdateHandler {
 public:
  // The queue is read while the loader is making the call, so the suffix shows whether the next
  // entry had already left the queue when the handlers were told.
  void onFinishedLoadingFoldersFolderDocuments(const FolderIds& folderIds, const Documents& documents) override {
    heard.push_back("folders " + idsOf(folderIds) + " " + countOf(documents) + queued());
  }
  void onFinishedLoadingDocumentsFolderIds(const Documents& documents,
                                           const std::vector<std::string>& folderIds) override {
    heard.push_back("documents " + idsOf(folderIds) + " " + countOf(documents) + queued());
  }
  // Written without the waiting count, so a media line reads the same wherever in the queue its
  // load stood.
  void onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>& documents) override {
    heard.push_back("media " + std::to_string(documents.size()));
  }
  // Answers an empty text when nothing waits or the loader is gone, so a line without a suffix
  // means that no entry was left behind the running one.
  std::string queued() const {
    auto loader = this->loader.lock();
    return loader && !loader->queuedFolders().empty()
               ? " (" + std::to_string(loader->queuedFolders().size()) + " waiting)"
               : "";
  }
  // Weak, so that the handler does not keep the loader alive while it is registered with it. SetUp
  // fills it in before registering.
  std::weak_ptr<Loader> loader;
  std::vector<std::string> heard;
};

class ZuLokariFolderDocumentManagerTest : public ::testing::Test {
 protected:
  // The order matters: the server must listen before its address can be asked for, the sign-in
  // needs the connection, the store is built over the signed-in connection, and the loader over
  // the store. A fatal failure here makes GoogleTest skip the test body.
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ =
        QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Services", kLokariFolderDocumentManagerKey);
    ASSERT_EQ(ZuDemoSignIn::activate(env_, *connection_, kLokariFolderDocumentManagerDevice), "ok");
    store_ = std::make_shared<ZuFolderDocumentManager>(
        ZuFolderDocumentManager::Library{connection_, "Demo", kLokariFolderDocumentManagerDevice, [] { return 2; }}, std::nullopt);
    // Both nulls are deliberate: this loader has neither a map library manager nor a Lokari
    // manager, and the empty braces leave out the document store. Tests that need stored documents
    // build a second loader over the same folder store.
    loader_ = Loader::initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(nullptr, {}, store_,
                                                                                                 nullptr);
    // Set before the handler is registered, so that the first report can already read the queue.
    reports_->loader = loader_;
    loader_->registerUpdateHandler(reports_);
  }

  // Runs the loop until `count` reports were heard and nothing runs.
  void waitForReports(std::size_t count) {
    // The count runs from the last time `heard` was cleared, and more reports than asked for are
    // accepted here. Running on until idle lets surplus ones arrive too, so a comparison of the
    // whole list afterwards also catches a report too many. A timeout returns from this helper
    // only; the calling test carries on.
    ASSERT_TRUE(env_.runUntil([&] { return reports_->heard.size() >= count; }));
    env_.runUntilIdle();
  }

  // A queue entry is one of three kinds: a text, a list of folder ids, or a document query.
  // Queries are all written "query", so the result shows their number and place but not what they
  // ask for.
  std::string queue() const {
    std::string out;
    for (const auto& entry : loader_->queuedFolders()) {
      std::string text;
      if (const auto* root = std::get_if<std::string>(&entry)) text = *root;
      if (const auto* ids = std::get_if<Loader::Ids>(&entry)) text = idsOf(*ids);
      if (std::holds_alternative<std::shared_ptr<ZuLokariFolderDocumentQueueItem>>(entry)) text = "query";
      out += (out.empty() ? "" : ", ") + text;
    }
    return out;
  }

  // QueryFolders sent with FilterFolderRecursionDepth 999: "ROOT" for none
  // filtered, else the number of folders asked.
  std::vector<std::string> treeQueries() const {
    // The depth tells tree loads from the other QueryFolders requests, such as those that refresh
    // folder counts, and those are left out. A request that the server answered with a fault is
    // listed too, since the list is built from what was received.
    std::vector<std::string> out;
    for (const auto& request : demo_.received()) {
      if (request.operation != "QueryFolders" ||
          request.message->attribute("FilterFolderRecursionDepth")->value() != "999") {
        continue;
      }
      out.push_back(request.message->hasElement("FilterFolders")
                        ? std::to_string(request.message->list("FilterFolders")->count()) + " folder"
                        : "ROOT");
    }
    return out;
  }

  // Counts from the start of the server, not from the start of a case, so a test that loops over
  // cases has to expect the running total.
  int count(const std::string& operation) const {
    return static_cast<int>(demo_.receivedCount(operation));
  }

  // Members are destroyed in reverse order, so the loop environment, the home and the server
  // declared first outlive the connection, the store and the loader that use them. Keep that order
  // when adding a member.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, kLokariFolderDocumentManagerKey};
  std::shared_ptr<QuorvelConnection> connection_;
  std::shared_ptr<ZuFolderDocumentManager> store_;
  std::shared_ptr<Loader> loader_;
  std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();
};

// Seven calls lead to five loads. The first query starts at once, the second refreshAll finds an
// equal text waiting, and refreshFolder finds the equal one-id list that refreshFolders added. The
// last two queries are equal to each other and to the running one, yet both are kept.
TEST_F(ZuLokariFolderDocumentManagerTest, EqualTextsAndListsWaitOnceButEveryQueryEntryRuns) {
  loader_->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount({kLokariFolderDocumentManagerNews}, 1, 0, 25, 0);
  loader_->refreshAll();
  loader_->refreshAll();
  loader_->refreshFolders({kLokariFolderDocumentManagerNews});
  loader_->refreshFolder(kLokariFolderDocumentManagerNews);
  loader_->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount({kLokariFolderDocumentManagerNews}, 1, 0, 25, 0);
  loader_->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount({kLokariFolderDocumentManagerNews}, 1, 0, 25, 0);
  // Read before the loop runs, so nothing has been answered yet and the four waiting entries are
  // exactly those added behind the first query.
  EXPECT_EQ(queue(), "ROOT, [News], query, query") << "the first query runs; the rest wait in the order added";

  // Five loads with two reports each, one for media and one for folders or documents. The waiting
  // counts run 3, 2, 1 and then none: four entries wait during the first load, but its report
  // already shows three, because the next entry leaves the queue before the handlers are told.
  waitForReports(10);
  EXPECT_EQ(queue(), "");
  // The demo's root folder lists one document of its own (the registration form), and News preloads none.
  EXPECT_EQ(reports_->heard, (std::vector<std::string>{
                                 "media 0",
                                 "documents [News] 0 (3 waiting)",
                                 "media 0",
                                 "folders ROOT 0 (2 waiting)",
                                 "folders [News] none (1 waiting)",
                                 "media 0",
                                 "media 0",
                                 "documents [News] 0",
                                 "media 0",
                                 "documents [News] 0",
                             }));
  // The document queries do not show up here, and the repeated refreshAll and refreshFolder calls
  // sent no tree query of their own.
  EXPECT_EQ(treeQueries(), (std::vector<std::string>{"ROOT", "1 folder"})) << "one ROOT load, one News load";
}

// The root load's own listing and the preload may want the same folder. The cases check that the
// root folder is asked for once, whether or not the selected organisation already names the tree's
// real root.
TEST_F(ZuLokariFolderDocumentManagerTest, ARootLoadAsksForTheRootFoldersDocumentsOnceWhenNoLanguageFilters) {
  const std::string root = "{00000000-0000-0000-0000-000000000001}";
  const std::string advertisements = "{00000000-0000-0000-0000-000000000005}";
  const std::string aboutUs = "{00000000-0000-0000-0022-000000000001}";
  struct Case {
    std::string selectedRoot;
    std::vector<std::string> queried;
  };
  // Without active languages the organisation's own root folder is asked
  // what the root load's own listing asked: its answer is used again, and
  // only the demo's advertisements and home page folders are preloaded
  // beside it. When the organisation does not know its root folder yet (a
  // first start), the root is among the folders preloaded together: the
  // root load's listing answers its part, and only the others are asked.
  const Case cases[] = {
      {root, {root, advertisements, aboutUs}},
      {"{00000000-0000-0000-0000-0000000000ff}", {root, advertisements, aboutUs}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.selectedRoot);
    // The server's log grows over both cases, so each case remembers where it began and looks only
    // at what came after.
    const std::size_t before = demo_.received().size();
    // The folders of the QueryDocuments received since the case began.
    auto queried = [&] {
      // Flattens the folders of all matching queries into one list. A folder asked for twice would
      // appear twice, which is what the comparison at the end has to notice; how the folders were
      // divided among queries is not visible.
      std::vector<std::string> folders;
      const auto received = demo_.received();
      for (std::size_t i = before; i < received.size(); ++i) {
        if (received[i].operation != "QueryDocuments") continue;
        for (const auto& folder : received[i].message->list("FilterFolders")->items()) {
          folders.emplace_back(folder->attribute("FolderId")->value());
        }
      }
      return folders;
    };
    // Cleared so that waitForReports counts the reports of this case and not those of the case
    // before.
    reports_->heard.clear();
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationRootFolderId = test.selectedRoot;
    // The loader is not handed the organisation; it finds it through ZuVariables. The selection
    // therefore has to stand before refreshAll starts the load.
    ZuVariables::setSelectedOrganisation(organisation);
    loader_->refreshAll();
    waitForReports(2);
    EXPECT_EQ(reports_->heard, (std::vector<std::string>{"media 0", "folders ROOT 0"}));
    // The load ends before its last query is answered: a query of News
    // answered after it shows what the server received, in either order.
    bool answered = false;
    store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({kLokariFolderDocumentManagerNews}, {},
                                                                 [&](const auto&, const auto&, const auto&) { answered = true; });
    // Three folders are expected from the load and one more from the News query, so the wait ends
    // at four entries. Waiting for the News answer alone would not do, as the load's last query
    // may reach the server after it.
    ASSERT_TRUE(env_.runUntil([&] { return answered && queried().size() == test.queried.size() + 1; }));
    auto folders = queried();
    // News may have landed before or after the preloaded folders, so its entry is taken out
    // wherever it is. The order of the others remains and is still compared: root, advertisements,
    // home page.
    folders.erase(std::find(folders.begin(), folders.end(), kLokariFolderDocumentManagerNews));
    EXPECT_EQ(folders, test.queried);
  }
}

// An answer to a document query the running load did not send (an earlier
// load's preload, answered late) neither ends that load nor stands in for
// its own answers.
TEST_F(ZuLokariFolderDocumentManagerTest, ALateAnswerToAnotherLoadsQueryLeavesTheRunningLoadAlone) {
  const std::string advertisements = "{00000000-0000-0000-0000-000000000005}";
  const std::string aboutUs = "{00000000-0000-0000-0022-000000000001}";
  auto organisation = std::make_shared<ZuOrganisation>();
  // An id the demo's tree does not have, so the load preloads the root together with the others
  // and sends one query for the advertisements and home page folders. That query is the one
  // preloadSent looks for.
  organisation->organisationRootFolderId = "{00000000-0000-0000-0000-0000000000ff}";
  ZuVariables::setSelectedOrganisation(organisation);
  // Only started here; the loop has not run yet, so the foreign query below goes out while this
  // load is still under way.
  loader_->refreshAll();
  // Reported to the store's handlers like a preload's answer.
  store_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({advertisements}, {}, nullptr);
  // Looks for a query naming both folders in this order. The foreign query names the
  // advertisements folder alone, so it cannot be mistaken for the load's own preload.
  auto preloadSent = [&] {
    for (const auto& request : demo_.received()) {
      if (request.operation != "QueryDocuments") continue;
      std::vector<std::string> folders;
      for (const auto& folder : request.message->list("FilterFolders")->items()) {
        folders.emplace_back(folder->attribute("FolderId")->value());
      }
      if (folders == std::vector<std::string>{advertisements, aboutUs}) return true;
    }
    return false;
  };
  // Both conditions are needed: the first shows that the load got as far as its own preload, the
  // second that reports have begun. Running until idle then gives a second ending, brought on by
  // the foreign answer, time to show up in the list.
  ASSERT_TRUE(env_.runUntil([&] { return preloadSent() && !reports_->heard.empty(); }));
  env_.runUntilIdle();
  EXPECT_EQ(reports_->heard, (std::vector<std::string>{"media 0", "folders ROOT 0"}));
}

// The demo's tree holds its advertisements folder, whose documents are
// preloaded: menus still hear of the tree as soon as it is stored, since a
// menu shown before it was fetched has no other news of it.
TEST_F(ZuLokariFolderDocumentManagerTest, ATreeWithFoldersToPreloadTellsTheMenusOnceItIsStored) {
  // Notes at the moment of each notification whether the store can already answer for the root,
  // and how many reports had been made. "no tree" would mean the menus were told too early, a
  // count above 0 that they had to wait for the preload.
  struct MenuRefreshes {
    void onNotification(const NSNotification&) {
      heard.push_back(std::string(store->getFolderInfoForFolderWithId(ZuFolderDocumentManager::kRootKey) ? "tree"
                                                                                                            : "no tree") +
                      " after " + std::to_string(reports->heard.size()) + " reports");
    }
    std::shared_ptr<ZuFolderDocumentManager> store;
    std::shared_ptr<Reports> reports;
    std::vector<std::string> heard;
  };
  // The braces fill the members in the order they are declared, so `store`, `reports` and `heard`
  // must keep that order.
  auto menus = std::make_shared<MenuRefreshes>(MenuRefreshes{store_, reports_, {}});
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(menus, &MenuRefreshes::onNotification,
                                                                       "refreshMenu");
  loader_->refreshAll();
  waitForReports(2);
  // A list with one entry, so it also shows that the menus are told once and not again when the
  // load ends.
  EXPECT_EQ(menus->heard, (std::vector<std::string>{"tree after 0 reports"}));
  EXPECT_EQ(reports_->heard, (std::vector<std::string>{"media 0", "folders ROOT 0"}))
      << "the load ends after its preload";
}

// The fault is meant for the next QueryFolders only. The root load uses it up, and the News load
// queued behind it gets an ordinary answer.
TEST_F(ZuLokariFolderDocumentManagerTest, ARootLoadWithoutARootFolderEndsWithNoIdsAndNoDocuments) {
  demo_.failNext("QueryFolders", 1, ZuDevServer::Response::fault("NoTree", "Demo", "no tree"));
  loader_->refreshAll();
  loader_->refreshFolder(kLokariFolderDocumentManagerNews);
  waitForReports(1);
  // Only the first report is compared, as those of the News load may follow it. The missing "(1
  // waiting)" shows that the News entry had already left the queue; "none" shows that a failed
  // root load reports an absent list and not an empty one.
  EXPECT_EQ(reports_->heard.front(), "folders ROOT none") << "the folder load started before the report";
  // The News request may still be on its way when the first report is heard, so its arrival is
  // awaited before the requests are compared.
  ASSERT_TRUE(env_.runUntil([&] { return treeQueries().size() == 2; }));
  EXPECT_EQ(treeQueries(), (std::vector<std::string>{"ROOT", "1 folder"}));
}

// A first page that is not full proves that the folder has nothing beyond it, and then the stores
// are emptied. With 44 documents a page of 50 is short, a page of 2 is full, and a page of 0
// cannot be short. A maximum of -1 empties them as well. Skipping 50 is not a first page, while a
// skip of -1 counts as one.
TEST_F(ZuLokariFolderDocumentManagerTest, AShortFirstPageEmptiesTheFoldersDocumentStores) {
  struct Case {
    std::int32_t maxRowCount;
    std::int32_t skipRowCount;
    bool emptied;
  };
  // The News folder lists 44 documents.
  const Case cases[] = {{50, 0, true}, {-1, 0, true}, {2, 0, false}, {0, 0, false}, {50, 50, false}, {50, -1, true}};
  // Opens the store under the name derived from the folder's id, the place the loader is expected
  // to empty.
  ZuFiles newsDocuments(ZuIdStoreName::forFolderId(kLokariFolderDocumentManagerNews), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.maxRowCount) + " skip " + std::to_string(c.skipRowCount));
    // Written anew for each case, since an earlier case may have removed it. Whether the marker
    // survives is the only sign used for emptying.
    newsDocuments.archiveObjectToFile(ZuValue("kept"), "marker");
    reports_->heard.clear();
    loader_->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount({kLokariFolderDocumentManagerNews}, 1, 0, c.maxRowCount,
                                                                                        c.skipRowCount);
    waitForReports(1);
    // Skipping 50 goes past all 44 documents, and the report then carries no list at all. In the
    // other cases there is a list, empty because the loader has no document store.
    EXPECT_EQ(reports_->heard.back(), "documents [News] " + std::string(c.skipRowCount == 50 ? "none" : "0"));
    EXPECT_EQ(newsDocuments.hasFile("marker"), !c.emptied);
  }
}

// The server lists nothing for these folders, a short first page: each
// folder's own store is emptied, and nothing else. An id holding a zero
// byte is refused before it is sent.
TEST_F(ZuLokariFolderDocumentManagerTest, AShortFirstPageOfAHostileFolderIdEmptiesOnlyThatFoldersStore) {
  // Given the test's home so that it can tell, after every id, whether something other than the
  // folder's own store has gone missing.
  ZuHostileIds hostile(home_.path());
  for (const auto& [label, id] : hostile.ids()) {
    SCOPED_TRACE(label);
    const ZuFiles folderDocuments(ZuIdStoreName::forFolderId(id), 1);
    folderDocuments.archiveObjectToFile(ZuValue("gone"), "marker");
    // An id with a zero byte never becomes a request. The prepared empty answer is therefore set
    // only for ids that are sent; otherwise it would be left over for the query of the next id.
    const bool sent = id.find('\0') == std::string::npos;
    if (sent) demo_.answerNextWithEmptyList("QueryDocuments", "FolderDocuments");
    bool done = false;
    std::string outcome;
    loader_->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueOnRefreshedDocuments(
        {id}, 1, 0, 25, 0, "", [&](const auto&, const auto&, const auto& error) {
          // Worked out inside the callback, which shows that the store is already emptied when the
          // caller hears of the result. An error is named first, so for a refused id the marker is
          // not looked at.
          outcome = error ? error->name() : folderDocuments.hasFile("marker") ? "kept" : "emptied";
          done = true;
        });
    ASSERT_TRUE(env_.runUntil([&] { return done; }));
    EXPECT_EQ(outcome, sent ? "emptied" : "InvalidXmlCharacter");
    // Asked after each id and not once at the end, so that a loss is reported under the label of
    // the id that caused it.
    EXPECT_EQ(hostile.lostTargets(), "");
  }
}

// The counts are asked for while a root load is running, and they arrive without taking a place in
// the queue or adding a report. Their only sign is the notification.
TEST_F(ZuLokariFolderDocumentManagerTest, FolderCountsAreRefreshedOutsideTheQueue) {
  struct Counter {
    void onNotification(const NSNotification&) { ++count; }
    int count = 0;
  };
  auto counter = std::make_shared<Counter>();
  // A reference into the counter, so it follows later notifications. The shared pointer above
  // keeps the counter alive for the whole test.
  const int& refreshed = counter->count;
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(counter, &Counter::onNotification,
                                                                       "FolderCountsRefreshed");
  loader_->refreshAll();
  loader_->refreshFolderCountsWithFolderId(kLokariFolderDocumentManagerNews);
  ASSERT_TRUE(env_.runUntil([&] { return refreshed == 1; }));
  // The root load must be over before the fault is set up, because its QueryFolders could
  // otherwise take the fault meant for the count refresh.
  waitForReports(2);
  demo_.failNext("QueryFolders", 1, ZuDevServer::Response::fault("Down", "Demo", "down"));
  loader_->refreshFolderCountsWithFolderIds({kLokariFolderDocumentManagerNews});
  // Three requests in all: the tree of the root load, the first count refresh and the failing one.
  // Arrival at the server is not yet the answer, so the loop runs until idle before the count is
  // checked.
  ASSERT_TRUE(env_.runUntil([&] { return count("QueryFolders") == 3; }));
  env_.runUntilIdle();
  EXPECT_EQ(refreshed, 1) << "a failed refresh posts nothing";
}

// Nothing is fetched: a result is put in the cache and read back with the same values. Reading
// drops the entries whose document the store lacks, sorts the rest, and only then cuts out the
// page.
TEST_F(ZuLokariFolderDocumentManagerTest, ACachedResultIsReadSortedAndPagedWithoutTheServer) {
  // A document store that holds every document but "D09".
  auto documents = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
  for (int i = 0; i <= 10; ++i) {
    if (i == 9) continue;
    documents->setFolderDocument(std::make_shared<ZuDocument>(
        "D" + std::string(i < 10 ? "0" : "") + std::to_string(i), "C", kLokariFolderDocumentManagerNews, "", "", "",
        1, std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2));
  }
  auto loader = Loader::initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(nullptr, documents,
                                                                                                   store_, nullptr);
  // Entered from D10 down to D00, so that ascending order by time cannot come out right merely
  // because the entries were left as they were.
  Loader::FolderDocumentList cached;
  for (int i = 10; i >= 0; --i) {
    ZuFolderDocument::Fields fields;
    fields.folderDocumentId = "D" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    fields.documentCode = "C" + std::to_string(10 - i);  // codes run the other way
    // As 7 and 11 share no factor, the eleven names are eleven different letters in mixed order:
    // D03 gets (3*7)%11 = 10, a "k", D06 a "j", D09 an "i" and D01 an "h". Sorted by name
    // descending without D09, the first three are D03, D06 and D01.
    fields.documentName = std::string(1, static_cast<char>('a' + (i * 7) % 11));
    fields.documentVersionPublishTime = std::chrono::system_clock::time_point(std::chrono::hours(i));
    cached.push_back(std::make_shared<ZuFolderDocument>(fields));
  }
  const Loader::Ids folders{kLokariFolderDocumentManagerNews};
  struct Case {
    std::int32_t direction, order, max, skip;
    const char* ids;
  };
  // D09 shows that absent documents do not use up places on a page: its code C1 would come between
  // C0 and C10, yet the page of three still holds three ids. A maximum of 0 sets no limit,
  // skipping all ten leaves nothing, and an order of 3 gives an empty result.
  const Case cases[] = {
      {0, 0, 4, 3, "D03 D04 D05 D06"},  // the 4th to the 7th of D00 .. D10 without D09, by time
      {0, 0, 0, 10, ""},
      {0, 0, 0, 0, "D00 D01 D02 D03 D04 D05 D06 D07 D08 D10"},
      {1, 0, 2, 0, "D10 D08"},
      {0, 1, 3, 0, "D10 D00 D08"},  // by code as text: C0, C10, C2
      {1, 2, 3, 0, "D03 D06 D01"},  // by name, descending
      {0, 3, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction) + " order " + std::to_string(c.order) + " max " +
                 std::to_string(c.max) + " skip " + std::to_string(c.skip));
    // The result cached under the query's own values, read back.
    loader
        ->setDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCodeFolderDocuments(
            folders, c.direction, c.order, c.max, c.skip, std::nullopt, {1, 2}, std::nullopt, std::nullopt, cached);
    // All nine values must equal those used for storing, since together they make up the key under
    // which the result is found.
    auto ids =
        loader
            ->getFolderDocumentIdsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
                folders, c.direction, c.order, c.max, c.skip, std::nullopt, {1, 2}, std::nullopt, std::nullopt);
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : " ") + id;
    EXPECT_EQ(out, c.ids);
  }
  // Pins the text of the key, as results already cached are found by it. Folder ids and languages
  // are joined without a separator, so 1 and 2 become "12", and an absent search value leaves two
  // underscores in a row.
  EXPECT_EQ(
      Loader::
          getQueryStringWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
              {"{A}", "{B}"}, 1, 0, 25, 0, std::nullopt, {1, 2}, std::nullopt, std::nullopt),
      "{A}{B}_1_0_25_0__12_");
}

// `depth` is the recursion depth sent, with "-" for none, and `cached` the number of files found
// under the key. An empty search text or tag list behaves like an absent one. A real one searches
// the whole tree with depth 999, and its result is not cached.
TEST_F(ZuLokariFolderDocumentManagerTest, ADirectQueryWithoutSearchOrTagsIsCachedUnderItsKey) {
  struct Case {
    std::optional<std::string> searchValue;
    std::optional<Loader::Ids> tagIds;
    const char* depth;
    std::size_t cached;
  };
  const Case cases[] = {
      // A page of 25 of the News folder's 44 documents.
      {std::nullopt, std::nullopt, "-", 25},
      {"", Loader::Ids{}, "-", 25},
      {"welcome", std::nullopt, "999", 0},
      {std::nullopt, Loader::Ids{"{00000000-0000-0000-0002-000000000001}"}, "999", 0},
  };
  for (const auto& c : cases) {
    // The 9 marks an absent tag list in the trace, where an empty list shows 0.
    SCOPED_TRACE(c.searchValue.value_or("(none)") + " " + std::to_string(c.tagIds ? c.tagIds->size() : 9));
    // A home for each case, so that the files counted at the end are not those cached by the case
    // before. The first two cases ask for the same page.
    ZuTestHome home;
    bool done = false;
    loader_
        ->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
            {kLokariFolderDocumentManagerNews}, 1, 0, 25, 0, c.searchValue, c.tagIds, std::nullopt, false,
            [&](const auto& documents, const auto&, const auto& error) { done = documents && !error; });
    // `done` stays false when an error comes back or there are no documents, so a failed query
    // ends here as a timeout.
    ASSERT_TRUE(env_.runUntil([&] { return done; }));
    auto sent = demo_.received();
    // Searched from the back, because the log still holds the queries of earlier cases and the
    // last one belongs to this case.
    auto query =
        std::find_if(sent.rbegin(), sent.rend(), [](const auto& r) { return r.operation == "QueryDocuments"; });
    ASSERT_NE(query, sent.rend());
    EXPECT_EQ(query->message->hasElement("FilterFolderRecursionDepth")
                  ? query->message->attribute("FilterFolderRecursionDepth")->value()
                  : "-",
              c.depth);
    // Languages are left empty here because the direct query was not given any. A key built with
    // other values would lead to a different folder, and the count would be 0.
    auto key = Loader::
        getQueryStringWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
            {kLokariFolderDocumentManagerNews}, 1, 0, 25, 0, c.searchValue, {}, c.tagIds, std::nullopt);
    // A folder that does not exist has no contents list, which counts as 0. Thus a result that was
    // never cached needs no case of its own.
    EXPECT_EQ(ZuFiles(ZuIdStoreName::forId(ZuIdStoreName::kQueryPrefix, key), 1)
                  .contentsOfFolder()
                  .value_or(Loader::Ids{})
                  .size(),
              c.cached);
  }
  // The counts' query goes beside the documents' query: its request may come last.
  EXPECT_TRUE(env_.runUntil([&] { return count("QueryFolders") >= 4; })) << "each query refreshes the folder counts";
}

TEST_F(ZuLokariFolderDocumentManagerTest, ASearchLooksInTheNameThenInTheStoredDocument) {
  // The store holds "D1" only: a topic "Opening hours" with one text.
  auto text = std::make_shared<ZuDocumentElement>(
      1, 1,
      ZuDocumentElement::Properties{
          std::make_shared<ZuDocumentProperty>(
              ZuDocumentProperty::Fields{.documentPropertyCode = "Text", .documentPropertyValue = "Mondays closed"}),
          std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{.documentPropertyCode = "Style"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  auto topic = std::make_shared<ZuDocumentTopic>("Opening hours", "", 0, "", ZuDocumentTopic::Elements{text},
                                                 ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  auto documents = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
  // The listed entries are called "Welcome" and not "Hours", so a hit on "HOURS" cannot come from
  // the listed name.
  documents->setFolderDocument(std::make_shared<ZuDocument>("D1", "Hours", kLokariFolderDocumentManagerNews, "",
                                                            "Hours", "News", 1, std::chrono::system_clock::time_point{},
                                                            ZuDocument::Topics{topic}, 2));
  auto loader = Loader::initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(nullptr, documents,
                                                                                                   store_, nullptr);
  // Builds the entry as a folder listing would give it. Id and name are all it sets: the name is
  // searched first, and the id leads to the stored document.
  auto listed = [](const std::string& id, const std::string& name) {
    ZuFolderDocument::Fields fields;
    fields.folderDocumentId = id;
    fields.documentName = name;
    return std::make_shared<ZuFolderDocument>(fields);
  };
  // An empty search text finds nothing, unlike std::string::find, which would find it at position
  // 0 of every text. The hits rest on parts of words: "monday" is in "Mondays closed", and "HOURS"
  // in "Opening hours".
  const struct {
    const char* id;
    const char* name;
    const char* search;
    bool found;
  } cases[] = {
      {"D1", "Welcome", "WELC", true},      // the name, letter case ignored
      {"D1", "Welcome", "monday", true},    // a property value
      {"D1", "Welcome", "HOURS", true},     // a topic name
      {"D1", "Welcome", "tuesday", false},
      {"D2", "Welcome", "monday", false},   // the store lacks the document
      {"D2", "Welcome", "", false},         // no text holds the empty one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.search);
    EXPECT_EQ(loader->hasSearchValueInDocumentSearchValue(listed(c.id, c.name), c.search), c.found);
  }
  // The same entry and search text as in a matching row above, but asked of the fixture's loader,
  // which has no document store to look the document up in.
  EXPECT_FALSE(loader_->hasSearchValueInDocumentSearchValue(listed("D1", "Welcome"), "monday"))
      << "without a document store only the name counts";
}

// The walk goes down into a folder before moving on to its neighbour, so A1 comes before B. The
// second A, at the top level, is left out because the first one has already been listed. An absent
// tree gives an empty list.
TEST_F(ZuLokariFolderDocumentManagerTest, TheTreeWalkToLoadGivesEveryFolderOnce) {
  auto folder = [](const std::string& id, std::vector<std::shared_ptr<ZuFolderInfo>> children = {}) {
    auto info = std::make_shared<ZuFolderInfo>();
    info->folderId = id;
    info->folders = std::move(children);
    return info;
  };
  auto tree = std::vector<std::shared_ptr<ZuFolderInfo>>{
      folder("R", {folder("A", {folder("A1")}), folder("B")}), folder("A")};
  EXPECT_EQ(Loader::getFolderIdsToLoad(tree), (Loader::Ids{"R", "A", "A1", "B"}));
  EXPECT_TRUE(Loader::getFolderIdsToLoad(std::nullopt).empty());
}

// The update pass over a tree of its own: the roles of the root's children,
// the custom root folder, and the pairs of the tab items that open folders
// by type.
class ZuLokariOrganisationUpdateTest : public ZuLokariFolderDocumentManagerTest {
 protected:
  // The base comes first, as it makes the connection and the loader used here. The bundle's
  // organisation code and the code of the stored organisation must agree: the pass updates the
  // organisation kept under that code, and pass() reads the same one back.
  void SetUp() override {
    ZuLokariFolderDocumentManagerTest::SetUp();
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    organisations_ = std::make_shared<ZuOrganisationManager>(
        ZuOrganisationManager::Library{connection_, "Demo", kLokariFolderDocumentManagerDevice, [] { return 2; }});
    auto stored = std::make_shared<ZuOrganisation>();
    stored->organisationCode = "DEMO";
    organisations_->persistOrganisation(stored);
    loader_->setOrganisationManager(organisations_);
  }

  // Builds a folder with the three values the update pass goes by: id, type and name. Type and
  // name are separate arguments because several rules depend on the two differing.
  static std::shared_ptr<ZuFolderInfo> folder(const std::string& id, const std::string& type, const std::string& name,
                                              std::vector<std::shared_ptr<ZuFolderInfo>> children = {}) {
    auto info = std::make_shared<ZuFolderInfo>();
    info->folderId = id;
    info->folderTypeCode = type;
    info->folderName = name;
    info->folders = std::move(children);
    return info;
  }

  // Passes over the tree and answers the stored organisation.
  std::shared_ptr<ZuOrganisation> pass(const std::vector<std::shared_ptr<ZuFolderInfo>>& tree) {
    // The organisation is read back from the manager after the loop has settled, so tests see what
    // was stored and not an object still being worked on. It may be null, which is why callers
    // assert it before use.
    loader_->processFolderInfo(tree);
    env_.runUntilIdle();
    return organisations_->getOrganisationWithCode("DEMO");
  }

  // Inside the tests of this fixture the name hides the free idsOf above. "none" stands for an
  // absent list, while an empty list gives an empty text.
  static std::string idsOf(const std::optional<ZuOrganisation::FolderInfos>& folders) {
    if (!folders) return "none";
    std::string ids;
    for (const auto& info : *folders) ids += (ids.empty() ? "" : " ") + info->folderId;
    return ids;
  }

  ZuTestBundle bundle_;
  std::shared_ptr<ZuOrganisationManager> organisations_;
};

TEST_F(ZuLokariOrganisationUpdateTest, TheRootsChildrenAreSortedIntoAppFolders) {
  // One inner list; a list of lists braced directly may be read as a copy.
  bundle_.setObjectForInfoDictionaryKey("CustomAppFolders", ZuValue::Array{ZuValue(ZuValue::Array{"Tools", "ignored"})});
  // An organisation stored before it kept app folders has none; a list
  // without the root leaves them so, and custom folders get a list.
  auto older = organisations_->getOrganisationWithCode("DEMO");
  older->organisationAppFolders = std::nullopt;
  older->organisationCustomFolders = std::nullopt;
  organisations_->persistOrganisation(older);
  // No folder of type Root is in this tree, so the Tools folder is not sorted although its type is
  // set as a custom app folder: only children of the root are.
  auto withoutRoot = pass({folder("{T2}", "Tools", "Tools")});
  ASSERT_TRUE(withoutRoot);
  EXPECT_EQ(idsOf(withoutRoot->organisationAppFolders), "none");
  EXPECT_EQ(withoutRoot->organisationCustomFolders, ZuOrganisation::CustomFolders{});
  // Each child ends up in one place. The forms types lead to the app and the anonymous folders,
  // and "Tools" to the custom app folders because the bundle's list names it. The News folder is
  // recognised by its name "Ads" and therefore sets no news flag.
  auto organisation = pass({folder("{R}", "Root", "Root",
                                   {folder("{F}", "AppForms", "Forms"), folder("{A}", "AppFormsAnonymous", "Guests"),
                                    folder("{T}", "Tools", "Tools"), folder("{N}", "News", "Ads")})});
  ASSERT_TRUE(organisation);
  EXPECT_EQ(organisation->organisationRootFolderId, "{R}");
  EXPECT_EQ(idsOf(organisation->organisationAppFolders), "{F}");
  EXPECT_EQ(idsOf(organisation->organisationAppAnonymousFolders), "{A}");
  EXPECT_EQ(idsOf(organisation->organisationCustomAppFolders), "{T}");
  EXPECT_TRUE(organisation->organisationHasAds);
  EXPECT_EQ(organisation->organisationAdsFolderId, "{N}");
  EXPECT_FALSE(organisation->organisationHasNews) << "a News folder named Ads is the ads folder only";
}

TEST_F(ZuLokariOrganisationUpdateTest, TheCustomRootFolderGoesByItsTypeAndName) {
  // `keys` are the bundle entries a row adds, `custom` whether its folder should become the custom
  // root. The third row fails on its name alone: "Other" is neither "Projects" nor the "Our work"
  // still set by the row before.
  const struct {
    const char* label;
    std::vector<std::pair<const char*, const char*>> keys;
    std::shared_ptr<ZuFolderInfo> folder;
    bool custom;
  } rows[] = {
      {"type and name", {{"CustomRootFolderName", "Projects"}}, folder("{P}", "Projects", "Projects"), true},
      {"type and the other name",
       {{"CustomRootFolderName", "Projects"}, {"CustomRootFolderNameName", "Our work"}},
       folder("{P}", "Projects", "Our work"),
       true},
      {"type without the name", {{"CustomRootFolderName", "Projects"}}, folder("{P}", "Projects", "Other"), false},
      // The loader here has no library: logged off, the part of a name
      // makes no custom root folder (signed in it does, see the loading
      // screen's routing).
      {"part of the name while logged off",
       {{"CustomRootFolderNameContaining", "work"}},
       folder("{W}", "Forms", "Our work"),
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // Keys stay set for the rows below, whose folders they do not match.
    for (const auto& [key, value] : row.keys) bundle_.setObjectForInfoDictionaryKey(key, value);
    // Stored over the organisation left by the row before, so that a custom root found there
    // cannot make the next row pass.
    auto fresh = std::make_shared<ZuOrganisation>();
    fresh->organisationCode = "DEMO";
    organisations_->persistOrganisation(fresh);
    auto organisation = pass({row.folder});
    ASSERT_TRUE(organisation);
    EXPECT_EQ(organisation->organisationHasCustomRootFolderId, row.custom);
    // Without a match the id stays empty, so flag and id have to agree in every row.
    EXPECT_EQ(organisation->organisationCustomRootFolderId, row.custom ? row.folder->folderId : "");
  }
}

// A side menu registered as the app's: its rows only.
class ZuRowsOnlySideMenu : public UIViewController, public ZuSideMenuItemsSource {
 public:
  // Takes the rows in the shape the menu gives them: an array of sections, each an array of rows,
  // and each row an array of texts.
  explicit ZuRowsOnlySideMenu(ZuValue::Array sections) : sections_(std::move(sections)) {}
  std::optional<ZuValue::Array> getSideMenuItems() const override { return sections_; }

 private:
  ZuValue::Array sections_;
};

// A row counts when its third text is a segue that opens a custom folder and its fourth names a
// folder type. The first pass runs without a menu and shows that the tree alone makes no pairs.
TEST_F(ZuLokariOrganisationUpdateTest, MenuRowsOpeningCustomFoldersNameTheirFoldersByType) {
  EXPECT_EQ(pass({folder("{F}", "Forms", "Forms")})->organisationCustomFolders, ZuOrganisation::CustomFolders{})
      << "no menu, no pairs";
  // "Short" has no fourth text and "Chat" has another segue, so neither names a type. News is
  // paired all the same, through the document row in the second section.
  auto menu = std::make_shared<ZuRowsOnlySideMenu>(ZuValue::Array{
      ZuValue::Array{ZuValue::Array{"Forms", "", "toCustomFolder", "Forms"},
                     ZuValue::Array{"Short", "", "toCustomFolder"},
                     ZuValue::Array{"Chat", "", "toFolderChat", "News"}},
      ZuValue::Array(1, ZuValue::Array{"Kept", "", "toCustomFolderDocument", "News", "Welcome"})});
  // Registered before the pass, which asks the side menu for its rows while it goes over the tree.
  ZuStatic::setSideMenu(menu);
  auto organisation = pass({folder("{N}", "News", "News"), folder("{F2}", "Forms", "Forms"), folder("{X}", "Other", "X")});
  ASSERT_TRUE(organisation);
  std::string pairs;
  // Pairs hold the type first and the folder id second. They come in the order of the tree, News
  // before Forms, although the menu lists Forms first; "Other" is named by no row and gets no
  // pair.
  for (const auto& pair : *organisation->organisationCustomFolders) pairs += pair.at(0) + "=" + pair.at(1) + " ";
  EXPECT_EQ(pairs, "News={N} Forms={F2} ") << "rows of other segues or without a parameter name none";
}

// The rows have the same shape as those of a menu, but come from the bundle's SideMenuItems. Only
// types found on both sides make a pair: FileSharing has a row and no folder, News a folder and no
// row.
TEST_F(ZuLokariOrganisationUpdateTest, WithoutASideMenuTheBundlesRowsNameTheCustomFolders) {
  bundle_.setObjectForInfoDictionaryKey(
      "SideMenuItems", ZuValue::Array(1, ZuValue::Array{ZuValue::Array{"Vacancies", "", "toCustomFolder", "Vacatures"},
                                                        ZuValue::Array{"Files", "", "toCustomFolder", "FileSharing"}}));
  auto organisation = pass({folder("{V}", "Vacatures", "Vacatures"), folder("{N}", "News", "News")});
  ASSERT_TRUE(organisation);
  EXPECT_EQ(organisation->getCustomFolderIdWithFolderTypeCode("Vacatures"), "{V}");
  // Looking up a type without a pair answers an empty id, not an error.
  EXPECT_EQ(organisation->getCustomFolderIdWithFolderTypeCode("FileSharing"), "") << "a folder the tree lacks";
}

TEST_F(ZuLokariOrganisationUpdateTest, TabItemsOpenTheirFoldersByType) {
  // Covers both ways a tab item names its folders: one type under FolderTypeCode, or several under
  // FolderTypeCodes. No folder of type Events is in the tree, so it leaves no pair.
  bundle_.setVapraSetting({"TabBarItems"},
                          ZuValue::Array{ZuValue::Dictionary{{"FolderTypeCode", "Forms"}},
                                         ZuValue::Dictionary{{"FolderTypeCodes", ZuValue::Array{"Events", "News"}}}});
  auto organisation = pass({folder("{N}", "News", "News"), folder("{F}", "Forms", "Forms"), folder("{X}", "Other", "X")});
  ASSERT_TRUE(organisation);
  std::string pairs;
  for (const auto& pair : *organisation->organisationCustomFolders) {
    ASSERT_EQ(pair.size(), 2u);
    pairs += pair[0] + "=" + pair[1] + " ";
  }
  // As with the menu rows, the order is that of the tree and not of the tab items.
  EXPECT_EQ(pairs, "News={N} Forms={F} ");
  // A pass over part of the tree adds to what is stored, once.
  organisation = pass({folder("{F2}", "Forms", "Forms")});
  // The two pairs from before plus Forms={F2}. A second folder of a known type is added beside the
  // first and does not replace it.
  EXPECT_EQ(organisation->organisationCustomFolders->size(), 3u);
  // The lookup takes the first pair of a type, so the folder stored earliest keeps answering for
  // it.
  EXPECT_EQ(organisation->getCustomFolderIdWithFolderTypeCode("Forms"), "{F}");
  organisation = pass({folder("{F2}", "Forms", "Forms")});
  EXPECT_EQ(organisation->organisationCustomFolders->size(), 3u) << "a repeated pass adds nothing";
  // The same root again keeps them; another root (a sign-in) starts a new
  // tree, whose folders name their types.
  organisation = pass({folder("{R}", "Root", "Root")});
  // The organisation had no root until now, so taking on {R} is not a change of tree and the three
  // pairs stay.
  EXPECT_EQ(organisation->organisationCustomFolders->size(), 3u) << "the first root of the organisation";
  organisation = pass({folder("{R}", "Root", "Root")});
  EXPECT_EQ(organisation->organisationCustomFolders->size(), 3u) << "the same root";
  organisation = pass({folder("{R2}", "Root", "Root")});
  // Changing from {R} to {R2} clears the pairs, as their ids belong to the former tree. The list
  // is emptied and not made absent.
  EXPECT_TRUE(organisation->organisationCustomFolders->empty()) << "another root";
  organisation = pass({folder("{F3}", "Forms", "Forms")});
  // With the old pairs gone, {F3} is the first of its type. Had they been kept, the lookup would
  // still answer {F}.
  EXPECT_EQ(organisation->getCustomFolderIdWithFolderTypeCode("Forms"), "{F3}");
}

}  // namespace
