// The geocoder: the server's GeocodingControl against the demo organisation,
// the web geocoder's addresses, replies and failures, one web request at a
// time, and the checks that refuse a request.
#include "library/geo/ZuGeoCoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

using std::chrono::seconds;

// Records every callback as one line of text, so a test can compare what was heard, and in what
// order, with plain strings. With answersAll false the three responds methods deny their
// callbacks, which makes a request without a block fail its handler check.
class Handler : public ZuGeocodeCompletionHandler {
 public:
  explicit Handler(bool answersAll = true) : answersAll_(answersAll) {}
  void onErrorWithException(const std::string& transactionId, const ZuException& e) override {
    heard.push_back(transactionId + ": " + e.name());
  }
  void onGeocodeAddress(const std::vector<ZuGeoLocation>& found) override { heard.push_back(names("address", found)); }
  void onGeocodeLocation(const std::vector<ZuGeoLocation>& found) override {
    heard.push_back(names("location", found));
  }
  // Keeps just the number of locations per resolve request, in the order received: three requests
  // that found two, one and no addresses become "locations 2 1 0".
  void onGeocodeLocations(const std::vector<ZuGeoResolveRequest>& resolved) override {
    std::string line = "locations";
    for (const auto& r : resolved) line += " " + std::to_string(r.locations().size());
    heard.push_back(line);
  }
  bool respondsToOnGeocodeAddress() const override { return answersAll_; }
  bool respondsToOnGeocodeLocation() const override { return answersAll_; }
  bool respondsToOnGeocodeLocations() const override { return answersAll_; }

  // An empty list gives the kind alone, with no separator, so "location" means a successful answer
  // without results. A location without a description shows as "(none)" and still counts.
  static std::string names(const std::string& kind, const std::vector<ZuGeoLocation>& found) {
    std::string line = kind;
    for (const auto& l : found) line += " | " + l.description().value_or("(none)");
    return line;
  }

  std::vector<std::string> heard;

 private:
  bool answersAll_;
};

// What a block heard, as a line.
struct Heard {
  std::vector<std::string> lines;
  // The returned function holds a bare pointer to this Heard, which must therefore stay alive and
  // in place for as long as a request may still report to it.
  ZuGeoCoder::LocationsBlock block() {
    return [this](const std::optional<std::vector<ZuGeoLocation>>& found, const std::optional<ZuException>& failure) {
      // The failure is read when there is no list, so one of the two has to be set. An empty list
      // still counts as found and is recorded as "block".
      lines.push_back(found ? Handler::names("block", *found) : "block failed: " + failure->name());
    };
  }
};

class ZuGeoCoderServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against a server that did not start.
    ASSERT_NE(demo_.start(), 0);
    connection_ = QuorvelConnection::initWithAddressApplicationCode(demo_.server().address(), "Services");
    coder_ = std::make_shared<ZuGeoCoder>(ZuGeoCoder::kServerGeocoder, connection_);
    // The coder keeps the handler weakly; the fixture's handler_ member is what keeps it alive
    // during the test.
    coder_->registerCompletionHandler(handler_);
  }
  // The count is a running total over the handler's and the block's lines since the test began,
  // not the number of new ones, so successive waits pass 1, 2, 3. On a timeout the assertion
  // leaves this helper alone and the calling test carries on.
  void waitForHeard(std::size_t count) {
    ASSERT_TRUE(env_.runUntil([&] { return handler_->heard.size() + block_.lines.size() >= count; }));
  }

  // Members are built from top to bottom and destroyed in reverse, so the task environment exists
  // before everything that follows and outlives it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<QuorvelConnection> connection_;
  std::shared_ptr<ZuGeoCoder> coder_;
  std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
  Heard block_;
};

