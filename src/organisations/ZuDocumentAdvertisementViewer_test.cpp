// The full-screen advertisement inside the assembled app: an "AdStartup"
// document in the document store's cache, the countdown on the virtual
// clock, and the forced close.
#include "organisations/ZuDocumentAdvertisementViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "documents/viewer/testing/ZuViewerTest.h"
#include "library/MapTrace.h"
#include "organisations/ZuDocumentAdvertisementViewerUpdateHandler.h"
#include "platform/uikit/UILabel.h"
#include "runtime/ZuFiles.h"

namespace {

// Notes when it is told, in whole milliseconds since the test began.
class ZuTimedAdvertisementHandler : public ZuDocumentAdvertisementViewerUpdateHandler {
 public:
  // The start is read from the virtual clock. The fixture builds its handler as a member, so the
  // count begins before the test body and no real time enters it.
  explicit ZuTimedAdvertisementHandler(ZuTaskEnvironment& env) : env_(env), start_(env.now()) {}
  void onAdvertisementShown() override {
    // Each call is kept, so a second telling shows as a second entry. The cast drops any part of a
    // millisecond: 3 seconds on the clock give exactly 3000.
    told.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(env_.now() - start_).count());
  }
  std::vector<long long> told;

 private:
  // Held by reference, so the environment must outlive the last call to this handler.
  ZuTaskEnvironment& env_;
  ZuTimePoint start_;
};

// Puts an advertisement in the cache and lays a viewer over the key window, so that the tests only
// have to move the clock and read what the viewer, the bars and the handler show.
class ZuDocumentAdvertisementViewerTest : public ZuViewerTest {
 protected:
  // Call it before make, because the tests read the viewer's document directly after construction.
  // The language decides whether that viewer may use the document.
  void cacheAdvertisement(std::int32_t language) {
    auto document = std::make_shared<ZuDocument>(
        "{00000000-0000-0000-0001-0000000000ad}", "AD", kNewsFolder, "", "Spring open day", "AdStartup", 1,
        std::chrono::system_clock::time_point{},
        ZuDocument::Topics{welcomeTopic("Spring open day", "Visit us on the first Saturday of spring.")}, 2, 0,
        language, "", "", 0, "");
    store_->setDocumentFolderId(document, kNewsFolder);
  }

  std::shared_ptr<ZuDocumentAdvertisementViewer> make(std::vector<std::int32_t> languages) {
    auto window = UIApplication::sharedApplication()->keyWindow();
    // The cast gives null when the root is not a navigation controller, and the viewer then gets
    // no view controller.
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(window->rootViewController());
    auto viewer = ZuDocumentAdvertisementViewer::
        initWithFrameViewControllerDocumentManagerDocumentTypeCodeDocumentLanguagesUpdateHandler(
            window->bounds(), navigation ? navigation->topViewController() : nullptr, store_, "AdStartup",
            std::move(languages), handler_);
    // The window itself is the parent, above the navigation controller's view, so the frame taken
    // from the window's bounds covers the bars as well.
    window->addSubview(viewer);
    return viewer;
  }

  // The usage traces of documents the library keeps.
  static int documentViews() {
    // Counts from the stored files, not from a counter in memory. A folder that cannot be listed
    // counts as zero views.
    ZuFiles traces("Traces", 4);
    int views = 0;
    for (const auto& name : traces.contentsOfFolder().value_or(std::vector<std::string>{})) {
      // A file that holds no MapTrace gives null here and is passed over.
      auto trace = traces.unarchiveObjectFromFile(name).objectOfClass<MapTrace>();
      if (trace && trace->source() == "Document" && trace->text() == "View" && trace->type() == 4) ++views;
    }
    return views;
  }

  std::shared_ptr<ZuTimedAdvertisementHandler> handler_ = std::make_shared<ZuTimedAdvertisementHandler>(env_);
};

// One timeline from a single viewer: shown at 0, hidden at 3000 and force-closed at 5000
// milliseconds.
TEST_F(ZuDocumentAdvertisementViewerTest, CountsDownFromThreeHidesAndClosesAtFive) {
  // The screen comes first, since make looks for the key window and its navigation controller.
  auto navigation = show(std::make_shared<Scene>());
  cacheAdvertisement(ZuDocument::kNoLanguage);
  auto viewer = make({});
  ASSERT_NE(viewer->document(), nullptr);
  EXPECT_TRUE(viewer->isHidden()) << "made hidden";
  viewer->show();
  EXPECT_FALSE(viewer->isHidden());
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(UIApplication::sharedApplication()->isStatusBarHidden()) << "the picture covers the whole screen";
  EXPECT_FALSE(viewer->timerView()->isHidden());

  std::vector<std::string> badge{viewer->timerLabel()->text()};
  // The badge is read once before the clock moves and once after each of three steps, which gives
  // the four texts from 3 down to 0.
  for (int second = 0; second < 3; ++second) {
    env_.fastForwardBy(std::chrono::seconds(1));
    badge.push_back(viewer->timerLabel()->text());
  }
  EXPECT_EQ(badge, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_TRUE(viewer->isHidden()) << "hidden three seconds after show";
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden());
  EXPECT_EQ(documentViews(), 1) << "one showing, one usage trace";

  // A banner over the top hides the status bar; the forced close leaves it to the banner.
  UIApplication::sharedApplication()->setStatusBarHidden(true);
  // Three seconds have passed, so these two reach the fifth since the viewer was made. No virtual
  // time went by between make and show, so both limits count from the same moment here.
  env_.fastForwardBy(std::chrono::seconds(2));
  EXPECT_EQ(handler_->told, (std::vector<long long>{3000, 5000})) << "the forced close tells it again";
  EXPECT_TRUE(UIApplication::sharedApplication()->isStatusBarHidden());
  // The viewer stays hidden, and the view count below stays 1, so a refused show leaves no trace.
  viewer->show();
  EXPECT_TRUE(viewer->isHidden()) << "nothing shows after the forced close";
  EXPECT_EQ(documentViews(), 1);
}

TEST_F(ZuDocumentAdvertisementViewerTest, WithoutAnEligibleAdvertisementOnlyTheForcedCloseTells) {
  show(std::make_shared<Scene>());
  cacheAdvertisement(1);
  auto viewer = make({});
  EXPECT_EQ(viewer->document(), nullptr) << "no languages mean only those for every language";
  // Without a document no countdown starts: an entry of 3000 would otherwise stand before the 5000
  // below.
  viewer->show();
  EXPECT_TRUE(viewer->isHidden());
  env_.fastForwardBy(std::chrono::seconds(5));
  EXPECT_EQ(handler_->told, (std::vector<long long>{5000}));
  EXPECT_EQ(documentViews(), 0);

  // In that language it is eligible.
  auto second = make({1});
  EXPECT_NE(second->document(), nullptr);
}

}  // namespace
