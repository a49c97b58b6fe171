/*
 * Pins down how ZuFiles keeps archived objects as single files in one folder: where the folder
 * lies, and what writes, reads, listings and removals do with bad names, damaged files, obstacles
 * and injected faults. Each test makes a ZuTestHome before its first store, because the stores
 * resolve their folders beneath that home. Content the store would not write itself is planted
 * past it with writeRaw or the file system calls, then read back through the store. Listings are
 * compared as one string from join, so a wrong order, an extra entry and a null all show in one
 * expectation.
 */
#include "runtime/ZuFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSURL.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Names = std::vector<std::string>;

// Writes past the store, with no archive format and no rename. The stream is a temporary, so it is
// flushed and closed before the function returns and the next read sees the whole content. Parent
// folders must exist already, since ofstream makes none.
void writeRaw(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Keeps a missing list apart from an empty one: null gives "null", no names give "[]", and D1 with
// T gives "[D1 T]".
std::string join(const std::optional<Names>& names) {
  if (!names) return "null";
  std::string out;
  for (const auto& name : *names) out += (out.empty() ? "" : " ") + name;
  return "[" + out + "]";
}

TEST(ZuFilesTest, StoresOneObjectPerFile) {
  ZuTestHome home;
  ZuFiles outbox("OutboxDocuments", 1);
  EXPECT_EQ(outbox.rootFolderName(), "OutboxDocuments");
  EXPECT_EQ(outbox.rootFolderPath(), home.path().string() + "/Library/Caches/OutboxDocuments");
  EXPECT_TRUE(std::filesystem::is_directory(outbox.rootFolderPath()));
  EXPECT_EQ(outbox.fullPathForFile("D1"), outbox.rootFolderPath() + "/D1");

  ZuValue entry = ZuValue::Dictionary{{"code", "D1"}, {"tries", 2}};
  outbox.archiveObjectToFile(entry, "D1");
  outbox.archiveObjectToFile("a text", "T");
  EXPECT_TRUE(outbox.hasFile("D1"));
  EXPECT_FALSE(outbox.hasFile("D2"));

  // A second store on the same folder must see what the first wrote, and further down the first
  // sees the second's replacement. What a store holds is therefore the disk's state, not that of
  // one object.
  ZuFiles again("OutboxDocuments", 1);
  EXPECT_EQ(again.unarchiveObjectFromFile("D1"), entry);
  EXPECT_EQ(again.unarchiveObjectFromFile("T"), ZuValue("a text"));
  EXPECT_EQ(join(again.contentsOfFolder()), "[D1 T]") << "no temporary files stay behind";

  again.archiveObjectToFile(Bytes{1, 2}, "D1");
  EXPECT_EQ(outbox.unarchiveObjectFromFile("D1"), ZuValue(Bytes{1, 2})) << "a write replaces the file";
  outbox.removeFile("D1");
  EXPECT_FALSE(again.hasFile("D1"));
  EXPECT_TRUE(outbox.unarchiveObjectFromFile("D1").isNull());
}

// An object kept in several files is archived once: each file holds what
// archiving the object into it would have written, and is left alone when
// it holds that already.
TEST(ZuFilesTest, AnArchiveMadeOnceServesSeveralFiles) {
  ZuTestHome home;
  ZuFiles loaded("Loaded", 1, ZuFiles::Keeping::kCache);
  ZuFiles folder("Folder", 1, ZuFiles::Keeping::kCache);
  ZuValue entry = ZuValue::Dictionary{{"code", "D1"}, {"tries", 2}};
  loaded.archiveObjectToFile(entry, "byObject");
  const std::optional<Bytes> archive = ZuFiles::archiveOf(entry);
  ASSERT_TRUE(archive);
  // archiveOf must give the very bytes that archiveObjectToFile wrote, or the comparison that
  // spares an unchanged file would never match between the two ways of writing.
  EXPECT_EQ(NSData::dataWithContentsOfFile(loaded.fullPathForFile("byObject")), archive);
  for (const ZuFiles* store : {&loaded, &folder}) {
    EXPECT_TRUE(store->writeArchiveToFile(*archive, "D1"));
    EXPECT_EQ(store->unarchiveObjectFromFile("D1"), entry);
  }
  // A replacing write renames a new file into place, which changes the inode number. An equal
  // number before and after therefore proves that no rename took place, although the write still
  // reports success.
  struct stat before {};
  ASSERT_EQ(::stat(folder.fullPathForFile("D1").c_str(), &before), 0);
  EXPECT_TRUE(folder.writeArchiveToFile(*archive, "D1"));
  struct stat after {};
  ASSERT_EQ(::stat(folder.fullPathForFile("D1").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same archive leaves the file as it is";
  EXPECT_FALSE(folder.writeArchiveToFile(*archive, "..")) << "an unusable name is refused";
}

TEST(ZuFilesTest, OnlyDurableStoresWaitForTheDisk) {
  ZuTestHome home;
  ZuFiles answers("AnswerStore", 1);
  ZuFiles cache("FolderInfo", 1, ZuFiles::Keeping::kCache);
  // Holds the store by reference, so both stores have to be declared before the cases and outlive
  // the loop.
  struct Case {
    const char* name;
    const ZuFiles& store;
    std::uint64_t flushes;
  };
  // A durable write flushes the file before its rename and the folder after.
  for (const Case& c : {Case{"durable", answers, 2}, Case{"cache", cache, 0}}) {
    SCOPED_TRACE(c.name);
    // The counter belongs to NSData and not to a store, so it is read before each write and only
    // the difference is compared.
    std::uint64_t before = NSData::diskFlushCount();
    c.store.archiveObjectToFile("value", "F");
    EXPECT_EQ(NSData::diskFlushCount() - before, c.flushes);
    EXPECT_EQ(c.store.unarchiveObjectFromFile("F"), ZuValue("value")) << "both replace the file";
    EXPECT_EQ(join(c.store.contentsOfFolder()), "[F]");
  }
  // The same content again is no write; another content is.
  std::uint64_t before = NSData::diskFlushCount();
  // "F" already holds "value" from the loop above, so even this durable store flushes nothing.
  answers.archiveObjectToFile("value", "F");
  EXPECT_EQ(NSData::diskFlushCount(), before);
  answers.archiveObjectToFile("other", "F");
  EXPECT_EQ(NSData::diskFlushCount() - before, 2u);
  EXPECT_EQ(answers.unarchiveObjectFromFile("F"), ZuValue("other"));
}

TEST(ZuFilesTest, DirectoryNumbersChooseTheApplicationDirectory) {
  ZuTestHome home;
  std::string root = home.path().string();
  const std::vector<std::pair<int, std::string>> cases = {
      {0, root + "/Documents/Store"},
      {1, root + "/Library/Caches/Store"},
      {2, root + "/tmp/Store"},
      {3, root + "/Applications/Store"},
      {4, root + "/Library/Application Support/Store"},
      {5, root + "/Library/Store"},
  };
  for (const auto& [number, path] : cases) {
    SCOPED_TRACE(number);
    // Constructing the store is enough to create its folder: nothing is written before the
    // directory check below.
    ZuFiles files("Store", number);
    EXPECT_EQ(files.rootFolderPath(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
  }
  // Without a number the store falls back to directory 0, Documents.
  EXPECT_EQ(ZuFiles("Store").rootFolderPath(), root + "/Documents/Store");
}

TEST(ZuFilesTest, AStoreWithoutADirectoryHoldsNothing) {
  ZuTestHome home;
  // The numbers 0 to 5 name directories; 6 is the first past them and leaves the store with an
  // empty root path.
  ZuFiles files("Store", 6);
  EXPECT_EQ(files.rootFolderPath(), "");
  // The name is chosen to catch a path joined from the empty root: "" + "/" + "tmp" would be
  // "/tmp", which exists on the usual Unix system and would make hasFile true.
  files.archiveObjectToFile("x", "tmp");
  EXPECT_FALSE(files.hasFile("tmp"));
  EXPECT_TRUE(files.unarchiveObjectFromFile("tmp").isNull());
  EXPECT_EQ(join(files.contentsOfFolder()), "null");
  files.removeAllFiles();
  // The same trap for the folder: an empty base joined with the store's name would have created
  // "/Store".
  EXPECT_FALSE(std::filesystem::exists("/Store"));
}

TEST(ZuFilesTest, UnusableNamesAreTreatedAsAbsent) {
  ZuTestHome home;
  ZuFiles files("Store", 1);
  // A sibling of the store's folder, exactly where "../Other" would lead if the name were joined
  // to the path unchecked.
  std::string outside = home.path().string() + "/Library/Caches/Other";
  writeRaw(outside, "keep");
  files.archiveObjectToFile("inside", "Inside");
  // The zero-byte case gives its length, 8, to keep the bytes after the zero. Passed on as a C
  // path it would end at "Inside", a file that exists, so a check made too late would find,
  // overwrite or remove that file.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"dot", "."},
      {"dot dot", ".."},
      {"leading dot dot", "../Other"},
      {"slash", "a/b"},
      {"zero byte", std::string("Inside\0x", 8)},
  };
  for (const auto& [label, name] : cases) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(files.hasFile(name));
    EXPECT_TRUE(files.unarchiveObjectFromFile(name).isNull());
    // Neither call is checked here. The expectations after the loop show that they neither added
    // an entry nor changed "Inside" or the file outside.
    files.archiveObjectToFile("written", name);
    files.removeFile(name);
  }
  EXPECT_EQ(join(files.contentsOfFolder()), "[Inside]");
  EXPECT_TRUE(std::filesystem::exists(outside));
  EXPECT_EQ(files.unarchiveObjectFromFile("Inside"), ZuValue("inside"));
}

TEST(ZuFilesTest, DamagedFilesReadAsNullAndStay) {
  ZuTestHome home;
  ZuFiles files("Store", 1);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"text", "not an archive"},
      {"property list header", "bplist00"},
  };
  for (const auto& [label, content] : cases) {
    SCOPED_TRACE(label);
    writeRaw(files.fullPathForFile("f"), content);
    EXPECT_TRUE(files.unarchiveObjectFromFile("f").isNull());
    // Reading must not delete what it cannot decode; the file stays until a write or a removal.
    EXPECT_TRUE(files.hasFile("f"));
  }
  std::filesystem::create_directory(files.fullPathForFile("folder"));
  EXPECT_TRUE(files.unarchiveObjectFromFile("folder").isNull());
  // Opening a FIFO for reading normally blocks until a writer opens it, so a plain open in the
  // store would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo(files.fullPathForFile("fifo").c_str(), 0600), 0);
  EXPECT_TRUE(files.unarchiveObjectFromFile("fifo").isNull()) << "read without waiting for a writer";
  files.archiveObjectToFile("written", "fifo");
  EXPECT_EQ(files.unarchiveObjectFromFile("fifo"), ZuValue("written")) << "a write replaces the FIFO";
}

// Something that stands where the store needs a folder or a file would
// refuse every write for good: the store replaces it.
TEST(ZuFilesTest, WhatStandsWhereAFolderOrAFileBelongsIsReplaced) {
  ZuTestHome home;
  const auto library = home.path() / "Library";
  const auto caches = library / "Caches";
  // Each block puts one obstacle in place. The lambdas capture the local paths by reference, which
  // holds because they run within this test.
  const struct {
    const char* label;
    std::function<void()> block;
  } cases[] = {
      {"a folder where the file belongs",
       [&] { std::filesystem::create_directories(caches / "FolderInfo" / "ROOT" / "inside"); }},
      {"a file where the store's folder belongs",
       [&] {
         // The parent has to be made first, as writeRaw cannot create the file in a missing
         // folder.
         std::filesystem::create_directories(caches);
         writeRaw((caches / "FolderInfo").string(), "no folder");
       }},
      {"a file where the caches folder belongs",
       [&] {
         std::filesystem::create_directories(library);
         writeRaw(caches.string(), "no folder");
       }},
      {"a dangling link where the caches folder belongs",
       [&] {
         std::filesystem::create_directories(library);
         // The target does not exist, so a check that follows the link reports nothing there while
         // the name is still taken and a folder cannot be created under it.
         std::filesystem::create_symlink(home.path() / "gone", caches);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the previous case's folders, so that each obstacle is built on an empty place. The
    // store comes after the block, because its constructor already creates folders.
    std::filesystem::remove_all(library);
    c.block();
    ZuFiles store("FolderInfo", 1);
    store.archiveObjectToFile("tree", "ROOT");
    EXPECT_EQ(store.unarchiveObjectFromFile("ROOT"), ZuValue("tree"));
  }

  // A linked folder is a folder; what lies outside the home is never touched.
  std::filesystem::remove_all(library);
  // The home's path with a suffix lies beside the home, not inside it, so the test deletes this
  // folder itself at the end.
  const auto elsewhere = home.path().string() + "-elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_directories(library);
  std::filesystem::create_symlink(elsewhere, caches);
  ZuFiles("FolderInfo", 1).archiveObjectToFile("tree", "ROOT");
  // The link must survive and be written through. Replacing it, as the dangling one is replaced,
  // would cut the store off from the folder it points to.
  EXPECT_TRUE(std::filesystem::is_symlink(caches));
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "/FolderInfo/ROOT"));
  std::filesystem::remove_all(elsewhere);
}

TEST(ZuFilesTest, ListingsSortByPlainComparison) {
  ZuTestHome home;
  ZuFiles files("Traces", 4);
  EXPECT_EQ(join(files.contentsOfFolder()), "[]");
  // The two listings differ on an empty folder: the plain one gives an empty list, the one by
  // extension gives null. Once the folder has entries, an extension that matches none gives an
  // empty list, as the last line shows.
  EXPECT_EQ(join(files.contentsOfFolderWithExtension("trace")), "null") << "an empty folder";
  // Near misses stand among the matches: "trace" has no dot and so no extension, and "z.tracex"
  // merely begins like one.
  for (const char* name : {"a9", "a10", "b", "B", "x.trace", "y.TRACE", "z.tracex", "trace", "c.Trace"}) {
    files.archiveObjectToFile(1, name);
  }
  std::filesystem::create_directory(files.fullPathForFile("d.trace"));
  // Names sort by character code, not as a reader would: "B" comes before "a10", and "a10" before
  // "a9" because '1' is less than '9'. The folder d.trace is listed like a file.
  EXPECT_EQ(join(files.contentsOfFolder()), "[B a10 a9 b c.Trace d.trace trace x.trace y.TRACE z.tracex]");
  // A leading dot in the argument is optional and letter case is ignored, so all four spellings
  // must give the same list.
  for (const char* extension : {"trace", ".trace", "TRACE", ".Trace"}) {
    SCOPED_TRACE(extension);
    EXPECT_EQ(join(files.contentsOfFolderWithExtension(extension)), "[c.Trace d.trace x.trace y.TRACE]");
  }
  EXPECT_EQ(join(files.contentsOfFolderWithExtension("location")), "[]");
}

TEST(ZuFilesTest, ExtensionsMatchWhateverTheCaseOfTheirLetters) {
  ZuTestHome home;
  ZuFiles files("Traces", 4);
  // The first two extensions are the same accented word in capital and small letters, in UTF-8.
  // They differ in bytes outside ASCII, so folding A to Z alone would miss one. "c.ete" shows that
  // accents still count.
  for (const char* name : {"a.\xC3\x89T\xC3\x89", "b.\xC3\xA9t\xC3\xA9", "c.ete"}) {
    files.archiveObjectToFile(1, name);
  }
  EXPECT_EQ(join(files.contentsOfFolderWithExtension("\xC3\xA9t\xC3\xA9")), "[a.\xC3\x89T\xC3\x89 b.\xC3\xA9t\xC3\xA9]");
}

TEST(ZuFilesTest, AnyFileButAnUnfinishedWriteCounts) {
  ZuTestHome home;
  ZuFiles store("Store", 1);
  EXPECT_FALSE(store.hasAnyFile());
  // Stands for a write that was cut off before its rename; the ".zu-" prefix marks it as
  // unfinished.
  writeRaw(store.fullPathForFile(".zu-a1B2c3"), "crash");
  EXPECT_FALSE(store.hasAnyFile());
  store.archiveObjectToFile("x", "F");
  EXPECT_TRUE(store.hasAnyFile());
  EXPECT_FALSE(ZuFiles("Store", -1).hasAnyFile());
}

TEST(ZuFilesTest, RemovingAllFilesKeepsTheFolder) {
  ZuTestHome home;
  ZuFiles files("Store", 1);
  files.archiveObjectToFile(1, "a");
  // A nested folder makes the removal recursive: deleting plain entries alone would fail on "sub".
  std::filesystem::create_directories(files.fullPathForFile("sub") + "/deeper");
  // What a crash during a write leaves behind: not listed, but cleared.
  writeRaw(files.fullPathForFile(".zu-Ab12Cd"), "half an arch");
  EXPECT_EQ(join(files.contentsOfFolder()), "[a sub]");
  files.removeAllFiles();
  EXPECT_EQ(join(files.contentsOfFolder()), "[]");
  EXPECT_FALSE(std::filesystem::exists(files.fullPathForFile(".zu-Ab12Cd")));

  // This remove takes away only an empty folder, which removeAllFiles has just left. The call
  // after it must cope with the missing folder without creating it.
  std::filesystem::remove(files.rootFolderPath());
  files.removeAllFiles();
  EXPECT_EQ(join(files.contentsOfFolder()), "null") << "a missing folder";
  files.archiveObjectToFile(1, "a");
  EXPECT_FALSE(files.hasFile("a")) << "a write does not bring a removed folder back";
}

// Names are compared as they are: letter case and braces count.
TEST(ZuFilesTest, RemovingFilesNotKeptLeavesOnlyTheKeptOnes) {
  ZuTestHome home;
  ZuFiles files("Store", 1);
  for (const char* name : {"{A}", "{B}", "{b}", "{C}"}) files.archiveObjectToFile(1, name);
  std::filesystem::create_directories(files.fullPathForFile("sub"));
  // The result names what was removed, in sorted order; "{" sorts after the letters, so "sub"
  // comes first. "{Missing}" matches no entry and is simply ignored.
  EXPECT_EQ(join(files.removeFilesNotIn({"{B}", "{C}", "{Missing}"})), "[sub {A} {b}]");
  EXPECT_EQ(join(files.contentsOfFolder()), "[{B} {C}]");
  // An empty keep list means keep nothing, so it clears the folder.
  EXPECT_EQ(join(files.removeFilesNotIn({})), "[{B} {C}]");
  EXPECT_EQ(join(files.contentsOfFolder()), "[]");
  // Here the answer is an empty list, while contentsOfFolder gives null for a store without a
  // folder.
  EXPECT_EQ(join(ZuFiles("Store", -1).removeFilesNotIn({})), "[]") << "a store without a folder";
}

TEST(ZuFilesTest, OnlyTheFlaggedWriteExcludesFromBackups) {
  ZuTestHome home;
  ZuFiles config("Config", 4);
  config.archiveObjectToFileExcludeFromBackups("config", "CurrentConfig.config", true);
  std::string path = config.fullPathForFile("CurrentConfig.config");
  if (!NSURL::resourceValueIsExcludedFromBackup(path)) GTEST_SKIP() << "no extended attributes here";
  // The content is the same as before, which otherwise counts as no write. The flag must be
  // cleared all the same, so equal content alone may not end the call early.
  config.archiveObjectToFile("config", "CurrentConfig.config");
  EXPECT_FALSE(NSURL::resourceValueIsExcludedFromBackup(path));
}

// Each change (a write's rename, each entry removed) meets the fault seam:
// a full disk fails that change alone, a stop fails it and every later one;
// what failed leaves the disk as it was.
TEST(ZuFilesTest, TheFaultSeamFailsOrStopsTheKthChange) {
  // faultAt counts changes from 1, and 0 lets all of them pass. With {3, kFail}, b is written and
  // a replaced as changes 1 and 2, removing a fails as change 3, and b still goes as change 4:
  // "110" with "[a]" left. With {2, kStop}, the changes after the second are counted but fail too,
  // so "[a b]" is left.
  struct Row {
    std::int64_t faultAt;
    ZuFileFaults::Fault fault;
    const char* results;  // of: write b, replace a, remove all (a, b)
    const char* left;
    std::int64_t changes;  // a file that was never written is not removed
  };
  const Row rows[] = {
      {0, ZuFileFaults::Fault::kFail, "111", "[]", 4},
      {1, ZuFileFaults::Fault::kFail, "011", "[]", 3},
      {2, ZuFileFaults::Fault::kFail, "101", "[]", 4},
      {3, ZuFileFaults::Fault::kFail, "110", "[a]", 4},
      {4, ZuFileFaults::Fault::kFail, "110", "[b]", 4},
      {2, ZuFileFaults::Fault::kStop, "100", "[a b]", 4},
      {4, ZuFileFaults::Fault::kStop, "110", "[b]", 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.faultAt) + (row.fault == ZuFileFaults::Fault::kStop ? " stop" : " fail"));
    ZuTaskEnvironment env;
    ZuTestHome home;
    ZuFiles files("Store", 1);
    // Written before the seam is set, so this write is not counted and change 1 is the write of b.
    files.archiveObjectToFile("old", "a");
    auto faults = std::make_shared<ZuFileFaults>(row.faultAt, row.fault);
    ZuEnvironment::current()->fileFaults.set(faults);
    std::string results;
    results += files.archiveObjectToFile("new", "b") ? "1" : "0";
    results += files.archiveObjectToFile("new", "a") ? "1" : "0";
    results += files.removeAllFiles() ? "1" : "0";
    EXPECT_EQ(results, row.results);
    EXPECT_EQ(join(files.contentsOfFolder()), row.left);
    EXPECT_EQ(faults->changeCount(), row.changes);
    EXPECT_EQ(faults->hasStopped(), row.fault == ZuFileFaults::Fault::kStop);
    // A file that outlives its row must be whole: "old" when its replacement was the change that
    // failed, otherwise "new".
    if (files.hasFile("a")) {
      EXPECT_EQ(files.unarchiveObjectFromFile("a"), ZuValue(row.faultAt == 2 ? "old" : "new"));
    }
  }
}