TEST_F(ZuGeoCoderServerTest, AddressesPositionsAndBatchesFromTheServer) {
  coder_->geocodeAddress("DAM");
  waitForHeard(1);
  EXPECT_EQ(handler_->heard.back(), "address | Dam 1, 1012 JS Amsterdam | Damrak 70, 1012 LM Amsterdam");
  // The text goes out as typed. That "DAM" still finds "Dam 1" and "Damrak 70" shows that the
  // matching on the server ignores case.
  EXPECT_EQ(demo_.lastReceived("Geocode")->attribute("LocationDescription")->value(), "DAM");

  std::optional<std::vector<ZuGeoLocation>> found;
  // The point is 0.0001 degrees of latitude from Damrak 70 (52.3747) and 0.0015 from Dam 1
  // (52.3731), so the expected order is the reverse of the address search above.
  coder_->geocodeLocationOnGeocodeLocation(ZuGeoCoordinate(52.3746, 4.8955),
                                           [&](const auto& locations, const auto&) { found = locations; });
  ASSERT_TRUE(env_.runUntil([&] { return found.has_value(); }));
  EXPECT_EQ(Handler::names("nearest first", *found),
            "nearest first | Damrak 70, 1012 LM Amsterdam | Dam 1, 1012 JS Amsterdam");
  EXPECT_EQ(handler_->heard.size(), 1u) << "the block alone hears its result";
  const ZuGeoLocation& damrak = (*found)[0];
  EXPECT_EQ(damrak.address(), (ZuGeoLocation::Address{"Damrak", "70", "1012 LM", "Amsterdam", ""}));
  // Coordinates compare without tolerance, so both numbers must come back from the reply as
  // exactly these doubles.
  EXPECT_EQ(damrak.coordinate(), ZuGeoCoordinate(52.3747, 4.8957));

  coder_->geocodeLocation(ZuGeoCoordinate(0, 0));
  waitForHeard(2);
  EXPECT_EQ(handler_->heard.back(), "location") << "nothing there is an empty list, not a failure";

  // The points lie at Dam 1, in Utrecht and at a place without addresses. The one that finds
  // nothing keeps its place in the answer with a count of 0.
  coder_->geocodeLocations({ZuGeoCoordinate(52.3731, 4.8922), ZuGeoCoordinate(52.0894, 5.1101), ZuGeoCoordinate(0, 0)});
  waitForHeard(3);
  EXPECT_EQ(handler_->heard.back(), "locations 2 1 0");
  EXPECT_EQ(demo_.lastReceived("GeoresolveList")->list("ResolveRequests")->count(), 3u);

  // An address of the city alone: the street parts come back empty.
  coder_->geocodeAddress("utrecht");
  // Four lines, not five: the result that went to the local block above is counted in neither the
  // handler nor block_.
  waitForHeard(4);
  EXPECT_EQ(handler_->heard.back(), "address | Stationsplein, Utrecht");
}

TEST_F(ZuGeoCoderServerTest, FailuresGoToTheFirstBlockSetElseToTheHandler) {
  demo_.failNext("Geocode", 1, ZuDevServer::Response::fault("NoGeocoding", "Demo", "down"));
  coder_->geocodeAddress("dam");
  waitForHeard(1);
  // For the server type the failure carries the message name "Geocode" as its transaction, where
  // the web geocoder gives the function name, such as "geocodeAddress".
  EXPECT_EQ(handler_->heard.back(), "Geocode: NoGeocoding");

  // A location without its description turns the whole request into a failure.
  demo_.failNext(
      "Georesolve", 1,
      ZuDevServer::Response::reply(
          R"(<KaReply><Xml><Message Name="Georesolve"><ClassList Name="Locations"><Class Name="Locations">)"
          R"(<Attribute Name="LocationLatitude">1</Attribute><Attribute Name="LocationLongitude">2</Attribute>)"
          R"(</Class></ClassList></Message></Xml></KaReply>)"));
  coder_->geocodeLocationOnGeocodeLocation(ZuGeoCoordinate(1, 2), block_.block());
  // The total of 2 is one line from the handler and one from the block.
  waitForHeard(2);
  EXPECT_EQ(block_.lines, std::vector<std::string>{"block failed: ElementIsNull"});

  // The block was for that request alone.
  coder_->geocodeLocation(ZuGeoCoordinate(52.3731, 4.8922));
  // Had the failed request's block stayed set, this result would have landed in block_ and the
  // handler's last line would still be the earlier failure.
  waitForHeard(3);
  EXPECT_EQ(handler_->heard.back(), "location | Dam 1, 1012 JS Amsterdam | Damrak 70, 1012 LM Amsterdam");
}

