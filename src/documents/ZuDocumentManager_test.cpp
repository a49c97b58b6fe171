/*
 * Drives the document manager against cache folders on disk and checks both what its methods
 * return and which files they leave behind. Tests write through one Store and often read through
 * another or through a ZuFiles opened on the same folder name, since instances share the folders
 * and differ in their organisation code. Store turns requests to the server into strings and
 * Listener turns update callbacks into one string, so order and number can be compared exactly.
 * Most expectations rest on a document having up to three copies: under its id, under a code file
 * name, and in its folder's own store.
 */
#include "documents/ZuDocumentManager.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/ZuFolderDocument.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentFrequencyWeight.h"
#include "documents/testing/ZuTestForms.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentType.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuHostileIds.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Documents = ZuDocumentManager::Documents;
using Ids = ZuDocumentManager::Ids;

// Records the server loads that the cache half asks for.
class Store : public ZuDocumentManager {
 public:
  using ZuDocumentManager::ZuDocumentManager;
  // The base method runs here too, whereas the two overrides below only note the request. The
  // joined codes show which documents went into one call and in what order, as in
  // "documents:a,b,c,d,e".
  void loadDocumentsWithDocuments(const Documents& documents) override {
    ZuDocumentManager::loadDocumentsWithDocuments(documents);
    std::string codes;
    // The separator is chosen before the append takes place, so the first code gets no leading
    // comma: a and then b give "a,b".
    for (const auto& document : documents) codes += (codes.empty() ? "" : ",") + document->documentCode();
    loads.push_back("documents:" + codes);
  }
  // Only the first code is noted, and front() needs a list with at least one entry. An absent
  // folder is written as "none", so a request for Gone without a folder reads
  // "codes:Gone@none/acme".
  void loadDocumentsWithDocumentCodesFolderIdOrganisationCode(const Ids& codes,
                                                              const std::optional<std::string>& folderId,
                                                              const std::string& organisationCode) override {
    loads.push_back("codes:" + codes.front() + "@" + folderId.value_or("none") + "/" + organisationCode);
  }
  void loadDocumentsWithFolderDocumentId(const std::string& folderDocumentId) override {
    loads.push_back("id:" + folderDocumentId);
  }
  std::vector<std::string> loads;
};

// Each callback appends a word and a trailing space to one string. A comparison with "ready
// finished organisation:Acme " therefore fails on a missing call, a repeated call or a changed
// order.
class Listener : public ZuDocumentUpdateHandler {
 public:
  void onLoadDocumentsReady(bool success) override { heard += success ? "ready " : "failed "; }
  void onNewVersionAvailableForDocumentWithCode(const std::string& code) override { heard += "new:" + code + " "; }
  void onDocumentLoadingFinishedForOrganisationWithCode(const std::string& code) override {
    heard += "organisation:" + code + " ";
  }
  void onDocumentLoadingFinished() override { heard += "finished "; }
  std::string heard;
};

// The publish time is publishedDay times 24 hours after the clock's epoch, so a larger day is a
// newer document and no test depends on today's date. An empty folderId matters to the manager:
// such a document gets a code file name on setDocumentFolderId but no copy under its id.
std::shared_ptr<ZuDocument> makeDocument(std::string folderDocumentId, std::string code, std::string folderId,
                                         std::int32_t version = 1, int publishedDay = 1, std::string name = "") {
  const auto published = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * publishedDay);
  return std::make_shared<ZuDocument>(std::move(folderDocumentId), std::move(code), std::move(folderId), "",
                                      std::move(name), "Form", version, published,
                                      std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 2);
}

// Keeps the order of the list, so one string comparison checks content and sorting together. An
// empty list gives "".
std::string codesOf(const Documents& documents) {
  std::string codes;
  for (const auto& document : documents) codes += (codes.empty() ? "" : ",") + document->documentCode();
  return codes;
}

// Looked up on each call instead of being held in a constant, so no path is carried over from one
// test to the next.
std::string documentManagerCaches() { return NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory); }

// Replaces whatever the file held, because the stream opens truncating. The temporary stream is
// destroyed at the end of the statement, which flushes and closes the file before the next line
// reads it.
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Members are built in the order declared and destroyed in reverse, so the environment and the
// home exist before the store is constructed and outlive it. Moving store_ up would let its
// constructor run without them.
class ZuDocumentManagerTest : public testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  // The empty organisation code means this store's own file names carry no suffix, "{F1}|Intro"
  // and not "{F1}|Intro.acme". Tests that need the suffix make a second Store for Acme.
  std::shared_ptr<Store> store_ = std::make_shared<Store>(nullptr, nullptr, "");
  std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
};

// The body calls no method on the store, so the folders have to exist as soon as the fixture has
// been built.
TEST_F(ZuDocumentManagerTest, OpensItsFoldersInTheCachesDirectory) {
  for (const char* folder : {"DocumentsDocumentTypes", "DocumentsLoadedDocuments", "DocumentsQueriedDocuments",
                             "DocumentElementFrequencyWeights", "DocumentsLoadedImages", "DocumentAudio",
                             "DocumentVideos", "DocumentsArchivedDocuments", "FolderDocuments", "OutboxDocuments",
                             "InboxDocuments", "HistoricDocuments", "DraftDocumentIds"}) {
    EXPECT_TRUE(std::filesystem::is_directory(documentManagerCaches() + "/" + folder)) << folder;
  }
}

