// The file store against the demo organisation on loopback: the real
// generated messages and downloads over libcurl, replies on the test's main
// loop.
#include "files/ZuFileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "platform/foundation/ZuOversizedDownloads.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuHeldBackgroundQueue.h"
#include "testing/ZuHostileIds.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// The demo organisation's folder and the one file it lists. The tests expect this file as
// "report.txt" in version 3 and with exactly the body below, 43 bytes with its line end, and the
// size limits further down are set around that 43.
const char* const kReports = "{00000000-0000-0000-0007-000000000010}";
const char* const kReport = "{00000000-0000-0000-0007-000000000001}";
const char* const kReportBody = "Quarterly report of the demo organisation.\n";

std::string documentsPath() { return NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory); }

// Reads the bytes unchanged. A file that cannot be opened gives "", so a missing copy fails a
// comparison with the expected body instead of stopping the test.
std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// "code:type" of each entry.
std::string entriesOf(const ZuFolder& folder) {
  std::string listed;
  for (const auto& entry : folder.folderFiles()) {
    // The space goes in front of each entry but the first, so two entries read "A:0 B:2" with
    // nothing trailing, and a folder without entries gives "".
    listed += (listed.empty() ? "" : " ") + entry->fileCode() + ":" + std::to_string(entry->fileType());
  }
  return listed;
}

// The entries, settings and loaded mark of a record.
std::string wholeOf(const std::shared_ptr<ZuFolder>& folder) {
  // A missing record gets a word of its own, since a record with no entries still yields its "
  // format=" part.
  if (!folder) return "none";
  return entriesOf(*folder) + " format=" + std::to_string(folder->folderTypeListImageFormat()) +
         (folder->folderTypePreloadDocuments() ? " preload" : "") + (folder->folderLoaded() ? " loaded" : "");
}

// A folder record as written before the entries were kept as an archive of
// their own: a list of objects under "folderFiles".
class ListFolderRecord : public NSCoding {
 public:
  // Holds the entries until they are encoded; only encoding is needed, because the record is read
  // back as a ZuFolder.
  explicit ListFolderRecord(ZuFolder::Files files) : files_(std::move(files)) {}
  void encodeWithCoder(NSKeyedArchiver& coder) const override {
    // The plain folder id, without the organisation code. The code is only part of the key the
    // record is filed under.
    coder.encodeObjectForKey(std::string(kReports), "folderId");
    coder.encodeInt32ForKey(2, "folderTypeListImageFormat");
    coder.encodeObjectForKey(files_, "folderFiles");
    coder.encodeBoolForKey(false, "folderLoaded");
    coder.encodeBoolForKey(true, "folderTypePreloadDocuments");
  }
  // The archive carries this name for the object, so the store reads it back as one of its own
  // folder records although another class wrote it.
  std::string className() const override { return "ZuFolder"; }

 private:
  ZuFolder::Files files_;
};

// Runs `body` with a fault at each of the first `changes` changes in
// `scope`: a stop there, then a full disk there, each under a trace.
void forEachFault(std::int64_t changes, const ZuFileFaults::Scope& scope,
                  const std::function<void(const std::shared_ptr<ZuFileFaults>&)>& body) {
  // Counts from 1, as 0 stands for no fault here. With 3 changes the body runs six times: stop and
  // full disk at change 1, then at 2, then at 3. Each run gets a new fault object, so its count of
  // changes starts afresh.
  for (std::int64_t k = 1; k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE((fault == ZuFileFaults::Fault::kStop ? "stopped at change " : "full at change ") +
                   std::to_string(k));
      body(std::make_shared<ZuFileFaults>(k, fault, scope));
    }
  }
}

// Writes down what the store tells its handlers, so a test can check how often and with what they
// were called.
class RecordingFileHandler : public ZuFileUpdateHandler {
 public:
  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder) override {
    // "none" keeps a call without a folder apart from one for the root, whose id is the empty
    // string.
    heard.push_back(folder ? folder->folderId() : "none");
  }
  void onReadFile() override { ++reads; }
  std::vector<std::string> heard;
  int reads = 0;
};

class ZuFileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to be up first, because its address goes into the settings and the library
    // below. A fatal failure here keeps the test body from running.
    ASSERT_NE(demo_.start(), 0);
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    // The text a failed download must report. The tests compare failure reasons with it word for
    // word.
    bundle_.setLocalizedString("DownloadingDocumentFailed", "The file could not be downloaded.", "en");
    library_ = MapDemoLibrary::on(demo_.server().address());
    library_->logonAnonymous();
    // The anonymous logon is waited for, so that no test sends its first request while the library
    // is still logging on.
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; }));
    // Starts without an organisation code. In this state the root folder has no usable key and is
    // not kept, so tests that need its record set "DEMO" first.
    files_ = std::make_shared<ZuFileManager>(library_, "");
  }

  // The record, or "Name: reason" of the failure.
  std::string query(const std::string& folderId, std::shared_ptr<ZuFolder>* folder = nullptr) {
    // Stays empty until the completion runs, which tells a query that was never answered from one
    // answered with an empty folder.
    std::optional<std::string> heard;
    files_->queryFilesWithFolderIdOnQueryFiles(folderId, [&](const auto& record, const auto& error) {
      // Relies on the completion's rule that a record is present whenever there is no failure.
      heard = error ? error->name() + ": " + error->reason() : entriesOf(*record);
      if (folder) *folder = record;
    });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // The copy's path, or the failure's reason.
  std::string load(const std::string& fileId) {
    std::optional<std::string> heard;
    int calls = 0;
    files_->loadFileWithFileIdOnLoadFile(fileId, [&](const auto& path, const auto& error) {
      ++calls;
      heard = path ? *path : error->reason();
    });
    env_.runUntil([&] { return heard.has_value(); });
    // The loop runs on after the first answer so that a second call of the completion would still
    // arrive and be counted by the check below.
    env_.runUntilIdle();
    EXPECT_EQ(calls, 1);
    return heard.value_or("no answer");
  }

  // The order of these members matters. They are destroyed from the last to the first, so the
  // store is released before the library, the library before the demo server, and the task
  // environment goes last.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuFileManager> files_;
};

TEST_F(ZuFileManagerTest, FolderKeysAndCopyPaths) {
  EXPECT_EQ(files_->getFolderKeyForFolderWithId("{F1}"), "{F1}");
  files_->setOrganisationCode("ABC");
  // The code is put in lower case for the key: "ABC" gives the suffix ".abc".
  EXPECT_EQ(files_->getFolderKeyForFolderWithId("{F1}"), "{F1}.abc");
  EXPECT_EQ(files_->getFilePathWithFileNameFileVersionNumber("report.pdf", 3), documentsPath() + "/3__report.pdf");
  // The last name is built with its length, 7, because a string made from the bare literal would
  // end at the zero byte and be the harmless "re".
  for (const std::string& refused :
       std::vector<std::string>{"", ".", "..", "../report.pdf", std::string("re\0port", 7)}) {
    SCOPED_TRACE("file name \"" + refused + "\"");
    EXPECT_EQ(files_->getFilePathWithFileNameFileVersionNumber(refused, 3), "");
    // A refused name can have no copy, so it reads as not downloaded. It has no older copy either,
    // so it offers no update.
    EXPECT_TRUE(files_->hasDownloadAvailableForFileWithFileNameFileVersionNumber(refused, 3));
    EXPECT_FALSE(files_->hasUpdateAvailableForFileWithFileNameFileVersionNumber(refused, 3));
    EXPECT_TRUE(files_->copiesOnDevice().hasDownloadAvailable(refused, 3));
    EXPECT_FALSE(files_->copiesOnDevice().hasUpdateAvailable(refused, 3));
  }
}

