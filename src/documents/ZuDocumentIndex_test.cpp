#include "documents/internal/ZuDocumentIndex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentTopic.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "runtime/NSString.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

std::shared_ptr<ZuDocument> document(const std::string& code, const std::string& typeCode, std::int32_t version,
                                     std::int32_t language = ZuDocument::kNoLanguage) {
  return std::make_shared<ZuDocument>("{" + code + "}", code, "{F1}", "", code, typeCode, version,
                                      std::chrono::system_clock::time_point{},
                                      std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 0, 2, language, "", "", 0, "");
}

ZuFiles documentsFolder() { return ZuFiles("DocumentsLoadedDocuments", 1, ZuFiles::Keeping::kCache); }
ZuFiles indexFolder() { return ZuFiles("DocumentsLoadedDocumentsIndex", 1, ZuFiles::Keeping::kCache); }
ZuDocumentIndex freshIndex() { return ZuDocumentIndex(documentsFolder(), indexFolder()); }

std::string entryText(const std::string& name, const ZuDocumentIndex::Entry& entry) {
  return name + "=" + entry.lowerTypeCode + "/" + std::to_string(entry.language) + "/v" +
         std::to_string(entry.version) + " ";
}

// What the index says of each file it names.
std::string dump(const ZuDocumentIndex& index) {
  std::string text;
  for (const std::string& name : index.fileNames()) {
    if (auto entry = index.entryOf(name)) text += entryText(name, *entry);
  }
  return text;
}

// What the folder's files hold, read one by one.
std::string truth() {
  std::string text;
  const ZuFiles files = documentsFolder();
  for (const std::string& name : files.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto stored = files.unarchiveObjectFromFile(name).objectOfClass<ZuDocument>()) {
      text += entryText(name, {NSString::lowercaseString(stored->documentTypeCode()), stored->documentLanguage(),
                               stored->documentVersionNumber()});
    }
  }
  return text;
}

std::string join(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

TEST(ZuDocumentIndexTest, ExamplesTheTypeLanguageAndVersionOfEachStoredFile) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuDocumentIndex index = freshIndex();
  EXPECT_TRUE(index.archiveDocumentToFile(document("Welcome", "Onboarding", 3), "{Welcome}"));
  EXPECT_TRUE(index.archiveDocumentToFile(document("Welcome", "Onboarding", 3), "|Welcome.acme"));
  EXPECT_TRUE(index.archiveDocumentToFile(document("Notice", "NEWS", 1, 1), "{Notice}"));
  EXPECT_FALSE(index.archiveDocumentToFile(document("Bad", "News", 1), "a/b")) << "an unusable name";

  EXPECT_EQ(join(index.fileNamesOfType("onboarding")), "{Welcome},|Welcome.acme");
  EXPECT_EQ(join(index.fileNamesOfTypeAmong("onboarding", {"{Welcome}", "{Notice}", "{Missing}"})), "{Welcome}");
  EXPECT_EQ(dump(index), "{Notice}=news/1/v1 {Welcome}=onboarding/99999/v3 |Welcome.acme=onboarding/99999/v3 ");
  EXPECT_EQ(index.storedVersionOf("{Notice}"), 1);
  EXPECT_EQ(index.storedVersionOf("{Missing}"), std::nullopt);

  // A newer version replaces the entry; a file removed by others reads as absent.
  index.archiveDocumentToFile(document("Notice", "News", 2, 1), "{Notice}");
  EXPECT_EQ(index.storedVersionOf("{Notice}"), 2);
  documentsFolder().removeFile("{Welcome}");
  EXPECT_EQ(index.storedVersionOf("{Welcome}"), std::nullopt);

  EXPECT_TRUE(index.removeFile("|Welcome.acme"));
  EXPECT_EQ(join(index.fileNamesOfType("onboarding")), "{Welcome}");
  EXPECT_TRUE(index.removeAllFiles());
  EXPECT_EQ(dump(index), "");
  EXPECT_EQ(truth(), "");
}