TEST_F(ZuDocumentManagerTest, CodeFileNames) {
  auto organisation = std::make_shared<Store>(nullptr, nullptr, "Acme");
  struct Case {
    const char* name;
    std::string fileName;
    const char* expected;
  };
  // The names are computed while the table is built, before the organisation changes further down.
  // An organisation passed in explicitly adds its dot even when empty, giving "{F1}|Intro.", while
  // an empty own organisation adds nothing. An absent folder still leaves the bar in front of the
  // code.
  const Case cases[] = {
      {"given organisation, lower-cased",
       store_->getFileNameForDocumentWithCodeFolderIdOrganisationCode("Intro", "{F1}", "ACME"), "{F1}|Intro.acme"},
      {"given empty organisation", store_->getFileNameForDocumentWithCodeFolderIdOrganisationCode("Intro", "{F1}", ""),
       "{F1}|Intro."},
      {"own organisation",
       organisation->getFileNameForDocumentWithCodeFolderIdAddOrganisationCode("Intro", "{F1}", true),
       "{F1}|Intro.acme"},
      {"own organisation left out",
       organisation->getFileNameForDocumentWithCodeFolderIdAddOrganisationCode("Intro", "{F1}", false), "{F1}|Intro"},
      {"no own organisation", store_->getFileNameForDocumentWithCodeFolderIdAddOrganisationCode("Intro", "{F1}", true),
       "{F1}|Intro"},
      {"absent folder",
       organisation->getFileNameForDocumentWithCodeFolderIdAddOrganisationCode("Intro", std::nullopt, true),
       "|Intro.acme"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.fileName, row.expected);
  }
  // A change of organisation changes the names later writes and look-ups use.
  organisation->setDocumentFolderId(makeDocument("{D1}", "Intro", ""), "{F1}");
  organisation->setOrganisationCode("Other");
  EXPECT_EQ(organisation->getFileNameForDocumentWithCodeFolderIdAddOrganisationCode("Intro", "{F1}", true),
            "{F1}|Intro.other");
  organisation->setDocumentFolderId(makeDocument("{D1}", "Intro", ""), "{F1}");
  organisation->setOrganisationCode("");
  organisation->setDocumentFolderId(makeDocument("{D1}", "Intro", ""), "{F1}");
  // Each write used the organisation code in force at that moment, and earlier files are neither
  // renamed nor removed, so three writes of one document leave three files. There is no "{D1}"
  // among them because the document's own folder id is empty.
  EXPECT_EQ(ZuFiles("DocumentsLoadedDocuments", 1).contentsOfFolder(),
            (Ids{"{F1}|Intro", "{F1}|Intro.acme", "{F1}|Intro.other"}));
}

