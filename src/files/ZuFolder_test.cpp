// A folder of the file interface through the archive and back.
#include "files/ZuFolder.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Makes an entry whose name follows from its code, "DOC" giving "DOC name", with version 3 and
// header document "HEAD" for the tests to find again. Folder id, data and create time are left
// unset.
std::shared_ptr<ZuFile> entry(const std::string& code, std::int32_t type) {
  ZuFile::Fields fields;
  fields.fileCode = code;
  fields.fileName = code + " name";
  fields.fileType = type;
  fields.fileVersionNumber = 3;
  fields.fileHeaderDocumentCode = "HEAD";
  return std::make_shared<ZuFile>(std::move(fields));
}

// A folder record as another version wrote it: its settings and, under
// `key`, its entries as given.
class WrittenFolder : public NSCoding {
 public:
  // The key picks the branch of ZuFolder::initWithCoder that reads the entries: "folderFiles" for
  // a list, "folderFilesArchive" for bytes.
  WrittenFolder(std::string key, ZuValue entries) : key_(std::move(key)), entries_(std::move(entries)) {}
  void encodeWithCoder(NSKeyedArchiver& coder) const override {
    coder.encodeObjectForKey(std::string("{F1}"), "folderId");
    coder.encodeInt32ForKey(2, "folderTypeListImageFormat");
    coder.encodeBoolForKey(true, "folderLoaded");
    coder.encodeObjectForKey(entries_, key_);
  }
  // Borrows the name of the real class, so that the stored record is read back as a ZuFolder.
  std::string className() const override { return "ZuFolder"; }

 private:
  std::string key_;
  ZuValue entries_;
};

TEST(ZuFolderTest, KeepsItsEntriesAndLoadedFlagThroughTheArchive) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuFiles store("ZuFileManagerFolders", 1);
  auto folder = std::make_shared<ZuFolder>("{F1}", "INFO", 2, true, 3,
                                           ZuFolder::Files{entry("{F2}", ZuFile::kSubFolder), entry("DOC", ZuFile::kDocument)},
                                           true, false);
  EXPECT_FALSE(folder->folderLoaded()) << "new folders are not loaded";
  // Changing an entry in place still reaches the store here, because the folder's archive is first
  // made by the write below.
  folder->folderFiles()[1]->setFileFolderId("{F1}");
  folder->folderFiles()[1]->setFileData(Bytes{1, 2});
  store.archiveObjectToFile(folder, "{F1}.demo");
  auto read = store.unarchiveObjectFromFile("{F1}.demo").objectOfClass<ZuFolder>();
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->folderLoaded());
  // Joined into one string so that a failure shows the four settings together.
  EXPECT_EQ(read->folderId() + " " + read->folderHeaderDocumentCode() + " " +
                std::to_string(read->folderHeaderDocumentVersionNumber()) + " " +
                std::to_string(read->folderTypeListImageFormat()),
            "{F1} INFO 2 3");
  EXPECT_TRUE(read->folderTypeListAdvertisementsVisible());
  EXPECT_TRUE(read->folderTypePreloadDocuments());
  EXPECT_FALSE(read->folderTypePreloadMediaData());
  // First use of the entries after reading: the nested archive is decoded here, while the checks
  // above needed only the settings.
  ASSERT_EQ(read->folderFiles().size(), 2u);
  const ZuFile& document = *read->folderFiles()[1];
  EXPECT_EQ(document.fileCode() + " " + document.fileName() + " " + std::to_string(document.fileType()) + " " +
                std::to_string(document.fileVersionNumber()) + " " + document.fileHeaderDocumentCode(),
            "DOC DOC name 2 3 HEAD");
  EXPECT_EQ(document.fileData(), (Bytes{1, 2}));
  EXPECT_FALSE(document.fileCreateTime()) << "no create time stays none";
  EXPECT_EQ(document.fileFolderId(), "") << "the folder id is run time only";
  // The entry's own format, not that of its folder, which was stored as 3.
  EXPECT_EQ(document.folderTypeListImageFormat(), 1);

  // Changes a setting only. The entries keep the archive they were read with, so the second write
  // passes on those bytes although the list has been decoded by now.
  read->setFolderLoaded(true);
  store.archiveObjectToFile(read, "{F1}.demo");
  auto again = store.unarchiveObjectFromFile("{F1}.demo").objectOfClass<ZuFolder>();
  EXPECT_TRUE(again->folderLoaded());
  EXPECT_EQ(again->folderFiles().size(), 2u) << "entries read with the record are written back with it";
}

// Each case stores a record with the same settings and differs only in how its entries are kept.
// The first goes through the list branch, the others through the archive branch. The archive of 7
// holds a number where a list is expected, so no entry is added.
TEST(ZuFolderTest, ReadsTheEntriesOfEveryFormItWasWrittenInAndADamagedListAsNone) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuFiles store("ZuFileManagerFolders", 1);
  const ZuFolder::Files two{entry("{F2}", ZuFile::kSubFolder), entry("DOC", ZuFile::kDocument)};
  const struct {
    const char* form;
    WrittenFolder record;
    const char* names;
  } cases[] = {
      {"a list of objects", WrittenFolder("folderFiles", two), "{F2} name|DOC name|"},
      {"an archive of the list", WrittenFolder("folderFilesArchive", NSKeyedArchiver::archivedDataWithRootObject(two)),
       "{F2} name|DOC name|"},
      {"a damaged archive", WrittenFolder("folderFilesArchive", Bytes{'b', 'p', 'l', 'i', 's', 't'}), ""},
      {"an archive of no list", WrittenFolder("folderFilesArchive", NSKeyedArchiver::archivedDataWithRootObject(7)), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    // Every round writes to the same file name, so a failed write must end the test: the read
    // would otherwise find the record of the case before.
    ASSERT_TRUE(store.archiveObjectToFile(std::make_shared<WrittenFolder>(c.record), "{F1}.demo"));
    auto read = store.unarchiveObjectFromFile("{F1}.demo").objectOfClass<ZuFolder>();
    ASSERT_TRUE(read);
    // The settings must survive whatever state the entries are in, as they are read under keys of
    // their own.
    EXPECT_EQ(read->folderTypeListImageFormat(), 2);
    EXPECT_TRUE(read->folderLoaded());
    std::string names;
    // The closing "|" after each name makes order and number visible: two entries give "{F2}
    // name|DOC name|", none gives "".
    for (const auto& file : read->folderFiles()) names += file->fileName() + "|";
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
