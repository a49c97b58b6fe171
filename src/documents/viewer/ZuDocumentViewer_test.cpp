/*
 * Drives the document container through a fixture that builds it by id or by code over a document
 * store, with requests counted by name and time moved forward by the test. A test usually puts a
 * document into the store, creates a container, then refreshes it or lets replies arrive, and
 * reads the active renderer, the subviews and a counter of finished rebuilds. The store has to be
 * filled before a container is made by code, because that path reads the cache alone. The host
 * screen and the counter are shared by the containers of one test, so tests with several
 * containers reset the counter or compare it with an earlier value.
 */
#include "documents/viewer/ZuDocumentViewer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/ZuDocumentMusicAlbumViewer.h"
#include "documents/media/ZuDocumentMusicTrackViewer.h"
#include "documents/media/ZuDocumentMusicViewer.h"
#include "documents/media/ZuDocumentPhotoViewer.h"
#include "documents/media/ZuDocumentVideoViewer.h"
#include "documents/media/testing/ZuTestMusicAlbums.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/testing/ZuTestForms.h"
#include "documents/viewer/ZuDocumentRefreshAvailableView.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// Counts what a host hears of its container.
struct Heard : ZuDocumentViewerUpdateHandler {
  void onUIRefreshFinished() override { ++refreshes; }
  // Stays at zero for a rebuild that ends in a media viewer, finds no document or may not share
  // files, so tests use it to tell these endings from a normal one.
  int refreshes = 0;
};

// A listener of the store only.
struct StoreListener : ZuDocumentUpdateHandler {};

// A screen whose view holds the container, for taps.
struct Host : UIViewController {};

class ZuDocumentViewerTest : public ZuViewerTest {
 protected:
  // The first build runs inside the initializer, before the counter is registered. A document that
  // is already cached is therefore on screen with a count of 0, and only later rebuilds are
  // counted.
  std::shared_ptr<ZuDocumentViewer> byId(const std::string& id, ZuDocumentViewer::Style style = nullptr) {
    auto viewer = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
        {0, 0, 320, 400}, id, {}, host_, std::move(style));
    viewer->registerUpdateHandler(heard_);
    return viewer;
  }
  // Looks the code up in the News folder. The flags after the empty insert properties are
  // scrollable, full width images, not images only, and view type 0; only auto refresh and the
  // style vary between tests.
  std::shared_ptr<ZuDocumentViewer> byCode(const std::string& code, bool autoRefresh,
                                           ZuDocumentViewer::Style style = nullptr) {
    auto viewer = ZuDocumentViewer::
        initWithFrameDocumentCodeFolderIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
            {0, 0, 320, 400}, code, kNewsFolder, {}, true, true, false, 0, autoRefresh, host_, std::move(style));
    viewer->registerUpdateHandler(heard_);
    return viewer;
  }
  // A document of one page that holds the element, in the cache by its code
  // under the welcome's folder document id.
  void cacheOnePage(const std::string& code, const std::string& typeCode, std::shared_ptr<ZuDocumentElement> element,
                    std::int32_t direction) {
    auto page = std::make_shared<ZuDocumentTopic>("Page", "Text", 0, "", std::vector{std::move(element)},
                                                  std::vector<std::shared_ptr<ZuDocumentLink>>{}, 0,
                                                  std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>{});
    // The code also serves as the document's name, while the folder document id is the welcome's
    // whatever the code. Answers typed into such a document are therefore found under kWelcome.
    auto document = std::make_shared<ZuDocument>(kWelcome, code, kNewsFolder, "", code, typeCode, 1,
                                                 std::chrono::system_clock::time_point{}, ZuDocument::Topics{page},
                                                 direction);
    store_->setDocumentFolderId(document, kNewsFolder);
  }
  // The version of the document on screen, or -1.
  static int shownVersion(const ZuDocumentViewer& viewer) {
    // Zero is a real version in these tests, so "nothing shown" needs a value of its own. It also
    // lets a wait poll this before the first renderer exists.
    auto renderer = viewer.activeRenderer();
    return renderer && renderer->document() ? renderer->document()->documentVersionNumber() : -1;
  }

  std::shared_ptr<Host> host_ = std::make_shared<Host>();
  std::shared_ptr<Heard> heard_ = std::make_shared<Heard>();
};