TEST_F(ZuDocumentManagerTest, FolderDocumentsAreSortedAndPaged) {
  // Ten documents whose publish day, code and name orders differ.
  for (int i = 1; i <= 10; ++i) {
    // The name runs against the publish day: 'k' - 1 is j for c1 and 'k' - 10 is a for c10. The
    // codes sort as text, with c10 between c1 and c2, so each sort order gives its own sequence
    // and cannot pass for another.
    store_->setFolderDocument(makeDocument("{D" + std::to_string(i) + "}", "c" + std::to_string(i), "{F1}", 1, i,
                                           std::string(1, static_cast<char>('k' - i))));
  }
  // Day 20 makes this the newest document of both folders, which shows in the two-folder case that
  // sorting happens after the folders are joined.
  store_->setFolderDocument(makeDocument("{E1}", "e1", "{F2}", 1, 20));
  struct Case {
    const char* name;
    Ids folders;
    std::int32_t direction, order, maximum, skip;
    const char* expected;
  };
  // Order 0 sorts by publish time, 1 by code and 2 by name; the unknown order 3 selects nothing.
  // Direction 1 is descending and the other values tried are ascending. Skipping comes after
  // sorting and before the maximum: skip 4 with maximum 3 leaves c5, c6 and c7. A maximum of zero
  // or below sets no limit, and a negative skip drops nothing.
  const Case cases[] = {
      {"unknown order", {"{F1}"}, 0, 3, 0, 0, ""},
      {"oldest first", {"{F1}"}, 0, 0, 0, 0, "c1,c2,c3,c4,c5,c6,c7,c8,c9,c10"},
      {"newest first", {"{F1}"}, 1, 0, 0, 0, "c10,c9,c8,c7,c6,c5,c4,c3,c2,c1"},
      {"another direction is ascending", {"{F1}"}, 7, 0, 3, 0, "c1,c2,c3"},
      {"by code", {"{F1}"}, 0, 1, 3, 0, "c1,c10,c2"},
      {"by name", {"{F1}"}, 0, 2, 2, 0, "c10,c9"},
      {"skip 4, maximum 3", {"{F1}"}, 0, 0, 3, 4, "c5,c6,c7"},
      {"skip everything", {"{F1}"}, 0, 0, 3, 10, ""},
      {"maximum above the count", {"{F1}"}, 0, 0, 999, 0, "c1,c2,c3,c4,c5,c6,c7,c8,c9,c10"},
      {"negative counts do nothing", {"{F1}"}, 0, 0, -1, -2, "c1,c2,c3,c4,c5,c6,c7,c8,c9,c10"},
      {"two folders, then sorted", {"{F2}", "{F1}"}, 1, 0, 2, 0, "e1,c10"},
      {"unknown and unusable folders", {"{F9}", "{..}", "{}", "a/b", ""}, 0, 0, 0, 0, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(codesOf(store_->getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount(
                  row.folders, row.direction, row.order, row.maximum, row.skip)),
              row.expected);
  }
  EXPECT_EQ(codesOf(store_->getDocumentsWithFolderId("{F2}")), "e1");
  // An empty folder id and an absent one both give an empty list, not the documents of every
  // folder.
  EXPECT_EQ(store_->getDocumentsWithFolderId("").size(), 0u);
  EXPECT_EQ(store_->getDocumentsWithFolderId(std::nullopt).size(), 0u);
  EXPECT_EQ(store_->getFolderDocumentIdsForFolderWithId("{F2}"), Ids{"{E1}"});
}

TEST_F(ZuDocumentManagerTest, TagIdsAndLatestVersionsSelectNothingOnTheDevice) {
  store_->setFolderDocument(makeDocument("{D1}", "c1", "{F1}", 1, 1));
  store_->setFolderDocument(makeDocument("{D2}", "c2", "{F1}", 1, 2));
  store_->setDocumentFolderId(makeDocument("{D2}", "c2", "{F1}", 1, 2), "{F1}");
  // Neither document was given a tag, yet both come back, newest first: the ids passed in do not
  // narrow the result.
  EXPECT_EQ(codesOf(store_->getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountDocumentTagIds(
                {"{F1}"}, 1, 0, 0, 0, Ids{"{T1}"})),
            "c2,c1");
  EXPECT_TRUE(store_->getDocumentWithDocumentCodeFolderId("c2", "{F1}")) << "stored by its code";
  EXPECT_FALSE(store_->getLatestDocumentWithDocumentCodeFolderId("c2", "{F1}")) << "no versions are kept";
}

TEST_F(ZuDocumentManagerTest, ListingsByFileAndByOrganisation) {
  auto acme = std::make_shared<Store>(nullptr, nullptr, "Acme");
  auto document = makeDocument("{D1}", "Intro", "{F1}");
  acme->setDocumentFolderId(document, "{F1}");  // "{F1}|Intro.acme" and "{D1}"
  acme->setDocumentFolderId(makeDocument("{D2}", "Other", "{F1}"), "{F1}");
  store_->setDocumentFolderId(makeDocument("{D3}", "Plain", ""), "{F1}");  // "{F1}|Plain" only

  // A document kept under its id and its code file name is listed once,
  // and so counts once among the advertisement candidates.
  EXPECT_EQ(codesOf(store_->getDocuments()), "Intro,Other,Plain");
  EXPECT_EQ(codesOf(store_->getAdvertisementDocuments()), "Intro,Other,Plain");
  EXPECT_EQ(store_->getDocumentWithFolderDocumentId("{D1}")->documentCode(), "Intro");
  EXPECT_FALSE(store_->getDocumentWithFolderDocumentId("{D3}"));  // no folder: only its code file name
  // Three outcomes must stay apart: an absent code gives no list at all, an empty code gives the
  // documents of all organisations, and a code without documents gives an empty list. Case is
  // ignored, so "ACME" finds the files ending in ".acme".
  EXPECT_FALSE(store_->getDocumentsForOrganisationWithCode(std::nullopt));
  EXPECT_EQ(store_->getDocumentsForOrganisationWithCode("")->size(), 3u);
  EXPECT_EQ(codesOf(*store_->getDocumentsForOrganisationWithCode("ACME")), "Intro,Other");
  EXPECT_EQ(store_->getDocumentsForOrganisationWithCode("Other")->size(), 0u);

  // The result follows the order of the ids asked for, not the order of the files. The unknown
  // "{D9}" and the empty id are passed over without leaving a gap.
  EXPECT_EQ(codesOf(store_->getDocumentsWithFolderDocumentIds(Ids{"{D2}", "{D9}", "{D1}", ""})), "Other,Intro");
  EXPECT_EQ(store_->getDocumentsWithFolderDocumentIds(std::nullopt).size(), 0u);
  EXPECT_EQ(store_->getDocumentsWithFolderDocumentIds(Ids{}).size(), 0u);
  // Plain was filed with "{F1}" in its code file name, but its own folder id is empty, so it does
  // not count as one of the folder's documents.
  EXPECT_EQ(codesOf(store_->getFolderDocumentsForFolderWithId("{F1}")), "Intro,Other");
}

TEST_F(ZuDocumentManagerTest, TheListingTakesTheCopyKeptUnderTheDocumentsId) {
  auto acme = std::make_shared<Store>(nullptr, nullptr, "Acme");
  // "{A1}|Old.acme" sorts before "{D5}"; a change in its folder rewrites only "{D5}".
  acme->setDocumentFolderId(makeDocument("{D5}", "Old", "{A1}"), "{A1}");
  acme->setFolderDocument(makeDocument("{D5}", "New", "{A1}"));
  // Both files describe "{D5}", and the one that sorts first holds the outdated code Old. Keeping
  // the first file met for an id would list that copy; the file named by the id has to win.
  // Reading through store_ also shows that the listing is not bound to the reader's organisation.
  EXPECT_EQ(codesOf(store_->getDocuments()), "New");
  EXPECT_EQ(codesOf(store_->getAdvertisementDocuments()), "New");
}

TEST_F(ZuDocumentManagerTest, DocumentByCodeWithinAFolder) {
  auto acme = std::make_shared<Store>(nullptr, nullptr, "Acme");
  acme->setDocumentFolderId(makeDocument("{D1}", "LoginHeader", "{ROOT}"), "{ROOT}");
  // Known by its code file names only, with and without a copy under its id.
  acme->setDocumentFolderId(makeDocument("{D2}", "Kept", ""), "{F2}");
  // The document has no folder of its own, so the call above wrote only "{F2}|Kept.acme". The copy
  // under the id is added by hand because a look-up by code takes the id from the file it finds
  // and then returns the copy stored under that id.
  ZuFiles("DocumentsLoadedDocuments", 1).archiveObjectToFile(makeDocument("{D2}", "Kept", ""), "{D2}");
  acme->setDocumentFolderId(makeDocument("{D3}", "Orphan", ""), "");
  ZuFiles("DocumentsLoadedDocuments", 1).archiveObjectToFile(makeDocument("{D4}", "Bare", ""), "Bare");
  ZuFiles("DocumentsLoadedDocuments", 1).archiveObjectToFile(makeDocument("{D4}", "Bare", ""), "{D4}");

  struct Case {
    const char* code;
    std::optional<std::string> folder;
    const char* expected;
  };
  // Names are tried from the most specific to the bare code. Bare in "{F7}" has neither
  // "{F7}|Bare.acme" nor "{F7}|Bare", so the file "Bare" is what leads to "{D4}". LoginHeader
  // asked for in "{F2}" is not answered with the copy filed under "{ROOT}".
  const Case cases[] = {
      {"LoginHeader", "{ROOT}", "{D1}"}, {"LoginHeader", "{F2}", ""},
      {"Kept", "{F2}", "{D2}"},      // folder and own organisation
      {"Kept", std::nullopt, ""},    // no such name without the folder
      {"Orphan", std::nullopt, ""},  // found by name, but no copy under its id
      {"Bare", "{F7}", "{D4}"},      // the bare code last
      {"Missing", "{ROOT}", ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.code) + " in " + row.folder.value_or("none"));
    auto document = acme->getDocumentWithDocumentCodeFolderId(row.code, row.folder);
    EXPECT_EQ(document ? document->folderDocumentId() : "", row.expected);
  }
  EXPECT_EQ(acme->getDocumentWithDocumentCode("Bare")->documentCode(), "Bare");
}

