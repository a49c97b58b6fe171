// Tapping a folder of 100 to 10,000 documents: the folder screen asks the
// folder store for the folder's documents and shows them once the store
// has them, against its floor, decoding the same reply into a message. The
// server is a stub in this process that answers on the main loop. The
// store keeps each document on the background queue, so the main thread's
// share ("cpu_ratio", the calling thread's processor time) stays the same
// as the folder grows; "ratio" is the wall time until the rows show,
// writes included. The second argument is 0 for a first visit (nothing
// kept yet), 1 for a visit again (every document kept as it is).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "ZuAgainstFloor.h"
#include "ZuScreenBench.h"
#include "ZuStubServer.h"
#include "api/requests/QuorvelConnection.h"
#include "app/root/ZuAppOrganisationFolders.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "runtime/ZuFiles.h"

namespace {

const char* const kFolder = "{00000000-0000-0000-0000-000000000002}";
constexpr int kCachesDirectory = 1;

// A QueryDocuments reply of `count` news pages of the folder.
Bytes folderReply(std::int64_t count) {
  std::string text = "<KaReply><Xml><Message Name=\"QueryDocuments\"><ClassList Name=\"FolderDocuments\">";
  for (std::int64_t n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    text += "<Class Name=\"FolderDocuments\"><Attribute Name=\"FolderDocumentId\">{00000000-0000-0000-0009-" +
            std::string(12 - number.size(), '0') + number + "}</Attribute><Attribute Name=\"FolderId\">" + kFolder +
            "</Attribute><Attribute Name=\"FolderDocumentIsRead\">false</Attribute>"
            "<Attribute Name=\"DocumentCode\">BULK-" + number + "</Attribute><Attribute Name=\"DocumentName\">Bulletin " +
            number + "</Attribute><Attribute Name=\"DocumentLanguage\">0</Attribute>"
            "<Attribute Name=\"DocumentTypeCode\">News</Attribute><Attribute Name=\"DocumentTypeCompletionMode\">0"
            "</Attribute><Attribute Name=\"DocumentTypeDirection\">0</Attribute><Attribute Name=\"DocumentTypeViewMode\">"
            "0</Attribute><Attribute Name=\"DocumentVersionNumber\">1</Attribute><Attribute Name=\""
            "DocumentVersionPublishTime\">2026/01/05 09:00:00:000</Attribute></Class>";
  }
  text += "</ClassList></Message></Xml></KaReply>";
  return Bytes(text.begin(), text.end());
}

std::shared_ptr<UITableView> tableOf(UIViewController& screen) {
  for (const auto& view : screen.view()->subviews()) {
    if (auto table = std::dynamic_pointer_cast<UITableView>(view)) return table;
  }
  return nullptr;
}

void BM_TapFolder(benchmark::State& state) {
  ZuScreenBench bench;
  auto& env = bench.env;
  const auto& window = bench.window;
  ZuAgainstFloor::keepFreedPages();
  const std::int64_t count = state.range(0);
  const bool again = state.range(1) != 0;
  const Bytes reply = folderReply(count);

  ZuStubServer server("QueryDocuments", [&](std::string_view) -> const Bytes& { return reply; });
  auto connection = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey("http://127.0.0.1:9", "Services",
                                                                                  std::nullopt);
  auto folders = std::make_shared<ZuFolderDocumentManager>(
      ZuFolderDocumentManager::Library{connection, "Demo", "device-1", [] { return 1; }}, std::nullopt);
  auto folder = std::make_shared<ZuFolderInfo>();
  folder->folderId = kFolder;
  folder->folderName = "News";
  const ZuFiles kept("FolderDocuments", kCachesDirectory, ZuFiles::Keeping::kCache);

  std::shared_ptr<ZuAppOrganisationFolders> screen;
  // Freed outside the floor's time.
  std::shared_ptr<ZuMessage> decoded;
  std::int64_t shown = 0;
  auto tap = [&] {
    screen = std::make_shared<ZuAppOrganisationFolders>(folders, nullptr, folder);
    window->setRootViewController(std::make_shared<UINavigationController>(screen));
    window->layoutIfNeeded();
    auto table = tableOf(*screen);
    env.runUntil([&] { return screen->tableViewNumberOfRowsInSection(*table, 0) == count; });
    table->layoutIfNeeded();
    shown += static_cast<std::int64_t>(table->visibleCells().size());
  };
  auto leave = [&] {
    window->setRootViewController(nullptr);
    screen.reset();
    env.runUntilIdle();
  };
  if (again) {
    tap();
    leave();
    shown = 0;
  }
  ZuAgainstFloor::run(
      state, tap,
      [&] { decoded = ZuStubServer::decode("QueryDocuments", reply); },
      [&] {
        decoded.reset();
        leave();
        if (!again) kept.removeAllFiles();
      });
  state.counters["cells"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
  leave();
}
BENCHMARK(BM_TapFolder)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
