// The map screen of places inside the assembled app, against the demo
// organisation's places.
#include "maps/overview/ZuMapOverview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/root/testing/ZuSignInTest.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "library/MapLocation.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/overview/ZuLocationMessageView.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/maps/ZuMapView.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"

namespace {

std::shared_ptr<ZuLocationMessage> place(const std::string& code, double latitude, double longitude,
                                         const std::string& documentCode = "") {
  auto organisation = std::make_shared<ZuLocationMessageOrganisation>("DEMO", "Demo", "Dam 1", "Demo", latitude,
                                                                      longitude, "", "", "", "");
  return std::make_shared<ZuLocationMessage>(code, code + " text", code, "DEMO", 0, "", "", documentCode, 1, "", "",
                                             ZuLocationMessage::kTriggerNone, organisation);
}

class ZuMapOverviewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    UIAssetCatalog::mainCatalog()->addImagesInFolder(std::filesystem::path(ZU_DEVSERVER_DEMO) / "bundle" / "Images");
    ASSERT_TRUE(logOnAnonymously());
  }

  // Opens the screen and waits for the demo area's places.
  void open() {
    map_ = std::make_shared<ZuMapOverview>();
    navigation_ = show(map_);
    navigation_->navigationBar()->setTranslucent(false);
    ASSERT_TRUE(waitFor([&] { return !map_->markers().empty(); }));
    navigation_->view()->window()->layoutIfNeeded();
  }

  // The markers as "title:image" with a "*" before the selected one.
  std::string markers() const {
    std::string text;
    for (const auto& marker : map_->markers()) {
      if (!text.empty()) text += " ";
      text += (marker == map_->selectedMarker() ? "*" : "") + marker->title + ":" + marker->iconName.value_or("");
    }
    return text;
  }

  std::shared_ptr<ZuMapMarker> markerTitled(const std::string& title) const {
    for (const auto& marker : map_->markers()) {
      if (marker->title == title) return marker;
    }
    return nullptr;
  }

  double areaValue(const char* name) const {
    auto area = demo_.lastReceived("ObtainLocationMessagesForArea")->class_("Area");
    return std::stod(std::string(area->attribute(name)->value()));
  }

  std::shared_ptr<ZuMapOverview> map_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuMapOverviewTest, ShowsTheAreasPlacesAndATappedPlaceOnTheCard) {
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  open();
  // Without "MapArea": the Netherlands.
  EXPECT_NEAR(areaValue("MinimumLatitude"), 50.7, 1e-9);
  EXPECT_NEAR(areaValue("MinimumLongitude"), 2.8, 1e-9);
  EXPECT_NEAR(areaValue("MaximumLatitude"), 53.8, 1e-9);
  EXPECT_NEAR(areaValue("MaximumLongitude"), 7.5, 1e-9);
  // The beacon places lie at geofences the library does not know; the
  // office's geofence and the two places of their own have markers.
  EXPECT_EQ(markers(), "Opening hours:Marker_Default Canal desk:Marker_Default Station lockers:Marker_Default");
  for (const auto& marker : map_->markers()) EXPECT_TRUE(map_->mapView()->isVisible(marker->position));
  EXPECT_FALSE(map_->locationMessageViewOpen());
  EXPECT_GE(map_->locationMessageView()->originY(), map_->mapView()->height()) << "out of sight";

  ASSERT_TRUE(ZuUIDriver::tapText("Canal desk"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(markers(), "Opening hours:Marker_Default *Canal desk:Marker_Default_Selected Station lockers:Marker_Default");
  EXPECT_TRUE(map_->locationMessageViewOpen());
  const auto& card = map_->locationMessageView();
  EXPECT_EQ(card->title()->text(), "Canal desk");
  EXPECT_EQ(card->originY(), map_->mapView()->height() - ZuMapOverview::kCardHeight);
  EXPECT_EQ(map_->buttonViewMode()->originY(), map_->mapView()->height() - 192);
  EXPECT_FALSE(card->moreInformation()->isHidden()) << "the place has a document";
  EXPECT_EQ(ZuLayoutCheck::problems(*navigation_->view()->window()), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/map-card.png"));

  // The card opens the place's document.
  ASSERT_TRUE(ZuUIDriver::tapVisiblePart(card->description()));
  env_.runUntilIdle();
  EXPECT_NE(navigation_->topViewController(), map_);
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // A tap on the map away from the markers puts the card away.
  map_->mapView()->tapAtCoordinate({52.0, 4.0});
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_FALSE(map_->locationMessageViewOpen());
  EXPECT_EQ(card->originY(), map_->mapView()->height());
  EXPECT_EQ(markers(), "Opening hours:Marker_Default Canal desk:Marker_Default Station lockers:Marker_Default");
}

TEST_F(ZuMapOverviewTest, AsksForTheBundlesAreaAndOpensWhereThePositionIsKnown) {
  bundle_.setObjectForInfoDictionaryKey(
      "MapArea", ZuValue::Dictionary{{"MinLatitude", 52.3}, {"MinLongitude", 4.8}, {"MaxLatitude", 52.4}});
  navigation_ = show(std::make_shared<ZuMapOverview>());
  ASSERT_TRUE(waitFor([&] { return demo_.lastReceived("ObtainLocationMessagesForArea") != nullptr; }));
  EXPECT_NEAR(areaValue("MinimumLatitude"), 52.3, 1e-6) << "read at single precision";
  EXPECT_NEAR(areaValue("MinimumLongitude"), 4.8, 1e-6);
  EXPECT_EQ(areaValue("MaximumLongitude"), 0) << "a missing number reads as 0";
}

TEST_F(ZuMapOverviewTest, OpensAtTheDefaultPlaceWithoutAPositionAndFollowsWithTheDefaultProfile) {
  map_ = std::make_shared<ZuMapOverview>();
  navigation_ = show(map_);
  // No "MapAutoFocusMarkers": following, no position yet.
  EXPECT_EQ(map_->viewMode(), ZuMapOverview::kViewModeFollow);
  EXPECT_TRUE(map_->buttonViewMode()->isSelected());
  EXPECT_EQ(map_->currentLocation()->latitude(), 52.191053);
  EXPECT_EQ(map_->currentLocation()->longitude(), 5.551035);
  EXPECT_EQ(map_->mapView()->camera(), (ZuMapCameraPosition{52.191053, 5.551035, 15}))
      << "the map did not exist yet when following began";
  // No "Lokari.App" module: positions every 5 s, places within 25 m.
  EXPECT_EQ(map_->getAutoUpdateInterval(), 5);
  EXPECT_EQ(map_->getAutoSelectDistance(), 25);
  EXPECT_EQ(library()->getLocationUpdateInterval(), 5);
  // The demo's own answer for the area first, so that it cannot land among the places below.
  ASSERT_TRUE(waitFor([&] { return !markers().empty(); }));

  map_->onObtainLocationMessagesForArea(ZuMapOverview::Messages{place("far", 52.3, 4.9), place("near", 52.0002, 5.0),
                                                                 place("also near", 52.0002, 5.0)});
  struct Case {
    const char* name;
    double latitude;
    const char* selected;
    double camera;
  } cases[] = {{"30 m away: nothing, the camera follows the device", 52.00047, "", 52.00047},
               {"22 m away: the first of two at one place, the camera on it", 52.0, "near", 52.0002}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    map_->onLocationUpdate(std::make_shared<MapLocation>(
        MapLocation::Fields{.coordinate = std::make_shared<MapCoordinate>(c.latitude, 5.0)}));
    env_.fastForwardBy(ZuClock::seconds(1));
    EXPECT_EQ(map_->locationMessageViewOpen() ? map_->locationMessageView()->title()->text() : "", c.selected);
    EXPECT_EQ(map_->mapView()->camera().latitude, c.camera);
    EXPECT_EQ(map_->mapView()->camera().zoom, ZuMapOverview::kFollowZoom);
  }
  EXPECT_EQ(map_->viewMode(), ZuMapOverview::kViewModeOverview) << "the selection's camera move left following";
  map_->onLocationUpdate(std::make_shared<MapLocation>(
      MapLocation::Fields{.coordinate = std::make_shared<MapCoordinate>(52.5, 5.0)}));

  // The location button returns to following; a drag leaves it.
  ASSERT_TRUE(ZuUIDriver::tap(map_->buttonViewMode()));
  EXPECT_EQ(map_->viewMode(), ZuMapOverview::kViewModeFollow);
  map_->mapView()->dragCameraTo({52.1, 5.1});
  EXPECT_EQ(map_->viewMode(), ZuMapOverview::kViewModeOverview);
  EXPECT_NE(library()->getLocationUpdateInterval(), 5) << "the library chooses again";
}

TEST_F(ZuMapOverviewTest, AnEmptyAnswerKeepsTheMarkersAndPlacesAtOnePositionShowTheFirst) {
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  open();
  const std::string before = markers();
  map_->onObtainLocationMessagesForArea(ZuMapOverview::Messages{});
  map_->onObtainLocationMessagesForArea(std::nullopt);
  EXPECT_EQ(markers(), before);

  map_->onObtainLocationMessagesForArea(ZuMapOverview::Messages{place("first", 52.1, 5.1), place("second", 52.1, 5.1)});
  ASSERT_EQ(map_->markers().size(), 2u);
  map_->mapView()->tapMarker(map_->markers()[1]);
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(map_->locationMessageView()->title()->text(), "first");
  EXPECT_TRUE(map_->locationMessageView()->moreInformation()->isHidden()) << "no document";
  EXPECT_EQ(map_->locationMessageView()->description()->height(), 70);
}

}  // namespace