TEST_F(ZuFileManagerTest, AVersionWithoutItsCopyHasADownloadAndAnUpdateOverAnOlderCopy) {
  struct Case {
    // The one file in the documents directory, or "" for an empty directory.
    const char* onDisk;
    std::int64_t version;
    bool download;
    bool update;
  } cases[] = {
      {"1__report.pdf", 3, true, true},      {"3__report.pdf", 3, false, false}, {"", 3, true, false},
      {"1__report.pdf", -1, true, false},    {"4__report.pdf", 3, true, false},  {"01__report.pdf", 3, true, false},
      {"1__old report.pdf", 3, true, false}, {"1__report.pdf", 1, false, false}, {"1__x__report.pdf", 3, true, false},
  };
  // An update needs a copy of the same name with a lower version: 1 on disk against 3 gives both
  // answers, while 4 on disk against 3 gives a download only. "01" does not count as version 1,
  // and "1__x__report.pdf" is a copy of "x__report.pdf", not of "report.pdf".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("on disk \"") + c.onDisk + "\", version " + std::to_string(c.version));
    // Empties the directory, since a copy left from the row before would change this row's
    // answers.
    for (const auto& entry : std::filesystem::directory_iterator(documentsPath())) std::filesystem::remove_all(entry);
    // The stream is a temporary and is closed at the end of the statement, so the file is in place
    // before the store looks. The content plays no part in the answers.
    if (*c.onDisk) std::ofstream(documentsPath() + "/" + c.onDisk) << "x";
    EXPECT_EQ(files_->hasDownloadAvailableForFileWithFileNameFileVersionNumber("report.pdf", c.version), c.download);
    EXPECT_EQ(files_->hasUpdateAvailableForFileWithFileNameFileVersionNumber("report.pdf", c.version), c.update);
    // A screen's one listing answers alike.
    const auto copies = files_->copiesOnDevice();
    EXPECT_EQ(copies.hasDownloadAvailable("report.pdf", c.version), c.download);
    EXPECT_EQ(copies.hasUpdateAvailable("report.pdf", c.version), c.update);
  }
}

TEST_F(ZuFileManagerTest, QueriesKeepOneRecordPerFolderAndTellTheHandlers) {
  // With a code the root's key is usable, so its record is kept and can be read back below.
  files_->setOrganisationCode("DEMO");
  auto handler = std::make_shared<RecordingFileHandler>();
  files_->registerUpdateHandler(handler);
  files_->registerUpdateHandler(handler);
  EXPECT_THROW(
      {
        try {
          files_->registerUpdateHandler(nullptr);
        } catch (const ZuException& e) {
          EXPECT_EQ(e.name(), "ZuFileUpdateHandlerRequired");
          // Thrown on so that the surrounding check sees it. Swallowed here, it would count as no
          // exception at all.
          throw;
        }
      },
      ZuException);

  files_->queryFilesWithFolderId("");
  ASSERT_TRUE(env_.runUntil([&] { return !handler->heard.empty(); }));
  // Lets any further call arrive before the count is checked; stopping at the first would hide a
  // second one.
  env_.runUntilIdle();
  EXPECT_EQ(handler->heard, std::vector<std::string>{""}) << "told once, though registered twice";
  auto root = files_->getFolderWithId("");
  ASSERT_TRUE(root) << "stored before the handlers are told";
  EXPECT_TRUE(root->folderLoaded());
  EXPECT_EQ(root->folderHeaderDocumentCode(), "WELCOME");
  EXPECT_EQ(entriesOf(*root), std::string(kReports) + ":0 WELCOME:2");

  auto listed = files_->getFolderWithId(kReports);
  ASSERT_TRUE(listed) << "a sub-folder gets its record from its parent's reply";
  // The parent's reply gives a sub-folder its settings but not its entries. Only a query of the
  // sub-folder itself marks it loaded.
  EXPECT_FALSE(listed->folderLoaded());
  EXPECT_EQ(listed->folderTypeListImageFormat(), 2);
  EXPECT_TRUE(listed->folderTypePreloadDocuments());

  std::shared_ptr<ZuFolder> reports;
  EXPECT_EQ(query(kReports, &reports), std::string(kReport) + ":1");
  EXPECT_TRUE(reports->folderLoaded());
  EXPECT_EQ(reports->folderTypeListImageFormat(), 2) << "the parent's list settings stay";
  EXPECT_TRUE(reports->folderTypePreloadDocuments());
  // The one call is the root's from above. A query that has a completion answers there instead.
  EXPECT_EQ(handler->heard.size(), 1u) << "a query with a completion tells no handler";
  auto report = files_->getFileWithIdFolderId(kReport, kReports);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->fileName(), "report.txt");
  EXPECT_EQ(report->fileVersionNumber(), 3);
  EXPECT_EQ(report->fileLanguage(), ZuFile::kNoLanguage);

  EXPECT_EQ(query("{no such folder}"), "UnknownFolder: There is no folder '{no such folder}'");
  EXPECT_TRUE(files_->getFolderWithId(kReports)) << "a failure changes no record";

  files_->setOrganisationCode("OTHER");
  // The key now ends in ".other", so the record filed under ".demo" is not found, though it is
  // still there.
  EXPECT_FALSE(files_->getFolderWithId(kReports)) << "organisations keep their records apart";
  files_->setOrganisationCode("DEMO");
  // The code is set back before the clear, so that the missing record below is the work of the
  // clear and not of a different key.
  files_->clearCache();
  EXPECT_FALSE(files_->getFolderWithId(kReports));
}