TEST_F(ZuDocumentViewerTest, CodesAreLookedUpInTheCacheOnlyAndNeverLoaded) {
  cache(kWelcome, "WELCOME", 1, "Welcome");
  // Baselines: only requests sent after this point count against the container.
  const int loadsBefore = received("LoadDocuments");
  const int versionsBefore = received("QueryDocumentVersions");

  auto cached = byCode("WELCOME", true);
  ASSERT_TRUE(cached->activeRenderer());
  EXPECT_EQ(cached->activeRenderer()->superview().get(), cached.get());
  EXPECT_FALSE(cached->failedToLoadDocument());
  // The build in the initializer went uncounted, so this explicit refresh is the one that brings
  // the count to 1.
  cached->refresh();
  EXPECT_EQ(heard_->refreshes, 1);
  EXPECT_EQ(host_->navigationItem()->title().value_or(""), "Welcome");
  EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), kWelcome);

  auto missing = byCode("OPENING-HOURS", true);
  // Leaves time for a stray request to go out before the counts are compared.
  env_.fastForwardBy(std::chrono::seconds(5));
  EXPECT_TRUE(missing->subviews().empty());
  EXPECT_TRUE(missing->failedToLoadDocument());
  // Both containers report to the same counter, so an unchanged 1 shows that the missing document
  // raised no event.
  EXPECT_EQ(heard_->refreshes, 1);
  EXPECT_EQ(received("LoadDocuments"), loadsBefore);
  EXPECT_EQ(received("QueryDocumentVersions"), versionsBefore);
  EXPECT_FALSE(missing->refreshAvailableButton());  // auto refresh builds no banner
}

TEST_F(ZuDocumentViewerTest, AMissingIdStaysEmptyUntilItsLoadThenShowsTheLoadedDocument) {
  auto viewer = byId(kOpeningHours);
  // The flag is already set while the load is still under way. It means that the last rebuild
  // found nothing, and it clears once the document is shown.
  EXPECT_TRUE(viewer->failedToLoadDocument());
  EXPECT_FALSE(viewer->activeView());
  EXPECT_EQ(heard_->refreshes, 0);

  ASSERT_TRUE(waitFor([&] { return viewer->activeRenderer() != nullptr; }));
  EXPECT_EQ(viewer->activeRenderer()->document()->documentCode(), "OPENING-HOURS");
  EXPECT_EQ(viewer->documents().size(), 1u);
  EXPECT_GE(heard_->refreshes, 1) << "its pictures, once kept, may rebuild it too";
  EXPECT_FALSE(viewer->failedToLoadDocument());
}

TEST_F(ZuDocumentViewerTest, AnUnknownIdStaysEmpty) {
  const int loads = received("LoadDocuments");
  auto viewer = byId(kUnknown);
  // Waits for the request to go out first; the two seconds that follow give its reply time to come
  // in. Checking sooner would pass merely because nothing had been answered yet.
  ASSERT_TRUE(waitFor([&] { return received("LoadDocuments") > loads; }));
  env_.fastForwardBy(std::chrono::seconds(2));
  EXPECT_FALSE(viewer->activeView());
  EXPECT_TRUE(viewer->failedToLoadDocument());
  EXPECT_EQ(heard_->refreshes, 0);
}

