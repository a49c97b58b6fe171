/*
 * Checks the naming rule from both sides: safe ids come through readable, while hostile ones still
 * give one distinct, bounded entry name under their prefix.
 */
#include "runtime/ZuIdStoreName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ZuIdStoreNameTest, SafeIdsKeepAReadableName) {
  EXPECT_EQ(ZuIdStoreName::forFolderId("{3F25-AB01}"), "Folder_3F25-AB01");
  EXPECT_EQ(ZuIdStoreName::forId(ZuIdStoreName::kQueryPrefix, "{F1}_0_1_20_0__1_"), "Query_{F1}_0_1_20_0__1_");
  EXPECT_EQ(ZuIdStoreName::forId(ZuIdStoreName::kRecordValuesPrefix, "R1"), "DocumentObjectPropertyValues_R1");
}

// Whatever the id, the name stays one entry of its directory, under its
// kind's prefix, and is never one of the app's own stores.
TEST(ZuIdStoreNameTest, HostileIdsNeverLeaveTheirStoreNorNameAnAppStore) {
  const std::string appStores[] = {
      "OutboxDocuments",          "InboxDocuments",      "FolderDocuments",           "FolderInfo",
      "DocumentsLoadedDocuments", "DraftDocumentIds",    "AllAnswerStoreIdentifiers", "ObjectStoreIds",
      "UserRootFolders",          "ZuFilesUserDefaults", "HistoricDocuments",         "Config"};
  // Covers path steps, hidden and empty names, ids over the length limit, and bytes outside the
  // safe set. One id carries its length, 7, so that the zero byte and what follows stay in it.
  std::vector<std::string> ids = {"../",
                                  "/../../../../tmp/victim",
                                  "/etc",
                                  "..",
                                  ".",
                                  ".hidden",
                                  "",
                                  std::string(300, 'a'),
                                  std::string(ZuIdStoreName::kLongestReadableId + 1, 'b'),
                                  std::string("F1\0../x", 7),
                                  "a b",
                                  "caf\xC3\xA9",
                                  "\xB6"};
  // These ids are safe and stay readable, so the prefix alone keeps their names apart from the
  // app's stores.
  for (const auto& store : appStores) ids.push_back(store);
  for (const std::string_view prefix :
       {ZuIdStoreName::kFolderPrefix, ZuIdStoreName::kQueryPrefix, ZuIdStoreName::kRecordValuesPrefix}) {
    std::set<std::string> names;
    for (const auto& id : ids) {
      SCOPED_TRACE(std::string(prefix) + " id \"" + id + "\"");
      const std::string name = ZuIdStoreName::forId(prefix, id);
      EXPECT_TRUE(name.starts_with(prefix));
      EXPECT_EQ(name.find('/'), std::string::npos);
      EXPECT_EQ(name.find('\0'), std::string::npos);
      // The longest prefix has 29 characters, so a readable name reaches at most 29 + 128 = 157,
      // and a digested one 29 + 1 + 64 = 94.
      EXPECT_LE(name.size(), 255u);
      for (const auto& store : appStores) EXPECT_NE(name, store);
      EXPECT_TRUE(names.insert(name).second) << "two ids share " << name;
    }
  }
}

TEST(ZuIdStoreNameTest, ADigestNeverEqualsAReadableId) {
  const std::string digested = ZuIdStoreName::forId(ZuIdStoreName::kFolderPrefix, "../x");
  // Feeds the digest form back in as an id. At 65 characters it is within the length limit, so the
  // "~" is what makes it unsafe.
  const std::string readable = digested.substr(ZuIdStoreName::kFolderPrefix.size());
  EXPECT_FALSE(ZuIdStoreName::isSafeId(readable));
  EXPECT_EQ(ZuIdStoreName::forId(ZuIdStoreName::kFolderPrefix, "../x"), digested);
}

}  // namespace
