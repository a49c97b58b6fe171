// The map screen of places inside the assembled app, against the demo
// organisation's places.
#include "maps/overview/ZuMapOverview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/loading/ZuLokariLoadOrganisation.h"
#include "documents/ZuDocumentManager.h"
#include "documents/testing/ZuTestForms.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "library/MapLocation.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/map/ZuMap.h"
#include "maps/overview/ZuLocationMessageView.h"
#include "maps/overview/ZuMapSearch.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/maps/ZuMapsLauncher.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "ui/ZuFAB.h"

namespace {

// The trigger is none, so the screen takes the marker's position from the organisation's address,
// which is where the two coordinates go. The code doubles as the title, so a test can recognise
// the place on the card and in markers() by one word.
std::shared_ptr<ZuLocationMessage> place(const std::string& code, double latitude, double longitude,
                                         const std::string& documentCode = "") {
  auto organisation = std::make_shared<ZuLocationMessageOrganisation>("DEMO", "Demo", "Dam 1", "Demo", latitude,
                                                                      longitude, "", "", "", "");
  return std::make_shared<ZuLocationMessage>(code, code + " text", code, "DEMO", 0, "", "", documentCode, 1, "", "",
                                             ZuLocationMessage::kTriggerNone, organisation);
}

// Fixture for a signed-on app with the map on a navigation stack. A test sets its bundle keys
// first, then opens the screen, then acts as the user, the store or the library and reads the
// outcome from markers, card and camera.
class ZuMapOverviewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // The bundle's marker images are found by name, so they have to be in the catalog before a
    // screen draws its first marker.
    UIAssetCatalog::mainCatalog()->addImagesInFolder(std::filesystem::path(ZU_DEVSERVER_DEMO) / "bundle" / "Images");
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs signed
    // off.
    ASSERT_TRUE(logOnAnonymously());
  }

  // Reads the demo organisation from the server and selects it.
  bool selectDemoOrganisation() {
    // The read answers later, so the organisation is selected only once the manager holds it.
    // False means it did not come in time. Place documents are looked up in the selected
    // organisation, so tests about images or routes call this before open().
    auto organisations = ZuStatic::lokari()->getOrganisationManager();
    organisations->readOrganisationWithOrganisationCode("DEMO");
    if (!waitFor([&] { return organisations->getOrganisationWithCode("DEMO") != nullptr; })) return false;
    ZuVariables::setSelectedOrganisation(organisations->getOrganisationWithCode("DEMO"));
    return true;
  }

  // Opens the screen and waits for the demo area's places.
  void open() {
    map_ = std::make_shared<ZuMapOverview>();
    navigation_ = show(map_);
    // An opaque bar keeps the map below it instead of running underneath, which the layout checks
    // and positions depend on.
    navigation_->navigationBar()->setTranslucent(false);
    // Ends at the first markers, which may be the area's alone; a test that needs the geofence's
    // places waits for those itself.
    ASSERT_TRUE(waitFor([&] { return !map_->markers().empty(); }));
    // Frames are compared directly after this, so pending layout is carried out now.
    navigation_->view()->window()->layoutIfNeeded();
  }

  // The markers as "title:image" with a "*" before the selected one.
  std::string markers() const {
    std::string text;
    for (const auto& marker : map_->markers()) {
      if (!text.empty()) text += " ";
      // An image drawn at run time has no name, while one from the catalog has. An icon with an
      // empty name is therefore the organisation's own scaled picture and reads as "Images";
      // otherwise the bundle's name is printed, as in "*Canal desk:Marker_Default_Selected".
      const bool documentImage = marker->icon && marker->icon->name().empty();
      text += (marker == map_->selectedMarker() ? "*" : "") + marker->title + ":" +
              (documentImage ? "Images" : marker->iconName.value_or(""));
    }
    return text;
  }

  // The window's layout problems, less the round buttons' own shadow, disc
  // and icon, which lie on one another by design.
  std::string problemsBesideTheButtonsOwnLayers() const {
    std::istringstream lines(ZuLayoutCheck::problems(*navigation_->view()->window()));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
      // Each problem is a line of its own. A line is dropped only when it names the button image
      // twice, that is, when both sides of the overlap are such layers. The second search starts
      // one character on so that it cannot find the first hit again; a line with a single hit,
      // such as a button lying on a text, is kept.
      const auto first = line.find("image=IconFAB");
      if (first == std::string::npos || line.find("image=IconFAB", first + 1) == std::string::npos) kept += line + "\n";
    }
    return kept;
  }

  // The first marker with this title, or null when there is none, so it can serve as the condition
  // of a wait.
  std::shared_ptr<ZuMapMarker> markerTitled(const std::string& title) const {
    for (const auto& marker : map_->markers()) {
      if (marker->title == title) return marker;
    }
    return nullptr;
  }

  // Reads the latest area request the demo server received, so that request must have arrived:
  // call this after open() or after waiting for it.
  double areaValue(const char* name) const {
    auto area = demo_.lastReceived("ObtainLocationMessagesForArea")->class_("Area");
    return std::stod(std::string(area->attribute(name)->value()));
  }

  // Empty in a test that hands the screen straight to show(); the helpers that read markers cannot
  // be used there.
  std::shared_ptr<ZuMapOverview> map_;
  std::shared_ptr<UINavigationController> navigation_;
};