TEST_F(ZuDocumentManagerTest, DocumentByCodeAndOrganisationLoadsOnlyWhenAsked) {
  auto acme = std::make_shared<Store>(nullptr, nullptr, "Acme");
  acme->setDocumentFolderId(makeDocument("{D1}", "Tour", "{F1}"), "{F1}");
  // An empty folder files this as "|Menu.acme", which is the name the look-up falls back to when
  // "{F1}|Menu.acme" is missing.
  acme->setDocumentFolderId(makeDocument("{D2}", "Menu", ""), "");
  struct Case {
    std::optional<std::string> code;
    std::optional<std::string> folder;
    std::optional<std::string> organisation;
    bool load;
    const char* found;
    const char* loads;
  };
  // A prefix up to the bar is dropped for the look-up, so "3|Tour" finds Tour, but a request to
  // load keeps it, as "4|Gone" shows. An empty or absent code or organisation neither finds nor
  // loads anything, even with loading allowed.
  const Case cases[] = {
      {"Tour", "{F1}", "ACME", true, "Tour", ""},
      {"Menu", "{F1}", "acme", true, "Menu", ""},  // else without folder
      {"Menu", std::nullopt, "acme", false, "Menu", ""},
      {"3|Tour", "{F1}", "acme", true, "Tour", ""},
      {"4|Gone", "{F1}", "acme", true, "", "codes:4|Gone@{F1}/acme"},
      {"Gone", std::nullopt, "acme", true, "", "codes:Gone@none/acme"},
      {"Gone", "{F1}", "acme", false, "", ""},
      {"Tour", "{F1}", "", true, "", ""},
      {"Tour", "{F1}", std::nullopt, true, "", ""},
      {"", "{F1}", "acme", true, "", ""},
      {std::nullopt, "{F1}", "acme", true, "", ""},
      {"Tour", "{F1}", "Other", false, "", ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.code.value_or("none") + " " + row.organisation.value_or("none"));
    // One store serves all rows, so requests noted for an earlier row have to go before this row's
    // first entry is read.
    acme->loads.clear();
    auto document = acme->getDocumentWithDocumentCodeFolderIdOrganisationCodeLoadWhenUnavailable(
        row.code, row.folder, row.organisation, row.load);
    EXPECT_EQ(document ? document->documentCode() : "", row.found);
    EXPECT_EQ(acme->loads.empty() ? "" : acme->loads.front(), row.loads);
  }

  EXPECT_FALSE(store_->getDocumentWithFolderDocumentIdLoadWhenUnavailable("{D9}", false));
  EXPECT_TRUE(store_->loads.empty());
  EXPECT_FALSE(store_->getDocumentWithFolderDocumentIdLoadWhenUnavailable("{D9}", true));
  EXPECT_TRUE(store_->getDocumentWithFolderDocumentIdLoadWhenUnavailable("{D1}", true));
  // Four look-ups leave a single request: "{D9}" was asked for once without loading and once with
  // it, and "{D1}" was found because the other store had already written it under its id.
  EXPECT_EQ(store_->loads, std::vector<std::string>{"id:{D9}"});
}

// A folder's store is named from its id by one rule: no id writes beside
// the caches, outside the home or into one of the app's own stores, and
// every id still keeps its documents.
TEST_F(ZuDocumentManagerTest, HostileFolderIdsKeepTheirDocumentsInAStoreOfTheirOwn) {
  ZuHostileIds hostile(home_.path());
  for (const auto& [label, id] : hostile.ids()) {
    SCOPED_TRACE(label);
    // The same document id is used with each folder id, and the folder id is then used unchanged
    // to read it back, so writing and reading have to derive the same store name from it.
    store_->setFolderDocument(makeDocument("{D1}", "Hostile", id));
    EXPECT_EQ(codesOf(store_->getDocumentsWithFolderId(id)), "Hostile");
    EXPECT_EQ(store_->getFolderDocumentIdsForFolderWithId(id), std::vector<std::string>{"{D1}"});
    EXPECT_EQ(hostile.lostTargets(), "");
    EXPECT_FALSE(ZuFiles("OutboxDocuments", 1).hasFile("{D1}")) << "no server document in the outbox";
  }
}

TEST_F(ZuDocumentManagerTest, WritesAndRemovals) {
  store_->setFolderDocument(makeDocument("{D0}", "NoFolder", ""));
  EXPECT_TRUE(store_->getDocuments().empty());
  // A folder id that would leave the documentManagerCaches directory stores nothing there.
  store_->setFolderDocument(makeDocument("{D1}", "Hostile", "{..}"));
  EXPECT_FALSE(std::filesystem::exists(documentManagerCaches() + "/../{D1}"));

  auto document = makeDocument("{D2}", "Intro", "{F1}");
  store_->setFolderDocument(document);
  // "{D9}" was never stored; an unknown id in the list does not keep the others from being
  // removed.
  store_->removeDocumentsWithFolderDocumentIds({"{D2}", "{D9}"});
  EXPECT_FALSE(store_->getDocumentWithFolderDocumentId("{D2}"));
  EXPECT_EQ(codesOf(store_->getDocumentsWithFolderId("{F1}")), "Intro");  // the folder's copy stays
  // The two folder queries differ on purpose here. The one above reads the copies in the folder's
  // own store, while this one no longer lists the document once its copy under the id is gone.
  EXPECT_TRUE(store_->getFolderDocumentsForFolderWithId("{F1}").empty());

  // Marking a document as opened writes all three copies, as the next checks show: under its id,
  // which had just been removed, under its code file name, and in the folder's store. Updating
  // fewer would make the answer depend on which look-up is used.
  store_->setUserOpenedForDocument(document);
  EXPECT_TRUE(store_->getDocumentWithFolderDocumentId("{D2}")->documentUserOpened());
  EXPECT_TRUE(ZuFiles("DocumentsLoadedDocuments", 1).hasFile("{F1}|Intro"));
  EXPECT_TRUE(store_->getDocumentsWithFolderId("{F1}").front()->documentUserOpened());
  store_->removeDocumentWithFolderDocumentId("{D2}");
  EXPECT_FALSE(store_->getDocumentWithFolderDocumentId("{D2}"));

  store_->archiveDocument(document);
  store_->archiveDocument(makeDocument("{D3}", "Other", "{F1}"));
  store_->setDocumentFolderId(document, "{F1}");
  ZuFiles("DocumentsDocumentTypes", 1).archiveObjectToFile(std::make_shared<ZuDocumentType>("B", "Bs"), "B");
  ZuFiles("DocumentsDocumentTypes", 1).archiveObjectToFile(std::make_shared<ZuDocumentType>("A", "As"), "A");
  // An assertion that stops the test, because front() on the next line must not be called on an
  // empty list. B is stored before A, so As coming first shows that the types are sorted.
  ASSERT_EQ(store_->getDocumentTypes().size(), 2u);
  EXPECT_EQ(store_->getDocumentTypes().front()->documentTypeName(), "As");
  store_->clearCache();
  EXPECT_TRUE(store_->getDocuments().empty());
  EXPECT_TRUE(store_->getDocumentTypes().empty());
  // Clearing the cache empties the loaded documents and the types but leaves the archive and the
  // folder stores alone. The folder still has one document, not two, because archiving "{D3}" did
  // not add it there.
  EXPECT_EQ(store_->getArchivedDocuments().size(), 2u);
  EXPECT_EQ(store_->getDocumentsWithFolderId("{F1}").size(), 1u);
  store_->unarchiveDocument(document);
  EXPECT_EQ(codesOf(store_->getArchivedDocuments()), "Other");
}

