// A list screen with thousands of rows: a table view on a phone-sized screen
// fed by a vector of texts. Reloading, and scrolling from the top to the
// bottom one screen at a time, with the cells the data source made and the
// cells it was asked for as counters: only rows in view ever get a cell, so
// both stay near one screen's worth however long the list is.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"

namespace {

constexpr CGFloat kScreenWidth = 320;
constexpr CGFloat kScreenHeight = 568;

class Rows : public UITableViewDataSource {
 public:
  explicit Rows(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) texts_.push_back("Row " + std::to_string(i));
  }

  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override {
    return static_cast<std::int64_t>(texts_.size());
  }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& indexPath) override {
    ++cellsAskedFor;
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) {
      ++cellsMade;
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
    }
    cell->textLabel()->setText(texts_[static_cast<std::size_t>(indexPath.row)]);
    return cell;
  }

  std::int64_t cellsMade = 0;
  std::int64_t cellsAskedFor = 0;

 private:
  std::vector<std::string> texts_;
};

struct Screen {
  explicit Screen(std::int64_t rowCount) : rows(std::make_shared<Rows>(rowCount)) {
    table->setDataSource(rows);
    table->layoutIfNeeded();
  }

  std::shared_ptr<Rows> rows;
  std::shared_ptr<UITableView> table = std::make_shared<UITableView>(CGRect{0, 0, kScreenWidth, kScreenHeight});
};

// The cells made in all, the cells asked for per run and, when scrolling,
// the time per screen scrolled.
void report(benchmark::State& state, const Screen& screen, double steps) {
  state.counters["cells made"] = static_cast<double>(screen.rows->cellsMade);
  state.counters["cells asked/run"] =
      static_cast<double>(screen.rows->cellsAskedFor) / static_cast<double>(state.iterations());
  if (steps > 0) {
    state.counters["per step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
}

void BM_ReloadData(benchmark::State& state) {
  Screen screen(state.range(0));
  for (auto _ : state) {
    screen.table->reloadData();
    screen.table->layoutIfNeeded();
  }
  report(state, screen, 0);
}
BENCHMARK(BM_ReloadData)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ScrollTopToBottom(benchmark::State& state) {
  Screen screen(state.range(0));
  const CGFloat page = kScreenHeight;
  const CGFloat bottom = screen.table->contentSize().height - page;
  double steps = 0;
  for (auto _ : state) {
    for (CGFloat y = 0; y <= bottom; y += page) {
      screen.table->setContentOffset({0, y});
      screen.table->layoutIfNeeded();
      ++steps;
    }
  }
  report(state, screen, steps);
}
BENCHMARK(BM_ScrollTopToBottom)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