// Follows one place from its marker to the card, on to its document and back, then puts the card
// away. The steps build on one another, so their order matters.
TEST_F(ZuMapOverviewTest, ShowsTheAreasPlacesAndATappedPlaceOnTheCard) {
  // Without this key the screen starts in follow mode, where the camera goes with the device
  // instead of fitting the markers that are checked for visibility below.
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  open();
  // The office's geofence comes with its own reply, after the area's places.
  ASSERT_TRUE(waitFor([&] { return markerTitled("Opening hours") != nullptr; })) << markers();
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
  // The card's top edge is measured in the map's coordinates, so a value of at least the map's
  // height puts the whole card below the visible part.
  EXPECT_GE(map_->locationMessageView()->originY(), map_->mapView()->height()) << "out of sight";

  ASSERT_TRUE(ZuUIDriver::tapText("Canal desk"));
  // One second outlasts the card's 0.3 second slide, so the frames read next are final and can be
  // compared exactly.
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(markers(), "Opening hours:Marker_Default *Canal desk:Marker_Default_Selected Station lockers:Marker_Default");
  EXPECT_TRUE(map_->locationMessageViewOpen());
  const auto& card = map_->locationMessageView();
  EXPECT_EQ(card->title()->text(), "Canal desk");
  EXPECT_EQ(card->originY(), map_->mapView()->height() - ZuMapOverview::kCardHeight);
  // The button rises by exactly the card's height: it rests 75 points above the bottom edge, and
  // 75 + 117 = 192 with the card up.
  EXPECT_EQ(map_->buttonViewMode()->originY(), map_->mapView()->height() - 192);
  EXPECT_FALSE(card->moreInformation()->isHidden()) << "the place has a document";
  auto blur = ZuUIDriver::findViewOfType<UIVisualEffectView>(card);
  ASSERT_TRUE(blur) << "the texts lie on a blur, not on the map's streets";
  EXPECT_EQ(blur->frame(), card->bounds());
  EXPECT_EQ(blur->blurStyle(), UIBlurEffectStyle::Light);
  EXPECT_FALSE(map_->fabCar()) << "no \"MapPOIDirections\": no direction buttons";
  // The unfiltered check will do here, because without direction buttons there are no stacked
  // button layers to leave out.
  EXPECT_EQ(ZuLayoutCheck::problems(*navigation_->view()->window()), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/map-card.png"));

  // The card opens the place's document.
  ASSERT_TRUE(ZuUIDriver::tapVisiblePart(card->description()));
  env_.runUntilIdle();
  EXPECT_NE(navigation_->topViewController(), map_);
  // Going back without animation makes the map appear again, with the card still up for the next
  // step to put away.
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // A tap on the map away from the markers puts the card away.
  map_->mapView()->tapAtCoordinate({52.0, 4.0});
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_FALSE(map_->locationMessageViewOpen());
  EXPECT_EQ(card->originY(), map_->mapView()->height());
  EXPECT_EQ(markers(), "Opening hours:Marker_Default Canal desk:Marker_Default Station lockers:Marker_Default");
}

// The configured area has no maximum longitude on purpose, to pin down how an incomplete
// dictionary is read.
TEST_F(ZuMapOverviewTest, AsksForTheBundlesAreaAndOpensWhereThePositionIsKnown) {
  bundle_.setObjectForInfoDictionaryKey(
      "MapArea", ZuValue::Dictionary{{"MinLatitude", 52.3}, {"MinLongitude", 4.8}, {"MaxLatitude", 52.4}});
  // open() is not used because it waits for markers, and an area whose maximum longitude turns
  // into 0 promises none. Only the request matters here.
  navigation_ = show(std::make_shared<ZuMapOverview>());
  ASSERT_TRUE(waitFor([&] { return demo_.lastReceived("ObtainLocationMessagesForArea") != nullptr; }));
  // The tolerance is wider than the 1e-9 used for the built-in area: 52.3 at single precision is
  // about 52.2999992, some 8e-7 off, which 1e-6 accepts and 1e-9 would not.
  EXPECT_NEAR(areaValue("MinimumLatitude"), 52.3, 1e-6) << "read at single precision";
  EXPECT_NEAR(areaValue("MinimumLongitude"), 4.8, 1e-6);
  EXPECT_EQ(areaValue("MaximumLongitude"), 0) << "a missing number reads as 0";
}

TEST_F(ZuMapOverviewTest, OpensAtTheDefaultPlaceWithoutAPositionAndFollowsWithTheDefaultProfile) {
  // Opened by hand instead of through open(), so that the state before any answer from the store
  // can be checked.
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
  // The screen hands its interval to the library while it follows; the last check of this test
  // sees it withdrawn.
  EXPECT_EQ(library()->getLocationUpdateInterval(), 5);
  // The demo's own answer for the area first, so that it cannot land among the places below.
  ASSERT_TRUE(waitFor([&] { return !markers().empty(); }));

  // "far" comes first although it lies more than 30 km away, so a selection by list order instead
  // of distance would show. The other two share a position, which makes a tie that the earlier one
  // must win.
  map_->onObtainLocationMessagesForArea(ZuMapOverview::Messages{place("far", 52.3, 4.9), place("near", 52.0002, 5.0),
                                                                 place("also near", 52.0002, 5.0)});
  // A degree of latitude is about 111 km. From 52.00047 to 52.0002 is 0.00027 degrees, about 30 m
  // and outside the 25 m limit; from 52.0 it is 0.0002 degrees, about 22 m and inside. The second
  // row has to stay last, since its selection ends following.
  struct Case {
    const char* name;
    double latitude;
    const char* selected;
    // The latitude the camera must end at: the device's own while nothing is selected, the place's
    // once one is.
    double camera;
  } cases[] = {{"30 m away: nothing, the camera follows the device", 52.00047, "", 52.00047},
               {"22 m away: the first of two at one place, the camera on it", 52.0, "near", 52.0002}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls the screen as the library would, with nothing but a coordinate in the report.
    map_->onLocationUpdate(std::make_shared<MapLocation>(
        MapLocation::Fields{.coordinate = std::make_shared<MapCoordinate>(c.latitude, 5.0)}));
    env_.fastForwardBy(ZuClock::seconds(1));
    // A closed card counts as an empty title, so one comparison covers both whether a place was
    // selected and which one.
    EXPECT_EQ(map_->locationMessageViewOpen() ? map_->locationMessageView()->title()->text() : "", c.selected);
    EXPECT_EQ(map_->mapView()->camera().latitude, c.camera);
    EXPECT_EQ(map_->mapView()->camera().zoom, ZuMapOverview::kFollowZoom);
  }
  EXPECT_EQ(map_->viewMode(), ZuMapOverview::kViewModeOverview) << "the selection's camera move left following";
  // Moves the device more than 20 km from each of the three places, so that the return to
  // following below has nothing within 25 m to select, which would end it again.
  map_->onLocationUpdate(std::make_shared<MapLocation>(
      MapLocation::Fields{.coordinate = std::make_shared<MapCoordinate>(52.5, 5.0)}));

  // The location button returns to following; a drag leaves it.
  ASSERT_TRUE(ZuUIDriver::tap(map_->buttonViewMode()));
  EXPECT_EQ(map_->viewMode(), ZuMapOverview::kViewModeFollow);
  // A drag is a camera move that following did not start, so it ends the mode.
  map_->mapView()->dragCameraTo({52.1, 5.1});
  EXPECT_EQ(map_->viewMode(), ZuMapOverview::kViewModeOverview);
  // Holds as long as the library's own choice of interval differs from the 5 seconds the screen
  // asked for.
  EXPECT_NE(library()->getLocationUpdateInterval(), 5) << "the library chooses again";
}

TEST_F(ZuMapOverviewTest, AnEmptyAnswerKeepsTheMarkersAndPlacesAtOnePositionShowTheFirst) {
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  open();
  const std::string before = markers();
  // An empty list and a missing answer are separate cases of the optional, and neither may clear
  // the map.
  map_->onObtainLocationMessagesForArea(ZuMapOverview::Messages{});
  map_->onObtainLocationMessagesForArea(std::nullopt);
  EXPECT_EQ(markers(), before);

  // Both places get a marker although one covers the other, hence the count of two.
  map_->onObtainLocationMessagesForArea(ZuMapOverview::Messages{place("first", 52.1, 5.1), place("second", 52.1, 5.1)});
  ASSERT_EQ(map_->markers().size(), 2u);
  // The tap is on the second marker, yet the card shows "first": the place is looked up by the
  // marker's position, and the first place standing there is taken.
  map_->mapView()->tapMarker(map_->markers()[1]);
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(map_->locationMessageView()->title()->text(), "first");
  EXPECT_TRUE(map_->locationMessageView()->moreInformation()->isHidden()) << "no document";
  EXPECT_EQ(map_->locationMessageView()->description()->height(), 70);
}

TEST_F(ZuMapOverviewTest, DirectionButtonsComeWithTheCardAndHandTheRouteToTheMapsApp) {
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  bundle_.setObjectForInfoDictionaryKey("MapPOIDirections", true);
  bundle_.setObjectForInfoDictionaryKey(
      "CFBundleURLTypes",
      ZuValue::Array(1, ZuValue(ZuValue::Dictionary{{"CFBundleURLSchemes", ZuValue::Array(1, ZuValue("zudemo"))}})));
  open();
  const double width = map_->mapView()->width();
  const double height = map_->mapView()->height();
  const std::shared_ptr<ZuFAB> buttons[] = {map_->fabBus(), map_->fabCar(), map_->fabPedestrian()};
  // Distances from the map's right edge to each button's left edge, in the order of the array
  // above: bus, car, pedestrian. They step by 68 points, so the row runs leftwards.
  const double rights[] = {142, 210, 278};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Fatal, because the lines after it use the button, which is empty when the directions key is
    // off.
    ASSERT_TRUE(buttons[i]);
    EXPECT_TRUE(buttons[i]->isHidden());
    EXPECT_EQ(buttons[i]->frame().origin.x, width - rights[i]);
  }

  ASSERT_TRUE(ZuUIDriver::tapText("Canal desk"));
  env_.fastForwardBy(ZuClock::seconds(1));
  for (const auto& button : buttons) {
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->originY(), height - 192) << "beside the location button, above the card";
  }
  // The plain check would report each button's own stacked layers, so this one uses the filtered
  // list, which still shows a button lying on anything else.
  EXPECT_EQ(problemsBesideTheButtonsOwnLayers(), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/map-directions.png"));

  // Taken once before the taps: the three buttons must send the same place and differ only in
  // travel mode.
  const auto destination = map_->selectedMarker()->position;
  struct Case {
    std::shared_ptr<ZuFAB> button;
    ZuTravelMode mode;
  } cases[] = {{map_->fabCar(), ZuTravelMode::Driving},
               {map_->fabBus(), ZuTravelMode::Transit},
               {map_->fabPedestrian(), ZuTravelMode::Walking}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ASSERT_TRUE(ZuUIDriver::tap(c.button));
    // The launcher's list grows with each tap, so its last entry belongs to the button just
    // pressed.
    const auto& opened = ZuMapsLauncher::current()->opened().back();
    EXPECT_EQ(opened.request.travelMode, c.mode);
    EXPECT_EQ(opened.request.start.latitude, map_->currentLocation()->latitude());
    EXPECT_EQ(opened.request.destination.latitude, destination.latitude);
    EXPECT_EQ(opened.request.destination.longitude, destination.longitude);
    EXPECT_EQ(opened.request.callbackURL, "zudemo://");
    EXPECT_EQ(opened.openedIn, "maps app");
  }
  // With the maps app gone, the same button must still hand over the route, now to the browser.
  ZuMapsLauncher::current()->setMapsAppInstalled(false);
  ASSERT_TRUE(ZuUIDriver::tap(map_->fabCar()));
  EXPECT_EQ(ZuMapsLauncher::current()->opened().back().openedIn, "Chrome");

  // A place chosen without a marker of its own still gives the destination.
  auto unmarked = place("unmarked", 52.2, 5.3);
  // This place never came in an answer from the store, so no marker stands at its address.
  // Dropping the selected marker as well leaves the place itself as the only source of the
  // destination.
  map_->onSetSelectedLocationMessage(unmarked);
  map_->resetSelectedMarker();
  ASSERT_TRUE(ZuUIDriver::tap(map_->fabPedestrian()));
  EXPECT_EQ(ZuMapsLauncher::current()->opened().back().request.destination.latitude, 52.2);

  map_->mapView()->tapAtCoordinate({52.0, 4.0});
  env_.fastForwardBy(ZuClock::seconds(1));
  for (const auto& button : buttons) {
    EXPECT_TRUE(button->isHidden());
    // Back to the resting height of 75 points, the same distance the location button keeps while
    // the card is down.
    EXPECT_EQ(button->originY(), height - 75);
  }
}