TEST_F(ZuDocumentManagerTest, DamagedAndPartialFilesReadAsAbsent) {
  auto document = makeDocument("{D1}", "Intro", "{F1}");
  store_->setFolderDocument(document);
  store_->setFolderDocument(makeDocument("{D2}", "Next", "{F1}"));
  // The stream closes when the lambda returns, so the file is no longer open for reading when it
  // is overwritten below.
  const std::string whole = [&] {
    std::ifstream in(documentManagerCaches() + "/DocumentsLoadedDocuments/{D1}", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Makes sure that half of the file is a real fragment. With an empty or tiny file the truncation
  // below would test something else.
  ASSERT_GT(whole.size(), 40u);
  writeBytes(documentManagerCaches() + "/DocumentsLoadedDocuments/{D1}", whole.substr(0, whole.size() / 2));
  // The store of folder "{F1}" is the directory Folder_F1, without the braces. Here the folder's
  // copy of "{D2}" is damaged while its copy under the id stays whole, the reverse of what happens
  // to "{D1}".
  writeBytes(documentManagerCaches() + "/Folder_F1/{D2}", "bplist00 not really");
  writeBytes(documentManagerCaches() + "/FolderDocuments/{D1}", "");
  ZuFiles("DocumentsLoadedDocuments", 1).archiveObjectToFile(std::make_shared<ZuDocumentType>("A", "As"), "{D3}");

  EXPECT_FALSE(store_->getDocumentWithFolderDocumentId("{D1}"));
  EXPECT_FALSE(store_->getDocumentWithFolderDocumentId("{D3}"));  // another kind of object
  // Each listing drops only its own unreadable files. The folder's store still has "{D1}", Intro,
  // and the loaded documents still have "{D2}", Next. Neither listing is filled up from the other
  // copy, and the document type stored as "{D3}" is left out as well.
  EXPECT_EQ(codesOf(store_->getDocumentsWithFolderId("{F1}")), "Intro");
  EXPECT_EQ(codesOf(store_->getDocuments()), "Next");
  EXPECT_EQ(store_->getFolderIdForDocumentWithFolderDocumentId("{D1}"), "");
  EXPECT_EQ(store_->getDocumentWithDocumentCodeFolderId("Intro", "{F1}"), nullptr);

  // A write replaces the damaged file whole.
  store_->setFolderDocument(document);
  EXPECT_EQ(store_->getDocumentWithFolderDocumentId("{D1}")->documentCode(), "Intro");
}

TEST_F(ZuDocumentManagerTest, DocumentsOfATypeInLanguages) {
  auto document = [](std::string id, std::string code, std::string folder, std::string type, std::int32_t language,
                     int day) {
    const auto published = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * day);
    return std::make_shared<ZuDocument>(std::move(id), std::move(code), std::move(folder), "", "", std::move(type), 1,
                                        published, ZuDocument::Topics{}, 0, 2, language, "", "", 0, "");
  };
  store_->setFolderDocument(document("{D1}", "dutch", "{F1}", "Tour", 0, 1));
  store_->setFolderDocument(document("{D2}", "english", "{F1}", "TOUR", 1, 2));
  store_->setFolderDocument(document("{D3}", "every", "{F1}", "tour", ZuDocument::kNoLanguage, 3));
  store_->setFolderDocument(document("{D4}", "other", "{F1}", "Home", ZuDocument::kNoLanguage, 4));
  store_->setFolderDocument(document("{D5}", "elsewhere", "{F2}", "Tour", 3, 5));
  struct Case {
    const char* name;
    std::optional<std::vector<std::int32_t>> languages;
    std::optional<std::string> folder;
    const char* expected;
  };
  // Type codes are compared without regard to case, so Tour, TOUR and tour all match. A document
  // marked kNoLanguage fits whatever languages are given, including none. With a folder the newest
  // comes first; without one the order is that of the files, so languages 3 and 0 give "{D1}",
  // "{D3}" and "{D5}".
  const Case cases[] = {
      {"in the folder, newest first", std::vector<std::int32_t>{0, 1}, "{F1}", "every,english,dutch"},
      {"another language", std::vector<std::int32_t>{3}, "{F1}", "every"},
      {"no languages", std::nullopt, "{F1}", "every"},
      {"empty languages", std::vector<std::int32_t>{}, "{F1}", "every"},
      {"every loaded file without folder", std::vector<std::int32_t>{3, 0}, std::nullopt, "dutch,every,elsewhere"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(codesOf(store_->getDocumentsWithTypeCodeDocumentLanguagesFolderId("tour", row.languages, row.folder)),
              row.expected);
  }
}

// An advertisement of type "Banner" whose topics of `topicType` hold a
// configuration element per weight text.
std::shared_ptr<ZuDocument> advertisement(std::string id, std::string code, std::int32_t language,
                                          const std::string& topicType, const std::vector<std::string>& weights) {
  return ZuTestForms::advertisement(std::move(id), std::move(code), "Banner", language, topicType, weights);
}

TEST_F(ZuDocumentManagerTest, MaximumFrequencyWeights) {
  struct Case {
    const char* topicType;
    std::vector<std::string> weights;
    std::int32_t expected;
  };
  // The highest weight wins, so 3 and 5 give 5. Topics of type Page are not considered, and
  // without a weight the answer is 1. A text that is no number counts as 0, which differs from
  // having no weight at all.
  const Case cases[] = {
      {"Banner", {"3", "5"}, 5}, {"TopFullScreen", {"4"}, 4}, {"Page", {"4"}, 1},
      {"banner", {}, 1},         {"Banner", {"many"}, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.topicType);
    EXPECT_EQ(ZuDocumentManager::getMaxFrequencyWeightForDocument(
                  advertisement("{A}", "a", ZuDocument::kNoLanguage, row.topicType, row.weights)),
              row.expected);
  }
}

TEST_F(ZuDocumentManagerTest, AdvertisementsAreRationedByTheirShowings) {
  ZuFixedRandom random;
  // Set before the first pick because the showing records are named from this folder id and the
  // document's code, as in "{ADS}.one".
  store_->setAdvertisementFolderId("{ADS}");
  store_->setFolderDocument(advertisement("{A1}", "two", ZuDocument::kNoLanguage, "Banner", {"2"}));
  store_->setFolderDocument(advertisement("{A2}", "one", ZuDocument::kNoLanguage, "Banner", {}));
  store_->setFolderDocument(advertisement("{A3}", "dutch", 0, "Banner", {"9"}));
  store_->setFolderDocument(advertisement("{A4}", "other", 3, "Banner", {"9"}));

  // The language list admits dutch, which has language 0, and excludes other, which has 3. The two
  // documents without a language are included in either case. With the check off, the weights play
  // no part in this list.
  EXPECT_EQ(codesOf(store_->getDocumentsWithTypeCodeCheckFrequencyWeightDocumentLanguages("banner", false, {0, 1})),
            "two,one,dutch");
  // Three showings in all; the fourth starts everything again.
  std::string picks;
  // A draw is an index into the advertisements that still have showings left. The first two take
  // two, which uses up its weight of 2, and the third finds only one. Then nothing is left, the
  // records start afresh, and draw 1 takes the second of both candidates, which is one again.
  for (std::uint32_t draw : {0u, 0u, 0u, 1u}) {
    random.setValue(draw);
    auto picked = store_->getDocumentWithTypeCodeCheckFrequencyWeight("Banner", true);
    picks += (picks.empty() ? "" : ",") + (picked ? picked->documentCode() : std::string("none"));
  }
  EXPECT_EQ(picks, "two,two,one,one");
  // The restart removed the record of two, and it has not been shown since, so it has none. The
  // only record left belongs to one, with its single showing already used and 0 remaining.
  EXPECT_FALSE(store_->getCurrentFrequencyWeightForDocument(store_->getDocumentWithFolderDocumentId("{A1}")));
  EXPECT_EQ(ZuFiles("DocumentElementFrequencyWeights", 1).contentsOfFolder(), Ids{"{ADS}.one"});
  ASSERT_EQ(store_->getCurrentFrequencyWeights().size(), 1u);
  EXPECT_EQ(store_->getCurrentFrequencyWeights()[0]->frequencyWeight(), 0);

  // Without the check the records are not touched.
  store_->getDocumentWithTypeCodeCheckFrequencyWeight("Banner", false);
  EXPECT_EQ(ZuFiles("DocumentElementFrequencyWeights", 1).contentsOfFolder(), Ids{"{ADS}.one"});
  // No advertisement has type Home, so nothing is picked. That must not be mistaken for all
  // showings being used up, which would start the records afresh.
  EXPECT_FALSE(store_->getDocumentWithTypeCodeCheckFrequencyWeight("Home", true));
  EXPECT_EQ(ZuFiles("DocumentElementFrequencyWeights", 1).contentsOfFolder(), Ids{"{ADS}.one"});

  // The list is kept for an hour whatever the folder.
  store_->setAdvertisementFolderId("{OTHER}");
  env_.advanceClock(std::chrono::minutes(59));
  EXPECT_EQ(store_->getAdvertisementDocuments().size(), 4u);
  // This completes exactly one hour, at which point the list already counts as expired. It is then
  // rebuilt for "{OTHER}", which has no advertisements.
  env_.advanceClock(std::chrono::minutes(1));
  EXPECT_TRUE(store_->getAdvertisementDocuments().empty());
}

TEST_F(ZuDocumentManagerTest, TheDocumentInTheDevicesLanguage) {
  auto tour = [](std::string id, std::string code, std::int32_t language) {
    return std::make_shared<ZuDocument>(std::move(id), std::move(code), "{F1}", "", "", "Tour", 1,
                                        std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0, 2, language,
                                        "", "", 0, "");
  };
  // The ICU default locale belongs to the whole process, so it is kept here and put back at the
  // end. Otherwise later tests would run in the last language set.
  const icu::Locale before = icu::Locale::getDefault();
  const auto speak = [](const char* locale) {
    // ICU functions do nothing when handed a status that already reports a failure, so it has to
    // start as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale), status);
  };
  store_->setFolderDocument(tour("{D1}", "every", ZuDocument::kNoLanguage));
  store_->setFolderDocument(tour("{D2}", "german", 2));
  struct Case {
    const char* locale;
    std::int32_t number;
    const char* expected;
  } cases[] = {{"de_AT", 2, "german"}, {"en_GB", 1, "every"}, {"fr_FR", 1, "every"}, {"pl", 10, "every"}};
  // The document in the device's language is preferred, as for de_AT. French has no number of its
  // own here and is treated as English, 1. Polish has number 10 but no document. With no English
  // document stored yet, these fall through to the one for every language.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.locale);
    speak(row.locale);
    EXPECT_EQ(ZuDocumentManager::getDeviceLanguageNumber(), row.number);
    auto chosen = store_->getDeviceLanguageDocumentWithTypeCodeFolderId("TOUR", "{F1}");
    EXPECT_EQ(chosen ? chosen->documentCode() : "none", row.expected);
  }
  store_->setFolderDocument(tour("{D3}", "english", 1));
  speak("fr_FR");
  EXPECT_EQ(store_->getDeviceLanguageDocumentWithTypeCodeFolderId("tour", "{F1}")->documentCode(), "english")
      << "English before every language";
  EXPECT_FALSE(store_->getDeviceLanguageDocumentWithTypeCodeFolderId("Home", "{F1}"));
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(before, status);
}

TEST_F(ZuDocumentManagerTest, AdvertisementsWithoutShowingsEndWithNone) {
  store_->setFolderDocument(advertisement("{A1}", "none", ZuDocument::kNoLanguage, "Banner", {"0"}));
  // With a weight of 0 the only candidate has no showing left even after the records start afresh,
  // so the call has to give up with no document instead of starting over again. Without the check
  // the weight is not looked at and the document is returned.
  EXPECT_FALSE(store_->getDocumentWithTypeCodeCheckFrequencyWeight("Banner", true));
  EXPECT_EQ(store_->getDocumentWithTypeCodeCheckFrequencyWeight("Banner", false)->documentCode(), "none");
}

TEST_F(ZuDocumentManagerTest, FolderOfAFolderDocumentComesFromTheFolderStore) {
  ZuFolderDocument::Fields fields;
  fields.folderDocumentId = "{D1}";
  fields.folderId = "{F1}";
  // Written straight into the store with no ZuDocument beside it, so the folder id returned below
  // cannot have come from a loaded document.
  ZuFiles("FolderDocuments", 1).archiveObjectToFile(std::make_shared<ZuFolderDocument>(fields), "{D1}");
  EXPECT_EQ(store_->getFolderIdForDocumentWithFolderDocumentId("{D1}"), "{F1}");
  EXPECT_EQ(store_->getFolderIdForDocumentWithFolderDocumentId("{D2}"), "");
  EXPECT_EQ(store_->getFolderIdForDocumentWithFolderDocumentId(""), "");
}

TEST_F(ZuDocumentManagerTest, AnEmptyCacheLoadsTheFirstFiveQueriedWithoutComparing) {
  store_->registerUpdateHandler(listener_);
  ZuFiles queried("DocumentsQueriedDocuments", 1);
  for (const char* code : {"a", "b", "c", "d", "e", "f"}) queried.archiveObjectToFile(makeDocument({}, code, ""), code);
  store_->processQueriedDocuments();
  // Six documents are queried but a batch holds five, so f is left out. With nothing cached there
  // are no versions to compare, which is why the listener hears neither a new version nor an end.
  EXPECT_EQ(store_->loads, std::vector<std::string>{"documents:a,b,c,d,e"});
  EXPECT_EQ(codesOf(store_->tempDocuments()), "a,b,c,d,e");
  EXPECT_EQ(listener_->heard, "");
  EXPECT_EQ(store_->lastUpdateTime(), env_.wallNow());
  // The time is also written to the user defaults, from which a store built later takes it up
  // again.
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey("DocumentsLastUpdateTime"), ZuValue(env_.wallNow()));
}

