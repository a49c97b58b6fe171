// Drawing a one-line label whose text is far longer than its width: a name
// of 1 KB, 16 KB and 1 MB in the side menu header's line (14 points in a
// 245-point line), laid out and drawn to a picture at two pixels a point.
// Truncation measures only what the line can show, so the time grows with
// the text's length at most linearly (the complexity report says which).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A display name of `bytes` bytes: words of letters, as a person's name runs on.
std::string nameOf(std::size_t bytes) {
  std::string name;
  name.reserve(bytes);
  while (name.size() < bytes) name += name.size() % 11 == 10 ? ' ' : static_cast<char>('a' + name.size() % 26);
  return name;
}

void BM_DrawOneLineLabel(benchmark::State& state) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 275, 200});
  window->makeKeyAndVisible();
  auto label = std::make_shared<UILabel>(CGRect{15, 128, 245, 18});
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  window->addSubview(label);
  const std::string name = "Signed in as " + nameOf(static_cast<std::size_t>(state.range(0)));
  ZuScreenRenderer renderer(2);
  for (auto _ : state) {
    // A new text each time, as the menu builds its header again.
    label->setText(name);
    window->layoutIfNeeded();
    auto frame = renderer.imageOfView(*window);
    benchmark::DoNotOptimize(frame->pixels().data());
    label->setText("");
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DrawOneLineLabel)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