TEST_F(ZuFileManagerTest, QueuedRecordsAreReadAtOnceAndLandInTheOrderTheyChanged) {
  files_->setOrganisationCode("DEMO");
  // From here on record writes wait until the release, while replies still come in on the main
  // loop. What is read meanwhile can only come from the queued records.
  ZuHeldBackgroundQueue held;

  EXPECT_EQ(query(kReports), std::string(kReport) + ":1");
  // The parent's reply rewrites the sub-folder's record from the queued one.
  query("");
  auto queued = files_->getFolderWithId(kReports);
  ASSERT_TRUE(queued);
  EXPECT_TRUE(queued->folderLoaded()) << "the queued record is read, not the disk";
  EXPECT_EQ(entriesOf(*queued), std::string(kReport) + ":1");
  // Changes the copy handed to this reader. The record waiting to be written must not change with
  // it, as the background queue may be archiving it.
  queued->setFolderFiles({});
  EXPECT_EQ(entriesOf(*files_->getFolderWithId(kReports)), std::string(kReport) + ":1")
      << "a reader's change is not the record's";
  held.release();
  env_.runUntilIdle();

  // A new store with the same code has nothing queued, so this reads what was really written.
  const auto kept = std::make_shared<ZuFileManager>(library_, "DEMO")->getFolderWithId(kReports);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->folderLoaded()) << "the later record is the one kept";
  // The 2 comes with the parent's reply, the second of the two writes for this folder. Finding it
  // together with the loaded mark shows that the second write was built on the first and landed
  // after it.
  EXPECT_EQ(kept->folderTypeListImageFormat(), 2);
  EXPECT_EQ(entriesOf(*kept), std::string(kReport) + ":1");
}

TEST_F(ZuFileManagerTest, AClearDropsTheWritesQueuedBeforeIt) {
  files_->setOrganisationCode("DEMO");
  ZuHeldBackgroundQueue held;
  query("");
  // The sub-folder now has two writes waiting, one from the root's reply and one from its own, and
  // the root has one. The clear has to void them all.
  query(kReports);
  files_->clearCache();
  EXPECT_FALSE(files_->getFolderWithId(kReports));
  // Only now do the held writes run, after the clear. The check before this covers the queued
  // records, the ones after it cover the disk.
  held.release();
  env_.runUntilIdle();
  EXPECT_FALSE(files_->getFolderWithId(kReports)) << "a write queued before the clear brings nothing back";
  EXPECT_FALSE(files_->getFolderWithId(""));
}