TEST_F(ZuDocumentViewerTest, ANewerVersionRebuildsAContainerMadeByIdAtOnce) {
  cache(kWelcome, "WELCOME", 0, "Old welcome");  // the demo has version 1
  auto viewer = byId(kWelcome);
  // The cached version is shown at once, without waiting for the server to be asked whether it is
  // current.
  EXPECT_EQ(shownVersion(*viewer), 0);

  ASSERT_TRUE(waitFor([&] { return shownVersion(*viewer) == 1; }));
  EXPECT_GE(heard_->refreshes, 1) << "the kept pictures may rebuild it too";
  // A rebuild must take the old renderer out. If it were left in place there would be two subviews
  // here.
  EXPECT_EQ(viewer->subviews().size(), 1u);  // the new renderer alone
  EXPECT_FALSE(viewer->refreshAvailableButton());

  // The current version is asked again and nothing more is loaded.
  const int loads = received("LoadDocuments");
  ASSERT_TRUE(waitFor([&] { return received("QueryDocumentVersions") >= 2; }));
  env_.fastForwardBy(std::chrono::seconds(2));
  EXPECT_EQ(received("LoadDocuments"), loads);
}

TEST_F(ZuDocumentViewerTest, TheOfferedBannerSlidesAwayWhenTappedAndTheContainerRebuilds) {
  cache(kWelcome, "WELCOME", 1);
  // Without auto refresh the container builds the banner and leaves it to the user to bring in a
  // new version.
  auto viewer = byCode("WELCOME", false);
  viewer->setOriginY(100);  // below the navigation bar
  host_->view()->addSubview(viewer);
  show(host_);
  auto button = viewer->refreshAvailableButton();
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isHidden());
  // Hidden, the button lies just above the container's top edge: at -44 with a height of 44 it
  // ends at 0, so sliding down by its own height brings it fully into view.
  EXPECT_EQ(button->frame(), (CGRect{0, -44, 320, 44}));
  std::shared_ptr<ZuDocumentRefreshAvailableView> banner;
  // The banner is a child of the button and has no accessor used here, so it is picked out by its
  // type.
  for (const auto& subview : button->subviews()) {
    if (auto found = std::dynamic_pointer_cast<ZuDocumentRefreshAvailableView>(subview)) banner = found;
  }
  ASSERT_TRUE(banner);
  // A view with interaction off is skipped when a touch looks for its target, so a tap on the
  // banner reaches the button around it.
  EXPECT_FALSE(banner->isUserInteractionEnabled());
  EXPECT_EQ(banner->frame(), (CGRect{0, 0, 320, 44}));
  // Taken before the banner appears. The renderer should move down by 44 and lose 44 in height,
  // which keeps its bottom edge where it was.
  const CGFloat rendererHeight = viewer->activeView()->height();

  viewer->showRefreshAvailable();
  EXPECT_FALSE(button->isHidden());
  EXPECT_EQ(button->originY(), 0);
  EXPECT_EQ(viewer->activeView()->originY(), 44);
  EXPECT_EQ(viewer->activeView()->height(), rendererHeight - 44);
  // The last subview is drawn on top, so the button is not covered by the renderer.
  EXPECT_EQ(viewer->subviews().back(), button);

  // The newer version has to be in the cache before the tap, since the rebuild that follows reads
  // it from there. Storing it changes nothing on screen by itself, as the version 1 seen after the
  // tap shows.
  cache(kWelcome, "WELCOME", 2);
  ASSERT_TRUE(ZuUIDriver::tap(button));
  EXPECT_EQ(button->originY(), -44);
  EXPECT_EQ(shownVersion(*viewer), 1);  // not before the slide has ended
  // The slide lasts 500 ms and the rebuild waits for its end: at 499 ms the old version must still
  // be shown, and one millisecond later the new one.
  env_.fastForwardBy(std::chrono::milliseconds(499));
  EXPECT_EQ(shownVersion(*viewer), 1);
  env_.fastForwardBy(std::chrono::milliseconds(1));
  EXPECT_EQ(shownVersion(*viewer), 2);
  ASSERT_TRUE(viewer->refreshAvailableButton());
  // The test still holds the old button, so the new one cannot reuse its address and the
  // comparison is sound.
  EXPECT_NE(viewer->refreshAvailableButton(), button);  // built anew, hidden
  EXPECT_TRUE(viewer->refreshAvailableButton()->isHidden());
  EXPECT_EQ(viewer->activeView()->originY(), 0);
}