// The next start reads the index from its snapshot and journal, the journal
// folded into the snapshot once it grows, and finds what this run left.
TEST(ZuDocumentIndexTest, TheNextStartReadsWhatThisRunLeft) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  {
    ZuDocumentIndex index = freshIndex();
    for (int round = 1; round <= 5; ++round) {
      for (int i = 0; i < 30; ++i) {
        index.archiveDocumentToFile(document("D" + std::to_string(i), i % 3 ? "News" : "Odd\tType\\\n", round),
                                    "{D" + std::to_string(i) + "}");
      }
    }
    for (int i = 0; i < 30; i += 7) index.removeFile("{D" + std::to_string(i) + "}");
    EXPECT_EQ(dump(index), truth());
  }
  ZuDocumentIndex again = freshIndex();
  EXPECT_EQ(dump(again), truth());
  EXPECT_EQ(again.fileNamesOfType("odd\ttype\\\n").size(), 8u);
  EXPECT_EQ(again.storedVersionOf("{D1}"), 5);
  std::ifstream journal(indexFolder().fullPathForFile("Journal"));
  std::string line;
  int lines = 0;
  while (std::getline(journal, line)) ++lines;
  EXPECT_LT(lines, 64) << "the journal of 305 changes was folded";
}

// A folder written before the index was is read once, whole, at the first
// start; a journal cut short by a crash has the names it leaves in doubt
// read again; a file others removed reads as absent.
TEST(ZuDocumentIndexTest, WhatTheIndexCannotVouchForIsReadFromTheFolder) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  const ZuFiles files = documentsFolder();
  files.archiveObjectToFile(document("Old", "Onboarding", 4), "{Old}");
  files.archiveObjectToFile(document("Gone", "Onboarding", 1), "{Gone}");
  {
    ZuDocumentIndex index = freshIndex();
    EXPECT_EQ(join(index.fileNamesOfType("onboarding")), "{Gone},{Old}");
    index.archiveDocumentToFile(document("Kept", "News", 1), "{Kept}");
  }
  files.removeFile("{Gone}");
  files.archiveObjectToFile(document("Kept", "Onboarding", 2), "{Kept}");
  // The last record lost its end: it is not read, and the name it was
  // about stays in doubt.
  std::ofstream(indexFolder().fullPathForFile("Journal"), std::ios::app) << "?\t{Kept}\n+\t{Kept}\tnews\t1\t9";
  ZuDocumentIndex again = freshIndex();
  EXPECT_EQ(join(again.fileNamesOfType("onboarding")), "{Gone},{Kept},{Old}");
  EXPECT_EQ(again.storedVersionOf("{Kept}"), 2);
  EXPECT_EQ(again.storedVersionOf("{Gone}"), std::nullopt);
  EXPECT_EQ(again.storedVersionOf("{Old}"), 4);
}

// Whichever change of a run is its last (the process ends there, or the disk
// is full at that change only), the next start's index says what the files hold.
TEST(ZuDocumentIndexTest, AtEveryChangeTheNextStartAgreesWithTheFiles) {
  std::int64_t changes = 0;
  for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE(std::string(fault == ZuFileFaults::Fault::kStop ? "stopped" : "full") + " at change " +
                   std::to_string(k));
      ZuTaskEnvironment env;
      ZuTestHome home;
      {
        ZuDocumentIndex index = freshIndex();
        index.archiveDocumentToFile(document("A", "News", 1), "{A}");
        index.archiveDocumentToFile(document("B", "News", 1), "{B}");
      }
      auto faults = std::make_shared<ZuFileFaults>(k, fault);
      ZuEnvironment::current()->fileFaults.set(faults);
      {
        ZuDocumentIndex index = freshIndex();
        index.archiveDocumentToFile(document("A", "Onboarding", 2), "{A}");
        index.removeFile("{B}");
        index.archiveDocumentToFile(document("C", "News", 1), "{C}");
      }
      if (k == 0) changes = faults->changeCount();
      ZuEnvironment::current()->fileFaults.set(nullptr);
      ZuDocumentIndex again = freshIndex();
      EXPECT_EQ(dump(again), truth());
    }
  }
  EXPECT_GE(changes, 8);
}

}  // namespace
