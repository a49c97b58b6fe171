/*
 * Exercises the file functions of NSData against a real folder: replacing, failing, refusing and
 * the size limit. Each test works in its own ZuTestHome, so a listing of that folder shows exactly
 * what a write left behind. The last test combines atomic writes with the backup mark of NSURL.
 */
#include "platform/foundation/NSData.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/NSURL.h"
#include "testing/ZuTestHome.h"

namespace {

// Names without their folder, sorted because a directory iterator gives them in no fixed order.
// Temporary files would be listed too.
std::vector<std::string> entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(NSDataTest, AtomicWritesReplaceTheFileWhole) {
  ZuTestHome home;
  std::string path = (home.path() / "file").string();
  ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{1, 2, 3, 4}, path));
  ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{9}, path));
  EXPECT_EQ(NSData::dataWithContentsOfFile(path), (Bytes{9}));
  ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{}, path));
  // An empty file reads as empty bytes, which differs from the null of a missing file.
  EXPECT_EQ(NSData::dataWithContentsOfFile(path), Bytes{});
  EXPECT_EQ(entries(home.path()), std::vector<std::string>{"file"}) << "no temporary file stays behind";
}

TEST(NSDataTest, AFailedWriteLeavesWhatWasThere) {
  ZuTestHome home;
  std::filesystem::create_directory(home.path() / "folder");
  std::filesystem::create_directory(home.path() / "folder" / "inner");
  // The parent folder does not exist, and the write must not create it: the listing below still
  // shows "folder" alone.
  EXPECT_FALSE(NSData::writeToFileAtomically(Bytes{1}, (home.path() / "missing" / "file").string()));
  EXPECT_FALSE(NSData::writeToFileAtomically(Bytes{1}, (home.path() / "folder").string()))
      << "a non-empty folder is not replaced by a file";
  EXPECT_EQ(entries(home.path()), std::vector<std::string>{"folder"});
  EXPECT_EQ(entries(home.path() / "folder"), std::vector<std::string>{"inner"});
}

TEST(NSDataTest, OnlyRegularFilesAreRead) {
  ZuTestHome home;
  EXPECT_FALSE(NSData::dataWithContentsOfFile((home.path() / "missing").string()));
  EXPECT_FALSE(NSData::dataWithContentsOfFile(home.path().string()));
  std::string fifo = (home.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(NSData::dataWithContentsOfFile(fifo)) << "a FIFO without a writer is refused, not waited on";
}

TEST(NSDataTest, FilesBeyondTheLimitAreRefusedUnread) {
  ZuTestHome home;
  std::string path = (home.path() / "big").string();
  // Makes the file exactly `size` bytes long. O_TRUNC drops the earlier content, and ftruncate
  // then extends the empty file with bytes that read as zero, which is why a size of 3 reads back
  // as three zeros.
  auto sized = [&](std::uint64_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool done = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    if (fd >= 0) ::close(fd);
    return done;
  };
  // Sparse files: no blocks on disk, so the limit costs nothing to show.
  ASSERT_TRUE(sized(NSData::kMaxFileSize + 1));
  // One byte over the limit of 268435456, so this also fails if the comparison is off by one.
  EXPECT_FALSE(NSData::dataWithContentsOfFile(path));
  ASSERT_TRUE(sized(3));
  EXPECT_EQ(NSData::dataWithContentsOfFile(path), (Bytes{0, 0, 0}));
}

TEST(NSDataTest, TheBackupMarkBelongsToOneFile) {
  ZuTestHome home;
  std::string path = (home.path() / "CurrentConfig.config").string();
  ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{1}, path));
  EXPECT_FALSE(NSURL::resourceValueIsExcludedFromBackup(path));
  if (!NSURL::setResourceValueIsExcludedFromBackup(path)) GTEST_SKIP() << "no extended attributes here";
  EXPECT_TRUE(NSURL::resourceValueIsExcludedFromBackup(path));
  // The mark is an attribute of the file itself, not of its path. The rename puts a new file at
  // the path, so a caller that wants the mark must set it again after each write.
  ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{2}, path));
  EXPECT_FALSE(NSURL::resourceValueIsExcludedFromBackup(path)) << "a rewritten file starts unmarked";
}

}  // namespace