// Three outcomes of one button: a stored organisation opens, an unknown one goes through the
// loading screen, and a place without one does nothing.
TEST_F(ZuMapOverviewTest, TheOrganisationButtonOpensAStoredOrganisationOrLoadsAnother) {
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  bundle_.setObjectForInfoDictionaryKey("MapMarkerOrganisationAvailable", true);
  auto main = UIStoryboard::storyboardWithName("Main");
  // The screen opens its targets by storyboard identifier, so both identifiers need a scene here.
  // A plain scene is enough for the tab bar, since only the change of screen is checked.
  main->addSceneWithIdentifier("customOrganisationTabBar", [] { return std::make_shared<Scene>(); });
  // Captured by reference in the scene's factory below, so the test can see whether a loading
  // screen was made and with which code.
  std::shared_ptr<ZuLokariLoadOrganisation> loading;
  main->addSceneWithIdentifier("ZuLokariLoadOrganisationVC", [&loading] {
    loading = std::make_shared<ZuLokariLoadOrganisation>(nullptr, nullptr);
    return loading;
  });
  auto organisations = ZuStatic::lokari()->getOrganisationManager();
  // The organisation is stored but not selected, unlike in selectDemoOrganisation(), so finding it
  // selected further down shows that the button did it.
  organisations->readOrganisationWithOrganisationCode("DEMO");
  ASSERT_TRUE(waitFor([&] { return organisations->getOrganisationWithCode("DEMO") != nullptr; }));
  open();
  const auto& card = map_->locationMessageView();
  ASSERT_TRUE(card->organisationButton());

  struct Case {
    const char* name;
    std::shared_ptr<ZuLocationMessage> message;
    bool loads;
  } cases[] = {
      {"a stored organisation: its tab bar", place("stored", 52.1, 5.1), false},
      {"another: the loading screen with its code",
       std::make_shared<ZuLocationMessage>(
           "elsewhere", "", "elsewhere", "ELSEWHERE", 0, "", "", "", 1, "", "", ZuLocationMessage::kTriggerNone,
           std::make_shared<ZuLocationMessageOrganisation>("ELSEWHERE", "Elsewhere", "Dam 2", "Elsewhere", 52.1, 5.1,
                                                           "", "", "", "")),
       true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the place on the card directly, so it need not be among the area's places or have a
    // marker.
    map_->onSetSelectedLocationMessage(c.message);
    env_.fastForwardBy(ZuClock::seconds(1));
    // Forgets the loading screen of an earlier pass; a pointer found after the tap was therefore
    // made by this tap.
    loading.reset();
    ASSERT_TRUE(ZuUIDriver::tap(card->organisationButton()));
    env_.runUntilIdle();
    EXPECT_NE(navigation_->topViewController(), map_);
    if (c.loads) {
      ASSERT_TRUE(loading);
      EXPECT_EQ(loading->customOrganisationCode(), "ELSEWHERE");
    } else {
      EXPECT_FALSE(loading);
      EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationCode, "DEMO");
    }
    // The next pass needs the map on top again with its card within reach of a tap.
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
  // A place without an organisation leaves the map where it is.
  map_->onSetSelectedLocationMessage(std::make_shared<ZuLocationMessage>("alone", "", "alone", "", 0, "", "", "", 1, "",
                                                                         "", ZuLocationMessage::kTriggerNone, nullptr));
  ASSERT_TRUE(ZuUIDriver::tap(card->organisationButton()));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->topViewController(), map_);
}

