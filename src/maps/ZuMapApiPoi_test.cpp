/*
 * Runs the point-of-interest client against a demo server and checks what its delegate hears, then
 * checks the handler registry by calling it directly. A recorder turns answers into short strings,
 * which the tests compare. Requests are asynchronous, so a test sends one and then runs the task
 * environment until the recorder has grown. The fixture has to start the server and finish the
 * logon before it makes the client.
 */
#include "maps/ZuMapApiPoi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/requests/PoiControl_QueryPoiTypesMessage.h"
#include "api/requests/PoiControl_QueryPoisForPositionMessage.h"
#include "app/ZuMapApiDelegate.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "library/MapTrace.h"
#include "library/testing/MapDemoLibrary.h"
#include "library/testing/MapStoredTraces.h"
#include "maps/ZuMapApiRules.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// What a delegate heard: "id ok" with the reply's item count, or "id NAME".
class ZuMapApiRecorder : public ZuMapApiDelegate {
 public:
  // The reply's dynamic type decides what is counted. A null reply matches neither cast and is
  // recorded with a count of 0, which the registry test uses.
  void onSuccessWithMessage(const std::string& id, const std::shared_ptr<ZuMessage>& reply) override {
    std::size_t count = 0;
    if (auto types = std::dynamic_pointer_cast<PoiControl_QueryPoiTypesMessage>(reply)) {
      // The comparison adds 1 or 0, so a type with an empty code is left out of the count.
      for (auto type : types->PoiTypes()) count += !type.PoiTypeCode().empty();
    }
    if (auto pois = std::dynamic_pointer_cast<PoiControl_QueryPoisForPositionMessage>(reply)) {
      for (auto poi : pois->Pois()) count += !poi.PoiId().empty();
    }
    heard.push_back(id + " ok " + std::to_string(count));
  }
  void onFailureWithException(const std::string& id, const ZuException& failure) override {
    heard.push_back(id + " " + failure.name());
  }
  std::vector<std::string> heard;
};

class ZuMapApiPoiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server is started before its address is asked for. A failed assertion here ends the
    // setup, and the test body is not run.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    // Traces are kept only while logged on.
    library_->logonAnonymous();
    // The logon completes while the environment runs, so the state has to be awaited before a test
    // relies on stored traces.
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; }));
    pois_ = std::make_shared<ZuMapApiPoi>(library_, recorder_);
  }

  // Waits for one more entry than there was at the call and returns the newest, or "nothing" when
  // the wait ends without one. Call it after each query: with 1 entry heard before, it returns
  // once the size is 2. An entry recorded before the call does not count.
  std::string next() {
    const std::size_t before = recorder_->heard.size();
    env_.runUntil([&] { return recorder_->heard.size() > before; });
    return recorder_->heard.size() > before ? recorder_->heard.back() : "nothing";
  }

  std::size_t tracesOf(const std::string& code) const {
    std::size_t count = 0;
    // A null trace adds 0 and its code is not read, because && stops at the pointer.
    for (const auto& trace : MapStoredTraces::of(*library_->traceManager())) count += trace && trace->code() == code;
    return count;
  }

  // Members are destroyed in reverse order, so the client, library and server go while the
  // environment declared first still exists.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuMapApiRecorder> recorder_ = std::make_shared<ZuMapApiRecorder>();
  std::shared_ptr<ZuMapApiPoi> pois_;
};

TEST_F(ZuMapApiPoiTest, TypesAndNearbyPointsReachTheDelegateAndAFailureIsTracedFirst) {
  pois_->queryPoiTypesWithApplicationCode("Demo");
  EXPECT_EQ(next(), "QueryPoiTypes ok 2");
  pois_->queryPoisForPositionWithApplicationCodePoiTypeCodeBoundingRadiusLocation("Demo", "Parking", 2000,
                                                                                 MapCoordinate(52.3731, 4.8922));
  EXPECT_EQ(next(), "QueryPoisForPosition ok 2");
  auto sent = demo_.lastReceived("QueryPoisForPosition");
  ASSERT_TRUE(sent);
  EXPECT_FALSE(sent->hasElement("DeviceCode"));
  // Compared as a number, so the test does not depend on how the message writes 2000 as text.
  EXPECT_EQ(std::stod(std::string(sent->attribute("LocationBoundingRadius")->value())), 2000.0);

  // The fault is set for one request, the next of this kind. Its name "Busy" is what the recorder
  // appends to the identifier.
  demo_.failNext("QueryPoisForPosition", 1, ZuDevServer::Response::fault("Busy", "Poi", "Later"));
  pois_->queryPoisForPositionWithApplicationCodePoiTypeCodeBoundingRadiusLocation("Demo", "", 10,
                                                                                 MapCoordinate(52.3731, 4.8922));
  EXPECT_EQ(next(), "QueryPoisForPosition Busy");
  // The stored trace is awaited separately, as the delegate's answer does not show that it can be
  // read back yet. The count of 1 also shows that the earlier successful query left no trace under
  // this code.
  env_.runUntil([&] { return tracesOf("QueryPoisForPosition") == 1; });
  EXPECT_EQ(tracesOf("QueryPoisForPosition"), 1u);
}

TEST_F(ZuMapApiPoiTest, ADelegateIsRequired) {
  try {
    // A stack object will do here, since no query is sent and shared_from_this is not reached.
    ZuMapApiPoi pois(library_, nullptr);
    FAIL() << "no failure";
  } catch (const ZuException& failure) {
    EXPECT_EQ(failure.name(), "ZuMapApiPoi");
  }
}

TEST_F(ZuMapApiPoiTest, TheRulesHandOneAnswerToEachHandlerOnce) {
  auto rules = std::make_shared<ZuMapApiRules>(library_);
  auto second = std::make_shared<ZuMapApiRecorder>();
  rules->registerUpdateHandler(recorder_);
  // The second registration of the same recorder must have no effect; otherwise the lists compared
  // below would hold its entries twice.
  rules->registerUpdateHandler(recorder_);
  rules->registerUpdateHandler(second);
  EXPECT_THROW(rules->registerUpdateHandler(nullptr), ZuException);
  rules->processReplyWithMessage("QueryPoiTypes", nullptr);
  // Removed between the two answers, so the second recorder keeps the reply and misses the
  // failure.
  rules->unregisterUpdateHandler(second);
  rules->processExceptionWithException("QueryPoiTypes", ZuException("Busy", "Later"));
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"QueryPoiTypes ok 0", "QueryPoiTypes Busy"}));
  EXPECT_EQ(second->heard, std::vector<std::string>{"QueryPoiTypes ok 0"});
}

}  // namespace
