/*
 * Runs the user operations against a demo server and checks three things: the fields that arrive
 * there, what the delegate hears, and what the library's trace log keeps. The fixture starts the
 * server, logs the library on anonymously and takes its connection for the client. Tests then send
 * requests, run the task environment until enough answers are in, and compare text lines. A last
 * test covers the mapping from device model to device type without the fixture.
 */
#include "app/ZuMapApiUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/MapNarrowcastManager.h"
#include "library/MapTraceManager.h"
#include "library/ZuMapApiFunctions.h"
#include "library/testing/MapDemoLibrary.h"
#include "library/testing/MapStoredTraces.h"
#include "platform/uikit/UIDevice.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuMessage.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// What the screen hears, one line each.
class Delegate : public ZuMapApiDelegate {
 public:
  void onSuccessWithMessage(const std::string& id, const std::shared_ptr<ZuMessage>& message) override {
    // The display name is read for "ObtainUser" alone; other replies are noted by their
    // identifier.
    heard.push_back("ok " + id +
                    (id == "ObtainUser" ? " " + std::string(message->attribute("UserDisplayName")->value()) : ""));
  }
  void onFailureWithException(const std::string& id, const ZuException& exception) override {
    heard.push_back("failed " + id + " " + exception.name());
  }
  void onSuccessWithMessageWithObject(const std::string& id, const std::shared_ptr<ZuMessage>& message,
                                      const std::any& object) override {
    // Notes the input object first and then the reply's own user code, since the two can differ.
    // any_cast throws if the object is not a std::string.
    heard.push_back("ok " + id + " " + std::any_cast<std::string>(object) + " " +
                    std::string(message->attribute("UserCode")->value()));
  }
  void onFailureWithExceptionWithObject(const std::string& id, const ZuException& exception,
                                        const std::any& object) override {
    heard.push_back("failed " + id + " " + exception.name() + " " + std::any_cast<std::string>(object));
  }
  std::vector<std::string> heard;
};

class ZuMapApiUserTest : public ::testing::Test {
 protected:
  // The order matters: the server must run before the library is pointed at its address, and the
  // client needs the connection obtained from that library.
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    // Traces are kept only while logged on.
    library_->logonAnonymous();
    // The logon completes on the loop, so the state is awaited before going on.
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; }));
    auto connection = std::get<MapLibraryManager::ConnectionModule>(library_->obtainModule("ServerConnection"));
    user_ = std::make_shared<ZuMapApiUser>(delegate_, connection, library_, "Demo", "push-7");
  }

  // The count is cumulative over the test, not per call: after four answers the next wait asks for
  // five. Running until idle afterwards lets a surplus answer show up, which an exact size check
  // can then catch.
  void waitForAnswers(std::size_t count) {
    ASSERT_TRUE(env_.runUntil([&] { return delegate_->heard.size() >= count; }));
    env_.runUntilIdle();
  }

  // The request of the operation as "Field=value ..." in request order.
  std::string request(const std::string& operation) const {
    // Cleared at each match, so the last request of the operation wins; with no match the result
    // is empty.
    std::string line;
    for (const auto& received : demo_.received()) {
      if (received.operation != operation) continue;
      line.clear();
      for (const auto& element : received.message->elements()) {
        auto attribute = received.message->attribute(element->name());
        // Writing "null" keeps a field sent as null distinct from one left out, which does not
        // appear at all.
        line += (line.empty() ? "" : " ") + element->name() + "=" +
                (attribute->isNull() ? std::string("null") : std::string(attribute->value()));
      }
    }
    return line;
  }

  // Members are destroyed in reverse order, so the client, delegate and library go before the
  // server and the environment they run on.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  // The client holds the delegate weakly, so this pointer is what keeps it alive; resetting it
  // plays a screen that has closed.
  std::shared_ptr<Delegate> delegate_ = std::make_shared<Delegate>();
  std::shared_ptr<ZuMapApiUser> user_;
};

TEST_F(ZuMapApiUserTest, RequestsCarryTheirFieldsAndEmptyTextsStayOut) {
  user_->checkUserEmailAddressUserPassword("demo@example.org", "");
  user_->modifyUserWithUserCodeDisplayNameGivenNameInitialsInsertionsFamilyNameEmailAddressBirthDateGenderCountryCode(
      "demo", "Dana D.", "", std::nullopt, "", "Demo", "", std::nullopt, 2, "NL");
  user_->linkDeviceWithUserCodePassword("demo", "demo-password");
  user_->modifyUserEmailAddressWithUserCodeEmailAddress("demo", "dana@example.org");
  // Failures add a line too, so this waits for four outcomes of either kind.
  waitForAnswers(4);

  EXPECT_EQ(request("CheckUserEMailAddress"), "ApplicationCode=Demo UserEMailAddress=demo@example.org")
      << "an empty password is left out";
  EXPECT_EQ(request("ModifyUser"),
            "ApplicationCode=Demo UserCode=demo UserDisplayName=Dana D. UserInitials=null UserFamilyName=Demo "
            "UserGender=2 CountryCode=NL")
      << "an empty given name is left out, an absent initials field is null, no birth date";
  // Device values are computed as the client computes them, so the test does not depend on the
  // machine. The password shows as "(hidden)", which proves that the field was sent but not its
  // value.
  EXPECT_EQ(request("LinkDevice"), "ApplicationCode=Demo DeviceCode=" + library_->deviceIdentifier().value_or("") +
                                       " DeviceModelName=" + UIDevice::model() + " DeviceName=" + UIDevice::name() +
                                       " DeviceType=" + std::to_string(ZuMapApiFunctions::getDeviceTypeForModelWithName(UIDevice::model())) + " DevicePushNotificationToken=push-7 UserCode=demo "
                                       "UserPassword=(hidden)");
  EXPECT_EQ(request("ModifyUserEMailAddress"), "ApplicationCode=Demo UserCode=demo UserEMailAddress=dana@example.org");
}

