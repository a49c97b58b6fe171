// Opening the files screen of a folder of 100 to 10,000 files, end to end:
// the screen asks for the folder, the reply comes through the file store's
// handler and the screen shows its rows. The floor is the same reply decoded
// into its message, as the connection does with it, and a bare table of as
// many rows of text. The server is a stub in this process that answers on
// the main loop. The store writes the folder's record on the background
// queue, and a visit again reads the kept record there, so the main
// thread's share ("cpu_ratio") stays flat as the folder grows; "ratio" is
// the wall time until the rows show. The second argument
// is 0 for a first visit (nothing kept yet), 1 for a visit again (the
// record kept from the last one). "cells" counts the rows that got a cell
// per opening.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ZuAgainstFloor.h"
#include "ZuStubServer.h"
#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "files/ZuFileManager.h"
#include "files/ZuFileUpdateHandler.h"
#include "files/ZuFolder.h"
#include "files/screens/ZuFilesViewer.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

const CGRect kFrame{0, 0, 320, 603};
const char* const kFolder = "{00000000-0000-0000-0007-000000000099}";

// Not in name order, so that the screen's sort does its work.
std::string fileName(std::int64_t index) { return "report " + std::to_string((index * 7919) % 100003) + ".pdf"; }

// A FileControl Query reply of `count` downloadable files.
Bytes filesReply(std::int64_t count) {
  std::string text = "<KaReply><Xml><Message Name=\"Query\"><ClassList Name=\"Files\">";
  for (std::int64_t n = 0; n < count; ++n) {
    const std::string number = std::to_string(n);
    text += "<Class Name=\"Files\"><Attribute Name=\"FileCode\">{00000000-0000-0000-0008-" +
            std::string(12 - number.size(), '0') + number + "}</Attribute><Attribute Name=\"FileCreateTime\">"
            "2026/01/05 09:00:00:000</Attribute><Attribute Name=\"FileName\">" + fileName(n) +
            "</Attribute><Attribute Name=\"FileType\">1</Attribute><Attribute Name=\"FileTypeCode\">Pdf"
            "</Attribute><Attribute Name=\"FileIsHidden\">false</Attribute><Attribute Name=\"FileSize\">2048"
            "</Attribute><Attribute Name=\"FileVersionNumber\">2</Attribute></Class>";
  }
  text += "</ClassList></Message></Xml></KaReply>";
  return Bytes(text.begin(), text.end());
}

// The floor's table: as many rows of text.
class TextRows : public UITableViewDataSource {
 public:
  explicit TextRows(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) texts_.push_back(fileName(i));
  }
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override {
    return static_cast<std::int64_t>(texts_.size());
  }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
    cell->textLabel()->setText(texts_[static_cast<std::size_t>(path.row)]);
    return cell;
  }

 private:
  std::vector<std::string> texts_;
};

// Counts the replies the file store has handed to its handlers.
class Replies : public ZuFileUpdateHandler {
 public:
  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>&) override { ++count; }
  void onQueryFilesFailedWithFolderIdError(const std::string&, const ZuException& error) override {
    failure = error.name() + ": " + error.reason();
  }
  std::string failure;
  std::int64_t count = 0;
};

void BM_OpenFilesScreen(benchmark::State& state) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuAgainstFloor::keepFreedPages();
  const std::int64_t count = state.range(0);
  const bool again = state.range(1) != 0;
  const Bytes reply = filesReply(count);
  ZuStubServer server("Query", [&](std::string_view) -> const Bytes& { return reply; });
  auto library = MapDemoLibrary::on("http://127.0.0.1:9");
  auto fileManager = std::make_shared<ZuFileManager>(library, "DEMO");
  auto root = std::make_shared<ZuTestLokari>(library);
  root->setFileManager(fileManager);
  root->start();
  ZuStatic::setLokari(root);
  auto replies = std::make_shared<Replies>();
  fileManager->registerUpdateHandler(replies);

  // A tenth of the files have an older version's copy on the device.
  const std::string documents = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory);
  for (std::int64_t i = 0; i < count; i += 10) std::ofstream(documents + "/1__" + fileName(i)) << "x";

  auto rows = std::make_shared<TextRows>(count);
  auto table = std::make_shared<UITableView>(kFrame);
  table->setDataSource(rows);
  std::shared_ptr<ZuFilesViewer> viewer;
  // Freed outside the floor's time.
  std::shared_ptr<ZuMessage> decoded;
  double cells = 0;
  auto open = [&] {
    const std::int64_t before = replies->count;
    viewer = ZuFilesViewer::initWithFrameFolderIdRootFolderIdViewController(kFrame, kFolder, kFolder, nullptr);
    const bool shown = env.runUntil([&] {
      return replies->count > before && viewer->tableView() &&
             viewer->tableViewNumberOfRowsInSection(*viewer->tableView(), 0) == count;
    });
    if (!shown) {
      state.SkipWithError(("the rows did not show: " + replies->failure).c_str());
      return;
    }
    viewer->tableView()->layoutIfNeeded();
    cells += static_cast<double>(viewer->tableView()->visibleCells().size());
  };
  auto leave = [&] {
    if (viewer) viewer->clearDocument();
    viewer.reset();
    env.runUntilIdle();
  };
  if (again) {
    open();
    leave();
    cells = 0;
  }
  ZuAgainstFloor::run(
      state, open,
      [&] {
        decoded = ZuStubServer::decode("Query", reply);
        table->reloadData();
        table->layoutIfNeeded();
      },
      [&] {
        decoded.reset();
        leave();
        if (!again) fileManager->clearCache();
      });
  state.counters["cells"] = cells / static_cast<double>(state.iterations());
  state.counters["per_file"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
  leave();
  fileManager->unregisterUpdateHandler(replies);
  ZuStatic::setLokari(nullptr);
}
BENCHMARK(BM_OpenFilesScreen)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