TEST_F(ZuDocumentViewerTest, AnExpiredDocumentKeepsTheRendererBelowItsBannerAtEveryRebuild) {
  cache(kWelcome, "WELCOME", 1);
  auto style = ZuDocumentViewerStyle::defaultStyle();
  style->setExpiredDocumentDescription("This document has expired and is kept for reference only.");
  auto viewer = byCode("WELCOME", true, style);
  // The first round checks the build made by the initializer, the second the one made by
  // refresh(). A banner or renderer left over from the first would raise the number of subviews
  // above two.
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    SCOPED_TRACE(rebuild);
    ASSERT_EQ(viewer->subviews().size(), 2u);
    auto banner = viewer->subviews().front();
    ASSERT_EQ(banner->subviews().size(), 1u);
    auto label = std::dynamic_pointer_cast<UILabel>(banner->subviews().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame().origin, (CGPoint{15, 8}));
    // The container is 320 wide and the label keeps 15 on either side: 320 - 2 * 15 = 290.
    EXPECT_EQ(label->width(), 290);
    EXPECT_EQ(label->font()->weight(), UIFontWeight::Semibold);
    EXPECT_EQ(label->font()->pointSize(), 14);
    // The label's height depends on how its text wraps, so the banner is measured against it: 8
    // above and 8 below make 16.
    EXPECT_EQ(banner->height(), label->height() + 16);
    EXPECT_TRUE(banner->backgroundColor()->isEqual(*UIColor::colorFromHex("b00020")));
    EXPECT_EQ(viewer->activeView()->originY(), banner->height());
    // The container takes the height of both parts together, so the banner adds to the document's
    // height and covers none of it.
    EXPECT_EQ(viewer->height(), banner->height() + viewer->activeView()->height());
    viewer->refresh();
  }
  // Drawn after the second refresh, so the picture shows a rebuilt container. A failure to write
  // the file fails the test.
  EXPECT_TRUE(ZuScreenRenderer().writePNGOfViewToFile(*viewer, std::string(ZU_PICTURES_DIR) + "/expired-banner.png"));
}

// The lowest bottom of the outermost scroll views below `view`, in `host`'s
// coordinates: where the document's last points are shown.
CGFloat lowestScrollBottom(const UIView& view, const UIView& host) {
  // Also the result for a tree without a scroll view, so a caller that expects a positive bottom
  // fails when the document has none.
  CGFloat lowest = 0;
  for (const auto& subview : view.subviews()) {
    // The search stops at the first scroll view on each branch, because scroll views inside it
    // move with its content and may lie outside the visible part. Converting its bounds gives the
    // visible area, however far it is scrolled.
    lowest = std::max(lowest, dynamic_cast<const UIScrollView*>(subview.get())
                                  ? subview->convertRectToView(subview->bounds(), &host).maxY()
                                  : lowestScrollBottom(*subview, host));
  }
  return lowest;
}

TEST_F(ZuDocumentViewerTest, AScrollableViewerFitsTheRoomItsHostGivesWhenTheHostIsPlacedBeforeOrAfterTheDocument) {
  // A screen's view is made as tall as the screen and placed below its bars
  // once shown: the document must not reach past the bottom.
  for (const bool shownFirst : {true, false}) {
    SCOPED_TRACE(shownFirst ? "shown, then placed" : "placed, then shown");
    // A plain view stands in for the screen's view so that the test alone decides when it is
    // resized. It starts as tall as the container, 400.
    auto host = std::make_shared<UIView>(CGRect{0, 0, 320, 400});
    auto viewer = byId(kOpeningHours);
    host->addSubview(viewer);
    const auto shown = [&] { return viewer->activeRenderer() != nullptr; };
    if (shownFirst) {
      ASSERT_TRUE(waitFor(shown));
    }
    // Moves the top down by 64 and shortens the view to match: 64 + 336 = 400, so the bottom edge
    // stays where the screen ends.
    host->setFrame({0, 64, 320, 336});
    // Returns at once when the document was shown before the move; in the other order this is
    // where it gets loaded.
    ASSERT_TRUE(waitFor(shown));
    // The container was created 400 tall and must have shrunk with its host. The renderer, its
    // pages and the lowest scroll view are then checked against the same 336, since one of them
    // left at 400 would put the last 64 points out of reach.
    EXPECT_EQ(viewer->frame(), (CGRect{0, 0, 320, 336}));
    EXPECT_EQ(viewer->activeRenderer()->frame(), (CGRect{0, 0, 320, 336}));
    EXPECT_EQ(viewer->activeRenderer()->pageHeight(), 336);
    EXPECT_EQ(lowestScrollBottom(*viewer, *host), 336);
  }
}

