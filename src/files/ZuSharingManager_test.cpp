// The sharing store against the demo organisation on loopback: the real
// generated messages and downloads over libcurl, replies on the test's main
// loop.
#include "files/ZuSharingManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/MapProfileModule.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuOversizedDownloads.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// Passing this id asks for the outing record's own share, whose root differs from the one an empty
// id gives.
const char* const kOutingShare = "{00000000-0000-0000-0012-000000000001}";

std::string cachesPath() { return NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory); }

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a check for
// its opening words fails instead of crashing.
std::string sharingContentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// "type:name" of each item.
std::string namesOf(const ZuSharingManager::Items& items) {
  // The items keep their order, so comparing the text also checks the sorting: a folder Plans and
  // then a file Handbook.txt give "0:Plans 1:Handbook.txt". An empty list gives an empty string.
  std::string listed;
  for (const auto& item : items) {
    listed += (listed.empty() ? "" : " ") + std::to_string(item->itemType()) + ":" + item->itemName();
  }
  return listed;
}

// Builds an item in memory only: the store does not know it until a test passes it to the update
// method. The update time matters because its seconds become part of the local file name.
std::shared_ptr<ZuSharingItem> fileNamed(const std::string& name, std::int64_t updateSeconds = 1767693600) {
  return ZuSharingItem::sharingItemWithItemCreateTimeItemExtensionItemNameItemSizeItemTypeItemUpdateTime(
      {}, "txt", name, 10, ZuSharingItem::kFile,
      std::chrono::system_clock::time_point(std::chrono::seconds(updateSeconds)));
}

class ZuSharingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to run before its address can be written into the bundle as the default
    // server.
    ASSERT_NE(demo_.start(), 0);
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    for (const char* key :
         {"ItemNotAFile", "InvalidDownloadUrl", "InvalidDownloadData", "FileSavingFailed", "DownloadTooLarge"}) {
      // Each text names its own key, so a test can tell from the reason alone which failure was
      // reported.
      bundle_.setLocalizedString(key, std::string("text of ") + key, "en");
    }
  }

  // Logs on and waits for the anonymous state before creating the manager, then runs the loop
  // until idle so that a test begins with no work pending. Tests call it themselves, which lets
  // the expiry test check the static duration rules first.
  void start() {
    library_ = MapDemoLibrary::on(demo_.server().address());
    library_->logonAnonymous();
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; }));
    sharing_ = std::make_shared<ZuSharingManager>(library_);
    env_.runUntilIdle();
  }

  // The items, or "Name: reason" of the failure.
  std::string query(const std::string& path, const std::string& recordId = "", std::int64_t max = -1) {
    // Stays empty until the callback runs, and that ends the wait. A failure is written with ": "
    // after its name, while a listing has a colon without a space, so a test can tell the two
    // apart by searching for ": ". The default max of -1 asks for the whole list.
    std::optional<std::string> heard;
    sharing_->querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
        path, recordId, 0, max, [&](const auto& items, const auto& error) {
          heard = error ? error->name() + ": " + error->reason() : namesOf(*items);
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // "ok" or the failure's reason.
  std::string download(const std::shared_ptr<ZuSharingItem>& item, const std::string& path,
                       const std::string& recordId = "") {
    // Starts the download and waits for its one answer. A failure must come with an error, since
    // its reason is read without a check.
    std::optional<std::string> heard;
    int calls = 0;
    sharing_->downloadFileForSharingItemWithItemPathFolderDocumentObjectIdOnDownloadedFile(
        item, path, recordId, [&](bool downloaded, const auto& error) {
          ++calls;
          heard = downloaded ? "ok" : error->reason();
        });
    // Even a refusal that needs no request, such as that of a folder, has to arrive later from the
    // loop, so a caller can finish its own set-up before the callback runs.
    EXPECT_FALSE(heard) << "never during the call";
    env_.runUntil([&] { return heard.has_value(); });
    // Running on until idle gives a wrongly repeated callback the chance to arrive before the
    // calls are counted.
    env_.runUntilIdle();
    EXPECT_EQ(calls, 1);
    return heard.value_or("no answer");
  }

  // Members are destroyed in reverse order: the manager and the library go first, then the server,
  // the bundle and the home, and the task environment last. Keep this order when adding a member.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuSharingManager> sharing_;
};

TEST_F(ZuSharingManagerTest, FolderKeysAndDownloadAddresses) {
  start();
  // A backslash becomes an underscore, and a record id goes in front without its braces, joined by
  // one more underscore: "{R1}" and "\Plans\Old" give "R1" + "_" + "_Plans_Old". Without a record
  // the root is just "_".
  EXPECT_EQ(ZuSharingManager::getFolderKeyWithItemPathFolderDocumentObjectId("\\", std::nullopt), "_");
  EXPECT_EQ(ZuSharingManager::getFolderKeyWithItemPathFolderDocumentObjectId("\\Plans\\Old", "{R1}"), "R1__Plans_Old");
  // Both paths give the same key, because an underscore in a name is not escaped. A key can
  // therefore not be turned back into its path.
  EXPECT_EQ(ZuSharingManager::getFolderKeyWithItemPathFolderDocumentObjectId("\\A_B", ""),
            ZuSharingManager::getFolderKeyWithItemPathFolderDocumentObjectId("\\A\\B", ""));
  ASSERT_TRUE(sharing_->getFileDirectoryWithItemPathFolderDocumentObjectId("\\", std::nullopt));
  EXPECT_EQ(sharing_->getFileDirectoryWithItemPathFolderDocumentObjectId("\\", std::nullopt)->rootFolderPath(),
            cachesPath() + "/ZuFilesSharing_");
  // A slash, a NUL byte and an empty path are refused, so none of them yields a directory. The
  // explicit length of 4 keeps the NUL and the "b" after it; without it the string would end at
  // "\a" and be an ordinary path.
  for (const std::string& refused : {std::string("\\a/b"), std::string("\\a\0b", 4), std::string()}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(sharing_->getFileDirectoryWithItemPathFolderDocumentObjectId(refused, std::nullopt));
  }
  // A name that holds a slash or is ".." has no local file name. Others get the update time in
  // seconds in front, so a newer version of the same file is stored under another name.
  EXPECT_FALSE(fileNamed("a/b.txt")->localFileName());
  EXPECT_FALSE(fileNamed("..")->localFileName());
  EXPECT_EQ(fileNamed("plan.pdf")->localFileName(), "1767693600_plan.pdf");

  const std::string service = "/scripts/kawebconnector.dll/~services/Documents?ApplicationCode=";
  // The path and the name are joined by a backslash, so the root "\" gives two of them (%5C%5C)
  // and "\Plans" gives one between folder and file. A record id loses its braces, and an empty one
  // leaves its parameter out. A space must become %20 and a plus %2B, as a bare plus could be read
  // as a space.
  struct Case {
    const char* name;
    const char* path;
    const char* recordId;
    const char* itemPathAndAfter;
  } cases[] = {
      {"plan.pdf", "\\", "", "&ItemPath=%5C%5Cplan.pdf&exception-mode=http"},
      {"plan.pdf", "\\Plans", "{R1}", "&ItemPath=%5CPlans%5Cplan.pdf&exception-mode=http&FolderDocumentObjectId=R1"},
      {"50% & more+.pdf", "\\", "", "&ItemPath=%5C%5C50%25%20%26%20more%2B.pdf&exception-mode=http"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string url =
        sharing_->getDownloadURLForSharingItemWithItemPathFolderDocumentObjectId(*fileNamed(c.name), c.path, c.recordId);
    // The start of the address is matched at position 0, the rest anywhere after it, so the value
    // of ApplicationCode between them is left open.
    EXPECT_EQ(url.rfind("http://" + demo_.server().address() + service, 0), 0u) << url;
    EXPECT_NE(url.find(c.itemPathAndAfter), std::string::npos) << url;
  }
}

TEST_F(ZuSharingManagerTest, QueriesKeepEachPathsItemsAndAnswerOfflineWithThem) {
  start();
  // An empty path asks for the root, and its items are then found in the store under "\". The
  // answer lists the folder first, while the store sorts by name alone, which puts Handbook.txt
  // before Plans.
  EXPECT_EQ(query(""), "0:Plans 1:Handbook.txt 1:Price list.txt");
  EXPECT_EQ(namesOf(sharing_->getSharingItemsWithItemPathFolderDocumentObjectId("\\", "")),
            "1:Handbook.txt 0:Plans 1:Price list.txt")
      << "the stored items by name";
  EXPECT_EQ(namesOf(sharing_->getSharingItemsWithItemPathFolderDocumentObjectIdSearchValue("\\", "", "list")),
            "1:Price list.txt");
  EXPECT_EQ(query("\\", kOutingShare), "0:Photos 1:Programme.txt");
  EXPECT_EQ(namesOf(sharing_->getSharingItemsWithItemPathFolderDocumentObjectId("\\", kOutingShare)),
            "0:Photos 1:Programme.txt")
      << "a record's share keeps its own folder";

  // A stale record goes with a whole list, stays with a page; a stored
  // failure reason carries over.
  auto stale = fileNamed("Gone.txt");
  // Puts a record into the store that the server does not have, as if the file had since been
  // removed there.
  sharing_->updateSharingItemWithItemPathFolderDocumentObjectIdSharingItem("\\", "", stale);
  auto failed = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Handbook.txt");
  ASSERT_TRUE(failed);
  failed->setItemDownloadFailedReason("It broke");
  sharing_->updateSharingItemWithItemPathFolderDocumentObjectIdSharingItem("\\", "", failed);
  // A page of two rows cannot show whether a file missing from it is gone or merely further down,
  // so Gone.txt has to survive. Only the whole list below is proof enough to drop it.
  EXPECT_EQ(query("\\", "", 2), "0:Plans 1:Handbook.txt");
  EXPECT_TRUE(sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Gone.txt"));
  EXPECT_EQ(query("\\"), "0:Plans 1:Handbook.txt 1:Price list.txt");
  EXPECT_FALSE(sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Gone.txt"));
  EXPECT_EQ(sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Handbook.txt")
                ->itemDownloadFailedReason(),
            "It broke");

  // Two failures are queued, one for each query that follows. The first falls back on the store,
  // which the order by name gives away; the second asks for a path with nothing stored, so the
  // failure itself has to reach the caller.
  demo_.failNext("QueryItems", 2, ZuDevServer::Response::httpStatus(503, "busy"));
  EXPECT_EQ(query("\\"), "1:Handbook.txt 0:Plans 1:Price list.txt") << "offline: the stored items, no failure";
  EXPECT_NE(query("\\Nothing stored").find(": "), std::string::npos) << "a failure, not an empty share";
}

TEST_F(ZuSharingManagerTest, DownloadsWriteAVersionedCopyOnlyFromAnAnswer) {
  start();
  // The query fills the store from which the items below are read, so it has to come first.
  ASSERT_EQ(query("\\"), "0:Plans 1:Handbook.txt 1:Price list.txt");
  auto handbook = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Handbook.txt");
  ASSERT_TRUE(handbook);
  // True as long as no local copy exists. The download changes the answer on this same item,
  // without a new query.
  EXPECT_TRUE(handbook->hasDownloadAvailable());
  EXPECT_EQ(download(handbook, "\\"), "ok");
  EXPECT_FALSE(handbook->hasDownloadAvailable());
  EXPECT_EQ(sharingContentsOf(handbook->getLocalFilePath()).rfind("Staff handbook", 0), 0u);
  EXPECT_FALSE(handbook->hasUpdateAvailable());

  auto plans = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Plans");
  EXPECT_EQ(download(plans, "\\"), "text of ItemNotAFile");
  auto unknown = fileNamed("Unknown.txt");
  EXPECT_EQ(download(unknown, "\\"), "text of InvalidDownloadData") << "a 404 stores nothing";
  EXPECT_TRUE(unknown->hasDownloadAvailable());
  // The failure carries a body on purpose: the status alone must keep it from being saved as the
  // file.
  demo_.failNext("Documents", 1, ZuDevServer::Response::httpStatus(500, "a body of a failure"));
  auto price = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Price list.txt");
  EXPECT_EQ(download(price, "\\"), "text of InvalidDownloadData") << "only a 2xx body is a file";
  EXPECT_TRUE(price->hasDownloadAvailable());
  // A sign-in page a proxy answers with status 200, within the listed size.
  demo_.failNext("Documents", 1, ZuDevServer::Response::reply("<!DOCTYPE html><p>Sign in</p>", false));
  EXPECT_EQ(download(price, "\\"), "text of InvalidDownloadData") << "a web page is no copy of a text";
  EXPECT_TRUE(price->hasDownloadAvailable());
  // The name holds a slash, so the item has no local file name and the download ends as a failure
  // to save.
  EXPECT_EQ(download(fileNamed("../Handbook.txt"), "\\"), "text of FileSavingFailed");
}

TEST_F(ZuSharingManagerTest, ADownloadPastTheItemsAnnouncedSizeIsRefusedAndLeavesNothing) {
  start();
  ASSERT_EQ(query("\\"), "0:Plans 1:Handbook.txt 1:Price list.txt");
  auto handbook = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Handbook.txt");
  ASSERT_TRUE(handbook);
  // The announced size is the limit under test, so it has to be a real one.
  ASSERT_GT(handbook->itemSize(), 0);
  // One byte more than announced, the smallest body that must be refused.
  demo_.failNext("Documents", 1,
                 ZuDevServer::Response::reply(std::string(static_cast<std::size_t>(handbook->itemSize()) + 1, 'x'), false));
  EXPECT_EQ(download(handbook, "\\"), "text of DownloadTooLarge");
  EXPECT_TRUE(handbook->hasDownloadAvailable());
  // The item gives the path its copy would have even though no copy exists. Its folder must be
  // empty, so that neither a partial nor a temporary file remains.
  const auto folder = std::filesystem::path(handbook->getLocalFilePath()).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) ADD_FAILURE() << "left behind: " << entry.path();
  // No failure is queued any more, so a real request would succeed here. The same refusal shows
  // that the answer comes from the remembered one.
  EXPECT_EQ(download(handbook, "\\"), "text of DownloadTooLarge") << "refused for its size: not asked again in the run";
  // In a new run it is asked again.
  ZuEnvironment::current()->slot<ZuOversizedDownloads>().set(nullptr);
  // With the remembered refusals cleared, the real file goes through.
  EXPECT_EQ(download(handbook, "\\"), "ok") << "the file as announced is kept";
}

TEST_F(ZuSharingManagerTest, ADownloadAllRunFetchesEachMissingFileInTurnAndRecordsTheOutcome) {
  start();
  ASSERT_EQ(query("\\"), "0:Plans 1:Handbook.txt 1:Price list.txt");
  EXPECT_TRUE(sharing_->hasDownloadsAvailableWithItemPathFolderDocumentObjectId("\\", ""));
  // Hits the first download request only, which belongs to Handbook.txt because the run takes the
  // files one after the other.
  demo_.failNext("Documents", 1, ZuDevServer::Response::httpStatus(404, "gone"));
  std::vector<std::string> updates;
  std::optional<std::string> done;
  auto run = [&] {
    // The three runs share these variables, and a leftover "done" would end the wait at once.
    updates.clear();
    done.reset();
    sharing_->downloadAllFilesWithItemPathFolderDocumentObjectIdOnDownloadedAllFilesOnDownloadStateUpdate(
        "\\", "", [&](const auto& error) { done = error ? error->reason() : "done"; },
        [&](std::int64_t index, const auto& item, std::int32_t state, const auto& error) {
          // Written as index:name:state, with the reason after it on a failure. In the runs below
          // state 1 comes at the start of a file, 2 when it failed and 3 when it succeeded.
          updates.push_back(std::to_string(index) + ":" + item->itemName() + ":" + std::to_string(state) +
                            (error ? " " + error->reason() : ""));
        });
    env_.runUntil([&] { return done.has_value(); });
  };
  run();
  // One failed file neither stops the run nor makes it fail as a whole: the next file is still
  // fetched and the closing callback has no error.
  EXPECT_EQ(done, "done");
  // The index starts at 1 and counts the files to fetch, so the folder Plans has no number.
  EXPECT_EQ(updates, (std::vector<std::string>{"1:Handbook.txt:1", "1:Handbook.txt:2 text of InvalidDownloadData",
                                      "2:Price list.txt:1", "2:Price list.txt:3"}));
  // Read again from the store, because that is where the run records its outcome. The download
  // time is set after a failed attempt too.
  auto handbook = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Handbook.txt");
  EXPECT_EQ(handbook->itemDownloadFailedReason(), "text of InvalidDownloadData");
  EXPECT_TRUE(handbook->itemDownloadTime());
  EXPECT_TRUE(sharing_->hasDownloadsAvailableWithItemPathFolderDocumentObjectId("\\", ""));

  run();
  // Price list.txt already has its copy, so only Handbook.txt is left and the index starts at 1
  // again.
  EXPECT_EQ(updates, (std::vector<std::string>{"1:Handbook.txt:1", "1:Handbook.txt:3"}));
  handbook = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", "", "Handbook.txt");
  EXPECT_EQ(handbook->itemDownloadFailedReason(), std::nullopt) << "a success clears the reason";
  EXPECT_FALSE(sharing_->hasDownloadsAvailableWithItemPathFolderDocumentObjectId("\\", ""));

  run();
  // Without files to fetch there are no updates, but the closing callback still comes, so a
  // waiting caller is released.
  EXPECT_TRUE(updates.empty()) << "nothing left to download";
  EXPECT_EQ(done, "done");
}

TEST_F(ZuSharingManagerTest, TheExpiryPassDeletesCopiesOlderThanTheProfilesDuration) {
  // Without the function the duration is a day, 1440 minutes. A value is read as its leading
  // number: " 30 minutes" gives 30, and "soon", which has none, gives 0 and not the default. With
  // state 1 the function does not count, so its "90" is passed over for 1440.
  struct Case {
    const char* value;  // none: no such function
    std::int32_t state;
    std::int64_t minutes;
  } cases[] = {{nullptr, 0, 1440}, {"soon", 0, 0}, {"90", 0, 90}, {" 30 minutes", 0, 30}, {"90", 1, 1440}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "no function");
    std::vector<std::shared_ptr<MapProfileFunction>> functions;
    if (c.value) {
      functions.push_back(std::make_shared<MapProfileFunction>(
          "MaximumCacheDuration", c.state,
          std::vector{std::make_shared<MapProfileProperty>("MaximumCacheDuration", c.value)}));
    }
    EXPECT_EQ(ZuSharingManager::maximumCacheDurationOfDeviceModule(
                  std::make_shared<MapProfileModule>("Device", 0, std::move(functions))),
              c.minutes);
  }
  EXPECT_EQ(ZuSharingManager::maximumCacheDurationOfDeviceModule(nullptr), 1440);

  start();
  ASSERT_EQ(sharing_->getMaximumCacheDuration(), 1440) << "the demo's profile gives none";

  // A day: a copy downloaded a day and a minute ago goes, one of a day less a minute stays,
  // one without a download time stays; a record's share is visited too.
  ASSERT_EQ(query("\\"), "0:Plans 1:Handbook.txt 1:Price list.txt");
  ASSERT_EQ(query("\\", kOutingShare), "0:Photos 1:Programme.txt");
  // Ages are counted back from the environment's clock, so the minute on either side of the limit
  // does not depend on how long the test takes.
  const auto now = env_.wallNow();
  // The limit is 1440 minutes, so the ages of 1441 and 1439 sit just on either side of it. A copy
  // without an age keeps its item as the download left it, with no download time.
  struct Copy {
    const char* recordId;
    const char* name;
    std::optional<std::chrono::minutes> age;
    bool stays;
  } copies[] = {{"", "Handbook.txt", std::chrono::minutes(1441), false},
                {"", "Price list.txt", std::nullopt, true},
                {kOutingShare, "Programme.txt", std::chrono::minutes(1439), true}};
  for (const Copy& copy : copies) {
    auto item = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", copy.recordId, copy.name);
    ASSERT_TRUE(item);
    ASSERT_EQ(download(item, "\\", copy.recordId), "ok");
    if (copy.age) item->setItemDownloadTime(now - *copy.age);
    // The time was changed on the item in hand only; this writes it to the store, from which the
    // item is read again after the pass.
    sharing_->updateSharingItemWithItemPathFolderDocumentObjectIdSharingItem("\\", copy.recordId, item);
  }
  ASSERT_EQ(query("\\"), "0:Plans 1:Handbook.txt 1:Price list.txt") << "a query keeps the copy's download time";
  sharing_->removeCachedItems();
  env_.runUntilIdle();
  for (const Copy& copy : copies) {
    SCOPED_TRACE(copy.name);
    auto item = sharing_->getSharingItemWithItemPathFolderDocumentObjectIdItemName("\\", copy.recordId, copy.name);
    // A deleted copy makes the download available again, so this is the opposite of staying.
    EXPECT_EQ(item->hasDownloadAvailable(), !copy.stays);
    // The download time goes together with the copy. Price list.txt stays but never had one, so
    // only Programme.txt still has a time.
    EXPECT_EQ(item->itemDownloadTime().has_value(), copy.stays && copy.age.has_value());
  }
}

}  // namespace