TEST_F(ZuDocumentManagerTest, QueriedDocumentsAreComparedFiveAtATime) {
  auto acme = std::make_shared<Store>(nullptr, nullptr, "Acme");
  acme->registerUpdateHandler(listener_);
  ZuFiles queried("DocumentsQueriedDocuments", 1);
  for (int i = 10; i < 22; ++i) {
    const std::string code = "q" + std::to_string(i);
    queried.archiveObjectToFile(makeDocument({}, code, "", 3), code);
    // Numbering from 10 keeps the codes at two digits, so the order of the file names equals the
    // order of the numbers and q17 is sure to fall into the second batch of five.
    acme->setDocumentFolderId(makeDocument("{D" + std::to_string(i) + "}", code, "", i == 17 ? 2 : 3), "");
  }
  // The second batch holds an older copy: it is loaded, and the first batch
  // is gone.
  acme->processQueriedDocuments();
  // The batch q10 to q14 is current and its files are removed. In q15 to q19 the cached q17 has
  // version 2 against the queried 3, so it alone is requested and the pass stops. The second batch
  // stays in place, which leaves 12 - 5 = 7 files to compare again after the load.
  EXPECT_EQ(acme->loads, std::vector<std::string>{"documents:q17"});
  EXPECT_EQ(listener_->heard, "new:q17 ");
  EXPECT_EQ(queried.contentsOfFolder()->size(), 7u);
  EXPECT_FALSE(acme->documentsLoaded());

  // Loaded: everything is current, three passes end the synchronisation once.
  acme->setDocumentFolderId(makeDocument("{D17}", "q17", "", 3), "");
  listener_->heard.clear();
  acme->loads.clear();
  acme->processQueriedDocuments();
  EXPECT_TRUE(acme->loads.empty());
  // The end is announced once although several batches were compared. Now q15 to q19 are removed
  // too, which leaves q20 and q21.
  EXPECT_EQ(listener_->heard, "ready finished organisation:Acme ");
  EXPECT_TRUE(acme->documentsLoaded());
  EXPECT_FALSE(acme->documentsLoading());
  EXPECT_EQ(queried.contentsOfFolder()->size(), 2u);  // the last batch stays
}