// Covers the order of image sources: the organisation's picture when name and picture are both
// there, the bundle's marker when either is missing.
TEST_F(ZuMapOverviewTest, MarkersShowTheOrganisationsImagesAndTheBundlesWithoutThem) {
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  ASSERT_TRUE(selectDemoOrganisation());
  open();
  auto documents = ZuStatic::lokari()->getDocumentManager();
  const std::string organisation = "DEMO";
  auto name = [](const std::string& value) {
    return std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = "Name", .documentPropertyValue = value});
  };
  // An image element is found by its name but its picture is fetched by its element id, so two
  // elements can share a name and a name can exist without a picture.
  auto image = [&](const std::string& id, const std::string& value) {
    return ZuTestForms::element(ZuDocumentElement::kImage,
                                {std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
                                     .documentPropertyCode = "ElementId", .documentPropertyValue = id}),
                                 name(value)});
  };
  // The demo's 8 x 8 picture twice under one name: the first wins; the
  // other name has no picture on the server.
  const std::string picture = "{00000000-0000-0000-0005-000000000001}";
  auto markersTopic = std::make_shared<ZuDocumentTopic>(
      "", "MapMarkers", 0, "",
      ZuDocumentTopic::Elements{image(picture, "DefaultUnselected"), image(picture, "DefaultUnselected"),
                                image("{00000000-0000-0000-0000-00000000dead}", "DefaultSelected")},
      ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  auto images = std::make_shared<ZuDocument>("{IMAGES}", "Images", "", organisation, "Images", "Images", 1,
                                             std::chrono::system_clock::time_point{}, ZuDocument::Topics{markersTopic},
                                             0, 0, 0, "", "", 0, "");
  // Filing a document under a folder is the only step here that makes it known to the manager, and
  // so findable for the markers.
  documents->setDocumentFolderId(images, "");
  documents->loadMediaForFolderDocuments({images});
  // The picture has to be there before the places are sent, as a marker drawn earlier would show
  // the bundle's image. Only this picture is awaited; the other one would never come.
  ASSERT_TRUE(waitFor([&] { return documents->getImageWithDocumentElementId(picture).has_value(); }));

  // The last argument is the document's map-marker code. Left empty it leads to
  // "DefaultUnselected", which the topic has; "Shop" leads to "ShopUnselected", which it lacks.
  auto own = [&](const std::string& code, const std::string& markerCode) {
    auto document = std::make_shared<ZuDocument>("{" + code + "}", code, "{F1}", organisation, code, "Place", 1,
                                                 std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0, 0, 0,
                                                 "", "", 0, markerCode);
    documents->setDocumentFolderId(document, "{F1}");
  };
  own("WITHIMAGE", "");
  own("OTHERMARKER", "Shop");
  auto placeOfDocument = [](const std::string& title, double latitude, const std::string& documentCode) {
    auto organisation =
        std::make_shared<ZuLocationMessageOrganisation>("DEMO", "Demo", "Dam 1", "Demo", latitude, 5.0, "", "", "", "");
    return std::make_shared<ZuLocationMessage>(title, "", title, "DEMO", 0, "", "", documentCode, 1, "{F1}", "",
                                               ZuLocationMessage::kTriggerNone, organisation);
  };
  // The third place names a document that was never filed. It gets the bundle's marker even though
  // a "DefaultUnselected" picture exists: that default is for a known document without a code, not
  // for an unknown document.
  map_->onObtainLocationMessagesForArea(ZuMapOverview::Messages{placeOfDocument("default code", 52.1, "WITHIMAGE"),
                                                                placeOfDocument("shop code", 52.2, "OTHERMARKER"),
                                                                placeOfDocument("not cached", 52.3, "MISSING")});
  EXPECT_EQ(markers(), "default code:Images shop code:Marker_Default not cached:Marker_Default");
  // Read before the tap below, which gives this marker another icon.
  const auto& documentImage = map_->markers()[0]->icon;
  EXPECT_EQ(documentImage->size().width, 4) << "half its size";
  EXPECT_EQ(documentImage->size().height, 4);

  map_->mapView()->tapMarker(map_->markers()[0]);
  EXPECT_EQ(markers(), "*default code:Marker_Default_Selected shop code:Marker_Default not cached:Marker_Default")
      << "no picture for the selected name: the bundle's";
}