TEST_F(ZuDocumentViewerTest, SharedItemsAndTheRefreshEventByStyle) {
  struct Case {
    const char* name;
    bool disallowFileSharing;
    std::optional<std::string> fileSharingObjectId;
    int refreshes;
    std::string documentFileSharingObjectId;
  };
  // The plain case leaves the document's sharing id empty, and a shared record passes its id on to
  // the document. Where sharing is not allowed the id is not passed on and no refresh event is
  // raised, although the renderer still appears.
  const Case cases[] = {
      {"plain", false, std::nullopt, 1, ""},
      {"shared record", false, "{R1}", 1, "{R1}"},
      {"file sharing not allowed", true, "{R1}", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = cache(kWelcome, "WELCOME", 1);
    auto style = ZuDocumentViewerStyle::defaultStyle();
    style->setDisallowFileSharing(c.disallowFileSharing);
    style->setFileSharingObjectId(c.fileSharingObjectId);
    // The counter outlives each round of the loop, so it starts again from zero here.
    heard_->refreshes = 0;
    auto viewer = byCode("WELCOME", true, style);
    viewer->refresh();
    // A shared record shows once its share's root has been counted.
    ASSERT_TRUE(env_.runUntil([&] { return viewer->activeRenderer() != nullptr; }));
    // Lets work that is still queued finish, so that an extra or late event would be counted too.
    env_.runUntilIdle();
    EXPECT_EQ(heard_->refreshes, c.refreshes);
    EXPECT_EQ(viewer->documents().front()->fileSharingObjectId(), c.documentFileSharingObjectId);
  }
}

TEST_F(ZuDocumentViewerTest, HandlersAreKeptOnceAndMustAdoptTheViewerProtocol) {
  cache(kWelcome, "WELCOME", 1);
  auto viewer = byCode("WELCOME", true);
  // byCode() has already registered this handler. Were it kept twice, the refresh below would
  // count 2.
  viewer->registerUpdateHandler(heard_);  // a second time
  heard_->refreshes = 0;
  viewer->refresh();
  EXPECT_EQ(heard_->refreshes, 1);

  try {
    // The listener implements the store's interface but not the viewer's. The call compiles
    // because the parameter accepts it, and it is refused at run time by an exception that the
    // test knows by its name.
    viewer->registerUpdateHandler(std::make_shared<StoreListener>());
    ADD_FAILURE() << "no exception";
  } catch (const ZuException& exception) {
    EXPECT_EQ(exception.name(), "ZuDocumentViewerUpdateHandlerRequired");
  }
  viewer->unregisterUpdateHandler(heard_);
  viewer->refresh();
  // Still 1 after another refresh, which shows that the handler is gone even though it was
  // registered twice.
  EXPECT_EQ(heard_->refreshes, 1);
}

TEST_F(ZuDocumentViewerTest, TheOpenedDocumentIsForgottenWhenTheScreenGoesAndResetLetsEverythingGo) {
  // The opened id is static, one value for all containers, so the test first makes sure that
  // nothing was left in it.
  EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), "");
  cache(kWelcome, "WELCOME", 1);
  auto viewer = byCode("WELCOME", true);
  EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), kWelcome);
  // Building the container has already marked the document as opened; leaving the screen clears
  // the mark.
  viewer->viewWillAppear();
  viewer->viewWillDisappear();
  EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), "");

  // A weak pointer, so that the test does not itself keep the renderer alive. It expires below
  // only if reset() has let go of the last strong reference.
  std::weak_ptr<ZuDocumentDefaultViewer> renderer = viewer->activeRenderer();
  viewer->reset();
  EXPECT_FALSE(viewer->activeView());
  EXPECT_TRUE(viewer->documents().empty());
  EXPECT_FALSE(viewer->viewController());
  EXPECT_FALSE(viewer->documentManager());
  EXPECT_FALSE(viewer->updateManager());
  EXPECT_TRUE(renderer.expired());
  // With no renderer left to ask, the back button must still be allowed to leave the screen.
  EXPECT_TRUE(viewer->navigationShouldPopOnBackButton());
}


