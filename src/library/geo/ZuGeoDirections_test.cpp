// Directions: the request's address, routes read from the reply as they
// end, polylines, failures and refusals, and the development server's
// directions fixture.
#include "library/geo/ZuGeoDirections.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

using Time = ZuGeoDirections::Time;

// Writes down what it hears, in order, as short texts that a test can compare in one go. The two
// flags let a test make it refuse or fail route updates.
class Planner : public ZuGeoDirectionsCompletionHandler {
 public:
  // Keeps the exception's name but not its message, so expectations do not depend on wording.
  void onErrorWithException(const std::string& transactionId, const ZuException& e) override {
    heard.push_back(transactionId + ": " + e.name());
  }
  void onDirectionsUpdate(const ZuGeoRoute& route) override {
    // The route is copied and noted before the throw, so a failing update still appears in heard,
    // ahead of the error it causes.
    routes.push_back(route);
    heard.push_back("route of " + std::to_string(route.legs().size()) + " legs");
    if (failUpdates) throw ZuException("PlannerFailed", "cannot show it");
  }
  void onDirectionsCompletedWithJsonString(const std::string& json) override { heard.push_back("json " + json); }
  void onDirectionsCompleted() override { heard.push_back("completed"); }
  bool respondsToOnDirectionsUpdate() const override { return answersUpdates; }
  bool respondsToOnDirectionsCompleted() const override { return true; }

  bool answersUpdates = true;
  bool failUpdates = false;
  std::vector<std::string> heard;
  std::vector<ZuGeoRoute> routes;
};

// Reads a file of the development server's maps folder whole and unchanged; the empty braces are
// the end-of-stream iterator. A file that cannot be opened gives an empty text.
std::string demoFile(const std::string& name) {
  std::ifstream in(std::string(ZU_DEVSERVER_DEMO) + "/maps/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(ZuGeoRouteTest, PolylinesDecodeToTheirPointsAndNeverReadPastTheText) {
  // The published format's own example.
  auto points = ZuGeoRoute::decodePolyLineFromString("_p~iF~ps|U_ulLnnqC_mqNvxq`@");
  ASSERT_EQ(points.size(), 3u);
  const double expected[3][2] = {{38.5, -120.2}, {40.7, -120.95}, {43.252, -126.453}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(points[i].latitude(), expected[i][0], 1e-5);
    EXPECT_NEAR(points[i].longitude(), expected[i][1], 1e-5);
  }
  struct Case {
    const char* text;
    std::size_t points;
  };
  // Only complete pairs count. A latitude alone gives no point, one character after a full pair
  // leaves 1, and a third pair cut off in its longitude leaves 2. The last row uses characters
  // below the format's range, where decoding must still stop at the end of the text.
  for (const Case& c : {Case{"", 0}, Case{"_p~iF", 0}, Case{"_p~iF~ps|U_", 1}, Case{"_p~iF~ps|U_ulLnnqC_mqNvxq", 2},
                        Case{"\x01\x02\x03", 1}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ZuGeoRoute::decodePolyLineFromString(c.text).size(), c.points);
  }
}

// Holds the planner by a shared pointer because the directions object keeps only a weak one.
// Members are destroyed in reverse order, so the planner and the directions go while the fake
// client, bundle and task environment still exist.
class ZuGeoDirectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle_.setObjectForInfoDictionaryKey("MapServiceWebAddress", "http://maps.test");
    directions_->registerCompletionHandler(planner_);
  }
  // Asks between two fixed places; the defaults give a driving request for XML without extras. The
  // call only starts the request: the queued reply arrives when env_ runs, which lets a test look
  // at the state in between.
  void ask(const std::vector<ZuGeoCoordinate>& waypoints = {}, bool optimize = false, std::int32_t mode = 0,
           std::optional<Time> arrival = std::nullopt, std::optional<Time> departure = std::nullopt,
           bool alternatives = false, bool json = false) {
    directions_
        ->directionsFromCoordinateToCoordinateWaypointsOptimizeWaypointsTravelModeArrivalTimeDepartureTimeAlternativesUseJSON(
            ZuGeoCoordinate(52.3731, 4.8922), ZuGeoCoordinate(52.0894, 5.1101), waypoints, optimize, mode, arrival,
            departure, alternatives, json);
  }
  void answer(const std::string& reply) {
    http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf(reply), 100));
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  ZuFakeHttpClient http_;
  std::shared_ptr<ZuGeoDirections> directions_ = std::make_shared<ZuGeoDirections>();
  std::shared_ptr<Planner> planner_ = std::make_shared<Planner>();
};

