// Opening a record list whose rule selects 100 to 10,000 records, a page
// being 5, with its segment's badge counting them all, against its floor:
// decoding the same two replies (the page's and the count's) into messages.
// The server is a stub in this process that answers on the main loop, so
// the figure is the list's and its record manager's own work. The count's
// reply must be decoded whole; when nothing stores each record of it, the
// ratio stays the same as the rule grows. "rows" counts the rows shown per
// opening, "queries" the rule queries sent.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ZuAgainstFloor.h"
#include "ZuScreenBench.h"
#include "ZuStubServer.h"
#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/uikit/UINavigationController.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"

namespace {

constexpr std::int64_t kPage = 5;

// Two segments, the first paged by 5 and counted by its badge: made anew
// for each opening, since a segment keeps the rows it showed.
std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> taskList() {
  auto tasks = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  tasks->configItemDisplayName = "Open";
  tasks->ruleCode = "BenchTasks";
  tasks->maxRowCount = kPage;
  tasks->hasItemCountBadge = true;
  auto done = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  done->configItemDisplayName = "Done";
  done->ruleCode = "BenchDone";
  return ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems("Tasks", {tasks, done});
}

std::string value(const std::string& code, const std::string& text) {
  return "<Class Name=\"DocumentPropertyValues\"><Attribute Name=\"DocumentPropertyCode\">" + code +
         "</Attribute><Attribute Name=\"DocumentPropertyValue\">" + text + "</Attribute></Class>";
}

// A QueryByRule reply of `count` records of `available`, each with a title,
// a status and a counter, as a rule of a task list brings them.
std::string ruleReply(std::int64_t count, std::int64_t available) {
  std::string text = "<KaReply><Xml><Message Name=\"QueryByRule\"><Attribute Name=\"AvailableRowCount\">" +
                     std::to_string(available) + "</Attribute><ClassList Name=\"FolderDocumentObjects\">";
  for (std::int64_t n = 1; n <= count; ++n) {
    text += "<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">{00000000-0000-0000-0001-"
            "000000000004}</Attribute><Attribute Name=\"FolderDocumentObjectId\">{R" + std::to_string(n) +
            "}</Attribute><Attribute Name=\"FolderDocumentObjectCreateTime\">2026/01/05 10:00:00:000</Attribute>"
            "<ClassList Name=\"DocumentPropertyValues\">" + value("Title", "Task " + std::to_string(n)) +
            value("Status", "Open") + value("Counter", "4") + "</ClassList></Class>";
  }
  return text + "</ClassList></Message></Xml></KaReply>";
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

void BM_OpenRecordList(benchmark::State& state) {
  ZuScreenBench bench;
  auto& env = bench.env;
  const auto& window = bench.window;
  ZuAgainstFloor::keepFreedPages();
  const std::int64_t count = state.range(0);
  const Bytes page = bytesOf(ruleReply(kPage, count));
  const Bytes all = bytesOf(ruleReply(count, count));

  // A rule query with a page size gets the page, one without (the badge's
  // count) every record.
  ZuStubServer server("QueryByRule", [&](std::string_view sent) -> const Bytes& {
    return sent.find("\"MaxRowCount\"") != std::string_view::npos ? page : all;
  });
  auto library = MapDemoLibrary::on("http://127.0.0.1:9");
  auto records = std::make_shared<ZuFolderDocumentObjectManager>(library, "DEMO");
  ZuStatic::setLokari(std::make_shared<ZuTestLokari>(library, records));


  std::shared_ptr<ZuFolderDocumentObjectsViewController> screen;
  // Freed outside the floor's time.
  std::vector<std::shared_ptr<ZuMessage>> decoded;
  double rows = 0;
  ZuAgainstFloor::run(
      state,
      [&] {
        screen = std::make_shared<ZuFolderDocumentObjectsViewController>(taskList());
        window->setRootViewController(std::make_shared<UINavigationController>(screen));
        window->layoutIfNeeded();
        env.runUntilIdle();
        rows += static_cast<double>(screen->folderDocumentObjectsTableView()->folderDocumentObjects().size());
      },
      [&] {
        decoded.push_back(ZuStubServer::decode("QueryByRule", page));
        decoded.push_back(ZuStubServer::decode("QueryByRule", all));
      },
      [&] {
        decoded.clear();
        window->setRootViewController(nullptr);
        screen.reset();
        env.runUntilIdle();
      });
  state.counters["rows"] = rows / static_cast<double>(state.iterations());
  state.counters["queries"] = static_cast<double>(server.answered()) / static_cast<double>(state.iterations());
  window->setRootViewController(nullptr);
  screen.reset();
  env.runUntilIdle();
  ZuStatic::setLokari(nullptr);
}
BENCHMARK(BM_OpenRecordList)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