TEST_F(ZuDocumentManagerTest, AnUnreadableQueriedFileCannotHoldTheComparisonForEver) {
  store_->registerUpdateHandler(listener_);
  // Gives the cache one document; with an empty cache the queried files would be loaded without
  // any comparison, and the damaged file would not be met on this path.
  store_->setDocumentFolderId(makeDocument("{D1}", "a", ""), "");
  ZuFiles queried("DocumentsQueriedDocuments", 1);
  queried.archiveObjectToFile(makeDocument({}, "a", ""), "a");
  writeBytes(queried.fullPathForFile("b"), "damaged");
  // These files hold document a under other names, and a is cached in the same version, so every
  // readable file of the batch counts as current and only "b" could hold things up.
  for (const char* name : {"c", "d", "e"}) queried.archiveObjectToFile(makeDocument({}, "a", ""), name);
  queried.archiveObjectToFile(makeDocument({}, "a", ""), "f");
  store_->processQueriedDocuments();
  EXPECT_EQ(listener_->heard, "ready finished organisation: ");
  // The whole first batch, a to e, is removed, the unreadable file included. What remains is the
  // last batch, which stays as it does after any finished comparison.
  EXPECT_EQ(queried.contentsOfFolder(), Ids{"f"});
}

TEST_F(ZuDocumentManagerTest, OrganisationCodeAndTimesSurviveOnlyAsTheyShould) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObjectForKey(env_.wallNow(), "DocumentsLastUpdateTime");
  defaults->setObjectForKey("{ADS}", "AdvertisementsFolderId");
  // A second store is needed because the defaults are read on construction, and the fixture's
  // store was built before they were set.
  auto store = std::make_shared<Store>(nullptr, nullptr, "");
  EXPECT_EQ(store->lastUpdateTime(), env_.wallNow());
  EXPECT_EQ(store->advertisementsFolderId(), "{ADS}");
  store->setOrganisationCode("Acme");
  EXPECT_EQ(store->organisationCode(), "Acme");
  // The update time belongs to the previous organisation's documents, so changing the organisation
  // clears it.
  EXPECT_FALSE(store->lastUpdateTime());
  store->setAdvertisementFolderId("{ADS2}");
  EXPECT_EQ(defaults->stringForKey("AdvertisementsFolderId"), "{ADS2}");
}

TEST_F(ZuDocumentManagerTest, PersistedDocumentConfigValues) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBoolForKey(true, "ZuUseHTTPS");
  struct Case {
    std::optional<std::string> code;
    std::optional<std::string> value;
  };
  // Rows run in order on one store. An empty or absent value leaves the earlier one standing, an
  // empty or absent code is ignored, and a second value for Role replaces the first. The last two
  // codes do not make it into the collected values at all.
  const Case writes[] = {
      {"Tour", "A"}, {"Tour", ""},        {"Tour", std::nullopt},
      {"", "x"},     {std::nullopt, "x"}, {"Role", "B"},
      {"Role", "C"}, {"ZuUseHTTPS", "0"}, {"PersistedDocumentConfigValueKeys", "x"},
  };
  for (const Case& row : writes) store_->setPersistedDocumentConfigValueWithCodeValue(row.code, row.value);
  EXPECT_EQ(store_->getPersistedDocumentConfigValueWithCode("Tour"), "A");  // "" cannot clear it
  EXPECT_EQ(store_->getPersistedDocumentConfigValueWithCode("Role"), "C");
  EXPECT_EQ(store_->getPersistedDocumentConfigValueWithCode("Never"), "");
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));  // another owner's entry is left alone
  EXPECT_EQ(store_->getPersistedDocumentConfigValues(),
            (std::map<std::string, std::string>{{"Role", "C"}, {"Tour", "A"}}));
  // A listed code whose value went missing reads as "".
  defaults->removeObjectForKey("Role");
  // The list of codes is kept apart from the values, so removing a value behind the store's back
  // leaves its code listed, and at() still finds an entry.
  EXPECT_EQ(store_->getPersistedDocumentConfigValues().at("Role"), "");
}

