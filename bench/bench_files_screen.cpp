// Opening the files screen of a folder of 100 to 10,000 files, against the
// toolkit's own table showing as many rows of text (the floor). The screen
// sorts the folder's entries, lists the copies on the device once and makes
// cells only for the rows in view, so its ratio to the floor stays flat as
// the folder grows. "cells" counts the rows that got a cell per opening.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ZuAgainstFloor.h"
#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "files/ZuFileManager.h"
#include "files/ZuFolder.h"
#include "files/screens/ZuFilesViewer.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

const CGRect kFrame{0, 0, 320, 603};

std::shared_ptr<ZuFile> file(std::int64_t index) {
  ZuFile::Fields fields;
  fields.fileCode = "{F" + std::to_string(index) + "}";
  // Not in name order, so that the sort does its work.
  fields.fileName = "report " + std::to_string((index * 7919) % 100003) + ".pdf";
  fields.fileType = ZuFile::kDownloadableFile;
  fields.fileVersionNumber = 2;
  fields.fileSize = 2048;
  return std::make_shared<ZuFile>(std::move(fields));
}

// The floor: a table of as many rows of text.
class TextRows : public UITableViewDataSource {
 public:
  explicit TextRows(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) texts_.push_back("report " + std::to_string(i) + ".pdf");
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

void BM_OpenFilesScreen(benchmark::State& state) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  const std::int64_t count = state.range(0);
  // Nothing answers there: the screen's own query stays unanswered while it is timed.
  auto library = MapDemoLibrary::on("http://127.0.0.1:9");
  auto fileManager = std::make_shared<ZuFileManager>(library, "DEMO");
  auto root = std::make_shared<ZuTestLokari>(library);
  root->setFileManager(fileManager);
  ZuStatic::setLokari(root);

  ZuFolder::Files entries;
  const std::string documents = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory);
  for (std::int64_t i = 0; i < count; ++i) {
    entries.push_back(file(i));
    // A tenth of the files have an older version's copy on the device.
    if (i % 10 == 0) std::ofstream(documents + "/1__" + entries.back()->fileName()) << "x";
  }
  auto folder = std::make_shared<ZuFolder>("{BENCH}", "", 0, false, 1, std::move(entries), false, false);
  auto viewer = ZuFilesViewer::initWithFrameFolderIdRootFolderIdViewController(kFrame, "{BENCH}", "{BENCH}", nullptr);

  auto rows = std::make_shared<TextRows>(count);
  auto table = std::make_shared<UITableView>(kFrame);
  table->setDataSource(rows);
  double cells = 0;
  ZuAgainstFloor::run(
      state,
      [&] {
        viewer->refreshUIForFolder(folder);
        viewer->tableView()->layoutIfNeeded();
        cells += static_cast<double>(viewer->tableView()->visibleCells().size());
      },
      [&] {
        table->reloadData();
        table->layoutIfNeeded();
      });
  state.counters["cells"] = cells / static_cast<double>(state.iterations());
  state.counters["per_file"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
  viewer->clearDocument();
  ZuStatic::setLokari(nullptr);
}
BENCHMARK(BM_OpenFilesScreen)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