TEST_F(ZuFileManagerTest, AnOlderRecordIsReadWholeAndReplacedWholeThroughACrashAtEachStep) {
  files_->setOrganisationCode("DEMO");
  // Opened under the store's own folder name, so that a record written here is the one the store
  // will read.
  const ZuFiles folders("ZuFileManagerFolders", 1, ZuFiles::Keeping::kCache);
  const std::string key = files_->getFolderKeyForFolderWithId(kReports);
  ZuFile::Fields old;
  old.fileCode = "{OLD}";
  old.fileType = ZuFile::kDownloadableFile;
  // Puts the old record back; it is called again before each fault so that every run starts from
  // the same state.
  auto writeOldRecord = [&] {
    ASSERT_TRUE(folders.archiveObjectToFile(
        std::make_shared<ListFolderRecord>(ZuFolder::Files{std::make_shared<ZuFile>(old)}), key));
  };
  // The only two states a restart may find. The new one takes its entry from the reply but keeps
  // the old record's format and preload settings. A mixture, such as the old entry marked loaded,
  // matches neither.
  const std::string before = "{OLD}:1 format=2 preload";
  const std::string after = std::string(kReport) + ":1 format=2 preload loaded";
  // Read as a restart reads it: a store that has queued nothing.
  auto restarted = [&] { return wholeOf(std::make_shared<ZuFileManager>(library_, "DEMO")->getFolderWithId(kReports)); };
  writeOldRecord();
  EXPECT_EQ(restarted(), before);

  // A test for the path's beginning, so that only changes under the record folder are counted and
  // faulted.
  auto inFolders = [&](const std::string& path) { return path.rfind(folders.rootFolderPath(), 0) == 0; };
  // With 0 no change is faulted. This run only counts the changes that one replacement makes, and
  // the loop below then visits each of them.
  auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail, inFolders);
  ZuEnvironment::current()->fileFaults.set(counter);
  query(kReports);
  // The query is answered without waiting for the background write, so the loop has to run dry
  // before the counter is taken away.
  env_.runUntilIdle();
  ZuEnvironment::current()->fileFaults.set(nullptr);
  EXPECT_EQ(restarted(), after);
  // Without a counted change the loop below would run no case and the test would pass having
  // checked nothing.
  ASSERT_GT(counter->changeCount(), 0);
  forEachFault(counter->changeCount(), inFolders, [&](const auto& faults) {
    writeOldRecord();
    // A new store for each fault, because the previous one could answer from a record it had
    // queued instead of reading the old one from disk.
    files_ = std::make_shared<ZuFileManager>(library_, "DEMO");
    ZuEnvironment::current()->fileFaults.set(faults);
    // The answer is the same under a fault, since the record is handed over whether or not its
    // write succeeds.
    EXPECT_EQ(query(kReports), std::string(kReport) + ":1");
    env_.runUntilIdle();
    // The fault is lifted before reading, so the restart sees what the write left and is not
    // disturbed itself.
    ZuEnvironment::current()->fileFaults.set(nullptr);
    const std::string read = restarted();
    EXPECT_TRUE(read == before || read == after) << read;
  });
}

TEST_F(ZuFileManagerTest, TheRootWithoutAnOrganisationIsHandedOverButNotKept) {
  std::shared_ptr<ZuFolder> root;
  EXPECT_EQ(query("", &root), std::string(kReports) + ":0 WELCOME:2");
  EXPECT_FALSE(files_->getFolderWithId(""));
  // The sub-folder's key is its plain id when there is no code, and that is usable, so its record
  // is kept even though the root's is not.
  EXPECT_TRUE(files_->getFolderWithId(kReports));
}

TEST_F(ZuFileManagerTest, OrganisationCodesThatAreNoFileNamesWriteNothing) {
  ZuHostileIds hostile(home_.path());
  for (const auto& [label, id] : hostile.ids()) {
    SCOPED_TRACE(label);
    files_->setOrganisationCode(id);
    query("");
    query(kReports);
    // Checked after each code, so that the trace names the one that did harm.
    EXPECT_EQ(hostile.lostTargets(), "");
  }
  std::vector<std::string> stored;
  const std::string folders =
      NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/ZuFileManagerFolders";
  for (const auto& entry : std::filesystem::directory_iterator(folders)) {
    // A code taken as a path could have made a directory in here. Records are plain files directly
    // in this folder.
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
  }
}

TEST_F(ZuFileManagerTest, AFileIdIsRequiredAndNothingIsSentWithoutOne) {
  std::optional<std::string> reason;
  files_->loadFileInfoWithFileIdOnLoadFileInfo("", [&](const auto& info, const auto& error) {
    EXPECT_FALSE(info);
    reason = error->reason();
  });
  // The main loop has not run since the call, so a reason can only be here if the completion ran
  // during it.
  EXPECT_EQ(reason, "A FileId is required to load file info") << "answered during the call";
  // Loading the file reports the general download text, not the reason that the info request gives
  // for the same empty id.
  EXPECT_EQ(load(""), "The file could not be downloaded.");
  env_.runUntilIdle();
  EXPECT_FALSE(demo_.lastReceived("ReadInfo"));
  EXPECT_FALSE(files_->getFileInfoWithFileId(""));
}

TEST_F(ZuFileManagerTest, AReadIsAnsweredToTheHandlersAlsoWhenItFails) {
  auto handler = std::make_shared<RecordingFileHandler>();
  files_->registerUpdateHandler(handler);
  files_->readFileWithFileId(kReport);
  ASSERT_TRUE(env_.runUntil([&] { return handler->reads == 1; }));
  EXPECT_EQ(demo_.lastReceived("Read")->attribute("FileId")->value(), kReport);
  demo_.failNext("Read", 1, ZuDevServer::Response::fault("Down", "Demo", "down"));
  files_->readFileWithFileId(kReport);
  // The refused read also raises the count, so a handler waiting for an answer is not left
  // hanging.
  ASSERT_TRUE(env_.runUntil([&] { return handler->reads == 2; }));
  // Unlike the info request, a read with an empty id is still sent, only without the attribute.
  files_->readFileWithFileId("");
  ASSERT_TRUE(env_.runUntil([&] { return handler->reads == 3; }));
  EXPECT_FALSE(demo_.lastReceived("Read")->hasElement("FileId")) << "no id, no FileId";
}