TEST_F(ZuGeoDirectionsTest, TheRequestSaysWhatWasAsked) {
  const std::string from =
      "http://maps.test/maps/api/directions/xml?origin=52.373100,4.892200"
      "&destination=52.089400,5.110100";
  // One hour later is 1767268800 + 3600 = 1767272400, the departure time expected below. The two
  // differ so that a swap of arrival and departure would show.
  const Time noon = Time(std::chrono::seconds(1767268800));
  struct Case {
    const char* name;
    std::function<void()> request;
    std::string url;
  };
  // The expected addresses fix the order of the parameters as well as their values. Mode 7 lies
  // outside the known range of 0 to 3, so its address carries no mode at all.
  const Case cases[] = {
      {"plain", [&] { ask(); }, from + "&sensor=false&language=nl&mode=driving"},
      {"waypoints",
       [&] {
         ask({ZuGeoCoordinate(52.2, 5.0), ZuGeoCoordinate(52.1, 5.05)}, false, 1);
       },
       from + "&waypoints=%7C52.200000,5.000000%7C52.100000,5.050000&sensor=false&language=nl&mode=walking"},
      {"optimized", [&] { ask({ZuGeoCoordinate(52.2, 5.0)}, true, 2); },
       from + "&waypoints=optimize:true%7C52.200000,5.000000&sensor=false&language=nl&mode=bicycling"},
      {"times and alternatives", [&] { ask({}, false, 3, noon, noon + std::chrono::hours(1), true); },
       from + "&sensor=false&language=nl&mode=transit&arrival_time=1767268800&departure_time=1767272400"
              "&alternatives=true"},
      {"no mode", [&] { ask({}, false, 7); }, from + "&sensor=false&language=nl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An OK status without routes is enough for the reply to be read without an error.
    answer("<r><status>OK</status></r>");
    c.request();
    EXPECT_EQ(http_.requests().back().URL(), c.url);
    EXPECT_EQ(http_.requests().back().HTTPMethod(), "POST");
    // The first request is still in flight here because the environment has not run yet. Running
    // it afterwards delivers the reply and frees the object for the next row.
    EXPECT_THROW(ask(), ZuException) << "one at a time";
    env_.runUntilIdle();
  }
  answer("{}");
  ask({}, false, 0, std::nullopt, std::nullopt, false, true);
  // The first 44 characters end just inside "?origin", enough to show that the path now says json.
  EXPECT_EQ(http_.requests().back().URL().substr(0, 44), "http://maps.test/maps/api/directions/json?or");
  env_.runUntilIdle();
  // The JSON text is the last thing heard, because that path ends without onDirectionsCompleted.
  EXPECT_EQ(planner_->heard.back(), "json {}");
}

TEST_F(ZuGeoDirectionsTest, EachRouteIsHandedOnAsItEnds) {
  std::string reply = demoFile("directions.xml");
  // A second route with a leg of its own.
  std::string second = reply.substr(reply.find("<route>"), reply.find("</route>") + 8 - reply.find("<route>"));
  reply.insert(reply.find("</DirectionsResponse>"), second);
  answer(reply);
  ask();
  env_.runUntilIdle();
  // A parser that carried legs over would report 2 legs for the second route. "completed" comes
  // once, after both.
  EXPECT_EQ(planner_->heard, (std::vector<std::string>{"route of 1 legs", "route of 1 legs", "completed"}))
      << "the second without the first one's legs";
  const ZuGeoRoute& route = planner_->routes[0];
  EXPECT_EQ(route.coordinates().size(), 3u);
  ASSERT_TRUE(route.boundingRect());
  EXPECT_EQ(route.boundingRect()->southWest(), ZuGeoCoordinate(52.0894, 4.8922));
  EXPECT_EQ(route.boundingRect()->northEast(), ZuGeoCoordinate(52.3747, 5.1101));
  const ZuGeoRouteLeg& leg = route.legs()[0];
  EXPECT_EQ(leg.description(), "Dam 1, 1012 JS Amsterdam, Nederland - Stationsplein, Utrecht, Nederland");
  EXPECT_EQ(leg.beginLocation(),
            ZuGeoLocation("Dam 1, 1012 JS Amsterdam, Nederland", ZuGeoCoordinate(52.3731, 4.8922)));
  EXPECT_EQ(leg.endLocation().coordinate(), ZuGeoCoordinate(52.0894, 5.1101));
  // Seconds and metres stand next to the service's own texts: 2700 / 60 = 45 minutes and 45000 m =
  // 45,0 km. The second step has its own figures, 2580 / 60 = 43 minutes, so a mix-up of leg and
  // step would show.
  EXPECT_EQ(leg.measure(), (ZuGeoRouteMeasure{2700, "45 min.", 45000, "45,0 km"}));
  ASSERT_EQ(leg.steps().size(), 2u);
  const ZuGeoRouteStep& step = leg.steps()[1];
  // The instruction keeps its bold tags as part of the text, so whoever shows it has to handle
  // markup.
  EXPECT_EQ(step.description(), "Neem de <b>A2</b> naar <b>Utrecht</b>");
  EXPECT_EQ(step.beginCoordinate(), ZuGeoCoordinate(52.3747, 4.8957));
  EXPECT_EQ(step.endCoordinate(), ZuGeoCoordinate(52.0894, 5.1101));
  EXPECT_EQ(step.measure(), (ZuGeoRouteMeasure{2580, "43 min.", 44700, "44,7 km"}));

  // Archived and read back, the route keeps its legs, steps and rectangle.
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(
                  NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<ZuGeoRoute>(route)))
                  .objectOfClass<ZuGeoRoute>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->polyLine(), route.polyLine());
  EXPECT_EQ(back->coordinates().size(), 3u);
  EXPECT_EQ(back->boundingRect()->northEast(), route.boundingRect()->northEast());
  ASSERT_EQ(back->legs().size(), 1u);
  EXPECT_EQ(back->legs()[0].measure(), leg.measure());
  EXPECT_EQ(back->legs()[0].steps()[1].description(), step.description());
  EXPECT_EQ(back->legs()[0].endLocation(), leg.endLocation());
}