TEST_F(ZuDocumentManagerTest, TheUserDefaultsDocumentRoundTrip) {
  EXPECT_FALSE(ZuDocumentManager::getUserDefaultsDocument());
  ZuDocumentManager::setUserDefaultsDocument(makeDocument("{D1}", "UserDefaults", "{ROOT}"));
  auto back = ZuDocumentManager::getUserDefaultsDocument();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->documentCode(), "UserDefaults");
  EXPECT_EQ(back->folderDocumentId(), "{D1}");
  EXPECT_TRUE(std::filesystem::exists(documentManagerCaches() + "/ZuFilesUserDefaults/ZuDocumentUserDefaults"));

  // The length is given because a string built from the literal alone would end at the first zero
  // byte: 8 characters and 3 zeros make 11.
  writeBytes(documentManagerCaches() + "/ZuFilesUserDefaults/ZuDocumentUserDefaults", std::string("bplist00\0\0\0", 11));
  EXPECT_FALSE(ZuDocumentManager::getUserDefaultsDocument());
  ZuDocumentManager::setUserDefaultsDocument(makeDocument("{D2}", "UserDefaults", "{ROOT}"));
  EXPECT_EQ(ZuDocumentManager::getUserDefaultsDocument()->folderDocumentId(), "{D2}");
  // Setting a null document removes the stored one, so that reading gives none again.
  ZuDocumentManager::setUserDefaultsDocument(nullptr);
  EXPECT_FALSE(ZuDocumentManager::getUserDefaultsDocument());
}

}  // namespace

namespace {

// Like codesOf, but for plain ids; the order is kept so that the sorting is checked as well.
std::string namesOf(const Ids& ids) {
  std::string names;
  for (const auto& id : ids) names += (names.empty() ? "" : ",") + id;
  return names;
}

TEST_F(ZuDocumentManagerTest, InboxEntriesAreFiledPerDocumentAndRecord) {
  auto plain = makeDocument("{A1}", "Plain", "{F1}");
  auto record = makeDocument("{A1}", "Record", "{F1}");
  // The object id sets the two documents with id "{A1}" apart: this one is filed as "{A1}.{B2}",
  // so it does not overwrite the plain entry.
  record->setFolderDocumentObjectId("{B2}");
  auto other = makeDocument("{A10}", "Other", "{F1}");
  auto lookalike = makeDocument("{A1}x", "Lookalike", "{F1}");
  for (const auto& document : {plain, record, other, lookalike}) store_->addToInboxWithDocument(document);
  // The entries sort as text, and '0' comes before the closing brace, which puts "{A10}" ahead of
  // "{A1}".
  EXPECT_EQ(namesOf(store_->getInboxFolderDocumentIds()), "{A10},{A1},{A1}.{B2},{A1}x");
  EXPECT_EQ(ZuDocumentManager::getInboxUnreadCount(), 4u);
  store_->didReadInboxDocument(plain);
  writeBytes(documentManagerCaches() + "/InboxDocuments/{damaged}", "bplist00");
  // Reading the plain entry brings the count from 4 to 3, and the unreadable file brings it back
  // to 4. That file is counted but cannot be listed, so the list below has no document for it.
  EXPECT_EQ(ZuDocumentManager::getInboxUnreadCount(), 4u) << "one read, one unreadable counted unread";
  EXPECT_EQ(codesOf(store_->getInboxDocuments()), "Other,Plain,Record,Lookalike");

  store_->removeFromInboxWithFolderDocumentIdFolderDocumentObjectId("{A1}", "{B2}");
  EXPECT_EQ(namesOf(store_->getInboxFolderDocumentIds()), "{A10},{A1},{A1}x,{damaged}") << "only the record's entry";
  // The record's entry is put back so that the removal by id alone has both the document and one
  // of its records to take away.
  store_->addToInboxWithDocument(record);
  store_->removeFromInboxWithFolderDocumentId("{A1}");
  EXPECT_EQ(namesOf(store_->getInboxFolderDocumentIds()), "{A10},{A1}x,{damaged}")
      << "the document with its records, not another id that begins the same";
}

TEST_F(ZuDocumentManagerTest, DraftsListDocumentsAndKeepAnswersPerRecord) {
  store_->setFolderDocument(makeDocument("{A1}", "Kept", "{F1}"));
  store_->addToDraftsWithFolderDocumentId("{A1}");
  store_->addToDraftsWithFolderDocumentId("{Z9}");
  EXPECT_EQ(namesOf(store_->getDraftFolderDocumentIds()), "{A1},{Z9}");
  EXPECT_EQ(codesOf(store_->getDraftDocuments()), "Kept") << "ids the store does not hold are left out";

  auto plain = ZuDocumentManager::getDraftAnswerStoreForFolderDocument("{A1}");
  // The answer folder is named from the document id, joined with the record id where there is one,
  // with the braces dropped. The two stores can therefore each hold a file called "Name".
  auto record = ZuDocumentManager::getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId("{A1}", "{B2}");
  EXPECT_EQ(plain.rootFolderName(), "A1_Draft_Answers");
  EXPECT_EQ(record.rootFolderName(), "A1.B2_Draft_Answers");
  plain.archiveObjectToFile(std::string("a"), "Name");
  record.archiveObjectToFile(std::string("b"), "Name");
  store_->removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId("{A1}", "{B2}");
  // The draft was added under "{A1}" alone, yet removing it with a record id takes "{A1}" off the
  // list. The record id decides only which answers are deleted with it.
  EXPECT_EQ(namesOf(store_->getDraftFolderDocumentIds()), "{Z9}");
  EXPECT_TRUE(plain.hasFile("Name")) << "only that record's answers";
  EXPECT_FALSE(record.hasFile("Name"));
}

}  // namespace