TEST_F(ZuFileManagerTest, LoadsAVersionOnceIntoItsCopy) {
  EXPECT_FALSE(files_->getFileInfoWithFileId(kReport));
  const std::string path = load(kReport);
  EXPECT_EQ(path, documentsPath() + "/3__report.txt");
  EXPECT_EQ(contentsOf(path), kReportBody);
  auto info = files_->getFileInfoWithFileId(kReport);
  ASSERT_TRUE(info) << "the info is stored";
  EXPECT_EQ(info->fileName(), "report.txt");
  EXPECT_EQ(info->fileVersionNumber(), 3);
  EXPECT_EQ(info->fileSize(), static_cast<std::int64_t>(std::string(kReportBody).size()));
  EXPECT_FALSE(files_->hasDownloadAvailableForFileWithFileNameFileVersionNumber("report.txt", 3));

  // A copy on disk is not fetched again: a refused download would fail it.
  demo_.failNext("Documents", 1, ZuDevServer::Response::httpStatus(500, "down"));
  // The path comes back although the next download is set to be refused, which shows that the
  // existing copy was used.
  EXPECT_EQ(load(kReport), path);

  // When the info request fails, the server's own reason is handed on. The general text is for
  // failures of the download.
  EXPECT_EQ(load("{no such file}"), "There is no file '{no such file}'");
}

TEST_F(ZuFileManagerTest, InformationAtHandLoadsOnlyItsVersion) {
  std::optional<std::string> heard;
  auto remember = [&](const auto& path, const auto& error) { heard = path ? *path : error->reason(); };
  // The two kinds of unusable information: none at all, and one whose id is empty.
  for (const auto& info : {std::shared_ptr<ZuFileInfo>(), ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(
                                                            "", "report.txt", {}, 3, 44)}) {
    heard.reset();
    files_->loadFileWithFileInfoOnLoadFile(info, remember);
    EXPECT_EQ(heard, "The file could not be downloaded.") << "answered during the call";
  }
  heard.reset();
  // The size given is 44, one more than the body holds. The load still succeeds: the announced
  // size is an upper limit, not an exact length.
  files_->loadFileWithFileInfoOnLoadFile(
      ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(kReport, "report.txt", {}, 3, 44),
      remember);
  ASSERT_TRUE(env_.runUntil([&] { return heard.has_value(); }));
  EXPECT_EQ(heard, documentsPath() + "/3__report.txt");
  EXPECT_EQ(contentsOf(*heard), kReportBody);
  EXPECT_FALSE(demo_.lastReceived("ReadInfo")) << "no information is asked for";

  // An id holding a query's own signs reaches the server whole.
  heard.reset();
  files_->loadFileWithFileInfoOnLoadFile(
      ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize("{R&D=1}", "rd.txt", {}, 1, 4),
      remember);
  ASSERT_TRUE(env_.runUntil([&] { return heard.has_value(); }));
  // Sent raw, the id would break at its "&" and arrive cut off after the "R", with "D" read as
  // another parameter. The braces are not part of what the server receives.
  EXPECT_EQ(demo_.lastReceived("Documents")->attribute("FileId")->value(), "R&D=1");
}

TEST_F(ZuFileManagerTest, ARefusedDownloadKeepsNoCopy) {
  for (int status : {404, 500}) {
    SCOPED_TRACE(status);
    // The refusal carries a body on purpose. Judged by its content alone, it would be stored as
    // the report.
    demo_.failNext("Documents", 1, ZuDevServer::Response::httpStatus(status, "a page that is not the file"));
    EXPECT_EQ(load(kReport), "The file could not be downloaded.");
    EXPECT_TRUE(files_->hasDownloadAvailableForFileWithFileNameFileVersionNumber("report.txt", 3));
  }
}