// A document that arrives after its screen left is not shown nor marked
// opened until the screen appears again: a first load and a newer version.
TEST_F(ZuDocumentViewerTest, ADocumentArrivingAfterTheScreenLeftWaitsUntilItAppearsAgain) {
  cache(kWelcome, "WELCOME", 0, "Old welcome");  // the demo has version 1
  struct Case {
    const char* name;
    const char* id;
    int shownBefore;
  };
  // The first case starts with nothing in the cache and so shows -1; the second starts with the
  // old version 0. Both end at version 1, so one wait condition serves for both.
  for (const Case& c : {Case{"first load", kOpeningHours, -1}, Case{"newer version", kWelcome, 0}}) {
    SCOPED_TRACE(c.name);
    const int loads = received("LoadDocuments");
    const int refreshes = heard_->refreshes;
    auto viewer = byId(c.id);
    // The screen appears and leaves before the reply is in, so the document arrives while nobody
    // is looking.
    viewer->viewWillAppear();
    viewer->viewWillDisappear();
    ASSERT_TRUE(waitFor([&] { return received("LoadDocuments") > loads; }));
    // The request has gone out by now; this gives the reply time to be stored. The checks below
    // then show that it was held back, not merely late.
    env_.fastForwardBy(std::chrono::seconds(2));
    EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), "") << "the screen is away";
    EXPECT_EQ(shownVersion(*viewer), c.shownBefore);
    EXPECT_EQ(heard_->refreshes, refreshes);

    viewer->viewWillAppear();
    ASSERT_TRUE(waitFor([&] { return shownVersion(*viewer) == 1; }));
    EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), c.id);
    // Clears the opened id, which the next round expects to be empty, and lets this container go
    // so that it takes no further part.
    viewer->viewWillDisappear();
    viewer->reset();
  }
}

}  // namespace

namespace {

TEST_F(ZuDocumentViewerTest, MediaDocumentsOpenInTheViewerOfTheirTypeAndViewType) {
  using namespace ZuTestMusicAlbums;
  // A container of that view type for the cached codes of the News folder.
  const auto mediaContainer = [](const std::vector<std::string>& codes, std::int32_t viewType,
                                     std::shared_ptr<ZuDocumentTopic> topic, const std::shared_ptr<Host>& host) {
    return ZuDocumentViewer::
        initWithFrameDocumentCodesFolderIdDocumentTopicInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
            {0, 0, 320, 400}, codes, kNewsFolder, std::move(topic), {}, true, true, false, viewType, true, host,
            nullptr);
  };
  // The same topic object is a track of the album and the topic handed to the containers below, so
  // a player opens with a track that belongs to its album.
  auto song = track("One", 185);
  auto album = document("ALBUM", {albumTopic("Blue", {{"Artist", "Ann"}}), song});
  store_->setDocumentFolderId(album, kNewsFolder);
  auto photos = std::make_shared<ZuDocument>("{P1}", "PHOTOS", kNewsFolder, "", "Photos", "PhotoBook", 1,
                                             std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0);
  store_->setDocumentFolderId(photos, kNewsFolder);
  auto videos = std::make_shared<ZuDocument>("{V1}", "VIDEOS", kNewsFolder, "", "Videos", "VideoBook", 1,
                                             std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0);
  store_->setDocumentFolderId(videos, kNewsFolder);