// A folder removed at once is all there or all gone at every change: a
// stop leaves nothing in part, and a stop after the rename leaves a leftover
// that the next start deletes. The folder stands again, empty, for writes.
TEST(ZuFilesTest, AFolderRemovedAtOnceIsAllThereOrAllGoneAtEveryChange) {
  std::int64_t changes = 0;
  // The bound is learned on the way: the pass with k = 0 meets no fault and counts the changes,
  // then k runs over 1 and 2. Without the k == 0 test, a bound still at 0 would rest on the
  // comparison alone.
  for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE(std::string(fault == ZuFileFaults::Fault::kStop ? "stopped" : "full") + " at change " +
                   std::to_string(k));
      ZuTaskEnvironment env;
      ZuTestHome home;
      ZuFiles draft("D_Draft_Answers", 1);
      for (const char* name : {"a", "b", "c"}) draft.archiveObjectToFile(name, name);
      auto faults = std::make_shared<ZuFileFaults>(k, fault);
      ZuEnvironment::current()->fileFaults.set(faults);
      const bool removed = draft.removeAllFilesAtOnce();
      if (k == 0) changes = faults->changeCount();
      // Lifts the seam, as a new start would, so that the listing and the cleanup below meet no
      // fault.
      ZuEnvironment::current()->fileFaults.set(nullptr);
      const std::string left = join(draft.contentsOfFolder());
      EXPECT_TRUE(left == "[a b c]" || left == "[]") << left;
      // The result tells whether the folder was emptied, not whether the moved files are gone: a
      // fault in the later deletion must still give true.
      EXPECT_EQ(removed, left == "[]");

      // The next start: the leftovers go, the folder takes writes again.
      ZuFiles::removeLeftoversInDirectory(1);
      // Opening the store creates its folder if need be, so an absent folder also lists as "[]"
      // and not as null.
      EXPECT_EQ(join(ZuFiles("ZuRemovedFolders", 1).contentsOfFolder()), "[]");
      // The cleanup may delete leftovers only; a draft whose removal failed must keep a, b and c.
      EXPECT_EQ(join(draft.contentsOfFolder()), left);
      EXPECT_TRUE(ZuFiles("D_Draft_Answers", 1).archiveObjectToFile("new", "d"));
    }
  }
  // Also guards the loop: a count of 0 would have ended it after the pass without a fault, and
  // nothing would have been tested.
  EXPECT_EQ(changes, 2) << "the rename and the deletion of what it moved";
}

}  // namespace