TEST(ZuGeoCoderTest, RequestsThatCannotBeAnsweredAreRefusedBeforeTheyAreSent) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  // With the service's address set, the web coder passes its connection check, so the cases below
  // meet the refusal they are about.
  bundle.setObjectForInfoDictionaryKey("MapServiceWebAddress", "https://maps.test");
  ZuFakeHttpClient http;
  auto web = std::make_shared<ZuGeoCoder>();
  auto server = std::make_shared<ZuGeoCoder>(ZuGeoCoder::kServerGeocoder, nullptr);
  auto answersNothing = std::make_shared<Handler>(false);
  struct Case {
    const char* name;
    const char* reason;
    std::function<void()> request;
  };
  // The order matters. The first case needs a coder without a handler; the second registers one
  // that answers nothing, and the third relies on it. The third also shows that the handler is
  // checked before the type, since the web type could not serve a batch anyway. The fourth passes
  // a block to get past the handler check and reach the type.
  const Case cases[] = {
      {"MissingCompletionHandler", "Request requires a completion handler", [&] { web->geocodeAddress("a"); }},
      {"MissingHandlerImplementation", "Function geocodeAddress requires implementation of onGeocodeAddress delegate",
       [&] {
         web->registerCompletionHandler(answersNothing);
         web->geocodeAddress("a");
       }},
      {"MissingHandlerImplementation",
       "Function geocodeLocations requires implementation of onGeocodeLocations delegate",
       [&] { web->geocodeLocations({}); }},
      {"FunctionNotAvailable", "Function geocodeLocations is not available for GeocoderType 'Google'",
       [&] { web->geocodeLocationsOnGeocodeLocations({}, [](const auto&, const auto&) {}); }},
      {"MissingConnection", "Request requires a QuorvelConnection",
       [&] { server->geocodeAddressOnGeocodeAddress("a", [](const auto&, const auto&) {}); }},
      {"InvalidCompletionHandler", "Completion handler must support ZuGeocodeCompletionHandler protocol",
       [&] { web->registerCompletionHandler(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    try {
      c.request();
      ADD_FAILURE() << "not refused";
    } catch (const ZuException& e) {
      EXPECT_EQ(e.name(), c.name);
      EXPECT_EQ(e.reason(), c.reason);
    }
  }
  EXPECT_TRUE(http.requests().empty());
}

class ZuGeoCoderWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle_.setObjectForInfoDictionaryKey("MapServiceWebAddress", "https://maps.test");
    coder_->registerCompletionHandler(handler_);
  }
  static Bytes bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
  // Needs at least one request sent. In a URL without a question mark, find returns npos and
  // adding 1 wraps to 0, so the whole URL comes back.
  std::string lastQuery() const {
    const std::string& url = http_.requests().back().URL();
    return url.substr(url.find('?') + 1);
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  ZuFakeHttpClient http_;
  // Built before SetUp stores the service's address, which works because the default constructor
  // reads no settings.
  std::shared_ptr<ZuGeoCoder> coder_ = std::make_shared<ZuGeoCoder>();
  std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
  Heard block_;
};

TEST_F(ZuGeoCoderWebTest, EachValueOfTheAddressIsEncodedOnItsOwn) {
  struct Case {
    std::function<void()> request;
    std::string query;
  };
  // Outer white space is dropped and inner runs shrink to a single plus. In the second case é
  // becomes its two UTF-8 bytes, C3 and A9, while & and = are escaped so that they cannot split
  // the query. The comma between latitude and longitude stays plain because it joins two values
  // and belongs to neither.
  const Case cases[] = {
      {[&] { coder_->geocodeAddress("  a   b "); }, "address=a+b"},
      {[&] { coder_->geocodeAddress("\tCafé & Co=1\n"); }, "address=Caf%C3%A9+%26+Co%3D1"},
      {[&] { coder_->geocodeLocation(ZuGeoCoordinate(52.1, 5.2)); }, "latlng=52.100000,5.200000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytes("<r><status>OK</status></r>")));
    c.request();
    EXPECT_EQ(lastQuery(), c.query + "&sensor=false&language=nl&key=lhQCvpm8FOFlEsD4qmq5ShuHRWYl398ZpkpmVxK");
    // The part up to and including the question mark is 39 characters, so the 40th is the first
    // letter of the parameter: "a" for address or "l" for latlng.
    EXPECT_EQ(http_.requests().back().URL().substr(0, 40),
              "https://maps.test/maps/api/geocode/xml?" + c.query.substr(0, 1));
    EXPECT_EQ(http_.requests().back().HTTPMethod(), "POST");
    // Lets the request end before the next case. Otherwise the next one would wait its turn and
    // lastQuery would still show this one.
    env_.runUntilIdle();
  }
}

TEST_F(ZuGeoCoderWebTest, RepliesGiveTheirResultsInOrderAndFailuresByName) {
  // The viewport holds a lat and lng of its own, 1 and 2, which must not replace those of the
  // location. The second result has no postal code, so one carried over from the first would show
  // up.
  const std::string twoResults = R"(<GeocodeResponse><status>OK</status>
    <result><formatted_address>Dam 1</formatted_address>
      <address_component><short_name>1012 JS</short_name><type>postal_code</type></address_component>
      <address_component><short_name>Amsterdam</short_name><type>locality</type><type>political</type></address_component>
      <geometry><location><lat>52.3731</lat><lng>4.8922</lng></location>
        <viewport><southwest><lat>1</lat><lng>2</lng></southwest></viewport></geometry></result>
    <result><formatted_address>Damrak</formatted_address>
      <address_component><short_name>NL</short_name><type>country</type></address_component>
      <geometry><location><lat>52.3747</lat><lng>4.8957</lng></location></geometry></result>
  </GeocodeResponse>)";
  std::optional<std::vector<ZuGeoLocation>> found;
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytes(twoResults), 7));
  coder_->geocodeAddressOnGeocodeAddress("dam", [&](const auto& locations, const auto&) { found = locations; });
  // The request is under way as soon as the call returns, but its result arrives only once the
  // loop runs.
  EXPECT_TRUE(coder_->isActive());
  env_.runUntilIdle();
  EXPECT_FALSE(coder_->isActive());
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 2u);
  // Parts missing from the reply are nullopt here, unlike the empty country string in the server's
  // answer.
  EXPECT_EQ((*found)[0], ZuGeoLocation("Dam 1", {std::nullopt, std::nullopt, "1012 JS", "Amsterdam", std::nullopt},
                                       ZuGeoCoordinate(52.3731, 4.8922)));
  EXPECT_EQ((*found)[1], ZuGeoLocation("Damrak", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "NL"},
                                       ZuGeoCoordinate(52.3747, 4.8957)))
      << "no postal code of its own";

  struct Case {
    ZuFakeHttpClient::Reply reply;
    std::string heard;
  };
  // For the web geocoder ZERO_RESULTS is a failure, with the same name as a reply that cannot be
  // parsed, whereas the server type reports an empty list. A transport error arrives as
  // CommunicationError, without its own domain or code.
  const Case cases[] = {
      {ZuFakeHttpClient::Reply::withStatus(200, bytes("<r><status>ZERO_RESULTS</status></r>")),
       "geocodeLocation: InvalidXml"},
      {ZuFakeHttpClient::Reply::withStatus(200, bytes("not xml")), "geocodeLocation: InvalidXml"},
      {ZuFakeHttpClient::Reply::withError(NSError("NSURLErrorDomain", -1001, "The request timed out.")),
       "geocodeLocation: CommunicationError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    http_.enqueueReply(c.reply);
    coder_->geocodeLocation(ZuGeoCoordinate(1, 2));
    env_.runUntilIdle();
    EXPECT_EQ(handler_->heard.back(), c.heard);
    EXPECT_FALSE(coder_->isActive()) << "idle again";
  }
}