TEST_F(ZuFileManagerTest, ACopyPastItsAnnouncedSizeOrTheFileMaximumIsRefusedAndLeavesNothing) {
  // Differs from the general failure text, so the checks below can tell a refusal for size from
  // any other failure.
  bundle_.setLocalizedString("DownloadTooLarge", "The file is too large.", "en");
  const std::string documents = documentsPath();
  // Lists whatever is in the directory, so a partly written or temporary file shows up as well as
  // a finished copy.
  auto leftBehind = [&] {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(documents)) names += entry.path().filename().string() + " ";
    return names;
  };
  // The info announces the report's 43 bytes; the server sends one more.
  demo_.failNext("Documents", 1, ZuDevServer::Response::reply(std::string(kReportBody) + "!", false));
  // 44 bytes arrive against 43 announced, and one byte too many is enough to refuse the whole
  // copy.
  EXPECT_EQ(load(kReport), "The file is too large.");
  EXPECT_TRUE(files_->hasDownloadAvailableForFileWithFileNameFileVersionNumber("report.txt", 3));
  EXPECT_EQ(leftBehind(), "");

  // Announced as nothing: the file maximum, a setting, bounds it.
  std::optional<std::string> heard;
  // Loads with an announced size of 0, which does not mean an empty file but leaves the maximum
  // setting as the only limit.
  auto loadUnannounced = [&] {
    heard.reset();
    files_->loadFileWithFileInfoOnLoadFile(
        ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(kReport, "report.txt", {}, 3, 0),
        [&](const auto& path, const auto& error) { heard = path ? *path : error->reason(); });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  };
  // One below the body's 43 bytes.
  bundle_.setObjectForInfoDictionaryKey("ZuMaximumFileDownloadSize", 42);
  EXPECT_EQ(loadUnannounced(), "The file is too large.");
  EXPECT_EQ(leftBehind(), "");
  // Now the body would fit exactly. The refusal comes from the earlier one, which is remembered in
  // the environment until the slot is emptied below.
  bundle_.setObjectForInfoDictionaryKey("ZuMaximumFileDownloadSize", 43);
  EXPECT_EQ(loadUnannounced(), "The file is too large.") << "refused for its size: not asked again in the run";
  // In a new run it is asked again.
  ZuEnvironment::current()->slot<ZuOversizedDownloads>().set(nullptr);
  // 43 bytes pass a maximum of 43, so the limit itself is still allowed.
  EXPECT_EQ(loadUnannounced(), documents + "/3__report.txt");
  EXPECT_EQ(contentsOf(documents + "/3__report.txt"), kReportBody);
}

TEST_F(ZuFileManagerTest, AFailedOrStoppedWriteLeavesNoCopyThatCountsAsDownloaded) {
  const std::string documents = documentsPath();
  // Holds the path by value, since the fault objects keep this function for as long as they are in
  // use.
  auto inDocuments = [documents](const std::string& path) { return path.rfind(documents, 0) == 0; };
  auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail, inDocuments);
  ZuEnvironment::current()->fileFaults.set(counter);
  ASSERT_EQ(load(kReport), documents + "/3__report.txt");
  ASSERT_GT(counter->changeCount(), 0);
  forEachFault(counter->changeCount(), inDocuments, [&](const auto& faults) {
    // Removes the copy left by the run before. With it in place the load would return at once,
    // make no change and never meet the fault.
    for (const auto& entry : std::filesystem::directory_iterator(documents)) std::filesystem::remove_all(entry);
    ZuEnvironment::current()->fileFaults.set(faults);
    // Here a fault reaches the caller, unlike with folder records, because the answer is the path
    // of a copy that must be complete.
    EXPECT_EQ(load(kReport), "The file could not be downloaded.");
    ZuEnvironment::current()->fileFaults.set(nullptr);
    EXPECT_TRUE(files_->hasDownloadAvailableForFileWithFileNameFileVersionNumber("report.txt", 3));
    for (const auto& entry : std::filesystem::directory_iterator(documents)) {
      ADD_FAILURE() << "left behind: " << entry.path();
    }
    // With the fault gone, the same store loads the file again, so the failed try has left nothing
    // that blocks a new one.
    EXPECT_EQ(load(kReport), documents + "/3__report.txt") << "a later load completes the copy";
    EXPECT_EQ(contentsOf(documents + "/3__report.txt"), kReportBody);
  });
}

}  // namespace