TEST_F(ZuMapApiUserTest, AnswersReachTheDelegateAndEveryFailureIsTraced) {
  user_->obtainUserWithUserCode("demo");
  user_->changeUserPasswordWithUserCodeOldPasswordNewPassword("demo", "wrong", "Better-1");
  user_->registerUserWithFirstNameLastNameEmailPassword("Ann", "Smith", "ann@example.org", "");
  user_->registerUserWithFirstNameLastNameEmailPassword("Bo", "Berg", "demo@example.org", "secret");
  waitForAnswers(4);

  std::vector<std::string> heard = delegate_->heard;
  // The requests are independent and may be answered in any order. Sorting fixes the positions:
  // "failed ChangeUserPassword", "failed RegisterUser", "ok ObtainUser", "ok RegisterUser".
  std::sort(heard.begin(), heard.end());
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0], "failed ChangeUserPassword InvalidPassword");
  EXPECT_TRUE(std::regex_match(heard[1], std::regex("failed RegisterUser UserEMailAddressInUse [0-9a-f]{8}")))
      << heard[1];
  EXPECT_EQ(heard[2], "ok ObtainUser Dana Demo");
  std::smatch code;
  // Group 1 is the generated code from the input object, group 2 the user code in the server's
  // reply. The check below logs in with the second as user and the first as password.
  ASSERT_TRUE(std::regex_match(heard[3], code, std::regex("ok RegisterUser ([0-9a-f]{8}) (.*)"))) << heard[3];

  // Without a password the generated user code is the password (the demo
  // names the new user itself).
  user_->verifyUserWithUserCodePassword(code[2].str(), code[1].str());
  waitForAnswers(5);
  EXPECT_EQ(delegate_->heard.back(), "ok VerifyUser");

  std::vector<std::string> traces;
  for (const auto& trace : MapStoredTraces::of(*library_->traceManager())) {
    // The library's own traces start with its class names.
    if (trace && trace->source().rfind("Map", 0) != 0) {
      traces.push_back(trace->code().value_or("") + " " + trace->source());
    }
  }
  std::sort(traces.begin(), traces.end());
  // Four requests with two failures leave two records; the successes leave none.
  EXPECT_EQ(traces, (std::vector<std::string>{"ChangeUserPassword InvalidPassword",
                                                "RegisterUser UserEMailAddressInUse"}));
}

TEST_F(ZuMapApiUserTest, AnErrorPageIsTracedWithItsStatusBesideTheReason) {
  // Makes one "ObtainUser" request get an HTML page with status 500 in place of a message.
  demo_.failNext("ObtainUser", 1,
                 ZuDevServer::Response::httpStatus(500, "<html><body>Internal Server Error</body></html>"));
  user_->obtainUserWithUserCode("demo");
  waitForAnswers(1);
  EXPECT_EQ(delegate_->heard.back(), "failed ObtainUser HTTPError");
  std::vector<std::string> traces;
  for (const auto& trace : MapStoredTraces::of(*library_->traceManager())) {
    if (trace && trace->code() == "ObtainUser") traces.push_back(trace->source() + ": " + trace->text());
  }
  // The source is the exception's name; the text joins the readable reason with the status and the
  // parser's detail in brackets.
  EXPECT_EQ(traces, std::vector<std::string>{"HTTPError: The server could not handle the request. Please try again "
                                             "later. (HTTP status 500: Excpected a 'Message' node)"});
}

TEST_F(ZuMapApiUserTest, ADelegateIsRequiredAndAGoneOneHearsNothing) {
  try {
    // The null connection does not matter here: the constructor stores it and throws over the
    // empty delegate before anything could use it.
    ZuMapApiUser(std::weak_ptr<ZuMapApiDelegate>(), nullptr, library_, "Demo", std::nullopt);
    ADD_FAILURE() << "no exception";
  } catch (const ZuException& e) {
    EXPECT_EQ(e.name(), "ZuMapApiUser");
  }
  user_->obtainUserWithUserCode("nobody");
  // Dropped before the loop runs again, so the answer finds no delegate.
  delegate_.reset();
  // waitForAnswers would dereference the delegate just released, so the trace log is polled
  // instead.
  ASSERT_TRUE(env_.runUntil([&] {
    for (const auto& trace : MapStoredTraces::of(*library_->traceManager())) {
      if (trace && trace->code() == "ObtainUser") return true;
    }
    return false;
  })) << "the failure is traced with nobody to tell";
}

TEST(ZuMapApiFunctionsTest, DeviceTypeFollowsTheModelWhateverTheName) {
  // Covers upper and lower case, a name inside a longer text, and the fallback 0 for an empty
  // model. The last row holds both names and expects 1, so "ipad" must take precedence over
  // "ipod".
  for (const auto& [model, type] : std::vector<std::pair<std::string, int>>{
           {"iPhone", 0}, {"iPad", 1}, {"IPAD mini", 1}, {"iPod touch", 2}, {"", 0},
           {"Apple iPad Pro", 1}, {"IPOD touch", 2}, {"an ipod beside an ipad", 1}}) {
    SCOPED_TRACE(model);
    EXPECT_EQ(ZuMapApiFunctions::getDeviceTypeForModelWithName(model), type);
  }
}

}  // namespace