TEST_F(ZuGeoCoderWebTest, ASecondRequestWaitsOnTheRunLoopForTheFirst) {
  // Just one reply is queued, for the first request. The second finds none and stays in flight,
  // which the last part of the test depends on.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytes("<r><status>OK</status></r>")));
  coder_->geocodeAddress("first");
  coder_->geocodeLocationOnGeocodeLocation(ZuGeoCoordinate(1, 2), block_.block());
  EXPECT_THROW(coder_->geocodeAddress("third"), ZuException) << "one waits at most";
  env_.runUntilIdle();
  // The exact comparison also shows that the refused third request left no line with the handler:
  // its caller got the exception instead.
  EXPECT_EQ(handler_->heard, std::vector<std::string>{"address"});
  EXPECT_EQ(http_.requests().size(), 1u) << "the waiting one looks once a second";
  // Running until idle does not move the clock, so the waiting request gets its first look here,
  // finds the first one finished and is sent.
  env_.fastForwardBy(seconds(1));
  ASSERT_EQ(http_.requests().size(), 2u);
  EXPECT_EQ(lastQuery().substr(0, 7), "latlng=");

  // The second stays in flight: a third looks five times and then fails.
  coder_->geocodeAddress("third");
  // Looks one to four find the second request still in flight; the fifth, a second later, gives
  // up.
  env_.fastForwardBy(seconds(4));
  EXPECT_EQ(handler_->heard.size(), 1u);
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(handler_->heard.back(), "geocodeAddress: InvalidGeoCodeRequest");
  EXPECT_EQ(http_.requests().size(), 2u);
  // The third request's failure went to the handler even though the second has a block pending, so
  // giving up on a waiting request must leave the active one's block and connection alone.
  EXPECT_TRUE(block_.lines.empty()) << "the request in flight keeps its block";
  EXPECT_TRUE(coder_->isActive());
}

}  // namespace