// On a route's screen a place shows when one of its configuration elements
// names the route in "ValidRoutes" (any case, spaces and line breaks around
// it), or when none says anything about routes.
TEST_F(ZuMapOverviewTest, OnARouteScreenOnlyThePlacesOfTheRouteHaveMarkers) {
  ASSERT_TRUE(selectDemoOrganisation());
  open();
  auto documents = ZuStatic::lokari()->getDocumentManager();
  auto routes = [](const std::string& value) {
    return ZuTestForms::element(ZuDocumentElement::kConfiguration,
                                {std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
                                    .documentPropertyCode = "ValidRoutes", .documentPropertyValue = value})});
  };
  struct Case {
    const char* code;
    std::vector<std::shared_ptr<ZuDocumentElement>> elements;
  };
  // With the route "Route1", "SPACED" matches once blanks and case are ignored, and "LATER"
  // matches through its second element alone. "OTHER" must not match: "route10" merely begins with
  // the route's code, so whole names are compared.
  const Case cases[] = {
      {"SPACED", {routes("Shore, \n route1 \n")}},
      {"LATER", {routes("shore"), routes("beach,ROUTE1")}},
      {"EMPTY", {routes("")}},
      {"OTHER", {routes("shore, route10")}},
      // Only configuration elements speak of routes.
      {"FREE", {ZuTestForms::element(ZuDocumentElement::kImage, routes("shore")->documentProperties())}},
  };
  ZuMapOverview::Messages places;
  double latitude = 52.1;
  for (const Case& row : cases) {
    auto topic = std::make_shared<ZuDocumentTopic>("", "Place", 0, "", ZuDocumentTopic::Elements(row.elements),
                                                   ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
    // The document's code and folder are the ones the place below carries; that pairing is how the
    // screen gets from a place to its configuration.
    documents->setDocumentFolderId(
        std::make_shared<ZuDocument>("{" + std::string(row.code) + "}", row.code, "{F1}", "DEMO", row.code, "Place",
                                     1, std::chrono::system_clock::time_point{}, ZuDocument::Topics{topic}, 0, 0, 0,
                                     "", "", 0, ""),
        "{F1}");
    auto organisation =
        std::make_shared<ZuLocationMessageOrganisation>("DEMO", "Demo", "Dam 1", "Demo", latitude, 5.0, "", "", "", "");
    places.push_back(std::make_shared<ZuLocationMessage>(row.code, "", row.code, "DEMO", 0, "", "", row.code, 1,
                                                         "{F1}", "", ZuLocationMessage::kTriggerNone, organisation));
    // Keeps the places 0.1 degrees apart, from 52.1 to 52.5, so that no two share a position.
    latitude += 0.1;
  }
  struct Screen {
    const char* route;
    const char* markers;
  };
  // A route without a code matches only an empty "ValidRoutes".
  for (const Screen& screen : {Screen{"Route1", "SPACED LATER FREE"}, Screen{"", "EMPTY FREE"},
                               Screen{nullptr, "SPACED LATER EMPTY OTHER FREE"}}) {
    SCOPED_TRACE(screen.route ? screen.route : "no route");
    // The document changes while the screen is already open. The filter reads it at each drawing,
    // so sending the places again is enough to apply it. Null stands for an ordinary map, where
    // each of the five places shows.
    map_->setDocument(screen.route ? std::make_shared<ZuDocument>(
                                         "{ROUTE}", screen.route, "", "DEMO", "Route", "Route", 1,
                                         std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0, 0, 0, "",
                                         "", 0, "")
                                   : nullptr);
    map_->onObtainLocationMessagesForArea(places);
    std::string shown;
    for (const auto& marker : map_->markers()) shown += (shown.empty() ? "" : " ") + marker->title;
    EXPECT_EQ(shown, screen.markers);
  }
}