  // The view type and the types of the documents decide together what opens. With view type 0, for
  // instance, an album alone shows nothing, but an album followed by a video book falls through to
  // the video book, which opens in the document renderer.
  const struct {
    const char* name;
    std::vector<std::string> codes;
    std::int32_t viewType;
    std::string shown;
    int refreshes;
  } cases[] = {
      {"a photo book, whatever the view type", {"PHOTOS"}, 3, "photos", 0},
      {"a music album's list of tracks", {"ALBUM"}, 5, "album", 0},
      {"a music album's track", {"ALBUM"}, 6, "track", 0},
      {"a music album elsewhere shows nothing", {"ALBUM"}, 0, "nothing", 1},
      {"then the next document", {"ALBUM", "VIDEOS"}, 0, "renderer", 1},
      {"the video books' list", {"VIDEOS"}, 3, "videos", 0},
      {"a video book elsewhere in the document screen", {"VIDEOS"}, 0, "renderer", 1},
      {"the music library of the albums", {"ALBUM", "VIDEOS"}, 3, "library", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto container = mediaContainer(c.codes, c.viewType, song, host_);
    // Each case has its own counter, registered after the first build, so only the refresh() below
    // is counted.
    auto heard = std::make_shared<Heard>();
    container->registerUpdateHandler(heard);
    container->refresh();
    const auto& view = container->activeView();
    // Names the kind of view by the first type that fits. The media viewers are tried before the
    // renderer, and an unexpected view comes out as "other", so a failing case prints what was
    // shown instead.
    const std::string shown = !view                                                        ? "nothing"
                              : std::dynamic_pointer_cast<ZuDocumentPhotoViewer>(view)      ? "photos"
                              : std::dynamic_pointer_cast<ZuDocumentMusicAlbumViewer>(view) ? "album"
                              : std::dynamic_pointer_cast<ZuDocumentMusicTrackViewer>(view) ? "track"
                              : std::dynamic_pointer_cast<ZuDocumentVideoViewer>(view)      ? "videos"
                              : std::dynamic_pointer_cast<ZuDocumentMusicViewer>(view)      ? "library"
                              : container->activeRenderer()                                 ? "renderer"
                                                                                            : "other";
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(heard->refreshes, c.refreshes) << "a media viewer ends the rebuild";
    if (view) {
      EXPECT_EQ(view->superview().get(), container.get());
    }
  }

  auto player = mediaContainer({"ALBUM"}, 6, song, host_);
  // The container is created 400 tall, so the 200 checked below can only come from the player.
  ASSERT_TRUE(player->trackViewer());
  EXPECT_EQ(player->frame().size.height, 200) << "the container takes the player's height";
  player->trackViewer()->playOrPause();
  env_.fastForwardBy(std::chrono::seconds(3));
  // Called on the container, not on the track viewer, to show that it passes the stop on to the
  // player inside.
  player->stopPlaying();
  EXPECT_FALSE(player->trackViewer()->player()->isPlaying());

  // No topic is given here, so a selected topic found later must come from the choice made in the
  // list.
  auto list = mediaContainer({"ALBUM"}, 5, nullptr, host_);
  auto albumViewer = std::dynamic_pointer_cast<ZuDocumentMusicAlbumViewer>(list->activeView());
  ASSERT_TRUE(albumViewer);
  // Calls the table's handler directly, as a tap on the first row would. Row 0 is the track "One".
  albumViewer->tableViewDidSelectRowAtIndexPath(*albumViewer->tableView(), NSIndexPath::indexPathForRowInSection(0, 0));
  ASSERT_TRUE(list->selectedDocument()) << "the viewer's choice is kept in the container";
  EXPECT_EQ(list->selectedDocument()->documentCode(), "ALBUM");
  ASSERT_TRUE(list->selectedDocumentTopic());
  EXPECT_EQ(list->selectedDocumentTopic()->documentTopicName(), "One");
}

TEST_F(ZuDocumentViewerTest, TextBeingTypedWhenALateReplyRebuildsTheFormIsKept) {
  cacheOnePage("ASK", "Form", ZuTestForms::input("Name", 5), 1);
  auto viewer = byCode("ASK", true);
  viewer->setOriginY(100);  // below the navigation bar
  host_->view()->addSubview(viewer);
  show(host_);
  // Searches the current renderer on every call. A rebuild replaces the input units, so a field
  // kept from before would belong to the old form. The result is null when the page has no input
  // unit.
  auto field = [&] {
    for (const auto& units : viewer->activeRenderer()->topicSubviews()) {
      for (const auto& unit : units) {
        if (auto input = std::dynamic_pointer_cast<ZuDocumentInputUnit>(unit)) {
          return std::dynamic_pointer_cast<UITextField>(input->control());
        }
      }
    }
    return std::shared_ptr<UITextField>();
  };
  ASSERT_TRUE(field());
  ASSERT_TRUE(ZuUIDriver::tap(field()));
  ASSERT_TRUE(ZuUIDriver::typeText(field(), "Ann"));
  // Holding the old renderer keeps its address in use, so the inequality below proves that a new
  // one was built.
  const auto typedInto = viewer->activeRenderer();
  viewer->refresh();  // as a late picture or a newer version does
  ASSERT_NE(viewer->activeRenderer(), typedInto);
  EXPECT_EQ(field()->text(), "Ann") << "the new form shows it";
  // Lets the queued work finish before the stored answer is read.
  env_.runUntilIdle();
  auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      kWelcome, std::nullopt, store_);
  auto answer = answers->getAnswerWithPropertyTypeCode("Name");
  // Tells a missing answer, shown as "no answer", from one that exists but is empty.
  EXPECT_EQ(answer ? answer->inputAnswerValue().value_or("") : "no answer", "Ann") << "and it is the answer";
}