TEST_F(ZuGeoDirectionsTest, FailuresReachTheHandlerByName) {
  struct Case {
    const char* name;
    ZuFakeHttpClient::Reply reply;
    bool failUpdates;
    std::vector<std::string> heard;
  };
  // A bad status and a broken transfer each end with the error alone, without "completed". When
  // the handler itself fails on a route, the error is reported and the reply is still read to its
  // end, so "completed" follows.
  const Case cases[] = {
      {"status",
       ZuFakeHttpClient::Reply::withStatus(200, bytesOf("<r><status>ZERO_RESULTS</status></r>")),
       false,
       {"directionsFromCoordinate: InvalidXml"}},
      {"transfer",
       ZuFakeHttpClient::Reply::withError(NSError("NSURLErrorDomain", -1009, "Offline")),
       false,
       {"directionsFromCoordinate: CommunicationError"}},
      {"the handler's own",
       ZuFakeHttpClient::Reply::withStatus(200, bytesOf(demoFile("directions.xml"))),
       true,
       {"route of 1 legs", "directionsFromCoordinate: PlannerFailed", "completed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The planner serves all rows, so its notes are cleared to keep one row's texts out of the
    // next.
    planner_->heard.clear();
    planner_->failUpdates = c.failUpdates;
    http_.enqueueReply(c.reply);
    ask();
    env_.runUntilIdle();
    EXPECT_EQ(planner_->heard, c.heard);
    // The request must be over after a failure too, otherwise the next row's ask would be refused.
    EXPECT_FALSE(directions_->isActive());
  }
}

TEST_F(ZuGeoDirectionsTest, RequestsThatCannotBeAnsweredAreRefused) {
  // A fresh object is needed because SetUp has already given directions_ a handler.
  auto alone = std::make_shared<ZuGeoDirections>();
  EXPECT_THROW(alone->registerCompletionHandler(nullptr), ZuException);
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  // The rows build on each other and must run in this order: no handler, then one that does not
  // answer updates, then one that does but with the service's address taken away. Each name is
  // also the exception name expected.
  const Case cases[] = {
      {"MissingCompletionHandler", [] {}},
      {"MissingHandlerImplementation",
       [&] {
         planner_->answersUpdates = false;
         alone->registerCompletionHandler(planner_);
       }},
      {"MissingConnection",
       [&] {
         planner_->answersUpdates = true;
         bundle_.setObjectForInfoDictionaryKey("MapServiceWebAddress", ZuValue());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    try {
      alone
          ->directionsFromCoordinateToCoordinateWaypointsOptimizeWaypointsTravelModeArrivalTimeDepartureTimeAlternativesUseJSON(
              ZuGeoCoordinate(1, 2), ZuGeoCoordinate(3, 4), {}, false, 0, std::nullopt, std::nullopt, false, false);
      // Reached only when the call did not throw.
      ADD_FAILURE() << "not refused";
    } catch (const ZuException& e) {
      EXPECT_EQ(e.name(), c.name);
    }
  }
  // No refused call may have got as far as the network.
  EXPECT_TRUE(http_.requests().empty());
}

}  // namespace
