// Finding a folder by its type among 1,000 to 10,000 stored folders, against
// reading the one file that holds it: the lookup reads the index of types
// and that folder's file, not every folder of the store.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ZuAgainstFloor.h"
#include "api/data/DocumentGenericFolderClass.h"
#include "content/ZuFolderDocumentManager.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

void fill(DocumentGenericFolderClass folder, const std::string& id, const std::string& typeCode) {
  folder.setFolderId(id);
  folder.setFolderName(id);
  folder.setFolderTypeCode(typeCode);
  folder.setFolderDocumentSortOrder(0);
  folder.setFolderDocumentSortDirection(0);
  folder.setFolderTypeListImageFormat(0);
  folder.setFolderTypeListAdvertisementsVisible(false);
  folder.setFolderTypePreloadDocuments(false);
  folder.setFolderTypePreloadMediaData(false);
  folder.setFolderTypeDocumentThreadsAllowed(false);
  folder.setFolderTypePrivateThreadsAllowed(false);
  folder.setFolderTypePublicThreadsAllowed(false);
}

void BM_FolderByTypeAmongFolders(benchmark::State& state) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuFolderDocumentManager folders({nullptr, "Acme", "device", [] { return 2; }}, std::nullopt);
  // One tree as a reply brings it: the root and its folders, a single one of
  // them of the type looked for.
  const int count = static_cast<int>(state.range(0));
  DocumentGenericFolderClass root(std::make_shared<ZuClass>("Folders"));
  fill(root, "{ROOT}", "Root");
  for (int i = 0; i < count; ++i) {
    fill(root.Folders().append(), "{F" + std::to_string(i) + "}", i == count / 2 ? "Forms" : "News");
  }
  folders.processFolderInfo(root);
  // The floor: the bytes of the one file that holds the folder, read and
  // decoded.
  const std::string file = ZuFiles("FolderInfo", 1).fullPathForFile("{F" + std::to_string(count / 2) + "}");
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(folders.getFolderInfoForFolderWithTypeCode("Forms")); },
      [&] { benchmark::DoNotOptimize(NSKeyedUnarchiver::unarchiveObjectWithData(*NSData::dataWithContentsOfFile(file))); });
}
BENCHMARK(BM_FolderByTypeAmongFolders)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