TEST_F(ZuMapOverviewTest, TheSearchButtonListsTheAreasPlacesAndAChosenOneIsSelected) {
  bundle_.setObjectForInfoDictionaryKey("MapAutoFocusMarkers", true);
  open();
  // A place that only the geofence answer knows, so the search list would differ from the area's
  // places if the two were mixed.
  auto geofencePlace = place("geofence", 52.4, 5.4);
  map_->onObtainLocationMessagesForGeofence(ZuMapOverview::Messages{geofencePlace});
  map_->navigationItem()->rightBarButtonItem()->performAction();
  env_.runUntilIdle();
  // Holding the search screen here keeps it, and the list referred to below, alive after the
  // choice takes it off the stack.
  auto search = std::dynamic_pointer_cast<ZuMapSearch>(navigation_->topViewController());
  ASSERT_TRUE(search);
  // Compares pointers in order, so the search screen has to hold the very same places and not
  // equal copies.
  EXPECT_EQ(search->allLocationMessages(), map_->locationMessagesArea()) << "not the geofence places";
  const auto& listed = search->locationMessages();
  // The row is looked up in the list the table shows, because its order need not be that of the
  // area's places; the distance from its start is the row number.
  const auto canal = std::find_if(listed.begin(), listed.end(),
                                  [](const auto& message) { return message->locationMessageName() == "Canal desk"; });
  ASSERT_NE(canal, listed.end());
  ASSERT_TRUE(
      ZuUIDriver::selectRow(search->tableView(), NSIndexPath::indexPathForRowInSection(canal - listed.begin(), 0)));
  // Leaves time for both the return to the map and the card's slide before the card is read.
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(navigation_->topViewController(), map_);
  EXPECT_EQ(map_->locationMessageView()->title()->text(), "Canal desk");
  EXPECT_EQ(map_->selectedMarker()->title, "Canal desk");
}

}  // namespace
