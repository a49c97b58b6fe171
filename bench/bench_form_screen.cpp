// Opening a form of 20, 200 and 2,000 text inputs on the document screen,
// as tapping it in a folder does, against its floor: the same document
// decoded from its stored bytes and, per input, the toolkit's label and text
// field made and laid out. Each opening finds no answers yet, as a new
// form's does.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ZuAgainstFloor.h"
#include "ZuScreenBench.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/testing/ZuTestForms.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "ui/ZuViewController.h"

namespace {

const CGRect kScreen{0, 64, 320, 416};

std::shared_ptr<ZuDocument> formOf(std::int64_t inputs) {
  std::vector<std::shared_ptr<ZuDocumentElement>> elements;
  for (std::int64_t i = 0; i < inputs; ++i) elements.push_back(ZuTestForms::input("Field" + std::to_string(i), 5));
  return ZuTestForms::formWithElements(std::move(elements));
}

void BM_OpenForm(benchmark::State& state) {
  ZuScreenBench bench;
  auto& env = bench.env;
  const auto& window = bench.window;
  const std::int64_t inputs = state.range(0);
  // Nothing answers there: opening a form asks the server nothing.
  auto store = std::make_shared<ZuDocumentManager>(MapDemoLibrary::on("http://127.0.0.1:9"), nullptr, "DEMO");
  const Bytes bytes = NSKeyedArchiver::archivedDataWithRootObject(formOf(inputs));
  auto host = std::make_shared<ZuViewController>();
  window->setRootViewController(std::make_shared<UINavigationController>(host));
  env.runUntilIdle();

  std::shared_ptr<ZuDocumentDefaultViewer> screen;
  auto floorView = std::make_shared<UIView>(kScreen);
  ZuAgainstFloor::run(
      state,
      [&] {
        auto form = NSKeyedUnarchiver::unarchiveObjectWithData(bytes).objectOfClass<ZuDocument>();
        screen = std::make_shared<ZuDocumentDefaultViewer>(kScreen, form, true, true, false, true,
                                                           ZuDocumentDefaultViewer::InsertProperties{}, 0, host, store,
                                                           ZuDocumentViewerStyle::defaultStyle());
        host->view()->addSubview(screen);
        window->layoutIfNeeded();
      },
      [&] {
        auto form = NSKeyedUnarchiver::unarchiveObjectWithData(bytes).objectOfClass<ZuDocument>();
        benchmark::DoNotOptimize(form);
        floorView = std::make_shared<UIView>(kScreen);
        CGFloat y = 0;
        for (std::int64_t i = 0; i < inputs; ++i, y += 74) {
          auto label = std::make_shared<UILabel>(CGRect{15, y, 290, 20});
          label->setText("Field" + std::to_string(i));
          floorView->addSubview(label);
          floorView->addSubview(std::make_shared<UITextField>(CGRect{15, y + 24, 290, 40}));
        }
        host->view()->addSubview(floorView);
        window->layoutIfNeeded();
        floorView->removeFromSuperview();
      },
      [&] {
        // The last opening's screen goes, and with it the answers it filed.
        if (screen) screen->removeFromSuperview();
        screen.reset();
        env.runUntilIdle();
        store->removeFromDraftsWithFolderDocumentId("{A1}");
      });
  if (screen) screen->removeFromSuperview();
  env.runUntilIdle();
}
BENCHMARK(BM_OpenForm)->Arg(20)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
