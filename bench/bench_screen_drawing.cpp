// Drawing a list screen of 10,000 rows to a picture: a pushed table with a
// title and a detail line in each row, in a phone-sized window under a
// navigation bar, drawn at two pixels a point. Each iteration scrolls one
// screen further (wrapping at the end), lays the window out and draws the
// frame, so the time per iteration is the time per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

constexpr std::int64_t kRows = 10000;

class Inbox : public UITableViewController {
 public:
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return kRows; }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& indexPath) override {
    auto cell = table.dequeueReusableCellWithIdentifier("Message");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, "Message");
    cell->textLabel()->setText("Message " + std::to_string(indexPath.row) + " from the field team");
    cell->detailTextLabel()->setText("Received today at 09:41");
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    return cell;
  }
};

void BM_DrawTableScreenFrame(benchmark::State& state) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 375, 667});
  auto navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  auto inbox = std::make_shared<Inbox>();
  inbox->setTitle("Inbox");
  navigation->pushViewControllerAnimated(inbox, false);
  auto table = inbox->tableView();
  window->layoutIfNeeded();
  ZuScreenRenderer renderer(2);
  const CGFloat top = -table->contentInsetTop();
  const CGFloat end = table->contentSize().height - table->bounds().height();
  CGFloat offset = top;
  for (auto _ : state) {
    offset = offset + table->bounds().height() > end ? top : offset + table->bounds().height();
    table->setContentOffset({0, offset});
    window->layoutIfNeeded();
    auto frame = renderer.imageOfView(*window);
    benchmark::DoNotOptimize(frame->pixels().data());
  }
  state.counters["pixels"] = 375 * 2 * 667 * 2;
}
BENCHMARK(BM_DrawTableScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