TEST_F(ZuDocumentViewerTest, ARebuildThatFindsNothingIsLogged) {
  ::testing::internal::CaptureStderr();
  // The rebuild runs inside the initializer, so the capture has to be in place before this call.
  // The load it starts has not been answered when the capture ends, so the container is still
  // empty.
  auto viewer = byId(kOpeningHours);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Failed to load document\n"), std::string::npos) << log;
  EXPECT_FALSE(viewer->activeView());
}

TEST_F(ZuDocumentViewerTest, TheDocumentsPicturesAreFetchedAndTheContainerRebuildsOnceTheyAreStored) {
  // An image that the demo serves.
  const std::string imageId = "{00000000-0000-0000-0005-000000000001}";
  // The page needs no more than an image element whose id the demo can serve; the picture itself
  // is not in the store yet.
  auto image = ZuTestForms::element(
      ZuDocumentElement::kImage, {std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
                                     .documentPropertyCode = "ElementId", .documentPropertyValue = imageId})});
  cacheOnePage("PICTURED", "News", image, 2);

  auto viewer = byCode("PICTURED", true);
  // Keeps the first renderer alive, so that its successor cannot be mistaken for it by address.
  const auto first = viewer->activeRenderer();
  ASSERT_TRUE(first);
  ASSERT_TRUE(waitFor([&] { return viewer->activeRenderer() != first; })) << "rebuilt once the picture is kept";
  EXPECT_TRUE(store_->getImageWithDocumentElementId(image->documentElementId()));
  // The first build happened before the counter was registered, so 1 stands for the rebuild after
  // the picture alone.
  EXPECT_EQ(heard_->refreshes, 1);
  const auto second = viewer->activeRenderer();
  // The rebuilt document holds the same picture. If a picture already kept set off another
  // rebuild, the container would go on rebuilding without end, and this wait would show it.
  env_.fastForwardBy(std::chrono::seconds(5));
  EXPECT_EQ(viewer->activeRenderer(), second) << "nothing new is stored, so no rebuild follows";
  EXPECT_EQ(heard_->refreshes, 1);
}

}  // namespace
